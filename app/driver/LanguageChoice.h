#pragma once
// Which language the game starts in: --language when given, else the system locale (LC_ALL,
// then LANG), else English. Logged once, with where the choice came from.
#include "driver/DriverOptions.h"

namespace driver {

void ChooseLanguage(const DriverOptions& options);

}  // namespace driver
