#include "zorvecc/dynamic_call.h"

#include "CUtil/call_frame.h"
#include "CUtil/fatal.h"
#include "zorvec_status.h"

using namespace zorvecc;

namespace {

// The parameters of T_call_zorvec. Clients serialise their use of it.
constinit struct {
  Zobject in_obj[ZPROC_MAX_OBJECTS];
  Zobject* out_obj[ZPROC_MAX_OBJECTS];
  Ztuple in_ctrl[ZPROC_MAX_CONTROLS];
  Ztuple* out_ctrl[ZPROC_MAX_CONTROLS];
} registered{};

template <class T, int size>
T& at_position(T (&entries)[size], int position, const char* function, Site site) {
  if (position < 1 || position > size) {
    fatal(site, "wrong value for parameterindex in %s", function);
  }
  return entries[position - 1];
}

// The outputs come as an array of targets, or as an array of variables that may be missing.
template <class T>
T* target(T** targets, int i) {
  return targets[i];
}

template <class T>
T* target(T* variables, int i) {
  return variables != nullptr ? &variables[i] : nullptr;
}

Zerror call(int op, const Zobject* in_obj, auto out_obj, const Ztuple* in_ctrl, auto out_ctrl) {
  if (!ZOpIdIsValid(op)) return ZERR_INVALID_OPERATOR;
  const int in_objects = ZOIGet_NumInpObjPar(op);
  const int out_objects = ZOIGet_NumOutpObjPar(op);
  const int inputs = ZOIGet_NumInpCtrlPar(op);
  const int outputs = ZOIGet_NumOutpCtrlPar(op);
  if (in_objects > 0 && in_obj == nullptr) return ZERR_WRONG_VALUE(2);
  if (inputs > 0 && in_ctrl == nullptr) return ZERR_WRONG_VALUE(4);

  ZprocHandle* handle;
  Zerror status = open_call(op, &handle);
  for (int i = 0; i < in_objects && status == ZSUCCESS; ++i) {
    status = store_object(handle, i + 1, in_obj[i]);
  }
  const bool bound = status == ZSUCCESS;
  if (bound) {
    for (int i = 0; i < inputs; ++i) bind_input(*handle->record, i, &in_ctrl[i]);
    for (int i = 0; i < outputs; ++i) bind_output(*handle->record, i, target(out_ctrl, i));
    status = CCallZProc(handle);
  }
  for (int i = 0; i < out_objects; ++i) {
    status = deliver(handle, i + 1, OutObject{target(out_obj, i)}, status);
  }
  for (int i = 0; bound && i < outputs; ++i) {
    status = deliver(handle, i, target(out_ctrl, i), status);
  }
  return ZcPostCall(handle, status);
}

}  // namespace

int get_operator_id(const char* name) {
  int op = -1;
  return ZFindProcNumber(nullptr, name, &op) == ZSUCCESS ? op : -1;
}

Zerror T_call_zorvec_by_id(int op, const Zobject* in_obj, Zobject* out_obj, const Ztuple* in_ctrl,
                           Ztuple* out_ctrl) {
  return call(op, in_obj, out_obj, in_ctrl, out_ctrl);
}

Zerror T_call_zorvec(const char* name) {
  int op = -1;
  RETURN_IF_FAILED(ZFindProcNumber(nullptr, name, &op));
  return call(op, registered.in_obj, registered.out_obj, registered.in_ctrl, registered.out_ctrl);
}

void set_in_tpar(Ztuple tuple, int position) {
  at_position(registered.in_ctrl, position, "set_in_tpar", runtime_site(969)) = tuple;
}

void set_out_tpar(Ztuple* tuple, int position) {
  at_position(registered.out_ctrl, position, "set_out_tpar", runtime_site(984)) = tuple;
}

void set_in_opar(Zobject object, int position) {
  at_position(registered.in_obj, position, "set_in_opar", runtime_site(999)) = object;
}

void set_out_opar(Zobject* object, int position) {
  at_position(registered.out_obj, position, "set_out_opar", runtime_site(1014)) = object;
}
