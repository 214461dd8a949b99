#pragma once
// The state `dump` writes and `expect` reads: one JSON object built from named key providers.
//
// The driver registers the keys it knows (frame, time, seed, sounds, log); the game registers
// its own (screen, board, tray, score, panels, ...) through GameHooks::RegisterState. Keys keep the
// order they were first registered in; registering a key again replaces its provider in place.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace driver {

class StateDump {
 public:
  using Provider = std::function<nlohmann::ordered_json()>;

  void Set(const std::string& key, Provider provider);
  void Remove(const std::string& key);
  bool Has(const std::string& key) const;
  nlohmann::ordered_json Build() const;
  // The state as one line of JSON (invalid UTF-8 in texts is replaced, never thrown on).
  std::string Line() const;

 private:
  std::vector<std::pair<std::string, Provider>> providers_;
};

}  // namespace driver
