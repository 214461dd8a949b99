#include "engine/GameObject.h"
#include "engine/Tweens.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"

Vantile::Busy GridManagerScript::BusyNow() const {
  if (_numberOfRowColumnClearCoroutinesRunning > 0) return Vantile::Busy::Working;
  if (_isBoardFading || _isReviving || world().routines().AnyRunningFor(this)) return Vantile::Busy::Moving;
  // Its cells and blocks: pops, fades, a revive's moves.
  if (engine::Tweens::AnyEndingByItselfUnder(gameObject())) return Vantile::Busy::Moving;
  // A cleared block stays listed on its cell until its removal animation has ended.
  for (const auto& entry : _fittedShapeGrid)
    if (const Vantile::ShapeScript* b = entry.second.Get();
        b != nullptr && b->destroying && !b->gameObject().destroyPending())
      return Vantile::Busy::Moving;
  return Vantile::Busy::Resting;
}
