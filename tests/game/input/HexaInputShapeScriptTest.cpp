/*
 * Checks a hex piece on its own, without a board: what Init wires up, half turns, the fade and
 * shake of its fit status, and the message that sets its tray slot. Pieces come from MakeHexPiece,
 * and time passes only through the headless loop, so a check made without running frames proves an
 * immediate effect. Warnings and errors are collected by a log listener, since a refused turn or a
 * bad message shows itself there.
 */
#include "game/input/HexaInputShapeScript.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/CellScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/ShapeScript.h"
#include "game/pieces/ShapeData.h"
#include "game/input/HexPieceFixture.h"
#include "platform/headless/HeadlessLoop.h"

using Vantile::Vector2Int;

namespace {

// An angle folded into (-180, 180].
float Folded(float degrees) {
  // fmod keeps the sign, so the remainder lies between -360 and 360 and one correction is enough:
  // 540 gives 180, 350 gives -10, and -180 gives 180.
  float a = std::fmod(degrees, 360.0f);
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  return a;
}

struct HexPieceFixture : ::testing::Test {
  engine::World world;
  platform::HeadlessLoop loop{world};
  engine::SpritePtr blockSprite = std::make_shared<engine::Sprite>();
  std::vector<std::string> warnings, errors;
  int listener = 0;

  void SetUp() override {
    // The listener captures this fixture and fills its two lists, so it must not outlive the test.
    listener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
      if (level == engine::LogLevel::Error) errors.push_back(line);
    });
    loop.RunFrames(1);  // a real frame time for the routines' first steps
  }
  // Without the removal, a line logged in a later test would be pushed into the lists of a
  // destroyed fixture.
  void TearDown() override { engine::Log::RemoveListener(listener); }

  HexaInputShapeScript* MakePiece(std::vector<Vector2Int> structure, bool rotatable) {
    return testutil::MakeHexPiece(world, std::move(structure), blockSprite, rotatable, "test");
  }
};

// A half turn maps (x, y) to (-x, -y), which makes this {0, 0}, {-1, 0}, {-1, -1}. The result
// differs from the start, so a turn that did not happen cannot pass for one that did.
const std::vector<Vector2Int> kBent{{0, 0}, {1, 0}, {1, 1}};

}  // namespace

TEST_F(HexPieceFixture, InitTakesTheShapeAndFindsTheGridFitColliderOnCellZero) {
  HexaInputShapeScript* piece = MakePiece(kBent, true);
  EXPECT_EQ(piece->ShapeCellStructure(), kBent);
  EXPECT_TRUE(piece->isRotatable);
  ASSERT_EQ(piece->spriteRenderers.size(), 3u);
  ASSERT_TRUE(piece->gridFitCollider);
  EXPECT_EQ(piece->gridFitCollider->gameObject().name(), "0");
  EXPECT_FALSE(piece->gridFitCollider->enabled());  // only on while lifted
  ASSERT_TRUE(piece->pointerGrabCollider);
  EXPECT_EQ(piece->pointerGrabCollider->size, (engine::Vec2{5, 5}));
}

TEST_F(HexPieceFixture, GrabZoneSizeIsTheColliderTimesTheRootScale) {
  HexaInputShapeScript* piece = MakePiece(kBent, false);
  // At this root scale the 5 by 5 collider covers 5 x 0.43 = 2.15 units each way; the zone is
  // flat, so z stays 0.
  piece->transform().localScale = {0.43f, 0.43f, 0.43f};
  const engine::Vec3 size = piece->GetGrabZoneSize();
  EXPECT_FLOAT_EQ(size.x, 5 * 0.43f);
  EXPECT_FLOAT_EQ(size.y, 5 * 0.43f);
  EXPECT_EQ(size.z, 0);
}

TEST_F(HexPieceFixture, AnimatedHalfTurnTurnsTheStructureAtOnceAndTheObjectsOverAShortTween) {
  HexaInputShapeScript* piece = MakePiece(kBent, true);
  int ended = 0;
  piece->RotateClockwise180Degrees([&ended] { ++ended; });
  EXPECT_EQ(piece->ShapeCellStructure(), (std::vector<Vector2Int>{{0, 0}, {-1, 0}, {-1, -1}}));
  EXPECT_EQ(ended, 0);

  // A second request while turning is refused with a warning.
  piece->RotateClockwise180Degrees([&ended] { ++ended; });
  // The refusal must leave exactly one warning. The same count at the end of the test shows that
  // the later turn, asked for after the first had ended, was accepted.
  EXPECT_EQ(warnings.size(), 1u);
  EXPECT_EQ(piece->ShapeCellStructure(), (std::vector<Vector2Int>{{0, 0}, {-1, 0}, {-1, -1}}));

  loop.RunFrames(8);  // 0.1 s and a little
  EXPECT_EQ(ended, 1);
  // The half turn may end as 180 or, by rounding, a hair past -180, so the sign is dropped.
  EXPECT_NEAR(std::abs(Folded(piece->transform().localEulerAngles.z)), 180, 1e-3);
  // Each block turns against the root by the same amount, -180 plus 180, which keeps its picture
  // upright.
  for (engine::Transform* cell : piece->transform().children())
    EXPECT_NEAR(std::abs(Folded(cell->localEulerAngles.z)), 180, 1e-3);

  // The second half turn brings piece and structure back.
  piece->RotateClockwise180Degrees([&ended] { ++ended; });
  loop.RunFrames(8);
  EXPECT_EQ(ended, 2);
  EXPECT_EQ(piece->ShapeCellStructure(), kBent);
  EXPECT_NEAR(Folded(piece->transform().localEulerAngles.z), 0, 1e-3);
  for (engine::Transform* cell : piece->transform().children())
    EXPECT_NEAR(Folded(cell->localEulerAngles.z), 0, 1e-3);
  EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(HexPieceFixture, APieceThatCannotTurnLogsAnErrorAndStaysAsItIs) {
  HexaInputShapeScript* piece = MakePiece(kBent, false);
  bool ended = false;
  piece->RotateClockwise180Degrees([&ended] { ended = true; });
  loop.RunFrames(10);
  ASSERT_EQ(errors.size(), 1u);
  // Searched for as a part of the line, so a prefix added by the log does not matter.
  EXPECT_NE(errors[0].find("Attempt at rotation on non-rotatable Shape"), std::string::npos);
  EXPECT_FALSE(ended);
  EXPECT_EQ(piece->ShapeCellStructure(), kBent);
  EXPECT_EQ(piece->transform().localEulerAngles.z, 0);
}

TEST_F(HexPieceFixture, InstantHalfTurnWaitsOneFrame) {
  HexaInputShapeScript* piece = MakePiece(kBent, true);
  piece->RotateClockwise180DegreesInstantly();
  // Nothing has changed yet: the structure and the angles are turned together when the next frame
  // runs.
  EXPECT_EQ(piece->ShapeCellStructure(), kBent);
  loop.RunFrames(1);
  EXPECT_EQ(piece->ShapeCellStructure(), (std::vector<Vector2Int>{{0, 0}, {-1, 0}, {-1, -1}}));
  EXPECT_EQ(piece->transform().localEulerAngles.z, -180);
  EXPECT_EQ(piece->transform().GetChild(1)->localEulerAngles.z, 180);
  // Not rotating any more: an animated turn is accepted without a warning.
  piece->RotateClockwise180Degrees(nullptr);
  EXPECT_TRUE(warnings.empty());
}

TEST_F(HexPieceFixture, EnablingAgainResetsTheTurn) {
  HexaInputShapeScript* piece = MakePiece(kBent, true);
  piece->RotateClockwise180DegreesInstantly();
  // The turn has to be applied first, or there would be nothing to reset. No frame runs after the
  // reactivation, so the reset must happen while the object is being enabled.
  loop.RunFrames(1);
  piece->gameObject().SetActive(false);
  piece->gameObject().SetActive(true);
  EXPECT_EQ(piece->ShapeCellStructure(), kBent);
  EXPECT_EQ(piece->transform().localEulerAngles.z, 0);
  EXPECT_EQ(piece->transform().GetChild(2)->localEulerAngles.z, 0);
}

TEST_F(HexPieceFixture, FitStatusFadesInTheTrayAndComesBackAtOnce) {
  HexaInputShapeScript* piece = MakePiece(kBent, true);
  piece->UpdateFitStatus(-5);  // clamped to -1: fits nowhere
  EXPECT_TRUE(piece->ShapeDoesntFitAtAnyRotation());
  // Thirty frames are 0.5 s, half of the fade from 1 to 0.4. With the 45 that follow it makes 1.25
  // s, just past the shake.
  loop.RunFrames(30);
  const float halfway = piece->spriteRenderers[0]->color.a;
  EXPECT_LT(halfway, 1);
  EXPECT_GT(halfway, 0.4f);
  loop.RunFrames(45);  // the 1 s fade and the 1.2 s shake are over
  for (const auto& r : piece->spriteRenderers) EXPECT_NEAR(r->color.a, 0.4f, 1e-5);
  EXPECT_NEAR(Folded(piece->transform().localEulerAngles.z), 0, 1e-3);  // the shake ends where it began

  piece->UpdateFitStatus(7);  // clamped to 1: fits after a turn; still faded
  EXPECT_FALSE(piece->ShapeFitsAtCurrentRotation());
  // Status 0 makes the piece opaque with no frame run, unlike the slow fade out.
  piece->UpdateFitStatus(0);
  EXPECT_TRUE(piece->ShapeFitsAtCurrentRotation());
  for (const auto& r : piece->spriteRenderers) EXPECT_EQ(r->color.a, 1);
}

TEST_F(HexPieceFixture, SetPositionIndexMessageTakesDecimalTextAndRejectsOtherText) {
  HexaInputShapeScript* piece = MakePiece(kBent, true);
  EXPECT_TRUE(piece->gameObject().SendMessage("SetPositionIndex", std::string("2")));
  EXPECT_EQ(piece->shapePositionIndex(), 2);
  // Text that is not a number leaves the earlier index 2 in place and logs one error.
  piece->gameObject().SendMessage("SetPositionIndex", std::string("two"));
  EXPECT_EQ(piece->shapePositionIndex(), 2);
  EXPECT_EQ(errors.size(), 1u);
}
