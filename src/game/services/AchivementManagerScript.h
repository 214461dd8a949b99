#pragma once
// Keeps one stored flag per achievement (0 = not unlocked) and checks every new score against each
// achievement's threshold, reporting the ones reached to the game-services platform.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/services/Achivements.h"

class AchivementManagerScript : public engine::Component {
 public:
  static AchivementManagerScript* Instance() { return achivementInstance.Get(); }

  // Set in the scene.
  std::vector<Vantile::Achivements> myAchivements;

  // Stores 0 under every achievement's id that has no stored flag yet.
  void InitializeAchivementStastitics();
  // Called with every new score: each achievement not yet unlocked whose threshold the score
  // reaches is reported to the platform. The flag itself is the platform's to change.
  void CheckAchivementProgress(int points);
  // Both create the flag with 0 when it is missing.
  static bool IsAlreadyUnlocked(std::string_view achivementId);
  static void SetUnlockedAchivement(std::string_view achivementId, int achivementStatus);

 protected:
  void Awake() override;
  void Start() override;

 private:
  static void CreateFlagIfMissing(std::string_view achivementId);
  static inline engine::Ref<AchivementManagerScript> achivementInstance;
};
