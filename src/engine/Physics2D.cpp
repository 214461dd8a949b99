#include "engine/Physics2D.h"

#include <algorithm>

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

void Physics2D::Register(Collider2D& collider) { colliders_.push_back(Ref<Collider2D>(&collider)); }

Physics2D::PairKey Physics2D::KeyOf(const Collider2D& a, const Collider2D& b) {
  return std::minmax(a.creationIndex(), b.creationIndex());
}

bool Physics2D::SameBody(const Collider2D& a, const Collider2D& b) {
  const Transform& ta = a.transform();
  const Transform& tb = b.transform();
  return ta.IsChildOf(tb) || tb.IsChildOf(ta);
}

std::vector<Collider2D*> Physics2D::LiveColliders() const {
  std::vector<Collider2D*> out;
  out.reserve(colliders_.size());
  for (const auto& ref : colliders_) {
    Collider2D* c = ref.Get();
    if (c != nullptr && c->isActiveAndEnabled()) out.push_back(c);
  }
  std::sort(out.begin(), out.end(),
            [](const Collider2D* x, const Collider2D* y) { return x->creationIndex() < y->creationIndex(); });
  return out;
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 worldPoint) const {
  std::vector<Collider2D*> out;
  for (Collider2D* c : LiveColliders())
    if (c->OverlapPoint(worldPoint)) out.push_back(c);
  return out;
}

bool Physics2D::IsTouching(const Collider2D& a, const Collider2D& b) const {
  return contacts_.count(KeyOf(a, b)) != 0;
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
  // Drop handles of colliders that are gone.
  colliders_.erase(std::remove_if(colliders_.begin(), colliders_.end(),
                                  [](const Ref<Collider2D>& r) { return r.Get() == nullptr; }),
                   colliders_.end());

  // Broad phase: sort and sweep along x over the boxes of the live colliders.
  struct Entry {
    Collider2D* collider;
    float minX, maxX, minY, maxY;
  };
  std::vector<Entry> entries;
  for (Collider2D* c : LiveColliders()) {
    Bounds b = c->worldBounds();
    Vec3 lo = b.min(), hi = b.max();
    entries.push_back({c, lo.x, hi.x, lo.y, hi.y});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& x, const Entry& y) { return x.minX < y.minX; });

  std::map<PairKey, Contact> current;
  for (size_t i = 0; i < entries.size(); ++i) {
    const Entry& p = entries[i];
    for (size_t j = i + 1; j < entries.size(); ++j) {
      const Entry& q = entries[j];
      if (q.minX >= p.maxX - kContactEpsilon) break;  // sorted by minX: no later box reaches p
      float overlapX = std::min(p.maxX, q.maxX) - q.minX;
      float overlapY = std::min(p.maxY, q.maxY) - std::max(p.minY, q.minY);
      if (overlapX <= kContactEpsilon || overlapY <= kContactEpsilon) continue;
      Collider2D& a = *p.collider;
      Collider2D& b = *q.collider;
      if (!a.isTrigger && !b.isTrigger) continue;
      if (SameBody(a, b)) continue;
      if (!GetLayerCollision(a.gameObject().layer(), b.gameObject().layer())) continue;
      bool aFirst = a.creationIndex() < b.creationIndex();
      current.emplace(KeyOf(a, b), Contact{aFirst ? &a : &b, aFirst ? &b : &a});
    }
  }

  // Compare with the last step; gather everything before calling any game code.
  struct Report {
    Phase phase;
    Contact contact;
  };
  std::vector<Report> exits, enters, stays;
  for (const auto& [key, contact] : contacts_)
    if (current.count(key) == 0) exits.push_back({Phase::Exit, contact});
  for (const auto& [key, contact] : current) {
    if (contacts_.count(key) == 0)
      enters.push_back({Phase::Enter, contact});
    else
      stays.push_back({Phase::Stay, contact});
  }
  contacts_ = std::move(current);

  for (auto* group : {&exits, &enters, &stays}) {
    for (Report& r : *group) {
      Collider2D* a = r.contact.a.Get();
      Collider2D* b = r.contact.b.Get();
      if (a == nullptr || b == nullptr) continue;
      Notify(r.phase, *a, *b);
      a = r.contact.a.Get();
      b = r.contact.b.Get();
      if (a == nullptr || b == nullptr) continue;
      Notify(r.phase, *b, *a);
    }
  }
}

void Physics2D::ColliderDestroyed(Collider2D& dying) {
  std::vector<Contact> ended;
  for (auto it = contacts_.begin(); it != contacts_.end();) {
    if (it->second.a.Get() == &dying || it->second.b.Get() == &dying) {
      ended.push_back(it->second);
      it = contacts_.erase(it);
    } else {
      ++it;
    }
  }
  Ref<Collider2D> dyingRef(&dying);
  for (Contact& c : ended) {
    Collider2D* other = c.a.Get() == &dying ? c.b.Get() : c.a.Get();
    if (other == nullptr || dyingRef.Get() == nullptr) continue;
    // Nothing calls into an object that is on its way out.
    Ref<Collider2D> otherRef(other);
    if (!other->gameObject().destroyPending()) Notify(Phase::Exit, *other, dying);
    // Only the collider goes: its own object hears of the end too.
    if (otherRef.Get() != nullptr && !dying.gameObject().destroyPending()) Notify(Phase::Exit, dying, *other);
  }
}

}  // namespace engine
