/* Zorvec/C: the C interface of the Zorvec machine-vision system. Include this header alone. */
#ifndef ZORVECC_H
#define ZORVECC_H

#include "zorvecc/call_frame.h"
#include "zorvecc/dynamic_call.h"
#include "zorvecc/memory.h"
#include "zorvecc/operators.h"
#include "zorvecc/render.h"
#include "zorvecc/status.h"
#include "zorvecc/threads.h"
#include "zorvecc/tuple.h"
#include "zorvecc/types.h"
#include "zorvecc/vector.h"
#include "zorvecc/window_stack.h"

#endif
