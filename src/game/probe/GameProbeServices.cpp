// The probe's view of the platform services: reminders, the local leaderboard, achievements,
// sound, and the language of the string tables.
#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/World.h"
#include "game/probe/GameProbe.h"
#include "game/services/AchivementManagerScript.h"
#include "game/services/AnalyticsFile.h"
#include "game/services/AudioManager.h"
#include "game/services/LocalLeaderboard.h"
#include "game/services/LocalNotificationService.h"
#include "game/services/StringTables.h"
#include "game/ui/LeaderboardPanel.h"

namespace Vantile::Probe {
namespace {

constexpr int64_t kRepeatableClockStart = 1767225600;  // 2026-01-01 00:00:00 UTC

}  // namespace

void GameProbe::StartServices(std::optional<int> openedByNotification, bool repeatable) {
  // The data folder is set by now; the schedule is read from it afresh.
  LocalNotificationService::Reload();
  LocalNotificationService::SetOpenedByNotification(openedByNotification);
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // A browser build without threads cannot start the writer: every line is written at once.
  AnalyticsFile::SetSynchronous(true);
#else
  AnalyticsFile::SetSynchronous(repeatable);
#endif
  // A repeatable run's device clock starts at a fixed moment and moves with game time, so the
  // reminders' fire times in a dump do not depend on when the run happened.
  if (repeatable)
    LocalNotificationService::SetClock([] {
      const engine::World* world = engine::World::Current();
      return kRepeatableClockStart + (world != nullptr ? static_cast<int64_t>(world->time().time) : 0);
    });
  else
    LocalNotificationService::SetClock(nullptr);
}

std::optional<std::string> GameProbe::NormalizeLanguage(std::string_view code) {
  return Localization::StringTables::NormalizeLanguage(code);
}

std::string GameProbe::LanguageFromLocale(std::string_view lcAll, std::string_view lang) {
  return Localization::StringTables::LanguageFromLocale(lcAll, lang);
}

void GameProbe::SelectLanguage(std::string_view code) { Localization::StringTables::SelectLanguage(code); }

std::vector<NotificationState> GameProbe::Notifications() {
  std::vector<NotificationState> list;
  for (const auto& n : LocalNotificationService::Scheduled())
    list.push_back({n.id, n.channel, n.text, n.fireTime, n.repeatSeconds});
  return list;
}

std::vector<ScoreEntry> GameProbe::BestScores(bool hex) {
  std::vector<ScoreEntry> list;
  for (const auto& e : LocalLeaderboard::BestScores(hex)) list.push_back({e.score, e.level, e.date});
  return list;
}

std::vector<AchievementState> GameProbe::Achievements() {
  std::vector<AchievementState> list;
  if (const AchivementManagerScript* manager = AchivementManagerScript::Instance())
    for (const auto& a : manager->myAchivements)
      list.push_back({a.achivementId, a.unlockPoints, UI::LeaderboardPanel::AchievementPercent(a.achivementId, a.unlockPoints)});
  return list;
}

AudioState GameProbe::Audio() {
  AudioState a;
  a.sound = AudioManager::IsSound();
  a.music = AudioManager::IsMusic();
  AudioManager* manager = AudioManager::Instance();
  if (manager != nullptr) {
    const engine::AudioMixer& mixer = manager->world().GetSystem<engine::Audio>().mixer();
    mixer.GetFloat("MasterVolume", a.masterVolume);
    mixer.GetFloat("MusicVolume", a.musicVolume);
  }
  const engine::AudioSource* source = manager != nullptr ? manager->musicSource.Get() : nullptr;
  a.musicPlaying = source != nullptr && source->isPlaying();
  return a;
}

}  // namespace Vantile::Probe
