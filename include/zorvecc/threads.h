/* Running the program's own procedures in threads of the core.
 *
 * The starter creates a context, and for each run a record: it sets the inputs, binds the outputs
 * to its variables and starts it. From then on the record is the procedure's, which reads its
 * inputs, stores its outputs and must end with exit_kelpthread.
 *
 * Suffixes name a parameter's direction (i, o) and kind (op object, vp vector, cp control tuple).
 * Indices count from 0; one out of range gives 1302, and a NULL record 1301. Other statuses are the
 * core's or those of the vector functions. */
#ifndef ZORVECC_THREADS_H
#define ZORVECC_THREADS_H

#include "api.h"
#include "status.h"
#include "types.h"
#include "vector.h"

typedef struct ZThreadContext* KelpthreadContext;
typedef struct KelpthreadRecord KelpthreadRecord;

/* Its result is not looked at. */
typedef Zerror (*KelpthreadProc)(KelpthreadRecord* record);

/* ---- For the starter ---- */

/* Outputs reach the starter's local variables only while it holds the context. */
ZORVECC_API Zerror create_kelpthread_context(KelpthreadContext* context);
ZORVECC_API Zerror clear_kelpthread_context(KelpthreadContext context);

/* A record with unset inputs and unbound outputs, or NULL after a failure. 1302 without a
 * procedure, 1303 or 1304 for an impossibly large count, 1305 without a result. */
ZORVECC_API Zerror create_kelpthread(KelpthreadContext context, KelpthreadProc procedure,
                                     Zlong num_inputs, Zlong num_outputs,
                                     KelpthreadRecord** record);

/* Releases a record that was never started, or whose start failed. If the core fails part-way, the
 * call can be repeated, except when the release of the record itself failed; the caller cannot tell
 * which. A repeat cannot finish when an input object was released although the core reported a
 * failure (it could not delete the operator instance, say): every repeat then fails at that input,
 * and the record stays. */
ZORVECC_API Zerror clear_kelpthread(KelpthreadRecord* record);

/* Makes an input a copy of the value, and releases the earlier one, which stays if copying fails.
 * If the release fails, a tuple or vector input is left unset; an object input keeps its key, which
 * may already be dead. */
ZORVECC_API Zerror set_kelpthread_iop(KelpthreadRecord* record, Zlong index, Zobject object);
ZORVECC_API Zerror set_kelpthread_ivp(KelpthreadRecord* record, Zlong index, Zvector vector);
ZORVECC_API Zerror set_kelpthread_icp(KelpthreadRecord* record, Zlong index, Ztuple tuple);

/* Binds an output to a variable, or to the element at a path (which is copied) of the vector in a
 * variable. The variable must hold a valid value, if only an undefined object or an empty tuple. A
 * non-zero `global` writes it under the core's lock for global variables, and then it must outlast
 * the run; otherwise the context's lock is used. After a failure the earlier binding stays, unless
 * releasing its path failed: then the output is unbound. */
ZORVECC_API Zerror bind_kelpthread_oop(KelpthreadRecord* record, Zlong index, int8_t global,
                                       Zobject* variable);
ZORVECC_API Zerror bind_kelpthread_ovp(KelpthreadRecord* record, Zlong index, int8_t global,
                                       Zvector* variable, Ztuple path);
ZORVECC_API Zerror bind_kelpthread_ocp(KelpthreadRecord* record, Zlong index, int8_t global,
                                       Ztuple* variable);

/* Runs the procedure in a new thread that cannot be joined. All bindings are dropped. */
ZORVECC_API Zerror start_kelpthread(KelpthreadRecord* record);

/* Runs the procedure in a new thread. `id` must be a valid tuple (1302 for NULL): it is released
 * and receives the thread's id, or stays empty if the start fails. */
ZORVECC_API Zerror par_start_kelpthread(KelpthreadRecord* record, Ztuple* id);

/* Runs the procedure in the calling thread. */
ZORVECC_API Zerror call_kelpthread_proc(KelpthreadRecord* record);

/* Joins each thread in the tuple, going on after a failure, and returns the first failure. A join
 * that succeeds returns once its thread has left its procedure, though the thread-local
 * destructors may still be running; the procedure of a thread whose join failed may still run. */
ZORVECC_API Zerror T_par_join_kelpthread(Ztuple ids);

/* ---- For the procedure ---- */

/* The address of an input, which stays the record's. 1201 + index if it is unset or of another
 * kind, 1303 without a result. */
ZORVECC_API Zerror get_kelpthread_iop(KelpthreadRecord* record, Zlong index, Zobject** object);
ZORVECC_API Zerror get_kelpthread_ivp(KelpthreadRecord* record, Zlong index, Zvector** vector);
ZORVECC_API Zerror get_kelpthread_icp(KelpthreadRecord* record, Zlong index, Ztuple** tuple);

/* Writes a copy of the value into the bound variable and releases what that held. Succeeds without
 * writing if the output is unbound, or is local and the starter has cleared its context. A binding
 * of another kind gives 1201; for a tuple, 1201 + index.
 *
 * If the copy fails, an object or tuple variable stays as it was. If releasing its old object
 * fails, it keeps that key, which may already be dead. A vector's element fares as with
 * V_set_vector_obj, V_set_vector_elem and V_set_vector_tuple: the first two lose the old value if
 * the copy fails. A failed unlock of the variables' lock is not reported. */
ZORVECC_API Zerror store_kelpthread_oop(KelpthreadRecord* record, Zlong index, Zobject object);
ZORVECC_API Zerror store_kelpthread_ovp(KelpthreadRecord* record, Zlong index, Zvector vector);
ZORVECC_API Zerror store_kelpthread_ocp(KelpthreadRecord* record, Zlong index, Ztuple tuple);

/* Ends the run and releases the record with its inputs, even if ending the run fails. After a
 * failure the call can be repeated to finish the release, as clear_kelpthread can: if only ending
 * the run failed, the record keeps its own storage until then. */
ZORVECC_API Zerror exit_kelpthread(KelpthreadRecord* record);

#endif
