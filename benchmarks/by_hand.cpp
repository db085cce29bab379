// Each makes the calls of the core that the wrapper makes, and tests the statuses and the results
// that it is about to use. It knows no special keys, no NULL outputs and no conversions, and it
// gives up on any failure.
#include "by_hand.h"

#include <cstdlib>

#include "zorvec_imports.h"
#include "zorvec_tuples.h"

namespace by_hand {
namespace {

#define INLINE __attribute__((always_inline)) inline

// The conditions passed here contain the core calls themselves, so they must be evaluated in every
// build, which an assert would not do under NDEBUG.
INLINE void expect(bool condition) {
  if (!condition) std::abort();
}

INLINE ZprocHandle* create(int op, Zobject input) {
  ZprocHandle* created;
  expect(ZCreateZProc(op, &created) == ZSUCCESS);
  // The address of created has gone to the core, so the compiler must reload it after later core
  // calls. This copy can stay in a register.
  ZprocHandle* handle = created;
  handle->instance_state->frame_flag = 1;
  expect(CStoreInpKeyPar(handle, 1, input) == ZSUCCESS);
  return handle;
}

INLINE Zerror destroy(ZprocHandle* handle) {
  // The name goes unused. The call stays because the wrapper makes it too, and the two must do
  // equal work.
  ZPHGet_LogicalName(handle);
  return ZDeleteZProc(handle, zorvec::kDeleteMode, ZSUCCESS);
}

INLINE ZprocHandle* borrow(int op) {
  ZprocHandle* handle;
  expect(ZGetRecZProc(op, &handle) == ZSUCCESS);
  return handle;
}

// Capacity 0 says that the value sits in the element itself, so code that goes by the capacity
// never follows data, which is not set here.
INLINE void put_real(ZprocRecord* record, int slot, double value) {
  Ztuple& element = record->in_ctrl_inline[slot];
  element.value.real = value;
  element.type = ZTYPE_REAL;
  element.count = 1;
  element.capacity = 0;
  record->in_ctrl[slot] = &element;
}

// Whatever the tuple held is forgotten, not released, so it may be uninitialized but must not own
// an array or strings.
INLINE void bind(ZprocRecord* record, int slot, Ztuple* tuple) {
  record->out_ctrl[slot] = tuple;
  zorvec::make_empty(*tuple);
}

INLINE Zvalue result(ZprocHandle* handle, int slot, std::uint32_t type) {
  const Ztuple* element = handle->record->out_ctrl_ptr[slot];
  expect(element != nullptr && element->count == 1 && element->type == type);
  return element->value;
}

// Objects are numbered from 1, hence entry 1. The key is copied out before destroy, because the
// record must not be read once its instance is deleted.
INLINE Zerror run_for_object(ZprocHandle* handle, Zobject* object) {
  expect(CCallZProc(handle) == ZSUCCESS && handle->record->out_obj_count[1] == 1);
  *object = handle->record->out_obj_keys[1][0];
  return destroy(handle);
}

constexpr int kTupleAdd = 216;
constexpr int kThreshold = 453;
constexpr int kAreaCenter = 1731;

}  // namespace

Zerror threshold(Zobject image, Zobject* region, double low, double high) {
  ZprocHandle* handle = create(kThreshold, image);
  ZprocRecord* record = handle->record;
  put_real(record, 0, low);
  put_real(record, 1, high);
  return run_for_object(handle, region);
}

// The record borrows the addresses of the by-value parameters, which live until this function
// returns and so outlast the call of the core.
Zerror T_threshold(Zobject image, Zobject* region, Ztuple low, Ztuple high) {
  ZprocHandle* handle = create(kThreshold, image);
  handle->record->in_ctrl[0] = &low;
  handle->record->in_ctrl[1] = &high;
  return run_for_object(handle, region);
}

Zerror area_center(Zobject region, Zlong* area, double* row, double* column) {
  ZprocHandle* handle = create(kAreaCenter, region);
  ZprocRecord* record = handle->record;
  for (int slot = 0; slot < 3; ++slot) bind(record, slot, &record->out_ctrl_inline[slot]);
  expect(CCallZProc(handle) == ZSUCCESS);
  *area = result(handle, 0, ZTYPE_INTEGER).integer;
  *row = result(handle, 1, ZTYPE_REAL).real;
  *column = result(handle, 2, ZTYPE_REAL).real;
  return destroy(handle);
}

// The record is lent, not created, so it goes back through ZPutRecZProcErr exactly once, after the
// sum has been read from it.
Zerror tuple_add(double a, double b, double* sum) {
  ZprocHandle* handle = borrow(kTupleAdd);
  ZprocRecord* record = handle->record;
  put_real(record, 0, a);
  put_real(record, 1, b);
  bind(record, 0, &record->out_ctrl_inline[0]);
  expect(CCallZProc(handle) == ZSUCCESS);
  *sum = result(handle, 0, ZTYPE_REAL).real;
  return ZPutRecZProcErr(handle, ZSUCCESS);
}

Zerror T_tuple_add(Ztuple a, Ztuple b, Ztuple* sum) {
  ZprocHandle* handle = borrow(kTupleAdd);
  ZprocRecord* record = handle->record;
  record->in_ctrl[0] = &a;
  record->in_ctrl[1] = &b;
  // The caller's own tuple is bound, so the result needs no copying and may have any length. That
  // is why result() is not used here.
  bind(record, 0, sum);
  expect(CCallZProc(handle) == ZSUCCESS);
  return ZPutRecZProcErr(handle, ZSUCCESS);
}

}  // namespace by_hand
