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
