#include <algorithm>

#include "CUtil/compiler.h"
#include "CUtil/memory.h"
#include "CUtil/tuple.h"
#include "zorvecc/tuple.h"

using namespace zorvecc;
using zorvec::kTupleMemory;
using zorvec::to_element;

namespace {

constexpr Site kCreatedString = runtime_site(1424);
constexpr Site kReusedString = runtime_site(1473);
constexpr Site kPureBuffer = runtime_site(1347);
constexpr Site kMixedBuffer = runtime_site(1352);
constexpr Site kPureString = tuple_string_site(1077);
constexpr Site kMixedString = tuple_string_site(1202);

}  // namespace

Zerror F_create_tuple(Ztuple* tuple, Zlong length) {
  return F_create_tuple_type(tuple, length, ZTYPE_NONE);
}

Zerror F_create_tuple_type(Ztuple* tuple, Zlong length, int type) {
  return ZctCreateElem(ZTSProcHandle(), tuple, std::max<Zlong>(length, 0), kTupleMemory,
                       std::min<int>(type, ZTYPE_MIXED));
}

void F_create_tuple_i(Ztuple* tuple, Zlong value) { make_single(*tuple, to_element(value)); }

void F_create_tuple_d(Ztuple* tuple, double value) { make_single(*tuple, to_element(value)); }

void F_create_tuple_s(Ztuple* tuple, const char* value) {
  make_single(*tuple, new_string(value, kCreatedString));
}

void F_reuse_tuple_i(Ztuple* tuple, Zlong value) { reuse_as_single(*tuple, to_element(value)); }

void F_reuse_tuple_d(Ztuple* tuple, double value) { reuse_as_single(*tuple, to_element(value)); }

void F_reuse_tuple_s(Ztuple* tuple, const char* value) {
  reuse_as_single(*tuple, new_string(value, kReusedString));
}

Zerror F_resize_tuple(Ztuple* tuple, Zlong length) {
  return ZctResizeElem(ZTSProcHandle(), tuple, length, kTupleMemory);
}

Zerror F_copy_tuple(const Ztuple* source, Ztuple* destination) {
  if (source == destination) return ZSUCCESS;
  zorvec::make_empty(*destination);
  return ZctCopyElem(ZTSProcHandle(), destination, source, kTupleMemory);
}

void F_attach_tuple(Ztuple* source, Ztuple* destination) { attach(*source, *destination); }

Zerror F_destroy_tuple(Ztuple* tuple) { return ZctClearElem(ZTSProcHandle(), tuple); }

void F_set_i(Ztuple* tuple, Zlong value, Zlong index) { set_number(*tuple, index, value); }
ZORVECC_ALIAS(F_init_i, F_set_i);

void F_set_d(Ztuple* tuple, double value, Zlong index) { set_number(*tuple, index, value); }
ZORVECC_ALIAS(F_init_d, F_set_d);

Zerror F_set_s(Ztuple* tuple, const char* value, Zlong index) {
  return set_in_core(*tuple, index, value);
}

void F_init_s(Ztuple* tuple, const char* value, Zlong index) {
  if (!takes_strings(*tuple)) {
    set_in_core(*tuple, index, value);
    return;
  }
  const bool mixed = tuple->type == ZTYPE_MIXED;
  char* copy = nullptr;
  if (copy_tuple_string(ZTSProcHandle(), value, mixed ? kMixedString : kPureString, copy) ==
      ZSUCCESS) {
    zorvec::place_element(*tuple, index, to_element(copy));
  } else {
    zorvec::place_element(*tuple, index, mixed ? cpar_default : to_element(s_default));
  }
  extend_count_over(*tuple, index);
}

void F_init_s_len(Ztuple* tuple, Zlong length, Zlong index) {
  if (!takes_strings(*tuple)) return;
  place_string_buffer(*tuple, index, std::max<Zlong>(length, 0),
                      tuple->type == ZTYPE_MIXED ? kMixedBuffer : kPureBuffer);
}

Zlong F_get_i(const Ztuple* tuple, Zlong index) { return ZctGetL(tuple, index, nullptr); }

double F_get_d(const Ztuple* tuple, Zlong index) { return ZctGetD(tuple, index, nullptr); }

char* F_get_s(const Ztuple* tuple, Zlong index) { return ZctGetS(tuple, index, nullptr); }
