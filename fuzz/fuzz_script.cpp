// Feeds arbitrary bytes to the driver's script reader: it must accept a script or reject it with
// "line N: ...", never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "driver/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto script = driver::Script::Parse(text, error);
  if (!script && error.rfind("line ", 0) != 0) std::abort();
  return 0;
}
