/*
 * Registers this component as the shared instance on Awake and sends an analytics event when the
 * application quits.
 */
#include "game/ui/UIManagerScript.h"

#include "game/services/AnalyticsManager.h"
#include "game/services/GameEvents.h"

namespace Vantile::UI {

void UIManagerScript::Awake() { uiInstance() = engine::Ref<UIManagerScript>(this); }

void UIManagerScript::OnApplicationQuit() { AnalyticsManager::SendEvent(GameEvents::close_app); }

}  // namespace Vantile::UI
