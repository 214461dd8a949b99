// The banners over the board: the message banner (which also carries the cards that introduce
// special blocks) and the end-of-game notice of the revives left.
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "game/board/Banner.h"
#include "game/board/SpecialBlockIntro.h"
#include "game/input/NoMovesBanner.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/UiBuild.h"
#include "game/services/LocalizedTextFacade.h"

namespace Vantile::Scene {

using namespace UiBuild;
using Texts = Localization::LocalizedTextFacade;

namespace {

// A banner's root on the gameplay canvas: hidden (alpha 0, letting pointers through).
RectTransform* BannerRoot(World& world, Transform* play, const std::string& name, Vec2 position, Vec2 size,
                          engine::CanvasGroup*& group) {
  RectTransform* rect = Node(world, play, name, {0.5f, 0.5f}, position, size);
  group = rect->gameObject().AddComponent<engine::CanvasGroup>();
  group->alpha = 0;
  group->blocksRaycasts = false;
  return rect;
}

}  // namespace

void SceneSetup::BuildBanner(World& world, Parts& parts) {
  engine::CanvasGroup* bannerGroup = nullptr;
  RectTransform* bannerRect = BannerRoot(world, &parts.playCanvas->transform(), "Banner", {0, 330}, {940, 250}, bannerGroup);
  AddImage(bannerRect, SceneArt::RoundedSquare(Color{0.05f, 0.08f, 0.18f, 0.92f}, 0.12f, false));
  RectTransform* bannerTitle = Node(world, &bannerRect->transform(), "Title", {0.5f, 0.5f}, {0, 40}, {900, 120});
  RectTransform* bannerMessage = Node(world, &bannerRect->transform(), "Message", {0.5f, 0.5f}, {0, -60}, {900, 70});
  auto* banner = bannerRect->gameObject().AddComponent<Banner>();
  banner->_banner = bannerGroup;
  banner->_title = AddText(bannerTitle, "", 64, Color::White(), true);
  banner->_message = AddText(bannerMessage, "", 40, SceneArt::TextDim);
  // Moved up over the board, it leaves the top bar's buttons in view.
  banner->topReserve = 150;
  banner->edgeMargin = 16;
  // The cards that introduce special blocks use the banner; they watch from the always-shown canvas.
  parts.playCanvas->AddComponent<SpecialBlockIntro>()->cardDuration = 4;
}

void SceneSetup::BuildNoMovesBanner(World& world, Parts& parts) {
  engine::CanvasGroup* noMovesGroup = nullptr;
  RectTransform* noMovesRect =
      BannerRoot(world, &parts.playCanvas->transform(), "NoMovesBanner", {0, 0}, {1080, 220}, noMovesGroup);
  AddImage(noMovesRect, SceneArt::Box(Color{SceneArt::ButtonRed.r, SceneArt::ButtonRed.g, SceneArt::ButtonRed.b, 0.94f}));
  RectTransform* noMovesTitle = Node(world, &noMovesRect->transform(), "Title", {0.5f, 0.5f}, {0, 40}, {1000, 100});
  AddText(noMovesTitle, Texts::NoMovesTitle(), 72, Color::White(), true);
  RectTransform* noMovesText = Node(world, &noMovesRect->transform(), "Text", {0.5f, 0.5f}, {0, -50}, {1000, 70});
  auto* noMoves = noMovesRect->gameObject().AddComponent<NoMovesBanner>();
  noMoves->Configure({.banner = noMovesGroup,
                      .bannerText = AddText(noMovesText, "", 44, Color::White()),
                      .bannerMessage = Texts::RevivesRemaining()});
}

}  // namespace Vantile::Scene
