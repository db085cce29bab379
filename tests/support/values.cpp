#include "support/values.h"

#include <gtest/gtest.h>

#include "zorvec_imports.h"
#include "zorvec_tuples.h"

void PrintTo(const Value& value, std::ostream* out) {
  static const char* const kTypes[] = {"integer ", "real ", "string "};
  std::visit([&](const auto& held) { *out << kTypes[value.held.index()] << held; }, value.held);
}

void append(Ztuple& tuple, const Values& values) {
  for (const Value& value : values) {
    Zerror status;
    if (const auto* integer = std::get_if<Zlong>(&value.held)) {
      status = ZctSetL(ZTSProcHandle(), &tuple, tuple.count, *integer, zorvec::kTupleMemory);
    } else if (const auto* real = std::get_if<double>(&value.held)) {
      status = ZctSetD(ZTSProcHandle(), &tuple, tuple.count, *real, zorvec::kTupleMemory);
    } else {
      const char* text = std::get<std::string>(value.held).c_str();
      status = ZctSetS(ZTSProcHandle(), &tuple, tuple.count, text, zorvec::kTupleMemory);
    }
    EXPECT_EQ(status, ZSUCCESS);
  }
}

Values values_of(const Ztuple& tuple) {
  Values values;
  for (Zlong j = 0; j < tuple.count; ++j) {
    switch (const Zcpar element = zorvec::element_at(tuple, j); element.type) {
      case ZTYPE_INTEGER: values.emplace_back(element.value.integer); break;
      case ZTYPE_REAL: values.emplace_back(element.value.real); break;
      case ZTYPE_STRING: values.emplace_back(element.value.string); break;
      default: values.emplace_back("(no type)");
    }
  }
  return values;
}

bool is_in_empty_state(const Ztuple& tuple) {
  return tuple.type == 0 && tuple.count == 0 && tuple.capacity == 0 && tuple.owns_strings == 0 &&
         tuple.data == &tuple;
}

Ztuple garbage_tuple() { return {{.integer = 77}, ZTYPE_STRING, 77, 77, 77, nullptr}; }

bool is_garbage(const Ztuple& tuple) {
  return tuple.value.integer == 77 && tuple.type == ZTYPE_STRING && tuple.count == 77 &&
         tuple.capacity == 77 && tuple.owns_strings == 77 && tuple.data == nullptr;
}

Object::~Object() {
  if (key != ZOBJECT_UNDEFINED) {
    EXPECT_EQ(clear_obj(key), ZSUCCESS);
  }
}

Object image(unsigned char gray) {
  Zobject key;
  EXPECT_EQ(gen_image1(&key, "byte", 1, 1, reinterpret_cast<Zlong>(&gray)), ZSUCCESS);
  return Object(key);
}

Object region() {
  Zobject key;
  EXPECT_EQ(threshold(image(), &key, 0, 255), ZSUCCESS);
  return Object(key);
}

bool same_object(Zobject a, Zobject b) {
  Zlong equal = 0;
  return test_equal_obj(a, b, &equal) == ZSUCCESS && equal == 1;
}
