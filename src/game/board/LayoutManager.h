#pragma once
// Divides the screen height among the safe areas, the header, the board and the tray, and scales
// the board and the tray to fit. Run after a board is built.
#include "engine/Component.h"
#include "engine/Object.h"
#include "game/SceneAccess.h"

namespace Vantile::Managers {

class LayoutManager : public engine::Component {
 public:
  static LayoutManager* Instance() { return _instance.Get(); }

  void CalculateLayoutDimensions();
  void RebuildLayout();
  // CalculateLayoutDimensions, then RebuildLayout.
  void UpdateLayout();
  float GridScale() const { return _gridScale; }

 protected:
  void Awake() override;

 private:
  friend class Vantile::Scene::SceneSetup;
  static constexpr float kHeaderShare = 0.12f;   // of the screen height, above the board
  static constexpr float kMaxWidthShare = 0.94f;  // the frame's largest share of the width: a margin on each side
  static constexpr float kGridBand = 10;
  static constexpr float kTrayBand = 5;
  static inline engine::Ref<LayoutManager> _instance;
  float _gridScale = 1;
  float _screenHeightWorld = 0;
  float _headerHeightWorld = 0;
  float _gridBandHeightWorld = 0;
  float _trayBandHeightWorld = 0;
};

}  // namespace Vantile::Managers
