/*
 * Shows one skin button's lock state and plays its unlock effect. The ad icon's active flag is
 * itself the lock state, written by SetLocked and read back by IsLocked, so a button without an
 * icon counts as unlocked.
 */
#include "game/ui/SkinSelectionView.h"

#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tweens.h"
#include "game/base/ConstanceAndTags.h"
#include "game/services/AudioManager.h"

namespace Vantile::UI {

void SkinSelectionView::SetLocked(bool locked) {
  if (engine::GameObject* icon = _adIcon.Get()) icon->SetActive(locked);
}

bool SkinSelectionView::IsLocked() const {
  const engine::GameObject* icon = _adIcon.Get();
  return icon != nullptr && icon->activeSelf();
}

// Leaves the ad marker as it is; SkinSelectionPanel::UnlockSkinAnimation clears it separately.
void SkinSelectionView::UnlockSkinAnimation() {
  if (engine::Image* image = _image.Get()) engine::Tweens::DOColor(*image, engine::Color{1, 1, 1, 1}, AnimDuration);
  engine::Tweens::DOPunchScale(transform(), PunchScale, AnimDuration, 5, 1);
  engine::Tweens::DOPunchRotation(transform(), PunchRotation, AnimDuration, 7, 1);
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_LINE_CLEAR, 1, 1);
}

}  // namespace Vantile::UI
