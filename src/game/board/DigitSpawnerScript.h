#pragma once
// Spawns the floating texts that rise from the board: the points of a move ("+22") and short
// notices ("-1 Revive"), as children of the gameplay panel.
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/World.h"
#include "game/EngineForward.h"

class NewScoreCounter;

class DigitSpawnerScript : public engine::Component {
 public:
  static DigitSpawnerScript* Instance() { return _instance.Get(); }

  // Shows "+<number>" one world unit above `numberPosition`.
  void SpawnNumber(int number, engine::Vec3 numberPosition);
  // Shows `text` two world units above `position`, with the pop-up's own durations.
  void SpawnText(const std::string& text, engine::Vec3 position);
  // A world point in the canvas rectangle's own coordinates, measured from its pivot.
  static engine::Vec2 WorldToCanvasPosition(const engine::RectTransform& canvas,
                                            const engine::Camera& camera, engine::Vec3 position);

  // Set in the scene: the pop-up template (a text object with a NewScoreCounter) and the canvas.
  engine::World::Builder scoreCounterPrefab;
  engine::Ref<engine::RectTransform> canvasTransform;

 protected:
  void Awake() override;

 private:
  // Makes a pop-up under the gameplay panel at the canvas point of `worldPosition`; nullptr when
  // the template gives no animated pop-up.
  NewScoreCounter* Spawn(engine::Vec3 worldPosition);

  static inline engine::Ref<DigitSpawnerScript> _instance;
};
