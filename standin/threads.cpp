#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

#include "common.h"
#include "mutex.h"

using namespace standin;

namespace {

// The starter's local variables. Threads that outlast the context still find their lock here.
struct Locals : Counted {
  Mutex mutex;
  bool starter_present = true;  // guarded by mutex
};

struct Globals {
  Mutex mutex;
};

// The threads that were started and have not been joined by anyone.
//
// An id stays good for ever, and yet a thread that no client joins must leave nothing behind. So
// each thread, as its last act, joins the one that finished before it, and an id that was given out
// but is no longer in the table is known to have ended.
class Threads {
 public:
  Zlong start(Zerror (*procedure)(KelpthreadRecord*), KelpthreadRecord* record) {
    auto entry = std::make_shared<Entry>();
    const std::lock_guard lock(mutex_);
    const Zlong id = last_id_ + 1;
    entries_.emplace(id, entry);
    try {
      entry->thread = std::thread([=, this] {
        own_id_ = id;
        procedure(record);
        join_predecessor(id);
      });
    } catch (...) {
      entries_.erase(id);
      throw;
    }
    return last_id_ = id;
  }

  Zerror join(Zlong id) {
    std::unique_lock lock(mutex_);
    if (id < 1 || id > last_id_) return kUnknownThread;
    if (id == own_id_) return kBadArgument;
    const auto found = entries_.find(id);
    if (found == entries_.end()) return ZSUCCESS;
    const std::shared_ptr<Entry> entry = found->second;
    lock.unlock();
    {
      const std::lock_guard joining(entry->joining);
      if (entry->thread.joinable()) entry->thread.join();
    }
    lock.lock();
    entries_.erase(id);
    return ZSUCCESS;
  }

  // At the end of the process the last thread to finish has no successor. This must not wait: the
  // system may already have stopped other threads wherever they were.
  void let_go_of_last() {
    const std::unique_lock lock(mutex_, std::try_to_lock);
    if (!lock || !entries_.contains(last_finished_)) return;
    Entry& entry = *entries_[last_finished_];
    const std::unique_lock joining(entry.joining, std::try_to_lock);
    if (joining && entry.thread.joinable()) entry.thread.detach();
  }

 private:
  struct Entry {
    std::mutex joining;  // several threads may wait for the same one
    std::thread thread;
  };

  void join_predecessor(Zlong id) {
    std::unique_lock lock(mutex_);
    const Zlong predecessor = std::exchange(last_finished_, id);
    lock.unlock();
    if (predecessor != 0) join(predecessor);
  }

  static inline thread_local Zlong own_id_ = 0;

  std::mutex mutex_;
  std::map<Zlong, std::shared_ptr<Entry>> entries_;
  Zlong last_id_ = 0;
  Zlong last_finished_ = 0;
};

const struct AtExit {
  ~AtExit() { global<Threads>().let_go_of_last(); }
} at_exit;

}  // namespace

struct ZThreadContext {
  std::shared_ptr<Locals> locals = std::make_shared<Locals>();
};

struct ZThread : Counted {
  explicit ZThread(const ZThreadContext& context) : locals(context.locals) {}
  std::shared_ptr<Locals> locals;
};

Zerror ZXCreateZThreadContext(ZThreadContext** context) {
  RETURN_IF_INTERCEPTED();
  if (context == nullptr) return kBadArgument;
  return catching([&] {
    *context = new ZThreadContext;
    return ZSUCCESS;
  });
}

// Waits for a delivery that is under way; none follows.
Zerror ZXClearZThreadContext(ZThreadContext* context) {
  RETURN_IF_INTERCEPTED();
  if (context == nullptr) return kBadArgument;
  Locals& locals = *context->locals;
  RETURN_IF_FAILED(locals.mutex.lock());
  locals.starter_present = false;
  locals.mutex.unlock();
  delete context;
  return ZSUCCESS;
}

Zerror ZXCreateZThread(ZThreadContext* context, ZThread** thread) {
  RETURN_IF_INTERCEPTED();
  if (context == nullptr) return kBadArgument;
  *thread = new (std::nothrow) ZThread(*context);
  return *thread != nullptr ? ZSUCCESS : kOutOfMemory;
}

Zerror ZXClearZThread(ZThread* thread) {
  RETURN_IF_INTERCEPTED();
  delete thread;
  return ZSUCCESS;
}

Zerror ZXExitZThread(ZThread* thread) {
  delete thread;
  return intercept({__func__});
}

Zerror ZXStartZThread(ZThread* thread, Zerror (*procedure)(KelpthreadRecord*),
                      KelpthreadRecord* record, Zlong* id) {
  RETURN_IF_INTERCEPTED();
  if (thread == nullptr) return kBadArgument;
  try {
    *id = global<Threads>().start(procedure, record);
    return ZSUCCESS;
  } catch (const std::exception&) {
    return kThreadNotStarted;
  }
}

Zerror ZXPrepareDirectCall(ZThread* thread) {
  RETURN_IF_INTERCEPTED();
  return thread != nullptr ? ZSUCCESS : kBadArgument;
}

Zerror ZXJoinZThread(Zlong id) {
  RETURN_IF_INTERCEPTED();
  return global<Threads>().join(id);
}

// The count: this run, and the starter while it holds its context.
Zerror ZXThreadLockLocalVar(ZThread* thread, Zlong* count) {
  RETURN_IF_INTERCEPTED();
  const Zerror status = thread->locals->mutex.lock();
  if (status == ZSUCCESS) *count = thread->locals->starter_present ? 2 : 1;
  return status;
}

Zerror ZXThreadUnlockLocalVar(ZThread* thread) {
  const Zerror verdict = intercept({__func__});
  return first_failure(verdict, thread->locals->mutex.unlock());
}

Zerror ZXThreadLockGlobalVar(ZThread*) {
  RETURN_IF_INTERCEPTED();
  return global<Globals>().mutex.lock();
}

Zerror ZXThreadUnlockGlobalVar(ZThread*) {
  const Zerror verdict = intercept({__func__});
  return first_failure(verdict, global<Globals>().mutex.unlock());
}

void standin_join_all() {
  for (Zlong id = 1; global<Threads>().join(id) != kUnknownThread;) ++id;
}
