#pragma once

#include <string>

#include "support/core.h"

inline std::string text_of(Zvector vector) {
  char text[4096];
  EXPECT_LT(Zsnprintf_Zvector(text, sizeof text, vector), 4096);
  return text;
}

struct Vector {
  Vector() = default;
  explicit Vector(Zvector owned) : handle(owned) {}
  Vector(const Vector&) = delete;
  ~Vector() { EXPECT_OK(V_destroy_vector(handle)); }
  operator Zvector() const { return handle; }

  Zvector handle = nullptr;
};

struct Leaf {
  Values path;
  Values values;
};

inline Vector tuple_vector(Zlong dim, const std::vector<Leaf>& leaves = {}) {
  Zvector vector = nullptr;
  EXPECT_OK(V_create_tuple_vector(dim, &vector));
  for (const Leaf& leaf : leaves) {
    EXPECT_OK(V_set_vector_tuple(vector, Tuple(leaf.path), Tuple(leaf.values)));
  }
  return Vector(vector);
}

// With an image at each of the paths.
inline Vector object_vector(Zlong dim, const std::vector<Values>& paths = {}) {
  Zvector vector = nullptr;
  EXPECT_OK(V_create_obj_vector(dim, &vector));
  for (const Values& path : paths) EXPECT_OK(V_set_vector_obj(image(), vector, Tuple(path)));
  return Vector(vector);
}

// One leaf for each of the values.
inline Vector list_of(const Values& values) {
  std::vector<Leaf> leaves;
  for (const Value& value : values)
    leaves.push_back({{static_cast<Zlong>(leaves.size())}, {value}});
  return tuple_vector(1, leaves);
}

inline Vector nested() {
  return tuple_vector(2, {{{0, 0}, {1, 2}}, {{0, 1}, {3}}, {{1, 0}, {"a"}}});
}
inline constexpr char kNested[] = "tv,2{{[1,2],[3]},{['a']}}";

inline constexpr Ztuple kRoot{};
