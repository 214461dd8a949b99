#pragma once
// Applies the selected skin's theme to board cells, placed blocks and tray pieces.
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/board/Theme.h"

class SceneManagerScript : public engine::Component {
 public:
  static SceneManagerScript* Instance() { return sceneInstance.Get(); }

  static constexpr int themesStartIndex = 1;
  static constexpr int themesEndIndex = 5;
  static constexpr int bombIndex = 6;

  // The sprite at `index` of the selected skin's theme for the current board kind; null when the
  // index is out of range.
  engine::SpritePtr GetCurrentThemeSprite(int index) const;
  void ChangeTheme(int themeIndex);
  const Theme* CurrentTheme() const { return _hasTheme ? &_currentTheme : nullptr; }

  // Set in the scene, indexed by skin number.
  std::vector<Theme> squareThemes;
  std::vector<Theme> hexThemes;

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<SceneManagerScript> sceneInstance;
  Theme _currentTheme;
  bool _hasTheme = false;
};
