/*
 * Links audio sources to the backend output. A source gets its voices through StartVoice, which
 * also lists it in sounding_; OnTweens then refreshes the listed sources until they report no
 * voice left.
 */
#include "engine/Audio.h"

#include <algorithm>

#include "engine/AudioSource.h"
#include "engine/World.h"

namespace engine {

void Audio::SetOutput(AudioOutput* output) {
  output_ = output;
  owned_.reset();
}

void Audio::SetOutput(std::unique_ptr<AudioOutput> output) {
  owned_ = std::move(output);
  output_ = owned_.get();
}

int Audio::StartVoice(AudioSource& source, const AudioClip& clip, float volume, bool loop) {
  if (output_ == nullptr || clip.empty()) return 0;
  int voice = output_->Play(clip.name(), volume, source.pitch, loop);
  // A source is listed once however many voices it has, so it is refreshed once per frame.
  if (voice != 0 && std::find(sounding_.begin(), sounding_.end(), Ref<AudioSource>(&source)) == sounding_.end())
    sounding_.push_back(Ref<AudioSource>(&source));
  return voice;
}

void Audio::OnTweens(World& world) {
  // Fades move first, so the volumes sent below already carry this frame's gains.
  mixer_.Advance(world.time().unscaledDeltaTime);
  // Sources destroyed since last frame read as none and are dropped with their list entry.
  sounding_.erase(std::remove_if(sounding_.begin(), sounding_.end(),
                                 [this](const Ref<AudioSource>& ref) {
                                   AudioSource* s = ref.Get();
                                   return s == nullptr || !s->Refresh(*this);
                                 }),
                  sounding_.end());
}

}  // namespace engine
