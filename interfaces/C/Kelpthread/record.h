// The thread record. It is used by one thread at a time: the starter, and then the procedure.
#pragma once

#include <cstdint>

#include "zorvec_imports.h"
#include "zorvecc/threads.h"

enum class KelpthreadKind : std::uint32_t { none = 0, tuple = 1, vector = 2, object = 3 };

// An input: a copy that the record owns. An unset one holds NULL, or what is left of a vector whose
// release failed, for the next release to finish.
struct KelpthreadSlot {
  union {
    Ztuple* tuple;
    Zvector vector;
    Zobject object;
  } value;
  KelpthreadKind kind;
};

// An output: where it goes.
struct KelpthreadBinding {
  void* var;  // the starter's Ztuple, Zvector or Zobject
  KelpthreadKind kind;
  Ztuple* index_path;  // for a vector; the record's own copy
  std::int8_t global;
};

struct KelpthreadRecord {
  KelpthreadSlot* inputs;
  Zlong num_inputs;
  KelpthreadBinding* outputs;
  Zlong num_outputs;
  ZThread* thread;
  KelpthreadProc proc;
};

static_assert(sizeof(KelpthreadSlot) == 16 && sizeof(KelpthreadBinding) == 32);
static_assert(sizeof(KelpthreadRecord) == 48);

namespace zorvecc {

inline constexpr Zerror kNoRecord = ZERR_WRONG_VALUE(1);

inline Zerror check_index(const KelpthreadRecord* record, Zlong KelpthreadRecord::*count,
                          Zlong index) {
  if (record == nullptr) return kNoRecord;
  return index >= 0 && index < record->*count ? ZSUCCESS : ZERR_WRONG_VALUE(2);
}

inline Zerror check_input(const KelpthreadRecord* record, Zlong index) {
  return check_index(record, &KelpthreadRecord::num_inputs, index);
}

inline Zerror check_output(const KelpthreadRecord* record, Zlong index) {
  return check_index(record, &KelpthreadRecord::num_outputs, index);
}

// The status for an input or output of another kind.
inline Zerror wrong_kind(Zlong index) { return ZERR_WRONG_TYPE(1 + static_cast<Zerror>(index)); }

// These stop at the first failure, and leave in place what they have not released yet. Emptying
// releases all that the record owns but its own storage.
Zerror drop_bindings(ZprocHandle* handle, KelpthreadRecord& record);
Zerror empty_kelpthread_record(ZprocHandle* handle, KelpthreadRecord& record);
Zerror free_kelpthread_record(ZprocHandle* handle, KelpthreadRecord* record);

}  // namespace zorvecc
