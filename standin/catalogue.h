#pragma once

#include <iterator>
#include <string_view>

namespace standin {

struct OperatorInfo {
  std::string_view name;  // of a literal, so it is terminated
  int in_objects;
  int out_objects;
  int inputs;
  int outputs;
};

inline constexpr OperatorInfo kCatalogue[] = {
#include "catalogue.inc"
};

// The operator's index, or -1.
constexpr int index_of(std::string_view name) {
  for (int op = 0; op < std::ssize(kCatalogue); ++op) {
    if (kCatalogue[op].name == name) return op;
  }
  return -1;
}

}  // namespace standin
