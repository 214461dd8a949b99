#include "platform/sdl/CoverPlan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using platform::CoverPlan;

namespace {

struct PlanCase {
  const char* what;
  SDL_Rect screen;
  std::vector<SDL_Rect> reached;
  bool made;
};

// Each pixel of the screen: 0 in neither list, 1 busy, 2 idle, 3 or more in two rectangles.
std::vector<int> Cover(const SDL_Rect& screen, const CoverPlan& plan) {
  std::vector<int> count(static_cast<size_t>(screen.w) * screen.h, 0);
  auto add = [&](const SDL_Rect& r, int v) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) {
        ASSERT_TRUE(x >= screen.x && x < screen.x + screen.w && y >= screen.y && y < screen.y + screen.h)
            << "a rectangle leaves the screen at " << x << "," << y;
        int& seen = count[static_cast<size_t>(y - screen.y) * screen.w + (x - screen.x)];
        seen = seen == 0 ? v : 3;
      }
  };
  for (const SDL_Rect& r : plan.busy) add(r, 1);
  for (const SDL_Rect& r : plan.idle) add(r, 2);
  return count;
}

const PlanCase kCases[] = {
    {"one button", {0, 0, 300, 500}, {{40, 60, 100, 50}}, true},
    {"several, one across another", {0, 0, 300, 500}, {{40, 60, 100, 50}, {90, 80, 150, 200}, {0, 450, 300, 50}}, true},
    {"letterboxed screen", {100, 20, 300, 500}, {{140, 60, 100, 50}, {350, 480, 80, 80}}, true},
    {"past the screen's edges", {0, 0, 300, 500}, {{-50, -50, 80, 80}, {280, 470, 90, 90}, {-500, 100, 20, 20}}, true},
    {"nothing under the covers", {0, 0, 300, 500}, {}, true},
    {"an edge tile of a screen no whole tiles wide", {0, 0, 301, 497}, {{295, 490, 4, 4}}, true},
    {"mostly busy", {0, 0, 300, 500}, {{0, 0, 300, 400}}, false},
    {"all busy", {0, 0, 300, 500}, {{-10, -10, 400, 600}}, false},
};

// The two lists part the screen between them, every pixel an item reaches is busy, and a plan
// is only made while enough of the screen is left idle.
TEST(CoverPlanTest, BusyAndIdlePartTheScreenAndHoldAllThatItemsReach) {
  for (const PlanCase& c : kCases) {
    CoverPlan plan;
    ASSERT_EQ(CoverPlan::Make(c.screen, c.reached, plan), c.made) << c.what;
    if (!c.made) continue;
    const std::vector<int> count = Cover(c.screen, plan);
    size_t idle = 0;
    for (size_t i = 0; i < count.size(); ++i) {
      ASSERT_TRUE(count[i] == 1 || count[i] == 2) << c.what << ": pixel " << i % c.screen.w << "," << i / c.screen.w
                                                  << (count[i] == 0 ? " in no rectangle" : " in two rectangles");
      idle += count[i] == 2;
    }
    EXPECT_GT(idle * 10, count.size() * 4) << c.what << ": at least 40 % idle";
    for (const SDL_Rect& r : c.reached)
      for (int y = std::max(r.y, c.screen.y); y < std::min(r.y + r.h, c.screen.y + c.screen.h); ++y)
        for (int x = std::max(r.x, c.screen.x); x < std::min(r.x + r.w, c.screen.x + c.screen.w); ++x)
          ASSERT_EQ(count[static_cast<size_t>(y - c.screen.y) * c.screen.w + (x - c.screen.x)], 1)
              << c.what << ": reached but idle at " << x << "," << y;
  }
}

// Runs of busy tiles that repeat down the rows are one rectangle: a few fills, not one a tile.
TEST(CoverPlanTest, ABlockOfTilesIsOneRectangle) {
  CoverPlan plan;
  ASSERT_TRUE(CoverPlan::Make({0, 0, 320, 640}, {{40, 40, 100, 100}}, plan));
  ASSERT_EQ(plan.busy.size(), 1u);
  EXPECT_LE(plan.busy[0].x, 38);
  EXPECT_GE(plan.busy[0].x + plan.busy[0].w, 142);
  EXPECT_LE(plan.idle.size(), 4u);  // above, left, right, below
}

}  // namespace
