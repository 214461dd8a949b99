#include "game/board/CellScript.h"

// Every CellScript behaviour is board feedback and lives in CellScriptFeedback.cpp.
