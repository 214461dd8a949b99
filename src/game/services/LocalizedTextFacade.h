#pragma once
// Names every localized text that code puts on screen. The texts live in the string tables under
// assets/Strings (the "UI" table, one file per language); see assets/Strings/README.md for how to
// add one. Nothing is kept here: each call looks the text up in the selected language.
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Object.h"
#include "game/WorldState.h"

namespace Vantile::Localization {

class LocalizedTextFacade : public engine::Component {
 public:
  static LocalizedTextFacade* Instance() { return _instance().Get(); }

  // The entry `key` of string table `table` in the current language (looked up on every call),
  // else its English entry, else the key itself with a warning.
  static std::string GetTextFromTable(std::string_view table, std::string_view key);
  static std::string UI(std::string_view key) { return GetTextFromTable("UI", key); }
  // `text` with every `placeholder` ("{time}") replaced by `value`.
  static std::string Fill(std::string_view text, std::string_view placeholder, std::string_view value);

  static std::string RotationToggleOn() { return UI("GamePlay_RotationToggle_On"); }
  static std::string RotationToggleOff() { return UI("GamePlay_RotationToggle_Off"); }
  static std::string DialogYes() { return UI("Dialog_Yes"); }
  static std::string DialogNo() { return UI("Dialog_No"); }
  static std::string DialogUnlockNewFeature() { return UI("Dialog_UnlockNewFeature"); }
  static std::string DialogGoHomeFromTutorial() { return UI("Dialog_GoHome_Tutorial"); }
  static std::string DialogGoHomeFromGame() { return UI("Dialog_GoHome_Game"); }
  static std::string DialogRestartTutorial() { return UI("Dialog_Restart_Tutorial"); }
  static std::string DialogRestartGame() { return UI("Dialog_Restart_Game"); }
  static std::string DialogWatchAdToUnlockSkin() { return UI("Dialog_WatchAdToUnlockSkin"); }
  static std::string PauseRestartTutorial() { return UI("Pause_Button_RestartTutorial"); }
  static std::string PauseRestartGame() { return UI("Pause_Button_RestartGame"); }
  // Contains "{time}", which the countdown replaces with the seconds left.
  static std::string DownloadingNewSkin() { return UI("Dialog_DownloadingSkin"); }

  // Texts of the piece feedback and the pop-ups ("\n" is a line break).
  static std::string NoFitAnywhereTitle() { return UI("Banner_NoFitAnywhere"); }
  static std::string MustRotateTitle() { return UI("Banner_MustRotate"); }
  static std::string DropAndTapRotateButtonMessage() { return UI("Banner_DropAndTapRotateButton"); }
  static std::string DropAndTapPieceMessage() { return UI("Banner_DropAndTapPiece"); }
  static std::string ClickFlashingRotateButtonMessage() { return UI("Banner_ClickFlashingRotateButton"); }
  static std::string RotationButtonsOnText() { return UI("Popup_RotationButtonsOn"); }
  static std::string ReviveUsedText() { return UI("Popup_ReviveUsed"); }
  static std::string HalfwayThroughLevelText() { return UI("Popup_HalfwayThroughLevel"); }
  // The new-level banner's title for `level`.
  static std::string NewLevelTitle(int level) { return Fill(UI("Banner_Level"), "{level}", std::to_string(level)); }
  // A level banner message as the level table writes it (in English), in the current language.
  static std::string LevelMessage(std::string_view english);
  // Contains "{time}", the seconds left.
  static std::string TimerFormat() { return UI("GamePlay_Timer"); }

  // Texts the game's screens are built with; the end-of-game banner's line embeds "{0}", the
  // revives left. The level label ("GamePlay_Level") and the score panel's retry line
  // ("Score_RetryLevel") embed "{current-level}" and "{retry-level}" and are bound to those
  // variables (LocaleVariablesFacade::Bind).
  static std::string GameTitle() { return UI("Main_Title"); }
  static std::string BlocksButton() { return UI("Main_Button_Blocks"); }
  static std::string HexButton() { return UI("Main_Button_Hex"); }
  static std::string NotificationTestToast() { return UI("Main_NotificationTestToast"); }
  static std::string NoMovesTitle() { return UI("NoMoves_Title"); }
  static std::string RevivesRemaining() { return UI("NoMoves_RevivesRemaining"); }
  static std::string PauseTitle() { return UI("Pause_Title"); }
  static std::string PauseContinue() { return UI("Pause_Button_Continue"); }
  static std::string ReviveTitle() { return UI("Revive_Title"); }
  static std::string ReviveOffer() { return UI("Revive_Offer"); }
  static std::string ReviveYes() { return UI("Revive_Button_Yes"); }
  static std::string ReviveNo() { return UI("Revive_Button_No"); }
  static std::string ScoreTitle() { return UI("Score_Title"); }
  static std::string ScoreLabel() { return UI("Score_Label"); }
  static std::string BestLabel() { return UI("Score_Best"); }
  static std::string NewBest() { return UI("Score_NewBest"); }
  // The cards that introduce the special blocks.
  static std::string SpecialIceTitle() { return UI("Special_Ice_Title"); }
  static std::string SpecialIceText() { return UI("Special_Ice_Text"); }
  static std::string SpecialCrackedTitle() { return UI("Special_Cracked_Title"); }
  static std::string SpecialCrackedText() { return UI("Special_Cracked_Text"); }
  static std::string SpecialBombTitle() { return UI("Special_Bomb_Title"); }
  static std::string SpecialBombText() { return UI("Special_Bomb_Text"); }
  static std::string PlayAgain() { return UI("Score_Button_PlayAgain"); }
  static std::string SkinsTitle() { return UI("Skins_Title"); }

 protected:
  void Awake() override;

 private:
  static engine::Ref<LocalizedTextFacade>& _instance() { return Vantile::RegisteredInstance<LocalizedTextFacade>(); }
};

}  // namespace Vantile::Localization
