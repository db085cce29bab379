#include "support/program_thread.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

struct ProgramThread::Native {
  Maker maker;
  std::function<void()> body;
#ifdef _WIN32
  HANDLE handle = nullptr;
#endif
  pthread_t thread{};
};

namespace {

void* run(void* body) {
  (*static_cast<std::function<void()>*>(body))();
  return nullptr;
}

#ifdef _WIN32
DWORD WINAPI run_on_windows(void* body) {
  run(body);
  return 0;
}
#endif

}  // namespace

ProgramThread::ProgramThread(Maker maker, std::function<void()> body)
    : native_(new Native{maker, std::move(body)}) {
  bool started = false;
#ifdef _WIN32
  if (maker == Maker::system) {
    native_->handle = CreateThread(nullptr, 0, run_on_windows, &native_->body, 0, nullptr);
    started = native_->handle != nullptr;
  } else
#endif
  {
    started = pthread_create(&native_->thread, nullptr, run, &native_->body) == 0;
  }
  if (!started) give_up("a thread of the test could not be made");
}

ProgramThread::~ProgramThread() {
#ifdef _WIN32
  if (native_->maker == Maker::system) {
    WaitForSingleObject(native_->handle, INFINITE);
    CloseHandle(native_->handle);
  } else
#endif
  {
    pthread_join(native_->thread, nullptr);
  }
  delete native_;
}

void give_up(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fflush(stderr);
#ifdef _WIN32
  TerminateProcess(GetCurrentProcess(), 3);  // ExitProcess would wait for the loader's lock
#endif
  _exit(3);
}
