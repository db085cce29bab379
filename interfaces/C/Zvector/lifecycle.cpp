// Creating, copying, concatenating and destroying whole vectors.
#include "Zvector/node.h"

using namespace zorvecc;

namespace {

Zerror create_vector(std::uint32_t tag, Zlong dim, Zvector* vector) {
  if (vector == nullptr) return ZSUCCESS;
  if (dim < 1) return ZERR_INVALID_DIMENSION;
  ZvectorNode* root = nullptr;
  RETURN_IF_FAILED(create_inner_node(ZTSProcHandle(), tag, dim, root));
  *vector = root;
  return ZSUCCESS;
}

}  // namespace

Zerror V_create_tuple_vector(Zlong dim, Zvector* vector) {
  return create_vector(ZVECTOR_TUPLE, dim, vector);
}

Zerror V_create_obj_vector(Zlong dim, Zvector* vector) {
  return create_vector(ZVECTOR_OBJECT, dim, vector);
}

Zerror V_destroy_vector(Zvector vector) { return destroy_vector_node(ZTSProcHandle(), vector); }

Zerror V_copy_vector(Zvector vector, Zvector* copy) {
  if (copy == nullptr) return ZSUCCESS;
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  OwnedNode root(ZTSProcHandle());
  RETURN_IF_FAILED(root.copy_from(vector));
  *copy = root.release();
  return ZSUCCESS;
}

Zerror V_concat_vector(Zvector first, Zvector second, Zvector* result) {
  if (result == nullptr) return ZSUCCESS;
  if (first == nullptr || second == nullptr) return ZERR_WRONG_VALUE(1);
  if (first->tag != second->tag) return ZERR_WRONG_TYPE(2);
  if (dim_of(first) != dim_of(second)) return ZERR_WRONG_COUNT(2);

  // Only one of the two is held at a time: they may be the same, or be in crossed roles elsewhere.
  ZprocHandle* handle = ZTSProcHandle();
  OwnedNode root(handle);
  RETURN_IF_FAILED(root.copy_from(first));
  InnerNode& joined = as_inner(root.get());

  NodeLock lock;
  RETURN_IF_FAILED(lock.lock(second));
  RETURN_IF_FAILED(reserve_entries(handle, joined, joined.length + as_inner(second).length));
  RETURN_IF_FAILED(append_copies(handle, joined, as_inner(second), FailedUnlock::reported));
  *result = root.release();
  return lock.unlock();
}
