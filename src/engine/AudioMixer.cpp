/*
 * Keeps three tables by name: groups, parameter levels in decibels, and running fades. Fades write
 * their progress into the parameter table, and GroupGain reads only that table, so it needs no
 * knowledge of fades. Both ends of a fade come from clamped values, which keeps the steps between
 * them in range too.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace engine {

AudioMixer::AudioMixer() {
  AddGroup("Master", "", "MasterVolume");
  AddGroup("Music", "Master", "MusicVolume");
  AddGroup("SFX", "Master", "SFXVolume");
}

void AudioMixer::AddGroup(const std::string& name, const std::string& parent, const std::string& volumeParameter) {
  groups_[name] = Group{parent, volumeParameter};
  // A parameter that exists keeps its level, so groups can share one and adding a group again does
  // not reset its volume.
  if (!volumeParameter.empty() && parameters_.find(volumeParameter) == parameters_.end())
    ExposeParameter(volumeParameter, 0);
}

bool AudioMixer::HasGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }

void AudioMixer::ExposeParameter(const std::string& name, float db) {
  parameters_[name] = std::clamp(db, kSilenceDb, kMaxDb);
}

bool AudioMixer::SetFloat(std::string_view name, float db) {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  // Clamping would let NaN through, since its comparisons are all false, and it would then spread
  // into every gain computed from this parameter.
  if (std::isnan(db)) {
    Log::Warning("Audio mixer parameter " + std::string(name) + " set to a value that is not a number; ignored");
    return false;
  }
  it->second = std::clamp(db, kSilenceDb, kMaxDb);
  // A fade left running would overwrite the new value on the next Advance.
  if (auto f = fades_.find(name); f != fades_.end()) fades_.erase(f);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& db) const {
  auto it = parameters_.find(name);
  if (it == parameters_.end()) return false;
  db = it->second;
  return true;
}

bool AudioMixer::FadeTo(std::string_view name, float targetDb, float seconds) {
  auto it = parameters_.find(name);
  if (it == parameters_.end() || std::isnan(targetDb)) return false;
  float target = std::clamp(targetDb, kSilenceDb, kMaxDb);
  // Written as a negation so that a NaN duration also takes the immediate path; SetFloat then
  // removes a running fade as well.
  if (!(seconds > 0)) return SetFloat(name, target);
  // Starts from the present level, even in the middle of another fade, so the volume does not
  // jump. From 0 to -20 dB over 2 s, 0.5 s of advancing gives t = 0.25 and -5 dB.
  fades_.insert_or_assign(std::string(name), Fade{it->second, target, seconds, 0});
  return true;
}

bool AudioMixer::IsFading(std::string_view name) const { return fades_.find(name) != fades_.end(); }

void AudioMixer::Advance(float seconds) {
  for (auto it = fades_.begin(); it != fades_.end();) {
    Fade& f = it->second;
    f.elapsed += std::max(0.0f, seconds);
    // A fade of 0.5 s ends on the 30th frame of 1/60 s although the float sum falls just short.
    float t = f.elapsed + 1e-5f >= f.duration ? 1.0f : f.elapsed / f.duration;
    // The last step lands on the target itself, not on a rounded sum.
    parameters_[it->first] = t >= 1 ? f.to : f.from + (f.to - f.from) * t;
    it = t >= 1 ? fades_.erase(it) : std::next(it);
  }
}

// With Music and Master both at -20 dB, Music gets 0.1 x 0.1 = 0.01.
float AudioMixer::GroupGain(std::string_view group) const {
  auto it = groups_.find(group);
  if (it == groups_.end()) {
    if (warnedGroups_.insert(std::string(group)).second)
      Log::Warning("Audio mixer has no group '" + std::string(group) + "'; it plays through Master");
    it = groups_.find("Master");
  }
  float gain = 1;
  // Walk up the tree; the depth bound guards against a group made its own ancestor.
  for (int depth = 0; it != groups_.end() && depth < 32; ++depth) {
    if (!it->second.parameter.empty()) {
      auto p = parameters_.find(it->second.parameter);
      if (p != parameters_.end()) gain *= DbToLinear(p->second);
    }
    if (it->second.parent.empty()) break;
    it = groups_.find(it->second.parent);
  }
  return gain;
}

float AudioMixer::DbToLinear(float db) {
  // The formula alone would give 0.0001 at -80 dB, which is not quite silent.
  if (db <= kSilenceDb) return 0;
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::LinearToDb(float linear) {
  // Handled first because the logarithm of zero is minus infinity and that of a negative number is
  // NaN.
  if (linear <= 0) return kSilenceDb;
  return std::clamp(20.0f * std::log10(linear), kSilenceDb, kMaxDb);
}

}  // namespace engine
