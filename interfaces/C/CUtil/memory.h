// The core's memory, through its checker whenever ZTraceMemory is set.
#pragma once

#include <cstddef>
#include <cstring>
#include <utility>

#include "CUtil/site.h"
#include "zorvec_imports.h"
#include "zorvec_status.h"

namespace zorvecc {

Zerror allocate(ZprocHandle* handle, std::size_t size, Site site, void** block);

// NULL is accepted, and never reaches the core.
Zerror release(ZprocHandle* handle, void* block, Site site);

// The most elements that an array of T can have without its size overflowing.
template <class T>
inline constexpr Zlong kMaxCount = PTRDIFF_MAX / sizeof(T);

// An array of up to kMaxCount<T> elements, all bytes zero. `array` is written only on success.
template <class T>
Zerror allocate_zeroed(ZprocHandle* handle, Zlong count, Site site, T*& array) {
  const std::size_t size = static_cast<std::size_t>(count) * sizeof(T);
  void* block = nullptr;
  RETURN_IF_FAILED(allocate(handle, size, site, &block));
  if (size != 0) std::memset(block, 0, size);
  array = static_cast<T*>(block);
  return ZSUCCESS;
}

// The pointer becomes NULL even if the release fails: whether the block is gone is then unknown,
// and losing it is better than releasing it twice.
template <class T>
Zerror release_and_forget(ZprocHandle* handle, T*& block, Site site) {
  return release(handle, std::exchange(block, nullptr), site);
}

// A copy of a string for a tuple to own, and its release before a tuple has taken it over.
Zerror copy_tuple_string(ZprocHandle* handle, const char* text, Site site, char*& copy);
void release_tuple_string(ZprocHandle* handle, char* text, Site site);

}  // namespace zorvecc
