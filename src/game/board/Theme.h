#pragma once
// One board kind's look: index 0 the empty board cell, 1 to 5 the block colours, 6 the bomb.
#include <vector>

#include "engine/Sprite.h"

struct Theme {
  std::vector<engine::SpritePtr> themeSprites;
};
