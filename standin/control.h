// What the stand-in offers beyond a real core: its statuses, and handles for tests.
#pragma once

#include <cstdint>

#include "zorvec_imports.h"

namespace standin {

enum : Zerror {
  kOperatorMissing = 9001,
  kUnknownOperator,
  kOutOfMemory,
  kNotABlock,
  kBlockOverrun,
  kBadArgument,
  kWrongType,
  kWrongValue,
  kWrongCount,
  kUnknownObject,
  kWrongClass,
  kNoSuchWindow,
  kMutexMisuse,
  kUnknownThread,
  kThreadNotStarted,
};

// A call of the core, about to be carried out.
struct CoreCall {
  const char* function;
  const ZprocHandle* handle = nullptr;
  const char* file = nullptr;  // as given for the memory checker
  int line = 0;
  Zerror status = ZSUCCESS;  // as given when an operator call is ended
};

// The stand-in's own allocations appear as calls of these two functions.
inline constexpr char kStorage[] = "(storage)";    // a tuple's array or string
inline constexpr char kInstance[] = "(instance)";  // a handle with its record

// Sees every well-formed call that can fail, on the caller's thread, and makes it fail by returning
// a status other than ZSUCCESS. A call that gives back memory, a record, a lock or a thread's run
// still does so; any other does nothing.
using Watcher = Zerror (*)(const CoreCall& call, void* user);

// Answers in place of every operator.
using Script = Zerror (*)(ZprocHandle* handle, void* user);

}  // namespace standin

// Set these while no other thread uses the core. NULL removes the watcher or the script.
ZORVEC_API void standin_watch(standin::Watcher watcher, void* user);
ZORVEC_API void standin_script(standin::Script script, void* user);
ZORVEC_API void standin_set_check_word(std::uint32_t check);

// For scripts. An input object that was not stored is ZOBJECT_UNDEFINED.
ZORVEC_API bool standin_is_lent(ZprocHandle* handle);
ZORVEC_API Zobject standin_input_object(ZprocHandle* handle, int number);
ZORVEC_API void standin_add_output_object(ZprocHandle* handle, int number, Zobject key);

// Blocks include instances, mutexes, thread objects and contexts; locks, those of variables.
ZORVEC_API Zlong standin_live_blocks();
ZORVEC_API Zlong standin_live_objects();
ZORVEC_API Zlong standin_held_locks();

// Waits until every thread that the core has started has left its procedure.
ZORVEC_API void standin_join_all();
