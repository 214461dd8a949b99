// What lies over what in the real scene: a piece in the hand rides over the game's bar and status
// row, and the pause panel covers the end-of-game banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>

#include "app/SceneFixture.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Renderer2D.h"
#include "engine/SpriteRenderer.h"
#include "game/pieces/ShapeManagerScript.h"

using namespace driver;

namespace {

class DrawOrderScene : public testutil::SceneFixture {
 protected:
  engine::DrawList Frame() {
    engine::World& world = runner_->world();
    return world.GetSystem<engine::Renderer2D>().BuildFrame(world);
  }
  // The position in the frame of the last text item reading `text`, or -1.
  static int LastText(const engine::DrawList& frame, const std::string& text) {
    int at = -1;
    for (size_t i = 0; i < frame.items.size(); ++i)
      if (frame.items[i].kind == engine::DrawItem::Kind::Text && frame.items[i].text == text) at = static_cast<int>(i);
    return at;
  }
};

TEST_F(DrawOrderScene, APieceJustLiftedIsDrawnOverTheStatusRow) {
  // Slot 1's piece, pressed and held where the tray is: it rises over the level text.
  ASSERT_EQ(Run("launch\nsettle\ntap blocks\nsettle\ntouch down 0 540 233\nframes 3\n"), 0) << err_.str();
  engine::GameObject* piece = ShapeManagerScript::Instance()->currentShapes[1].Get();
  ASSERT_NE(piece, nullptr);
  const engine::DrawList frame = Frame();
  const int level = LastText(frame, "Level 1");
  ASSERT_GE(level, 0);

  // Each of the piece's cells is drawn after the level text.
  engine::Camera* camera = engine::Camera::main(runner_->world());
  int cells = 0;
  for (engine::SpriteRenderer* r : piece->GetComponentsInChildren<engine::SpriteRenderer>()) {
    std::vector<engine::DrawItem> own;
    r->AppendDrawItems(*camera, own);
    for (const engine::DrawItem& item : own) {
      auto at = std::find_if(frame.items.begin(), frame.items.end(), [&](const engine::DrawItem& f) {
        return f.sprite == item.sprite && f.center.x == item.center.x && f.center.y == item.center.y;
      });
      ASSERT_NE(at, frame.items.end());
      EXPECT_GT(at - frame.items.begin(), level);
      ++cells;
    }
  }
  EXPECT_GT(cells, 0);
}

TEST_F(DrawOrderScene, ThePausePanelCoversTheEndOfGameBanner) {
  // A checkerboard with a single free pair of cells: after the one-cell piece, nothing fits.
  std::string script = "launch\nsettle\ntap blocks\nsettle\n";
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if ((x + y) % 2 == 0) script += "debug board " + std::to_string(x) + " " + std::to_string(y) + " 1 0\n";
  script += "debug tray 0 Single\ndebug tray 1 Line2\ndebug tray 2 Line2\ndrag 0 1 0\nwait 4.5\n";
  script += "expect noMovesBanner == true\ntap pause\nframes 15\nexpect panels.pause == true\n";
  ASSERT_EQ(Run(script), 0) << err_.str() << out_.str();
  const engine::DrawList frame = Frame();
  const int banner = LastText(frame, "No more moves");
  const int paused = LastText(frame, "Paused");
  ASSERT_GE(banner, 0);
  EXPECT_GT(paused, banner);
}

}  // namespace
