// Failures of calls that run on a record lent by the core.
#include "CUtil/call_frame.h"
#include "CUtil/fatal.h"
#include "zorvec_status.h"

using namespace zorvecc;

namespace {

// Ends the process, unless the core has no text for the status.
Zerror report(int op, Zerror status) {
  char text[zorvec::kErrorTextSize] = "";
  RETURN_IF_FAILED(ZErrText(status, text));
  end_process(
      Message("ZORVEC error #%u: '%s' in operator '%s'", status, text, ZOIGet_LogicalName(op)));
}

}  // namespace

Zerror ZcException(int op, Zerror status) {
  return status == ZSUCCESS ? ZSUCCESS : report(op, status);
}

Zerror ZcErrorHandling(ZprocHandle* handle, Zerror status) {
  if (status == ZSUCCESS) return ZPutRecZProc(handle);

  const int outputs = ZPHGet_NumOutpCtrlPar(handle);
  for (int slot = 0; slot < outputs; ++slot) {
    if (Ztuple* tuple = bound_output(handle, slot)) ZctClearElem(handle, tuple);
  }
  if (handle->mem_state == 0) ZMemResetHandle(handle, status);

  // Both are read while the record is still ours.
  const int op = ZPHGet_proc_index(handle);
  const std::uint32_t check = ZPHGet_check(handle);
  ZPutRecZProcErr(handle, status);
  return (check & ZCHECK_ABORT_ON_ERROR) == 0 ? status : report(op, status);
}
