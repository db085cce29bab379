/* Vectors: nested lists of tuples or of objects.
 *
 * A vector of dimension 1 is a list of leaves; one of dimension d is a list of sub-vectors of
 * dimension d - 1. A path is a tuple of positions, from 0, one for each level; the empty path names
 * the whole vector. Everything stored is a copy, and everything read out is a copy that the caller
 * releases. Results overwrite their variable without releasing what it held.
 *
 * Functions that change a vector first grow it with empty elements wherever the path reaches beyond
 * it, and that growth stays even if they then fail or find nothing to do. Reading beyond the end
 * gives 1302, and so does a negative or impossibly large position; as the position of an insert, it
 * is refused before the path grows.
 *
 * Faulty arguments give 1200 + k (the wrong kind of vector), 1300 + k (NULL) or 1400 + k (a path or
 * position of the wrong length), as listed with each function. Any other status is the core's, or
 * ZERR_INVALID_NODE. If only its last unlock fails, a function may have done its work, and a result
 * that it has stored is the caller's. Where a function destroys elements (V_destroy_vector, and
 * V_clear_vector, V_remove_vector_elem and V_set_vector_elem), a failed release of a leaf's object
 * or tuple is not reported: what the leaf held may stay alive after the leaf is gone.
 *
 * Threads may share a vector, with three limits: it must not be destroyed while in use; functions
 * marked "no lock" must not run while it is being changed; and calls of V_set_vector_elem and
 * V_insert_vector_elem that run at the same time must not form a cycle of any length (A from B,
 * B from C, C from A), or they may wait for each other for ever. */
#ifndef ZORVECC_VECTOR_H
#define ZORVECC_VECTOR_H

#include "api.h"
#include "status.h"
#include "types.h"

typedef struct ZvectorNode* Zvector;

/* What V_vector_type reports. */
#define ZVECTOR_TUPLE 0x5EC0001
#define ZVECTOR_OBJECT 0x5EC0003

/* ---- Whole vectors ---- */

/* An empty vector. A NULL result succeeds and creates nothing; ZERR_INVALID_DIMENSION below 1. */
ZORVECC_API Zerror V_create_tuple_vector(Zlong dim, Zvector* vector);
ZORVECC_API Zerror V_create_obj_vector(Zlong dim, Zvector* vector);

/* Releases the vector and all it holds; NULL is accepted. If the core fails part-way, the call can
 * be repeated, except when the release of the root itself failed; the caller cannot tell which. */
ZORVECC_API Zerror V_destroy_vector(Zvector vector);

/* A deep copy. A NULL result succeeds and copies nothing. 1301. */
ZORVECC_API Zerror V_copy_vector(Zvector vector, Zvector* copy);

/* A new vector with the elements of both. A NULL result succeeds and does nothing. 1301 for either
 * vector, 1202 if their kinds differ, 1402 if their dimensions do. */
ZORVECC_API Zerror V_concat_vector(Zvector first, Zvector second, Zvector* result);

/* ---- Writing ---- */

/* Empties the sub-vector at the path. 1301, 1402. */
ZORVECC_API Zerror V_clear_vector(Zvector vector, Ztuple path);

/* Replaces the elements of the sub-vector at the path; after a failure it holds those copied so
 * far. Setting a vector to itself changes nothing. 1301, 1303, 1203; if the dimensions do not fit,
 * 1402, or ZERR_INVALID_DIMENSION when the element's is not below the vector's. */
ZORVECC_API Zerror V_set_vector_elem(Zvector vector, Ztuple path, Zvector element);

/* Replaces a leaf's object. If the copy fails, the leaf holds none; if releasing the old object
 * fails, it keeps that key, which may already be dead. 1301, 1202, 1403. */
ZORVECC_API Zerror V_set_vector_obj(Zobject object, Zvector vector, Ztuple path);

/* Replaces a leaf's tuple; if the copy fails, the old one stays. 1301, 1201, 1402. */
ZORVECC_API Zerror V_set_vector_tuple(Zvector vector, Ztuple path, Ztuple tuple);

/* Applies replace_elements to a leaf's tuple and returns its status. 1301, 1201, 1402. */
ZORVECC_API Zerror V_set_vector_tuple_elem(Zvector vector, Ztuple path, Ztuple positions,
                                           Ztuple values);

/* Inserts into the sub-vector at the path, before the one position given. Beyond the end, the gap
 * is filled with empty elements. After a failure other than of the last unlock, the sub-vector is
 * as it was. */
/* 1301, 1304, 1204, 1402, 1403. */
ZORVECC_API Zerror V_insert_vector_elem(Zvector vector, Ztuple path, Ztuple position,
                                        Zvector element);
/* 1302, 1202, 1403, 1404. */
ZORVECC_API Zerror V_insert_vector_obj(Zobject object, Zvector vector, Ztuple path,
                                       Ztuple position);
/* 1301, 1201, 1402, 1403. */
ZORVECC_API Zerror V_insert_vector_tuple(Zvector vector, Ztuple path, Ztuple position,
                                         Ztuple tuple);

/* Removes one element of the sub-vector at the path. A position outside it succeeds and removes
 * nothing. 1301, 1402, 1403. */
ZORVECC_API Zerror V_remove_vector_elem(Zvector vector, Ztuple path, Ztuple position);

/* ---- Reading ---- */

/* The sub-vector at the path, as a new vector. 1301, 1303, 1402. */
ZORVECC_API Zerror V_get_vector_elem(Zvector vector, Ztuple path, Zvector* result);

/* A leaf's object, or ZOBJECT_UNDEFINED if it holds none. 1302, 1301, 1202, 1403. */
ZORVECC_API Zerror V_get_vector_obj(Zobject* result, Zvector vector, Ztuple path);

/* A leaf's tuple. 1301, 1303, 1201, 1402. */
ZORVECC_API Zerror V_get_vector_tuple(Zvector vector, Ztuple path, Ztuple* result);

/* The length of the sub-vector at the path. 1301, 1303, 1402. */
ZORVECC_API Zerror V_sub_vector_length(Zvector vector, Ztuple path, Zlong* length);

/* The vector's dimension, length and kind. No lock. 1301, 1302. */
ZORVECC_API Zerror V_vector_dim(Zvector vector, Zlong* dim);
ZORVECC_API Zerror V_vector_length(Zvector vector, Zlong* length);
ZORVECC_API Zerror V_vector_type(Zvector vector, int32_t* type);

/* 1 if kind, shape and leaves are equal, by tuple_equal and test_equal_obj; else 0, also after a
 * failure. No lock. 1301, 1302, 1303. It runs tuple_equal, and so ends the process as ZcException
 * does when the core can lend no record for that operator: if the core has no text for the
 * status, it returns the status instead. */
ZORVECC_API Zerror V_vector_equal(Zvector first, Zvector second, int8_t* equal);

/* ---- Conversion ---- */

/* The elements of all leaves of a tuple vector, depth first. The tuple is empty after a failure
 * other than of the arguments. 1301, 1201, 1302, ZERR_UNTYPED_ELEMENT. */
ZORVECC_API Zerror V_convert_vector_to_tuple(Zvector vector, Ztuple* tuple);

/* Cuts a tuple into the leaves of a new vector, which is NULL after a failure. One length cuts
 * pieces of that size and a rest; several give each piece's size and must add up to the whole,
 * which tuple_sum adds: it ends the process as ZcException does when the core can lend no record
 * for that operator, or returns the status if the core has no text for it. 1303, 1402 without
 * lengths, 1302 if they do not fit, ZERR_UNTYPED_ELEMENT. */
ZORVECC_API Zerror V_convert_tuple_to_vector_1d(Ztuple tuple, Ztuple lengths, Zvector* vector);

#endif
