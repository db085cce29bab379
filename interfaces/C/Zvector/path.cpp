// Clearing, setting and reading what a path names.
#include "Zvector/path.h"

#include "CUtil/owned_tuple.h"
#include "Zvector/owned_object.h"
#include "zorvecc/tuple.h"

using namespace zorvecc;

namespace {

constexpr Site kClearedArray = vector_site(373);
constexpr Site kReplacedArray = vector_site(521);

}  // namespace

Zerror zorvecc::walk_vector_path(ZprocHandle* handle, Zvector root, const Ztuple& path, Walk walk,
                                 NodeLock& target) {
  RETURN_IF_FAILED(target.lock(root));
  for (Zlong step = 0; step < path.count; ++step) {
    if (!is_inner(target.node())) return ZERR_INVALID_NODE;
    InnerNode& node = as_inner(target.node());
    const Zlong position = F_get_i(&path, step);
    if (!is_possible_position(position)) return kBadPosition;
    if (position >= node.length) {
      if (walk == Walk::reading) return kBadPosition;
      RETURN_IF_FAILED(grow_vector_node(handle, node, position + 1, position + 1));
    }
    RETURN_IF_FAILED(target.descend(node.elems[position]));
  }
  return ZSUCCESS;
}

Zerror V_clear_vector(Zvector vector, Ztuple path) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  RETURN_IF_FAILED(check_names_sub_vector(vector, path));

  ZprocHandle* handle = ZTSProcHandle();
  NodeLock target;
  RETURN_IF_FAILED(walk_vector_path(handle, vector, path, Walk::writing, target));
  InnerNode& node = as_inner(target.node());
  RETURN_IF_FAILED(truncate_entries(handle, node, 0));
  RETURN_IF_FAILED(release_and_forget(handle, node.elems, kClearedArray));
  return target.unlock();
}

Zerror V_set_vector_elem(Zvector vector, Ztuple path, Zvector element) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  if (element == nullptr) return ZERR_WRONG_VALUE(3);
  if (vector->tag != element->tag) return ZERR_WRONG_TYPE(3);
  if (dim_of(vector) - dim_of(element) != path.count) {
    return dim_of(vector) <= dim_of(element) ? ZERR_INVALID_DIMENSION : ZERR_WRONG_COUNT(2);
  }
  if (!is_inner(element)) return ZERR_INVALID_NODE;
  if (vector == element) return ZSUCCESS;

  ZprocHandle* handle = ZTSProcHandle();
  NodeLock target;
  RETURN_IF_FAILED(walk_vector_path(handle, vector, path, Walk::writing, target));
  InnerNode& node = as_inner(target.node());
  RETURN_IF_FAILED(truncate_entries(handle, node, 0));

  NodeLock source;
  RETURN_IF_FAILED(source.lock(element));
  RETURN_IF_FAILED(reserve_entries(handle, node, as_inner(element).length, kReplacedArray));
  RETURN_IF_FAILED(append_copies(handle, node, as_inner(element)));
  RETURN_IF_FAILED(source.unlock());
  return target.unlock();
}

Zerror V_set_vector_obj(Zobject object, Zvector vector, Ztuple path) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  RETURN_IF_FAILED(check_object_vector(vector, path.count));

  NodeLock leaf;
  RETURN_IF_FAILED(walk_vector_path(ZTSProcHandle(), vector, path, Walk::writing, leaf));
  RETURN_IF_FAILED(clear_object(object_of(leaf.node())));
  RETURN_IF_FAILED(copy_object(object, object_of(leaf.node())));
  return leaf.unlock();
}

Zerror V_set_vector_tuple(Zvector vector, Ztuple path, Ztuple tuple) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  RETURN_IF_FAILED(check_tuple_vector(vector, path.count));

  NodeLock leaf;
  RETURN_IF_FAILED(walk_vector_path(ZTSProcHandle(), vector, path, Walk::writing, leaf));
  RETURN_IF_FAILED(replace_with_copy(tuple, tuple_of(leaf.node())));
  return leaf.unlock();
}

Zerror V_set_vector_tuple_elem(Zvector vector, Ztuple path, Ztuple positions, Ztuple values) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  RETURN_IF_FAILED(check_tuple_vector(vector, path.count));

  NodeLock leaf;
  RETURN_IF_FAILED(walk_vector_path(ZTSProcHandle(), vector, path, Walk::writing, leaf));
  // replace_elements rewrites its index, and `positions` shares its array with the caller's tuple.
  OwnedTuple index;
  RETURN_IF_FAILED(index.copy_from(positions));
  RETURN_IF_FAILED(replace_elements(&tuple_of(leaf.node()), index.get(), &values));
  return leaf.unlock();
}

Zerror V_get_vector_elem(Zvector vector, Ztuple path, Zvector* result) {
  NodeLock target;
  RETURN_IF_FAILED(find_sub_vector(vector, path, result, target));
  RETURN_IF_FAILED(copy_vector_node(ZTSProcHandle(), target.node(), *result));
  return target.unlock();
}

Zerror V_get_vector_obj(Zobject* result, Zvector vector, Ztuple path) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(2);
  if (result == nullptr) return ZERR_WRONG_VALUE(1);
  RETURN_IF_FAILED(check_object_vector(vector, path.count));

  NodeLock leaf;
  RETURN_IF_FAILED(walk_vector_path(nullptr, vector, path, Walk::reading, leaf));
  RETURN_IF_FAILED(copy_object_if_any(object_of(leaf.node()), *result));
  return leaf.unlock();
}

Zerror V_get_vector_tuple(Zvector vector, Ztuple path, Ztuple* result) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  if (result == nullptr) return ZERR_WRONG_VALUE(3);
  RETURN_IF_FAILED(check_tuple_vector(vector, path.count));

  NodeLock leaf;
  RETURN_IF_FAILED(walk_vector_path(nullptr, vector, path, Walk::reading, leaf));
  zorvec::make_empty(*result);
  OwnedTuple copy;
  RETURN_IF_FAILED(copy.copy_from(tuple_of(leaf.node())));
  copy.move_into(*result);
  return leaf.unlock();
}
