// Feeds arbitrary bytes to the reader of the store links settings (Config/StoreLinks: the pages
// the rating prompt opens). Any text must give two pages, empty where it has none, never a crash;
// the same text gives the same pages.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/Log.h"
#include "game/base/ConstanceAndTags.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto pages = ConstanceAndTags::ReadStorePages(text);
  const auto again = ConstanceAndTags::ReadStorePages(text);
  if (pages.android != again.android || pages.ios != again.ios) std::abort();
  return 0;
}
