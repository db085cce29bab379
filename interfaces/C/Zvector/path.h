#pragma once

#include "Zvector/node.h"

namespace zorvecc {

// What a walk does where the path reaches beyond a node's length.
enum class Walk {
  reading,  // fails; it needs no handle
  writing,  // grows the node with empty elements
};

// Locks its way from the root to the node that the path names, which `target` then holds. The path
// must be no longer than the vector's dimension.
Zerror walk_vector_path(ZprocHandle* handle, Zvector root, const Ztuple& path, Walk walk,
                        NodeLock& target);

// The tests that all functions on a tuple vector or an object vector begin with. `depth` is the
// dimension that their other arguments imply.
inline Zerror check_tuple_vector(Zvector vector, Zlong depth) {
  if (vector->tag != ZVECTOR_TUPLE) return ZERR_WRONG_TYPE(1);
  return dim_of(vector) == depth ? ZSUCCESS : ZERR_WRONG_COUNT(2);
}

inline Zerror check_object_vector(Zvector vector, Zlong depth) {
  if (vector->tag != ZVECTOR_OBJECT) return ZERR_WRONG_TYPE(2);
  return dim_of(vector) == depth ? ZSUCCESS : ZERR_WRONG_COUNT(3);
}

inline Zerror check_names_sub_vector(Zvector vector, const Ztuple& path) {
  return path.count < dim_of(vector) ? ZSUCCESS : ZERR_WRONG_COUNT(2);
}

// Tests the arguments of a function that reads a sub-vector, and walks to it.
inline Zerror find_sub_vector(Zvector vector, const Ztuple& path, const void* result,
                              NodeLock& target) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  if (result == nullptr) return ZERR_WRONG_VALUE(3);
  RETURN_IF_FAILED(check_names_sub_vector(vector, path));
  return walk_vector_path(nullptr, vector, path, Walk::reading, target);
}

}  // namespace zorvecc
