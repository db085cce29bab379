// Loads the library at run time, uses it on the main thread and on threads of the program's own,
// unloads it, and only then lets those threads end, in each way a thread can end; at last the main
// thread returns. A library that has left the system a call into code that is gone crashes the
// process here, or hangs it. Some threads are made before the library is loaded, some after.
//
// The one argument is the library to load.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "support/program_thread.h"
#include "zorvecc/tuple.h"

namespace {

constexpr int kCycles = 20;
constexpr auto kPatience = std::chrono::seconds(120);  // for the whole run: a hang, not slowness

class Library {
 public:
  explicit Library(const char* path) : path_(path) {
#ifdef _WIN32
    native_ = LoadLibraryA(path);
#else
    native_ = dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
    if (native_ == nullptr) give_up("the library does not load");
    create_ = reinterpret_cast<decltype(create_)>(find("F_create_tuple_i"));
    destroy_ = reinterpret_cast<decltype(destroy_)>(find("F_destroy_tuple"));
  }

  // Each use leaves a value for the calling thread in the core.
  void use() const {
    Ztuple tuple;
    create_(&tuple, 7);
    if (tuple.value.integer != 7 || destroy_(&tuple) != ZSUCCESS) give_up("the library fails");
  }

  void unload() {
#ifdef _WIN32
    const bool unloaded = FreeLibrary(native_) && GetModuleHandleA(path_) == nullptr;
#else
    const bool unloaded = dlclose(native_) == 0 && dlopen(path_, RTLD_NOW | RTLD_NOLOAD) == nullptr;
#endif
    if (!unloaded) give_up("the library stays loaded");
  }

 private:
  void (*find(const char* name))() {
#ifdef _WIN32
    auto* function = reinterpret_cast<void (*)()>(GetProcAddress(native_, name));
#else
    auto* function = reinterpret_cast<void (*)()>(dlsym(native_, name));
#endif
    if (function == nullptr) give_up(name);
    return function;
  }

  const char* path_;
#ifdef _WIN32
  HMODULE native_;
#else
  void* native_;
#endif
  decltype(&F_create_tuple_i) create_;
  decltype(&F_destroy_tuple) destroy_;
};

enum class Ending { returning, by_itself };  // ExitThread or pthread_exit

struct Worker {
  Maker maker;
  Ending ending;
};
constexpr Worker kWorkers[] = {
#ifdef _WIN32
    {Maker::system, Ending::returning},
    {Maker::system, Ending::by_itself},
#endif
    {Maker::pthreads, Ending::returning},
    {Maker::pthreads, Ending::by_itself},
};

std::atomic<const Library*> loaded;
std::atomic<int> used;
std::atomic<bool> unloaded;

void wait_until(auto condition) {
  while (!condition()) std::this_thread::yield();
}

void work(const Worker& worker) {
  wait_until([] { return loaded != nullptr; });
  loaded.load()->use();
  ++used;
  wait_until([] { return unloaded.load(); });
  if (worker.ending == Ending::returning) return;
#ifdef _WIN32
  if (worker.maker == Maker::system) ExitThread(0);
#endif
  pthread_exit(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) give_up("usage: unloading LIBRARY");
  std::thread([] {
    std::this_thread::sleep_for(kPatience);
    give_up("the process hangs");
  }).detach();

  for (int cycle = 0; cycle < kCycles; ++cycle) {
    loaded = nullptr;
    used = 0;
    unloaded = false;
    std::vector<std::unique_ptr<ProgramThread>> threads;
    const auto make_threads = [&] {
      for (const Worker& worker : kWorkers) {
        threads.push_back(std::make_unique<ProgramThread>(worker.maker, [&] { work(worker); }));
      }
    };
    if (cycle % 2 == 0) make_threads();
    Library library(argv[1]);
    library.use();
    if (cycle % 2 == 1) make_threads();
    loaded = &library;
    wait_until([&] { return used == std::ssize(threads); });
    library.unload();
    unloaded = true;
    threads.clear();  // joins them
  }
  std::puts("ended");
  return 0;
}
