// Blocks carry a header instead of standing in a table, so that allocating takes no lock.
//
// The checker: a block allocated while ZTraceMemory is set remembers its origin and is followed by
// a fence. Releasing it with the fence broken fails, with a message that names the origin.
#include "memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace standin;

std::uint8_t ZTraceMemory = 0;

namespace {

constexpr std::uint64_t kLiveMark = 0x5A0B10C45A0B10C4;
constexpr char kFence[] = "\xFD\xFD\xFD\xFD\xFD\xFD\xFD";

struct alignas(std::max_align_t) Header {
  std::size_t size;
  const char* file;
  int line;
  bool fenced;
  volatile std::uint64_t mark;  // volatile, or wiping it before free() is optimised away
};

char* payload(Header* header) { return reinterpret_cast<char*>(header + 1); }
Header* header_of(void* block) { return static_cast<Header*>(block) - 1; }

Zerror inspect(void* block) {
  if (block == nullptr || header_of(block)->mark != kLiveMark) return kNotABlock;
  Header* header = header_of(block);
  if (header->fenced && std::memcmp(payload(header) + header->size, kFence, sizeof kFence) != 0) {
    std::fprintf(stderr, "memory checker: written past the end of the block from %s, line %d\n",
                 header->file != nullptr ? header->file : "?", header->line);
    return kBlockOverrun;
  }
  return ZSUCCESS;
}

// Resizes a block, or makes one if `old` is NULL.
Zerror reallocate(void* old, std::size_t size, const char* file, int line, void** block) {
  if (size > kLargestBlock) return kOutOfMemory;
  if (old != nullptr) RETURN_IF_FAILED(inspect(old));
  const bool fenced = ZTraceMemory != 0;
  void* memory = std::realloc(old != nullptr ? header_of(old) : nullptr,
                              sizeof(Header) + size + (fenced ? sizeof kFence : 0));
  if (memory == nullptr) return kOutOfMemory;
  if (old == nullptr) live_blocks.add(1);

  char* start = payload(new (memory) Header{size, file, line, fenced, kLiveMark});
  if (fenced) std::memcpy(start + size, kFence, sizeof kFence);
  *block = start;
  return ZSUCCESS;
}

Zerror serve_allocation(const CoreCall& call, void* old, std::size_t size, void** block) {
  RETURN_IF_FAILED(check_handle(call.handle));
  RETURN_IF_FAILED(intercept(call));
  return reallocate(old, size, call.file, call.line, block);
}

Zerror serve_release(const CoreCall& call, void* block) {
  RETURN_IF_FAILED(check_handle(call.handle));
  const Zerror verdict = intercept(call);
  return first_failure(verdict, release_storage(block));
}

}  // namespace

Zerror standin::allocate_storage(std::size_t size, void** block) {
  RETURN_IF_FAILED(intercept({kStorage}));
  return reallocate(nullptr, size, nullptr, 0, block);
}

Zerror standin::release_storage(void* block) {
  const Zerror status = inspect(block);
  if (status == kNotABlock) return status;
  header_of(block)->mark = 0;
  std::free(header_of(block));
  live_blocks.add(-1);
  return status;
}

Zerror ZXAlloc(ZprocHandle* handle, std::size_t size, void** block) {
  return serve_allocation({__func__, handle}, nullptr, size, block);
}

Zerror ZXAllocMemCheck(ZprocHandle* handle, std::size_t size, const char* file, int line, int kind,
                       void** block) {
  RETURN_IF_FAILED(check_checker_kind(kind));
  return serve_allocation({__func__, handle, file, line}, nullptr, size, block);
}

Zerror ZXAllocGeneral(ZprocHandle* handle, int memory, std::size_t size, void** block,
                      const char* file, int line) {
  RETURN_IF_FAILED(check_tuple_memory(memory));
  return serve_allocation({__func__, handle, file, line}, nullptr, size, block);
}

Zerror ZXRealloc(ZprocHandle* handle, void* block, std::size_t size, void** resized,
                 const char* file, int line) {
  return serve_allocation({__func__, handle, file, line}, block, size, resized);
}

Zerror ZXFree(ZprocHandle* handle, void* block) { return serve_release({__func__, handle}, block); }

Zerror ZXFreeMemCheck(ZprocHandle* handle, void* block, const char* file, int line) {
  return serve_release({__func__, handle, file, line}, block);
}

Zerror ZXFreeGeneral(ZprocHandle* handle, void* block) {
  return serve_release({__func__, handle}, block);
}

Zerror ZXFreeGeneralMemCheck(ZprocHandle* handle, void* block, const char* file, int line) {
  return serve_release({__func__, handle, file, line}, block);
}
