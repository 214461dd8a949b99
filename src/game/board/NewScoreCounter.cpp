#include "game/board/NewScoreCounter.h"

void NewScoreCounter::AnimateWithScore(int /*number*/) {
  // not built yet
}

void NewScoreCounter::AnimateWithText(const std::string& /*message*/) {
  // not built yet
}

void NewScoreCounter::AnimateWithText(const std::string& /*message*/, float /*idle*/,
                                      float /*fade*/) {
  // not built yet
}

engine::Routine NewScoreCounter::AnimateNumber(float /*idleDuration*/, float /*fadeDuration*/) {
  // not built yet
  co_return;
}

void NewScoreCounter::OnApplicationQuit() {
  // not built yet
}
