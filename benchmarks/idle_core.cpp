// The core's functions on the road of an operator call, doing nothing, so that a measurement shows
// the caller's cost alone. Loaded ahead of the stand-in, they take the place of its own.
//
// The answers are laid out beforehand, behind out_ctrl_ptr: one object, and what area_center gives
// on the ordinary road and tuple_add on the fast path.
#include "zorvec_imports.h"

namespace {

Ztuple integer{{.integer = 1}, ZTYPE_INTEGER, 1, 0, 0, &integer};
Ztuple real{{.real = 1.0}, ZTYPE_REAL, 1, 0, 0, &real};
Zobject key = 1000;
ZprocInstanceState state{};
ZprocSettings settings{};

struct Answered : ZprocHandle {
  explicit Answered(Ztuple* first) : ZprocHandle{0, {}, &own_record, &state, &::settings} {
    answers[0] = first;
    own_record.out_ctrl_ptr = answers;
    own_record.out_obj_keys[1] = &key;
    own_record.out_obj_count[1] = 1;
  }

  ZprocRecord own_record{};
  Ztuple* answers[3] = {nullptr, &real, &real};
};

Answered instance(&integer);
Answered lent(&real);

}  // namespace

Zerror ZCreateZProc(int, ZprocHandle** handle) {
  *handle = &instance;
  return ZSUCCESS;
}

Zerror ZGetRecZProc(int, ZprocHandle** handle) {
  *handle = &lent;
  return ZSUCCESS;
}

Zerror CStoreInpKeyPar(ZprocHandle*, int, Zobject) { return ZSUCCESS; }
Zerror CCallZProc(ZprocHandle*) { return ZSUCCESS; }
const char* ZPHGet_LogicalName(ZprocHandle*) { return ""; }
Zerror ZDeleteZProc(ZprocHandle*, int, Zerror) { return ZSUCCESS; }
Zerror ZPutRecZProcErr(ZprocHandle*, Zerror) { return ZSUCCESS; }
