// Compiles every game header on its own terms and checks a few of their constants.
#include "game/EngineForward.h"
#include "game/Vector2Int.h"
#include "game/board/Banner.h"
#include "game/board/ProgressBar.h"
#include "game/board/SparkleEffect.h"
#include "game/rules/BlockState.h"
#include "game/rules/BoardBits.h"
#include "game/rules/CellData.h"
#include "game/rules/Deal.h"
#include "game/rules/FitScan.h"
#include "game/board/CellScript.h"
#include "game/base/ConstanceAndTags.h"
#include "game/board/DigitSpawnerScript.h"
#include "game/board/GridManagerScript.h"
#include "game/board/GridOutline.h"
#include "game/board/LayoutManager.h"
#include "game/board/NewScoreCounter.h"
#include "game/board/ShapeScript.h"
#include "game/board/SpecialBlockOverlay.h"
#include "game/input/HexaInputShapeScript.h"
#include "game/input/IUserAbility.h"
#include "game/input/InputShapScript.h"
#include "game/input/NoMovesBanner.h"
#include "game/input/ShapeDrag.h"
#include "game/input/ShapeDragController.h"
#include "game/input/Tutorial.h"
#include "game/persistence/AppStateUtil.h"
#include "game/persistence/CheckFilePathThread.h"
#include "game/persistence/FileTurnstile.h"
#include "game/base/GameData.h"
#include "game/persistence/LevelStateProps.h"
#include "game/persistence/LoadSavedFileThread.h"
#include "game/persistence/MainThreadDispatcher.h"
#include "game/persistence/ResetSaveStateThread.h"
#include "game/persistence/SaveGameManager.h"
#include "game/persistence/SaveGridText.h"
#include "game/persistence/SaveThread.h"
#include "game/pieces/GameRandom.h"
#include "game/pieces/KeepScoreTimer.h"
#include "game/pieces/LevelManager.h"
#include "game/rules/Placement.h"
#include "game/pieces/PoolManager.h"
#include "game/pieces/ScoreManagerScript.h"
#include "game/pieces/ShapeFactory.h"
#include "game/pieces/ShapeManagerScript.h"
#include "game/pieces/TextTimer.h"
#include "game/services/AdBannerUtils.h"
#include "game/services/AdEvent.h"
#include "game/services/AdObject.h"
#include "game/services/AdProvider.h"
#include "game/services/AdUnitIds.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/GameEvents.h"
#include "game/services/DateTimeClock.h"
#include "game/services/GoogleAdsManager.h"
#include "game/services/LocalAdProvider.h"
#include "game/services/LocalizedTextFacade.h"
#include "game/base/Logging.h"
#include "game/ui/DDOL.h"
#include "game/ui/DialogManager.h"
#include "game/ui/GamePlayPanelScript.h"
#include "game/ui/GameUtils.h"
#include "game/ui/InitializeCloudServices.h"
#include "game/ui/LoadingIcon.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/LoadingSpinner.h"
#include "game/ui/ParticleScripts.h"
#include "game/ui/RotateTransform.h"
#include "game/ui/MainScreen.h"
#include "game/ui/MainScreenController.h"
#include "game/ui/ModalDialog.h"
#include "game/ui/NoMoreMovesPanel.h"
#include "game/ui/PanelBase.h"
#include "game/ui/PanelFader.h"
#include "game/ui/PausePanel.h"
#include "game/board/SceneManagerScript.h"
#include "game/ui/ScorePanel.h"
#include "game/ui/ServicesController.h"
#include "game/base/Singleton.h"
#include "game/ui/SkinSelectionPanel.h"
#include "game/board/Theme.h"
#include "game/ui/TimerModalDialog.h"
#include "game/ui/UIFlash.h"
#include <gtest/gtest.h>

#include <type_traits>

namespace {

// The names that reach stored data, saved games and the sound table: a changed one loses what a
// player had or plays nothing.
TEST(GameHeaders, StoredAndPlayedNamesHoldTheirValues) {
  // The sine of 60 degrees is half the square root of three, about 0.8660254. EXPECT_FLOAT_EQ lets
  // the last few bits differ, so the constant may be written as a literal or computed.
  EXPECT_FLOAT_EQ(ConstanceAndTags::SIN_60, 0.8660254f);
  EXPECT_EQ(ConstanceAndTags::TAG_BOX, "box");
  // The sound names are compared letter for letter, so a change of case alone, such as
  // "lineclear", already fails here.
  EXPECT_EQ(ConstanceAndTags::AUDIO_LINE_CLEAR, "lineClear");
  EXPECT_EQ(ConstanceAndTags::AUDIO_MULTIPLE_ROW_CLEAR, "rowClearMultiple");
  EXPECT_EQ(ConstanceAndTags::AUDIO_PIECE_CANT_FIT, "pieceCantFit");
  // Saved games store sprite indices: the themes and the bomb keep theirs.
  EXPECT_EQ(SceneManagerScript::themesStartIndex, 1);
  // Both ends of the theme range are fixed, so the themes take the five indices 1 to 5.
  EXPECT_EQ(SceneManagerScript::themesEndIndex, 5);
  // The bomb comes directly after the last theme. A sixth theme added at the end of the range
  // would take index 6 and collide with it, while moving the bomb would change what an already
  // stored 6 means.
  EXPECT_EQ(SceneManagerScript::bombIndex, 6);
  // The text itself is compared, not the name of the constant, so the constant can be renamed
  // freely as long as its value stays.
  EXPECT_EQ(ScoreManagerScript::KeyHighScoreSquare, "highScoreSquare");
  EXPECT_EQ(Vantile::GameData::StartingRevivesCount, 3);
}

// Each name is spelled exactly like its enumerator. Four of them are sampled here, so a misspelt
// name of another event would not be noticed by this test.
TEST(GameHeaders, EventNamesMatchTheirValues) {
  using Vantile::GameEvents;
  EXPECT_EQ(Vantile::GameEventName(GameEvents::main_screen), "main_screen");
  EXPECT_EQ(Vantile::GameEventName(GameEvents::drop_hex), "drop_hex");
  EXPECT_EQ(Vantile::GameEventName(GameEvents::no_more_moves_block), "no_more_moves_block");
  EXPECT_EQ(Vantile::GameEventName(GameEvents::loaded_level_by_score), "loaded_level_by_score");
  // A number without a name gives the empty string. The cast is needed because no enumerator is
  // spelled out for this case.
  EXPECT_EQ(Vantile::GameEventName(static_cast<GameEvents>(41)), "");
}

// The x offset of a structure cell is added to the board position and the y offset is subtracted,
// so a larger y inside a piece means a smaller y on the board.
TEST(GameHeaders, SquareStructureRowsPointDownTheBoard) {
  using Vantile::Vector2Int;
  // Position (2, 3) with offset (1, 1) gives x = 2 + 1 = 3 and y = 3 - 1 = 2. Adding both offsets
  // would give (3, 4) instead.
  EXPECT_EQ(InputShapScript::ResolveBoardCoordinate({2, 3}, {1, 1}), Vector2Int(3, 2));
}

// A record that has only been default constructed must already be a usable empty one: no game
// running, level 0, no piece names and no fitting position.
TEST(GameHeaders, SavedRecordStartsAsTheResetRecord) {
  Vantile::LevelStateProps props;
  EXPECT_FALSE(props.gameInProgress);
  EXPECT_EQ(props.levelNumber, 0);
  // Index 2 is the third piece name. An empty string here means that no piece is recorded for it.
  EXPECT_EQ(props.currentShapes[2], "");
  // The position is optional, so having none differs from having the valid cell (0, 0).
  EXPECT_FALSE(props.fittingGridPos.has_value());
}

}  // namespace
