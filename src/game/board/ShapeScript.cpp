/*
 * Runs a single block in both its lives: as a cell of a piece being dragged, and as a block lying
 * on the board. While dragged, trigger contacts with board cells are collected in a list, and the
 * first cell touched is turned into a coordinate and offered to the square or hex piece that owns
 * the block. On the board, a hit arrives as a message and either strips one layer, ice to cracked
 * to normal, or removes the block. Removal ends in destroying the object, after a shrink or a
 * bomb's explosion.
 */
#include "game/board/ShapeScript.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Collider2D.h"
#include "engine/SpriteRenderer.h"
#include "engine/Transform.h"
#include "engine/Tweens.h"
#include "engine/World.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/Logging.h"
#include "game/board/GridManagerScript.h"
#include "game/board/SceneManagerScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"

namespace Vantile {

namespace {

constexpr const char* kClearTrigger = "Clear";

// Fires "Clear" on an overlay's animator; an overlay without that animation is switched off at
// once, so a missing clip never leaves a stale layer on the block.
void FireClear(const engine::Ref<engine::GameObject>& overlay) {
  engine::GameObject* object = overlay.Get();
  if (object == nullptr) return;
  auto* animator = object->GetComponent<engine::Animator>();
  if (animator != nullptr && animator->HasClip(kClearTrigger) && animator->isActiveAndEnabled()) {
    animator->SetTrigger(kClearTrigger);
  } else {
    object->SetActive(false);
  }
}

void SetActive(const engine::Ref<engine::GameObject>& overlay, bool active) {
  if (auto* object = overlay.Get()) object->SetActive(active);
}

// The whole text must be one number that fits an int: "3" gives 3, while "3a", " 3" and an empty
// text give nothing.
std::optional<int> ParseInt(const std::string& text) {
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(first, last, value);
  if (ec != std::errc() || ptr != last) return std::nullopt;
  return value;
}

// Empty parts are kept: "3,5" gives "3" and "5", "3," gives "3" and an empty part, and a text
// without a comma comes back as one part.
std::vector<std::string> SplitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t comma = text.find(',', start);
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return parts;
}

}  // namespace

// The owning piece is looked up on the parent once. At most one of the two handles is set, the
// square one first, and the contact code below relies on that to choose whom to tell.
void ShapeScript::Awake() {
  _spriteRenderer = gameObject().GetComponent<engine::SpriteRenderer>();
  _currentBoardTriggers.clear();
  if (engine::Transform* parent = transform().parent()) {
    _blockShape = parent->gameObject().GetComponent<InputShapScript>();
    if (!_blockShape) _hexShape = parent->gameObject().GetComponent<HexaInputShapeScript>();
  }
}

// Taken at the start step, not on enable: a pooled piece is made (and enabled) long before the
// tray gives it its colour, in the frame it is dealt.
void ShapeScript::Start() { TakeThemeSprite(); }

// Runs once per block, so a later change of the renderer's sprite does not replace the remembered
// one.
void ShapeScript::TakeThemeSprite() {
  if (_themeSpriteTaken) return;
  _themeSpriteTaken = true;
  if (auto* sr = _spriteRenderer.Get()) _themeSprite = sr->sprite;
}

// Tweens are keyed by their renderer, so those of the block and of each overlay are ended here,
// before they could write to something destroyed.
void ShapeScript::OnDestroy() {
  if (auto* sr = _spriteRenderer.Get()) engine::Tweens::Kill(sr);
  for (const auto& overlay : overlayRenderers)
    if (auto* sr = overlay.Get()) engine::Tweens::Kill(sr);
}

// Returns whether the message was handled. "DestroyEffect" without an int argument counts as index
// 0.
bool ShapeScript::OnMessage(std::string_view message, const engine::MessageArg& arg) {
  if (message == "DestroyEffect") {
    const int* index = std::get_if<int>(&arg);
    DestroyEffect(index != nullptr ? *index : 0);
    return true;
  }
  if (message == "ExplodeEffect") {
    ExplodeEffect();
    return true;
  }
  return false;
}

// ---------------------------------------------------------------------------------------------
// Layers

void ShapeScript::UpdateState(BlockState newState) {
  // The old state is needed to choose how an overlay leaves. Ice to cracked and cracked to normal
  // fire the old layer's clear animation; other changes to these states just switch the overlays
  // on or off.
  const BlockState old = state;
  state = newState;
  switch (newState) {
    case BlockState::Normal:
      if (old == BlockState::Cracked)
        FireClear(crackedAnim);
      else
        ToggleOverlays(false, false);
      break;
    case BlockState::Cracked:
      if (old == BlockState::Ice) {
        FireClear(iceAnim);
        SetActive(crackedAnim, true);
      } else {
        ToggleOverlays(false, true);
      }
      break;
    case BlockState::Ice:
      ToggleOverlays(true, false);
      break;
    case BlockState::Exploding:
      // Only the picture is hidden, since the object has to stay until the explosion is over.
      if (auto* sr = _spriteRenderer.Get()) sr->color = engine::Color{0, 0, 0, 0};
      SetActive(bombAnim, true);
      break;
  }
}

// One layer per call: ice becomes cracked, and anything else becomes normal.
void ShapeScript::TransitionState() {
  if (state == BlockState::Ice) {
    UpdateState(BlockState::Cracked);
    return;
  }
  const BlockState old = state;
  state = BlockState::Normal;
  if (old == BlockState::Cracked)
    FireClear(crackedAnim);
  else
    ToggleOverlays(false, false);
}

// The value equals the number of hits that DestroyEffect needs to remove an ordinary block. Ice is
// worth 3: the first hit leaves it cracked, the second normal, and the third removes it.
int ShapeScript::GetPointsValue() const {
  switch (state) {
    case BlockState::Cracked: return 2;
    case BlockState::Ice: return 3;
    default: return 1;
  }
}

void ShapeScript::ToggleOverlays(bool showIce, bool showCracked) {
  SetActive(iceAnim, showIce);
  SetActive(crackedAnim, showCracked);
}

bool ShapeScript::IsBomb() const { return spriteIndex == SceneManagerScript::bombIndex; }

// ---------------------------------------------------------------------------------------------
// Hits and removal

void ShapeScript::DestroyEffect(int /*effectIndex*/) {
  if (state != BlockState::Normal) {
    // A special block loses one layer and stays on its cell.
    TransitionState();
    ResetLineClearPreview(engine::Color::White());
    return;
  }
  // Set before the removal starts, because the block lives on for some frames and CheckFit must
  // not offer it to a cell meanwhile.
  destroying = true;
  if (IsBomb()) {
    // The explosion animation removes the bomb when it ends; a bomb without one goes at once.
    UpdateState(BlockState::Exploding);
    engine::GameObject* overlay = bombAnim.Get();
    auto* animator = overlay != nullptr ? overlay->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr || !animator->isPlaying()) world().Destroy(&gameObject());
    return;
  }
  StartRoutine(ScaleTo(transform().localScale, {0, 0, 0}, kRemoveTime));
}

void ShapeScript::ExplodeEffect() { SetActive(bombAnim, true); }

// Scales and turns the block by half a circle, then destroys it, so it serves for removal only.
// With a time of 0.4 s and a frame of 0.1 s, the first step gives t = 0.25: a quarter of the way
// to `to`, turned 45 degrees. A time of 0 or less reaches the end in the first step, and the block
// goes one frame later.
engine::Routine ShapeScript::ScaleTo(engine::Vec3 from, engine::Vec3 to, float time) {
  float progress = 0;
  while (progress < 1) {
    progress += time > 0 ? world().time().deltaTime / time : 1.0f;
    const float t = engine::Clamp01(progress);
    transform().localScale = engine::Lerp(from, to, t);
    transform().localEulerAngles.z = 180.0f * t;
    co_await engine::NextFrame();
  }
  world().Destroy(&gameObject());
}

// ---------------------------------------------------------------------------------------------
// Board contacts of a piece cell

void ShapeScript::OnTriggerEnter2D(engine::Collider2D& other) { CheckFit(other.gameObject()); }

// Contacts that merely continue are reported too, because an exit can empty the list while a cell
// is still touched; this report then enters that cell again.
void ShapeScript::OnTriggerStay2D(engine::Collider2D& other) { CheckFit(other.gameObject()); }

void ShapeScript::OnTriggerExit2D(engine::Collider2D& other) {
  engine::GameObject* cell = &other.gameObject();
  // The cell left is looked for before dead handles are dropped, as the branches below depend on
  // whether it was in the list.
  auto it = std::find_if(_currentBoardTriggers.begin(), _currentBoardTriggers.end(),
                         [cell](const engine::Ref<engine::GameObject>& r) { return r.Get() == cell; });
  const bool wasIn = it != _currentBoardTriggers.end();
  if (wasIn) _currentBoardTriggers.erase(it);
  // Handles of cells destroyed meanwhile count as gone.
  std::erase_if(_currentBoardTriggers, [](const engine::Ref<engine::GameObject>& r) { return !r; });
  if (_currentBoardTriggers.empty()) {
    // Placing a piece removes cell 0's trigger, which ends its contact; a placed piece has no
    // sticky highlight to arm, and a timer armed now would wipe the next piece's highlight.
    if (auto* piece = _blockShape.Get()) {
      if (!piece->isFitted) piece->NoFit();
    } else if (auto* hexPiece = _hexShape.Get()) {
      if (!hexPiece->isFitted) hexPiece->NoFit();
    }
  } else if (wasIn) {
    // Leaving one of two cells: start afresh, so the next report of the cell still touched counts
    // as entering it.
    _currentBoardTriggers.clear();
  }
}

void ShapeScript::CheckFit(engine::GameObject& boardCell) {
  // A cell already in the list has been dealt with, so repeated reports of the same contact end
  // here.
  for (const auto& r : _currentBoardTriggers)
    if (r.Get() == &boardCell) return;
  _currentBoardTriggers.push_back(boardCell.ref());
  // A second cell is only recorded. The first one touched keeps deciding the fit until it is left,
  // which stops a block between two cells from flickering from one to the other.
  if (_currentBoardTriggers.size() > 1) return;
  if (!boardCell.CompareTag(ConstanceAndTags::TAG_BOX)) return;

  const std::string& name = boardCell.name();
  // Board cells carry their place in their name, column first: "3,5" is x 3, y 5. Parts after the
  // second are ignored.
  const std::vector<std::string> parts = SplitAtCommas(name);
  if (parts.size() < 2) {
    Logging::LogError("Couldn't get the cell location");
    return;
  }
  const std::optional<int> x = ParseInt(parts[0]);
  const std::optional<int> y = ParseInt(parts[1]);
  if (!x || !y) {
    Logging::LogError("Couldn't get the cell location");
    return;
  }
  GridManagerScript* board = GridManagerScript::Instance();
  if (board == nullptr) return;
  // Checked before the grid is read below with this coordinate.
  if (*x < 0 || *y < 0 || *y >= board->GridHeight() || *x >= board->GridWidth()) {
    Logging::LogError("Values for row " + std::to_string(*y) + " and column " + std::to_string(*x) +
                      " are outside of the grid bounds.");
    return;
  }
  const Vector2Int coordinate{*x, *y};
  // A clearance value of 1 leads to no new fit test; the piece is asked to show the highlight of
  // its last fitting place instead.
  if (board->GetClearanceGridValue(coordinate) == 1) {
    if (auto* piece = _blockShape.Get())
      piece->EnableHighlightOnLastFitPos();
    else if (auto* hexPiece = _hexShape.Get())
      hexPiece->EnableHighlightOnLastFitPos();
    return;
  }
  if (destroying || name.find(',') == std::string::npos) return;
  // The piece gets the cell's own position, not the block's, together with the coordinate.
  const engine::Vec3 world = boardCell.transform().position();
  if (auto* piece = _blockShape.Get())
    piece->CheckFit(coordinate, world.xy());
  else if (auto* hexPiece = _hexShape.Get())
    hexPiece->CheckFit(coordinate, world.xy());
}

}  // namespace Vantile
