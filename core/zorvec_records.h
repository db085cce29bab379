/* The structures of the core that this library reads and writes directly.
 *
 * BEFORE LINKING A REAL CORE, confirm every offset marked OURS against it. We chose those
 * ourselves, and only the stand-in is known to agree; the others are the core's. */
#ifndef ZORVEC_RECORDS_H
#define ZORVEC_RECORDS_H

#include <stddef.h>
#include <stdint.h>

#include "zorvecc/types.h"

enum {
  ZPROC_MAX_OBJECTS = 9, /* of each direction, numbered from 1 */
  ZPROC_MAX_CONTROLS = 20
};

/* The parameters of one operator call. */
typedef struct ZprocRecord {
  unsigned char reserved1[264];
  const Ztuple* in_ctrl[ZPROC_MAX_CONTROLS];
  Ztuple in_ctrl_inline[ZPROC_MAX_CONTROLS];
  Zobject* out_obj_keys[ZPROC_MAX_OBJECTS + 1];
  Zlong out_obj_count[ZPROC_MAX_OBJECTS + 1];
  unsigned char reserved2[88];
  Ztuple** out_ctrl_ptr;                /* results are read through this; it points at out_ctrl */
  Ztuple* out_ctrl[ZPROC_MAX_CONTROLS]; /* the caller's tuple, or the slot's inline element */
  Ztuple out_ctrl_inline[ZPROC_MAX_CONTROLS];
} ZprocRecord;

typedef struct ZprocInstanceState {
  uint8_t frame_flag;
} ZprocInstanceState;

typedef struct ZprocSettings {
  uint32_t check;
} ZprocSettings;

struct ZprocHandle {
  uint64_t mem_state;
  unsigned char reserved[24];
  ZprocRecord* record;
  ZprocInstanceState* instance_state;
  ZprocSettings* settings;
};

#if defined(__cplusplus) && __cplusplus >= 201703L
static_assert(sizeof(void*) == 8, "Zorvec is a 64-bit system");

static_assert(sizeof(Zvalue) == 8);
static_assert(sizeof(Zcpar) == 16 && offsetof(Zcpar, type) == 8);

static_assert(sizeof(Ztuple) == 48);
static_assert(offsetof(Ztuple, value) == 0);
static_assert(offsetof(Ztuple, type) == 8);
static_assert(offsetof(Ztuple, count) == 16);
static_assert(offsetof(Ztuple, capacity) == 24);
static_assert(offsetof(Ztuple, owns_strings) == 32);
static_assert(offsetof(Ztuple, data) == 40);

static_assert(offsetof(ZprocRecord, in_ctrl) == 264);
static_assert(offsetof(ZprocRecord, in_ctrl_inline) == 424);
static_assert(offsetof(ZprocRecord, out_obj_keys) == 1384);  /* OURS */
static_assert(offsetof(ZprocRecord, out_obj_count) == 1464); /* OURS */
static_assert(offsetof(ZprocRecord, out_ctrl_ptr) == 1632);
static_assert(offsetof(ZprocRecord, out_ctrl) == 1640);
static_assert(offsetof(ZprocRecord, out_ctrl_inline) == 1800);

static_assert(offsetof(ZprocHandle, mem_state) == 0); /* OURS */
static_assert(offsetof(ZprocHandle, record) == 32);
static_assert(offsetof(ZprocHandle, instance_state) == 40); /* OURS */
static_assert(offsetof(ZprocHandle, settings) == 48);       /* OURS */

static_assert(offsetof(ZprocInstanceState, frame_flag) == 0); /* OURS */
static_assert(offsetof(ZprocSettings, check) == 0);           /* OURS */
#endif

#endif
