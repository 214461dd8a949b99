/*
 * Each hook override passes its fixed name to Write, which appends one line to a list the caller
 * supplies. Recorders given the same list show how hooks interleave across objects.
 */
#pragma once
// A component that writes every lifecycle hook it receives, as "name:Hook", into a shared list.
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace testutil {

using HookLog = std::vector<std::string>;

class HookRecorder : public engine::Cloneable<HookRecorder> {
 public:
  explicit HookRecorder(HookLog* log, std::string name = "") : log_(log), name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  bool recordUpdates = true;

 protected:
  void Awake() override { Write("Awake"); }
  void OnEnable() override { Write("OnEnable"); }
  void Start() override { Write("Start"); }
  void Update() override {
    if (recordUpdates) Write("Update");
  }
  void LateUpdate() override {
    if (recordUpdates) Write("LateUpdate");
  }
  void OnDisable() override { Write("OnDisable"); }
  void OnDestroy() override { Write("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Write(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Write("Quit"); }

 private:
  // An unnamed recorder looks up its object's name at each call, so an object "a" gives "a:Awake".
  void Write(const char* hook) { log_->push_back((name_.empty() ? gameObject().name() : name_) + ":" + hook); }
  // Not owned: the list must outlive each recorder, since OnDestroy still writes to it. Copies of
  // a recorder share it.
  HookLog* log_;
  std::string name_;
};

}  // namespace testutil
