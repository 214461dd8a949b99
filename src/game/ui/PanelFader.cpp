/*
 * Null-tolerant steps that panels and dialogs chain to show or hide a canvas group. No state is
 * kept here: the group itself is the key by which KillTweens and Fading find the tween that FadeTo
 * started.
 */
#include "game/ui/PanelFader.h"

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tweens.h"

namespace Vantile::UI {

bool PanelFader::IsActive(const engine::Ref<engine::CanvasGroup>& group) {
  const engine::CanvasGroup* g = group.Get();
  // Looks at the root's own switch, so an inactive parent does not make this false.
  return g != nullptr && g->gameObject().activeSelf();
}

void PanelFader::SetActive(const engine::Ref<engine::CanvasGroup>& group, bool active) {
  if (engine::CanvasGroup* g = group.Get()) g->gameObject().SetActive(active);
}

void PanelFader::SetBlocksRaycasts(const engine::Ref<engine::CanvasGroup>& group, bool blocks) {
  if (engine::CanvasGroup* g = group.Get()) g->blocksRaycasts = blocks;
}

void PanelFader::KillTweens(const engine::Ref<engine::CanvasGroup>& group) {
  if (engine::CanvasGroup* g = group.Get()) engine::Tweens::Kill(g);
}

// Does not stop a fade already running, so callers use KillTweens first. If the group is gone,
// onComplete runs before this returns; finish other set-up before the call.
void PanelFader::FadeTo(const engine::Ref<engine::CanvasGroup>& group, float alpha, float duration,
                        std::function<void()> onComplete, bool ignoreTimeScale) {
  engine::CanvasGroup* g = group.Get();
  if (g == nullptr) {
    // Nothing to fade: the panel still reaches its end state.
    if (onComplete) onComplete();
    return;
  }
  engine::Tween fade =
      engine::Tweens::DOFade(*g, alpha, duration).SetEase(engine::Ease::OutQuad).SetUpdate(ignoreTimeScale);
  // A killed fade does not get here, which is how showing a panel again cancels a pending hide.
  if (onComplete) fade.OnComplete(std::move(onComplete));
}

void PanelFader::ShowSwitchIcon(const engine::Ref<engine::Image>& icon, const engine::SpritePtr& onSprite,
                                const engine::SpritePtr& offSprite, bool on) {
  if (engine::Image* image = icon.Get()) image->sprite = on ? onSprite : offSprite;
}

bool PanelFader::Playing(const engine::GameObject& panel) { return engine::Tweens::AnyEndingByItselfUnder(panel); }

// Only these fades tween a panel's group.
bool PanelFader::Fading(const engine::Ref<engine::CanvasGroup>& group) {
  // True for fades in either direction; a missing group counts as not fading.
  engine::CanvasGroup* g = group.Get();
  return g != nullptr && engine::Tweens::IsTweening(g);
}

}  // namespace Vantile::UI
