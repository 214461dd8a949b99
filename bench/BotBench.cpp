// Whole-game frames: the real scene on the headless backend, played by the greedy bot through the
// script driver (touches, event system, the game's own code), as vantile-sim runs it. Only the
// bot's 60 moves are timed, with every frame they take (drags, clears, deals, the waits for the
// game to settle between moves); launching, opening the board and closing the game are not.
// The driver waits for every save worker to finish before a frame returns (so runs repeat), which
// the wall-clock time includes and the CPU time (this thread's) does not.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>

#include "app/PlayedTutorials.h"
#include "driver/DriverOptions.h"
#include "driver/GameHooks.h"
#include "driver/HeadlessPlatform.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "engine/Log.h"

namespace {

void PlayWithBot(benchmark::State& state, const char* mode) {
  engine::Log::SetEchoToStderr(false);
  // One folder per process: benchmarks run side by side must not share (and remove) it.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vantile-botbench-" + std::to_string(::getpid()));
  std::string error;
  // Both tutorials count as played, as in the scene tests: a fresh folder would start the tutorial.
  const auto open =
      driver::Script::Parse(testutil::kPlayedTutorials + "launch\nsettle\ntap " + mode + "\nsettle\n", error);
  const auto play = driver::Script::Parse("bot 60\n", error, true);
  if (!open || !play) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    driver::DriverOptions options;
    options.dataDir = dir.string();
    driver::HeadlessPlatform platform;
    std::ostringstream out, err;
    auto runner = std::make_unique<driver::ScriptRunner>(options, 1, platform, driver::MakeGameHooks(), out, err);
    const bool opened = runner->Run(*open) == 0;
    const int64_t before = platform.framesPresented();
    state.ResumeTiming();
    const bool played = opened && runner->Run(*play) == 0;
    state.PauseTiming();
    frames += platform.framesPresented() - before;
    runner.reset();
    state.ResumeTiming();
    if (!played) {
      state.SkipWithError(("the bot could not play: " + err.str()).c_str());
      break;
    }
  }
  std::filesystem::remove_all(dir);
  state.counters["frames"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
  state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
  // CPU seconds of this thread per frame (printed with an SI prefix: "20u" is 20 microseconds).
  state.counters["seconds_per_frame"] = benchmark::Counter(static_cast<double>(frames),
                                                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BotPlaysBlocks(benchmark::State& state) { PlayWithBot(state, "blocks"); }
void BM_BotPlaysHex(benchmark::State& state) { PlayWithBot(state, "hex"); }

}  // namespace

BENCHMARK(BM_BotPlaysBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BotPlaysHex)->Unit(benchmark::kMillisecond);
