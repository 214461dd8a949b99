#include "game/board/GridOutline.h"

void GridOutline::DrawBlockOutline() {
  // not built yet
}

void GridOutline::DrawHexOutline() {
  // not built yet
}
