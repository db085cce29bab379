/* The values that cross the interface. Their layout is shared with the core. */
#ifndef ZORVECC_TYPES_H
#define ZORVECC_TYPES_H

#include <stdint.h>

/* Integer values, counts, indices and handles. */
typedef int64_t Zlong;

/* The key of iconic objects (images, regions, contours) that the core holds. A key that a call
 * hands out is the caller's, to be released with clear_obj. */
typedef int64_t Zobject;

#define ZOBJECT_UNDEFINED 0
#define ZOBJECT_OMITTED 1 /* as an operator's input: nothing is passed for this parameter */
#define ZOBJECT_EMPTY 2   /* as an operator's input: the core's object named "empty" */

/* Type codes of tuples and of their elements. */
#define ZTYPE_NONE 0u /* not typed yet; the first element written decides */
#define ZTYPE_INTEGER 1u
#define ZTYPE_REAL 2u
#define ZTYPE_STRING 4u
#define ZTYPE_MIXED 8u /* every element has its own type */

typedef union Zvalue {
  Zlong integer;
  double real;
  char* string;
} Zvalue;

/* An element of a mixed tuple. */
typedef struct Zcpar {
  Zvalue value;
  uint32_t type;
} Zcpar;

/* A sequence of control values. A record of all zeros is an empty tuple. Assigning a tuple or
 * passing it by value shares its array and strings; only one of the records may be destroyed. */
typedef struct Ztuple {
  Zvalue value; /* the only element, while capacity is 0 */
  uint32_t type;
  Zlong count;
  Zlong capacity;        /* of the array at data; 0 when there is none */
  uint32_t owns_strings; /* 1 once this library has placed a CMalloc buffer into the tuple */
  void* data;            /* Zvalue[], or Zcpar[] when mixed; not followed while capacity is 0 */
} Ztuple;

/* The core's handle of one operator call. */
typedef struct ZprocHandle ZprocHandle;

#endif
