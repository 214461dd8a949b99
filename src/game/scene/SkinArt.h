#pragma once
// The skins the game ships: for each skin number a theme for the square board and one for the hex
// board (index 0 the empty cell, 1 to 5 the block colours, 6 the bomb), all vector pictures that
// the backend draws at the screen's own resolution. Scene data, like SceneArt.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace Vantile::Scene {

class SkinArt {
 public:
  // Classic, glossy, wood, neon, pastel, and a skin whose colours also differ by symbol and
  // lightness for players who do not tell hues apart.
  static constexpr int Count = 6;
  static constexpr int ClearSightSkin = 5;

  // Theme pictures of skin `skin` (0 for an out-of-range number).
  static std::vector<engine::SpritePtr> SquareTheme(int skin);
  static std::vector<engine::SpritePtr> HexTheme(int skin);
  // The five block colours of the skin, for its preview.
  static std::vector<engine::Color> BlockColours(int skin);
  static engine::Color EmptyCellColour(int skin);

  // The layers of special blocks, the same in every skin and told apart by shape: frost lines
  // over a pale glaze for ice, dark cracks with a light core for a cracked block.
  static engine::SpritePtr IceOverlay(bool hex);
  static engine::SpritePtr CrackedOverlay(bool hex);
};

}  // namespace Vantile::Scene
