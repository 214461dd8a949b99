#include "game/ui/SceneManagerScript.h"

#include <string>

#include "game/board/GridManagerScript.h"
#include "game/persistence/GameData.h"
#include "game/services/Logging.h"

namespace {

// The theme of `skin` for the current board kind, or nullptr when the scene has none.
const Theme* ThemeFor(const SceneManagerScript& scene, int skin) {
  const std::vector<Theme>& themes = GridManagerScript::IsHexGrid() ? scene.hexThemes : scene.squareThemes;
  // With three themes, skins 0 to 2 are found and 3 gives nullptr. The result points into the
  // scene's list, so it must not be kept after that list changes.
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
  // Re-skinning the board cells, placed blocks and tray pieces joins with the skins work; for now
  // only the theme that later blocks take their sprites from is chosen.
  const Theme* theme = ThemeFor(*this, themeIndex);
  if (theme == nullptr) {
    Vantile::Logging::LogWarning("No theme for skin " + std::to_string(themeIndex) + "; keeping the current one");
    return;
  }
  _currentTheme = *theme;
  _hasTheme = true;
}

// A later instance takes the place of an earlier one.
void SceneManagerScript::Awake() { sceneInstance = engine::Ref<SceneManagerScript>(this); }
