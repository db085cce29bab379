// What the stand-in's services share.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

#include "control.h"
#include "zorvec_status.h"

namespace standin {

// Shows the call to the watcher. Anything but ZSUCCESS is the status to fail with.
Zerror intercept(const CoreCall& call);

// For calls that give something back, and do so whatever the watcher says.
inline Zerror first_failure(Zerror a, Zerror b) { return a != ZSUCCESS ? a : b; }

// The stand-in needs neither handles nor the fixed arguments, but a real core does, so it refuses a
// call with wrong ones. It has its own numbers, or it would agree with any change of the library's.
inline Zerror expect(bool condition) { return condition ? ZSUCCESS : Zerror{kBadArgument}; }
inline Zerror check_handle(const ZprocHandle* handle) { return expect(handle != nullptr); }
inline Zerror check_tuple_memory(int memory) { return expect(memory == 4); }
inline Zerror check_checker_kind(int kind) { return expect(kind == -112); }

// Relaxed, so that counting orders no threads and hides no race from the thread sanitizer.
class Counter {
 public:
  void add(Zlong amount) { value_.fetch_add(amount, std::memory_order_relaxed); }
  Zlong value() const { return value_.load(std::memory_order_relaxed); }

 private:
  std::atomic<Zlong> value_{0};
};

inline constinit Counter live_blocks;
inline constinit Counter held_locks;

// A base for whatever counts as a live block while it exists.
struct Counted {
  Counted() { live_blocks.add(1); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
  ~Counted() { live_blocks.add(-1); }
};

// The process's one T. It is never destroyed, since other threads may outlast a call of exit().
template <class T>
T& global() {
  alignas(T) static std::byte storage[sizeof(T)];
  static T& value = *new (storage) T;
  return value;
}

// Keeps a failed allocation of the standard library from crossing the C interface.
Zerror catching(auto body) {
  try {
    return body();
  } catch (const std::bad_alloc&) {
    return kOutOfMemory;
  }
}

}  // namespace standin

#define RETURN_IF_INTERCEPTED(...) \
  RETURN_IF_FAILED(standin::intercept({__func__ __VA_OPT__(, ) __VA_ARGS__}))
