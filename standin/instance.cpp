#include "instance.h"

#include <utility>

#include "system.h"
#include "tuples.h"

using namespace standin;

namespace {

Script script = nullptr;
void* script_user = nullptr;
std::uint32_t check_word = 0;

Instance& instance_of(ZprocHandle* handle) { return *static_cast<Instance*>(handle); }

Zerror make_instance(int op, bool lent, ZprocHandle** handle) {
  RETURN_IF_FAILED(intercept({kInstance}));
  auto* instance = new (std::nothrow) Instance(op, lent, check_word);
  if (instance == nullptr) return kOutOfMemory;
  *handle = instance;
  return ZSUCCESS;
}

// How many output objects the caller of a failed call may have received. It takes them in order and
// stops at one that has not exactly one key, or no variable. Which lacked its variable cannot be
// told from here, only that the last was not taken: a key may be lost, but none dies in a variable.
int objects_maybe_delivered(const Instance& instance, Zerror status) {
  if (!instance.succeeded) return 0;
  const int most = ZOIGet_NumOutpObjPar(instance.op) - (status == ZERR_OBJ_TARGET_NULL ? 1 : 0);
  int count = 0;
  while (count < most && instance.out_keys[count + 1].size() == 1) ++count;
  return count;
}

// Releases what the caller has left in the record: discarded values and, after a failure, the
// output objects that it cannot have received.
Zerror end_call(const char* function, ZprocHandle* handle, bool lent, Zerror status) {
  const Zerror verdict = intercept({.function = function, .handle = handle, .status = status});
  if (handle == nullptr || instance_of(handle).lent != lent) return kBadArgument;

  Instance& instance = instance_of(handle);
  for (Ztuple& element : instance.record->out_ctrl_inline) clear_tuple(element);
  if (status != ZSUCCESS) {
    for (int k = objects_maybe_delivered(instance, status) + 1; k <= ZPROC_MAX_OBJECTS; ++k) {
      for (const Zobject key : instance.out_keys[k]) remove_object(key);
    }
  }
  delete &instance;
  return verdict;
}

}  // namespace

Instance::Instance(int op_index, bool is_lent, std::uint32_t check)
    : ZprocHandle{}, op(op_index), lent(is_lent), own_settings{check} {
  record = &own_record;
  instance_state = &own_state;
  settings = &own_settings;
  record->out_ctrl_ptr = record->out_ctrl;
}

void Instance::add_output_object(int number, Zobject key) {
  out_keys[number].push_back(key);
  record->out_obj_keys[number] = out_keys[number].data();
  record->out_obj_count[number] = std::ssize(out_keys[number]);
}

// Even a failed creation leaves a handle, if there is memory for one.
Zerror ZCreateZProc(int op, ZprocHandle** handle) {
  RETURN_IF_FAILED(make_instance(op, false, handle));
  RETURN_IF_INTERCEPTED(*handle);
  if (!ZOpIdIsValid(op)) return kUnknownOperator;
  return ZSUCCESS;
}

Zerror ZDeleteZProc(ZprocHandle* handle, int, Zerror status) {
  return end_call(__func__, handle, false, status);
}

Zerror ZGetRecZProc(int op, ZprocHandle** handle) {
  RETURN_IF_INTERCEPTED();
  if (!ZOpIdIsValid(op)) return kUnknownOperator;
  return make_instance(op, true, handle);
}

Zerror ZPutRecZProc(ZprocHandle* handle) { return end_call(__func__, handle, true, ZSUCCESS); }

Zerror ZPutRecZProcErr(ZprocHandle* handle, Zerror status) {
  return end_call(__func__, handle, true, status);
}

// The stand-in's operators keep no memory on the handle, so there is nothing to reset.
Zerror ZMemResetHandle(ZprocHandle* handle, Zerror status) {
  RETURN_IF_FAILED(check_handle(handle));
  return intercept({.function = __func__, .handle = handle, .status = status});
}

Zerror CStoreInpKeyPar(ZprocHandle* handle, int number, Zobject key) {
  RETURN_IF_FAILED(check_handle(handle));
  RETURN_IF_INTERCEPTED(handle);
  Instance& instance = instance_of(handle);
  if (number < 1 || number > ZOIGet_NumInpObjPar(instance.op)) return kBadArgument;
  SharedObject object = find_object(key);
  if (object == nullptr) return kUnknownObject;
  instance.in_objects[number] = {key, std::move(object)};
  return ZSUCCESS;
}

Zerror CCallZProc(ZprocHandle* handle) {
  RETURN_IF_FAILED(check_handle(handle));
  RETURN_IF_INTERCEPTED(handle);
  Instance& instance = instance_of(handle);
  const Zerror status = script != nullptr ? script(handle, script_user)
                                          : catching([&] { return run_operator(instance); });
  instance.succeeded = status == ZSUCCESS;
  return status;
}

const char* ZPHGet_LogicalName(ZprocHandle* handle) {
  return ZOIGet_LogicalName(instance_of(handle).op);
}

int ZPHGet_NumOutpCtrlPar(ZprocHandle* handle) {
  return ZOIGet_NumOutpCtrlPar(instance_of(handle).op);
}

int ZPHGet_proc_index(ZprocHandle* handle) { return instance_of(handle).op; }

std::uint32_t ZPHGet_check(ZprocHandle* handle) { return handle->settings->check; }

#ifdef _WIN32
namespace {

void release_handle(void* handle) { delete static_cast<ZprocHandle*>(handle); }

}  // namespace

// Not thread_local, which MinGW builds on its thread library (see system.h).
ZprocHandle* ZTSProcHandle() {
  auto& slot = global<ThreadSlot<release_handle>>();
  auto* handle = static_cast<ZprocHandle*>(slot.get());
  if (handle != nullptr || !slot.usable()) return handle;
  handle = new (std::nothrow) ZprocHandle{};
  if (handle != nullptr && !slot.set(handle)) delete std::exchange(handle, nullptr);
  return handle;
}
#else
ZprocHandle* ZTSProcHandle() {
  thread_local ZprocHandle handle{};
  return &handle;
}
#endif

void standin_script(Script new_script, void* user) {
  script = new_script;
  script_user = user;
}

void standin_set_check_word(std::uint32_t check) { check_word = check; }

bool standin_is_lent(ZprocHandle* handle) { return instance_of(handle).lent; }

Zobject standin_input_object(ZprocHandle* handle, int number) {
  return instance_of(handle).in_objects[number].key;
}

void standin_add_output_object(ZprocHandle* handle, int number, Zobject key) {
  instance_of(handle).add_output_object(number, key);
}
