// The steps of an operator call, shared by the wrappers, the dynamic call and the exported Zc*
// functions. Success is inline; everything else is in call_frame.cpp.
#pragma once

#include <cstdint>
#include <type_traits>

#include "CUtil/compiler.h"
#include "zorvec_imports.h"
#include "zorvec_tuples.h"
#include "zorvecc/call_frame.h"

namespace zorvecc {

// ---- Opening ----

ZORVECC_COLD void handle_failed_creation(ZprocHandle* handle, Zerror status);

ZORVECC_INLINE Zerror open_call(int op, ZprocHandle** handle) {
  *handle = nullptr;
  const Zerror status = ZCreateZProc(op, handle);
  if (status == ZSUCCESS) [[likely]] {
    (*handle)->instance_state->frame_flag = 1;
  } else {
    handle_failed_creation(*handle, status);
  }
  return status;
}

// ---- Inputs ----

ZORVECC_COLD Zerror store_special_object(ZprocHandle* handle, int number, Zobject key);

ZORVECC_INLINE Zerror store_object(ZprocHandle* handle, int number, Zobject key) {
  if (key == ZOBJECT_OMITTED || key == ZOBJECT_EMPTY) [[unlikely]] {
    return store_special_object(handle, number, key);
  }
  return CStoreInpKeyPar(handle, number, key);
}

ZORVECC_INLINE void bind_input(ZprocRecord& record, int slot, const Ztuple* tuple) {
  record.in_ctrl[slot] = tuple;
}

template <class T>
requires requires(T value) { zorvec::to_element(value); }
ZORVECC_INLINE void bind_input(ZprocRecord& record, int slot, T value) {
  const Zcpar element = zorvec::to_element(value);
  Ztuple& tuple = record.in_ctrl_inline[slot];
  tuple.value = element.value;
  tuple.type = element.type;
  tuple.count = 1;
  tuple.capacity = 0;
  record.in_ctrl[slot] = &tuple;
}

// ---- Outputs ----

// Without a tuple of the caller's, the output goes to the record's own element.
ZORVECC_INLINE void bind_output(ZprocRecord& record, int slot, Ztuple* tuple) {
  Ztuple& target = tuple != nullptr ? *tuple : record.out_ctrl_inline[slot];
  record.out_ctrl[slot] = &target;
  zorvec::make_empty(target);
}

ZORVECC_INLINE Ztuple* bound_output(ZprocHandle* handle, int slot) {
  return handle->record->out_ctrl_ptr[slot];
}

// Tells an output object's variable from a Zlong, which has the same type.
struct OutObject {
  Zobject* key;
};

// The type of value that a simple-mode variable takes without conversion.
template <class T>
inline constexpr std::uint32_t kTypeFor = std::is_same_v<T, Zlong>    ? ZTYPE_INTEGER
                                          : std::is_same_v<T, double> ? ZTYPE_REAL
                                                                      : ZTYPE_STRING;

// An output is plain when the caller wants it and the operator gave exactly what the variable
// takes. The slot must have been bound, though the core may have set it to NULL since.
ZORVECC_INLINE bool is_plain(ZprocHandle* handle, int number, OutObject out) {
  return out.key != nullptr && handle->record->out_obj_count[number] == 1;
}

template <class T>
ZORVECC_INLINE bool is_plain(ZprocHandle* handle, int slot, T* out) {
  const Ztuple* element = bound_output(handle, slot);
  return out != nullptr && element != nullptr && element->count == 1 &&
         element->type == kTypeFor<T>;
}

ZORVECC_INLINE bool is_plain(ZprocHandle*, int, Ztuple* out) { return out != nullptr; }

// Delivers a plain output of a successful call.
ZORVECC_INLINE void take(ZprocHandle* handle, int number, OutObject out) {
  *out.key = handle->record->out_obj_keys[number][0];
}

ZORVECC_INLINE void take(ZprocHandle* handle, int slot, Zlong* out) {
  *out = bound_output(handle, slot)->value.integer;
}

ZORVECC_INLINE void take(ZprocHandle* handle, int slot, double* out) {
  *out = bound_output(handle, slot)->value.real;
}

void take(ZprocHandle* handle, int slot, char* out);

ZORVECC_INLINE void take(ZprocHandle*, int, Ztuple*) {}

// The whole output step, for any output and any status so far. For an object after a failure, the
// handle is not used.
Zerror deliver(ZprocHandle* handle, int number, OutObject out, Zerror status);
Zerror deliver(ZprocHandle* handle, int slot, Zlong* out, Zerror status);
Zerror deliver(ZprocHandle* handle, int slot, double* out, Zerror status);
Zerror deliver(ZprocHandle* handle, int slot, char* out, Zerror status);
Zerror deliver(ZprocHandle* handle, int slot, Ztuple* out, Zerror status);

// What a variable holds when its output could not be delivered. NULL is accepted.
void write_failure_value(Zlong* out);
void write_failure_value(double* out);
void write_failure_value(char* out);
void write_failure_value(Ztuple* out);

// ---- Closing ----

// Returns the status, unless the check word asks for the end of the process.
ZORVECC_COLD Zerror report_failed_call(std::uint32_t check, const char* name, Zerror status);

ZORVECC_INLINE Zerror close_call(ZprocHandle* handle, Zerror status) {
  // Both are read while the instance still exists.
  const std::uint32_t check = handle->settings->check;
  const char* name = ZPHGet_LogicalName(handle);

  const Zerror deletion = ZDeleteZProc(handle, zorvec::kDeleteMode, status);
  if (deletion == ZSUCCESS && status == ZSUCCESS) [[likely]] {
    return ZSUCCESS;
  }
  return report_failed_call(check, name, deletion != ZSUCCESS ? deletion : status);
}

}  // namespace zorvecc
