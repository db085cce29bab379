// Threads of the program's own, for tests and for programs that link no test framework.
#pragma once

#include <functional>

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

// Ends the process at once with a message, where a thread is stuck for good and an orderly exit
// could wait for it.
[[noreturn]] void give_up(const char* message);
