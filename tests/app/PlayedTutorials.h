#pragma once
// Script lines that mark both tutorials as played, for scene tests about the game itself: with them
// a fresh data folder's first mode start goes straight to a game instead of the tutorial.
#include <string>

namespace testutil {

inline const std::string kPlayedTutorials = "prefs set PlayedTutorial int 1\nprefs set PlayedHexTutorial int 1\n";

}  // namespace testutil
