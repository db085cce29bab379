// Dimension, length, kind and equality.
#include "CUtil/owned_tuple.h"
#include "Zvector/path.h"
#include "zorvecc/operators/objects.h"
#include "zorvecc/operators/tuples.h"

using namespace zorvecc;

namespace {

Zerror check_query(Zvector vector, const void* result) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  return result == nullptr ? ZERR_WRONG_VALUE(2) : ZSUCCESS;
}

Zerror tuples_equal(const Ztuple& a, const Ztuple& b, bool& equal) {
  OwnedTuple verdict;
  RETURN_IF_FAILED(T_tuple_equal(a, b, verdict.get()));
  equal = F_get_i(verdict.get(), 0) == 1;
  return ZSUCCESS;
}

Zerror objects_equal(Zobject a, Zobject b, bool& equal) {
  Zlong verdict = a == b;
  if (a != ZOBJECT_UNDEFINED && b != ZOBJECT_UNDEFINED) {
    RETURN_IF_FAILED(test_equal_obj(a, b, &verdict));
  }
  equal = verdict == 1;
  return ZSUCCESS;
}

// `equal` is false after a failure.
Zerror vector_node_equal(ZvectorNode* a, ZvectorNode* b, bool& equal) {
  equal = false;
  if (a == nullptr || b == nullptr) return ZERR_INVALID_NODE;
  if (a->tag != b->tag) return ZSUCCESS;
  if (a->tag == ZVECTOR_TUPLE_LEAF) return tuples_equal(tuple_of(a), tuple_of(b), equal);
  if (a->tag == ZVECTOR_OBJECT_LEAF) return objects_equal(object_of(a), object_of(b), equal);
  if (!is_inner(a)) return ZSUCCESS;

  const InnerNode& left = as_inner(a);
  const InnerNode& right = as_inner(b);
  equal = left.dim == right.dim && left.length == right.length;
  for (Zlong i = 0; equal && i < left.length; ++i) {
    RETURN_IF_FAILED(vector_node_equal(left.elems[i], right.elems[i], equal));
  }
  return ZSUCCESS;
}

}  // namespace

Zerror V_vector_dim(Zvector vector, Zlong* dim) {
  RETURN_IF_FAILED(check_query(vector, dim));
  *dim = dim_of(vector);
  return ZSUCCESS;
}

Zerror V_vector_length(Zvector vector, Zlong* length) {
  RETURN_IF_FAILED(check_query(vector, length));
  *length = as_inner(vector).length;
  return ZSUCCESS;
}

Zerror V_vector_type(Zvector vector, int32_t* type) {
  RETURN_IF_FAILED(check_query(vector, type));
  *type = static_cast<int32_t>(vector->tag);
  return ZSUCCESS;
}

Zerror V_sub_vector_length(Zvector vector, Ztuple path, Zlong* length) {
  NodeLock target;
  RETURN_IF_FAILED(find_sub_vector(vector, path, length, target));
  *length = as_inner(target.node()).length;
  return target.unlock();
}

Zerror V_vector_equal(Zvector first, Zvector second, int8_t* equal) {
  if (equal != nullptr) *equal = 0;
  if (first == nullptr) return ZERR_WRONG_VALUE(1);
  if (second == nullptr) return ZERR_WRONG_VALUE(2);
  if (equal == nullptr) return ZERR_WRONG_VALUE(3);

  bool verdict = false;
  RETURN_IF_FAILED(vector_node_equal(first, second, verdict));
  *equal = verdict;
  return ZSUCCESS;
}
