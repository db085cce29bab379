#pragma once

#include <atomic>

#include "common.h"
#include "system.h"

namespace standin {

// A mutex that answers misuse with a status instead of a hang.
class Mutex {
 public:
  Zerror lock();
  Zerror unlock();
  bool is_held() const { return owner() != ThreadId(); }

 private:
  ThreadId owner() const { return owner_.load(std::memory_order_relaxed); }

  Lock native_;
  std::atomic<ThreadId> owner_{};
};

}  // namespace standin
