// The templates the scene makes things from: a block (with its overlays), a board cell, a piece's
// root, and the score pop-up with its text on a plate.
#include <optional>
#include <string>
#include <utility>

#include "engine/Animator.h"
#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/Text.h"
#include "game/base/ConstanceAndTags.h"
#include "game/board/CellScript.h"
#include "game/board/LayoutManager.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ShapeScript.h"
#include "game/board/SpecialBlockOverlay.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/ShapeDrag.h"
#include "game/scene/SceneArt.h"
#include "game/scene/SceneParts.h"
#include "game/scene/SkinArt.h"
#include "game/scene/UiBuild.h"

namespace Vantile::Scene {

using namespace UiBuild;

engine::SpriteRenderer* AddSprite(GameObject& g, engine::SpritePtr sprite, int order) {
  auto* r = g.AddComponent<engine::SpriteRenderer>();
  r->sprite = std::move(sprite);
  r->sortingOrder = order;
  return r;
}

namespace {

// One overlay of a block (ice, cracked, bomb): a picture over the block with its animator.
GameObject* MakeOverlay(World& world, Transform* parent, const std::string& name, engine::SpritePtr square,
                        engine::SpritePtr hex, Vec2 drawnSize, bool explodes) {
  GameObject* g = world.CreateGameObject(name, parent);
  auto* sr = AddSprite(*g, square, 2);
  if (drawnSize.x > 0) sr->SetSize(drawnSize);
  auto* anim = g->AddComponent<engine::Animator>();
  if (explodes) SpecialBlockOverlay::AddExplosionClip(*anim);
  else SpecialBlockOverlay::AddClearClip(*anim);
  auto* overlay = g->AddComponent<SpecialBlockOverlay>();
  overlay->sr = sr;
  overlay->anim = anim;
  overlay->blockSprite = std::move(square);
  overlay->hexSprite = std::move(hex);
  g->SetActive(false);
  return g;
}

}  // namespace

// A block: its picture, its ShapeScript and the three overlays. `drawnSize` (when set) fixes the
// drawn size of the picture so that theme pictures of board-cell size draw at piece-cell size.
World::Builder SceneSetup::BlockBuilder(Vec2 drawnSize, bool hex) {
  return [drawnSize, hex](World& world, Transform* parent) -> GameObject* {
    GameObject* g = world.CreateGameObject("Block", parent);
    g->SetLayer(std::string(ConstanceAndTags::CELL_LAYER));
    auto theme = hex ? SceneArt::HexTheme() : SceneArt::SquareTheme();
    auto* sr = AddSprite(*g, theme[1], 0);
    if (drawnSize.x > 0) sr->SetSize(drawnSize);
    auto* block = g->AddComponent<ShapeScript>();
    const Vec2 overlaySize = drawnSize;
    const auto iceSq = SkinArt::IceOverlay(false);
    const auto iceHex = SkinArt::IceOverlay(true);
    const auto crackSq = SkinArt::CrackedOverlay(false);
    const auto crackHex = SkinArt::CrackedOverlay(true);
    const auto bomb = SceneArt::Ring(Color::Hex(0xFF5C6C), 0.12f, 0.5f, 0.8f);
    GameObject* ice = MakeOverlay(world, &g->transform(), "Ice", iceSq, iceHex, overlaySize, false);
    GameObject* cracked = MakeOverlay(world, &g->transform(), "Cracked", crackSq, crackHex, overlaySize, false);
    GameObject* bombAnim = MakeOverlay(world, &g->transform(), "Bomb", bomb, bomb, {}, true);
    block->overlayRenderers = {ice->GetComponent<engine::SpriteRenderer>(),
                               cracked->GetComponent<engine::SpriteRenderer>(),
                               bombAnim->GetComponent<engine::SpriteRenderer>()};
    block->iceAnim = ice;
    block->crackedAnim = cracked;
    block->bombAnim = bombAnim;
    block->Configure({sr});
    return g;
  };
}

World::Builder SceneSetup::BoardCellBuilder(bool hex) {
  return [hex](World& world, Transform* parent) -> GameObject* {
    GameObject* g = world.CreateGameObject("Cell", parent);
    g->SetTag(std::string(ConstanceAndTags::TAG_BOX));
    g->SetLayer(std::string(ConstanceAndTags::BOX_LAYER));
    auto theme = hex ? SceneArt::HexTheme() : SceneArt::SquareTheme();
    auto* sr = AddSprite(*g, theme[0], -2);
    auto* collider = g->AddComponent<engine::BoxCollider2D>();
    // Neighbouring colliders share edges exactly (the hex ones tile like bricks, one row pitch
    // high), so a piece's small trigger touches one board cell away from the borders.
    collider->size = hex ? Vec2{SceneArt::HexCellWidth + 0.02f, 0.75f * SceneArt::HexCellHeight + 0.02f}
                         : Vec2{SceneArt::SquareCell, SceneArt::SquareCell};
    GameObject* hint = world.CreateGameObject("Hint", &g->transform());
    auto* hr = AddSprite(*hint, hex ? SceneArt::Hexagon(Color::White(), false) : SceneArt::RoundedSquare(Color::White(), 0.14f, false), -1);
    hr->color = Color{1, 1, 1, 0};
    auto* cell = g->AddComponent<CellScript>();
    cell->cellSpriteRenderer = sr;
    cell->hintRenderer = hr;
    cell->defaultSprite = theme[0];
    return g;
  };
}

World::Builder SceneSetup::PieceRootBuilder(bool hex) {
  return [hex](World& world, Transform* parent) -> GameObject* {
    GameObject* g = world.CreateGameObject("Shape", parent);
    g->SetLayer(std::string(ConstanceAndTags::INPUT_LAYER));
    auto* grab = g->AddComponent<engine::BoxCollider2D>();
    grab->size = {5, 5};
    if (hex) {
      auto* piece = g->AddComponent<HexaInputShapeScript>();
      piece->pointerGrabCollider = grab;
    } else {
      auto* piece = g->AddComponent<InputShapScript>();
      piece->pointerGrabCollider = grab;
    }
    g->AddComponent<ShapeDrag>();
    return g;
  };
}

World::Builder SceneSetup::PopupBuilder() {
  return [](World& world, Transform* parent) -> GameObject* {
    RectTransform* rt = Node(world, parent, "ScorePopup", {0.5f, 0.5f}, {0, 0}, {520, 130});
    auto* counter = rt->gameObject().AddComponent<NewScoreCounter>();
    SceneSetup::PopupText(world, rt, *counter, 84);
    return &rt->gameObject();
  };
}

void SceneSetup::PopupText(World& world, RectTransform* popup, NewScoreCounter& counter, float fontSize) {
  // The plate first, so that the text is drawn over it; a dark plate keeps white text well above
  // 4.5:1 over the brightest block.
  RectTransform* plate = Node(world, &popup->transform(), "Plate", {0.5f, 0.5f}, {0, 0}, popup->sizeDelta + Vec2{40, 20});
  counter.plate = AddImage(plate, SceneArt::RoundedSquare(Color{0.05f, 0.08f, 0.18f, 0.88f}, 0.3f, false));
  plate->gameObject().SetActive(false);
  RectTransform* label = Node(world, &popup->transform(), "Text", {0.5f, 0.5f}, {0, 0}, popup->sizeDelta);
  counter.text = AddText(label, "+0", fontSize, Color::White(), true);
  counter.ceiling = [] {
    const Managers::LayoutManager* layout = Managers::LayoutManager::Instance();
    const RectTransform* header = layout != nullptr ? layout->headerPanel.Get() : nullptr;
    return header != nullptr ? std::optional<float>(header->screenRect().yMin()) : std::nullopt;
  };
}

}  // namespace Vantile::Scene
