#pragma once
// What the scene's areas hand on to the areas built after them (inside src/game/scene/ only): the
// camera, the board and its outline, the tray, the managers the header fills, and the canvases.
#include "engine/Sprite.h"
#include "game/scene/SceneSetup.h"

class GridManagerScript;
class GridOutline;
class ScoreManagerScript;
class ShapeManagerScript;

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace Vantile::Managers {
class LayoutManager;
}

namespace Vantile::Scene {

struct SceneSetup::Parts {
  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
  GridOutline* outline = nullptr;
  GridManagerScript* grid = nullptr;
  ShapeManagerScript* tray = nullptr;
  engine::GameObject* grabZone = nullptr;
  ScoreManagerScript* scoreManager = nullptr;
  Managers::LayoutManager* layout = nullptr;
  engine::Transform* ui = nullptr;          // the overlay canvas: panels and the main screen
  engine::GameObject* playCanvas = nullptr;  // the gameplay canvas among the world's sprites
  engine::RectTransform* gameplay = nullptr;  // the gameplay panel on it
  GamePlayPanelScript* gameplayScript = nullptr;
  engine::Transform* hud = nullptr;  // the header: the top bar and the status row
};

// A sprite on `g`, drawn at `order` among the world's sprites.
engine::SpriteRenderer* AddSprite(engine::GameObject& g, engine::SpritePtr sprite, int order = 0);

}  // namespace Vantile::Scene
