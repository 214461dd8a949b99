#include "game/scene/SkinArt.h"

#include <array>
#include <memory>

#include "game/scene/SceneArt.h"

namespace Vantile::Scene {
namespace {

using engine::Color;
using engine::SpriteFinish;

struct SkinLook {
  Color empty;
  std::array<Color, 5> blocks;
  Color bomb;
  SpriteFinish finish;
  bool bevel;
  float corner;
  // Symbols over the blocks and their ink; empty names for skins without symbols.
  std::array<const char*, 5> marks;
  std::array<Color, 5> markInk;
};

constexpr std::array<const char*, 5> kNoMarks{"", "", "", "", ""};
constexpr Color kInk{0.04f, 0.04f, 0.06f, 0.9f};
constexpr Color kLightInk{1, 1, 1, 0.92f};
constexpr std::array<Color, 5> kNoInk{kInk, kInk, kInk, kInk, kInk};

const std::array<SkinLook, SkinArt::Count>& Looks() {
  static const std::array<SkinLook, SkinArt::Count> looks{{
      // Classic: the game's own colours with a soft bevel.
      {SceneArt::EmptyCell,
       {Color::Hex(0xFF5C6C), Color::Hex(0xFFB627), Color::Hex(0x3DDC84), Color::Hex(0x36B3FF), Color::Hex(0xB07CFF)},
       Color::Hex(0xCBD3E3), SpriteFinish::Flat, true, 0.16f, kNoMarks, kNoInk},
      // Glossy: deep jewel colours under a band of light.
      {Color::Hex(0x1B2440),
       {Color::Hex(0xE8334A), Color::Hex(0xFF8A1F), Color::Hex(0x1FBF6A), Color::Hex(0x2E6BFF), Color::Hex(0x9B3CF0)},
       Color::Hex(0xE3E7F0), SpriteFinish::Gloss, false, 0.24f, kNoMarks, kNoInk},
      // Wood: stained planks on a walnut board.
      {Color::Hex(0x3B2A1E),
       {Color::Hex(0xB4553A), Color::Hex(0xE0B878), Color::Hex(0x7E9A55), Color::Hex(0x5C8FA0), Color::Hex(0x9A6A4A)},
       Color::Hex(0xE6D5B5), SpriteFinish::Wood, false, 0.08f, kNoMarks, kNoInk},
      // Neon: glowing tubes on a board of night.
      {Color::Hex(0x120E22),
       {Color::Hex(0xFF2BD6), Color::Hex(0xFFE933), Color::Hex(0x9CFF2E), Color::Hex(0x1EF2FF), Color::Hex(0xFF7A1F)},
       Color::Hex(0xFF3355), SpriteFinish::Neon, false, 0.2f, kNoMarks, kNoInk},
      // Pastel: soft chalk colours, round and flat.
      {Color::Hex(0x4B4F6B),
       {Color::Hex(0xF7A8B8), Color::Hex(0xFCD5A5), Color::Hex(0xB9E8C6), Color::Hex(0xA8D3F7), Color::Hex(0xD3B8F5)},
       Color::Hex(0xF4F1FA), SpriteFinish::Flat, false, 0.3f, kNoMarks, kNoInk},
      // Clear sight: colours a step apart in lightness, each with its own symbol.
      {Color::Hex(0x2B2E36),
       {Color::Hex(0xF0E442), Color::Hex(0xE69F00), Color::Hex(0x009E73), Color::Hex(0x0072B2), Color::Hex(0x5E2A84)},
       Color::Hex(0xE6E6E6), SpriteFinish::Flat, true, 0.12f,
       {"mark-ring", "mark-triangle", "mark-plus", "mark-diamond", "mark-bars"},
       {kInk, kInk, kInk, kLightInk, kLightInk}},
  }};
  return looks;
}

const SkinLook& Look(int skin) {
  return Looks()[skin >= 0 && skin < SkinArt::Count ? static_cast<size_t>(skin) : 0];
}

// A copy of `base` with the skin's finish and, for block `colour`, its symbol.
engine::SpritePtr Finish(engine::SpritePtr base, const SkinLook& look, int colour) {
  auto s = std::make_shared<engine::Sprite>(*base);
  s->finish = look.finish;
  if (colour >= 0) {
    s->mark = look.marks[static_cast<size_t>(colour)];
    s->markColor = look.markInk[static_cast<size_t>(colour)];
  }
  return s;
}

// The bomb: a block tile of its own neutral colour with the bomb drawn on it, so it reads as a
// filled cell in every skin, and as a bomb whatever the skin's block colours.
engine::SpritePtr Bomb(const SkinLook& look, engine::SpritePtr tile) {
  auto s = std::make_shared<engine::Sprite>(*tile);
  s->name = "bomb";
  s->mark = "bomb";
  s->markColor = look.empty;
  return s;
}

}  // namespace

std::vector<engine::SpritePtr> SkinArt::SquareTheme(int skin) {
  const SkinLook& look = Look(skin);
  std::vector<engine::SpritePtr> theme{SceneArt::RoundedSquare(look.empty, 0.07f, false)};
  for (int i = 0; i < 5; ++i)
    theme.push_back(Finish(SceneArt::RoundedSquare(look.blocks[static_cast<size_t>(i)], look.corner, look.bevel), look, i));
  theme.push_back(Bomb(look, SceneArt::RoundedSquare(look.bomb, look.corner, true)));
  return theme;
}

std::vector<engine::SpritePtr> SkinArt::HexTheme(int skin) {
  const SkinLook& look = Look(skin);
  std::vector<engine::SpritePtr> theme{SceneArt::Hexagon(look.empty, false)};
  for (int i = 0; i < 5; ++i)
    theme.push_back(Finish(SceneArt::Hexagon(look.blocks[static_cast<size_t>(i)], look.bevel), look, i));
  theme.push_back(Bomb(look, SceneArt::Hexagon(look.bomb, true)));
  return theme;
}

std::vector<engine::Color> SkinArt::BlockColours(int skin) {
  const SkinLook& look = Look(skin);
  return {look.blocks.begin(), look.blocks.end()};
}

engine::Color SkinArt::EmptyCellColour(int skin) { return Look(skin).empty; }

engine::SpritePtr SkinArt::IceOverlay(bool hex) {
  const Color glaze{0.8f, 0.94f, 1.0f, 0.55f};
  auto s = std::make_shared<engine::Sprite>(hex ? *SceneArt::Hexagon(glaze, true) : *SceneArt::RoundedSquare(glaze, 0.16f, true));
  s->name = "ice";
  s->mark = "frost";
  s->markColor = Color{1, 1, 1, 0.95f};
  return s;
}

engine::SpritePtr SkinArt::CrackedOverlay(bool hex) {
  auto s = std::make_shared<engine::Sprite>(*SceneArt::Icon("crack-edge", Color{0.05f, 0.04f, 0.08f, 0.8f}));
  s->name = "cracked";
  if (hex) s->pixelHeight = s->pixelWidth * SceneArt::HexCellHeight / SceneArt::HexCellWidth;
  s->mark = "crack";
  s->markColor = Color{1, 1, 1, 0.85f};
  return s;
}

}  // namespace Vantile::Scene
