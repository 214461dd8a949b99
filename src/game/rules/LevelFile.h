#pragma once
// The level files: a level's starting board as text, read into rows of cells (row 0 at the
// bottom, StartBoard::kRowLength cells a row). A token is the state digit (normal, cracked or
// ice) then the picture digit (0 for no block, up to `bombPicture`); a bomb that is already
// exploding cannot start a level. A square file has kSquareRows lines, top row first, tokens
// apart by white space; a hex file kHexRows lines, tokens one space apart, each row's blanks
// before its first cell keeping their positions. None, with `error` naming the line and the
// token, for a file that does not read.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/CellData.h"
#include "game/rules/Deal.h"

namespace Vantile::Rules {

// One line of a square file: up to kRowLength tokens, given to the columns from the left.
std::optional<std::vector<CellData>> ParseSquareLevelLine(std::string_view line, int bombPicture, std::string& error);
std::optional<StartRows> ParseSquareLevelFile(std::string_view text, int bombPicture, std::string& error);
std::optional<StartRows> ParseHexLevelFile(std::string_view text, int bombPicture, std::string& error);

}  // namespace Vantile::Rules
