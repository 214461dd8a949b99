#include "game/ui/PanelFader.h"

#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Tweens.h"
#include "game/WorldState.h"

namespace Vantile::UI {

namespace {
// The world's panel fades that have not ended yet, whatever ended them.
struct Fades {
  std::vector<engine::Tween> running;
};
std::vector<engine::Tween>& RunningFades() { return WorldState<Fades>().running; }
}  // namespace

bool PanelFader::IsActive(const engine::Ref<engine::CanvasGroup>& group) {
  const engine::CanvasGroup* g = group.Get();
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
  if (onComplete) fade.OnComplete(std::move(onComplete));
  auto& fades = RunningFades();
  std::erase_if(fades, [](const engine::Tween& t) { return !t.IsActive(); });
  fades.push_back(fade);
}

void PanelFader::ShowSwitchIcon(const engine::Ref<engine::Image>& icon, const engine::SpritePtr& onSprite,
                                const engine::SpritePtr& offSprite, bool on) {
  if (engine::Image* image = icon.Get()) image->sprite = on ? onSprite : offSprite;
}

bool PanelFader::AnyFading() {
  auto& fades = RunningFades();
  std::erase_if(fades, [](const engine::Tween& t) { return !t.IsActive(); });
  return !fades.empty();
}

}  // namespace Vantile::UI
