#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/sdl/ClipSynth.h"

namespace platform {

SdlAudioOutput::SdlAudioOutput(bool dummyDevice) : dummyDevice_(dummyDevice), channelVoice_(kChannels, 0) {}

bool SdlAudioOutput::Open() {
  // The device is opened for the first sound, not at start-up: a launch that plays nothing (and
  // its quit) does not wait for a sound device at all.
  if (tried_) return open_;
  tried_ = true;
  if (dummyDevice_) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  if (!ok) {
    engine::Log::Warning(std::string("No audio device (") + Mix_GetError() + "); sounds play silently");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) == 0;
  }
  if (!ok) {
    engine::Log::Error(std::string("Audio: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open_ = true;
  Mix_AllocateChannels(kChannels);
  return true;
}

const std::vector<float>* SdlAudioOutput::Samples(const std::string& clip) const {
  // Made when first asked for: the start-up does not wait for sounds nobody has played yet.
  auto it = samples_.find(clip);
  if (it != samples_.end()) return &it->second;
  const auto& names = ClipSynth::ClipNames();
  if (std::find(names.begin(), names.end(), clip) == names.end()) return nullptr;
  return &samples_.emplace(clip, ClipSynth::Make(clip)).first->second;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioOutput::Chunk(const std::string& clip, float pitch) {
  const std::vector<float>* source = Samples(clip);
  if (source == nullptr) return nullptr;
  int step = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
  auto key = std::make_pair(clip, step);
  auto it = chunks_.find(key);
  if (it != chunks_.end()) return it->second;
  auto wav = ClipSynth::ToWav(step == 100 ? *source : ClipSynth::Resample(*source, step / 100.0f));
  Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk == nullptr) engine::Log::Error("Clip " + clip + ": " + Mix_GetError());
  chunks_[key] = chunk;
  return chunk;
}

int SdlAudioOutput::Play(const std::string& clip, float volume, float pitch, bool loop) {
  if (!Open()) return 0;
  if (Samples(clip) == nullptr) {
    engine::Log::Warning("No clip named " + clip);
    return 0;
  }
  Mix_Chunk* chunk = Chunk(clip, pitch);
  if (chunk == nullptr) return 0;
  int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
  if (channel < 0 || channel >= kChannels) return 0;
  Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  int voice = nextVoice_++;
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

int SdlAudioOutput::Channel(int voice) const {
  if (!open_ || voice <= 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  if (it == channelVoice_.end()) return -1;
  return static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioOutput::Stop(int voice) {
  int ch = Channel(voice);
  if (ch < 0) return;
  Mix_HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = 0;
}

void SdlAudioOutput::Pause(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Pause(ch);
}

void SdlAudioOutput::Resume(int voice) {
  if (int ch = Channel(voice); ch >= 0) Mix_Resume(ch);
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
  if (int ch = Channel(voice); ch >= 0)
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

bool SdlAudioOutput::IsPlaying(int voice) const {
  int ch = Channel(voice);
  // A paused voice still counts as playing, as an engine audio source expects.
  return ch >= 0 && Mix_Playing(ch) != 0;
}

float SdlAudioOutput::ClipLength(const std::string& clip) const {
  const std::vector<float>* samples = Samples(clip);
  return samples == nullptr ? 0.0f : static_cast<float>(samples->size()) / ClipSynth::kSampleRate;
}

}  // namespace platform
