#pragma once
// Runs the tweens of one world: the world's tween step of the frame advances every tween by the
// frame's scaled time (unscaled for tweens set to ignore the time scale), in the order they were
// made. Obtained with `world.GetSystem<TweenManager>()`; the tween functions find it themselves.
//
// Targets: a tween's target is the object whose value it drives (a game object for transform
// tweens, or a component such as a renderer). When the target is destroyed the tween is dropped
// without touching the target and without calling any of its callbacks; a destroyed target inside
// a sequence silences just that part.
//
// "All tweens on a target" (Kill, Complete, IsTweening) matches a tween whose target is that
// object; for a game object also tweens on any of its components (not on its children). A
// sequence matches through its own target or any of its parts, and is then killed or completed as
// a whole. Counts are of tweens and sequences running on their own (parts are not counted).
#include <memory>
#include <vector>

#include "engine/System.h"
#include "engine/TweenCore.h"

namespace engine {

class Object;

class TweenManager : public System {
 public:
  TweenManager() = default;
  ~TweenManager() override;
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  void OnTweens(World& world) override;
  void OnObjectDestroyed(GameObject& object) override;
  // A tween added since the last update has not run yet.
  bool WantsNextFrame() const override { return added_; }

  // The manager of the world `target` belongs to; the current world's for no target.
  // nullptr (logged) when there is no world.
  static TweenManager* For(Object* target);
  // Starts running a new tween from the next tween update.
  void Add(std::shared_ptr<TweenCore> tween);

  // Kills (optionally completing) every tween on `target`; returns how many. No target: none.
  int Kill(Object* target, bool complete = false);
  int Complete(Object* target);
  int KillAll(bool complete = false);
  int Count() const;
  // Whether a tween or sequence that ends by itself is still there (paused ones too): every one
  // but those looping forever.
  bool AnyEndingByItself() const;
  // The same, of the tweens on the tree of `root` (see TweenCore::TargetsUnder): what an object
  // and its children have still to play out.
  bool AnyEndingByItselfUnder(const GameObject& root) const;
  bool IsTweening(Object* target) const;

 private:
  template <class F>
  int ForEachOn(Object* target, F&& action);
  void Compact();

  std::vector<std::shared_ptr<TweenCore>> tweens_;
  int iterating_ = 0;
  bool added_ = false;
  bool ended_ = false;  // some tween ended or joined a sequence since the last compaction
};

}  // namespace engine
