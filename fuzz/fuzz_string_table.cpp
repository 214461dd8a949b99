// Writes arbitrary bytes as the German "UI" string table beside a small English one, then reads
// texts as the game does. Any file must give a table or none, never a crash: every text the table
// holds is found as it stands, and a key it lacks falls back to English, so a screen always has a
// text to show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "FuzzFolder.h"
#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/World.h"
#include "game/services/StringTables.h"

namespace {

using Vantile::Localization::StringTables;

void Check(bool holds) {
  if (!holds) std::abort();
}

constexpr const char* kEnglish = R"({"Play": "Play", "Pause": "Pause", "OnlyEnglish": "Only in English"})";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::Folder assets("vantile-fuzz-strings");
  static bool ready = (engine::Log::SetEchoToStderr(false), assets.Write("Strings/UI.en.json", kEnglish),
                       engine::Paths::SetAssetsPath(assets.path().string()), true);
  (void)ready;
  assets.Write("Strings/UI.de.json", std::string_view(reinterpret_cast<const char*>(data), size));
  engine::World world;  // a world of its own: no table read yet
  StringTables::SelectLanguage("de");
  const auto table = StringTables::ReadTable("UI", "de");
  if (table)
    for (const auto& [key, text] : *table) {
      Check(StringTables::Find("UI", key) == text);
      Check(StringTables::FindExact("UI", key) == text);
    }
  if (!table || !table->contains("OnlyEnglish")) Check(StringTables::Find("UI", "OnlyEnglish") == "Only in English");
  // Asked twice, a text is the same: the table read first is the one kept.
  Check(StringTables::Find("UI", "Play") == StringTables::Find("UI", "Play"));
  return 0;
}
