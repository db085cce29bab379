// Threads are detached, so that the system takes each one back without the help of another. A table
// holds those that are still in their procedures: an id that was given out and is not there has
// ended.
//
// An ending thread takes the table's lock only in its own guard or slot, not among the thread
// library's destructors; and whoever holds the lock calls on the system only to wait, to wake, or
// to allocate the table's node for a start.
#include "running.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "system.h"

#ifdef _WIN32
#include <process.h>
#endif

using namespace standin;

namespace {

struct Run {
  Procedure procedure;
  KelpthreadRecord* record;
  Zlong id;
  Condition ended;  // one for all runs would have ending threads queue up at it
};

void* as_value(Zlong id) { return reinterpret_cast<void*>(id); }
Zlong as_id(void* value) { return reinterpret_cast<Zlong>(value); }

class RunningThreads {
 public:
  RunningThreads() { usable_ = own_run_.usable() && fit_into_process(); }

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

    if (!create_detached(run.get())) {
      remove(run->id);
      return kThreadNotStarted;
    }
    *id = run->id;
    return ZSUCCESS;
  }

  Zerror join(Zlong id) {
    const bool own = id == as_id(own_run_.get());
    std::unique_lock lock(mutex_);
    if (id < first_id_ || id > last_id_) return kUnknownThread;
    if (own) return kBadArgument;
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
  // ends without unwinding it, as on Windows or on another fiber, is caught by the slot.
  static void run_in_thread(const Run& run) {
    const std::unique_ptr<void, decltype(&leave)> guard(as_value(run.id), leave);
    self().own_run_.set(guard.get());
    run.procedure(run.record);
  }

  static void left(void* id) { self().remove(as_id(id)); }

  static void leave(void* id) {
    self().own_run_.set(nullptr);
    left(id);
  }

#ifdef _WIN32
  // Not CreateThread, so that the C runtime's data for the thread is released with it.
  static bool create_detached(Run* run) {
    const auto body = [](void* argument) -> unsigned {
      run_in_thread(*static_cast<const Run*>(argument));
      return 0;
    };
    const std::uintptr_t thread = _beginthreadex(nullptr, 0, body, run, 0, nullptr);
    if (thread == 0) return false;
    CloseHandle(reinterpret_cast<HANDLE>(thread));  // the thread runs on, whatever this gives
    return true;
  }
#else
  // std::thread can detach only afterwards, and in some C libraries that races with the thread's
  // end.
  static bool create_detached(Run* run) {
    const auto body = [](void* argument) -> void* {
      run_in_thread(*static_cast<const Run*>(argument));
      return nullptr;
    };
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0) return false;
    pthread_t thread;
    const bool created = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED) == 0 &&
                         pthread_create(&thread, &attributes, body, run) == 0;
    pthread_attr_destroy(&attributes);
    return created;
  }
#endif

  void remove(Zlong id) {
    std::unique_lock lock(mutex_);
    const auto entry = runs_.extract(id);
    lock.unlock();
    if (entry) entry.mapped()->ended.notify_all();
  }

  void wait_for(Zlong id, std::unique_lock<Lock>& lock) {
    const auto found = runs_.find(id);
    if (found == runs_.end()) return;
    const std::shared_ptr<Run> run = found->second;
    while (runs_.contains(id)) run->ended.wait(lock);
  }

#ifdef _WIN32
  // A joined thread still runs a little of this library, which therefore stays loaded (windows.cpp
  // sees to that, as a linker option does elsewhere).
  static bool fit_into_process() { return true; }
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

  ThreadSlot<left> own_run_;  // the id of the run in this thread
  bool usable_;

  Lock mutex_;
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
