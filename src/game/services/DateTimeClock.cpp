/*
 * Gives the local wall time through one shared clock object, made on first use.
 */
#include "game/services/DateTimeClock.h"

#include <ctime>

namespace Vantile {

namespace {

class DeviceClock : public DateTimeClock {
 public:
  TimePoint Now() const override {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return now;
    // At two hours ahead of UTC the offset is 7200 seconds, so 10:00 UTC becomes 12:00. If the
    // conversion above fails, the time is returned unshifted.
    return now + std::chrono::seconds(local.tm_gmtoff);
  }
};

}  // namespace

std::shared_ptr<DateTimeClock> DateTimeClock::Local() {
  static const std::shared_ptr<DateTimeClock> clock = std::make_shared<DeviceClock>();
  return clock;
}

}  // namespace Vantile
