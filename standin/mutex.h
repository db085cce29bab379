#pragma once

#include <atomic>
#include <mutex>
#include <thread>

#include "common.h"

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#endif

namespace standin {

#ifdef _WIN32
// MinGW's std::mutex touches itself after letting go, by when the next owner may have deleted it.
class NativeMutex {
 public:
  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  SRWLOCK lock_ = SRWLOCK_INIT;
};
#else
using NativeMutex = std::mutex;
#endif

// A mutex that answers misuse with a status instead of a hang.
class Mutex {
 public:
  Zerror lock();
  Zerror unlock();
  bool is_held() const { return owner() != std::thread::id(); }

 private:
  std::thread::id owner() const { return owner_.load(std::memory_order_relaxed); }

  NativeMutex native_;
  std::atomic<std::thread::id> owner_;
};

}  // namespace standin
