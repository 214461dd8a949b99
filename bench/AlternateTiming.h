#pragma once
// Two implementations timed in turns within one benchmark: blocks of calls of ours and of the
// baseline alternate, so both see the same machine load, and the counters give each one's time
// per call and their ratio. `ratio` is over all blocks; `best_ratio` compares each one's fastest
// block (the least disturbed by other work).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

namespace benchutil {

template <class Ours, class Baseline>
void Alternate(benchmark::State& state, Ours ours, Baseline base) {
  using Clock = std::chrono::steady_clock;
  constexpr int kBlock = 200;
  double oursTotal = 0, baseTotal = 0;
  double oursBest = std::numeric_limits<double>::max(), baseBest = oursBest;
  int64_t blocks = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int i = 0; i < kBlock; ++i) ours();
    const auto t1 = Clock::now();
    for (int i = 0; i < kBlock; ++i) base();
    const auto t2 = Clock::now();
    const double o = std::chrono::duration<double, std::nano>(t1 - t0).count() / kBlock;
    const double b = std::chrono::duration<double, std::nano>(t2 - t1).count() / kBlock;
    oursTotal += o;
    baseTotal += b;
    oursBest = std::min(oursBest, o);
    baseBest = std::min(baseBest, b);
    ++blocks;
  }
  if (blocks == 0) return;
  state.counters["ours_ns"] = oursTotal / static_cast<double>(blocks);
  state.counters["baseline_ns"] = baseTotal / static_cast<double>(blocks);
  state.counters["ratio"] = oursTotal / baseTotal;
  state.counters["best_ratio"] = oursBest / baseBest;
}

}  // namespace benchutil
