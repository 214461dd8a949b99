/*
 * Keeps handlers in the order they were added and calls them in that order, with one mutex
 * guarding the list and the id counter.
 */
#include "game/services/AdEvent.h"

#include <algorithm>

namespace Vantile {

int AdEvent::Add(Handler handler) {
  std::lock_guard lock(_mutex);
  const int id = _nextId++;
  _handlers.emplace_back(id, std::move(handler));
  return id;
}

void AdEvent::Remove(int id) {
  std::lock_guard lock(_mutex);
  // An unknown id removes nothing.
  std::erase_if(_handlers, [id](const auto& entry) { return entry.first == id; });
}

void AdEvent::Invoke() {
  std::lock_guard lock(_mutex);
  for (const auto& [id, handler] : _handlers)
    if (handler) handler();
}

}  // namespace Vantile
