#include "zorvecc/window_stack.h"

#include <cstdint>

#include "CUtil/fatal.h"

using namespace zorvecc;

namespace {

void require_success(Zerror status, const char* function, Site site) {
  if (status != ZSUCCESS) fatal(site, "Error in %s()", function);
}

}  // namespace

void window_stack_push(Zlong window) {
  require_success(ZWindowStackPush(window), __func__, runtime_site(1506));
}

Zlong window_stack_pop() {
  Zlong window = 0;
  require_success(ZWindowStackPop(&window), __func__, runtime_site(1521));
  return window;
}

Zlong window_stack_get_active() {
  Zlong window = 0;
  require_success(ZWindowStackGetActive(&window), __func__, runtime_site(1537));
  return window;
}

void window_stack_set_active(Zlong window) {
  require_success(ZWindowStackSetActive(window), __func__, runtime_site(1552));
}

int window_stack_is_open() {
  std::int32_t open = 0;
  require_success(ZWindowStackIsOpen(&open), __func__, runtime_site(1567));
  return open;
}

void window_stack_close_all() {
  require_success(ZWindowStackCloseAll(), __func__, runtime_site(1582));
}
