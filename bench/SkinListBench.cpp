// Loading the unlocked-skin list at start-up from a long legacy list of booleans (every entry
// true) merged into a new list that already holds half of them, so both the de-duplication and
// the appends are exercised. The figure includes reading the two texts from the preference store
// and parsing them, as a start does.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Log.h"
#include "engine/Paths.h"
#include "engine/PlayerPrefs.h"
#include "engine/TempFolder.h"
#include "game/base/GameData.h"

namespace {

void BM_LoadUnlockedSkins(benchmark::State& state) {
  const int length = static_cast<int>(state.range(0));
  testutil::TempFolder folder;
  engine::Log::SetEchoToStderr(false);
  engine::Paths::SetPersistentDataPath(folder.path());
  engine::PlayerPrefs::Reopen();
  std::string fresh = "[";
  std::string legacy = "[";
  for (int i = 0; i < length; ++i) {
    if (i % 2 == 0) fresh += (fresh.size() > 1 ? "," : "") + std::to_string(i);
    legacy += i == 0 ? "true" : ",true";
  }
  engine::PlayerPrefs::SetString("UnlockedSkinsNew", fresh + "]");
  engine::PlayerPrefs::SetString("UnlockedSkins", legacy + "]");
  for (auto _ : state) {
    Vantile::GameData::LoadUnlockedSkins();
    benchmark::DoNotOptimize(Vantile::GameData::UnlockedSkins().data());
  }
  state.SetComplexityN(length);
  engine::PlayerPrefs::Close();
  engine::Paths::SetPersistentDataPath("");
}
BENCHMARK(BM_LoadUnlockedSkins)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
