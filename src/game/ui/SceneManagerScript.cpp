#include "game/ui/SceneManagerScript.h"

engine::SpritePtr SceneManagerScript::GetCurrentThemeSprite(int /*index*/) const {
  // not built yet
  return {};
}

void SceneManagerScript::ChangeTheme(int /*themeIndex*/) {
  // not built yet
}

void SceneManagerScript::Awake() {
  // not built yet
}
