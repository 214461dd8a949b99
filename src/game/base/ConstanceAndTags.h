#pragma once
// Names shared across the game: scene layers, the board cell tag, sound clip names, store links.
#include <string>
#include <string_view>

class ConstanceAndTags {
 public:
  static constexpr std::string_view INPUT_LAYER = "InputLayer";
  static constexpr std::string_view BOX_LAYER = "BoxLayer";
  static constexpr std::string_view CELL_LAYER = "CellLayer";
  // Carried by every board cell object.
  static constexpr std::string_view TAG_BOX = "box";

  static constexpr std::string_view AUDIO_CLICK = "click";
  static constexpr std::string_view AUDIO_GAME_OVER = "gameOver";
  static constexpr std::string_view AUDIO_NO_MORE_MOVES = "noMoreMoves";
  static constexpr std::string_view AUDIO_OBJECT_PLACE = "objectPlaceOnGrid";
  static constexpr std::string_view AUDIO_PAUSE = "pause";
  static constexpr std::string_view AUDIO_LINE_CLEAR = "lineClear";
  static constexpr std::string_view AUDIO_MULTIPLE_ROW_CLEAR = "rowClearMultiple";
  static constexpr std::string_view AUDIO_PIECE_CANT_FIT = "pieceCantFit";

  // Store pages for rating; configuration values, read from the settings at start-up.
  static std::string_view AndroidRateUsUrl();
  static std::string_view IOSRatingUrl();
  // The store page of this platform (engine::Application::platform()): the app store's own link
  // on a phone, an https page that any browser opens on the desktop and in the browser.
  static std::string_view StoreRatingUrl();
  static std::string_view StoreRatingUrl(std::string_view platform);
  // The pages of a store links settings text ({"android": ..., "ios": ..., "desktop": ...,
  // "web": ...}); a page without a text, or a text that is no JSON object, is empty and logged.
  struct StorePages {
    std::string android;
    std::string ios;
    std::string desktop;
    std::string web;
  };
  static StorePages ReadStorePages(std::string_view text);

  // Vertical spacing factor of hex cells inside a piece (sqrt(3) / 2).
  static constexpr float SIN_60 = 0.8660254f;
};
