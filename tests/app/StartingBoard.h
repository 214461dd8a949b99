#pragma once
// Checks on a level's starting board as the scene shows it: the board's cells (the driver's
// `board.cells` rows [x, y, value, sprite, state]) against the level's own file, or, for a level
// without one, that every block on the board was laid out by the level (none is left over).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/LevelManager.h"

namespace testutil {

// The parsed file of level `number` of the board kind in play, or none when it has no file.
inline std::optional<Vantile::Level> StartingBoardFile(int number) {
  const bool hex = ::GridManagerScript::IsHexGrid();
  const std::string uuid = Vantile::LevelManager::Instance()->GetLevelUUID(number);
  if (uuid.empty()) return std::nullopt;
  auto text = engine::Resources::LoadText((hex ? "Levels/Hex/" : "Levels/Blocks/") + uuid);
  EXPECT_TRUE(text.has_value()) << uuid;
  if (!text) return std::nullopt;
  std::string error;
  auto level = hex ? Vantile::LevelManager::ParseHexLevel(*text, error) : Vantile::LevelManager::ParseBlocksLevel(*text, error);
  EXPECT_TRUE(level.has_value()) << uuid << ": " << error;
  return level;
}

// The board of `state` holds exactly the starting board of its current level.
inline void ExpectStartingBoard(const nlohmann::ordered_json& state) {
  const int number = state["level"].get<int>();
  const std::optional<Vantile::Level> file = StartingBoardFile(number);
  auto* grid = ::GridManagerScript::Instance();
  ASSERT_NE(grid, nullptr);
  for (const auto& cell : state["board"]["cells"]) {
    const int x = cell[0].get<int>(), y = cell[1].get<int>();
    if (file) {
      const Vantile::CellData& data = file->Shapes[static_cast<size_t>(y)][static_cast<size_t>(x)];
      const nlohmann::ordered_json expected =
          data.Type != 0 ? nlohmann::ordered_json::array({x, y, 1, data.Type, data.State})
                         : nlohmann::ordered_json::array({x, y, 0, -1, -1});
      EXPECT_EQ(cell, expected) << "level " << number;
    } else if (cell[2] == 1) {
      Vantile::ShapeScript* block = grid->GetFittedShapeGridValue({x, y});
      ASSERT_NE(block, nullptr) << cell.dump();
      const engine::Transform* parent = block->gameObject().transform().parent();
      EXPECT_TRUE(parent != nullptr && parent->gameObject().name() == "Level Shapes")
          << "level " << number << ": " << cell.dump() << " was not laid out by the level";
    }
  }
}

}  // namespace testutil
