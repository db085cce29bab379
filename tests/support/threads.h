#pragma once

#include <utility>

#include "support/core.h"
#include "support/program_thread.h"

// A starter with its context.
class Threads : public testing::Test {
 protected:
  Threads() { EXPECT_OK(create_kelpthread_context(&context_)); }
  ~Threads() override { leave_context(); }

  void leave_context() {
    if (context_ != nullptr) {
      EXPECT_OK(clear_kelpthread_context(std::exchange(context_, nullptr)));
    }
  }

  KelpthreadRecord* create(Zlong inputs, Zlong outputs, KelpthreadProc proc = exit_kelpthread) {
    KelpthreadRecord* record = nullptr;
    EXPECT_OK(create_kelpthread(context_, proc, inputs, outputs, &record));
    return record;
  }

  KelpthreadContext context_ = nullptr;
};
