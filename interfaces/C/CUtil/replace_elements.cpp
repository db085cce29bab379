#include <algorithm>
#include <cmath>
#include <cstdint>

#include "CUtil/owned_tuple.h"
#include "CUtil/tuple.h"
#include "zorvec_status.h"
#include "zorvecc/tuple.h"

using namespace zorvecc;
using zorvec::element_at;

namespace {

constexpr Zerror kWrongType = ZERR_WRONG_TYPE(2);
constexpr Zerror kWrongValue = ZERR_WRONG_VALUE(2);
constexpr Zerror kWrongCount = ZERR_WRONG_COUNT(2);

// Whether writing to one could change or release what the other holds. A record passed by value
// shares its original's array or, without an array, its one string.
bool share_storage(const Ztuple& a, const Ztuple& b) {
  if (&a == &b) return true;
  if (a.capacity != 0 || b.capacity != 0) return a.data == b.data;
  return a.type == ZTYPE_STRING && b.type == ZTYPE_STRING && a.value.string == b.value.string;
}

// Checks one position, and rewrites an integral real as an integer.
Zerror normalize_position(Ztuple& index, Zlong j) {
  const Zcpar element = element_at(index, j);
  if (element.type == ZTYPE_INTEGER) {
    if (element.value.integer < 0) return kWrongCount;
    return element.value.integer == INT64_MAX ? kWrongValue : ZSUCCESS;
  }
  if (element.type != ZTYPE_REAL) return kWrongType;
  if (std::floor(element.value.real) != element.value.real) return kWrongType;
  const Zlong position = zorvec::truncate_real(element.value.real);  // negative if out of range
  return position < 0 ? kWrongValue : set_number(index, j, position);
}

template <class Number>
Zerror replace_with_number(Ztuple& target, Zlong position, Number value) {
  // Written in place, the number would bury a string that nobody could release any more.
  if (element_at(target, position).type == ZTYPE_STRING) {
    return set_in_core(target, position, value);
  }
  return set_number(target, position, value);
}

Zerror replace_element(Ztuple& target, Zlong position, Zcpar element) {
  switch (element.type) {
    case ZTYPE_INTEGER: return replace_with_number(target, position, element.value.integer);
    case ZTYPE_REAL: return replace_with_number(target, position, element.value.real);
    case ZTYPE_STRING: return set_in_core(target, position, element.value.string);
    default: return kWrongType;
  }
}

// The three tuples share nothing.
Zerror replace(Ztuple& target, Ztuple& index, const Ztuple& values) {
  Zlong largest = -1;
  for (Zlong j = 0; j < index.count; ++j) {
    RETURN_IF_FAILED(normalize_position(index, j));
    largest = std::max(largest, F_get_i(&index, j));
  }
  if (largest >= target.count) RETURN_IF_FAILED(F_resize_tuple(&target, largest + 1));

  for (Zlong j = 0; j < index.count; ++j) {
    const Zcpar value = element_at(values, values.count == 1 ? 0 : j);
    RETURN_IF_FAILED(replace_element(target, F_get_i(&index, j), value));
  }
  return ZSUCCESS;
}

}  // namespace

Zerror replace_elements(Ztuple* target, Ztuple* index, const Ztuple* values) {
  if (values->count != index->count && values->count != 1) return kWrongCount;

  OwnedTuple own_values;
  if (share_storage(*values, *target) || share_storage(*values, *index)) {
    RETURN_IF_FAILED(own_values.copy_from(*values));
    values = own_values.get();
  }
  OwnedTuple own_index;
  if (share_storage(*index, *target)) {
    RETURN_IF_FAILED(own_index.copy_from(*index));
    index = own_index.get();
  }
  return replace(*target, *index, *values);
}
