#pragma once
// The dump's `audio` entry: the stored sound and music switches, the mixer's two volumes in
// decibels, and whether the music source is heard (playing, not paused).
#include <nlohmann/json.hpp>

namespace driver {

nlohmann::ordered_json AudioState();

}  // namespace driver
