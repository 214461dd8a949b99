/*
 * Notes a clip before passing it on, so it counts whatever the inner output returns; with no inner
 * output, voices are numbered upwards from 1.
 */
#include "driver/AudioRecorder.h"

namespace driver {

int AudioRecorder::Play(const std::string& clip, float volume, float pitch, bool loop) {
  if (noting_) played_.Add(clip);
  if (inner_ != nullptr) return inner_->Play(clip, volume, pitch, loop);
  return ++silentVoice_;
}

}  // namespace driver
