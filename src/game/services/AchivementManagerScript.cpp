/*
 * Reads and writes one preference flag per achievement id and reports an achievement once a score
 * reaches its threshold. Start creates the flags, but the other methods create a missing one
 * themselves, so none of them depends on Start having run.
 */
#include "game/services/AchivementManagerScript.h"

#include "engine/PlayerPrefs.h"
#include "game/services/LeaderBoardManager.h"

using engine::PlayerPrefs;

void AchivementManagerScript::Awake() { achivementInstance() = this; }

void AchivementManagerScript::Start() { InitializeAchivementStastitics(); }

void AchivementManagerScript::CreateFlagIfMissing(std::string_view achivementId) {
  if (!PlayerPrefs::HasKey(achivementId)) PlayerPrefs::SetInt(achivementId, 0);
}

void AchivementManagerScript::InitializeAchivementStastitics() {
  for (const Vantile::Achivements& a : myAchivements) CreateFlagIfMissing(a.achivementId);
}

void AchivementManagerScript::CheckAchivementProgress(int points) {
  for (const Vantile::Achivements& a : myAchivements) {
    CreateFlagIfMissing(a.achivementId);
    // The flag is only read here, so a qualifying score is reported again on each call until the
    // flag is nonzero. With unlockPoints 500, a score of 499 reports nothing and 500 does.
    if (PlayerPrefs::GetInt(a.achivementId, 0) == 0 && points >= a.unlockPoints)
      Vantile::LeaderBoardManager::ReportAchivementProgress(a.achivementId, 100.0f);
  }
}

bool AchivementManagerScript::IsAlreadyUnlocked(std::string_view achivementId) {
  CreateFlagIfMissing(achivementId);
  return PlayerPrefs::GetInt(achivementId, 0) != 0;
}

void AchivementManagerScript::SetUnlockedAchivement(std::string_view achivementId, int achivementStatus) {
  CreateFlagIfMissing(achivementId);
  PlayerPrefs::SetInt(achivementId, achivementStatus);
}
