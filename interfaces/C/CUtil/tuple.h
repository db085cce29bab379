// The bodies that the checked and the unchecked tuple functions share.
#pragma once

#include <cstdint>

#include "CUtil/site.h"
#include "zorvec_imports.h"
#include "zorvec_tuples.h"

namespace zorvecc {

// Writes an element through the core, which converts the tuple and releases a replaced string.
inline Zerror set_in_core(Ztuple& tuple, Zlong index, Zlong value) {
  return ZctSetL(ZTSProcHandle(), &tuple, index, value, zorvec::kTupleMemory);
}

inline Zerror set_in_core(Ztuple& tuple, Zlong index, double value) {
  return ZctSetD(ZTSProcHandle(), &tuple, index, value, zorvec::kTupleMemory);
}

inline Zerror set_in_core(Ztuple& tuple, Zlong index, const char* value) {
  return ZctSetS(ZTSProcHandle(), &tuple, index, value, zorvec::kTupleMemory);
}

inline void extend_count_over(Ztuple& tuple, Zlong index) {
  if (tuple.count <= index) tuple.count = index + 1;
}

// Writes a number in place, without any call, if the tuple's type allows it. The element must lie
// within the capacity.
template <class Number>
Zerror set_number(Ztuple& tuple, Zlong index, Number value) {
  const Zcpar element = zorvec::to_element(value);
  if ((tuple.type & element.type) != 0) {
    zorvec::pure_elements(tuple)[index] = element.value;
    tuple.type = element.type;
  } else if ((tuple.type & ZTYPE_MIXED) != 0) {
    zorvec::mixed_elements(tuple)[index] = element;
  } else {
    return set_in_core(tuple, index, value);
  }
  extend_count_over(tuple, index);
  return ZSUCCESS;
}

// Overwrites the record with a tuple of one element. A string must come from new_string().
inline void make_single(Ztuple& tuple, Zcpar element) {
  zorvec::make_empty(tuple);
  tuple.value = element.value;
  tuple.type = element.type;
  tuple.count = 1;
  tuple.owns_strings = element.type == ZTYPE_STRING;
}

// The same after releasing what the tuple held. Returns the status of that release.
Zerror reuse_as_single(Ztuple& tuple, Zcpar element);

// An element with its own copy of the text. Ends the process if there is no memory.
Zcpar new_string(const char* text, Site site);

inline bool takes_strings(const Ztuple& tuple) {
  return tuple.type == ZTYPE_STRING || tuple.type == ZTYPE_MIXED;
}

// Overwrites an element of a tuple that takes strings with an uninitialised buffer for `length`
// (0 or more) characters. Ends the process if there is no memory.
char* place_string_buffer(Ztuple& tuple, Zlong index, Zlong length, Site site);

// Moves the source into the destination. Returns the status of releasing what that held.
Zerror attach(const Ztuple& source, Ztuple& destination);

}  // namespace zorvecc
