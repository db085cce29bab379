// A vector is a tree of nodes, each with a mutex of the core.
//
// Locks are taken from the root downwards, a child only while its parent is held, and a node is
// destroyed only while its parent is held. An entry is NULL only after a destroy that failed
// part-way.
#pragma once

#include <cstdint>
#include <utility>

#include "CUtil/memory.h"
#include "CUtil/site.h"
#include "zorvec_imports.h"
#include "zorvec_status.h"
#include "zorvecc/vector.h"

// A leaf's tag is its vector's plus 1.
inline constexpr std::uint32_t ZVECTOR_TUPLE_LEAF = ZVECTOR_TUPLE + 1;
inline constexpr std::uint32_t ZVECTOR_OBJECT_LEAF = ZVECTOR_OBJECT + 1;

struct ZvectorNode {
  std::uint32_t tag;
  std::int32_t ref_count;  // 1: no node is shared
  ZpThreadMutex mutex;
};

namespace zorvecc {

struct InnerNode : ZvectorNode {
  Zlong dim;
  Zlong length;
  ZvectorNode** elems;
};

struct ObjectLeaf : ZvectorNode {
  Zobject obj;
};

struct TupleLeaf : ZvectorNode {
  Ztuple tuple;
};

static_assert(sizeof(ZvectorNode) == 16 && sizeof(InnerNode) == 40);
static_assert(sizeof(ObjectLeaf) == 24 && sizeof(TupleLeaf) == 64);

inline bool is_inner(const ZvectorNode* node) {
  return node->tag == ZVECTOR_TUPLE || node->tag == ZVECTOR_OBJECT;
}

inline InnerNode& as_inner(ZvectorNode* node) { return *static_cast<InnerNode*>(node); }
inline Zobject& object_of(ZvectorNode* node) { return static_cast<ObjectLeaf*>(node)->obj; }
inline Ztuple& tuple_of(ZvectorNode* node) { return static_cast<TupleLeaf*>(node)->tuple; }

// A root's tag and dimension never change, so they are read without its lock.
inline Zlong dim_of(Zvector vector) { return as_inner(vector).dim; }

constexpr Site vector_site(int line) { return {"Zvector", line}; }

inline constexpr Zerror kBadPosition = ZERR_WRONG_VALUE(2);

// Whether a node could have an entry at this position.
inline bool is_possible_position(Zlong position) {
  return position >= 0 && position < kMaxCount<ZvectorNode*>;
}

// An empty node. An inner one comes with `dim` 0 for the caller to fill in.
Zerror create_vector_node(ZprocHandle* handle, std::uint32_t tag, ZvectorNode*& node);

// An empty inner node.
Zerror create_inner_node(ZprocHandle* handle, std::uint32_t tag, Zlong dim, ZvectorNode*& node);

// Destroys a node, which may be NULL, and all below it. The pointer becomes NULL once the node is
// gone; until then the call can be repeated.
Zerror destroy_vector_node(ZprocHandle* handle, ZvectorNode*& node);

// In the following, the caller holds every node that it passes, or is the only one to know it.

// A deep copy. `copy` is written only on success.
Zerror copy_vector_node(ZprocHandle* handle, ZvectorNode* source, ZvectorNode*& copy);

// What becomes of a failure to unlock an entry that has been copied.
enum class FailedUnlock { ignored, reported };

// Appends deep copies of the source's entries, for which the target's array must have room. The
// target's length counts each as it is made.
Zerror append_copies(ZprocHandle* handle, InnerNode& target, const InnerNode& source,
                     FailedUnlock failed_unlock = FailedUnlock::ignored);

// Destroys the entries from `length` on, and leaves the array as it is.
Zerror truncate_entries(ZprocHandle* handle, InnerNode& node, Zlong length);

// Sizes the array for exactly `room` entries, no fewer than the node has, and keeps the length.
Zerror reserve_entries(ZprocHandle* handle, InnerNode& node, Zlong room,
                       Site site = vector_site(310));

// Gives the node exactly `length` entries; new ones are NULL, for the caller to fill. A shorter
// length holds even if the array cannot be shrunk.
Zerror resize_vector_node(ZprocHandle* handle, InnerNode& node, Zlong length);

// Lengthens the node with empty elements up to `filled`, and with NULL from there to `length`.
// After a failure the node has its old entries.
Zerror grow_vector_node(ZprocHandle* handle, InnerNode& node, Zlong filled, Zlong length);

// Holds one node. Unlock it explicitly to learn the status; the destructor serves the error paths.
class NodeLock {
 public:
  NodeLock() = default;
  NodeLock(const NodeLock&) = delete;
  NodeLock& operator=(const NodeLock&) = delete;
  ~NodeLock() {
    if (node_ != nullptr) unlock();
  }

  ZvectorNode* node() const { return node_; }

  Zerror lock(ZvectorNode* node) {
    if (node == nullptr) return ZERR_INVALID_NODE;
    RETURN_IF_FAILED(ZpThreadMutexLock(&node->mutex));
    node_ = node;
    return ZSUCCESS;
  }

  Zerror unlock() { return ZpThreadMutexUnlock(&std::exchange(node_, nullptr)->mutex); }

  // The child is locked before its parent is let go, so nobody can remove it in between.
  Zerror descend(ZvectorNode* child) {
    NodeLock other;
    RETURN_IF_FAILED(other.lock(child));
    std::swap(node_, other.node_);
    return other.unlock();
  }

 private:
  ZvectorNode* node_ = nullptr;
};

// A subtree that is destroyed at the end of its scope, unless it has been handed on.
class OwnedNode {
 public:
  explicit OwnedNode(ZprocHandle* handle) : handle_(handle) {}
  OwnedNode(const OwnedNode&) = delete;
  OwnedNode& operator=(const OwnedNode&) = delete;
  ~OwnedNode() {
    if (node_ != nullptr) destroy_vector_node(handle_, node_);
  }

  // Becomes a deep copy of a vector that the caller does not hold.
  Zerror copy_from(Zvector vector) {
    NodeLock lock;
    RETURN_IF_FAILED(lock.lock(vector));
    RETURN_IF_FAILED(copy_vector_node(handle_, vector, node_));
    return lock.unlock();
  }

  ZvectorNode*& get() { return node_; }
  ZvectorNode* release() { return std::exchange(node_, nullptr); }

 private:
  ZprocHandle* handle_;
  ZvectorNode* node_ = nullptr;
};

}  // namespace zorvecc
