#pragma once
// The canvas-group work behind PanelBase, kept out of the template so that panel headers need no
// tween or UI headers. Every fade here uses out-quadratic easing (the panels' AnimEase).
#include <functional>

#include "engine/Object.h"
#include "engine/Sprite.h"
#include "game/EngineForward.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace Vantile::UI {

class PanelFader {
 public:
  // Whether the root object of the group is active; false for a group that is gone.
  static bool IsActive(const engine::Ref<engine::CanvasGroup>& group);
  static void SetActive(const engine::Ref<engine::CanvasGroup>& group, bool active);
  static void SetBlocksRaycasts(const engine::Ref<engine::CanvasGroup>& group, bool blocks);
  // Stops every tween running on the group (without completing it).
  static void KillTweens(const engine::Ref<engine::CanvasGroup>& group);
  // Tweens the group's alpha to `alpha` over `duration` seconds, then calls `onComplete`. With
  // `ignoreTimeScale` the fade runs on real time and goes on while the time scale is 0.
  static void FadeTo(const engine::Ref<engine::CanvasGroup>& group, float alpha, float duration,
                     std::function<void()> onComplete = {}, bool ignoreTimeScale = false);
  // Shows the "on" or "off" picture of a switch's icon (sound, music).
  static void ShowSwitchIcon(const engine::Ref<engine::Image>& icon, const engine::SpritePtr& onSprite,
                             const engine::SpritePtr& offSprite, bool on);
  // Whether a fade of the group is still running.
  static bool Fading(const engine::Ref<engine::CanvasGroup>& group);
  // Whether anything else on the panel's tree plays out (a celebration, a toast).
  static bool Playing(const engine::GameObject& panel);
};

}  // namespace Vantile::UI
