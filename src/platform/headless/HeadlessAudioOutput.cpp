/*
 * Simulates playback by time alone: Play notes the start and works out a duration, and IsPlaying
 * compares the clock with them whenever asked. Stopped or finished voices stay in the table until
 * a later Play sweeps them out, so VolumeOf can still answer for them meanwhile.
 */
#include "platform/headless/HeadlessAudioOutput.h"

#include <algorithm>

namespace platform {
namespace {
constexpr double kTimeEpsilon = 1e-7;  // a clip of 0.5 s ends after exactly 30 frames of 1/60 s
}

int HeadlessAudioOutput::Play(const std::string& clip, float volume, float pitch, bool loop) {
  if (clip.empty()) return 0;
  int id = nextVoice_++;
  Voice v;
  v.start = Now();
  // Fixed at the start, so lengths registered later do not touch this voice. A 0.5 s clip at pitch
  // 2 lasts 0.25 s; the floor of 0.01 keeps the division valid for pitch 0.
  v.duration = ClipLength(clip) / std::max(0.01f, pitch);
  v.volume = volume;
  v.loop = loop;
  voices_[id] = v;
  plays_.push_back(PlayRecord{clip, volume, pitch, loop, clock_.frameCount, id});
  // Voices long over are forgotten so a long soak keeps a small table.
  for (auto it = voices_.begin(); it != voices_.end();)
    it = it->first != id && !IsPlaying(it->first) && !it->second.paused ? voices_.erase(it) : std::next(it);
  return id;
}

void HeadlessAudioOutput::Stop(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.stopped = true;
}

void HeadlessAudioOutput::Pause(int voice) {
  auto it = voices_.find(voice);
  // A second Pause must not move pausedAt, or the time between the two would count as played.
  if (it == voices_.end() || it->second.paused || it->second.stopped) return;
  it->second.paused = true;
  it->second.pausedAt = Now();
}

void HeadlessAudioOutput::Resume(int voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || !it->second.paused) return;
  it->second.paused = false;
  // Shifts the start by the time spent paused: started at 1, paused at 1.2 and resumed at 3, it
  // becomes 2.8, so 0.2 s still count as played.
  it->second.start += Now() - it->second.pausedAt;
}

void HeadlessAudioOutput::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

bool HeadlessAudioOutput::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  const Voice& v = it->second;
  if (v.stopped || v.paused) return false;
  return v.loop || Now() - v.start + kTimeEpsilon < v.duration;
}

float HeadlessAudioOutput::ClipLength(const std::string& clip) const {
  auto it = lengths_.find(clip);
  return it != lengths_.end() ? it->second : defaultLength_;
}

float HeadlessAudioOutput::VolumeOf(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() ? it->second.volume : -1.0f;
}

int HeadlessAudioOutput::PlayingCount() const {
  int n = 0;
  for (const auto& [id, v] : voices_)
    if (IsPlaying(id)) ++n;
  return n;
}

}  // namespace platform
