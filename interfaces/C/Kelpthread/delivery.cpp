// Writing a procedure's outputs into the starter's variables. The core's lock for the variable is
// taken first, and a vector's node locks inside it.
#include "CUtil/owned_tuple.h"
#include "Kelpthread/record.h"
#include "Zvector/owned_object.h"

using namespace zorvecc;
using Kind = KelpthreadKind;

namespace {

// Has `write` called with the binding, under its lock, unless there is no variable to write to.
Zerror deliver(KelpthreadRecord* record, Zlong index, auto write) {
  RETURN_IF_FAILED(check_output(record, index));
  const KelpthreadBinding& binding = record->outputs[index];
  const bool global = binding.global != 0;

  Zlong users = 0;
  RETURN_IF_FAILED(global ? ZXThreadLockGlobalVar(record->thread)
                          : ZXThreadLockLocalVar(record->thread, &users));
  const bool variable_exists = binding.var != nullptr && (global || users > 1);
  const Zerror status = variable_exists ? write(binding) : ZSUCCESS;
  (global ? ZXThreadUnlockGlobalVar : ZXThreadUnlockLocalVar)(record->thread);
  return status;
}

Zvector vector_of(const KelpthreadBinding& binding) { return *static_cast<Zvector*>(binding.var); }

// The copy comes first, for the source may be the variable's own object.
Zerror replace_with_copy(Zobject source, Zobject& variable) {
  OwnedObject copy;
  RETURN_IF_FAILED(copy.copy_from(source));
  RETURN_IF_FAILED(clear_object(variable));
  variable = copy.release();
  return ZSUCCESS;
}

}  // namespace

Zerror store_kelpthread_oop(KelpthreadRecord* record, Zlong index, Zobject object) {
  return deliver(record, index, [&](const KelpthreadBinding& binding) {
    switch (binding.kind) {
      case Kind::object: return replace_with_copy(object, *static_cast<Zobject*>(binding.var));
      case Kind::vector: return V_set_vector_obj(object, vector_of(binding), *binding.index_path);
      default: return ZERR_WRONG_TYPE(1);
    }
  });
}

Zerror store_kelpthread_ovp(KelpthreadRecord* record, Zlong index, Zvector vector) {
  return deliver(record, index, [&](const KelpthreadBinding& binding) {
    if (binding.kind != Kind::vector) return ZERR_WRONG_TYPE(1);
    return V_set_vector_elem(vector_of(binding), *binding.index_path, vector);
  });
}

Zerror store_kelpthread_ocp(KelpthreadRecord* record, Zlong index, Ztuple tuple) {
  return deliver(record, index, [&](const KelpthreadBinding& binding) {
    switch (binding.kind) {
      case Kind::tuple: return replace_with_copy(tuple, *static_cast<Ztuple*>(binding.var));
      case Kind::vector: return V_set_vector_tuple(vector_of(binding), *binding.index_path, tuple);
      default: return wrong_kind(index);
    }
  });
}
