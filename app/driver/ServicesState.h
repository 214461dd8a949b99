#pragma once
// The driver's side of the game's platform services: what a launch tells them (the reminder that
// started the process) and what `dump` reports of them (the reminder schedule, the local
// leaderboard).
#include "driver/DriverOptions.h"
#include "driver/StateDump.h"

namespace driver {

// `repeatable`: runs must not depend on thread timing or on the wall clock (vantile-sim, and the
// window with --fast): the analytics file is then written at once, and the reminders' clock starts
// at 2026-01-01 00:00:00 UTC and moves with game time.
void LaunchServices(const DriverOptions& options, bool repeatable);
void RegisterServicesState(StateDump& state);

}  // namespace driver
