/* The library's own statuses. Every other value is an error number of the core. */
#ifndef ZORVECC_STATUS_H
#define ZORVECC_STATUS_H

#include <stdint.h>

typedef uint32_t Zerror;

#define ZSUCCESS 2u

/* A faulty argument; k is as a rule its position, counted from 1. */
#define ZERR_WRONG_TYPE(k) (1200u + (k))
#define ZERR_WRONG_VALUE(k) (1300u + (k))
#define ZERR_WRONG_COUNT(k) (1400u + (k))

#define ZERR_UNTYPED_ELEMENT 2400u   /* a tuple element of no known type cannot be converted */
#define ZERR_INVALID_NODE 2410u      /* not a vector, or one whose destruction failed part-way */
#define ZERR_INVALID_DIMENSION 2411u /* a vector dimension below 1, or one that cannot fit */

#define ZERR_CTRL_NOT_ONE_VALUE 7001u /* a simple-mode output received no value, or several */
#define ZERR_CTRL_WRONG_TYPE 7002u    /* a simple-mode output received a value of another type */
#define ZERR_INVALID_OPERATOR 7007u   /* no operator has this index */
#define ZERR_OBJ_NOT_ONE 7200u        /* an output object received no key, or several */
#define ZERR_OBJ_TARGET_NULL 7403u    /* NULL for an output object; hides an earlier status */

/* While this bit of the core's check word is set, a failed operator call prints the core's message
 * and ends the process with exit code 1 instead of returning its status. */
#define ZCHECK_ABORT_ON_ERROR 0x20u

#endif
