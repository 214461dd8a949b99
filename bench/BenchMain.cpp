// The benchmarks' main: Google Benchmark's own, except that a benchmark whose work failed (it
// called SkipWithError) makes the process exit 1, so that a broken benchmark fails the test run
// that runs them all once instead of printing an error line nobody reads.
#include <benchmark/benchmark.h>

#include <iostream>
#include <unistd.h>
#include <vector>

namespace {

class FailureCountingReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal: a log file gets plain text.
  FailureCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.error_occurred) ++failed_;
    ConsoleReporter::ReportRuns(runs);
  }
  int failed() const { return failed_; }

 private:
  int failed_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  FailureCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (reporter.failed() > 0) {
    std::cerr << reporter.failed() << " benchmark run(s) failed\n";
    return 1;
  }
  return 0;
}
