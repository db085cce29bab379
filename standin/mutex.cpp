#include "mutex.h"

using namespace standin;

Zerror Mutex::lock() {
  if (owner() == this_thread_id()) return kMutexMisuse;
  native_.lock();
  owner_.store(this_thread_id(), std::memory_order_relaxed);
  held_locks.add(1);
  return ZSUCCESS;
}

Zerror Mutex::unlock() {
  if (owner() != this_thread_id()) return kMutexMisuse;
  held_locks.add(-1);
  owner_.store(ThreadId(), std::memory_order_relaxed);
  native_.unlock();
  return ZSUCCESS;
}

namespace {

struct ClientMutex : Mutex, Counted {};

ClientMutex* mutex_of(ZpThreadMutex* word) { return static_cast<ClientMutex*>(*word); }

Zerror lock_mutex(ZpThreadMutex* word) {
  RETURN_IF_FAILED(intercept({"ZpThreadMutexLock"}));
  return *word != nullptr ? mutex_of(word)->lock() : Zerror{kMutexMisuse};
}

Zerror unlock_mutex(ZpThreadMutex* word) {
  const Zerror verdict = intercept({"ZpThreadMutexUnlock"});
  return first_failure(verdict, *word != nullptr ? mutex_of(word)->unlock() : Zerror{kMutexMisuse});
}

}  // namespace

Zerror (*ZpThreadMutexLock)(ZpThreadMutex*) = lock_mutex;
Zerror (*ZpThreadMutexUnlock)(ZpThreadMutex*) = unlock_mutex;

Zerror ZpThreadMutexInit(ZpThreadMutex* word) {
  RETURN_IF_INTERCEPTED();
  *word = new (std::nothrow) ClientMutex;
  return *word != nullptr ? ZSUCCESS : kOutOfMemory;
}

Zerror ZpThreadMutexDestroy(ZpThreadMutex* word) {
  RETURN_IF_INTERCEPTED();
  if (*word == nullptr || mutex_of(word)->is_held()) return kMutexMisuse;
  delete mutex_of(word);
  *word = nullptr;
  return ZSUCCESS;
}
