#pragma once
// A block: one cell of a piece while the piece is in the tray or dragged, and a placed block on
// the board after the drop. It carries the block's picture, its layers (BlockState) with their
// overlays, the removal animation, the board-feedback looks, and - on cell 0 of a piece - the
// trigger contacts that tell the piece which board cell lies under it.
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"
#include "game/rules/BlockState.h"

class InputShapScript;
class HexaInputShapeScript;

namespace Vantile {

class ShapeScript : public engine::Cloneable<ShapeScript> {
 public:
  engine::Ref<engine::SpriteRenderer> SpriteRenderer() const { return _spriteRenderer; }

  // The block template's own picture (its overlays are the public fields below).
  struct Config {
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
  };
  void Configure(const Config& config) { _spriteRenderer = config.spriteRenderer; }

  // Layers.
  void UpdateState(BlockState newState);
  void TransitionState();  // one hit on a block that is not Normal
  int GetPointsValue() const;  // Cracked 2, Ice 3, otherwise 1
  void ToggleOverlays(bool showIce, bool showCracked);
  bool IsBomb() const;  // spriteIndex is the theme's bomb index

  // Receivers of the "DestroyEffect" (int) and "ExplodeEffect" messages sent by the board.
  void DestroyEffect(int effectIndex);
  void ExplodeEffect();
  // The removal: shrink to `to` while making half a turn, then destroy the object.
  engine::Routine ScaleTo(engine::Vec3 from, engine::Vec3 to, float time);

  // Board feedback looks.
  void SetThemeSprite(engine::SpritePtr sprite);
  void FadeToColor(engine::Color color, float duration);
  void LineClearPreview(engine::SpritePtr hoveringPieceSprite);
  void ResetLineClearPreview(engine::Color color);

  // Filled in the scene (the block template).
  std::vector<engine::Ref<engine::SpriteRenderer>> overlayRenderers;
  int spriteIndex = 0;
  bool destroying = false;
  BlockState state = BlockState::Normal;
  engine::Ref<engine::GameObject> iceAnim;
  engine::Ref<engine::GameObject> crackedAnim;
  engine::Ref<engine::GameObject> bombAnim;

 protected:
  void Awake() override;
  void Start() override;
  // Remembers the block's own picture once, before a preview first replaces it.
  void TakeThemeSprite();
  void OnDestroy() override;
  bool OnMessage(std::string_view message, const engine::MessageArg& arg) override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

 private:
  // A contact with a board cell object began or lasts.
  void CheckFit(engine::GameObject& boardCell);

  static constexpr float kRemoveTime = 0.4f;  // seconds of the shrink of a removed block

  engine::Ref<engine::SpriteRenderer> _spriteRenderer;
  engine::SpritePtr _themeSprite;
  // The board cell objects this piece cell touches now, in the order they were entered.
  std::vector<engine::Ref<engine::GameObject>> _currentBoardTriggers;
  engine::Ref<InputShapScript> _blockShape;
  engine::Ref<HexaInputShapeScript> _hexShape;
  bool _themeSpriteTaken = false;  // the first activation stored _themeSprite
};

}  // namespace Vantile
