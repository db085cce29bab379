/* Control tuples.
 *
 * A tuple owns its elements until it is destroyed. It carries no lock. Functions that create or
 * copy into a tuple overwrite the record without releasing what it held, so the record may be
 * uninitialised; all other functions need a valid tuple. Strings handed in are copied. Indices
 * count from 0, and in the set functions the value comes before the index. */
#ifndef ZORVECC_TUPLE_H
#define ZORVECC_TUPLE_H

#include "api.h"
#include "status.h"
#include "types.h"

/* ---- Checked functions ----
 * Pass __FILE__ and __LINE__ as the last two arguments. A bad length, index or type and a failure
 * of the core are reported with that position and end the process with exit code 1. */

/* Calls of Mcreate_tuple_i, _d and _s so far, less calls of Mdestroy_tuple; may be negative. */
ZORVECC_API Zlong num_tuple(void);

/* Creates a tuple of `length` elements: not typed yet, or of a ZTYPE_* code. */
ZORVECC_API void Mcreate_tuple(Ztuple* tuple, Zlong length, const char* file, int line);
ZORVECC_API void Mcreate_tuple_type(Ztuple* tuple, Zlong length, int type, const char* file,
                                    int line);

/* Creates a tuple of one value. */
ZORVECC_API void Mcreate_tuple_i(Ztuple* tuple, Zlong value, const char* file, int line);
ZORVECC_API void Mcreate_tuple_d(Ztuple* tuple, double value, const char* file, int line);
ZORVECC_API void Mcreate_tuple_s(Ztuple* tuple, const char* value, const char* file, int line);

/* Releases what the tuple holds and leaves one value in it. The string may be the tuple's own. */
ZORVECC_API void Mreuse_tuple_i(Ztuple* tuple, Zlong value, const char* file, int line);
ZORVECC_API void Mreuse_tuple_d(Ztuple* tuple, double value, const char* file, int line);
ZORVECC_API void Mreuse_tuple_s(Ztuple* tuple, const char* value, const char* file, int line);

/* Changes the length; the elements that remain keep their values. */
ZORVECC_API void Mresize_tuple(Ztuple* tuple, Zlong length, const char* file, int line);

/* Creates an independent copy. Copying a tuple onto itself changes nothing. */
ZORVECC_API void Mcopy_tuple(const Ztuple* source, Ztuple* destination, const char* file, int line);

/* Releases what the destination holds and moves the source into it. Afterwards the source must
 * neither be used nor destroyed. */
ZORVECC_API void Mattach_tuple(Ztuple* source, Ztuple* destination, const char* file, int line);

/* Releases the elements and leaves the tuple empty. */
ZORVECC_API void Mdestroy_tuple(Ztuple* tuple, const char* file, int line);

/* The number of elements. */
ZORVECC_API Zlong Mlength_tuple(const Ztuple* tuple, const char* file, int line);

/* Writes an existing element, or element 0 of an empty tuple; the core converts the tuple where
 * the types differ. A number written over a string of a mixed tuple does not release that string;
 * replace_elements does. */
ZORVECC_API void Mset_i(Ztuple* tuple, Zlong value, Zlong index, const char* file, int line);
ZORVECC_API void Mset_d(Ztuple* tuple, double value, Zlong index, const char* file, int line);
ZORVECC_API void Mset_s(Ztuple* tuple, const char* value, Zlong index, const char* file, int line);

/* Makes an element of a string or mixed tuple an empty string with room for `length` characters,
 * to be filled through Mget_s. A string tuple's old string is released only if owns_strings is
 * set. */
ZORVECC_API void Mset_s_len(Ztuple* tuple, Zlong length, Zlong index, const char* file, int line);

/* Reads an element. The string stays the tuple's and lives as long as the element does. */
ZORVECC_API Zlong Mget_i(const Ztuple* tuple, Zlong index, const char* file, int line);
ZORVECC_API double Mget_d(const Ztuple* tuple, Zlong index, const char* file, int line);
ZORVECC_API char* Mget_s(const Ztuple* tuple, Zlong index, const char* file, int line);

/* The ZTYPE_* code of an element. */
ZORVECC_API Zlong Mget_type(const Ztuple* tuple, Zlong index, const char* file, int line);

/* ---- Unchecked functions ----
 * The same work without any test of the arguments and without counting. A status is the core's.
 * Only a failed allocation in F_create_tuple_s, F_reuse_tuple_s or F_init_s_len ends the process.
 */

/* A negative length counts as 0, a type above ZTYPE_MIXED as ZTYPE_MIXED. */
ZORVECC_API Zerror F_create_tuple(Ztuple* tuple, Zlong length);
ZORVECC_API Zerror F_create_tuple_type(Ztuple* tuple, Zlong length, int type);

ZORVECC_API void F_create_tuple_i(Ztuple* tuple, Zlong value);
ZORVECC_API void F_create_tuple_d(Ztuple* tuple, double value);
ZORVECC_API void F_create_tuple_s(Ztuple* tuple, const char* value);

ZORVECC_API void F_reuse_tuple_i(Ztuple* tuple, Zlong value);
ZORVECC_API void F_reuse_tuple_d(Ztuple* tuple, double value);
ZORVECC_API void F_reuse_tuple_s(Ztuple* tuple, const char* value);

ZORVECC_API Zerror F_resize_tuple(Ztuple* tuple, Zlong length);
ZORVECC_API Zerror F_copy_tuple(const Ztuple* source, Ztuple* destination);
ZORVECC_API void F_attach_tuple(Ztuple* source, Ztuple* destination);
ZORVECC_API Zerror F_destroy_tuple(Ztuple* tuple);

/* The index may lie anywhere within the capacity; the count grows to cover it. */
ZORVECC_API void F_set_i(Ztuple* tuple, Zlong value, Zlong index);
ZORVECC_API void F_set_d(Ztuple* tuple, double value, Zlong index);
ZORVECC_API Zerror F_set_s(Ztuple* tuple, const char* value, Zlong index);

/* Other names of F_set_i and F_set_d. */
ZORVECC_API void F_init_i(Ztuple* tuple, Zlong value, Zlong index);
ZORVECC_API void F_init_d(Ztuple* tuple, double value, Zlong index);

/* Fills an element that holds no string yet: what it held is not released. If there is no memory
 * for the copy, the element receives the core's default value. */
ZORVECC_API void F_init_s(Ztuple* tuple, const char* value, Zlong index);

/* Places an uninitialised buffer of length + 1 bytes into such an element, for the caller to fill
 * and terminate. Does nothing unless the tuple is a string or mixed tuple. */
ZORVECC_API void F_init_s_len(Ztuple* tuple, Zlong length, Zlong index);

ZORVECC_API Zlong F_get_i(const Ztuple* tuple, Zlong index);
ZORVECC_API double F_get_d(const Ztuple* tuple, Zlong index);
ZORVECC_API char* F_get_s(const Ztuple* tuple, Zlong index);

/* ---- Replacement ---- */

/* Writes one value for each position in `index`, or one value for all, enlarging the target as
 * needed. Integral reals in `index` are rewritten as integers. The index and the values may be the
 * target itself, and are then read as they were before the call.
 *
 * Returns 1402 if the counts do not match or a position is a negative integer; 1302 if it is a
 * negative real or too large; 1202 if it is not integral, or a value has no type; or the core's
 * status. A faulty index leaves the target unchanged. */
ZORVECC_API Zerror replace_elements(Ztuple* target, Ztuple* index, const Ztuple* values);

#endif
