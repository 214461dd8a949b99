#include "game/ui/PanelStack.h"

#include <algorithm>

#include "engine/CanvasGroup.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/World.h"

namespace Vantile::UI {

namespace {

// The child of `ancestor` on the way from `t` up to it, or nullptr when `t` is not below it.
engine::Transform* BranchUnder(engine::Transform& t, const engine::Transform& ancestor) {
  for (engine::Transform* at = &t; at != nullptr; at = at->parent())
    if (at->parent() == &ancestor) return at;
  return nullptr;
}

// The nearest transform above both, or nullptr when they are in different trees (different
// canvases, whose own order decides which is drawn over the other).
engine::Transform* CommonAncestor(engine::Transform& a, engine::Transform& b) {
  for (engine::Transform* at = a.parent(); at != nullptr; at = at->parent())
    if (b.IsChildOf(*at)) return at;
  return nullptr;
}

}  // namespace

PanelStack& PanelStack::Of(engine::World& world) { return world.GetSystem<PanelStack>(); }

void PanelStack::Push(engine::Component& panel, const engine::Ref<engine::CanvasGroup>& root) {
  Remove(panel);
  if (engine::CanvasGroup* group = root.Get()) DrawOverTheOthers(*group);
  entries_.push_back({engine::Ref<engine::Component>(&panel), root});
}

void PanelStack::Remove(const engine::Component& panel) {
  std::erase_if(entries_, [&panel](const Entry& e) { return e.panel.Get() == &panel; });
}

void PanelStack::Prune() {
  std::erase_if(entries_, [](const Entry& e) { return e.panel.Get() == nullptr || e.root.Get() == nullptr; });
}

engine::Component* PanelStack::Top() {
  Prune();
  return entries_.empty() ? nullptr : entries_.back().panel.Get();
}

engine::GameObject* PanelStack::TopRoot() {
  Prune();
  return entries_.empty() ? nullptr : &entries_.back().root.Get()->gameObject();
}

std::vector<engine::Component*> PanelStack::Panels() {
  Prune();
  std::vector<engine::Component*> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.panel.Get());
  return out;
}

bool PanelStack::Reaches(const engine::GameObject& control) {
  engine::GameObject* top = TopRoot();
  return top == nullptr || control.transform().IsChildOf(top->transform());
}

// A panel that opens later than another is drawn over it, whatever their places in the scene:
// a revive offer that comes up while the leaderboard is open covers the leaderboard.
void PanelStack::DrawOverTheOthers(engine::CanvasGroup& root) {
  engine::Transform& mine = root.gameObject().transform();
  for (const Entry& e : entries_) {
    engine::CanvasGroup* other = e.root.Get();
    if (other == nullptr || other == &root) continue;
    engine::Transform& theirs = other->gameObject().transform();
    engine::Transform* common = CommonAncestor(mine, theirs);
    if (common == nullptr) continue;
    engine::Transform* myBranch = BranchUnder(mine, *common);
    engine::Transform* theirBranch = BranchUnder(theirs, *common);
    if (myBranch == nullptr || theirBranch == nullptr || myBranch == theirBranch) continue;
    if (myBranch->GetSiblingIndex() < theirBranch->GetSiblingIndex())
      myBranch->SetSiblingIndex(theirBranch->GetSiblingIndex());
  }
}

void PanelStack::OnInput(engine::World& world) {
  backTaken_ = false;
  if (!world.GetSystem<engine::Input>().backPressed()) return;
  engine::Component* top = Top();
  if (top == nullptr) return;
  backTaken_ = true;
  if (auto* panel = dynamic_cast<StackedPanel*>(top)) panel->OnBackKey();
}

}  // namespace Vantile::UI
