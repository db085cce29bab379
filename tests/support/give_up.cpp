#include "support/give_up.h"

#include <cstdio>
#include <cstdlib>

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <unistd.h>
#endif

void give_up(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fflush(stderr);
#ifdef _WIN32
  TerminateProcess(GetCurrentProcess(), 3);  // ExitProcess would wait for the loader's lock
#endif
  _exit(3);
}
