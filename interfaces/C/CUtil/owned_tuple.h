#pragma once

#include "zorvec_status.h"
#include "zorvec_tuples.h"
#include "zorvecc/tuple.h"

namespace zorvecc {

// A tuple that is destroyed at the end of its scope, unless it has been moved on.
class OwnedTuple {
 public:
  OwnedTuple() { zorvec::make_empty(tuple_); }
  OwnedTuple(const OwnedTuple&) = delete;
  OwnedTuple& operator=(const OwnedTuple&) = delete;
  ~OwnedTuple() {
    if (tuple_.count != 0 || tuple_.capacity != 0) F_destroy_tuple(&tuple_);
  }

  Ztuple* get() { return &tuple_; }

  // This tuple must still be empty.
  Zerror copy_from(const Ztuple& source) { return F_copy_tuple(&source, &tuple_); }

  // What the destination held is overwritten, not released.
  void move_into(Ztuple& destination) {
    zorvec::move_record(tuple_, destination);
    zorvec::make_empty(tuple_);
  }

 private:
  Ztuple tuple_{};
};

// The variable keeps its old value after a failure. The source may be that value.
inline Zerror replace_with_copy(const Ztuple& source, Ztuple& variable) {
  OwnedTuple copy;
  RETURN_IF_FAILED(copy.copy_from(source));
  F_destroy_tuple(&variable);
  copy.move_into(variable);
  return ZSUCCESS;
}

}  // namespace zorvecc
