#include "Zvector/node.h"

#include <algorithm>

#include "Zvector/owned_object.h"
#include "zorvec_tuples.h"
#include "zorvecc/tuple.h"

namespace zorvecc {
namespace {

// What the memory checker is told about one kind of node.
struct NodeSites {
  Site allocation;
  Site failed_mutex;
  Site release;
};

constexpr NodeSites kInnerSites = {vector_site(154), vector_site(159), vector_site(241)};
constexpr NodeSites kObjectLeafSites = {vector_site(170), vector_site(177), vector_site(259)};
constexpr NodeSites kTupleLeafSites = {vector_site(187), vector_site(194), vector_site(275)};
constexpr Site kDestroyedArray = vector_site(236);
constexpr Site kCopiedArray = vector_site(427);

// Makes the tag of a released leaf invalid.
constexpr std::uint32_t kReleasedTagBits = 0xFFFF;

template <class Node>
Zerror create(ZprocHandle* handle, std::uint32_t tag, const NodeSites& sites,
              ZvectorNode*& result) {
  Node* node = nullptr;
  RETURN_IF_FAILED(allocate_zeroed(handle, 1, sites.allocation, node));
  node->tag = tag;
  node->ref_count = 1;
  if (const Zerror status = ZpThreadMutexInit(&node->mutex); status != ZSUCCESS) {
    release(handle, node, sites.failed_mutex);
    return status;
  }
  result = node;
  return ZSUCCESS;
}

Zerror create_empty_entry(ZprocHandle* handle, const InnerNode& parent, ZvectorNode*& entry) {
  if (parent.dim == 1) return create_vector_node(handle, parent.tag + 1, entry);
  return create_inner_node(handle, parent.tag, parent.dim - 1, entry);
}

// Releases an unlocked node that has no entries any more.
Zerror release_node(ZprocHandle* handle, ZvectorNode*& node) {
  Site site = kInnerSites.release;
  if (node->tag == ZVECTOR_OBJECT_LEAF) {
    clear_object(object_of(node));
    object_of(node) = ZOBJECT_UNDEFINED;
    site = kObjectLeafSites.release;
  } else if (node->tag == ZVECTOR_TUPLE_LEAF) {
    F_destroy_tuple(&tuple_of(node));
    site = kTupleLeafSites.release;
  } else {
    RETURN_IF_FAILED(release_and_forget(handle, as_inner(node).elems, kDestroyedArray));
  }
  RETURN_IF_FAILED(ZpThreadMutexDestroy(&node->mutex));
  node->mutex = nullptr;
  if (!is_inner(node)) node->tag ^= kReleasedTagBits;
  return release_and_forget(handle, node, site);
}

Zerror copy_contents(ZprocHandle* handle, ZvectorNode* source, ZvectorNode* copy) {
  if (source->tag == ZVECTOR_TUPLE_LEAF) return F_copy_tuple(&tuple_of(source), &tuple_of(copy));
  if (source->tag == ZVECTOR_OBJECT_LEAF) {
    return copy_object_if_any(object_of(source), object_of(copy));
  }
  InnerNode& target = as_inner(copy);
  target.dim = as_inner(source).dim;
  RETURN_IF_FAILED(allocate_zeroed(handle, as_inner(source).length, kCopiedArray, target.elems));
  return append_copies(handle, target, as_inner(source));
}

}  // namespace

Zerror create_vector_node(ZprocHandle* handle, std::uint32_t tag, ZvectorNode*& node) {
  node = nullptr;
  switch (tag) {
    case ZVECTOR_TUPLE:
    case ZVECTOR_OBJECT: return create<InnerNode>(handle, tag, kInnerSites, node);
    case ZVECTOR_OBJECT_LEAF: return create<ObjectLeaf>(handle, tag, kObjectLeafSites, node);
    case ZVECTOR_TUPLE_LEAF:
      RETURN_IF_FAILED(create<TupleLeaf>(handle, tag, kTupleLeafSites, node));
      zorvec::make_empty(tuple_of(node));
      return ZSUCCESS;
    default: return ZERR_INVALID_NODE;
  }
}

Zerror create_inner_node(ZprocHandle* handle, std::uint32_t tag, Zlong dim, ZvectorNode*& node) {
  RETURN_IF_FAILED(create_vector_node(handle, tag, node));
  as_inner(node).dim = dim;
  return ZSUCCESS;
}

Zerror destroy_vector_node(ZprocHandle* handle, ZvectorNode*& node) {
  if (node == nullptr) return ZSUCCESS;
  // Waits for whoever is still at work on the node. Nobody can follow, as the parent is held.
  NodeLock lock;
  RETURN_IF_FAILED(lock.lock(node));
  if (is_inner(node)) {
    RETURN_IF_FAILED(truncate_entries(handle, as_inner(node), 0));
  } else if (node->tag != ZVECTOR_TUPLE_LEAF && node->tag != ZVECTOR_OBJECT_LEAF) {
    return ZERR_INVALID_NODE;
  }
  const bool last_reference = --node->ref_count <= 0;
  if (!last_reference) node = nullptr;
  RETURN_IF_FAILED(lock.unlock());
  return last_reference ? release_node(handle, node) : ZSUCCESS;
}

Zerror copy_vector_node(ZprocHandle* handle, ZvectorNode* source, ZvectorNode*& copy) {
  OwnedNode node(handle);
  RETURN_IF_FAILED(create_vector_node(handle, source->tag, node.get()));
  RETURN_IF_FAILED(copy_contents(handle, source, node.get()));
  copy = node.release();
  return ZSUCCESS;
}

Zerror append_copies(ZprocHandle* handle, InnerNode& target, const InnerNode& source,
                     FailedUnlock failed_unlock) {
  for (Zlong i = 0; i < source.length; ++i) {
    NodeLock entry;
    RETURN_IF_FAILED(entry.lock(source.elems[i]));
    RETURN_IF_FAILED(copy_vector_node(handle, entry.node(), target.elems[target.length]));
    ++target.length;
    if (failed_unlock == FailedUnlock::reported) RETURN_IF_FAILED(entry.unlock());
  }
  return ZSUCCESS;
}

Zerror truncate_entries(ZprocHandle* handle, InnerNode& node, Zlong length) {
  for (Zlong i = length; i < node.length; ++i) {
    RETURN_IF_FAILED(destroy_vector_node(handle, node.elems[i]));
  }
  node.length = length;
  return ZSUCCESS;
}

Zerror reserve_entries(ZprocHandle* handle, InnerNode& node, Zlong room, Site site) {
  const std::size_t size = static_cast<std::size_t>(room) * sizeof(ZvectorNode*);
  void* array = nullptr;
  RETURN_IF_FAILED(ZXRealloc(handle, node.elems, size, &array, site.file, site.line));
  node.elems = static_cast<ZvectorNode**>(array);
  return ZSUCCESS;
}

Zerror resize_vector_node(ZprocHandle* handle, InnerNode& node, Zlong length) {
  if (length < node.length) RETURN_IF_FAILED(truncate_entries(handle, node, length));
  RETURN_IF_FAILED(reserve_entries(handle, node, length));
  std::fill(node.elems + node.length, node.elems + length, nullptr);
  node.length = length;
  return ZSUCCESS;
}

Zerror grow_vector_node(ZprocHandle* handle, InnerNode& node, Zlong filled, Zlong length) {
  const Zlong old_length = node.length;
  RETURN_IF_FAILED(resize_vector_node(handle, node, length));
  for (Zlong i = old_length; i < filled; ++i) {
    if (const Zerror status = create_empty_entry(handle, node, node.elems[i]); status != ZSUCCESS) {
      resize_vector_node(handle, node, old_length);
      node.length = old_length;  // whether or not the new entries could be destroyed
      return status;
    }
  }
  return ZSUCCESS;
}

}  // namespace zorvecc
