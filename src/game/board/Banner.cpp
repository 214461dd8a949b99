#include "game/board/Banner.h"

namespace Vantile {

void Banner::Show(const std::string& /*title*/, const std::string& /*message*/) {
  // not built yet
}

void Banner::Show(const std::string& /*title*/, const std::string& /*message*/,
                  std::function<void()> /*callback*/, float /*duration*/) {
  // not built yet
}

void Banner::Show(const std::string& /*title*/, const std::string& /*message*/,
                  std::function<void()> /*callback*/, float /*duration*/,
                  float /*blockSkipDuration*/) {
  // not built yet
}

void Banner::HideBanner() {
  // not built yet
}

void Banner::Hide() {
  // not built yet
}

void Banner::BannerText(const std::string& /*title*/, const std::string& /*message*/) {
  // not built yet
}

void Banner::Close() {
  // not built yet
}

engine::Routine Banner::BlockSkipRoutine(float /*blockSkipDuration*/) {
  // not built yet
  co_return;
}

}  // namespace Vantile
