// Threads are detached, so that the system takes each one back without the help of another. A table
// holds those that are still in their procedures: an id that was given out and is not there has
// ended.
#include "running.h"

#include <pthread.h>

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#endif

using namespace standin;

namespace {

struct Run {
  Procedure procedure;
  KelpthreadRecord* record;
  Zlong id;
  std::condition_variable ended;  // one for all runs would have ending threads queue up at it
};

// std::thread can detach only afterwards, and in some C libraries that races with the thread's end.
bool create_detached(void* (*body)(void*), void* argument) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  pthread_t thread;
  const bool created = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                       pthread_create(&thread, &attributes, body, argument) == 0;
  pthread_attr_destroy(&attributes);
  return created;
}

class RunningThreads {
 public:
  RunningThreads() { usable_ = pthread_key_create(&own_id_, end_run) == 0 && fit_into_process(); }

  Zerror start(Procedure procedure, KelpthreadRecord* record, Zlong* id) {
    if (!usable_) return kThreadNotStarted;
    const auto run = std::make_shared<Run>();
    run->procedure = procedure;
    run->record = record;
    std::unique_lock lock(mutex_);
    run->id = ++last_id_;
    runs_.emplace(run->id, run);
    // Held while the thread is created, the lock would make ending threads pile up behind it.
    lock.unlock();

    if (!create_detached(thread_main, run.get())) {
      remove(run->id);
      return kThreadNotStarted;
    }
    *id = run->id;
    return ZSUCCESS;
  }

  Zerror join(Zlong id) {
    std::unique_lock lock(mutex_);
    if (id < first_id_ || id > last_id_) return kUnknownThread;
    if (id == reinterpret_cast<Zlong>(pthread_getspecific(own_id_))) return kBadArgument;
    wait_for(id, lock);
    return ZSUCCESS;
  }

  void join_all() {
    std::unique_lock lock(mutex_);
    while (!runs_.empty()) wait_for(runs_.begin()->first, lock);
  }

 private:
  static RunningThreads& self() { return global<RunningThreads>(); }

  // The guard ends the run when the procedure returns or pthread_exit unwinds it. A thread that
  // leaves without unwinding, as on Windows, is caught later by the key's destructor.
  static void* thread_main(void* argument) {
    const Run& run = *static_cast<Run*>(argument);
    const std::unique_ptr<void, decltype(&end_run)> guard(reinterpret_cast<void*>(run.id), end_run);
    pthread_setspecific(self().own_id_, guard.get());
    run.procedure(run.record);
    return nullptr;
  }

  static void end_run(void* id) {
    pthread_setspecific(self().own_id_, nullptr);
    self().remove(reinterpret_cast<Zlong>(id));
  }

  void remove(Zlong id) {
    std::unique_lock lock(mutex_);
    const auto entry = runs_.extract(id);
    lock.unlock();
    if (entry) entry.mapped()->ended.notify_all();
  }

  void wait_for(Zlong id, std::unique_lock<std::mutex>& lock) {
    if (!runs_.contains(id)) return;
    const std::shared_ptr<Run> run = runs_[id];
    run->ended.wait(lock, [&] { return !runs_.contains(id); });
  }

#ifdef _WIN32
  // A joined thread still runs a little of this library, which therefore is never unloaded.
  // Elsewhere a linker option sees to that.
  bool fit_into_process() {
    HMODULE library;
    return GetModuleHandleExA(
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
        reinterpret_cast<const char*>(this), &library);
  }
#else
  // A client cannot know when an ending thread holds the lock, so a fork waits for it.
  bool fit_into_process() {
    return pthread_atfork([] { self().mutex_.lock(); }, [] { self().mutex_.unlock(); },
                          [] { self().begin_in_child(); }) == 0;
  }

  // A child has none of its parent's threads.
  void begin_in_child() {
    runs_.clear();
    first_id_ = last_id_ + 1;
    mutex_.unlock();
  }
#endif

  pthread_key_t own_id_;
  bool usable_;

  std::mutex mutex_;
  std::map<Zlong, std::shared_ptr<Run>> runs_;
  Zlong first_id_ = 1;
  Zlong last_id_ = 0;
};

}  // namespace

Zerror standin::start_thread(Procedure procedure, KelpthreadRecord* record, Zlong* id) {
  return catching([&] { return global<RunningThreads>().start(procedure, record, id); });
}

Zerror standin::join_thread(Zlong id) { return global<RunningThreads>().join(id); }

void standin_join_all() { global<RunningThreads>().join_all(); }
