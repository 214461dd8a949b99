#pragma once
// Names every localized text that code puts on screen, and the fixed in-game texts.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"

namespace Vantile::Localization {

class LocalizedTextFacade : public engine::Component {
 public:
  static LocalizedTextFacade* Instance() { return _instance.Get(); }

  // The entry `key` of string table `table` in the current language (looked up on every call).
  static std::string GetTextFromTable(std::string_view table, std::string_view key);
  static std::string RotationToggleOn() { return GetTextFromTable("UI", "GamePlay_RotationToggle_On"); }
  static std::string RotationToggleOff() { return GetTextFromTable("UI", "GamePlay_RotationToggle_Off"); }
  static std::string DialogYes() { return GetTextFromTable("UI", "Dialog_Yes"); }
  static std::string DialogNo() { return GetTextFromTable("UI", "Dialog_No"); }
  static std::string DialogUnlockNewFeature() { return GetTextFromTable("UI", "Dialog_UnlockNewFeature"); }
  static std::string DialogGoHomeFromTutorial() { return GetTextFromTable("UI", "Dialog_GoHome_Tutorial"); }
  static std::string DialogGoHomeFromGame() { return GetTextFromTable("UI", "Dialog_GoHome_Game"); }
  static std::string DialogRestartTutorial() { return GetTextFromTable("UI", "Dialog_Restart_Tutorial"); }
  static std::string DialogRestartGame() { return GetTextFromTable("UI", "Dialog_Restart_Game"); }
  static std::string DialogWatchAdToUnlockSkin() { return GetTextFromTable("UI", "Dialog_WatchAdToUnlockSkin"); }
  static std::string PauseRestartTutorial() { return GetTextFromTable("UI", "Pause_Button_RestartTutorial"); }
  static std::string PauseRestartGame() { return GetTextFromTable("UI", "Pause_Button_RestartGame"); }
  // Contains "{time}", which the countdown replaces with the seconds left.
  static std::string DownloadingNewSkin() { return GetTextFromTable("UI", "Dialog_DownloadingSkin"); }

  // Fixed texts of the piece feedback ("\n" is a line break).
  static constexpr std::string_view NoFitAnywhereTitle = "Piece does not \nfit anywhere";
  static constexpr std::string_view MustRotateTitle = "Piece must be \nrotated to fit";
  static constexpr std::string_view DropAndTapRotateButtonMessage = "Drop and tap rotate button under piece";
  static constexpr std::string_view DropAndTapPieceMessage = "Drop and tap piece to rotate";
  static constexpr std::string_view ClickFlashingRotateButtonMessage = "Click the flashing rotate button";
  static constexpr std::string_view RotationButtonsOnText = "Rotation buttons on!";
  static constexpr std::string_view ReviveUsedText = "-1 Revive";
  static constexpr std::string_view HalfwayThroughLevelText = "Halfway Through\nLevel!";

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<LocalizedTextFacade> _instance;
};

}  // namespace Vantile::Localization
