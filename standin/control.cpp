#include "common.h"

using namespace standin;

namespace {

Watcher watcher = nullptr;
void* watcher_user = nullptr;

}  // namespace

Zerror standin::intercept(const CoreCall& call) {
  return watcher != nullptr ? watcher(call, watcher_user) : ZSUCCESS;
}

void standin_watch(Watcher new_watcher, void* user) {
  watcher = new_watcher;
  watcher_user = user;
}

Zlong standin_live_blocks() { return live_blocks.value(); }

Zlong standin_held_locks() { return held_locks.value(); }
