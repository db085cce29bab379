// Inserting and removing elements.
#include <algorithm>

#include "Zvector/owned_object.h"
#include "Zvector/path.h"
#include "zorvecc/tuple.h"

using namespace zorvecc;

namespace {

// The new entry is complete before the sub-vector changes, so a failure leaves that as it was.
Zerror insert(Zvector vector, const Ztuple& path, const Ztuple& position_tuple, auto build_entry) {
  const Zlong position = F_get_i(&position_tuple, 0);
  if (!is_possible_position(position)) return kBadPosition;

  ZprocHandle* handle = ZTSProcHandle();
  NodeLock target;
  RETURN_IF_FAILED(walk_vector_path(handle, vector, path, Walk::writing, target));
  OwnedNode entry(handle);
  RETURN_IF_FAILED(build_entry(handle, entry));

  InnerNode& node = as_inner(target.node());
  const Zlong last = std::max(node.length, position);
  RETURN_IF_FAILED(grow_vector_node(handle, node, last, last + 1));
  std::move_backward(node.elems + position, node.elems + last, node.elems + last + 1);
  node.elems[position] = entry.release();
  return target.unlock();
}

}  // namespace

Zerror V_insert_vector_elem(Zvector vector, Ztuple path, Ztuple position, Zvector element) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  if (element == nullptr) return ZERR_WRONG_VALUE(4);
  if (vector->tag != element->tag) return ZERR_WRONG_TYPE(4);
  // This also keeps a vector from being inserted into itself.
  if (dim_of(vector) - dim_of(element) - 1 != path.count) return ZERR_WRONG_COUNT(2);
  if (position.count != 1) return ZERR_WRONG_COUNT(3);

  return insert(vector, path, position,
                [&](ZprocHandle*, OwnedNode& entry) { return entry.copy_from(element); });
}

Zerror V_insert_vector_obj(Zobject object, Zvector vector, Ztuple path, Ztuple position) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(2);
  RETURN_IF_FAILED(check_object_vector(vector, path.count + 1));
  if (position.count != 1) return ZERR_WRONG_COUNT(4);

  return insert(vector, path, position, [&](ZprocHandle* handle, OwnedNode& entry) {
    RETURN_IF_FAILED(create_vector_node(handle, ZVECTOR_OBJECT_LEAF, entry.get()));
    return copy_object(object, object_of(entry.get()));
  });
}

Zerror V_insert_vector_tuple(Zvector vector, Ztuple path, Ztuple position, Ztuple tuple) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  RETURN_IF_FAILED(check_tuple_vector(vector, path.count + 1));
  if (position.count != 1) return ZERR_WRONG_COUNT(3);

  return insert(vector, path, position, [&](ZprocHandle* handle, OwnedNode& entry) {
    RETURN_IF_FAILED(create_vector_node(handle, ZVECTOR_TUPLE_LEAF, entry.get()));
    return F_copy_tuple(&tuple, &tuple_of(entry.get()));
  });
}

Zerror V_remove_vector_elem(Zvector vector, Ztuple path, Ztuple position) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  RETURN_IF_FAILED(check_names_sub_vector(vector, path));
  if (position.count != 1) return ZERR_WRONG_COUNT(3);
  const Zlong removed = F_get_i(&position, 0);

  ZprocHandle* handle = ZTSProcHandle();
  NodeLock target;
  RETURN_IF_FAILED(walk_vector_path(handle, vector, path, Walk::writing, target));
  InnerNode& node = as_inner(target.node());
  if (removed < 0 || removed >= node.length) return target.unlock();

  // The entry can be gone although destroying it failed, and then the gap is closed all the same.
  const Zerror destruction = destroy_vector_node(handle, node.elems[removed]);
  if (node.elems[removed] == nullptr) {
    std::move(node.elems + removed + 1, node.elems + node.length, node.elems + removed);
    --node.length;
  }
  RETURN_IF_FAILED(destruction);
  RETURN_IF_FAILED(reserve_entries(handle, node, node.length));
  return target.unlock();
}
