/* Memory of the core. A failure prints a message and ends the process with exit code 1. */
#ifndef ZORVECC_MEMORY_H
#define ZORVECC_MEMORY_H

#include <stddef.h>

#include "api.h"

/* A block that the caller releases with CFree; NULL for size 0. The file and line go to the core's
 * memory checker. */
ZORVECC_API void* CMalloc(size_t size, const char* file, int line);

/* Releases a block of CMalloc; NULL is accepted. A failure is reported with the file and line. */
ZORVECC_API void CFree(void* block, const char* file, int line);

#endif
