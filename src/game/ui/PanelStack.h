#pragma once
// The panels and dialogs open over the game, in the order they opened. The top one is the one the
// player deals with: it is drawn over the others, the back key goes to it, and the driver's
// "topmost control" is one of its controls. A panel joins the stack when it shows and leaves it
// when it starts to hide; a destroyed one (a scene reload) drops out by itself. The stack belongs
// to the world that runs the game.
#include <vector>

#include "engine/Object.h"
#include "engine/System.h"
#include "game/EngineForward.h"

namespace engine {
class Component;
class GameObject;
class World;
}  // namespace engine

namespace Vantile::UI {

// What a panel or dialog on the stack does with the back key while it is on top. The default
// is nothing: the panel waits for one of its own buttons.
class StackedPanel {
 public:
  virtual void OnBackKey() {}

 protected:
  ~StackedPanel() = default;
};

class PanelStack : public engine::System {
 public:
  static PanelStack& Of(engine::World& world);

  // `panel` (a component that is also a StackedPanel) goes on top, shown through `root`; one
  // already on the stack moves to the top. It is drawn over every other panel of the stack.
  void Push(engine::Component& panel, const engine::Ref<engine::CanvasGroup>& root);
  void Remove(const engine::Component& panel);

  // The panel on top, or nullptr when no panel is open.
  engine::Component* Top();
  // The object under which the top panel's controls are, or nullptr when no panel is open.
  engine::GameObject* TopRoot();
  // The live panels from the bottom up.
  std::vector<engine::Component*> Panels();
  // Whether a control is one the player can reach now: any control while no panel is open,
  // else only one inside the top panel.
  bool Reaches(const engine::GameObject& control);

  // Whether this frame's back key went to a panel on the stack (then nothing else acts on it).
  bool BackTakenByPanel() const { return backTaken_; }

  // Hands this frame's back key to the top panel.
  void OnInput(engine::World& world) override;

 private:
  struct Entry {
    engine::Ref<engine::Component> panel;
    engine::Ref<engine::CanvasGroup> root;
  };
  void Prune();
  void DrawOverTheOthers(engine::CanvasGroup& root);

  std::vector<Entry> entries_;
  bool backTaken_ = false;
};

}  // namespace Vantile::UI
