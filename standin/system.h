// The system's locks, thread ids and values of each thread, as the stand-in uses them.
//
// On Windows these are the system's own calls. MinGW's thread library runs destructors at a
// thread's end while it holds a lock of its own, which its mutexes, condition variables and thread
// ids may need as well: a thread that waited for one of those while holding a lock of ours could
// wait for ever on a thread that is ending and wants our lock.
#pragma once

#include <mutex>

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

// From ntdll: whether the process has begun to end.
extern "C" __declspec(dllimport) BOOLEAN NTAPI RtlDllShutdownInProgress();
#else
#include <pthread.h>

#include <condition_variable>
#include <thread>
#endif

namespace standin {

#ifdef _WIN32

// MinGW's std::mutex also touches itself after letting go, by when the next owner may have deleted
// it.
class Lock {
 public:
  void lock() { AcquireSRWLockExclusive(&lock_); }
  void unlock() { ReleaseSRWLockExclusive(&lock_); }

 private:
  friend class Condition;
  SRWLOCK lock_ = SRWLOCK_INIT;
};

class Condition {
 public:
  void wait(std::unique_lock<Lock>& held) {
    SleepConditionVariableSRW(&condition_, &held.mutex()->lock_, INFINITE, 0);
  }
  void notify_all() { WakeAllConditionVariable(&condition_); }

 private:
  CONDITION_VARIABLE condition_ = CONDITION_VARIABLE_INIT;
};

using ThreadId = DWORD;  // no thread has 0
inline ThreadId this_thread_id() { return GetCurrentThreadId(); }

// A value for each thread, NULL at first. When a thread leaves with a value other than NULL,
// however it leaves, the value is handed to `at_end`, unless the process is ending.
template <void (*at_end)(void* value)>
class ThreadSlot {
 public:
  bool usable() const { return slot_ != FLS_OUT_OF_INDEXES; }
  void* get() const { return FlsGetValue(slot_); }
  bool set(void* value) { return FlsSetValue(slot_, value); }

 private:
  // The threads that an ending process has stopped may hold any lock.
  static void WINAPI leave(void* value) {
    if (!RtlDllShutdownInProgress()) at_end(value);
  }

  DWORD slot_ = FlsAlloc(leave);
};

#else

using Lock = std::mutex;

class Condition {
 public:
  void wait(std::unique_lock<Lock>& held) { condition_.wait(held); }
  void notify_all() { condition_.notify_all(); }

 private:
  std::condition_variable condition_;
};

using ThreadId = std::thread::id;
inline ThreadId this_thread_id() { return std::this_thread::get_id(); }

// A value for each thread, NULL at first. When a thread leaves with a value other than NULL,
// however it leaves, the value is handed to `at_end`, unless the process is ending.
template <void (*at_end)(void* value)>
class ThreadSlot {
 public:
  bool usable() const { return usable_; }
  void* get() const { return pthread_getspecific(key_); }
  bool set(void* value) { return pthread_setspecific(key_, value) == 0; }

 private:
  pthread_key_t key_;
  bool usable_ = pthread_key_create(&key_, at_end) == 0;
};

#endif

}  // namespace standin
