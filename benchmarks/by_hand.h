// Five operator calls, written by hand straight against the core.
#pragma once

#include "zorvecc.h"

#pragma GCC visibility push(default)
namespace by_hand {

decltype(::threshold) threshold;
decltype(::T_threshold) T_threshold;
decltype(::area_center) area_center;
decltype(::tuple_add) tuple_add;
decltype(::T_tuple_add) T_tuple_add;

}  // namespace by_hand
#pragma GCC visibility pop
