#pragma once
// The fit scans are rules (game/rules/FitScan.h); this name stays for the code that includes
// them from the pieces.
#include "game/rules/FitScan.h"
