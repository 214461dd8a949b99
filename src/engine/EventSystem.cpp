/*
 * Turns each frame's touches into pointer callbacks on game objects. OnInput polls Input and
 * passes each touch to Process, which finds the object under it, UI before world, and sends the
 * calls for its phase. A PointerState per finger id lasts from the first touch to the release and
 * remembers the press and hover targets between frames. Handlers are looked up from the hit object
 * towards the root, so a parent can answer for its children.
 */
#include "engine/EventSystem.h"

#include <algorithm>
#include <climits>
#include <tuple>
#include <vector>

#include "engine/Camera.h"
#include "engine/Canvas.h"
#include "engine/Collider2D.h"
#include "engine/GameObject.h"
#include "engine/Graphic.h"
#include "engine/IDragHandler.h"
#include "engine/IPointerClickHandler.h"
#include "engine/IPointerDownHandler.h"
#include "engine/IPointerEnterHandler.h"
#include "engine/IPointerExitHandler.h"
#include "engine/IPointerMoveHandler.h"
#include "engine/IPointerUpHandler.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/RectTransform.h"
#include "engine/SpriteRenderer.h"
#include "engine/World.h"

namespace engine {
namespace {

template <class Handler>
bool HasHandler(const GameObject& g) {
  for (const auto& c : g.components())
    if (c->isActiveAndEnabled() && ComponentAs<Handler>(c.get()) != nullptr) return true;
  return false;
}

// The first object from `start` up the hierarchy with an enabled handler of this kind.
template <class Handler>
GameObject* FindHandler(GameObject* start) {
  for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr; t = t->parent())
    if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
  return nullptr;
}

// Either handler kind makes an object the hover target, so moving between two children of one
// target sends neither an exit nor an enter.
GameObject* FindHoverTarget(GameObject* start) {
  for (Transform* t = start != nullptr ? &start->transform() : nullptr; t != nullptr; t = t->parent())
    if (HasHandler<IPointerEnterHandler>(t->gameObject()) || HasHandler<IPointerExitHandler>(t->gameObject()))
      return &t->gameObject();
  return nullptr;
}

// Calls `call` on every enabled handler of the kind on the object; handlers may destroy or
// deactivate things, so each one is checked before its call.
template <class Handler, class Call>
void Send(GameObject* target, Call call) {
  if (target == nullptr) return;
  // The handlers are gathered first because a call may change the object's component list while it
  // would be walked.
  std::vector<Ref<Component>> comps;
  for (const auto& c : target->components())
    if (dynamic_cast<Handler*>(c.get()) != nullptr) comps.push_back(Ref<Component>(c.get()));
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (c == nullptr || !c->isActiveAndEnabled()) continue;
    call(*dynamic_cast<Handler*>(c));
  }
}

}  // namespace

const std::vector<Canvas*>& EventSystem::CanvasesInSceneOrder(World& world) const {
  // The stamp moves when canvases are made or freed, not when they are switched on or off, so
  // callers must check activity themselves.
  if (canvasesWorld_ != &world || canvasesStamp_ != Canvas::populationStamp()) {
    canvases_ = world.FindObjectsOfType<Canvas>(true);
    canvasesWorld_ = &world;
    canvasesStamp_ = Canvas::populationStamp();
  }
  return canvases_;
}

GameObject* EventSystem::RaycastUI(World& world, Vec2 p) const {
  RectTransform::LayoutPass pass;  // no game code runs during a hit test
  // A separate list is sorted, which leaves the cached scene order intact. Nested canvases stay
  // out because the walk from their root already visits their graphics.
  std::vector<Canvas*> canvases;
  for (Canvas* c : CanvasesInSceneOrder(world)) {
    const GameObject& g = c->gameObject();
    if (g.destroyPending() || !g.activeInHierarchy()) continue;  // as a search of the scene skips them
    if (c->isActiveAndEnabled() && c->isRootCanvas()) canvases.push_back(c);
  }
  std::stable_sort(canvases.begin(), canvases.end(), Canvas::DrawnBelow);
  // Canvases are searched from the top down, and the first one with a hit ends the search.
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    GameObject* top = nullptr;
    (*it)->ForEachGraphic(false, [&](const Canvas::Visit& v) {
      // Graphics arrive in drawing order, so each later hit replaces the earlier one and the
      // topmost remains.
      if (!v.raycastable) return;
      const RectTransform* rt = v.graphic->rectTransform();
      if (rt != nullptr && rt->screenRect().Contains(p)) top = &v.graphic->gameObject();
    });
    if (top != nullptr) return top;
  }
  return nullptr;
}

GameObject* EventSystem::RaycastWorld(World& world, Vec2 p) const {
  Camera* cam = Camera::main(world);
  Physics2D* physics = world.FindSystem<Physics2D>();
  if (cam == nullptr || physics == nullptr) return nullptr;
  Vec3 wp = cam->ScreenToWorldPoint(Vec3{p.x, p.y, 0});
  Collider2D* best = nullptr;
  std::tuple<int, int, uint64_t> bestKey{INT_MIN, INT_MIN, 0};
  for (Collider2D* c : physics->OverlapPoint({wp.x, wp.y})) {
    // A collider without a SpriteRenderer ranks as layer 0, order 0. Keys compare left to right:
    // (0, 5, 10) beats (0, 3, 99), and with equal layer and order the later-made collider wins.
    int layer = 0, order = 0;
    if (auto* sr = c->gameObject().GetComponent<SpriteRenderer>()) {
      layer = sr->sortingLayer;
      order = sr->sortingOrder;
    }
    std::tuple<int, int, uint64_t> key{layer, order, c->creationIndex()};
    if (best == nullptr || key > bestKey) {
      best = c;
      bestKey = key;
    }
  }
  return best != nullptr ? &best->gameObject() : nullptr;
}

// A raycastable graphic blocks the world behind it even when nothing on its path handles pointers,
// and this holds for camera canvases too.
GameObject* EventSystem::Raycast(World& world, Vec2 p) const {
  if (GameObject* ui = RaycastUI(world, p)) return ui;
  return RaycastWorld(world, p);
}

void EventSystem::UpdateHover(PointerState& state, GameObject* hit) {
  GameObject* target = FindHoverTarget(hit);
  GameObject* old = state.data.pointerEnter.Get();
  if (target == old) return;
  // The new target is stored before the exit call, so the exit handler already sees it. That
  // handler may also destroy the new target, hence the second look before the enter call.
  state.data.pointerEnter = target;
  if (old != nullptr) Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(state.data); });
  if (target != nullptr && state.data.pointerEnter.Get() == target)
    Send<IPointerEnterHandler>(target, [&](IPointerEnterHandler& h) { h.OnPointerEnter(state.data); });
}

void EventSystem::Release(PointerState& state, GameObject* hit, bool canceled) {
  if (state.pressed) {
    // The up call goes to the object that was pressed, wherever the finger is now, and is sent for
    // canceled presses too.
    GameObject* pressHit = state.pressHit.Get();
    if (GameObject* up = FindHandler<IPointerUpHandler>(pressHit))
      Send<IPointerUpHandler>(up, [&](IPointerUpHandler& h) { h.OnPointerUp(state.data); });
    if (!canceled) {
      // The pressed object is read again because the up handler may have destroyed it. A click
      // needs press and release to lead to the same handler: pressing a button's label and
      // releasing on its icon still clicks the button.
      GameObject* click = FindHandler<IPointerClickHandler>(state.pressHit.Get());
      if (click != nullptr && click == FindHandler<IPointerClickHandler>(hit))
        Send<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.OnPointerClick(state.data); });
    }
  }
  // Cleared after the up and click calls, so those handlers can still read pointerPress and
  // dragging.
  state.pressed = false;
  state.data.pointerPress = nullptr;
  state.data.dragging = false;
  // A lifted finger is over nothing.
  if (GameObject* old = state.data.pointerEnter.Get()) {
    state.data.pointerEnter = nullptr;
    Send<IPointerExitHandler>(old, [&](IPointerExitHandler& h) { h.OnPointerExit(state.data); });
  }
}

void EventSystem::Process(World& world, const Touch& touch) {
  PointerState& state = pointers_[touch.fingerId];
  state.seen = true;
  state.data.pointerId = touch.fingerId;
  state.data.position = touch.position;
  state.data.delta = touch.deltaPosition;
  GameObject* hit = Raycast(world, touch.position);
  state.data.pointerCurrentRaycast = hit;

  switch (touch.phase) {
    case TouchPhase::Began: {
      // Ending the old press as canceled sends its up call without a click.
      if (state.pressed) Release(state, hit, true);  // a press we never saw end
      UpdateHover(state, hit);
      state.pressed = true;
      state.pressHit = hit;
      state.data.pressPosition = touch.position;
      state.data.dragging = false;
      GameObject* down = FindHandler<IPointerDownHandler>(hit);
      // The pressed object reported to handlers is the nearest one that takes the down call, else
      // the click, else the up.
      GameObject* press = down != nullptr ? down : FindHandler<IPointerClickHandler>(hit);
      if (press == nullptr) press = FindHandler<IPointerUpHandler>(hit);
      state.data.pointerPress = press;
      Send<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(state.data); });
      break;
    }
    case TouchPhase::Moved:
    case TouchPhase::Stationary: {
      // Hover is refreshed for a resting finger as well, since objects can move beneath it.
      UpdateHover(state, hit);
      if (touch.phase == TouchPhase::Stationary || touch.deltaPosition == Vec2{}) break;
      if (GameObject* move = FindHandler<IPointerMoveHandler>(hit))
        Send<IPointerMoveHandler>(move, [&](IPointerMoveHandler& h) { h.OnPointerMove(state.data); });
      if (state.pressed) {
        // There is no distance threshold: the first nonzero movement of a pressed pointer starts a
        // drag. Drag calls stay with the pressed object even after the finger leaves it.
        state.data.dragging = true;
        if (GameObject* drag = FindHandler<IDragHandler>(state.pressHit.Get()))
          Send<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(state.data); });
      }
      break;
    }
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      Release(state, hit, touch.phase == TouchPhase::Canceled);
      pointers_.erase(touch.fingerId);
      break;
  }
}

void EventSystem::OnInput(World& world) {
  Input& input = world.GetSystem<Input>();
  input.Poll(world);
  // Process sets the mark again for each touch that is still reported; what stays unmarked is
  // ended below.
  for (auto& [id, state] : pointers_) state.seen = false;
  if (enabled_) {
    std::vector<Touch> touches = input.touches();  // handlers may queue more input
    for (const Touch& t : touches) Process(world, t);
  }
  // Pointers gone without a release (or routing switched off) end here.
  for (auto it = pointers_.begin(); it != pointers_.end();) {
    if (!it->second.seen) {
      // With no hit and canceled set, the pointer gets its up and exit calls but no click.
      Release(it->second, nullptr, true);
      it = pointers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace engine
