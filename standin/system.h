// The system's locks, thread ids and values of each thread, as the stand-in uses them.
//
// On Windows these are the system's own calls. MinGW's thread library runs destructors at a
// thread's end while it holds a lock of its own, which its mutexes, condition variables and thread
// ids may need as well: a thread that waited for one of those while holding a lock of ours could
// wait for ever on a thread that is ending and wants our lock. The system tells of a thread's end
// while it holds the loader's lock, so a lock that an ending thread takes is held only to wait, to
// wake or to allocate, none of which needs the loader's lock.
#pragma once

#include <mutex>

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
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

// Makes the library tell `at_end` of each thread that ends with a value in the slot (see
// ThreadSlot). False if it cannot, or if the library could not make sure that it stays loaded.
bool hear_of_thread_ends(DWORD slot, void (*at_end)(void* value));

// A value for each thread, NULL at first, which all the thread's fibers share. When a thread ends
// with a value other than NULL, however it ends but by TerminateThread and whichever fiber runs
// then, the value is handed to `at_end` on that thread, unless the process is ending. A value set
// after that, by code that runs later in the thread's end, is not.
template <void (*at_end)(void* value)>
class ThreadSlot {
 public:
  bool usable() const { return usable_; }
  void* get() const { return TlsGetValue(slot_); }
  bool set(void* value) { return TlsSetValue(slot_, value); }

 private:
  DWORD slot_ = TlsAlloc();
  bool usable_ = hear_of_thread_ends(slot_, at_end);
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

// A value for each thread, NULL at first. When a thread ends with a value other than NULL, however
// it ends, the value is handed to `at_end` on that thread, unless the process is ending.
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
