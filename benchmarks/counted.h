#pragma once

#include <benchmark/benchmark.h>
#include <valgrind/callgrind.h>

#include <string>

// Under callgrind, counts the instructions of its scope for report.py, which divides them by the
// units and compares the variants of a subject. Otherwise it does nothing.
class Counted {
 public:
  Counted(const std::string& subject, const std::string& variant, long units)
      : label_(subject + " " + variant + " " + std::to_string(units)) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
  }

  ~Counted() {
    CALLGRIND_DUMP_STATS_AT(label_.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
  }

 private:
  std::string label_;
};
