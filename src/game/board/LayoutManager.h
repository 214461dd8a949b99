#pragma once
// Divides the screen's height, from the top, among the safe area the system keeps, the header,
// a gap, the board's band, the band of the buttons over the tray, the tray's grab zone, a gap, the
// advertising banner and the bottom safe area; scales the board (through its outline object) and
// the tray so that the board fills its band without passing 99 % of the screen's width, and
// places them. Run once a board is built, and again whenever the screen changes size or safe area.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Rect.h"
#include "game/EngineForward.h"

class GridOutline;
class ShapeManagerScript;

namespace Vantile::Managers {

class LayoutManager : public engine::Component {
 public:
  static LayoutManager* Instance() { return _instance.Get(); }

  // Set in the scene.
  engine::Ref<engine::Camera> cam;
  engine::Ref<engine::RectTransform> headerPanel;
  engine::Ref<GridOutline> gridOutline;
  engine::Ref<ShapeManagerScript> shapeManager;
  engine::Ref<engine::GameObject> grabZone;
  float headerOffsetPercent = 0.01f;    // gap below the header, of the screen height
  float adBannerOffsetPercent = 0.01f;  // gap above the banner, of the screen height
  float gridMaxHorizontalScreenSpacePercent = 0.99f;
  float gridY = 10;
  float buttonsOverGrabZoneY = 2.5f;
  float grabZoneY = 2.5f;

  void CalculateLayoutDimensions();
  void RebuildLayout();
  // CalculateLayoutDimensions, then RebuildLayout.
  void UpdateLayout();
  float GridScale() const { return _gridScale; }
  // How much the tray alone is shrunk to fit a narrow screen (1 when it is not): a piece on the
  // board or in the hand undoes it, to match the board's blocks.
  float TrayFit() const { return _trayFit; }

  // Where the bands lie, in world units (y grows upwards, the screen's centre at 0): the centre
  // of the buttons' band, for the controls that sit over the tray.
  float ButtonsBandCentreY() const;
  // The bands' heights as computed last, top to bottom.
  struct Bands {
    float screen, safeTop, header, headerOffset, grid, buttons, grabZone, bannerOffset, banner, safeBottom;
  };
  Bands CurrentBands() const;

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  static inline engine::Ref<LayoutManager> _instance;
  float _gridScale = 1;
  float _screenHeightWorld = 0;
  float _safeAreaTopHeightWorld = 0;
  float _headerHeightWorld = 0;
  float _headerOffsetWorld = 0;
  float _gridDesiredHeightWorld = 0;
  float _gridMaxWorldSpace = 0;
  float _grabZoneButtonsDesiredWorldSpace = 0;
  float _grabZoneDesiredHeightWorldSpace = 0;
  float _adBannerOffsetWorld = 0;
  float _adBannerHeightWorld = 0;
  float _safeAreaBottomHeightWorld = 0;

  // The screen the layout was made for, and the scales the scene gave the outline and the tray,
  // so a new screen lays out again from the scene's own scales.
  struct ScreenKey {
    int width = 0, height = 0;
    engine::Rect safe;
    float cameraSize = 0;
    bool operator==(const ScreenKey&) const = default;
  };
  ScreenKey CurrentScreen() const;
  void FitTrayToWidth();
  void SnapBoardToPixels();
  float _trayFit = 1;  // the tray's own shrink on screens too narrow for its plates
  bool _laidOut = false;
  ScreenKey _laidOutFor;
  engine::Vec3 _outlineBaseScale;
  engine::Vec3 _trayBaseScale;
};

}  // namespace Vantile::Managers
