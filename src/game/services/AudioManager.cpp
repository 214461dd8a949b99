#include "game/services/AudioManager.h"

#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "game/base/ConstanceAndTags.h"
#include "game/base/Logging.h"
#include "game/services/RecentNames.h"

namespace Vantile {

namespace {

constexpr std::string_view KeyIsSound = "isSound";
constexpr std::string_view KeyIsMusic = "isMusic";
constexpr std::string_view MasterVolume = "MasterVolume";
constexpr std::string_view MusicVolume = "MusicVolume";

std::mutex& PlayedMutex() {
  static std::mutex m;
  return m;
}
// Each use of this list is made with PlayedMutex held.
RecentNames& PlayedList() {
  static RecentNames list(AudioManager::PlayedClipsKept);
  return list;
}

}  // namespace

void AudioManager::PlayAudioClip(std::string_view audioClipName, float volume, float pitch) {
  AudioManager* manager = Instance();
  if (manager == nullptr) return;
  // The clip made from the name serves only for comparison; PlayClip plays the matching entry of
  // its own list.
  manager->PlayClip(engine::AudioClip(std::string(audioClipName)), volume, pitch);
}

// A clip that matches no entry of clips is dropped without a log line. Only a clip handed to a
// source enters the played list, and the return after the first match keeps a duplicate entry from
// playing twice.
void AudioManager::PlayClip(const engine::AudioClip& clip, float volume, float pitch) {
  engine::AudioSource* source = GetNextAvailableFxSource();
  if (!IsSound() || source == nullptr) return;  // sound off, or every source busy: dropped
  for (const engine::AudioClip& known : clips) {
    if (known != clip) continue;
    // The pitch belongs to the source and stays from its previous effect, so it is set before each
    // play.
    source->pitch = pitch;
    source->PlayOneShot(known, volume);
    std::lock_guard lock(PlayedMutex());
    PlayedList().Add(known.name());
    return;
  }
}

// A switch of the wrong type is logged and reset to its default; a missing one is written.
int AudioManager::ReadSwitch(std::string_view key, int defaultValue) {
  if (!engine::PlayerPrefs::HasKey(key)) {
    engine::PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
  }
  const int a = engine::PlayerPrefs::GetInt(key, -1);
  const int b = engine::PlayerPrefs::GetInt(key, -2);
  if (a != b) {
    Logging::LogWarning("Stored setting \"" + std::string(key) + "\" is not an integer; using " +
                        std::to_string(defaultValue));
    engine::PlayerPrefs::SetInt(key, defaultValue);
    return defaultValue;
  }
  return a;
}

// Only a stored 0 mutes: the sound is what a player hears unless they switched it off.
bool AudioManager::IsSound() { return ReadSwitch(KeyIsSound, 1) != 0; }
void AudioManager::SetIsSound(bool on) { engine::PlayerPrefs::SetInt(KeyIsSound, on ? 1 : 0); }
bool AudioManager::IsMusic() { return ReadSwitch(KeyIsMusic, 0) == 1; }
void AudioManager::SetIsMusic(bool on) { engine::PlayerPrefs::SetInt(KeyIsMusic, on ? 1 : 0); }

void AudioManager::ApplyGlobalMute(bool isMuted) {
  if (isMuted) {
    StartFadeMaster(engine::AudioMixer::kSilenceDb);
    StartFadeMusic(engine::AudioMixer::kSilenceDb, true);
    return;
  }
  // Unmuting brings the music back only if its own switch is on, while the master volume returns
  // either way.
  if (IsMusic()) StartFadeMusic(0, false);
  StartFadeMaster(0);
}

void AudioManager::ApplyMusicMute(bool isMuted) {
  if (isMuted) {
    StartFadeMusic(engine::AudioMixer::kSilenceDb, true);
    return;
  }
  // With the sound off the music stays silent; a later ApplyGlobalMute(false) starts it if its
  // switch is on.
  if (!IsSound()) return;
  StartFadeMusic(0, false);
}

void AudioManager::StartFadeMaster(float target) {
  // Two fades on one volume would overwrite each other every frame, so the old one is stopped
  // first. The new one starts from the value the mixer has by then, which avoids a jump.
  StopRoutine(coMasterFade);
  coMasterFade = StartRoutine(FadeMaster(target));
}

void AudioManager::StartFadeMusic(float target, bool pause) {
  // Stopping a fade-out also cancels the pause at its end, so music switched off and quickly on
  // again keeps playing.
  StopRoutine(coMusicFade);
  coMusicFade = StartRoutine(FadeMusic(target, pause));
}

// The stored switches are not read here; the argument alone decides. Turning the loop off pauses
// at once, without a fade.
void AudioManager::StartInGameLoop(bool isMusic) {
  if (!isMusic) {
    PauseInGameMusicLoop();
    return;
  }
  StartFadeMusic(0, false);
}

void AudioManager::PauseInGameMusicLoop() {
  if (engine::AudioSource* music = musicSource.Get()) music->Pause();
}

// Resuming after an ad must not bring back music the player switched off.
void AudioManager::UnpauseInGameMusicLoop() {
  if (IsSound() && IsMusic()) ResumeMusicSource();
}

void AudioManager::ResumeMusicSource() {
  engine::AudioSource* music = musicSource.Get();
  if (music == nullptr) return;
  // A track that was never started has nothing to resume; it starts instead.
  if (music->isPaused())
    music->UnPause();
  else if (!music->isPlaying())
    music->Play();
}

// Searches in pool order and skips references that are empty: with the first two sources busy, the
// third is returned.
engine::AudioSource* AudioManager::GetNextAvailableFxSource() const {
  for (const auto& ref : fxSources)
    if (engine::AudioSource* s = ref.Get(); s != nullptr && !s->isPlaying()) return s;
  return nullptr;
}

std::vector<std::string> AudioManager::PlayedClips() {
  std::lock_guard lock(PlayedMutex());
  return PlayedList().All();
}

void AudioManager::ClearPlayedClips() {
  std::lock_guard lock(PlayedMutex());
  PlayedList().Clear();
}

void AudioManager::Awake() {
  // The object that woke last becomes the one PlayAudioClip uses.
  audioManager = this;
  if (fxSources.empty()) {
    for (int i = 0; i < FxSourceCount; ++i) {
      auto* source = gameObject().AddComponent<engine::AudioSource>();
      source->outputAudioMixerGroup = "SFX";
      fxSources.emplace_back(source);
    }
  }
  if (clips.empty()) {
    for (std::string_view name :
         {ConstanceAndTags::AUDIO_CLICK, ConstanceAndTags::AUDIO_GAME_OVER, ConstanceAndTags::AUDIO_NO_MORE_MOVES,
          ConstanceAndTags::AUDIO_OBJECT_PLACE, ConstanceAndTags::AUDIO_PAUSE, ConstanceAndTags::AUDIO_LINE_CLEAR,
          ConstanceAndTags::AUDIO_MULTIPLE_ROW_CLEAR, ConstanceAndTags::AUDIO_PIECE_CANT_FIT})
      clips.emplace_back(std::string(name));
  }
}

void AudioManager::Start() {
  const bool sound = IsSound();
  ApplyGlobalMute(!sound);
  // Unmuting leaves the music alone when its switch is off, so a track that is already playing
  // must be paused here.
  if (!IsMusic()) {
    PauseInGameMusicLoop();
    return;
  }
  // With the sound off the music stays faded out and paused, as it does when the sound is
  // switched off during play; switching the sound on brings it back.
  if (sound) StartFadeMusic(0, false);
}

engine::Routine AudioManager::FadeMaster(float target) {
  float from = 0;
  if (!Mixer().GetFloat(MasterVolume, from)) co_return;
  co_await FadeMixerValue(MasterVolume, from, target);
  // Reached only when the fade runs to its end, so the handle no longer refers to a finished
  // routine.
  coMasterFade = {};
}

engine::Routine AudioManager::FadeMusic(float target, bool pause) {
  // The track must run before the volume rises, or the fade would pass unheard.
  if (!pause) ResumeMusicSource();
  float from = 0;
  if (!Mixer().GetFloat(MusicVolume, from)) co_return;
  co_await FadeMixerValue(MusicVolume, from, target);
  // Pausing comes after the fade; earlier it would cut the music off at full volume.
  if (pause) PauseInGameMusicLoop();
  coMusicFade = {};
}

// Runs as a nested routine of the fade that owns it: stopping that fade stops this one too, and
// the caller goes on in the frame the value arrives.
engine::Routine AudioManager::FadeMixerValue(std::string_view parameter, float from, float target) {
  engine::AudioMixer& mixer = Mixer();
  float current = from;
  float elapsed = 0;
  // The exact comparison is sound because the last step assigns target itself. If from already
  // equals target, nothing is written and no frame passes.
  while (current != target) {
    elapsed += world().time().deltaTime;
    // A duration of zero or less jumps straight to the target. Otherwise, going from -80 to 0 in
    // 0.5 seconds, 0.1 seconds give t = 0.2 and a value of -64.
    const float t = fadeDuration > 0 ? engine::Clamp01(elapsed / fadeDuration) : 1.0f;
    current = t >= 1 ? target : from + (target - from) * t;
    mixer.SetFloat(parameter, current);
    if (current != target) co_await engine::NextFrame();
  }
}

engine::AudioMixer& AudioManager::Mixer() { return world().GetSystem<engine::Audio>().mixer(); }

}  // namespace Vantile
