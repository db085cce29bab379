// The two templates behind all operator functions. A wrapper is one statement:
//
//   return FramedCall<Early::keep>(453, InObject{in_obj1}, in1, in2).run(OutObject{out_obj1});
//
// A call that succeeds with plain outputs is inlined into straight-line code. Every other outcome
// goes to a function that all wrappers with the same outputs share.
#pragma once

#include <type_traits>

#include "CUtil/call_frame.h"
#include "CUtil/compiler.h"

namespace zorvecc {

// What becomes of the caller's output tuples when a call fails before they are bound.
enum class Early { keep, empty };

struct InObject {
  Zobject key;
};

// Counts off the inputs or the outputs of a call: objects from 1, control slots from 0.
class Numbering {
 public:
  ZORVECC_INLINE int next(InObject) { return ++objects_; }
  ZORVECC_INLINE int next(OutObject) { return ++objects_; }
  ZORVECC_INLINE int next(auto) { return slots_++; }

 private:
  int objects_ = 0;
  int slots_ = 0;
};

ZORVECC_INLINE Zerror pass_input(ZprocHandle* handle, int number, InObject object) {
  return store_object(handle, number, object.key);
}

// A Zlong, a double, a string, or the address of a tuple.
ZORVECC_INLINE Zerror pass_input(ZprocHandle* handle, int slot, auto value) {
  bind_input(*handle->record, slot, value);
  return ZSUCCESS;
}

// Stops at the first input that fails.
ZORVECC_INLINE Zerror pass_inputs([[maybe_unused]] ZprocHandle* handle, auto... inputs) {
  [[maybe_unused]] Numbering n;
  Zerror status = ZSUCCESS;
  static_cast<void>((((status = pass_input(handle, n.next(inputs), inputs)) == ZSUCCESS) && ...));
  return status;
}

ZORVECC_INLINE void prepare_output(ZprocRecord&, int, OutObject) {}

ZORVECC_INLINE void prepare_output(ZprocRecord& record, int slot, Ztuple* out) {
  bind_output(record, slot, out);
}

ZORVECC_INLINE void prepare_output(ZprocRecord& record, int slot, auto*) {
  bind_output(record, slot, nullptr);
}

ZORVECC_INLINE Zerror run_operator(ZprocHandle* handle, auto... outputs) {
  [[maybe_unused]] Numbering n;
  [[maybe_unused]] ZprocRecord& record = *handle->record;
  (prepare_output(record, n.next(outputs), outputs), ...);
  return CCallZProc(handle);
}

// Delivers the outputs of a successful call if all of them are plain, and otherwise none.
ZORVECC_INLINE bool take_all([[maybe_unused]] ZprocHandle* handle, auto... outputs) {
  [[maybe_unused]] Numbering tested, taken;
  if (!(is_plain(handle, tested.next(outputs), outputs) && ...)) return false;
  (take(handle, taken.next(outputs), outputs), ...);
  return true;
}

// Delivers the outputs one by one, each with the status that the one before has left.
ZORVECC_COLD Zerror deliver_all([[maybe_unused]] ZprocHandle* handle, Zerror status,
                                auto... outputs) {
  [[maybe_unused]] Numbering n;
  ((status = deliver(handle, n.next(outputs), outputs, status)), ...);
  return status;
}

// The ordinary road: an instance of the operator is created for this call.
template <Early early>
class FramedCall {
 public:
  ZORVECC_INLINE explicit FramedCall(int op, auto... inputs) {
    ZprocHandle* handle;  // the core gets this address, so that the members can stay in registers
    status_ = open_call(op, &handle);
    handle_ = handle;
    if (status_ == ZSUCCESS) status_ = pass_inputs(handle_, inputs...);
  }

  ZORVECC_INLINE Zerror run(auto... outputs) {
    if (status_ != ZSUCCESS) return abandon(handle_, status_, outputs...);
    const Zerror status = run_operator(handle_, outputs...);
    if (status == ZSUCCESS && take_all(handle_, outputs...)) return close_call(handle_, status);
    return ZcPostCall(handle_, deliver_all(handle_, status, outputs...));
  }

 private:
  // Ends a call whose outputs were never bound, and which may not even have a record.
  ZORVECC_COLD static Zerror abandon(ZprocHandle* handle, Zerror status, auto... outputs) {
    ((status = abandon_output(outputs, status)), ...);
    return ZcPostCall(handle, status);
  }

  static Zerror abandon_output(OutObject out, Zerror status) {
    return deliver(nullptr, 0, out, status);
  }

  template <class T>
  static Zerror abandon_output(T* out, Zerror status) {
    if (!std::is_same_v<T, Ztuple> || early == Early::empty) write_failure_value(out);
    return status;
  }

  ZprocHandle* handle_;
  Zerror status_;
};

// The fast path: the core lends a record.
class FastCall {
 public:
  ZORVECC_INLINE explicit FastCall(int op, auto... inputs) {
    ZprocHandle* handle;
    status_ = ZGetRecZProc(op, &handle);
    if (status_ == ZSUCCESS) [[likely]] {
      handle_ = handle;
      pass_inputs(handle_, inputs...);  // there are no objects, and nothing else can fail
    } else {
      ZcException(op, status_);
    }
  }

  template <class... Outputs>
  ZORVECC_INLINE Zerror run(Outputs... outputs) {
    if (status_ != ZSUCCESS) return status_;
    Zerror status = run_operator(handle_, outputs...);
    // Output tuples need no step here: a discarded one goes back to the core with the record, and
    // ZcErrorHandling releases all of them after a failure.
    if constexpr (!(std::is_same_v<Outputs, Ztuple*> && ...)) {
      if (status != ZSUCCESS || !take_all(handle_, outputs...)) {
        status = deliver_all(handle_, status, outputs...);
      }
    }
    if (status == ZSUCCESS) [[likely]] {
      return ZPutRecZProcErr(handle_, ZSUCCESS);
    }
    return ZcErrorHandling(handle_, status);
  }

 private:
  ZprocHandle* handle_ = nullptr;
  Zerror status_;
};

}  // namespace zorvecc
