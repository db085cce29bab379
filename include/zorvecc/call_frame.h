/* The steps of one operator call, for code that writes operator functions of its own.
 *
 * In order: ZcPreCall; ZcStoreIO for each input object; ZcStoreIC* for each control input; binding
 * each control output to an empty tuple (ZprocRecord::out_ctrl in zorvec_records.h); ZcCall;
 * ZcStoreOO for each output object; ZcStoreOC* for each control output; ZcPostCall. Each output
 * step takes the status so far and returns the new one. If the call fails before its outputs are
 * bound, skip ZcStoreOC*. Objects are numbered 1 to 9 and slots 0 to 19; neither is checked. */
#ifndef ZORVECC_CALL_FRAME_H
#define ZORVECC_CALL_FRAME_H

#include "api.h"
#include "status.h"
#include "types.h"

/* Creates an instance of the operator. Close it with ZcPostCall even if this fails, in which case
 * the handle may be NULL. */
ZORVECC_API Zerror ZcPreCall(int op, ZprocHandle** handle);

/* Stores an input object; see ZOBJECT_OMITTED and ZOBJECT_EMPTY. Returns the core's status. */
ZORVECC_API Zerror ZcStoreIO(ZprocHandle* handle, int number, Zobject key);

/* Stores a control input and succeeds. Strings and tuples are borrowed until ZcCall returns. */
ZORVECC_API Zerror ZcStoreICL(ZprocHandle* handle, int slot, Zlong value);
ZORVECC_API Zerror ZcStoreICD(ZprocHandle* handle, int slot, double value);
ZORVECC_API Zerror ZcStoreICS(ZprocHandle* handle, int slot, const char* value);
ZORVECC_API Zerror ZcStoreICT(ZprocHandle* handle, int slot, const Ztuple* tuple);

/* Runs the operator and returns its status. */
ZORVECC_API Zerror ZcCall(ZprocHandle* handle);

/* Delivers an output object, which the caller then owns, or 0 after a failure. Adds
 * ZERR_OBJ_NOT_ONE and ZERR_OBJ_TARGET_NULL. */
ZORVECC_API Zerror ZcStoreOO(ZprocHandle* handle, int number, Zobject* out, Zerror status);

/* Delivers a single value, or -1, -1.0 or "" after a failure; NULL discards it. Numbers are
 * converted, reals toward zero. The buffer must hold the whole string. Adds
 * ZERR_CTRL_NOT_ONE_VALUE, and ZERR_CTRL_WRONG_TYPE, which leaves the variable as it was. Where no
 * value is delivered, a failed release of the slot's values is returned and leaves the variable as
 * it was, so a string buffer may hold no terminating zero; only the later outputs get failure
 * values. A failed release is not reported with ZERR_CTRL_WRONG_TYPE, nor once a single string has
 * been copied, when the call succeeds. */
ZORVECC_API Zerror ZcStoreOCL(ZprocHandle* handle, int slot, Zlong* out, Zerror status);
ZORVECC_API Zerror ZcStoreOCD(ZprocHandle* handle, int slot, double* out, Zerror status);
ZORVECC_API Zerror ZcStoreOCS(ZprocHandle* handle, int slot, char* out, Zerror status);

/* Leaves the values in the tuple bound to the slot, or releases them if `out` is NULL or the call
 * has failed. */
ZORVECC_API Zerror ZcStoreOCT(ZprocHandle* handle, int slot, Ztuple* out, Zerror status);

/* Deletes the instance, if there is one. Returns a failed deletion's status, else `status`. */
ZORVECC_API Zerror ZcPostCall(ZprocHandle* handle, Zerror status);

/* Fast path: reports that the core could lend no record and ends the process with exit code 1.
 * Returns only for ZSUCCESS, or with the core's status if it has no text for `status`. */
ZORVECC_API Zerror ZcException(int op, Zerror status);

/* Fast path: hands the record back, after releasing all control outputs if the call failed.
 * Returns `status`, or for ZSUCCESS the status of handing back. */
ZORVECC_API Zerror ZcErrorHandling(ZprocHandle* handle, Zerror status);

#endif
