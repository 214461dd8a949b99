#include "game/scene/BannerAreaSetup.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Screen.h"
#include "game/base/ScreenSafeArea.h"
#include "game/scene/SceneArt.h"
#include "game/services/AdBannerUtils.h"
#include "game/services/GoogleAdsManager.h"

namespace Vantile::Scene {

engine::Rect BannerAreaSetup::BannerArea(engine::World& world) {
  const auto& screen = world.GetSystem<engine::Screen>();
  const float height = screen.dpi() / 160.0f * static_cast<float>(GoogleAdsManager::BannerSize.height);
  const engine::Rect safe = UI::ScreenSafeArea::SafeRectOf(world);
  return engine::Rect{0, safe.y, static_cast<float>(screen.width()), height};
}

void BannerAreaSetup::Build(engine::World& world) {
  engine::GameObject* canvasObject = world.CreateGameObject("AdBannerCanvas");
  auto* canvas = canvasObject->AddComponent<engine::Canvas>();
  canvas->sortingOrder = BannerCanvasOrder;
  // Laid out in screen pixels: the banner's size is given in density-independent pixels.
  canvas->scaleMode = engine::Canvas::ScaleMode::ConstantPixelSize;
  canvas->constantScaleFactor = 1;
  canvasObject->AddComponent<engine::RectTransform>();
  // The strip stands on the bottom of the safe area, which follows the screen.
  engine::GameObject* safe = world.CreateGameObject("SafeArea", &canvasObject->transform());
  safe->AddComponent<engine::RectTransform>();
  safe->AddComponent<UI::ScreenSafeArea>();
  const engine::Rect area = BannerArea(world);
  engine::GameObject* strip = world.CreateGameObject("AdBanner", &safe->transform());
  auto* rt = strip->AddComponent<engine::RectTransform>();
  rt->anchorMin = {0, 0};
  rt->anchorMax = {1, 0};
  rt->pivot = {0.5f, 0};
  rt->anchoredPosition = {0, 0};
  rt->sizeDelta = {0, area.height};
  strip->AddComponent<Util::AdBannerUtils>();
  // A faint strip, so the kept place reads as part of the screen rather than a gap.
  auto* image = strip->AddComponent<engine::Image>();
  image->sprite = SceneArt::Box(engine::Color{0, 0, 0, 0.08f});
  image->raycastTarget = false;
}

}  // namespace Vantile::Scene
