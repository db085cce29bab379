#include "CUtil/memory.h"

#include "CUtil/fatal.h"
#include "zorvecc/memory.h"

namespace zorvecc {
namespace {

constexpr Site kFailedAllocation = runtime_site(203);

}  // namespace

Zerror allocate(ZprocHandle* handle, std::size_t size, Site site, void** block) {
  if (ZTraceMemory == 0) return ZXAlloc(handle, size, block);
  return ZXAllocMemCheck(handle, size, site.file, site.line, zorvec::kCheckerKind, block);
}

Zerror release(ZprocHandle* handle, void* block, Site site) {
  if (block == nullptr) return ZSUCCESS;
  if (ZTraceMemory == 0) return ZXFree(handle, block);
  return ZXFreeMemCheck(handle, block, site.file, site.line);
}

Zerror copy_tuple_string(ZprocHandle* handle, const char* text, Site site, char*& copy) {
  const std::size_t size = std::strlen(text) + 1;
  void* block = nullptr;
  RETURN_IF_FAILED(
      ZXAllocGeneral(handle, zorvec::kTupleMemory, size, &block, site.file, site.line));
  copy = static_cast<char*>(std::memcpy(block, text, size));
  return ZSUCCESS;
}

void release_tuple_string(ZprocHandle* handle, char* text, Site site) {
  if (ZTraceMemory == 0) {
    ZXFreeGeneral(handle, text);
  } else {
    ZXFreeGeneralMemCheck(handle, text, site.file, site.line);
  }
}

}  // namespace zorvecc

using namespace zorvecc;

void* CMalloc(size_t size, const char* file, int line) {
  if (size == 0) return nullptr;
  void* block = nullptr;
  const Zerror status = allocate(ZTSProcHandle(), size, {file, line}, &block);
  if (status != ZSUCCESS || block == nullptr) fatal_status(kFailedAllocation, status);
  return block;
}

void CFree(void* block, const char* file, int line) {
  if (block == nullptr) return;
  const Zerror status = release(ZTSProcHandle(), block, {file, line});
  if (status != ZSUCCESS) fatal_status({file, line}, status);
}
