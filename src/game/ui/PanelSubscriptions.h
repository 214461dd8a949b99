#pragma once
// The handlers a controller has put on its panel's events, taken off again when the controller
// goes. The events belong to the panel, so only a panel still alive has them to take off from.
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Object.h"

namespace Vantile::UI {

template <class Panel>
class PanelSubscriptions {
 public:
  void Attach(Panel* panel) { _panel = engine::Ref<Panel>(panel); }
  void Add(engine::Event<>& event, void (*handler)()) { _list.emplace_back(&event, event.Add(handler)); }
  void RemoveAll() {
    if (_panel.Get() != nullptr)
      for (auto [event, id] : _list) event->Remove(id);
    _list.clear();
  }

 private:
  engine::Ref<Panel> _panel;
  std::vector<std::pair<engine::Event<>*, int>> _list;
};

}  // namespace Vantile::UI
