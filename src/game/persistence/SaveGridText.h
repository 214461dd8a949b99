#pragma once
// The text form of the blocks on the board in a saved game: one entry per filled cell,
// "y_x_spriteIndex_state", joined with ",". Older files have entries of three numbers (no state).
#include <string>
#include <string_view>
#include <vector>

namespace Vantile {

struct GridEntry {
  int y = 0;
  int x = 0;
  int sprite = 0;
  int state = -1;  // -1: the entry has no state (an older file)
};

// Entries in the order given, joined with ","; "" for none.
std::string FormatGridEntries(const std::vector<GridEntry>& entries);
// Empty pieces are skipped; an entry that is not three or four integers is logged and skipped, as
// is a state outside 0..3 (the block then keeps its state on creation).
std::vector<GridEntry> ParseGridEntries(std::string_view text);

}  // namespace Vantile
