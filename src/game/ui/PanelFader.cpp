#include "game/ui/PanelFader.h"

namespace Vantile::UI {

bool PanelFader::IsActive(const engine::Ref<engine::CanvasGroup>& /*group*/) {
  // not built yet
  return false;
}

void PanelFader::SetActive(const engine::Ref<engine::CanvasGroup>& /*group*/, bool /*active*/) {
  // not built yet
}

void PanelFader::SetBlocksRaycasts(const engine::Ref<engine::CanvasGroup>& /*group*/,
                                   bool /*blocks*/) {
  // not built yet
}

void PanelFader::KillTweens(const engine::Ref<engine::CanvasGroup>& /*group*/) {
  // not built yet
}

void PanelFader::FadeTo(const engine::Ref<engine::CanvasGroup>& /*group*/, float /*alpha*/,
                        float /*duration*/, std::function<void()> /*onComplete*/) {
  // not built yet
}

}  // namespace Vantile::UI
