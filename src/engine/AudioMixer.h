#pragma once
// The audio mixer: named groups whose volumes multiply down the tree, and exposed parameters in
// decibels that drive those volumes. -80 dB is silence, 0 dB full volume, up to +20 dB of boost;
// a parameter's linear gain is 10^(dB/20), with -80 dB read as exactly 0.
//
// It starts with the groups "Master" (parameter "MasterVolume"), and "Music" ("MusicVolume") and
// "SFX" ("SFXVolume") under it. A source naming a group the mixer does not know plays through
// "Master" (with one warning per name). FadeTo() moves a parameter linearly in dB on the frame
// clock (advanced by the Audio system with unscaled time, so fades go on while the game is paused)
// and ends exactly on its target.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace engine {

class AudioMixer {
 public:
  static constexpr float kSilenceDb = -80;
  static constexpr float kMaxDb = 20;

  AudioMixer();

  // A group under `parent` ("" for a top group) whose volume follows `volumeParameter` ("" for
  // none); the parameter is exposed at 0 dB when new.
  void AddGroup(const std::string& name, const std::string& parent, const std::string& volumeParameter);
  bool HasGroup(std::string_view name) const;
  void ExposeParameter(const std::string& name, float db = 0);

  // False when the parameter is not exposed. Values are clamped to [-80, 20] dB; setting a
  // parameter stops a fade running on it.
  bool SetFloat(std::string_view name, float db);
  bool GetFloat(std::string_view name, float& db) const;

  // Moves the parameter to `targetDb` over `seconds` (at once when seconds <= 0), replacing a
  // fade already running on it. False when the parameter is not exposed.
  bool FadeTo(std::string_view name, float targetDb, float seconds);
  bool IsFading(std::string_view name) const;
  void Advance(float seconds);

  // The linear gain of a group: its parameter's gain times that of every group above it.
  float GroupGain(std::string_view group) const;

  static float DbToLinear(float db);
  static float LinearToDb(float linear);

 private:
  struct Group {
    std::string parent;
    std::string parameter;
  };
  struct Fade {
    float from = 0;
    float to = 0;
    float duration = 0;
    float elapsed = 0;
  };

  std::map<std::string, Group, std::less<>> groups_;
  std::map<std::string, float, std::less<>> parameters_;
  std::map<std::string, Fade, std::less<>> fades_;
  mutable std::set<std::string, std::less<>> warnedGroups_;
};

}  // namespace engine
