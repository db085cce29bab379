// Creating, filling, reading and releasing a thread record.
#include "Kelpthread/record.h"

#include <utility>

#include "CUtil/memory.h"
#include "Zvector/node.h"
#include "Zvector/owned_object.h"
#include "zorvecc/tuple.h"

using namespace zorvecc;
using Kind = KelpthreadKind;

namespace {

// What the memory checker is told about one kind of storage.
struct Sites {
  Site allocation;
  Site release;
};

constexpr Sites sites(int allocation, int release) {
  return {{"Kelpthread", allocation}, {"Kelpthread", release}};
}

constexpr Sites kRecord = sites(137, 236);
constexpr Sites kInputArray = sites(145, 217);
constexpr Sites kOutputArray = sites(151, 230);
constexpr Sites kIndexPath = sites(311, 190);
constexpr Sites kInputTuple = sites(330, 167);

Zerror delete_tuple(ZprocHandle* handle, Ztuple* tuple, const Sites& where) {
  F_destroy_tuple(tuple);
  return release(handle, tuple, where.release);
}

Zerror new_tuple(ZprocHandle* handle, const Ztuple& source, const Sites& where, Ztuple*& copy) {
  RETURN_IF_FAILED(allocate_zeroed(handle, 1, where.allocation, copy));
  const Zerror status = F_copy_tuple(&source, copy);
  if (status != ZSUCCESS) delete_tuple(handle, std::exchange(copy, nullptr), where);
  return status;
}

Zerror unset(ZprocHandle* handle, KelpthreadSlot& slot) {
  switch (slot.kind) {
    case Kind::tuple: return delete_tuple(handle, std::exchange(slot, {}).value.tuple, kInputTuple);
    case Kind::object: RETURN_IF_FAILED(clear_object(slot.value.object)); break;
    case Kind::vector:
    case Kind::none:
      slot.kind = Kind::none;  // first, so that nobody reads a vector that is half destroyed
      RETURN_IF_FAILED(destroy_vector_node(handle, slot.value.vector));
      break;
  }
  slot = {};
  return ZSUCCESS;
}

Zerror unset(ZprocHandle* handle, KelpthreadBinding& binding) {
  Ztuple* path = std::exchange(binding, {}).index_path;
  return path != nullptr ? delete_tuple(handle, path, kIndexPath) : ZSUCCESS;
}

// Puts a finished slot or binding in the place of the old one.
template <class Entry>
Zerror replace(ZprocHandle* handle, Entry& entry, Entry fresh) {
  if (const Zerror status = unset(handle, entry); status != ZSUCCESS) {
    unset(handle, fresh);
    return status;
  }
  entry = fresh;
  return ZSUCCESS;
}

template <class Entry>
Zerror allocate_entries(ZprocHandle* handle, Zlong wanted, const Sites& where, Entry*& entries,
                        Zlong& count) {
  if (wanted <= 0) return ZSUCCESS;
  RETURN_IF_FAILED(allocate_zeroed(handle, wanted, where.allocation, entries));
  count = wanted;
  return ZSUCCESS;
}

Zerror equip(ZprocHandle* handle, KelpthreadRecord& record, KelpthreadContext context,
             Zlong num_inputs, Zlong num_outputs) {
  ZThread* thread = nullptr;
  RETURN_IF_FAILED(ZXCreateZThread(context, &thread));
  record.thread = thread;
  RETURN_IF_FAILED(
      allocate_entries(handle, num_inputs, kInputArray, record.inputs, record.num_inputs));
  return allocate_entries(handle, num_outputs, kOutputArray, record.outputs, record.num_outputs);
}

Zerror check_read(const KelpthreadRecord* record, Zlong index, Kind kind, const void* result) {
  RETURN_IF_FAILED(check_input(record, index));
  if (result == nullptr) return ZERR_WRONG_VALUE(3);
  return record->inputs[index].kind == kind ? ZSUCCESS : wrong_kind(index);
}

}  // namespace

Zerror zorvecc::drop_bindings(ZprocHandle* handle, KelpthreadRecord& record) {
  for (Zlong i = 0; i < record.num_outputs; ++i) RETURN_IF_FAILED(unset(handle, record.outputs[i]));
  return ZSUCCESS;
}

Zerror zorvecc::empty_kelpthread_record(ZprocHandle* handle, KelpthreadRecord& record) {
  for (Zlong i = 0; i < record.num_inputs; ++i) RETURN_IF_FAILED(unset(handle, record.inputs[i]));
  record.num_inputs = 0;
  RETURN_IF_FAILED(release_and_forget(handle, record.inputs, kInputArray.release));

  RETURN_IF_FAILED(drop_bindings(handle, record));
  record.num_outputs = 0;
  RETURN_IF_FAILED(release_and_forget(handle, record.outputs, kOutputArray.release));

  record.proc = nullptr;
  return ZSUCCESS;
}

Zerror zorvecc::free_kelpthread_record(ZprocHandle* handle, KelpthreadRecord* record) {
  RETURN_IF_FAILED(empty_kelpthread_record(handle, *record));
  return release(handle, record, kRecord.release);
}

Zerror create_kelpthread_context(KelpthreadContext* context) {
  return ZXCreateZThreadContext(context);
}

Zerror clear_kelpthread_context(KelpthreadContext context) {
  return ZXClearZThreadContext(context);
}

Zerror create_kelpthread(KelpthreadContext context, KelpthreadProc procedure, Zlong num_inputs,
                         Zlong num_outputs, KelpthreadRecord** record) {
  if (record == nullptr) return ZERR_WRONG_VALUE(5);
  *record = nullptr;
  if (procedure == nullptr) return ZERR_WRONG_VALUE(2);
  if (num_inputs > kMaxCount<KelpthreadSlot>) return ZERR_WRONG_VALUE(3);
  if (num_outputs > kMaxCount<KelpthreadBinding>) return ZERR_WRONG_VALUE(4);

  ZprocHandle* handle = ZTSProcHandle();
  KelpthreadRecord* created = nullptr;
  RETURN_IF_FAILED(allocate_zeroed(handle, 1, kRecord.allocation, created));
  created->proc = procedure;
  const Zerror status = equip(handle, *created, context, num_inputs, num_outputs);
  if (status == ZSUCCESS) {
    *record = created;
  } else {
    clear_kelpthread(created);
  }
  return status;
}

Zerror clear_kelpthread(KelpthreadRecord* record) {
  if (record == nullptr) return kNoRecord;
  if (record->thread != nullptr) RETURN_IF_FAILED(ZXClearZThread(record->thread));
  record->thread = nullptr;
  return free_kelpthread_record(ZTSProcHandle(), record);
}

Zerror set_kelpthread_iop(KelpthreadRecord* record, Zlong index, Zobject object) {
  RETURN_IF_FAILED(check_input(record, index));
  Zobject copy = ZOBJECT_UNDEFINED;
  RETURN_IF_FAILED(copy_object(object, copy));
  return replace(ZTSProcHandle(), record->inputs[index], {{.object = copy}, Kind::object});
}

Zerror set_kelpthread_ivp(KelpthreadRecord* record, Zlong index, Zvector vector) {
  RETURN_IF_FAILED(check_input(record, index));
  Zvector copy = nullptr;
  RETURN_IF_FAILED(V_copy_vector(vector, &copy));
  return replace(ZTSProcHandle(), record->inputs[index], {{.vector = copy}, Kind::vector});
}

Zerror set_kelpthread_icp(KelpthreadRecord* record, Zlong index, Ztuple tuple) {
  RETURN_IF_FAILED(check_input(record, index));
  ZprocHandle* handle = ZTSProcHandle();
  Ztuple* copy = nullptr;
  RETURN_IF_FAILED(new_tuple(handle, tuple, kInputTuple, copy));
  return replace(handle, record->inputs[index], {{.tuple = copy}, Kind::tuple});
}

Zerror bind_kelpthread_oop(KelpthreadRecord* record, Zlong index, int8_t global,
                           Zobject* variable) {
  RETURN_IF_FAILED(check_output(record, index));
  return replace(ZTSProcHandle(), record->outputs[index],
                 {variable, Kind::object, nullptr, global});
}

Zerror bind_kelpthread_ovp(KelpthreadRecord* record, Zlong index, int8_t global, Zvector* variable,
                           Ztuple path) {
  RETURN_IF_FAILED(check_output(record, index));
  ZprocHandle* handle = ZTSProcHandle();
  Ztuple* copy = nullptr;
  RETURN_IF_FAILED(new_tuple(handle, path, kIndexPath, copy));
  return replace(handle, record->outputs[index], {variable, Kind::vector, copy, global});
}

Zerror bind_kelpthread_ocp(KelpthreadRecord* record, Zlong index, int8_t global, Ztuple* variable) {
  RETURN_IF_FAILED(check_output(record, index));
  return replace(ZTSProcHandle(), record->outputs[index], {variable, Kind::tuple, nullptr, global});
}

Zerror get_kelpthread_iop(KelpthreadRecord* record, Zlong index, Zobject** object) {
  RETURN_IF_FAILED(check_read(record, index, Kind::object, object));
  *object = &record->inputs[index].value.object;
  return ZSUCCESS;
}

Zerror get_kelpthread_ivp(KelpthreadRecord* record, Zlong index, Zvector** vector) {
  RETURN_IF_FAILED(check_read(record, index, Kind::vector, vector));
  *vector = &record->inputs[index].value.vector;
  return ZSUCCESS;
}

Zerror get_kelpthread_icp(KelpthreadRecord* record, Zlong index, Ztuple** tuple) {
  RETURN_IF_FAILED(check_read(record, index, Kind::tuple, tuple));
  *tuple = record->inputs[index].value.tuple;
  return ZSUCCESS;
}
