#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numeric>

#include "engine/Collider2D.h"
#include "engine/GameObject.h"

namespace engine {

void Physics2D::SetLayerCollision(const std::string& layerA, const std::string& layerB, bool collide) {
  auto key = std::minmax(layerA, layerB);
  std::pair<std::string, std::string> k{key.first, key.second};
  if (collide)
    ignoredLayers_.erase(k);
  else
    ignoredLayers_.insert(k);
}

bool Physics2D::GetLayerCollision(const std::string& layerA, const std::string& layerB) const {
  if (ignoredLayers_.empty()) return true;
  auto key = std::minmax(layerA, layerB);
  return ignoredLayers_.count({key.first, key.second}) == 0;
}

void Physics2D::Register(Collider2D& collider) {
  // Almost always the newest; kept in creation order so the step needs no sort.
  auto at = colliders_.end();
  while (at != colliders_.begin()) {
    Collider2D* before = std::prev(at)->Get();
    if (before != nullptr && before->creationIndex() < collider.creationIndex()) break;
    --at;
  }
  colliders_.insert(at, Ref<Collider2D>(&collider));
}

Physics2D::PairKey Physics2D::KeyOf(const Collider2D& a, const Collider2D& b) {
  return std::minmax(a.creationIndex(), b.creationIndex());
}

bool Physics2D::SameBody(const Collider2D& a, const Collider2D& b) {
  const Transform& ta = a.transform();
  const Transform& tb = b.transform();
  return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

bool Physics2D::TakesPart(const Collider2D& collider) {
  return collider.isActiveAndEnabled() && !collider.gameObject().destroyPending();
}

std::vector<Collider2D*> Physics2D::LiveColliders() const {
  std::vector<Collider2D*> out;
  out.reserve(colliders_.size());
  for (const auto& ref : colliders_) {
    Collider2D* c = ref.Get();
    if (c != nullptr && TakesPart(*c)) out.push_back(c);
  }
  // Dead handles may sit between live ones; the live ones are still in creation order, except
  // after a registration next to a dead handle (rare): sort only then.
  if (!std::is_sorted(out.begin(), out.end(),
                      [](const Collider2D* x, const Collider2D* y) { return x->creationIndex() < y->creationIndex(); }))
    std::sort(out.begin(), out.end(),
              [](const Collider2D* x, const Collider2D* y) { return x->creationIndex() < y->creationIndex(); });
  return out;
}

Physics2D::Box Physics2D::BoxOf(Collider2D& c) {
  Bounds b = c.worldBounds();
  Vec3 lo = b.min(), hi = b.max();
  return {&c, c.creationIndex(), lo.x, hi.x, lo.y, hi.y, c.isTrigger};
}

bool Physics2D::SortBoxes(std::vector<Box>& boxes) {
  auto before = [](const Box& x, const Box& y) {
    if (x.minX != y.minX) return x.minX < y.minX;
    return x.creationIndex < y.creationIndex;
  };
  // A box without a number on x has no place in that order: sort the list as it stands.
  for (const Box& b : boxes) {
    if (std::isnan(b.minX)) {
      order_.clear();
      std::sort(boxes.begin(), boxes.end(), before);
      return false;
    }
  }
  // Creation indices are unique, so this is a strict total order and every sort of it ends the
  // same. Start from the last step's order and insert each box into place; when the colliders
  // changed so much that this takes long, sort afresh.
  const size_t n = boxes.size();
  bool sorted = false;
  if (order_.size() == n) {
    size_t moves = 0;
    const size_t budget = 4 * n + 16;
    sorted = true;
    for (size_t i = 1; i < n && sorted; ++i) {
      uint32_t k = order_[i];
      size_t j = i;
      while (j > 0 && before(boxes[k], boxes[order_[j - 1]])) {
        order_[j] = order_[j - 1];
        --j;
        if (++moves > budget) break;
      }
      order_[j] = k;
      if (moves > budget) sorted = false;
    }
  }
  if (!sorted) {
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0u);
    std::sort(order_.begin(), order_.end(), [&](uint32_t x, uint32_t y) { return before(boxes[x], boxes[y]); });
  }
  sorted_.clear();
  for (uint32_t k : order_) sorted_.push_back(boxes[k]);
  boxes.swap(sorted_);
  return true;
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 worldPoint) const {
  Transform::PosePass pass;  // a point query runs no game code
  std::vector<Collider2D*> out;
  for (Collider2D* c : LiveColliders())
    if (c->OverlapPoint(worldPoint)) out.push_back(c);
  return out;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
  PairKey key = KeyOf(a, b);
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const auto& entry, const PairKey& k) { return entry.first < k; });
  return it != contacts_.end() && it->first == key;
}

void Physics2D::Notify(Phase phase, Collider2D& self, Collider2D& other) {
  GameObject& g = self.gameObject();
  // Hooks may add components; call the ones present now that are still alive.
  std::vector<Ref<Component>> targets;
  targets.reserve(g.components().size());
  for (const auto& c : g.components()) targets.push_back(Ref<Component>(c.get()));
  Ref<Collider2D> otherRef(&other);
  for (auto& ref : targets) {
    Component* c = ref.Get();
    if (c == nullptr || !c->awoken_ || c->destroyed_ || otherRef.Get() == nullptr) continue;
    switch (phase) {
      case Phase::Enter: c->OnTriggerEnter2D(other); break;
      case Phase::Stay: c->OnTriggerStay2D(other); break;
      case Phase::Exit: c->OnTriggerExit2D(other); break;
    }
  }
}

void Physics2D::OnPhysics(World& /*world*/) {
  ContactList& current = current_;
  current.clear();
  {
    Transform::PosePass pass;  // no game code runs until the contacts are delivered

    // Drop handles of colliders that are gone, and list the boxes of the live ones.
    std::vector<Box>& boxes = boxes_;
    boxes.clear();
    bool anyTrigger = false;
    size_t kept = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
      Collider2D* c = colliders_[i].Get();
      if (c == nullptr) continue;
      if (kept != i) colliders_[kept] = colliders_[i];
      ++kept;
      if (!TakesPart(*c)) continue;
      anyTrigger = anyTrigger || c->isTrigger;
      boxes.push_back(BoxOf(*c));
    }
    colliders_.resize(kept);

    // Broad phase: sort and sweep along x over the boxes of the live colliders.
    if (anyTrigger) {  // without a trigger no pair can touch
      const bool alongX = SortBoxes(boxes);
      const size_t n = boxes.size();
      // Only pairs with a trigger can touch. With the boxes in order along x, a box that is not a
      // trigger need only look at the triggers ahead of it within its reach: the boxes skipped
      // could not pair with it, and the first box out of reach ends the look as before.
      nextTrigger_.resize(n + 1);
      nextTrigger_[n] = static_cast<uint32_t>(n);
      for (size_t k = n; k-- > 0;) nextTrigger_[k] = boxes[k].isTrigger ? static_cast<uint32_t>(k) : nextTrigger_[k + 1];
      for (size_t i = 0; i < n; ++i) {
        const Box& p = boxes[i];
        const bool everyBox = p.isTrigger || !alongX;
        for (size_t j = everyBox ? i + 1 : nextTrigger_[i + 1]; j < n; j = everyBox ? j + 1 : nextTrigger_[j + 1]) {
          const Box& q = boxes[j];
          if (q.minX >= p.maxX - kContactEpsilon) break;  // sorted by minX: no later box reaches p
          if (!p.isTrigger && !q.isTrigger) continue;
          float overlapX = std::min(p.maxX, q.maxX) - q.minX;
          float overlapY = std::min(p.maxY, q.maxY) - std::max(p.minY, q.minY);
          if (overlapX <= kContactEpsilon || overlapY <= kContactEpsilon) continue;
          Collider2D& a = *p.collider;
          Collider2D& b = *q.collider;
          if (SameBody(a, b)) continue;
          if (!GetLayerCollision(a.gameObject().layer(), b.gameObject().layer())) continue;
          bool aFirst = p.creationIndex < q.creationIndex;
          current.push_back({KeyOf(a, b), Contact{aFirst ? &a : &b, aFirst ? &b : &a}});
        }
      }
      std::sort(current.begin(), current.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    }
  }

  // Compare with the last step; gather everything before calling any game code.
  struct Report {
    Phase phase;
    Contact contact;
  };
  std::vector<Report> exits, enters, stays;
  if (!contacts_.empty() || !current.empty()) {
    size_t i = 0, j = 0;
    while (i < contacts_.size() || j < current.size()) {
      if (j == current.size() || (i < contacts_.size() && contacts_[i].first < current[j].first)) {
        exits.push_back({Phase::Exit, contacts_[i++].second});
      } else if (i == contacts_.size() || current[j].first < contacts_[i].first) {
        enters.push_back({Phase::Enter, current[j++].second});
      } else {
        stays.push_back({Phase::Stay, current[j++].second});
        ++i;
      }
    }
  }
  contacts_.swap(current);

  for (auto* group : {&exits, &enters, &stays}) {
    for (Report& r : *group) {
      Collider2D* a = r.contact.a.Get();
      Collider2D* b = r.contact.b.Get();
      if (a == nullptr || b == nullptr) continue;
      if (r.phase == Phase::Exit) {
        DeliverExit(*a, *b);
        continue;
      }
      // An earlier report's handler may have switched a side off or destroyed its object. Once a
      // pair's report has started, both sides hear it, so their bookkeeping stays balanced.
      if (!TakesPart(*a) || !TakesPart(*b)) {
        if (r.phase == Phase::Enter) Forget(KeyOf(*a, *b));
        continue;
      }
      Notify(r.phase, *a, *b);
      a = r.contact.a.Get();
      b = r.contact.b.Get();
      if (a == nullptr || b == nullptr) continue;
      Notify(r.phase, *b, *a);
    }
  }
}

void Physics2D::DeliverExit(Collider2D& a, Collider2D& b) {
  // Nothing calls into an object that is on its way out.
  Ref<Collider2D> aRef(&a), bRef(&b);
  if (!a.gameObject().destroyPending()) Notify(Phase::Exit, a, b);
  Collider2D* first = aRef.Get();
  Collider2D* second = bRef.Get();
  if (first != nullptr && second != nullptr && !second->gameObject().destroyPending())
    Notify(Phase::Exit, *second, *first);
}

void Physics2D::Forget(const PairKey& key) {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const auto& entry, const PairKey& k) { return entry.first < k; });
  if (it != contacts_.end() && it->first == key) contacts_.erase(it);
}

void Physics2D::ColliderDestroyed(Collider2D& dying) {
  std::vector<Contact> ended;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->second.a.Get() == &dying || it->second.b.Get() == &dying) {
      ended.push_back(it->second);
      it = contacts_.erase(it);  // keeps the rest in key order
    } else {
      ++it;
    }
  }
  Ref<Collider2D> dyingRef(&dying);
  for (Contact& c : ended) {
    Collider2D* other = c.a.Get() == &dying ? c.b.Get() : c.a.Get();
    if (other == nullptr || dyingRef.Get() == nullptr) continue;
    // When only the collider goes, its own object hears of the end too.
    DeliverExit(*other, dying);
  }
}

}  // namespace engine
