// The level progress bar under the level label: a rounded track, the accent fill that grows from
// its left end, the sparkles at the fill's edge and the half-way pop-up template.
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ProgressBar.h"
#include "game/board/SparkleEffect.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneSetup.h"
#include "game/scene/UiBuild.h"
#include "game/ui/GamePlayPanelScript.h"

namespace Vantile::Scene {

using namespace UiBuild;

namespace {

constexpr Vec2 kTrackSize{240, 18};
constexpr float kTrackY = -30;  // under the level label, inside the status row
constexpr float kLabelY = 16;   // the label moves up to make room
constexpr float kSparkleSize = 26;

World::Builder HalfwayPopupBuilder() {
  return [](World& world, Transform* parent) -> GameObject* {
    RectTransform* rt = Node(world, parent, "HalfwayPopup", {0.5f, 0.5f}, {0, 0}, {960, 260});
    engine::Text* text = AddText(rt, "", 92, Color::White(), true);
    auto* counter = rt->gameObject().AddComponent<NewScoreCounter>();
    counter->text = text;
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
  for (const Vec2& at : spots) {
    RectTransform* star = Node(world, &sparkles->transform(), "Sparkle", {0.5f, 0.5f}, at, {kSparkleSize, kSparkleSize});
    AddImage(star, SceneArt::Icon("star", Color::White()));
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
