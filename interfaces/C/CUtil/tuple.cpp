#include "CUtil/tuple.h"

#include <cstring>

#include "zorvecc/memory.h"
#include "zorvecc/tuple.h"

namespace zorvecc {

Zerror reuse_as_single(Ztuple& tuple, Zcpar element) {
  const Zerror status = F_destroy_tuple(&tuple);
  make_single(tuple, element);
  return status;
}

Zcpar new_string(const char* text, Site site) {
  const std::size_t size = std::strlen(text) + 1;
  void* copy = std::memcpy(CMalloc(size, site.file, site.line), text, size);
  return zorvec::to_element(static_cast<char*>(copy));
}

char* place_string_buffer(Ztuple& tuple, Zlong index, Zlong length, Site site) {
  const std::size_t size = static_cast<std::size_t>(length) + 1;
  auto* buffer = static_cast<char*>(CMalloc(size, site.file, site.line));
  zorvec::place_element(tuple, index, zorvec::to_element(buffer));
  tuple.owns_strings = 1;
  return buffer;
}

Zerror attach(const Ztuple& source, Ztuple& destination) {
  if (&source == &destination) return ZSUCCESS;
  const Zerror status = F_destroy_tuple(&destination);
  zorvec::move_record(source, destination);
  return status;
}

}  // namespace zorvecc
