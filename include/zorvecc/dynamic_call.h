/* Calling, in tuple mode, an operator that is chosen at run time. */
#ifndef ZORVECC_DYNAMIC_CALL_H
#define ZORVECC_DYNAMIC_CALL_H

#include "api.h"
#include "status.h"
#include "types.h"

/* The operator's index, or -1 for an unknown name. */
ZORVECC_API int get_operator_id(const char* name);

/* Runs an operator with one array entry for each of its parameters. An array that the operator does
 * not need may be NULL, and a NULL out_ctrl discards the control outputs. Returns the call's
 * status; or, with nothing run or written, ZERR_INVALID_OPERATOR, 1302 for a missing in_obj or
 * 1304 for a missing in_ctrl. */
ZORVECC_API Zerror T_call_zorvec_by_id(int op, const Zobject* in_obj, Zobject* out_obj,
                                       const Ztuple* in_ctrl, Ztuple* out_ctrl);

/* Runs an operator with the parameters registered below. An unknown name gives the core's status.
 * The process has one table of parameters and it has no lock: only one thread at a time may
 * register and call. */
ZORVECC_API Zerror T_call_zorvec(const char* name);

/* Registers a parameter, which is borrowed and stays registered until it is overwritten. Positions
 * run from 1 to 20 for tuples and from 1 to 9 for objects; any other ends the process. */
ZORVECC_API void set_in_tpar(Ztuple tuple, int position);
ZORVECC_API void set_out_tpar(Ztuple* tuple, int position);
ZORVECC_API void set_in_opar(Zobject object, int position);
ZORVECC_API void set_out_opar(Zobject* object, int position);

#endif
