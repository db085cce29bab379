#pragma once

#include <utility>

#include "zorvec_status.h"
#include "zorvecc/operators/objects.h"

namespace zorvecc {

// An object that is released at the end of its scope, unless it has been handed on.
class OwnedObject {
 public:
  OwnedObject() = default;
  OwnedObject(const OwnedObject&) = delete;
  OwnedObject& operator=(const OwnedObject&) = delete;
  ~OwnedObject() {
    if (key_ != ZOBJECT_UNDEFINED) clear_obj(key_);
  }

  // Copies all objects of the key. This one must still be undefined.
  Zerror copy_from(Zobject source) { return copy_obj(source, &key_, kFirstObject, kAllObjects); }

  Zobject release() { return std::exchange(key_, ZOBJECT_UNDEFINED); }

 private:
  static constexpr Zlong kFirstObject = 1;
  static constexpr Zlong kAllObjects = -1;

  Zobject key_ = ZOBJECT_UNDEFINED;
};

// The variable is undefined after a failure. A call can fail after it has delivered its key, when
// the instance cannot be deleted, and that key must not be lost.
inline Zerror copy_object(Zobject source, Zobject& variable) {
  variable = ZOBJECT_UNDEFINED;
  OwnedObject copy;
  RETURN_IF_FAILED(copy.copy_from(source));
  variable = copy.release();
  return ZSUCCESS;
}

// The same, where an undefined object is its own copy.
inline Zerror copy_object_if_any(Zobject source, Zobject& variable) {
  variable = ZOBJECT_UNDEFINED;
  return source == ZOBJECT_UNDEFINED ? ZSUCCESS : copy_object(source, variable);
}

// Releases the variable's object, if it has one. The variable stays as it is after a failure.
inline Zerror clear_object(Zobject& variable) {
  if (variable != ZOBJECT_UNDEFINED) RETURN_IF_FAILED(clear_obj(variable));
  variable = ZOBJECT_UNDEFINED;
  return ZSUCCESS;
}

}  // namespace zorvecc
