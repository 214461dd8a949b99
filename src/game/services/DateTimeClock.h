#pragma once
// The local date and time as the player's device shows it. The advertising timers compare against
// it; tests hand in a clock of their own.
#include <chrono>
#include <memory>

namespace Vantile {

class DateTimeClock {
 public:
  // A local wall time: the system time moved by the time zone's offset at that moment.
  using TimePoint = std::chrono::system_clock::time_point;

  virtual ~DateTimeClock() = default;
  virtual TimePoint Now() const = 0;

  // The device's own clock.
  static std::shared_ptr<DateTimeClock> Local();
};

}  // namespace Vantile
