// What the stand-in does as a Windows DLL: it stays loaded once loaded, and tells its thread slots
// of each thread's end.
//
// The system tells each loaded library of each thread's end, on that thread, whichever fiber runs
// then and whether the thread returns or ends itself; only a thread that another terminates, or
// one that the ending process stops, goes untold. A fiber's own values, by contrast, are handed
// back at a thread's end only for the fiber that runs then. Once unloaded, a library hears nothing,
// and values that it kept for threads still alive would never be released: so it is never unloaded.
#include <atomic>
#include <mutex>

#include "system.h"

// From ntdll: whether the process has begun to end.
extern "C" __declspec(dllimport) BOOLEAN NTAPI RtlDllShutdownInProgress();

using namespace standin;

namespace {

struct Listener {
  DWORD slot;
  void (*at_end)(void* value);
};

// One for each kind of thread slot, of which the stand-in has two.
constexpr int kMostListeners = 4;
Listener listeners[kMostListeners];
constinit std::atomic<int> listening{0};  // those of listeners that are filled in
Lock joining;                             // for those who add themselves

bool stays_loaded = false;

// Each value is taken from its slot before it is handed on, so that none is handed on twice.
void tell_of_thread_end() {
  const int count = listening.load(std::memory_order_acquire);
  for (int k = 0; k < count; ++k) {
    void* const value = TlsGetValue(listeners[k].slot);
    if (value == nullptr) continue;
    TlsSetValue(listeners[k].slot, nullptr);
    listeners[k].at_end(value);
  }
}

}  // namespace

bool standin::hear_of_thread_ends(DWORD slot, void (*at_end)(void* value)) {
  if (slot == TLS_OUT_OF_INDEXES || !stays_loaded) return false;
  const std::lock_guard lock(joining);
  const int count = listening.load(std::memory_order_relaxed);
  if (count == kMostListeners) return false;
  listeners[count] = {slot, at_end};
  listening.store(count + 1, std::memory_order_release);
  return true;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE library, DWORD reason, void*) {
  HMODULE pinned;
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      stays_loaded =
          GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_PIN,
                             reinterpret_cast<LPCWSTR>(library), &pinned);
      break;
    case DLL_THREAD_DETACH:
      // Not once the process has begun to end: the threads that it has stopped may hold any lock.
      if (!RtlDllShutdownInProgress()) tell_of_thread_end();
      break;
  }
  return TRUE;
}
