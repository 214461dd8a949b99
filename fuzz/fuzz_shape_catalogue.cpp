// Feeds arbitrary bytes to the shape catalogue reader: it must report bad text, never crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/Log.h"
#include "game/pieces/ShapeCatalogue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool quiet = (engine::Log::SetEchoToStderr(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);
  using Vantile::Shapes::ShapeCatalogue;
  using Vantile::Shapes::ShapeType;
  (void)ShapeCatalogue::Parse(text, "fuzz.json", size % 2 == 0 ? ShapeType::Square : ShapeType::Hex);
  return 0;
}
