/*
 * Fades a banner with the revive count in and out over the board, then runs the caller's callback.
 * Show sets position and text before starting the one fade sequence, which Showing reads, while
 * Visible and ShownText read the scene objects.
 */
#include "game/input/NoMovesBanner.h"

#include <algorithm>
#include <string>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/GameData.h"
#include "game/board/GridManagerScript.h"
#include "game/services/AudioManager.h"

namespace Vantile {

void NoMovesBanner::Show(std::function<void()> callback) {
  engine::CanvasGroup* banner = _banner.Get();
  // With no banner there is no fade to wait for, so the callback runs at once.
  if (banner == nullptr) {
    if (callback) callback();
    return;
  }
  // Over the upper part of the board, a little lower on the hex board's shorter frame.
  if (auto* rt = banner->gameObject().GetComponent<engine::RectTransform>())
    rt->anchoredPosition = {0, GridManagerScript::IsHexGrid() ? HexBannerY : SquareBannerY};
  if (engine::Text* text = _bannerText.Get()) {
    // Works on a copy, so the template keeps its {0} for the next showing.
    std::string message = _bannerMessage;
    const std::string revives = std::to_string(std::max(0, GameData::CurrentGameModeReviveCount()));
    // The search resumes after the inserted digits; with 2 revives, "{0} of {0}" becomes "2 of 2".
    for (size_t at = message.find("{0}"); at != std::string::npos; at = message.find("{0}", at + revives.size()))
      message.replace(at, 3, revives);
    text->text = message;
  }
  // A banner shown again while it fades starts over; only the newest callback runs.
  _sequence.Kill();
  banner->alpha = 0;
  _sequence = engine::Sequence::Create();
  _sequence.Append(engine::Tweens::DOFade(*banner, 1, FadeInSeconds))
      .Append(engine::Tweens::DOFade(*banner, 0, FadeOutSeconds))
      .OnComplete([callback] {
        if (callback) callback();
      });
  _sequence.Play();
  AudioManager::PlayAudioClip(ConstanceAndTags::AUDIO_GAME_OVER, 1, 1);
}

bool NoMovesBanner::Showing() const { return _sequence.IsActive(); }

// False right after Show, while alpha is still 0.
bool NoMovesBanner::Visible() const {
  const engine::CanvasGroup* banner = _banner.Get();
  return banner != nullptr && banner->gameObject().activeInHierarchy() && banner->alpha > 0.01f;
}

// The last message stays readable after the fade, as nothing here clears it.
std::string NoMovesBanner::ShownText() const {
  const engine::Text* text = _bannerText.Get();
  return text != nullptr ? text->text : std::string();
}

}  // namespace Vantile
