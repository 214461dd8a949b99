#include "game/board/CellScript.h"

void CellScript::OnEnable() {
  // not built yet
}
