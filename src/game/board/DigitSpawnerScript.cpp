/*
 * Creates floating texts over the board and sets them moving. The two public spawn methods lift
 * the world point and pass it to Spawn, which copies the template under a UI parent and turns the
 * point into canvas coordinates; the caller then starts the animation on the pop-up it gets back.
 * A null result simply means there is nothing to animate. Awake has to run before Instance() can
 * find this object.
 */
#include "game/board/DigitSpawnerScript.h"

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "game/base/Logging.h"
#include "game/board/NewScoreCounter.h"
#include "game/ui/GamePlayPanelScript.h"

void DigitSpawnerScript::SpawnNumber(int number, engine::Vec3 numberPosition) {
  if (NewScoreCounter* popup = Spawn({numberPosition.x, numberPosition.y + 1, -6}))
    popup->AnimateWithScore(number);
}

void DigitSpawnerScript::SpawnText(const std::string& text, engine::Vec3 position) {
  if (NewScoreCounter* popup = Spawn({position.x, position.y + 2, -6})) popup->AnimateWithText(text);
}

engine::Vec2 DigitSpawnerScript::WorldToCanvasPosition(const engine::RectTransform& canvas,
                                                       const engine::Camera& camera, engine::Vec3 position) {
  const engine::Vec3 v = camera.WorldToViewportPoint(position);
  const engine::Rect r = canvas.rect();
  const float w = r.width;
  const float h = r.height;
  // Viewport coordinates run from 0 to 1 across the view, while the result counts from the pivot.
  // On a canvas 1000 wide with pivot 0.5, a viewport x of 0.75 becomes 750 - 500 = 250.
  return {v.x * w - w * canvas.pivot.x, v.y * h - h * canvas.pivot.y};
}

void DigitSpawnerScript::Awake() { _instance = this; }

NewScoreCounter* DigitSpawnerScript::Spawn(engine::Vec3 worldPosition) {
  if (!scoreCounterPrefab) {
    Vantile::Logging::LogError("DigitSpawnerScript has no pop-up template");
    return nullptr;
  }
  // Pop-ups belong to the gameplay panel, so they go away with it.
  engine::Transform* parent = nullptr;
  // Without a panel the canvas itself is the parent; with neither, the copy has no parent.
  if (Vantile::GamePlayPanelScript* panel = Vantile::GamePlayPanelScript::Instance())
    parent = &panel->transform();
  else if (engine::RectTransform* canvas = canvasTransform.Get())
    parent = &canvas->transform();
  engine::GameObject* made = world().Instantiate(scoreCounterPrefab, parent);
  if (made == nullptr) return nullptr;
  // Placed by its anchored position alone (a UI object's local position would add to it).
  made->transform().localPosition = {0, 0, 0};
  made->transform().localEulerAngles = {0, 0, 0};
  auto* popup = made->GetComponent<NewScoreCounter>();
  auto* rect = made->GetComponent<engine::RectTransform>();
  if (popup == nullptr || rect == nullptr) return nullptr;  // stays where it is, unanimated
  const engine::RectTransform* canvas = canvasTransform.Get();
  const engine::Camera* camera = engine::Camera::main();
  // Without a canvas or camera the pop-up is still returned, so its text is shown and animated,
  // only not over the right cell.
  if (canvas != nullptr && camera != nullptr)
    rect->anchoredPosition = WorldToCanvasPosition(*canvas, *camera, worldPosition);
  else
    Vantile::Logging::LogWarning("DigitSpawnerScript has no canvas or camera; pop-up left at the panel's centre");
  return popup;
}
