/*
 * Puts the sound components on objects the scene has already built. AddAudio places a music source
 * and the AudioManager on one object and links them, while AddButtonSounds looks controls up by
 * name in ControlRegistry and gives each one it finds a UIAudioButton. A name with no live control
 * is passed over silently, so a renamed control loses its sound without an error.
 */
#include "game/scene/AudioSetup.h"

#include <string_view>
#include <utility>

#include "engine/AudioSource.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "game/base/ConstanceAndTags.h"
#include "game/scene/ControlRegistry.h"
#include "game/services/AudioManager.h"
#include "game/services/UIAudioButton.h"

namespace Vantile::Scene::AudioSetup {

namespace {
constexpr float FadeSeconds = 0.5f;
// The track the platform plays for this name: synthesized, one minute long, looping.
constexpr std::string_view MusicClip = "music";
}  // namespace

void AddAudio(engine::GameObject& owner) {
  auto* music = owner.AddComponent<engine::AudioSource>();
  music->clip = engine::AudioClip(std::string(MusicClip));
  music->loop = true;
  music->outputAudioMixerGroup = "Music";
  // The source is made first because the manager is handed a pointer to it.
  auto* audio = owner.AddComponent<AudioManager>();
  audio->musicSource = music;
  audio->fadeDuration = FadeSeconds;
}

// Nothing here checks for a UIAudioButton that is already there, so run this once per scene.
void AddButtonSounds() {
  // The gameplay screen's leaderboard button plays its click itself, so it is not listed here.
  static constexpr std::pair<std::string_view, std::string_view> sounds[] = {
      {"blocks", ConstanceAndTags::AUDIO_CLICK},      {"hex", ConstanceAndTags::AUDIO_CLICK},
      {"sound", ConstanceAndTags::AUDIO_CLICK},       {"music", ConstanceAndTags::AUDIO_CLICK},
      {"rate", ConstanceAndTags::AUDIO_CLICK},        {"rankings", ConstanceAndTags::AUDIO_CLICK},
      {"pause", ConstanceAndTags::AUDIO_PAUSE},       {"continue", ConstanceAndTags::AUDIO_CLICK},
      {"close", ConstanceAndTags::AUDIO_CLICK},       {"home", ConstanceAndTags::AUDIO_CLICK},
      {"restart", ConstanceAndTags::AUDIO_CLICK},     {"colour-mode", ConstanceAndTags::AUDIO_CLICK},
      {"yes", ConstanceAndTags::AUDIO_CLICK},         {"no", ConstanceAndTags::AUDIO_CLICK},
      {"play-again", ConstanceAndTags::AUDIO_CLICK},  {"score-home", ConstanceAndTags::AUDIO_CLICK},
      {"revive-yes", ConstanceAndTags::AUDIO_CLICK},  {"revive-no", ConstanceAndTags::AUDIO_CLICK},
  };
  // One name may stand for several controls, and each gets the clip. The lookup takes a
  // std::string, hence the explicit conversion from the table's view.
  for (const auto& [control, clip] : sounds)
    for (engine::RectTransform* rt : ControlRegistry::Controls(std::string(control)))
      rt->gameObject().AddComponent<UIAudioButton>()->fx = std::string(clip);
}

}  // namespace Vantile::Scene::AudioSetup
