/*
 * Looks up sprites by skin, board kind and index, and repaints the whole game when the skin
 * changes. A repaint goes over the grid's cells, then the blocks placed on it, then the pieces in
 * the tray, and last stores a copy of the theme as the current one. Cells take sprite 0, while
 * each block takes the sprite of its own spriteIndex, so it keeps its kind across skins.
 */
#include "game/board/SceneManagerScript.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/SpriteRenderer.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/base/GameData.h"
#include "game/base/Logging.h"

namespace {

// The theme of `skin` for the current board kind, or nullptr when the scene has none.
const Theme* ThemeFor(const SceneManagerScript& scene, int skin) {
  const std::vector<Theme>& themes = GridManagerScript::IsHexGrid() ? scene.hexThemes : scene.squareThemes;
  if (skin < 0 || static_cast<size_t>(skin) >= themes.size()) return nullptr;
  return &themes[static_cast<size_t>(skin)];
}

}  // namespace

engine::SpritePtr SceneManagerScript::GetCurrentThemeSprite(int index) const {
  const Theme* theme = ThemeFor(*this, Vantile::GameData::SelectedSkin());
  // A stored skin the scene does not have falls back to the first one.
  if (theme == nullptr) theme = ThemeFor(*this, 0);
  if (theme == nullptr || index < 0 || static_cast<size_t>(index) >= theme->themeSprites.size()) return {};
  return theme->themeSprites[static_cast<size_t>(index)];
}

void SceneManagerScript::ChangeTheme(int themeIndex) {
  // There is no fallback to skin 0 here, unlike in GetCurrentThemeSprite: an unknown or empty
  // theme leaves every picture and the current theme as they were.
  const Theme* theme = ThemeFor(*this, themeIndex);
  if (theme == nullptr || theme->themeSprites.empty()) {
    Vantile::Logging::LogWarning("No theme for skin " + std::to_string(themeIndex) + "; keeping the current one");
    return;
  }
  // An index past the theme's end gives a null sprite instead of reading outside the list.
  auto sprite = [theme](int index) -> engine::SpritePtr {
    if (index < 0 || static_cast<size_t>(index) >= theme->themeSprites.size()) return {};
    return theme->themeSprites[static_cast<size_t>(index)];
  };
  if (GridManagerScript* grid = GridManagerScript::Instance()) {
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x)
        if (CellScript* cell = grid->GetCellGridValue({x, y})) {
          // The resting picture too, so a highlight that ends shows the new skin.
          cell->defaultSprite = sprite(0);
          // A highlighted cell keeps its present picture, so a repaint does not cut the highlight
          // short.
          if (engine::SpriteRenderer* r = cell->cellSpriteRenderer.Get(); r != nullptr && !cell->isHighlighted)
            r->sprite = sprite(0);
        }
    for (int y = 0; y < grid->GridHeight(); ++y)
      for (int x = 0; x < grid->GridWidth(); ++x)
        if (Vantile::ShapeScript* block = grid->GetFittedShapeGridValue({x, y})) block->SetThemeSprite(sprite(block->spriteIndex));
  }
  // Tray pieces are not on the grid yet, so the loops above miss them. Empty slots are skipped.
  if (ShapeManagerScript* tray = ShapeManagerScript::Instance())
    for (const auto& slot : tray->currentShapes)
      if (engine::GameObject* piece = slot.Get())
        for (Vantile::ShapeScript* block : piece->GetComponentsInChildren<Vantile::ShapeScript>(true))
          block->SetThemeSprite(sprite(block->spriteIndex));
  // A copy, so the pointer CurrentTheme gives out refers to this object's own member and not into
  // the scene's lists.
  _currentTheme = *theme;
  _hasTheme = true;
}

void SceneManagerScript::Awake() { sceneInstance = engine::Ref<SceneManagerScript>(this); }
