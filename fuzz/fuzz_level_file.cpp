// Feeds arbitrary bytes to a level file reader (the square board's, or the hex board's when built
// with VANTILE_FUZZ_HEX). Any text must give a level or none, never a crash; a level it accepts
// must have every row of its board, only blocks the board can hold (normal, cracked or ice, a known
// picture, on a cell of the board) and a block count that matches, or laying it out would index
// past the board or pay the wrong bonus.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "game/board/SceneManagerScript.h"
#include "game/pieces/LevelManager.h"

namespace {

#ifdef VANTILE_FUZZ_HEX
constexpr bool kHex = true;
constexpr int kRows = Vantile::LevelManager::HexLevelLinesCount;
#else
constexpr bool kHex = false;
constexpr int kRows = Vantile::LevelManager::BlockLevelLinesCount;
#endif

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  using Vantile::LevelManager;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto level = kHex ? LevelManager::ParseHexLevel(text, error) : LevelManager::ParseBlocksLevel(text, error);
  if (!level) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  if (static_cast<int>(level->Shapes.size()) != kRows) std::abort();
  int blocks = 0;
  for (int y = 0; y < kRows; ++y) {
    const auto& row = level->Shapes[static_cast<size_t>(y)];
    if (row.size() != 10) std::abort();
    for (int x = 0; x < 10; ++x) {
      const Vantile::CellData& cell = row[static_cast<size_t>(x)];
      if (cell.Type == 0) continue;
      ++blocks;
      if (cell.Type < 0 || cell.Type > ::SceneManagerScript::bombIndex) std::abort();
      if (cell.State < 0 || cell.State > 2) std::abort();
      if (kHex && !LevelManager::IsHexBoardCell(x, y)) std::abort();
    }
  }
  if (blocks != level->ShapesCount) std::abort();
  return 0;
}
