// The rules by which both sides of the core's boundary find their way in a Ztuple.
#pragma once

#include <cstdint>

#include "zorvecc/types.h"

namespace zorvec {

// Forgets what the tuple held, without releasing it. The value field is left alone.
inline void make_empty(Ztuple& tuple) {
  tuple.type = ZTYPE_NONE;
  tuple.count = 0;
  tuple.capacity = 0;
  tuple.owns_strings = 0;
  tuple.data = &tuple;
}

// Hands the source's contents to the destination, forgetting what that held.
inline void move_record(const Ztuple& source, Ztuple& destination) {
  destination = source;
  if (destination.capacity == 0) destination.data = &destination;
}

// The elements of a tuple that is not mixed. The capacity decides, never the data pointer: in a
// record passed by value, that still points at the original.
inline Zvalue* pure_elements(Ztuple& tuple) {
  return tuple.capacity == 0 ? &tuple.value : static_cast<Zvalue*>(tuple.data);
}

inline const Zvalue* pure_elements(const Ztuple& tuple) {
  return tuple.capacity == 0 ? &tuple.value : static_cast<const Zvalue*>(tuple.data);
}

// A mixed tuple always has an array.
inline Zcpar* mixed_elements(const Ztuple& tuple) { return static_cast<Zcpar*>(tuple.data); }

// An element of any tuple with its own type. A string stays the tuple's.
inline Zcpar element_at(const Ztuple& tuple, Zlong index) {
  if (tuple.type == ZTYPE_MIXED) return mixed_elements(tuple)[index];
  return {pure_elements(tuple)[index], tuple.type};
}

// Overwrites an element of a tuple that is mixed or has the element's type.
inline void place_element(Ztuple& tuple, Zlong index, Zcpar element) {
  if (tuple.type == ZTYPE_MIXED) {
    mixed_elements(tuple)[index] = element;
  } else {
    pure_elements(tuple)[index] = element.value;
  }
}

inline Zcpar to_element(Zlong value) { return {{.integer = value}, ZTYPE_INTEGER}; }
inline Zcpar to_element(double value) { return {{.real = value}, ZTYPE_REAL}; }
inline Zcpar to_element(const char* value) {
  return {{.string = const_cast<char*>(value)}, ZTYPE_STRING};
}

// Whether one element can have this type.
inline bool is_element_type(std::uint32_t type) {
  return type == ZTYPE_INTEGER || type == ZTYPE_REAL || type == ZTYPE_STRING;
}

// Whether a tuple of this type has elements that can be read.
inline bool is_typed(std::uint32_t type) { return type == ZTYPE_MIXED || is_element_type(type); }

// Toward zero; NaN and reals out of range give the lowest Zlong.
inline Zlong truncate_real(double value) {
  return value >= -0x1p63 && value < 0x1p63 ? static_cast<Zlong>(value) : INT64_MIN;
}

}  // namespace zorvec
