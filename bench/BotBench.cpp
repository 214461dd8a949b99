// Whole-game frames per second: the real scene on the headless backend, played by the greedy bot
// through the script driver (touches, event system, the game's own code), as vantile-sim runs it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>

#include "driver/DriverOptions.h"
#include "driver/GameHooks.h"
#include "driver/HeadlessPlatform.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"

namespace {

void PlayWithBot(benchmark::State& state, const char* mode) {
  // One folder per process: benchmarks run side by side must not share (and remove) it.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantile-botbench-" + std::to_string(::getpid()));
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    driver::DriverOptions options;
    options.dataDir = dir.string();
    driver::HeadlessPlatform platform;
    std::ostringstream out, err;
    std::string error;
    auto script = driver::Script::Parse(std::string("launch\nsettle\ntap ") + mode + "\nsettle\nbot 60\nframes 600\n", error);
    driver::ScriptRunner runner(options, 1, platform, driver::MakeGameHooks(), out, err);
    state.ResumeTiming();
    runner.Run(*script);
    state.PauseTiming();
    frames += platform.framesPresented();
    state.ResumeTiming();
  }
  std::filesystem::remove_all(dir);
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // Seconds / (frames / 1e6): microseconds per frame.
  state.counters["us_per_frame"] = benchmark::Counter(static_cast<double>(frames) / 1e6,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BotPlaysBlocks(benchmark::State& state) { PlayWithBot(state, "blocks"); }
void BM_BotPlaysHex(benchmark::State& state) { PlayWithBot(state, "hex"); }

}  // namespace

BENCHMARK(BM_BotPlaysBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotPlaysHex)->Unit(benchmark::kMillisecond);
