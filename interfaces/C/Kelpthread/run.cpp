// Starting, joining and ending a run. Once a procedure runs it may release its record at any
// moment, so the starter must not look at the record again.
#include <utility>

#include "Kelpthread/record.h"
#include "zorvec_status.h"
#include "zorvecc/tuple.h"

using namespace zorvecc;

Zerror start_kelpthread(KelpthreadRecord* record) {
  if (record == nullptr) return kNoRecord;
  RETURN_IF_FAILED(drop_bindings(ZTSProcHandle(), *record));
  Zlong id = 0;
  return ZXStartZThread(record->thread, record->proc, record, &id);
}

Zerror par_start_kelpthread(KelpthreadRecord* record, Ztuple* id) {
  if (id == nullptr) return ZERR_WRONG_VALUE(2);
  F_destroy_tuple(id);
  if (record == nullptr) return kNoRecord;
  Zlong started = 0;
  RETURN_IF_FAILED(ZXStartZThread(record->thread, record->proc, record, &started));
  F_create_tuple_i(id, started);
  return ZSUCCESS;
}

Zerror call_kelpthread_proc(KelpthreadRecord* record) {
  if (record == nullptr) return kNoRecord;
  RETURN_IF_FAILED(ZXPrepareDirectCall(record->thread));
  record->proc(record);
  return ZSUCCESS;
}

Zerror T_par_join_kelpthread(Ztuple ids) {
  Zerror result = ZSUCCESS;
  for (Zlong j = 0; j < ids.count; ++j) {
    const Zerror status = ZXJoinZThread(F_get_i(&ids, j));
    if (result == ZSUCCESS) result = status;
  }
  return result;
}

Zerror exit_kelpthread(KelpthreadRecord* record) {
  if (record == nullptr) return kNoRecord;
  ZprocHandle* handle = ZTSProcHandle();
  // The thread object is gone once ended, and a repeated exit only finishes the release. The caller
  // cannot tell a failed end from a failed release, so after either the record stays for a repeat,
  // unless the release of the record's own storage failed (threads.h warns of that).
  const Zerror ended =
      record->thread != nullptr ? ZXExitZThread(std::exchange(record->thread, nullptr)) : ZSUCCESS;
  if (ended == ZSUCCESS) return free_kelpthread_record(handle, record);
  RETURN_IF_FAILED(empty_kelpthread_record(handle, *record));
  return ended;
}
