#pragma once
// The skin panel's behaviour: rebuilds the panel from the stored skins at start (over a few
// frames), keeps the tray pieces out of reach while the panel is open, selects an unlocked skin
// at once and offers a locked one for one watched ad.
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace Vantile::Controllers {

class SkinSelectionController : public engine::Component {
 public:
  static void HandleOnShow();
  static void HandleOnCloseClick();
  void HandleOnSkinClick(int skin);
  void ShowSkinRewardAd(int skin);
  static void HandleRewardNotCompleted();
  // Stores the skin as selected, moves the highlight and applies the skin's theme.
  static void SelectSkin(int skin);
  // Unlocks skins that earlier versions kept under one key per skin.
  static void RestoreLegacyData();
  static engine::Routine UnlockSkin(int skin, bool select);

  static constexpr int LegacySkinCount = 5;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static engine::Routine InitSkins();

  int _showId = 0;
  int _skinClickId = 0;
  int _closeId = 0;
};

}  // namespace Vantile::Controllers
