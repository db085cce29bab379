// The system's threads behind ZXStartZThread and ZXJoinZThread.
#pragma once

#include "common.h"

namespace standin {

using Procedure = Zerror (*)(KelpthreadRecord*);

Zerror start_thread(Procedure procedure, KelpthreadRecord* record, Zlong* id);

// Waits until the thread has left its procedure, by returning or by ending the thread. It need not
// wait for the thread's thread-local destructors. An id can be joined any number of times.
Zerror join_thread(Zlong id);

}  // namespace standin
