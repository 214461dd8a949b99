/*
 * Streams samples to disk behind a 44-byte header that is written twice: Open puts it down with a
 * data size of 0, Write appends samples and counts them, and Close goes back to fill in the sizes.
 */
#include "platform/audio/WavFileWriter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// Lowest byte first, as WAV requires, whatever the machine's own byte order: 1000 becomes E8 03 00
// 00.
void Put32(std::ofstream& f, uint32_t v) {
  for (int i = 0; i < 4; ++i) f.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::ofstream& f, uint16_t v) {
  f.put(static_cast<char>(v & 0xFF));
  f.put(static_cast<char>(v >> 8));
}

}  // namespace

bool WavFileWriter::Open(const std::string& path, int sampleRate) {
  Close();
  file_.open(path, std::ios::binary | std::ios::trunc);
  if (!file_) return false;
  rate_ = sampleRate;
  samples_ = 0;
  Header();
  return static_cast<bool>(file_);
}

void WavFileWriter::Header() {
  const auto data = static_cast<uint32_t>(std::min<int64_t>(samples_ * 2, 0xFFFFFFF0LL));
  file_.write("RIFF", 4);
  Put32(file_, 36 + data);
  file_.write("WAVEfmt ", 8);
  Put32(file_, 16);
  Put16(file_, 1);  // PCM
  Put16(file_, 1);  // mono
  Put32(file_, static_cast<uint32_t>(rate_));
  Put32(file_, static_cast<uint32_t>(rate_) * 2);
  Put16(file_, 2);
  Put16(file_, 16);
  file_.write("data", 4);
  Put32(file_, data);
}

void WavFileWriter::Write(const float* samples, int count) {
  if (!file_.is_open() || count <= 0) return;
  std::vector<char> bytes(static_cast<size_t>(count) * 2);
  for (int i = 0; i < count; ++i) {
    // Clamping first keeps the product within 16 bits. -0.5 gives -16383.5, rounded to -16384,
    // stored as 00 C0.
    const auto q = static_cast<uint16_t>(static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f)));
    bytes[static_cast<size_t>(i) * 2] = static_cast<char>(q & 0xFF);
    bytes[static_cast<size_t>(i) * 2 + 1] = static_cast<char>(q >> 8);
  }
  file_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  samples_ += count;
}

bool WavFileWriter::Close() {
  if (!file_.is_open()) return true;
  file_.seekp(0);
  Header();
  // Taken before closing, while the check after it catches a failure in the final flush.
  const bool ok = static_cast<bool>(file_);
  file_.close();
  return ok && !file_.fail();
}

}  // namespace platform
