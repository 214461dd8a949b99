#pragma once
// A sound by name. Clips are made by the backend (synthesized at start-up by the window backend,
// lengths only in headless runs); the engine and the game refer to them by name alone.
#include <string>
#include <utility>

namespace engine {

class AudioClip {
 public:
  AudioClip() = default;
  AudioClip(std::string name) : name_(std::move(name)) {}  // NOLINT: a clip is its name
  AudioClip(const char* name) : name_(name) {}             // NOLINT: a clip is its name

  const std::string& name() const { return name_; }
  bool empty() const { return name_.empty(); }
  bool operator==(const AudioClip&) const = default;

 private:
  std::string name_;
};

}  // namespace engine
