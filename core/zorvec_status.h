// Passing a status on, for both sides of the core's boundary.
#pragma once

#include "zorvecc/status.h"

// Leaves the function with the expression's status, unless that is success.
#define RETURN_IF_FAILED(expression)                                              \
  do {                                                                            \
    if (const Zerror failure = (expression); failure != ZSUCCESS) return failure; \
  } while (false)
