// How many threads are alive while one starter keeps starting procedures that nobody joins, with a
// few of them unfinished at any time. It reads the count of threads from the system at every start.
//
// Usage: unjoined_threads STARTS LIMIT. Fails if more than LIMIT threads were ever alive.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "zorvecc.h"

namespace {

constexpr long kUnfinished = 8;

std::atomic<long> finished;

void check(Zerror status, const char* what) {
  if (status == ZSUCCESS) return;
  std::fprintf(stderr, "%s failed with status %u\n", what, status);
  std::exit(EXIT_FAILURE);
}

Zerror procedure(KelpthreadRecord* record) {
  const Zerror status = exit_kelpthread(record);
  ++finished;
  return status;
}

// A field of /proc/self/status, such as "Threads" or "VmPeak" (in kB).
long process_status(const std::string& field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with(field + ":")) return std::stol(line.substr(field.size() + 1));
  }
  std::fprintf(stderr, "no %s in /proc/self/status\n", field.c_str());
  std::exit(EXIT_FAILURE);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s STARTS LIMIT\n", argv[0]);
    return EXIT_FAILURE;
  }
  const long starts = std::atol(argv[1]), limit = std::atol(argv[2]);

  KelpthreadContext context;
  check(create_kelpthread_context(&context), "create_kelpthread_context");
  long peak = 0;
  for (long i = 0; i < starts; ++i) {
    while (i - finished >= kUnfinished) std::this_thread::yield();
    KelpthreadRecord* record;
    check(create_kelpthread(context, procedure, 0, 0, &record), "create_kelpthread");
    check(start_kelpthread(record), "start_kelpthread");
    peak = std::max(peak, process_status("Threads"));
  }
  while (finished < starts) std::this_thread::yield();
  check(clear_kelpthread_context(context), "clear_kelpthread_context");

  std::printf(
      "%ld unjoined starts, at most %ld unfinished: at most %ld threads, %ld MB of address "
      "space at the peak\n",
      starts, kUnfinished, peak, process_status("VmPeak") / 1024);
  if (peak > limit) {
    std::fprintf(stderr, "expected at most %ld threads\n", limit);
    return EXIT_FAILURE;
  }
}
