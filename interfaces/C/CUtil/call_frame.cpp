#include "CUtil/call_frame.h"

#include <cstring>

#include "CUtil/fatal.h"
#include "CUtil/memory.h"

namespace zorvecc {
namespace {

constexpr Site kStringOutputRelease = {"CORELI", 289};

// Gives a variable one value of another type, if it can take that.
bool convert(const Ztuple& element, Zlong* out) {
  if (element.type != ZTYPE_REAL) return false;
  *out = zorvec::truncate_real(element.value.real);
  return true;
}

bool convert(const Ztuple& element, double* out) {
  if (element.type != ZTYPE_INTEGER) return false;
  *out = static_cast<double>(element.value.integer);
  return true;
}

bool convert(const Ztuple&, char*) { return false; }

template <class T>
Zerror deliver_value(ZprocHandle* handle, int slot, T* out, Zerror status) {
  Ztuple* element = bound_output(handle, slot);
  const bool wanted = out != nullptr && status == ZSUCCESS;
  if (wanted && element != nullptr && element->count == 1) {
    if (is_plain(handle, slot, out)) {
      take(handle, slot, out);
    } else if (!convert(*element, out)) {
      ZctClearElem(handle, element);
      return ZERR_CTRL_WRONG_TYPE;
    }
    return ZSUCCESS;
  }
  if (element != nullptr) RETURN_IF_FAILED(ZctClearElem(handle, element));
  write_failure_value(out);
  return wanted ? ZERR_CTRL_NOT_ONE_VALUE : status;
}

}  // namespace

void handle_failed_creation(ZprocHandle* handle, Zerror status) {
  if (handle == nullptr) return;
  if ((handle->settings->check & ZCHECK_ABORT_ON_ERROR) != 0) {
    end_process(
        Message("Could not create a new operator instance :\n  %s\n", CoreMessage(status).text()));
  }
  handle->instance_state->frame_flag = 1;
}

Zerror store_special_object(ZprocHandle* handle, int number, Zobject key) {
  if (key == ZOBJECT_OMITTED) return ZSUCCESS;
  return CStoreInpKeyPar(handle, number, CGetKeyName("empty"));
}

void write_failure_value(Zlong* out) {
  if (out != nullptr) *out = -1;
}

void write_failure_value(double* out) {
  if (out != nullptr) *out = -1.0;
}

void write_failure_value(char* out) {
  if (out != nullptr) *out = '\0';
}

void write_failure_value(Ztuple* out) {
  if (out != nullptr) zorvec::make_empty(*out);
}

void take(ZprocHandle* handle, int slot, char* out) {
  char*& text = bound_output(handle, slot)->value.string;
  std::strcpy(out, text);
  if (text != s_default) release(handle, text, kStringOutputRelease);
  text = s_default;
}

Zerror deliver(ZprocHandle* handle, int number, OutObject out, Zerror status) {
  if (out.key == nullptr) return ZERR_OBJ_TARGET_NULL;
  if (status == ZSUCCESS && is_plain(handle, number, out)) {
    take(handle, number, out);
    return ZSUCCESS;
  }
  *out.key = ZOBJECT_UNDEFINED;
  return status == ZSUCCESS ? ZERR_OBJ_NOT_ONE : status;
}

Zerror deliver(ZprocHandle* handle, int slot, Zlong* out, Zerror status) {
  return deliver_value(handle, slot, out, status);
}

Zerror deliver(ZprocHandle* handle, int slot, double* out, Zerror status) {
  return deliver_value(handle, slot, out, status);
}

Zerror deliver(ZprocHandle* handle, int slot, char* out, Zerror status) {
  return deliver_value(handle, slot, out, status);
}

Zerror deliver(ZprocHandle* handle, int slot, Ztuple* out, Zerror status) {
  if (status == ZSUCCESS && is_plain(handle, slot, out)) return ZSUCCESS;
  Ztuple* tuple = bound_output(handle, slot);
  if (tuple == nullptr) return status;
  RETURN_IF_FAILED(ZctClearElem(handle, tuple));
  if (out != nullptr) zorvec::make_empty(*tuple);
  return status;
}

Zerror report_failed_call(std::uint32_t check, const char* name, Zerror status) {
  if ((check & ZCHECK_ABORT_ON_ERROR) == 0) return status;
  end_process(Message("%s in operator %s", CoreMessage(status).text(), name));
}

}  // namespace zorvecc

using namespace zorvecc;

Zerror ZcPreCall(int op, ZprocHandle** handle) { return open_call(op, handle); }

Zerror ZcStoreIO(ZprocHandle* handle, int number, Zobject key) {
  return store_object(handle, number, key);
}

Zerror ZcStoreICL(ZprocHandle* handle, int slot, Zlong value) {
  bind_input(*handle->record, slot, value);
  return ZSUCCESS;
}

Zerror ZcStoreICD(ZprocHandle* handle, int slot, double value) {
  bind_input(*handle->record, slot, value);
  return ZSUCCESS;
}

Zerror ZcStoreICS(ZprocHandle* handle, int slot, const char* value) {
  bind_input(*handle->record, slot, value);
  return ZSUCCESS;
}

Zerror ZcStoreICT(ZprocHandle* handle, int slot, const Ztuple* tuple) {
  bind_input(*handle->record, slot, tuple);
  return ZSUCCESS;
}

Zerror ZcCall(ZprocHandle* handle) { return CCallZProc(handle); }

Zerror ZcStoreOO(ZprocHandle* handle, int number, Zobject* out, Zerror status) {
  return deliver(handle, number, OutObject{out}, status);
}

Zerror ZcStoreOCL(ZprocHandle* handle, int slot, Zlong* out, Zerror status) {
  return deliver(handle, slot, out, status);
}

Zerror ZcStoreOCD(ZprocHandle* handle, int slot, double* out, Zerror status) {
  return deliver(handle, slot, out, status);
}

Zerror ZcStoreOCS(ZprocHandle* handle, int slot, char* out, Zerror status) {
  return deliver(handle, slot, out, status);
}

Zerror ZcStoreOCT(ZprocHandle* handle, int slot, Ztuple* out, Zerror status) {
  return deliver(handle, slot, out, status);
}

Zerror ZcPostCall(ZprocHandle* handle, Zerror status) {
  return handle == nullptr ? status : close_call(handle, status);
}
