/*
 * Raises an event for each answer and stops a running fade when the panel goes.
 */
#include "game/ui/RateUsPanel.h"

namespace Vantile::UI {

void RateUsPanel::RateClick() { Raise(OnRateClick); }
void RateUsPanel::LaterClick() { Raise(OnLaterClick); }
void RateUsPanel::NoClick() { Raise(OnNoClick); }

void RateUsPanel::OnDestroy() { PanelFader::KillTweens(_pivot); }

}  // namespace Vantile::UI
