// The stand-in opens no windows; it only keeps their handles. Pushing a window makes it the active
// one, and when that is popped the new top takes over.
#include <algorithm>
#include <mutex>

#include <vector>
#include "system.h"

#include "common.h"

using namespace standin;

namespace {

struct WindowStack {
  Lock mutex;
  std::vector<Zlong> windows;
  std::size_t active = 0;  // a position in windows
};

Zerror with_stack(const char* function, auto body) {
  RETURN_IF_FAILED(intercept({function}));
  auto& stack = global<WindowStack>();
  const std::lock_guard lock(stack.mutex);
  return catching([&] { return body(stack); });
}

}  // namespace

Zerror ZWindowStackPush(Zlong window) {
  return with_stack(__func__, [&](WindowStack& stack) {
    stack.windows.push_back(window);
    stack.active = stack.windows.size() - 1;
    return ZSUCCESS;
  });
}

Zerror ZWindowStackPop(Zlong* window) {
  return with_stack(__func__, [&](WindowStack& stack) -> Zerror {
    if (stack.windows.empty()) return kNoSuchWindow;
    *window = stack.windows.back();
    stack.windows.pop_back();
    if (stack.active > 0 && stack.active == stack.windows.size()) --stack.active;
    return ZSUCCESS;
  });
}

Zerror ZWindowStackGetActive(Zlong* window) {
  return with_stack(__func__, [&](WindowStack& stack) -> Zerror {
    if (stack.windows.empty()) return kNoSuchWindow;
    *window = stack.windows[stack.active];
    return ZSUCCESS;
  });
}

Zerror ZWindowStackSetActive(Zlong window) {
  return with_stack(__func__, [&](WindowStack& stack) -> Zerror {
    const auto found = std::ranges::find(stack.windows, window);
    if (found == stack.windows.end()) return kNoSuchWindow;
    stack.active = static_cast<std::size_t>(found - stack.windows.begin());
    return ZSUCCESS;
  });
}

Zerror ZWindowStackIsOpen(std::int32_t* open) {
  return with_stack(__func__, [&](WindowStack& stack) {
    *open = !stack.windows.empty();
    return ZSUCCESS;
  });
}

Zerror ZWindowStackCloseAll() {
  return with_stack(__func__, [](WindowStack& stack) {
    stack.windows.clear();
    return ZSUCCESS;
  });
}
