/*
 * Exercises the stack that decides which open panel gets the back key, is drawn in front and has
 * reachable controls. Panels are pushed together with the canvas group they show through, and the
 * stack is obtained from the world, so each test works on the one belonging to its fixture. Back
 * presses are queued as input events and take effect when a frame runs.
 */
#include "game/ui/PanelStack.h"

#include <map>
#include <string>
#include <vector>

#include "engine/CanvasGroup.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "game/PrefsFixture.h"

using Vantile::UI::PanelStack;

namespace {

struct CountingPanel : engine::Component, Vantile::UI::StackedPanel {
  int backs = 0;
  void OnBackKey() override { ++backs; }
};

struct PanelStackTest : testutil::PrefsFixture {
  // The base fixture is constructed before this member, so its world already exists here.
  engine::GameObject* canvas = world.CreateGameObject("canvas");

  // A panel under the canvas: its object, with the group it shows through on a child.
  CountingPanel* MakePanel(const std::string& name) {
    engine::GameObject* owner = world.CreateGameObject(name);
    owner->transform().SetParent(&canvas->transform(), false);
    engine::GameObject* pivot = world.CreateGameObject("Pivot");
    pivot->transform().SetParent(&owner->transform(), false);
    auto* panel = owner->AddComponent<CountingPanel>();
    // The group sits on the child, not on the panel's own object, which lets the tests tell the
    // two apart in TopRoot and Reaches.
    groups[panel] = pivot->AddComponent<engine::CanvasGroup>();
    return panel;
  }
  void Push(CountingPanel* panel) { stack().Push(*panel, engine::Ref<engine::CanvasGroup>(groups[panel])); }
  PanelStack& stack() { return PanelStack::Of(world); }
  void PressBack() {
    engine::InputEvent back;
    back.kind = engine::InputEvent::Kind::Back;
    world.GetSystem<engine::Input>().Enqueue(back);
    loop.RunFrames(1);
  }
  std::map<CountingPanel*, engine::CanvasGroup*> groups;
};

TEST_F(PanelStackTest, TheBackKeyGoesToTheTopPanelOnly) {
  CountingPanel* below = MakePanel("below");
  CountingPanel* above = MakePanel("above");
  Push(below);
  Push(above);
  PressBack();
  EXPECT_EQ(above->backs, 1);
  EXPECT_EQ(below->backs, 0);
  EXPECT_TRUE(stack().BackTakenByPanel());
  stack().Remove(*above);
  PressBack();
  EXPECT_EQ(below->backs, 1);
  stack().Remove(*below);
  PressBack();
  EXPECT_EQ(below->backs, 1);
  // The stack was empty for the last press, so no panel took it and the flag from the earlier
  // presses is gone.
  EXPECT_FALSE(stack().BackTakenByPanel());
  loop.RunFrames(1);
  EXPECT_FALSE(stack().BackTakenByPanel());
}

TEST_F(PanelStackTest, APanelOpenedLaterIsDrawnOverTheOthersAndOnlyItsControlsAreReached) {
  CountingPanel* first = MakePanel("first");
  CountingPanel* second = MakePanel("second");
  engine::GameObject* hud = world.CreateGameObject("hud");
  // While no panel is open, objects outside the stack are reachable.
  EXPECT_TRUE(stack().Reaches(*hud));
  // The panel made later in the scene opens first; the earlier one then opens over it.
  Push(second);
  Push(first);
  // Siblings are ordered as they were parented, so first started below second. Pushing it must
  // move it past second.
  EXPECT_GT(first->transform().GetSiblingIndex(), second->transform().GetSiblingIndex());
  EXPECT_EQ(stack().Top(), first);
  EXPECT_EQ(stack().TopRoot(), &groups[first]->gameObject());
  EXPECT_TRUE(stack().Reaches(groups[first]->gameObject()));
  EXPECT_FALSE(stack().Reaches(groups[second]->gameObject()));
  EXPECT_FALSE(stack().Reaches(*hud));
  // Opening one that is on the stack again brings it to the top.
  Push(second);
  // The list runs from bottom to top, and pushing a panel again moves its entry instead of adding
  // a duplicate.
  EXPECT_EQ(stack().Panels(), (std::vector<engine::Component*>{first, second}));
  EXPECT_GT(second->transform().GetSiblingIndex(), first->transform().GetSiblingIndex());
}

TEST_F(PanelStackTest, ADestroyedPanelDropsOut) {
  CountingPanel* kept = MakePanel("kept");
  CountingPanel* gone = MakePanel("gone");
  Push(kept);
  Push(gone);
  // The panel is destroyed without Remove being called. After one frame the stack no longer lists
  // it, and the back key goes to the panel beneath.
  world.Destroy(&gone->gameObject());
  loop.RunFrames(1);
  EXPECT_EQ(stack().Panels(), (std::vector<engine::Component*>{kept}));
  PressBack();
  EXPECT_EQ(kept->backs, 1);
}

}  // namespace
