/*
 * Checks how a piece copes with awkward moments: destroyed while lifted, given bad slot text,
 * lifted or deactivated while a turn is pending. Each test body runs once for the square piece and
 * once for the hex piece, with the turn helpers choosing the call that fits the type. SetUp builds
 * a screen and camera and gathers logged errors and warnings, which some tests count as part of
 * the result. Tests make a piece with MakePiece, act on it, and run frames where the work is
 * finished later.
 */
#include "game/input/PieceInputBase.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "engine/BoxCollider2D.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"
#include "game/board/ShapeScript.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/InputShapScript.h"
#include "game/input/ShapeDragController.h"
#include "game/pieces/ShapeData.h"
#include "platform/headless/HeadlessLoop.h"

namespace {

// The shared piece life, checked on both kinds of piece.
template <class Piece>
struct PieceInputBaseTest : ::testing::Test {
  engine::World world;
  // The loop is built on world, so world must stay declared before it.
  platform::HeadlessLoop loop{world};
  std::vector<std::string> errors;
  std::vector<std::string> warnings;

  // One instant turn of the piece's kind: a quarter turn on the square board, a half turn on hex.
  static void TurnInstantly(Piece* piece) {
    // The branch not taken is never instantiated, so each piece type needs only its own turn
    // methods.
    if constexpr (std::is_same_v<Piece, InputShapScript>)
      piece->RotateClockwise90DegreesInstantly(1);
    else
      piece->RotateClockwise180DegreesInstantly();
  }
  static void TurnAnimated(Piece* piece, std::function<void()> done) {
    if constexpr (std::is_same_v<Piece, InputShapScript>)
      piece->RotateClockwise90Degrees(std::move(done));
    else
      piece->RotateClockwise180Degrees(std::move(done));
  }
  // Handle from AddListener, kept so that TearDown can remove the listener, which captures this
  // fixture.
  int listener = 0;

  void SetUp() override {
    listener = engine::Log::AddListener([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error) errors.push_back(line);
      if (level == engine::LogLevel::Warning) warnings.push_back(line);
    });
    world.GetSystem<engine::Screen>().SetSize(1080, 1920);
    engine::GameObject* cam = world.CreateGameObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().localPosition = {0, 0, -10};
    // With this size the 1920 pixel height gives 100 pixels per world unit, and pixel (540, 960)
    // is the world origin.
    cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    loop.RunFrames(1);
  }
  void TearDown() override {
    engine::Log::RemoveListener(listener);
  }

  // A two-cell piece built as the factory does: grab collider on the root, cells named by index,
  // cell 0 with the trigger.
  Piece* MakePiece(bool rotatable = false) {
    world.BeginBatch();
    engine::GameObject* root = world.CreateGameObject("Piece");
    root->AddComponent<engine::BoxCollider2D>();
    auto* piece = root->AddComponent<Piece>();
    std::vector<engine::Ref<Vantile::ShapeScript>> cells;
    for (int i = 0; i < 2; ++i) {
      engine::GameObject* cell = world.CreateGameObject(std::to_string(i), &root->transform());
      cell->transform().localPosition = {static_cast<float>(i), 0, 0};
      cell->AddComponent<engine::SpriteRenderer>()->sprite = std::make_shared<engine::Sprite>();
      if (i == 0) cell->AddComponent<engine::BoxCollider2D>()->isTrigger = true;
      cells.emplace_back(cell->AddComponent<Vantile::ShapeScript>());
    }
    world.EndBatch();
    Vantile::Shapes::ShapeData data;
    data.shapeName = "pair";
    // Matches the cell positions set above. The turn tests compare the structure before and after,
    // so it has to be one that both a quarter turn and a half turn change.
    data.shapeCellStructure = {{0, 0}, {1, 0}};
    data.isRotatable = rotatable;
    piece->Init(data, cells);
    return piece;
  }
};

using PieceKinds = ::testing::Types<InputShapScript, HexaInputShapeScript>;
TYPED_TEST_SUITE(PieceInputBaseTest, PieceKinds);

TYPED_TEST(PieceInputBaseTest, ALiftedPieceThatIsDestroyedTakesItsCarrierAlong) {
  TypeParam* piece = this->MakePiece();
  piece->Drag({540, 960});
  // Taken while the piece is still alive, because dragObject can't be read through piece once it
  // is destroyed.
  engine::Ref<engine::GameObject> carrier = piece->dragObject;
  ASSERT_TRUE(carrier);
  this->world.Destroy(&piece->gameObject());
  this->loop.RunFrames(2);
  EXPECT_FALSE(carrier);
}

TYPED_TEST(PieceInputBaseTest, SlotTextOutsideTheTrayIsRefusedWithAnError) {
  TypeParam* piece = this->MakePiece();
  // A valid slot first, so that the refused texts have a known index to leave untouched.
  ASSERT_TRUE(piece->gameObject().SendMessage("SetPositionIndex", std::string("1")));
  for (const char* text : {"3", "-1", "1x", ""}) {
    piece->gameObject().SendMessage("SetPositionIndex", std::string(text));
    EXPECT_EQ(piece->shapePositionIndex(), 1) << text;
  }
  // One error for each refused text. The count matters most for "1x": read loosely it would give
  // 1, which the index check alone could not tell from a refusal.
  EXPECT_EQ(this->errors.size(), 4u);
}

TYPED_TEST(PieceInputBaseTest, ALiftDuringAnInstantTurnFinishesTheTurnAndTheNextTurnIsTaken) {
  TypeParam* piece = this->MakePiece(true);
  const auto original = piece->ShapeCellStructure();
  this->TurnInstantly(piece);  // made in the next frame
  piece->Drag({540, 960});          // the lift stops the piece's routines first
  const auto turned = piece->ShapeCellStructure();
  // No frame has run since the turn was asked for, so the change can only have come from the lift.
  EXPECT_NE(turned, original);
  bool done = false;
  this->TurnAnimated(piece, [&done] { done = true; });
  this->loop.RunFrames(60);
  EXPECT_TRUE(done);
  EXPECT_NE(piece->ShapeCellStructure(), turned);
  // The text after << is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(this->warnings.empty()) << this->warnings.front();
}

TYPED_TEST(PieceInputBaseTest, APieceDeactivatedDuringATurnTurnsAgainOnceActive) {
  TypeParam* piece = this->MakePiece(true);
  this->TurnInstantly(piece);
  piece->gameObject().SetActive(false);  // its routines end with the turn not made
  piece->gameObject().SetActive(true);
  // Read after the cancelled turn, so the last comparison measures the second turn alone.
  const auto start = piece->ShapeCellStructure();
  bool done = false;
  this->TurnAnimated(piece, [&done] { done = true; });
  this->loop.RunFrames(60);
  // If the piece still counted the cancelled turn as running, this turn would be refused and done
  // would stay false.
  EXPECT_TRUE(done);
  EXPECT_NE(piece->ShapeCellStructure(), start);
  EXPECT_TRUE(this->warnings.empty()) << this->warnings.front();
}

}  // namespace
