#include "platform/sdl/SdlAudioOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "platform/audio/ClipSynth.h"
#include "platform/audio/MusicSynth.h"
#include "platform/sdl/MixerLibrary.h"

namespace platform {
namespace {

bool OpenMixer(const MixerLibrary& mix) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (mix.OpenAudio(ClipSynth::kSampleRate, AUDIO_S16SYS, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

// Maps 0..1 to SDL_mixer's integer range of 0..128, so 0.5 becomes 64; values outside are clamped
// first.
int MixVolume(float volume) { return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

SdlAudioOutput::SdlAudioOutput(bool dummyDevice)
    : dummyDevice_(dummyDevice), channelVoice_(kChannels, 0), pitched_(kChannels, nullptr) {}

// The mixer opens at the first sound: nothing plays before the first frame, which need not wait
// for SDL_mixer's libraries, SDL's audio or the device.
bool SdlAudioOutput::EnsureOpen() {
  if (tried_) return open_;
  tried_ = true;
  mix_ = MixerLibrary::Get();
  if (mix_ == nullptr) return false;  // silent, as without a device (the loader said why)
  if (dummyDevice_) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool ok = OpenMixer(*mix_);
  if (!ok) {
    // No device (or none SDL can open): the game goes on silently on the dummy driver.
    const std::string why = SDL_GetError();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ok = OpenMixer(*mix_);
    engine::Log::Warning("No audio device (" + why + "); the game plays silently");
  }
  if (!ok) return false;
  open_ = true;
  mix_->AllocateChannels(kChannels);
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (mix_->QuerySpec(&rate, &format, &channels) != 0 && format == AUDIO_S16SYS && channels > 0) {
    stream_.rate = rate;
    stream_.channels = channels;
    mix_->HookMusic(&SdlAudioOutput::StreamHook, this);
  } else {
    engine::Log::Warning("Audio device format is not 16-bit; the music is not played");
  }
  return true;
}

SdlAudioOutput::~SdlAudioOutput() {
  if (!open_) return;
  // Unhooked and halted under the mixer's lock: the audio thread reads neither this object nor
  // its chunks any more, and mixes silence until the device closes.
  mix_->HookMusic(nullptr, nullptr);
  mix_->HaltChannel(-1);
  for (auto& [clip, chunk] : chunks_) mix_->FreeChunk(chunk);
  for (Mix_Chunk* chunk : pitched_)
    if (chunk != nullptr) mix_->FreeChunk(chunk);
  if (leaveOpen_) return;
  mix_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Runs on the audio thread with the mixer locked; the buffer comes in silent and the effects'
// channels are mixed on top afterwards.
void SdlAudioOutput::StreamHook(void* self, unsigned char* bytes, int length) {
  Stream& s = static_cast<SdlAudioOutput*>(self)->stream_;
  // Returning leaves the block silent and the position untouched, so a resumed track goes on where
  // it paused.
  if (s.voice.load() == 0 || s.paused.load()) return;
  if (const int start = s.start.load(); start != s.started) {
    // A new start fades in from silence over its first block.
    s.started = start;
    s.position = 0;
    s.heard = 0;
  }
  const int frames = length / (2 * s.channels);
  if (frames <= 0) return;
  // Track samples per device frame: at 48000 Hz this is 0.91875, so 1024 frames cover 940.8
  // samples. The span is then 941 + 2 = 943, which leaves room for the j + 1 read below.
  const double step = static_cast<double>(ClipSynth::kSampleRate) / s.rate;
  const int64_t first = s.position;
  const int span = static_cast<int>(std::ceil(frames * step)) + 2;
  s.block.resize(static_cast<size_t>(span));
  MusicSynth::Render(first, s.block.data(), span);
  const float target = s.volume.load();
  auto* out = reinterpret_cast<int16_t*>(bytes);
  for (int i = 0; i < frames; ++i) {
    const double pos = i * step;
    const size_t j = static_cast<size_t>(pos);
    const float frac = static_cast<float>(pos - static_cast<double>(j));
    // The gain moves in a straight line from the last block's volume and reaches the target
    // exactly on the final frame, which avoids a click when the volume jumps.
    const float gain = s.heard + (target - s.heard) * static_cast<float>(i + 1) / static_cast<float>(frames);
    const float v = (s.block[j] + (s.block[j + 1] - s.block[j]) * frac) * gain;
    const auto q = static_cast<int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    for (int c = 0; c < s.channels; ++c) out[i * s.channels + c] = q;
  }
  s.heard = target;
  // Wrapping at the loop length keeps the position bounded however long the track runs.
  s.position = (first + static_cast<int64_t>(std::lround(frames * step))) % MusicSynth::kLoopSamples;
}

Mix_Chunk* SdlAudioOutput::Load(const std::string& clip, const std::vector<float>& samples) {
  auto wav = ClipSynth::ToWav(samples);
  Mix_Chunk* chunk = mix_->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (chunk == nullptr) engine::Log::Error("Clip " + clip + ": " + SDL_GetError());
  return chunk;
}

Mix_Chunk* SdlAudioOutput::Chunk(const std::string& clip, int pitchStep) {
  auto samples = ClipSynth::Shared(clip);
  if (!samples) return nullptr;
  // A pitched play gets a copy of its own, dropped when its channel takes the next sound: the
  // random pitches would otherwise fill a cache one step at a time for the whole session.
  if (pitchStep != 100) return Load(clip, ClipSynth::Resample(*samples, static_cast<float>(pitchStep) / 100.0f));
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  return chunks_[clip] = Load(clip, *samples);
}

int SdlAudioOutput::Play(const std::string& clip, float volume, float pitch, bool loop) {
  if (!EnsureOpen()) return 0;
  if (ClipSynth::IsStreamed(clip)) {
    stream_.volume.store(std::clamp(volume, 0.0f, 1.0f));
    stream_.paused.store(false);
    stream_.start.fetch_add(1);
    const int voice = nextVoice_++;
    stream_.voice.store(voice);
    return voice;
  }
  const int pitchStep = std::clamp(static_cast<int>(std::lround(pitch * 100.0f)), 10, 400);
  const bool owned = pitchStep != 100;
  Mix_Chunk* chunk = Chunk(clip, pitchStep);
  if (chunk == nullptr) {
    engine::Log::Warning("No clip named " + clip);
    return 0;
  }
  int channel = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (channel < 0 || channel >= kChannels) {
    if (owned) mix_->FreeChunk(chunk);
    return 0;
  }
  // The channel was free, so the copy it played before is heard no more.
  Mix_Chunk*& held = pitched_[static_cast<size_t>(channel)];
  if (held != nullptr) mix_->FreeChunk(held);
  held = owned ? chunk : nullptr;
  mix_->Volume(channel, MixVolume(volume));
  int voice = nextVoice_++;
  channelVoice_[static_cast<size_t>(channel)] = voice;
  return voice;
}

int SdlAudioOutput::Channel(int voice) const {
  // Idle slots hold 0, so an id of 0 must be turned away before the search or it would match one
  // of them.
  if (!open_ || voice <= 0) return -1;
  auto it = std::find(channelVoice_.begin(), channelVoice_.end(), voice);
  if (it == channelVoice_.end()) return -1;
  return static_cast<int>(it - channelVoice_.begin());
}

void SdlAudioOutput::Stop(int voice) {
  if (voice != 0 && stream_.voice.load() == voice) {
    stream_.voice.store(0);
    return;
  }
  int ch = Channel(voice);
  if (ch < 0) return;
  mix_->HaltChannel(ch);
  channelVoice_[static_cast<size_t>(ch)] = 0;
}

void SdlAudioOutput::Pause(int voice) {
  if (voice != 0 && stream_.voice.load() == voice) {
    stream_.paused.store(true);
    return;
  }
  if (int ch = Channel(voice); ch >= 0) mix_->Pause(ch);
}

void SdlAudioOutput::Resume(int voice) {
  if (voice != 0 && stream_.voice.load() == voice) {
    stream_.paused.store(false);
    return;
  }
  if (int ch = Channel(voice); ch >= 0) mix_->Resume(ch);
}

void SdlAudioOutput::SetVolume(int voice, float volume) {
  if (voice != 0 && stream_.voice.load() == voice) {
    stream_.volume.store(std::clamp(volume, 0.0f, 1.0f));
    return;
  }
  if (int ch = Channel(voice); ch >= 0) mix_->Volume(ch, MixVolume(volume));
}

bool SdlAudioOutput::IsPlaying(int voice) const {
  // The streamed track loops until stopped; a paused voice still counts as playing, as an engine
  // audio source expects.
  if (voice != 0 && stream_.voice.load() == voice) return true;
  int ch = Channel(voice);
  return ch >= 0 && mix_->Playing(ch) != 0;
}

int SdlAudioOutput::ChunksHeld() const {
  const auto copies = std::count_if(pitched_.begin(), pitched_.end(), [](Mix_Chunk* c) { return c != nullptr; });
  return static_cast<int>(chunks_.size()) + static_cast<int>(copies);
}

float SdlAudioOutput::ClipLength(const std::string& clip) const {
  return static_cast<float>(ClipSynth::LengthSeconds(clip));
}

}  // namespace platform
