/* The core's stack of graphics windows. A failure of the core, such as popping an empty stack,
 * prints a message and ends the process with exit code 1. */
#ifndef ZORVECC_WINDOW_STACK_H
#define ZORVECC_WINDOW_STACK_H

#include "api.h"
#include "types.h"

/* Puts a window on top, or takes the top one off and returns it. */
ZORVECC_API void window_stack_push(Zlong window);
ZORVECC_API Zlong window_stack_pop(void);

/* The active window. */
ZORVECC_API Zlong window_stack_get_active(void);
ZORVECC_API void window_stack_set_active(Zlong window);

/* Non-zero while a window is open. */
ZORVECC_API int window_stack_is_open(void);

/* Closes every window on the stack. */
ZORVECC_API void window_stack_close_all(void);

#endif
