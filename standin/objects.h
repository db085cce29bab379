// The table of iconic objects. Objects never change, so copies and running operators share them.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

#include "common.h"

namespace standin {

struct Image {
  Zlong width;
  Zlong height;
  std::vector<std::uint8_t> pixels;
  bool operator==(const Image&) const = default;
};

// Part of one row, from the first column to the last.
struct Run {
  Zlong row;
  Zlong first;
  Zlong last;
  bool operator==(const Run&) const = default;
};

using Region = std::vector<Run>;

struct NoObject {
  bool operator==(const NoObject&) const = default;
};

// What a key stands for. None of the stand-in's operators puts several objects under one key.
using Object = std::variant<NoObject, Image, Region>;
using SharedObject = std::shared_ptr<const Object>;

// Keys are never used twice, so a released one stays unknown.
Zobject add_object(SharedObject object);
SharedObject find_object(Zobject key);  // NULL if unknown
Zerror remove_object(Zobject key);

}  // namespace standin
