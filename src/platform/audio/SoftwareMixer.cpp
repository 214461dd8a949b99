/*
 * Keeps the voices in a map by id and mixes them block by block. Play adds a voice, Pause, Resume
 * and SetVolume change its fields, and Advance does the work of both Render and Skip: given a
 * buffer it adds each voice's samples, then it moves the unpaused voices on and erases those that
 * ended. Effects are read from shared vectors, while the music is rendered into scratch_ for just
 * the stretch a block needs.
 */
#include "platform/audio/SoftwareMixer.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/Log.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicSynth.h"

namespace platform {

int SoftwareMixer::Play(const std::string& clip, float volume, float pitch, bool loop) {
  Voice v;
  if (ClipSynth::IsStreamed(clip)) {
    v.length = static_cast<double>(MusicSynth::kLoopSamples);
  } else {
    v.samples = ClipSynth::Shared(clip);
    if (!v.samples) {
      // Static, so a missing name is logged once for the whole run, not at every Play.
      static std::set<std::string> warned;
      if (warned.insert(clip).second) engine::Log::Warning("No clip named " + clip + "; it plays nothing");
      return 0;
    }
    v.length = static_cast<double>(v.samples->size());
  }
  v.pitch = std::clamp(pitch, 0.1f, 4.0f);
  // Both get the same value, so a new voice starts at its volume instead of gliding up from 0.
  v.volume = v.target = std::max(0.0f, volume);
  v.loop = loop;
  const int id = nextVoice_++;
  voices_.emplace(id, std::move(v));
  return id;
}

void SoftwareMixer::Stop(int voice) { voices_.erase(voice); }

void SoftwareMixer::Pause(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = true;
}

void SoftwareMixer::Resume(int voice) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.paused = false;
}

void SoftwareMixer::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.target = std::max(0.0f, volume);
}

// A paused voice still exists and can be resumed, so it counts; an ended one is gone.
bool SoftwareMixer::IsPlaying(int voice) const { return voices_.find(voice) != voices_.end(); }

float SoftwareMixer::ClipLength(const std::string& clip) const {
  return static_cast<float>(ClipSynth::LengthSeconds(clip));
}

void SoftwareMixer::Render(float* out, int count) {
  if (count <= 0) return;
  std::fill(out, out + count, 0.0f);
  Advance(count, out);
  for (int i = 0; i < count; ++i) {
    if (out[i] > 1.0f || out[i] < -1.0f) {
      out[i] = std::clamp(out[i], -1.0f, 1.0f);
      ++clamped_;
    }
  }
}

void SoftwareMixer::Skip(int count) {
  if (count > 0) Advance(count, nullptr);
}

void SoftwareMixer::Advance(int count, float* out) {
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = it->second;
    if (v.paused) {
      // A volume set during a pause takes hold at once, with no glide after resuming.
      v.volume = v.target;
      ++it;
      continue;
    }
    const double end = v.position + count * static_cast<double>(v.pitch);
    if (out != nullptr) {
      // The stretch of the clip this block reads, plus one sample to interpolate towards.
      const int64_t first = static_cast<int64_t>(std::floor(v.position));
      // At position 10.5, pitch 1.5 and count 4, end is 16.5 and span is 16 - 10 + 2 = 8, covering
      // samples 10 to 17.
      const int span = static_cast<int>(static_cast<int64_t>(std::floor(end)) - first) + 2;
      const float* source = nullptr;
      int64_t base = 0;
      if (!v.samples) {
        scratch_.resize(static_cast<size_t>(span));
        MusicSynth::Render(first, scratch_.data(), span);
        source = scratch_.data();
        base = first;
      }
      const auto sampleAt = [&](int64_t index) -> float {
        if (source != nullptr) return source[index - base];
        const int64_t size = static_cast<int64_t>(v.samples->size());
        // The sample after the last is the first, so interpolation runs across the loop's join.
        if (v.loop) index %= size;
        return index < size ? (*v.samples)[static_cast<size_t>(index)] : 0.0f;
      };
      for (int i = 0; i < count; ++i) {
        const double pos = v.position + i * static_cast<double>(v.pitch);
        if (!v.loop && pos >= v.length) break;
        const int64_t j = static_cast<int64_t>(pos);
        const float frac = static_cast<float>(pos - static_cast<double>(j));
        const float a = sampleAt(j), b = sampleAt(j + 1);
        // Reaches the target on the block's last sample: from 0 to 1 over 4 samples the gains are
        // 0.25, 0.5, 0.75 and 1.
        const float gain = v.volume + (v.target - v.volume) * static_cast<float>(i + 1) / static_cast<float>(count);
        out[i] += (a + (b - a) * frac) * gain;
      }
    }
    // Done for skipped blocks too, so Skip leaves the voices as Render would.
    v.volume = v.target;
    v.position = v.loop ? std::fmod(end, v.length) : end;
    it = (!v.loop && v.position >= v.length) ? voices_.erase(it) : std::next(it);
  }
}

}  // namespace platform
