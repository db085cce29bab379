#pragma once

#include "common.h"
#include "zorvec_tuples.h"

namespace standin {

// ZctSet* and ZctClearElem for the stand-in's own use.
Zerror set_element(Ztuple& tuple, Zlong index, Zcpar element);
Zerror clear_tuple(Ztuple& tuple);

}  // namespace standin
