#pragma once
// Shared helpers: the tutorial decision, unit conversions, sound and colour-mode toggles, rating.
namespace Vantile {

class GameUtils {
 public:
  // "PlayedTutorial" not 1 -> true; else with a save -> false; else "BlocksGamePlayedBefore" != 1.
  static bool ShouldPlayBlocksTutorial(bool hasSaveGame);
  static bool ShouldPlayHexTutorial(bool hasSaveGame);

  // World units per screen pixel: orthographic size / (screen height * 0.5).
  static float PixelDistanceToWorld();
  // Screen dpi / 160.
  static float DensityIndependentPixelsToRegularPixels();
  // World units per density-independent pixel.
  static float DensityIndependentPixelsToWorldDistance();

  // Applies the stored colour mode ("BackgroundColor" 1 = light) and writes it back as 0 or 1.
  static void SetColorMode();
  // Flips the colour mode once unlocked; otherwise offers the unlock.
  static void ToggleColorMode();
  // The stored string "changeTheme" parses as true.
  static bool IsColorModeUnlocked();
  static constexpr const char* ColorModeUnlockKey = "changeTheme";
  static void ToggleSound();
  static void ToggleMusic();
  // The rating prompt is due: never once rated or refused, and at least two games ended since the
  // player was last asked.
  static bool CanShowRateUsPanel();
  // Opens the store page for rating (and stops the prompt for good).
  static void ReviewGame();
};

}  // namespace Vantile
