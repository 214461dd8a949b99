/*
 * Turns a table name and a key into text by scanning a built-in English list, and hands back the
 * key when nothing matches. The header's named getters go through UI, so they all end in this one
 * lookup.
 */
#include "game/services/LocalizedTextFacade.h"

#include <array>
#include <utility>

#include "game/services/Logging.h"

namespace Vantile::Localization {

namespace {

// The English entries of the "UI" table. The string tables of other languages join from the
// assets; until then every language reads these.
constexpr std::array<std::pair<std::string_view, std::string_view>, 26> EnglishUI = {{
    {"Dialog_Yes", "Yes"},
    {"Dialog_No", "No"},
    {"GamePlay_RotationToggle_On", "Rotation On"},
    {"GamePlay_RotationToggle_Off", "Rotation Off"},
    {"Dialog_UnlockNewFeature", "Watch a short video to unlock the light and dark colour modes?"},
    {"Dialog_GoHome_Tutorial", "Leave the tutorial and go back to the main screen?"},
    {"Dialog_GoHome_Game", "Go back to the main screen? Your game is saved."},
    {"Dialog_Restart_Tutorial", "Start the tutorial again?"},
    {"Dialog_Restart_Game", "Restart? Your current score will be lost."},
    {"Dialog_WatchAdToUnlockSkin", "Watch a short video to unlock this skin?"},
    {"Pause_Button_RestartTutorial", "Restart Tutorial"},
    {"Pause_Button_RestartGame", "Restart Game"},
    {"Dialog_DownloadingSkin", "No video is available right now. Your reward arrives in {time}..."},
    {"RateUs_Title", "Enjoying Vantile?"},
    {"RateUs_Message", "If you like the game, please take a moment to rate it. Thank you!"},
    {"RateUs_Button_Rate", "Rate"},
    {"RateUs_Button_Later", "Later"},
    {"RateUs_Button_No", "No thanks"},
    {"Leaderboard_Title", "Leaderboard"},
    {"Leaderboard_Blocks", "Blocks"},
    {"Leaderboard_Hex", "Hex"},
    {"Leaderboard_Empty", "No games yet"},
    {"Leaderboard_Level", "Level {level}"},
    {"Leaderboard_Achievements", "Achievements"},
    {"Achievement_Score", "Score {points} points"},
    {"Notification_Test_Toast", "Test notification scheduled"},
}};

}  // namespace

std::string LocalizedTextFacade::GetTextFromTable(std::string_view table, std::string_view key) {
  // Other table names skip the scan and go straight to the fallback. Keys must match exactly, case
  // included: "Dialog_Yes" gives "Yes", while "dialog_yes" comes back unchanged with a warning.
  if (table == "UI") {
    // The list's length is written out as 26, so adding an entry means raising it too; one
    // initializer too many does not compile.
    for (const auto& [k, text] : EnglishUI)
      if (k == key) return std::string(text);
  }
  // The fallback shows the key itself, so a missing entry is visible but harmless.
  Logging::LogWarning("No localized text for \"" + std::string(key) + "\" in table \"" + std::string(table) + "\"");
  return std::string(key);
}

// The component that woke last is the one Instance() returns. The text getters are static and do
// not need it.
void LocalizedTextFacade::Awake() { _instance = this; }

}  // namespace Vantile::Localization
