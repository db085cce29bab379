// A tuple takes the type of the first element written into it. An element of another type makes it
// mixed, unless that replaces the only element. Elements that nobody wrote are 0 or s_default.
#include "tuples.h"

#include <algorithm>
#include <cstring>

#include "memory.h"

using namespace standin;
using namespace zorvec;

namespace {

char default_string[] = "";

constexpr Zlong kMaxLength = kLargestBlock / sizeof(Zcpar);

bool is_tuple_type(int type) {
  const auto code = static_cast<std::uint32_t>(type);
  return code == ZTYPE_NONE || is_typed(code);
}

void fill_blank(Ztuple& tuple, Zlong first, Zlong end) {
  Zcpar blank{};
  if (tuple.type == ZTYPE_STRING) blank = to_element(s_default);
  if (tuple.type == ZTYPE_MIXED) blank = cpar_default;
  for (Zlong j = first; j < end; ++j) place_element(tuple, j, blank);
}

Zerror release_element(Zcpar element) {
  const bool owned = element.type == ZTYPE_STRING && element.value.string != nullptr &&
                     element.value.string != s_default;
  return owned ? release_storage(element.value.string) : ZSUCCESS;
}

// Gives the element its own copy of its string, if it has one.
Zerror duplicate(Zcpar& element) {
  if (element.type != ZTYPE_STRING) return ZSUCCESS;
  if (element.value.string == nullptr) return kBadArgument;
  const std::size_t size = std::strlen(element.value.string) + 1;
  void* copy = nullptr;
  RETURN_IF_FAILED(allocate_storage(size, &copy));
  element.value.string = static_cast<char*>(std::memcpy(copy, element.value.string, size));
  return ZSUCCESS;
}

Zerror shorten(Ztuple& tuple, Zlong length) {
  Zerror status = ZSUCCESS;
  if (tuple.type == ZTYPE_STRING || tuple.type == ZTYPE_MIXED) {
    for (Zlong j = length; j < tuple.count; ++j) {
      status = first_failure(status, release_element(element_at(tuple, j)));
    }
    fill_blank(tuple, length, tuple.count);
  }
  tuple.count = length;
  return status;
}

// The type that holds both the tuple's elements and those of `type`.
std::uint32_t joint_type(const Ztuple& tuple, std::uint32_t type) {
  if (type == ZTYPE_NONE || type == tuple.type || tuple.type == ZTYPE_MIXED) return tuple.type;
  return tuple.type == ZTYPE_NONE || tuple.count == 0 ? type : ZTYPE_MIXED;
}

// Makes room for that many elements in all, and for elements of the type. Keeps the count, and
// changes nothing if it fails.
Zerror reserve(Ztuple& tuple, Zlong room, std::uint32_t type) {
  if (room < 0) return kBadArgument;
  if (room > kMaxLength) return kOutOfMemory;
  type = joint_type(tuple, type);
  const Zlong present = std::max<Zlong>(tuple.capacity, 1);

  if (room <= present && (type == ZTYPE_MIXED) == (tuple.type == ZTYPE_MIXED)) {
    if (type != tuple.type) {
      tuple.type = type;
      fill_blank(tuple, 0, present);
    }
    return ZSUCCESS;
  }

  // Doubling keeps a long series of appends linear.
  Ztuple grown = tuple;
  grown.type = type;
  grown.capacity = room <= present ? present : std::max(room, std::min(2 * present, kMaxLength));
  const std::size_t size = static_cast<std::size_t>(grown.capacity) *
                           (type == ZTYPE_MIXED ? sizeof(Zcpar) : sizeof(Zvalue));
  RETURN_IF_FAILED(allocate_storage(size, &grown.data));

  const Zlong written = tuple.type == ZTYPE_NONE ? 0 : tuple.count;
  for (Zlong j = 0; j < written; ++j) place_element(grown, j, element_at(tuple, j));
  fill_blank(grown, written, grown.capacity);
  if (tuple.capacity != 0) release_storage(tuple.data);
  tuple = grown;
  return ZSUCCESS;
}

// Lengthens the tuple to at least `length` elements, and lets it take elements of the type.
Zerror extend(Ztuple& tuple, Zlong length, std::uint32_t type) {
  RETURN_IF_FAILED(reserve(tuple, length, type));
  fill_blank(tuple, tuple.count, length);
  tuple.count = std::max(tuple.count, length);
  return ZSUCCESS;
}

Zerror copy_elements(Ztuple& destination, const Ztuple& source) {
  Zerror status = extend(destination, source.count, source.type);
  for (Zlong j = 0; j < source.count && status == ZSUCCESS; ++j) {
    Zcpar element = element_at(source, j);
    status = duplicate(element);
    if (status == ZSUCCESS) place_element(destination, j, element);
  }
  return status;
}

// The element, or one of no type if there is none. Reports unless its type is among `types`.
Zcpar read_element(const Ztuple& tuple, Zlong index, std::uint32_t types, Zerror* status) {
  const bool exists = index >= 0 && index < tuple.count;
  const Zcpar element = exists ? element_at(tuple, index) : Zcpar{};
  if ((element.type & types) == 0 && status != nullptr)
    *status = exists ? kWrongType : kBadArgument;
  return element;
}

// How a call that may allocate for a tuple begins.
Zerror admit(const char* function, const ZprocHandle* handle, int memory) {
  RETURN_IF_FAILED(check_handle(handle));
  RETURN_IF_FAILED(check_tuple_memory(memory));
  return intercept({function, handle});
}

}  // namespace

char* s_default = default_string;
Zcpar cpar_default = {{.integer = 0}, ZTYPE_INTEGER};

Zerror standin::set_element(Ztuple& tuple, Zlong index, Zcpar element) {
  if (index < 0) return kBadArgument;
  if (index >= kMaxLength) return kOutOfMemory;
  // The copy comes first, for the string may be the one that it replaces.
  RETURN_IF_FAILED(duplicate(element));
  if (tuple.count == 1 && index == 0) shorten(tuple, 0);
  if (const Zerror status = extend(tuple, index + 1, element.type); status != ZSUCCESS) {
    release_element(element);
    return status;
  }
  const Zcpar replaced = element_at(tuple, index);
  place_element(tuple, index, element);
  return release_element(replaced);
}

Zerror standin::clear_tuple(Ztuple& tuple) {
  Zerror status = shorten(tuple, 0);
  if (tuple.capacity != 0) status = first_failure(status, release_storage(tuple.data));
  make_empty(tuple);
  return status;
}

Zerror ZctCreateElem(ZprocHandle* handle, Ztuple* tuple, Zlong length, int memory, int type) {
  make_empty(*tuple);
  if (length > 1) RETURN_IF_FAILED(check_handle(handle));
  RETURN_IF_FAILED(check_tuple_memory(memory));
  RETURN_IF_INTERCEPTED(handle);
  if (!is_tuple_type(type)) return kWrongType;
  return extend(*tuple, length, static_cast<std::uint32_t>(type));
}

Zerror ZctResizeElem(ZprocHandle* handle, Ztuple* tuple, Zlong length, int memory) {
  RETURN_IF_FAILED(admit(__func__, handle, memory));
  if (length >= 0 && length < tuple->count) return shorten(*tuple, length);
  return extend(*tuple, length, tuple->type);
}

Zerror ZctReallocElem(ZprocHandle* handle, Ztuple* tuple, Zlong room, int type, int memory) {
  RETURN_IF_FAILED(admit(__func__, handle, memory));
  if (!is_tuple_type(type)) return kWrongType;
  return reserve(*tuple, room, static_cast<std::uint32_t>(type));
}

Zerror ZctCopyElem(ZprocHandle* handle, Ztuple* destination, const Ztuple* source, int memory) {
  RETURN_IF_FAILED(admit(__func__, handle, memory));
  const Zerror status = copy_elements(*destination, *source);
  if (status != ZSUCCESS) clear_tuple(*destination);
  return status;
}

Zerror ZctClearElem(ZprocHandle* handle, Ztuple* tuple) {
  RETURN_IF_FAILED(check_handle(handle));
  const Zerror verdict = intercept({__func__, handle});
  return first_failure(verdict, clear_tuple(*tuple));
}

Zerror ZctSetL(ZprocHandle* handle, Ztuple* tuple, Zlong index, Zlong value, int memory) {
  RETURN_IF_FAILED(admit(__func__, handle, memory));
  return set_element(*tuple, index, to_element(value));
}

Zerror ZctSetD(ZprocHandle* handle, Ztuple* tuple, Zlong index, double value, int memory) {
  RETURN_IF_FAILED(admit(__func__, handle, memory));
  return set_element(*tuple, index, to_element(value));
}

Zerror ZctSetS(ZprocHandle* handle, Ztuple* tuple, Zlong index, const char* value, int memory) {
  RETURN_IF_FAILED(admit(__func__, handle, memory));
  return set_element(*tuple, index, to_element(value));
}

// A caller that asks for no status gets a real truncated, and for anything else -1, which no
// function takes for a position.
Zlong ZctGetL(const Ztuple* tuple, Zlong index, Zerror* status) {
  const Zcpar element = read_element(*tuple, index, ZTYPE_INTEGER, status);
  if (element.type == ZTYPE_INTEGER) return element.value.integer;
  return element.type == ZTYPE_REAL ? truncate_real(element.value.real) : -1;
}

double ZctGetD(const Ztuple* tuple, Zlong index, Zerror* status) {
  const Zcpar element = read_element(*tuple, index, ZTYPE_INTEGER | ZTYPE_REAL, status);
  if (element.type == ZTYPE_INTEGER) return static_cast<double>(element.value.integer);
  return element.type == ZTYPE_REAL ? element.value.real : -1.0;
}

char* ZctGetS(const Ztuple* tuple, Zlong index, Zerror* status) {
  const Zcpar element = read_element(*tuple, index, ZTYPE_STRING, status);
  return element.type == ZTYPE_STRING ? element.value.string : s_default;
}
