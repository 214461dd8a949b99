#pragma once
// The main of both executables: options, the script (read and checked whole), the platform and
// the game hooks, then the run. Exit 2 for a bad command line or script, as the script contract
// asks; otherwise the runner's status.
#include <functional>
#include <memory>
#include <string>

#include "driver/DriverOptions.h"
#include "driver/DriverPlatform.h"

namespace driver {

// Makes the platform for the options; null with `error` set when it cannot (no display, ...).
using PlatformFactory = std::function<std::unique_ptr<DriverPlatform>(const DriverOptions&, std::string& error)>;

// Shows a message that ends the run to the player (the window's message box); standard error
// has it in any case.
using TellPlayer = std::function<void(const std::string& message)>;

// Exit 1 as well when another run of the game holds the data folder.
int DriverMain(int argc, const char* const* argv, bool windowed, const PlatformFactory& makePlatform,
               const TellPlayer& tellPlayer = nullptr);

}  // namespace driver
