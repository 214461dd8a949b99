#include "game/input/NoMovesBanner.h"

#include <string>

#include "engine/CanvasGroup.h"
#include "engine/Text.h"
#include "game/persistence/GameData.h"

namespace Vantile {

void NoMovesBanner::Show(std::function<void()> /*callback*/) {
  // For now the banner only appears over the faded board and stays; its timed fade-out, which
  // hands control back to the game end through `callback`, joins with the revive work.
  if (engine::Text* text = _bannerText.Get()) {
    std::string message = _bannerMessage;
    if (size_t at = message.find("{0}"); at != std::string::npos)
      message.replace(at, 3, std::to_string(GameData::CurrentGameModeReviveCount()));
    text->text = message;
  }
  if (engine::CanvasGroup* banner = _banner.Get()) banner->alpha = 1;
}

}  // namespace Vantile
