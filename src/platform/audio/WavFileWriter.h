#pragma once
// Writes mono 16-bit PCM to a WAV file as it comes, block by block; the header's sizes are put
// right when the writer is closed (or destroyed), so a long run needs no buffer of its own.
#include <cstdint>
#include <fstream>
#include <string>

namespace platform {

class WavFileWriter {
 public:
  WavFileWriter() = default;
  ~WavFileWriter() { Close(); }
  WavFileWriter(const WavFileWriter&) = delete;
  WavFileWriter& operator=(const WavFileWriter&) = delete;

  // False when the file cannot be made.
  bool Open(const std::string& path, int sampleRate);
  // Samples in -1..1 (clamped).
  void Write(const float* samples, int count);
  // Finishes the header; false when anything could not be written.
  bool Close();
  bool isOpen() const { return file_.is_open(); }
  int64_t samplesWritten() const { return samples_; }

 private:
  void Header();

  std::ofstream file_;
  int rate_ = 44100;
  int64_t samples_ = 0;
};

}  // namespace platform
