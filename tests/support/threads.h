#pragma once

#include <functional>
#include <utility>

#include "support/core.h"
#include "support/give_up.h"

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

// Who makes a thread of the program's own: the system's own call, or pthreads. They are the same
// but on Windows.
enum class Maker { system, pthreads };

// A thread of the program's own, which its destructor joins.
class ProgramThread {
 public:
  ProgramThread(Maker maker, std::function<void()> body);
  ProgramThread(const ProgramThread&) = delete;
  ~ProgramThread();

 private:
  struct Native;
  Native* native_;
};
