#include "objects.h"

#include <cstring>
#include <map>
#include <mutex>

#include "system.h"

using namespace standin;

namespace {

// The object named "empty" is the core's own. It is never released and does not count as live.
constexpr Zobject kEmptyKey = 3;
constexpr Zobject kFirstKey = 1000;

struct ObjectTable {
  const Object empty = NoObject{};
  Lock mutex;
  std::map<Zobject, SharedObject> objects;
  Zobject next_key = kFirstKey;
};

}  // namespace

Zobject standin::add_object(SharedObject object) {
  auto& table = global<ObjectTable>();
  const std::lock_guard lock(table.mutex);
  table.objects.emplace(table.next_key, std::move(object));
  return table.next_key++;
}

SharedObject standin::find_object(Zobject key) {
  auto& table = global<ObjectTable>();
  if (key == kEmptyKey) return {SharedObject(), &table.empty};
  const std::lock_guard lock(table.mutex);
  const auto found = table.objects.find(key);
  return found != table.objects.end() ? found->second : nullptr;
}

Zerror standin::remove_object(Zobject key) {
  auto& table = global<ObjectTable>();
  const std::lock_guard lock(table.mutex);
  if (key != kEmptyKey && table.objects.erase(key) == 0) return kUnknownObject;
  return ZSUCCESS;
}

Zobject CGetKeyName(const char* name) {
  return std::strcmp(name, "empty") == 0 ? kEmptyKey : ZOBJECT_UNDEFINED;
}

Zlong standin_live_objects() {
  auto& table = global<ObjectTable>();
  const std::lock_guard lock(table.mutex);
  return std::ssize(table.objects);
}
