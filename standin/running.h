// The system's threads behind ZXStartZThread and ZXJoinZThread.
#pragma once

#include "common.h"

namespace standin {

using Procedure = Zerror (*)(KelpthreadRecord*);

Zerror start_thread(Procedure procedure, KelpthreadRecord* record, Zlong* id);

// Waits until the thread has left its procedure. It waits for no thread-local destructor, unless
// the thread left without unwinding. An id can be joined any number of times.
Zerror join_thread(Zlong id);

}  // namespace standin
