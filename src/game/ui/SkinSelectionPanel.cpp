/*
 * Maps skin numbers to the buttons collected in Awake and passes clicks on as events. The methods
 * that change one button look it up through Skin, which answers null for a number out of range, so
 * such a call logs a warning and changes nothing. The highlight and the loading icon are single
 * objects moved from button to button by changing their parent, and the highlight's parent is this
 * class's whole record of the selection.
 */
#include "game/ui/SkinSelectionPanel.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "game/base/Logging.h"
#include "game/ui/LoadingIcon.h"
#include "game/ui/SkinSelectionView.h"

namespace Vantile::UI {

void SkinSelectionPanel::Awake() {
  // Every skin button below the panel, the hidden ones too, in the order of the hierarchy.
  _skins.clear();
  for (SkinSelectionView* view : gameObject().GetComponentsInChildren<SkinSelectionView>(true))
    _skins.emplace_back(view);
}

void SkinSelectionPanel::Show() {
  // The base class goes first, so handlers of OnShow run after its part of the showing is done.
  PanelBase<SkinSelectionPanel>::Show();
  OnShow.Invoke();
}

void SkinSelectionPanel::SkinClick(int skin) { OnSkinClick.Invoke(skin); }

void SkinSelectionPanel::CloseClick() { OnCloseClick.Invoke(); }

SkinSelectionView* SkinSelectionPanel::Skin(int skin) const {
  if (skin < 0 || skin >= SkinCount()) {
    Logging::LogWarning("The skin panel has no skin " + std::to_string(skin));
    return nullptr;
  }
  return _skins[static_cast<size_t>(skin)].Get();
}

void SkinSelectionPanel::UnlockSkin(int skin) {
  if (SkinSelectionView* view = Skin(skin)) view->SetLocked(false);
}

void SkinSelectionPanel::UnlockSkinAnimation(int skin) {
  if (SkinSelectionView* view = Skin(skin)) view->UnlockSkinAnimation();
  // The ad marker goes at once; it does not wait for the animation started above.
  UnlockSkin(skin);
}

void SkinSelectionPanel::ShowUnlockLoadingIcon(int skin) {
  SkinSelectionView* view = Skin(skin);
  LoadingIcon* icon = unlockLoadingIcon.Get();
  // Checked before anything moves, so a bad number leaves the icon under its present button.
  if (view == nullptr || icon == nullptr) return;
  icon->transform().SetParent(&view->transform(), false);
  icon->gameObject().SetActive(true);
  icon->MoveTo({0, 0});
}

void SkinSelectionPanel::StopLoadingIcon() {
  if (LoadingIcon* icon = unlockLoadingIcon.Get()) icon->gameObject().SetActive(false);
}

void SkinSelectionPanel::SelectSkin(int skin) {
  SkinSelectionView* view = Skin(skin);
  engine::RectTransform* highlight = _highlight.Get();
  if (view == nullptr || highlight == nullptr) return;
  highlight->transform().SetParent(&view->transform(), false);
}

// Finds the button that is the highlight's direct parent, which is what SelectSkin sets.
int SkinSelectionPanel::HighlightedSkin() const {
  const engine::RectTransform* highlight = _highlight.Get();
  if (highlight == nullptr) return -1;
  for (size_t i = 0; i < _skins.size(); ++i)
    if (const SkinSelectionView* view = _skins[i].Get(); view != nullptr && highlight->transform().parent() == &view->transform())
      return static_cast<int>(i);
  return -1;
}

bool SkinSelectionPanel::LoadingIconShown() const {
  const LoadingIcon* icon = unlockLoadingIcon.Get();
  return icon != nullptr && icon->gameObject().activeSelf();
}

}  // namespace Vantile::UI
