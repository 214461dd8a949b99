/*
 * Turns the text of a level file into starting rows with row 0 at the bottom, or into an error
 * message. The text is split into line views, the line count is checked, and each line's tokens go
 * through a shared two-digit parser. Square lines are split at runs of blanks and filled from the
 * left, whereas on hex lines single spaces count positions, so leading blanks carry meaning. The
 * first bad token ends the parse with no rows, and the file parsers put its line number in front
 * of the message.
 */
#include "game/rules/LevelFile.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace Vantile::Rules {
namespace {

std::optional<CellData> ParseToken(std::string_view token, int bombPicture, std::string& error) {
  // The state digit comes first: "13" is picture 3 in state 1, accepted when bombPicture is at
  // least 3.
  if (token.size() == 2 && token[0] >= '0' && token[0] <= '2' && token[1] >= '0' && token[1] - '0' <= bombPicture)
    return CellData{token[1] - '0', token[0] - '0'};
  error = "\"" + std::string(token) + "\" is not a block (state 0-2, then picture 0-" + std::to_string(bombPicture) + ")";
  return std::nullopt;
}

// The file's lines, a line feed apart; a carriage return before it is tolerated.
std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  // The comparison includes the end, so empty text gives one empty line and a closing line feed
  // adds an empty last one.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    start = end + 1;
  }
  return lines;
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(" \t\r\v\f") == std::string_view::npos; }

// The file's lines when it has at least `count`, else none with `error` saying how many it has.
std::optional<std::vector<std::string_view>> LinesOf(std::string_view text, int count, std::string& error) {
  std::vector<std::string_view> lines = Lines(text);
  // Surplus lines pass; the file parsers read just their own row count from the top.
  if (static_cast<int>(lines.size()) >= count) return lines;
  error = "it has " + std::to_string(lines.size()) + " lines, not " + std::to_string(count);
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<CellData>> ParseSquareLevelLine(std::string_view line, int bombPicture, std::string& error) {
  // Cells start empty, so a short or blank line leaves the rest of the row without blocks.
  std::vector<CellData> row(StartBoard::kRowLength);
  std::size_t column = 0;
  std::size_t at = 0;
  constexpr std::string_view blanks = " \t\r\v\f";
  while ((at = line.find_first_not_of(blanks, at)) != std::string_view::npos) {
    const std::size_t end = std::min(line.find_first_of(blanks, at), line.size());
    if (column == row.size()) {
      error = "more than " + std::to_string(StartBoard::kRowLength) + " blocks";
      return std::nullopt;
    }
    std::optional<CellData> cell = ParseToken(line.substr(at, end - at), bombPicture, error);
    if (!cell) return std::nullopt;
    row[column++] = *cell;
    at = end;
  }
  return row;
}

std::optional<StartRows> ParseSquareLevelFile(std::string_view text, int bombPicture, std::string& error) {
  constexpr int kRows = StartBoard::kSquareRows;
  const std::optional<std::vector<std::string_view>> lines = LinesOf(text, kRows, error);
  if (!lines) return std::nullopt;
  StartRows rows = EmptyStartRows(kRows);
  for (int k = 0; k < kRows; ++k) {
    std::optional<std::vector<CellData>> row = ParseSquareLevelLine((*lines)[static_cast<std::size_t>(k)], bombPicture, error);
    if (!row) {
      error = "line " + std::to_string(k + 1) + ": " + error;
      return std::nullopt;
    }
    // The file reads top row first.
    rows[static_cast<std::size_t>(kRows - 1 - k)] = std::move(*row);
  }
  return rows;
}

std::optional<StartRows> ParseHexLevelFile(std::string_view text, int bombPicture, std::string& error) {
  constexpr int kRows = StartBoard::kHexRows;
  const std::optional<std::vector<std::string_view>> lines = LinesOf(text, kRows, error);
  if (!lines) return std::nullopt;
  StartRows rows = EmptyStartRows(kRows);
  for (int k = 0; k < kRows; ++k) {
    // The top line, k = 0, is row 8 with offset -4, so its position 4 is column 0.
    const int y = kRows - 1 - k;
    // Rows above the middle one lean left: their first position is a column before the board's.
    const int offset = y <= 4 ? 0 : 4 - y;
    const std::string_view line = (*lines)[static_cast<std::size_t>(k)];
    std::size_t at = 0;
    for (int j = 0; at <= line.size(); ++j) {
      const std::size_t end = std::min(line.find(' ', at), line.size());
      const std::string_view token = line.substr(at, end - at);
      at = end + 1;
      // A blank token still advances j, so two spaces in a row leave one position empty.
      if (IsBlank(token)) continue;
      std::optional<CellData> cell = ParseToken(token, bombPicture, error);
      const int x = j + offset;
      // A token with picture 0 may stand off the board as filler; a block there is an error.
      if (cell && cell->Type != 0 && !IsHexStartCell(x, y)) {
        error = "\"" + std::string(token) + "\" at position " + std::to_string(j) + " is off the board";
        cell.reset();
      }
      if (!cell) {
        error = "line " + std::to_string(k + 1) + ": " + error;
        return std::nullopt;
      }
      // Filler can lie outside the row, such as x = -4 at position 0 of the top line, and must not
      // become an index.
      if (x >= 0 && x < StartBoard::kRowLength) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = *cell;
    }
  }
  return rows;
}

}  // namespace Vantile::Rules
