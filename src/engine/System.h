#pragma once
// A part of the engine that takes its turn in the frame: input, physics, tweens, drawing.
// The engine's own systems are made with the world, so none is missing on the first frame; others
// are made on first use (World::GetSystem). Systems run in the order they were made.

namespace engine {

class World;
class GameObject;

class System {
 public:
  virtual ~System() = default;
  virtual void OnInput(World&) {}
  virtual void OnPhysics(World&) {}
  virtual void OnTweens(World&) {}
  virtual void OnDraw(World&) {}
  // Called at the end of the frame for each object about to be freed.
  virtual void OnObjectDestroyed(GameObject&) {}
  // Whether the system has work for the next frame that nothing in the world has asked for yet
  // (see World::SecondsUntilDue): input waiting to be read, a tween not yet run.
  virtual bool WantsNextFrame() const { return false; }
};

}  // namespace engine
