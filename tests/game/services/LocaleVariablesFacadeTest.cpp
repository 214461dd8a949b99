// Texts bound to the level variables are formatted again by every change, in the language
// selected at that moment; code never writes them itself.
#include "game/services/LocaleVariablesFacade.h"

#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/Text.h"
#include "engine/World.h"
#include "game/services/StringTables.h"
#include "platform/headless/HeadlessLoop.h"

using Vantile::Localization::LocaleVariablesFacade;
using Vantile::Localization::StringTables;

namespace {

// The loop keeps hold of the world, so the world has to be declared first: members are built in
// order and destroyed in reverse.
struct LocaleVariablesTest : ::testing::Test {
  engine::World world;
  platform::HeadlessLoop loop{world};
  engine::Text* MakeText() { return world.CreateGameObject("label")->AddComponent<engine::Text>(); }
};

TEST_F(LocaleVariablesTest, SettingTheLevelShowsItInEveryTextThatEmbedsIt) {
  engine::Text* level = MakeText();
  engine::Text* retry = MakeText();
  LocaleVariablesFacade::UpdateCurrentLevel(3);
  LocaleVariablesFacade::Bind(level, "GamePlay_Level");
  LocaleVariablesFacade::Bind(retry, "Score_RetryLevel");
  EXPECT_EQ(level->text, "Level 3") << "a bound text shows the value at once";
  LocaleVariablesFacade::UpdateCurrentLevel(12);
  EXPECT_EQ(level->text, "Level 12");
  LocaleVariablesFacade::UpdateRetryLevel(10);
  EXPECT_EQ(retry->text, "Play again from level 10");
  StringTables::SelectLanguage("es");
  // Only the current level changes here, yet the retry text turns Spanish as well and keeps its
  // value of 10, because a change formats all bound texts again.
  LocaleVariablesFacade::UpdateCurrentLevel(13);
  EXPECT_EQ(level->text, "Nivel 13");
  EXPECT_EQ(retry->text, "Jugar otra vez desde el nivel 10");
}

TEST_F(LocaleVariablesTest, AGoneTextIsForgottenAndTheOthersStillFollow) {
  StringTables::SelectLanguage("en");
  engine::Text* kept = MakeText();
  engine::Text* gone = MakeText();
  // The text that will go is bound first, so the update probably meets it before the one that must
  // still follow.
  LocaleVariablesFacade::Bind(gone, "GamePlay_Level");
  LocaleVariablesFacade::Bind(kept, "GamePlay_Level");
  // Binding a null text has to be harmless, both now and at the next update.
  LocaleVariablesFacade::Bind(nullptr, "GamePlay_Level");
  world.Destroy(&gone->gameObject());
  // Gives the world a frame to carry out the destruction before the update.
  loop.RunFrames(1);
  LocaleVariablesFacade::UpdateCurrentLevel(5);
  EXPECT_EQ(kept->text, "Level 5");
}

}  // namespace
