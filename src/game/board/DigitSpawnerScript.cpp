#include "game/board/DigitSpawnerScript.h"

void DigitSpawnerScript::SpawnNumber(int /*number*/, engine::Vec3 /*numberPosition*/) {
  // not built yet
}

void DigitSpawnerScript::SpawnText(const std::string& /*text*/, engine::Vec3 /*position*/) {
  // not built yet
}

engine::Vec2 DigitSpawnerScript::WorldToCanvasPosition(const engine::RectTransform& /*canvas*/,
                                                       const engine::Camera& /*camera*/,
                                                       engine::Vec3 /*position*/) {
  // not built yet
  return {};
}

void DigitSpawnerScript::Awake() {
  // not built yet
}
