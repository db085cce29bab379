// Flattening a tuple vector into one tuple, and cutting a tuple into a vector.
#include <algorithm>

#include "CUtil/owned_tuple.h"
#include "Zvector/node.h"
#include "zorvecc/operators/tuples.h"

using namespace zorvecc;
using zorvec::element_at;
using zorvec::kTupleMemory;

namespace {

constexpr Zerror kLengthsDoNotFit = ZERR_WRONG_VALUE(2);

// What the memory checker is told about the strings of one append.
struct StringSites {
  Site allocation;
  Site rollback;
};

constexpr StringSites kStringToString = {tuple_string_site(1425), tuple_string_site(1431)};
constexpr StringSites kStringToMixed = {tuple_string_site(1445), tuple_string_site(1454)};
constexpr StringSites kMixedToMixed = {tuple_string_site(1497), tuple_string_site(1508)};

const StringSites& string_sites(const Ztuple& source, const Ztuple& target) {
  if (source.type == ZTYPE_MIXED) return kMixedToMixed;
  return target.type == ZTYPE_MIXED ? kStringToMixed : kStringToString;
}

// Releases the strings among `placed` elements behind the target's count, the last one first.
void roll_back(ZprocHandle* handle, Ztuple& target, Zlong placed, Site site) {
  for (Zlong j = target.count + placed - 1; j >= target.count; --j) {
    const Zcpar element = element_at(target, j);
    if (element.type != ZTYPE_STRING) continue;
    release_tuple_string(handle, element.value.string, site);
    zorvec::place_element(target, j, zorvec::to_element(s_default));
  }
}

// Appends copies of `count` elements of the source, from `first` on. After a failure the target has
// the elements it had.
Zerror append_tuple_elements(ZprocHandle* handle, Ztuple& target, const Ztuple& source, Zlong first,
                             Zlong count) {
  if (!zorvec::is_typed(source.type)) {
    return count == 0 ? ZSUCCESS : ZERR_UNTYPED_ELEMENT;
  }
  const bool type_fits = target.type == source.type || target.type == ZTYPE_MIXED;
  if (!type_fits || target.capacity - target.count < count) {
    RETURN_IF_FAILED(ZctReallocElem(handle, &target, target.count + count,
                                    static_cast<int>(source.type), kTupleMemory));
  }

  const StringSites& sites = string_sites(source, target);
  for (Zlong j = 0; j < count; ++j) {
    Zcpar element = element_at(source, first + j);
    Zerror status = zorvec::is_element_type(element.type) ? ZSUCCESS : ZERR_UNTYPED_ELEMENT;
    if (element.type == ZTYPE_STRING) {
      status =
          copy_tuple_string(handle, element.value.string, sites.allocation, element.value.string);
    }
    if (status != ZSUCCESS) {
      roll_back(handle, target, j, sites.rollback);
      return status;
    }
    zorvec::place_element(target, target.count + j, element);
  }
  target.count += count;
  return ZSUCCESS;
}

// The caller holds the node.
Zerror append_vector_to_tuple(ZprocHandle* handle, ZvectorNode* node, Ztuple& target) {
  if (node->tag == ZVECTOR_TUPLE_LEAF) {
    return append_tuple_elements(handle, target, tuple_of(node), 0, tuple_of(node).count);
  }
  if (node->tag != ZVECTOR_TUPLE) return ZERR_INVALID_NODE;
  for (Zlong i = 0; i < as_inner(node).length; ++i) {
    NodeLock child;
    RETURN_IF_FAILED(child.lock(as_inner(node).elems[i]));
    RETURN_IF_FAILED(append_vector_to_tuple(handle, child.node(), target));
    RETURN_IF_FAILED(child.unlock());
  }
  return ZSUCCESS;
}

// Pieces of one length and a rest. The last is written first, so that the list grows only once.
Zerror even_pieces(ZprocHandle* handle, Zlong total, Zlong length, OwnedTuple& pieces) {
  if (length < 1) return kLengthsDoNotFit;
  for (Zlong i = (total - 1) / length; i >= 0; --i) {
    const Zlong piece = std::min(length, total - i * length);
    RETURN_IF_FAILED(ZctSetL(handle, pieces.get(), i, piece, kTupleMemory));
  }
  return ZSUCCESS;
}

Zerror listed_pieces(Zlong total, const Ztuple& lengths, OwnedTuple& pieces) {
  // Each by itself first, as negative or huge ones could add up to the total.
  Zlong remaining = total;
  for (Zlong i = 0; i < lengths.count; ++i) {
    const Zlong piece = F_get_i(&lengths, i);
    if (piece < 0 || piece > remaining) return kLengthsDoNotFit;
    remaining -= piece;
  }
  OwnedTuple sum;
  RETURN_IF_FAILED(T_tuple_sum(lengths, sum.get()));
  Zerror status = ZSUCCESS;
  const Zlong listed = ZctGetL(sum.get(), 0, &status);
  RETURN_IF_FAILED(status);
  return listed == total && remaining == 0 ? pieces.copy_from(lengths) : kLengthsDoNotFit;
}

Zerror piece_lengths(ZprocHandle* handle, Zlong total, const Ztuple& lengths, OwnedTuple& pieces) {
  if (lengths.count < 1) return ZERR_WRONG_COUNT(2);
  if (lengths.count == 1) return even_pieces(handle, total, F_get_i(&lengths, 0), pieces);
  return listed_pieces(total, lengths, pieces);
}

Zerror cut_into_leaves(ZprocHandle* handle, const Ztuple& tuple, const Ztuple& pieces,
                       InnerNode& root) {
  RETURN_IF_FAILED(grow_vector_node(handle, root, pieces.count, pieces.count));
  Zlong offset = 0;
  for (Zlong i = 0; i < pieces.count; ++i) {
    const Zlong piece = F_get_i(&pieces, i);
    RETURN_IF_FAILED(append_tuple_elements(handle, tuple_of(root.elems[i]), tuple, offset, piece));
    offset += piece;
  }
  return ZSUCCESS;
}

}  // namespace

Zerror V_convert_vector_to_tuple(Zvector vector, Ztuple* tuple) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(1);
  if (vector->tag != ZVECTOR_TUPLE) return ZERR_WRONG_TYPE(1);
  if (tuple == nullptr) return ZERR_WRONG_VALUE(2);
  zorvec::make_empty(*tuple);

  NodeLock root;
  RETURN_IF_FAILED(root.lock(vector));
  OwnedTuple flat;
  RETURN_IF_FAILED(append_vector_to_tuple(ZTSProcHandle(), vector, *flat.get()));
  flat.move_into(*tuple);
  return ZSUCCESS;
}

Zerror V_convert_tuple_to_vector_1d(Ztuple tuple, Ztuple lengths, Zvector* vector) {
  if (vector == nullptr) return ZERR_WRONG_VALUE(3);
  *vector = nullptr;
  ZprocHandle* handle = ZTSProcHandle();
  if (tuple.count == 0) return create_inner_node(handle, ZVECTOR_TUPLE, 1, *vector);

  OwnedTuple pieces;
  RETURN_IF_FAILED(piece_lengths(handle, tuple.count, lengths, pieces));
  OwnedNode root(handle);
  RETURN_IF_FAILED(create_inner_node(handle, ZVECTOR_TUPLE, 1, root.get()));
  RETURN_IF_FAILED(cut_into_leaves(handle, tuple, *pieces.get(), as_inner(root.get())));
  *vector = root.release();
  return ZSUCCESS;
}
