// The level progress bar under the level label: a rounded track, the accent fill that grows from
// its left end, the sparkles at the fill's edge and the half-way pop-up template.
#include <cmath>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ProgressBar.h"
#include "game/board/SparkleEffect.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneSetup.h"
#include "game/scene/UiBuild.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/ParticleScripts.h"
#include "game/ui/RotateTransform.h"

namespace Vantile::Scene {

using namespace UiBuild;

namespace {

constexpr Vec2 kTrackSize{240, 18};
constexpr float ParticleLife = 0.5f;  // seconds the half-way burst lasts
constexpr float kTrackY = -30;  // under the level label, inside the status row
constexpr float kLabelY = 16;   // the label moves up to make room
constexpr float kSparkleSize = 26;

// A ring of spinning stars round the half-way words that flies out and fades in half a second,
// then removes itself.
void AddHalfwayBurst(World& world, RectTransform* popup) {
  RectTransform* burst = Node(world, &popup->transform(), "Burst", {0.5f, 0.5f}, {0, 0}, {1, 1});
  auto* group = burst->gameObject().AddComponent<engine::CanvasGroup>();
  constexpr int kStars = 10;
  for (int i = 0; i < kStars; ++i) {
    const float angle = 6.2831853f * static_cast<float>(i) / kStars;
    const Vec2 at{380 * std::cos(angle), 120 * std::sin(angle)};
    RectTransform* star = Node(world, &burst->transform(), "Star", {0.5f, 0.5f}, at, {44, 44});
    AddImage(star, SceneArt::Icon("star", SceneArt::Accent));
    star->gameObject().AddComponent<RotateTransform>()->_speed = i % 2 == 0 ? 200.0f : -200.0f;
  }
  burst->transform().localScale = {0.55f, 0.55f, 1};
  engine::Tweens::DOScale(burst->transform(), 1.15f, ParticleLife).SetEase(engine::Ease::OutCubic);
  engine::Tweens::DOFade(*group, 0, ParticleLife).SetEase(engine::Ease::InQuad);
  burst->gameObject().AddComponent<ParticleScripts>()->particleDestroyTime = ParticleLife;
}

World::Builder HalfwayPopupBuilder() {
  return [](World& world, Transform* parent) -> GameObject* {
    RectTransform* rt = Node(world, parent, "HalfwayPopup", {0.5f, 0.5f}, {0, 0}, {960, 260});
    auto* counter = rt->gameObject().AddComponent<NewScoreCounter>();
    AddHalfwayBurst(world, rt);
    SceneSetup::PopupText(world, rt, *counter, 92);
    return &rt->gameObject();
  };
}

}  // namespace

void SceneSetup::BuildLevelProgress(World& world, RectTransform* row, RectTransform* label,
                                    GamePlayPanelScript* panel, GameObject* camera) {
  label->anchoredPosition.y = kLabelY;
  RectTransform* track = Node(world, &row->transform(), "LevelProgress", {0.5f, 0.5f}, {0, kTrackY}, kTrackSize);
  AddImage(track, SceneArt::RoundedSquare(SceneArt::Panel, 0.5f, false));
  // The fill keeps the track's height and grows rightwards from its lower left corner.
  RectTransform* fill = Node(world, &track->transform(), "Fill", {0, 0}, {0, 0}, {0, kTrackSize.y}, {0, 0});
  AddImage(fill, SceneArt::RoundedSquare(SceneArt::Accent, 0.5f, false));
  // The pivot follows the fill's upper right corner; the sparkles sit around the edge's middle.
  RectTransform* pivot = Node(world, &track->transform(), "ParticlesPivot", {0, 0}, {0, kTrackSize.y}, {1, 1});
  RectTransform* sparkles = Node(world, &track->transform(), "Sparkles", {0, 0}, {0, kTrackSize.y}, {1, 1});
  const Vec2 spots[] = {{0, -kTrackSize.y / 2}, {-14, 6}, {10, -kTrackSize.y - 4}};
  float spin = 240;  // degrees a second, every other star the other way
  for (const Vec2& at : spots) {
    RectTransform* star = Node(world, &sparkles->transform(), "Sparkle", {0.5f, 0.5f}, at, {kSparkleSize, kSparkleSize});
    AddImage(star, SceneArt::Icon("star", Color::White()));
    star->gameObject().AddComponent<RotateTransform>()->_speed = spin;
    spin = -spin;
  }
  sparkles->gameObject().AddComponent<SparkleEffect>();
  sparkles->gameObject().SetActive(false);

  auto* bar = track->gameObject().AddComponent<ProgressBar>();
  bar->_progressBar = track;
  bar->_progressIndicator = fill;
  bar->_particlesPivot = pivot;
  bar->_particles = &sparkles->gameObject();
  bar->_halfText = HalfwayPopupBuilder();
  bar->_camera = camera;
  panel->_levelProgress = bar;
}

}  // namespace Vantile::Scene
