#pragma once
// The game's look in one place: the palette and the vector pictures of cells, blocks, overlays
// and icons, with the sizes the board geometry is built from. Everything here is scene data.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Sprite.h"

namespace Vantile::Scene {

class SceneArt {
 public:
  // World size of one square board cell, and of one (pointed-top, regular) hex board cell.
  static constexpr float SquareCell = 1.0f;
  static constexpr float HexCellWidth = 1.0f;
  static constexpr float HexCellHeight = 1.1547005f;  // 2 / sqrt(3): a regular hexagon
  // A piece cell is drawn this much smaller than a board cell; the pieces scale their cells up by
  // the same factor when placed, so a placed block covers its board cell exactly.
  static constexpr float SquarePieceCellScale = 1.7f;
  static constexpr float HexPieceCellScale = 1.5f;

  // Colours.
  static constexpr engine::Color Background = engine::Color::Hex(0x101A33);
  static constexpr engine::Color Panel = engine::Color::Hex(0x1A2747);
  static constexpr engine::Color EmptyCell = engine::Color::Hex(0x22335C);
  static constexpr engine::Color Frame = engine::Color::Hex(0x4A67A8);
  static constexpr engine::Color Accent = engine::Color::Hex(0xFFB627);
  static constexpr engine::Color TextDim = engine::Color::Hex(0x9FB1D9);
  // Buttons that carry white labels: dark enough for the labels to read (4.5:1 or more).
  static constexpr engine::Color ButtonBlue = engine::Color::Hex(0x1A66CC);
  static constexpr engine::Color ButtonViolet = engine::Color::Hex(0x7040D0);
  static constexpr engine::Color ButtonGreen = engine::Color::Hex(0x15803F);
  static constexpr engine::Color ButtonRed = engine::Color::Hex(0xC8313F);
  // The light colour mode's counterparts: plates, panels and the inks that read on them.
  static constexpr engine::Color LightPanel = engine::Color::Hex(0xE6EAF3);
  static constexpr engine::Color LightPlate = engine::Color::Hex(0xD2D9E7);
  static constexpr engine::Color Ink = engine::Color::Hex(0x151C2E);
  static constexpr engine::Color InkDim = engine::Color::Hex(0x404C68);
  static constexpr engine::Color InkAccent = engine::Color::Hex(0x8A5600);
  // Block colours 1..5, then the bomb.
  static std::vector<engine::Color> BlockColours();

  // Pictures.
  static engine::SpritePtr RoundedSquare(engine::Color tint, float corner = 0.16f, bool bevel = true,
                                         float size = SquareCell);
  static engine::SpritePtr Hexagon(engine::Color tint, bool bevel = true, float width = HexCellWidth,
                                   float height = HexCellHeight);
  static engine::SpritePtr Circle(engine::Color tint, float size = 1, bool bevel = false);
  static engine::SpritePtr Ring(engine::Color tint, float stroke, float corner = 0.16f, float size = 1);
  static engine::SpritePtr Icon(const std::string& name, engine::Color tint = engine::Color::White());
  // A plain rectangle picture for the interface (panels, bars).
  static engine::SpritePtr Box(engine::Color tint, float corner = 0);

  // Theme pictures by index: 0 the empty board cell, 1..5 the block colours, 6 the bomb.
  static std::vector<engine::SpritePtr> SquareTheme();
  static std::vector<engine::SpritePtr> HexTheme();
};

}  // namespace Vantile::Scene
