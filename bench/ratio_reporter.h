#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The console report plus the mean wall time (seconds per iteration) of each benchmark, so a
// binary can print how its benchmarks compare in one run.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, as the library's own reporter does by default.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) != 0 ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) continue;
      // Repetitions reported as aggregates only still give their mean.
      const bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
      if (run.run_type != Run::RT_Iteration && !mean) continue;
      const std::string& args = run.run_name.args;
      Mean& m = m_seconds[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
      const double seconds =
          run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
      if (mean) {
        m.aggregate = seconds;
      } else {
        m.sum += seconds;
        ++m.count;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  // Seconds per iteration of the benchmark `name` ("BM_Function" or "BM_Function/arg"), or 0
  // when it did not run.
  double Seconds(const std::string& name) const {
    const auto found = m_seconds.find(name);
    if (found == m_seconds.end()) return 0.0;
    const Mean& m = found->second;
    return m.count > 0 ? m.sum / m.count : m.aggregate;
  }

  // "label: <a/b>" when both ran.
  void PrintRatio(const char* label, const std::string& a, const std::string& b) const {
    if (Seconds(a) > 0 && Seconds(b) > 0) {
      std::printf("%s: %.2f (%s %.3f ms / %s %.3f ms)\n", label, Seconds(a) / Seconds(b), a.c_str(),
                  Seconds(a) * 1e3, b.c_str(), Seconds(b) * 1e3);
    }
  }

 private:
  struct Mean {
    double sum = 0;  // seconds per iteration, summed over repetitions
    int count = 0;
    double aggregate = 0;  // the reported mean when only aggregates came
  };
  std::map<std::string, Mean> m_seconds;
};

// Runs the benchmarks selected on the command line through `reporter`; false on bad flags.
inline bool RunBenchmarks(int argc, char** argv, RatioReporter& reporter) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return false;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return true;
}
