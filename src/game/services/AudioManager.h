#pragma once
// Plays the game's sound effects by clip name on a small pool of effect sources, plays the music
// track, and keeps the sound and music switches. Volume changes are fades of the mixer's
// "MasterVolume" and "MusicVolume" (decibels, -80 is silence).
// PlayAudioClip is static and does nothing when no audio object is in the scene, so game logic
// can play sounds in tests without one.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "game/EngineForward.h"
#include "game/WorldState.h"

namespace Vantile {

class AudioManager : public engine::Component {
 public:
  static AudioManager* Instance() { return audioManager().Get(); }

  // Plays the effect clip `audioClipName` once at this volume and pitch on the live manager,
  // when sound is on, a clip of that name exists and an effect source is free.
  static void PlayAudioClip(std::string_view audioClipName, float volume, float pitch);
  // Stored switches "isSound" (default 1) and "isMusic" (default 0), written when missing.
  // Setting one does not change what is heard; ApplyGlobalMute / ApplyMusicMute do.
  static bool IsSound();
  static void SetIsSound(bool on);
  static bool IsMusic();
  static void SetIsMusic(bool on);

  // The same with a clip given directly (a name-only overload would be ambiguous with text).
  void PlayClip(const engine::AudioClip& clip, float volume, float pitch);
  void ApplyGlobalMute(bool isMuted);
  void ApplyMusicMute(bool isMuted);
  void StartFadeMaster(float target);
  void StartFadeMusic(float target, bool pause);
  void StartInGameLoop(bool isMusic);
  void PauseInGameMusicLoop();
  void UnpauseInGameMusicLoop();
  // The first effect source not playing, or nullptr when all are busy.
  engine::AudioSource* GetNextAvailableFxSource() const;

  // Names of the clips played since the world started, in order (a copy): the newest
  // PlayedClipsKept; older ones are let go so a long session stays the same size.
  static constexpr size_t PlayedClipsKept = 1024;
  static std::vector<std::string> PlayedClips();
  static void ClearPlayedClips();

  static constexpr int FxSourceCount = 5;

  // Set in the scene; Awake fills what is left empty (effect sources on this object, the game's
  // effect names as clips).
  float fadeDuration = 0.5f;  // seconds of every fade
  engine::Ref<engine::AudioSource> musicSource;
  std::vector<engine::Ref<engine::AudioSource>> fxSources;
  std::vector<engine::AudioClip> clips;

 protected:
  void Awake() override;
  void Start() override;

 private:
  // The stored value of a switch, written as `defaultValue` when missing or not an integer.
  static int ReadSwitch(std::string_view key, int defaultValue);
  void ResumeMusicSource();
  engine::Routine FadeMaster(float target);
  engine::Routine FadeMusic(float target, bool pause);
  // Moves mixer value `parameter` in a straight line from `from` to `target` over fadeDuration,
  // one step a frame. `parameter` must outlive the fade (the game passes its name constants).
  engine::Routine FadeMixerValue(std::string_view parameter, float from, float target);
  engine::AudioMixer& Mixer();

  static engine::Ref<AudioManager>& audioManager() { return Vantile::RegisteredInstance<AudioManager>(); }
  engine::RoutineHandle coMusicFade;
  engine::RoutineHandle coMasterFade;
};

}  // namespace Vantile
