// Everything this library imports from the core, and what it relies on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zorvec_records.h"
#include "zorvecc/status.h"
#include "zorvecc/types.h"

#if !defined(_WIN32)
#define ZORVEC_API extern "C" __attribute__((visibility("default")))
#elif defined(ZORVEC_BUILDING)
#define ZORVEC_API extern "C" __declspec(dllexport)
#else
#define ZORVEC_API extern "C" __declspec(dllimport)
#endif

namespace zorvec {

// Fixed arguments whose meaning is the core's.
inline constexpr int kTupleMemory = 4;
inline constexpr int kCheckerKind = -112;
inline constexpr int kDeleteMode = 0;

// The most that ZErrorMessage and ZErrText write, terminating zero included.
inline constexpr std::size_t kErrorTextSize = 1024;

}  // namespace zorvec

// ---- Operator calls ----

// An instance of its own. A failed creation may still leave a handle, which must be deleted.
ZORVEC_API Zerror ZCreateZProc(int op, ZprocHandle** handle);
ZORVEC_API Zerror ZDeleteZProc(ZprocHandle* handle, int mode, Zerror status);

// A lent record, handed back exactly once.
ZORVEC_API Zerror ZGetRecZProc(int op, ZprocHandle** handle);
ZORVEC_API Zerror ZPutRecZProc(ZprocHandle* handle);
ZORVEC_API Zerror ZPutRecZProcErr(ZprocHandle* handle, Zerror status);
ZORVEC_API Zerror ZMemResetHandle(ZprocHandle* handle, Zerror status);

ZORVEC_API Zerror CStoreInpKeyPar(ZprocHandle* handle, int number, Zobject key);
ZORVEC_API Zobject CGetKeyName(const char* name);
ZORVEC_API Zerror CCallZProc(ZprocHandle* handle);

// The name outlives the handle.
ZORVEC_API const char* ZPHGet_LogicalName(ZprocHandle* handle);
ZORVEC_API int ZPHGet_NumOutpCtrlPar(ZprocHandle* handle);
ZORVEC_API int ZPHGet_proc_index(ZprocHandle* handle);
ZORVEC_API std::uint32_t ZPHGet_check(ZprocHandle* handle);

// The calling thread's handle, for use outside an operator call.
ZORVEC_API ZprocHandle* ZTSProcHandle();

// ---- Operator information ----

ZORVEC_API Zerror ZFindProcNumber(ZprocHandle* handle, const char* name, int* op);
ZORVEC_API bool ZOpIdIsValid(int op);
ZORVEC_API const char* ZOIGet_LogicalName(int op);
ZORVEC_API int ZOIGet_NumInpObjPar(int op);
ZORVEC_API int ZOIGet_NumOutpObjPar(int op);
ZORVEC_API int ZOIGet_NumInpCtrlPar(int op);
ZORVEC_API int ZOIGet_NumOutpCtrlPar(int op);

// ---- Memory ----

// Non-zero selects the MemCheck forms.
ZORVEC_API std::uint8_t ZTraceMemory;

ZORVEC_API Zerror ZXAlloc(ZprocHandle* handle, std::size_t size, void** block);
ZORVEC_API Zerror ZXAllocMemCheck(ZprocHandle* handle, std::size_t size, const char* file, int line,
                                  int kind, void** block);
ZORVEC_API Zerror ZXRealloc(ZprocHandle* handle, void* block, std::size_t size, void** resized,
                            const char* file, int line);
ZORVEC_API Zerror ZXFree(ZprocHandle* handle, void* block);
ZORVEC_API Zerror ZXFreeMemCheck(ZprocHandle* handle, void* block, const char* file, int line);

// For the strings of tuples.
ZORVEC_API Zerror ZXAllocGeneral(ZprocHandle* handle, int memory, std::size_t size, void** block,
                                 const char* file, int line);
ZORVEC_API Zerror ZXFreeGeneral(ZprocHandle* handle, void* block);
ZORVEC_API Zerror ZXFreeGeneralMemCheck(ZprocHandle* handle, void* block, const char* file,
                                        int line);

// ---- Tuple elements ----

// Placeholders for an element. The string is never released.
ZORVEC_API char* s_default;
ZORVEC_API Zcpar cpar_default;

// Does not read the record. The handle may be NULL for a length of 0 or 1.
ZORVEC_API Zerror ZctCreateElem(ZprocHandle* handle, Ztuple* tuple, Zlong length, int memory,
                                int type);
ZORVEC_API Zerror ZctResizeElem(ZprocHandle* handle, Ztuple* tuple, Zlong length, int memory);
// Makes room and keeps the count. The type becomes the requested one, or mixed.
ZORVEC_API Zerror ZctReallocElem(ZprocHandle* handle, Ztuple* tuple, Zlong room, int type,
                                 int memory);
// The destination must be in the empty state.
ZORVEC_API Zerror ZctCopyElem(ZprocHandle* handle, Ztuple* destination, const Ztuple* source,
                              int memory);
// Releases the array and the strings, and leaves the empty state.
ZORVEC_API Zerror ZctClearElem(ZprocHandle* handle, Ztuple* tuple);

// These grow and convert the tuple as needed. The string is copied.
ZORVEC_API Zerror ZctSetL(ZprocHandle* handle, Ztuple* tuple, Zlong index, Zlong value, int memory);
ZORVEC_API Zerror ZctSetD(ZprocHandle* handle, Ztuple* tuple, Zlong index, double value,
                          int memory);
ZORVEC_API Zerror ZctSetS(ZprocHandle* handle, Ztuple* tuple, Zlong index, const char* value,
                          int memory);

// The status may be NULL. It is written only on failure, so the caller presets it.
ZORVEC_API Zlong ZctGetL(const Ztuple* tuple, Zlong index, Zerror* status);
ZORVEC_API double ZctGetD(const Ztuple* tuple, Zlong index, Zerror* status);
ZORVEC_API char* ZctGetS(const Ztuple* tuple, Zlong index, Zerror* status);

// ---- Texts and messages ----

ZORVEC_API Zerror ZErrorMessage(Zerror status, char* text);
// Fails when the core has no text for the status.
ZORVEC_API Zerror ZErrText(Zerror status, char* text);
ZORVEC_API void IOPrintErrorMessageStartupShutdown(const char* message);
// As snprintf.
ZORVEC_API int ZSnprintf(char* buffer, std::size_t size, const char* format, ...);

// ---- Window stack ----

ZORVEC_API Zerror ZWindowStackPush(Zlong window);
ZORVEC_API Zerror ZWindowStackPop(Zlong* window);
ZORVEC_API Zerror ZWindowStackGetActive(Zlong* window);
ZORVEC_API Zerror ZWindowStackSetActive(Zlong window);
ZORVEC_API Zerror ZWindowStackIsOpen(std::int32_t* open);
ZORVEC_API Zerror ZWindowStackCloseAll();

// ---- Mutexes ----

using ZpThreadMutex = void*;

ZORVEC_API Zerror ZpThreadMutexInit(ZpThreadMutex* mutex);
ZORVEC_API Zerror ZpThreadMutexDestroy(ZpThreadMutex* mutex);
// The core exports these two as variables.
ZORVEC_API Zerror (*ZpThreadMutexLock)(ZpThreadMutex* mutex);
ZORVEC_API Zerror (*ZpThreadMutexUnlock)(ZpThreadMutex* mutex);

// ---- Threads ----

struct ZThreadContext;
struct ZThread;  // good for one run of a procedure
struct KelpthreadRecord;

ZORVEC_API Zerror ZXCreateZThreadContext(ZThreadContext** context);
ZORVEC_API Zerror ZXClearZThreadContext(ZThreadContext* context);

// A thread object is released by ZXClearZThread if it never ran, else by ZXExitZThread.
ZORVEC_API Zerror ZXCreateZThread(ZThreadContext* context, ZThread** thread);
ZORVEC_API Zerror ZXClearZThread(ZThread* thread);
ZORVEC_API Zerror ZXExitZThread(ZThread* thread);

ZORVEC_API Zerror ZXStartZThread(ZThread* thread, Zerror (*procedure)(KelpthreadRecord*),
                                 KelpthreadRecord* record, Zlong* id);
ZORVEC_API Zerror ZXPrepareDirectCall(ZThread* thread);
// Waits until the thread has left its procedure.
ZORVEC_API Zerror ZXJoinZThread(Zlong id);

// The count is above 1 while the starter's local variables exist.
ZORVEC_API Zerror ZXThreadLockLocalVar(ZThread* thread, Zlong* count);
ZORVEC_API Zerror ZXThreadUnlockLocalVar(ZThread* thread);
ZORVEC_API Zerror ZXThreadLockGlobalVar(ZThread* thread);
ZORVEC_API Zerror ZXThreadUnlockGlobalVar(ZThread* thread);
