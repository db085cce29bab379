// Users match on the texts in this file: keep them as they are, typing slips included.
#include <atomic>
#include <cinttypes>

#include "CUtil/fatal.h"
#include "CUtil/tuple.h"
#include "zorvecc/memory.h"
#include "zorvecc/tuple.h"

using namespace zorvecc;
using zorvec::to_element;

namespace {

constinit std::atomic<Zlong> tuple_counter{0};

void require_length(Zlong length, const char* function, Site site) {
  if (length < 0) fatal(site, "wrong tuple length in %s; current=%" PRId64, function, length);
}

void require_tuple(const Ztuple* tuple, const char* function, Site site) {
  if (tuple == nullptr) fatal(site, "tuple is NULL pointer in %s", function);
}

void require_index(const Ztuple& tuple, Zlong index, const char* function, Site site) {
  if (index < 0) fatal(site, "internal error: idx < 0 in %s", function);
  if (index >= tuple.count) {
    fatal(site, "wrong index for tuple (%s); length=%" PRId64 ",index=%" PRId64, function,
          tuple.count, index);
  }
}

Zerror create(Ztuple* tuple, Zlong length, int type, Site site) {
  require_length(length, "create_tuple", site);
  require_tuple(tuple, "create_tuple", site);
  require(type >= 0 && type <= int{ZTYPE_MIXED}, site, "wrong tuple type in create_tuple");
  ZprocHandle* handle = length > 1 ? ZTSProcHandle() : nullptr;
  return ZctCreateElem(handle, tuple, length, zorvec::kTupleMemory, type);
}

void create_counted(Ztuple& tuple, Zcpar element) {
  make_single(tuple, element);
  tuple_counter.fetch_add(1, std::memory_order_relaxed);
}

void reuse(Ztuple& tuple, Zcpar element, Site site) {
  require(reuse_as_single(tuple, element) == ZSUCCESS, site,
          "Clearing element array failed failed");
}

template <class T>
void set(Zerror (*write)(Ztuple&, Zlong, T), Ztuple& tuple, T value, Zlong index,
         const char* function, Site site) {
  if (index != 0) require_index(tuple, index, function, site);
  const Zerror status = write(tuple, index, value);
  if (status != ZSUCCESS) fatal_status(site, status);
}

template <class T>
T get(T (*read)(const Ztuple*, Zlong, Zerror*), const Ztuple& tuple, Zlong index,
      const char* function, const char* wrong_type, Site site) {
  require_index(tuple, index, function, site);
  Zerror status = ZSUCCESS;
  const T value = read(&tuple, index, &status);
  require(status == ZSUCCESS, site, wrong_type);
  return value;
}

}  // namespace

Zlong num_tuple() { return tuple_counter.load(std::memory_order_relaxed); }

void Mcreate_tuple(Ztuple* tuple, Zlong length, const char* file, int line) {
  const Zerror status = create(tuple, length, ZTYPE_NONE, {file, line});
  require(status == ZSUCCESS || length <= 1, {file, line}, "create_tuple failed");
}

void Mcreate_tuple_type(Ztuple* tuple, Zlong length, int type, const char* file, int line) {
  const Zerror status = create(tuple, length, type, {file, line});
  require(status == ZSUCCESS, {file, line}, "create_tuple failed");
}

void Mcreate_tuple_i(Ztuple* tuple, Zlong value, const char* file, int line) {
  require_tuple(tuple, "create_tuple_i", {file, line});
  create_counted(*tuple, to_element(value));
}

void Mcreate_tuple_d(Ztuple* tuple, double value, const char* file, int line) {
  require_tuple(tuple, "create_tuple_d", {file, line});
  create_counted(*tuple, to_element(value));
}

void Mcreate_tuple_s(Ztuple* tuple, const char* value, const char* file, int line) {
  require_tuple(tuple, "create_tuple_s", {file, line});
  create_counted(*tuple, new_string(value, {file, line}));
}

void Mreuse_tuple_i(Ztuple* tuple, Zlong value, const char* file, int line) {
  reuse(*tuple, to_element(value), {file, line});
}

void Mreuse_tuple_d(Ztuple* tuple, double value, const char* file, int line) {
  reuse(*tuple, to_element(value), {file, line});
}

void Mreuse_tuple_s(Ztuple* tuple, const char* value, const char* file, int line) {
  reuse(*tuple, new_string(value, {file, line}), {file, line});
}

void Mresize_tuple(Ztuple* tuple, Zlong length, const char* file, int line) {
  const Site site{file, line};
  require_length(tuple->count, "resize_tuple", site);
  if (length < 0) fatal(site, "wrong parameter new_length in resize_tuple: %" PRId64, length);
  require(F_resize_tuple(tuple, length) == ZSUCCESS, site, "Resizing of a tuple failed");
}

void Mcopy_tuple(const Ztuple* source, Ztuple* destination, const char* file, int line) {
  const Site site{file, line};
  require_length(source->count, "copy_tuple", site);
  require_tuple(destination, "copy_tuple", site);
  require(F_copy_tuple(source, destination) == ZSUCCESS, site, "Copying of a tuple failed");
}

void Mattach_tuple(Ztuple* source, Ztuple* destination, const char* file, int line) {
  const Site site{file, line};
  if (source->count < 0) {
    fatal(site, "wrong length of src tuple in attach_tuple; current=%" PRId64, source->count);
  }
  require(destination != nullptr, site, "dest tuple is NULL pointer in attach_tuple");
  require(attach(*source, *destination) == ZSUCCESS, site, "Attaching of a tuple failed");
}

void Mdestroy_tuple(Ztuple* tuple, const char* file, int line) {
  require_length(tuple->count, "destroy_tuple", {file, line});
  require(F_destroy_tuple(tuple) == ZSUCCESS, {file, line}, "Destroying of a tuple failed");
  tuple_counter.fetch_sub(1, std::memory_order_relaxed);
}

Zlong Mlength_tuple(const Ztuple* tuple, const char* file, int line) {
  require_length(tuple->count, "length_tuple", {file, line});
  return tuple->count;
}

void Mset_i(Ztuple* tuple, Zlong value, Zlong index, const char* file, int line) {
  set(set_number<Zlong>, *tuple, value, index, "set_i", {file, line});
}

void Mset_d(Ztuple* tuple, double value, Zlong index, const char* file, int line) {
  set(set_number<double>, *tuple, value, index, "set_d", {file, line});
}

void Mset_s(Ztuple* tuple, const char* value, Zlong index, const char* file, int line) {
  set(set_in_core, *tuple, value, index, "set_s", {file, line});
}

void Mset_s_len(Ztuple* tuple, Zlong length, Zlong index, const char* file, int line) {
  const Site site{file, line};
  require_index(*tuple, index, "set_s", site);
  require(takes_strings(*tuple), site, "wrong tuple type");
  if (length < 0) fatal(site, "wrong string length in set_s_len; current=%" PRId64, length);

  const Zcpar old = zorvec::element_at(*tuple, index);
  const bool owned = tuple->type == ZTYPE_MIXED || tuple->owns_strings != 0;
  if (owned && old.type == ZTYPE_STRING && old.value.string != s_default) {
    CFree(old.value.string, file, line);
  }
  place_string_buffer(*tuple, index, length, site)[0] = '\0';
}

Zlong Mget_i(const Ztuple* tuple, Zlong index, const char* file, int line) {
  return get(ZctGetL, *tuple, index, "get_i", "wrong type in get_i ", {file, line});
}

double Mget_d(const Ztuple* tuple, Zlong index, const char* file, int line) {
  return get(ZctGetD, *tuple, index, "get_d", "wrong type in get_d", {file, line});
}

char* Mget_s(const Ztuple* tuple, Zlong index, const char* file, int line) {
  return get(ZctGetS, *tuple, index, "get_s", "wrong type in get_s", {file, line});
}

Zlong Mget_type(const Ztuple* tuple, Zlong index, const char* file, int line) {
  require_index(*tuple, index, "get_type", {file, line});
  return zorvec::element_at(*tuple, index).type;
}
