/*
 * Turns the board's blocks into one line of saved text and back. Reading cuts the text at commas
 * and parses each piece on its own, so a damaged piece costs one block and not the whole board.
 */
#include "game/persistence/SaveGridText.h"

#include <charconv>
#include <optional>

#include "game/base/Logging.h"
#include "game/rules/BlockState.h"

namespace Vantile {

namespace {

// A number counts only when it fills the whole text: "12a", "" and a value too large for int all
// give none.
std::optional<int> ParseInt(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "3_4_2" gives y 3, x 4, sprite 2 and state -1, while "3__2" fails at its empty middle field.
std::optional<GridEntry> ParseEntry(std::string_view text) {
  std::vector<int> fields;
  for (size_t start = 0;;) {
    const size_t end = text.find('_', start);
    auto value = ParseInt(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (!value) return std::nullopt;
    fields.push_back(*value);
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  if (fields.size() != 3 && fields.size() != 4) return std::nullopt;
  GridEntry entry{fields[0], fields[1], fields[2], -1};
  if (fields.size() == 4) {
    if (fields[3] >= 0 && fields[3] <= static_cast<int>(BlockState::Exploding))
      entry.state = fields[3];
    else
      Logging::LogWarning("[SAVE] Saved block \"" + std::string(text) + "\" has an unknown state; it is laid as Normal");
  }
  return entry;
}

}  // namespace

std::string FormatGridEntries(const std::vector<GridEntry>& entries) {
  std::string text;
  for (const GridEntry& e : entries) {
    if (!text.empty()) text += ',';
    // A missing state (-1) is written as 0, so such an entry reads back with state 0.
    text += std::to_string(e.y) + '_' + std::to_string(e.x) + '_' + std::to_string(e.sprite) + '_' +
            std::to_string(e.state < 0 ? 0 : e.state);
  }
  return text;
}

std::vector<GridEntry> ParseGridEntries(std::string_view text) {
  std::vector<GridEntry> entries;
  // The last piece ends at text.size(), which puts start one past it and ends the loop.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find(',', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view piece = text.substr(start, end - start);
    if (!piece.empty()) {
      if (auto entry = ParseEntry(piece))
        entries.push_back(*entry);
      else
        Logging::LogWarning("[SAVE] Saved block \"" + std::string(piece) + "\" is not readable; skipped");
    }
    start = end + 1;
  }
  return entries;
}

}  // namespace Vantile
