#pragma once
// The skin picker: one button per skin (its position among the panel's buttons is the skin
// number), an ad marker on the locked ones, a highlight on the selected one and a loading icon on
// a skin whose ad runs. It only raises events; SkinSelectionController holds the behaviour.
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"
#include "game/EngineForward.h"
#include "game/ui/PanelBase.h"

namespace Vantile::UI {

class LoadingIcon;
class SkinSelectionView;

class SkinSelectionPanel : public PanelBase<SkinSelectionPanel> {
 public:
  // Raised after every Show.
  engine::Event<> OnShow;
  engine::Event<int> OnSkinClick;
  engine::Event<> OnCloseClick;

  void Show() override;
  // Bound to each skin button with its number, and to the close button.
  void SkinClick(int skin);
  void CloseClick();
  // The back key closes the panel as its close button does.
  void OnBackKey() override { CloseClick(); }

  // Hides the ad marker of the skin.
  void UnlockSkin(int skin);
  void UnlockSkinAnimation(int skin);
  void ShowUnlockLoadingIcon(int skin);
  void StopLoadingIcon();
  // Moves the highlight onto the skin's button, keeping its place within the button.
  void SelectSkin(int skin);

  // Read-backs.
  int SkinCount() const { return static_cast<int>(_skins.size()); }
  SkinSelectionView* Skin(int skin) const;
  // The skin whose button holds the highlight, or -1.
  int HighlightedSkin() const;
  bool LoadingIconShown() const;

  struct Config {
    engine::Ref<engine::RectTransform> highlight;
    engine::Ref<LoadingIcon> unlockLoadingIcon;
  };
  void Configure(const Config& config) {
    _highlight = config.highlight;
    unlockLoadingIcon = config.unlockLoadingIcon;
  }

 protected:
  void Awake() override;

 private:
  std::vector<engine::Ref<SkinSelectionView>> _skins;
  engine::Ref<engine::RectTransform> _highlight;
  engine::Ref<LoadingIcon> unlockLoadingIcon;
};

}  // namespace Vantile::UI
