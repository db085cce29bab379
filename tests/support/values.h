// Tuples, objects and vectors that tests can write as literals, and that release themselves.
#pragma once

#include <initializer_list>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "zorvecc.h"

// One element of a tuple. Values are equal only if their types are.
struct Value {
  Value(int v) : held(Zlong{v}) {}
  Value(Zlong v) : held(v) {}
  Value(double v) : held(v) {}
  Value(const char* v) : held(std::string(v)) {}
  bool operator==(const Value&) const = default;

  std::variant<Zlong, double, std::string> held;
};

using Values = std::vector<Value>;

void PrintTo(const Value& value, std::ostream* out);

// Appends through the core, which makes the tuple pure or mixed as the values require.
void append(Ztuple& tuple, const Values& values);
Values values_of(const Ztuple& tuple);

bool is_in_empty_state(const Ztuple& tuple);

// A record that is no tuple: releasing or reading it would crash.
Ztuple garbage_tuple();
bool is_garbage(const Ztuple& tuple);

struct Tuple : Ztuple {
  Tuple() : Ztuple{} {}
  Tuple(const Values& values) : Tuple() { append(*this, values); }
  Tuple(std::initializer_list<Value> values) : Tuple(Values(values)) {}
  Tuple(const Tuple&) = delete;
  ~Tuple() { F_destroy_tuple(this); }
};

struct Object {
  Object() = default;
  explicit Object(Zobject owned) : key(owned) {}
  Object(const Object&) = delete;
  ~Object();
  operator Zobject() const { return key; }

  Zobject key = ZOBJECT_UNDEFINED;
};

// An image of one pixel, and a region.
Object image(unsigned char gray = 1);
Object region();
bool same_object(Zobject a, Zobject b);
