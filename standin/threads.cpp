// Contexts, thread objects and the locks of variables.
#include <memory>
#include <utility>

#include "common.h"
#include "mutex.h"
#include "running.h"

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

}  // namespace

struct ZThreadContext {
  std::shared_ptr<Locals> locals = std::make_shared<Locals>();
};

struct ZThread : Counted {
  explicit ZThread(const ZThreadContext& context) : locals(context.locals) {}
  std::shared_ptr<Locals> locals;
  bool started = false;  // in a thread or by a direct call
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
  if (thread == nullptr || thread->started) return kBadArgument;
  delete thread;
  return ZSUCCESS;
}

Zerror ZXExitZThread(ZThread* thread) {
  if (thread == nullptr) return kBadArgument;
  delete thread;
  return intercept({__func__});
}

// Once the procedure runs, it may delete the thread object at any moment.
Zerror ZXStartZThread(ZThread* thread, Procedure procedure, KelpthreadRecord* record, Zlong* id) {
  RETURN_IF_INTERCEPTED();
  if (thread == nullptr || std::exchange(thread->started, true)) return kBadArgument;
  const Zerror status = start_thread(procedure, record, id);
  if (status != ZSUCCESS) thread->started = false;
  return status;
}

Zerror ZXPrepareDirectCall(ZThread* thread) {
  RETURN_IF_INTERCEPTED();
  if (thread == nullptr || std::exchange(thread->started, true)) return kBadArgument;
  return ZSUCCESS;
}

Zerror ZXJoinZThread(Zlong id) {
  RETURN_IF_INTERCEPTED();
  return join_thread(id);
}

// The count: this run, and the starter while it holds its context.
Zerror ZXThreadLockLocalVar(ZThread* thread, Zlong* count) {
  RETURN_IF_INTERCEPTED();
  if (thread == nullptr) return kBadArgument;
  const Zerror status = thread->locals->mutex.lock();
  if (status == ZSUCCESS) *count = thread->locals->starter_present ? 2 : 1;
  return status;
}

Zerror ZXThreadUnlockLocalVar(ZThread* thread) {
  if (thread == nullptr) return kBadArgument;
  const Zerror verdict = intercept({__func__});
  return first_failure(verdict, thread->locals->mutex.unlock());
}

Zerror ZXThreadLockGlobalVar(ZThread* thread) {
  RETURN_IF_INTERCEPTED();
  if (thread == nullptr) return kBadArgument;
  return global<Globals>().mutex.lock();
}

Zerror ZXThreadUnlockGlobalVar(ZThread* thread) {
  if (thread == nullptr) return kBadArgument;
  const Zerror verdict = intercept({__func__});
  return first_failure(verdict, global<Globals>().mutex.unlock());
}
