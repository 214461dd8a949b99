#pragma once
// Where things are on the screen, for scripts and tests that press with raw touches or a real
// mouse: the press point of every visible control, the grab point of each tray piece, and the
// centre of each board cell, all in screen pixels with the origin at the lower left. Reading them
// changes nothing in the game.
#include <nlohmann/json.hpp>

namespace engine {
class World;
}

namespace driver {

// {"controls": {NAME: [x, y]}, "tray": [[x, y] | null] * 3, "cell0": [[x, y] | null] * 3,
//  "cells": [[cellX, cellY, x, y], ...]}
nlohmann::ordered_json ScreenPoints(engine::World& world);

}  // namespace driver
