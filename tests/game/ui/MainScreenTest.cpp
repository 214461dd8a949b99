/*
 * Calls the click methods of MainScreen directly and records which events reach their listeners,
 * and when.
 */
#include "game/ui/MainScreen.h"

#include <gtest/gtest.h>

#include "engine/World.h"

namespace {

TEST(MainScreen, OnlyTheTenthTitleTapRaisesTheMultipleTapEvent) {
  engine::World world;
  auto* screen = world.CreateGameObject("MainScreen")->AddComponent<Vantile::UI::MainScreen>();
  std::vector<int> raisedAt;
  int taps = 0;
  // Captures the counter by reference, so each entry holds the number of the tap that raised the
  // event.
  screen->OnMultipleTitleClick.Add([&] { raisedAt.push_back(taps); });
  // 25 taps go past 20, which shows that the event does not come back at every tenth tap.
  for (taps = 1; taps <= 25; ++taps) screen->TitleClick();
  EXPECT_EQ(raisedAt, std::vector<int>{10});
}

TEST(MainScreen, ButtonsRaiseTheirOwnEventOnly) {
  engine::World world;
  auto* screen = world.CreateGameObject("MainScreen")->AddComponent<Vantile::UI::MainScreen>();
  std::vector<std::string> raised;
  screen->OnBlocksClick.Add([&] { raised.push_back("blocks"); });
  screen->OnHexClick.Add([&] { raised.push_back("hex"); });
  screen->OnSoundClick.Add([&] { raised.push_back("sound"); });
  screen->HexClick();
  screen->MusicClick();  // nobody listens: nothing happens
  screen->BlocksClick();
  screen->SoundClick();
  // Comparing the whole list checks order as well: each click calls its listener once, before the
  // next click.
  EXPECT_EQ(raised, (std::vector<std::string>{"hex", "blocks", "sound"}));
}

}  // namespace
