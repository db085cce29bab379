// The eleven operators that the stand-in carries out.
#include <cstring>
#include <string_view>

#include "catalogue.h"
#include "instance.h"
#include "memory.h"
#include "tuples.h"

using namespace standin;
using zorvec::element_at;

namespace {

// Ends an operator with a status. It never leaves this file.
struct Failure {
  Zerror status;
};

void require(bool condition, Zerror status) {
  if (!condition) throw Failure{status};
}

// An operator's view of its parameters. Objects are numbered from 1, slots from 0.
class Parameters {
 public:
  explicit Parameters(Instance& instance) : instance_(instance), record_(*instance.record) {}

  Zobject key(int number) const { return instance_.in_objects[number].key; }

  const SharedObject& object(int number) const {
    const SharedObject& object = instance_.in_objects[number].object;
    require(object != nullptr, kUnknownObject);
    return object;
  }

  bool has_no_object(int number) const { return std::holds_alternative<NoObject>(*object(number)); }

  template <class Class>
  const Class& object_of_class(int number) const {
    const Class* value = std::get_if<Class>(object(number).get());
    require(value != nullptr, kWrongClass);
    return *value;
  }

  const Ztuple& tuple(int slot) const {
    require(record_.in_ctrl[slot] != nullptr, kWrongCount);
    return *record_.in_ctrl[slot];
  }

  Zlong integer(int slot) const { return single(slot, ZctGetL); }
  double real(int slot) const { return single(slot, ZctGetD); }
  std::string_view string(int slot) const {
    const char* text = single(slot, ZctGetS);
    require(text != nullptr, kWrongValue);
    return text;
  }

  // An output that the caller did not bind goes to the record's own element.
  void deliver(int slot, auto value) {
    Ztuple*& target = record_.out_ctrl[slot];
    if (target == nullptr) target = &record_.out_ctrl_inline[slot];
    const Zerror status = set_element(*target, 0, zorvec::to_element(value));
    require(status == ZSUCCESS, status);
  }

  void deliver_object(SharedObject object) {
    instance_.out_keys[1].reserve(1);  // so that nothing can fail once the key exists
    instance_.add_output_object(1, add_object(std::move(object)));
  }

  void deliver_object(Object object) {
    deliver_object(std::make_shared<const Object>(std::move(object)));
  }

 private:
  template <class T>
  T single(int slot, T (*get)(const Ztuple*, Zlong, Zerror*)) const {
    require(tuple(slot).count == 1, kWrongCount);
    Zerror status = ZSUCCESS;
    const T value = get(&tuple(slot), 0, &status);
    require(status == ZSUCCESS, status);
    return value;
  }

  Instance& instance_;
  ZprocRecord& record_;
};

// Wide enough for every integer and every real.
long double number(Zcpar element) {
  if (element.type == ZTYPE_INTEGER) return element.value.integer;
  require(element.type == ZTYPE_REAL, kWrongType);
  return element.value.real;
}

bool elements_equal(Zcpar a, Zcpar b) {
  if (a.type != ZTYPE_STRING && b.type != ZTYPE_STRING) return number(a) == number(b);
  return a.type == b.type && std::strcmp(a.value.string, b.value.string) == 0;
}

void tuple_equal(Parameters& p) {
  const Ztuple& a = p.tuple(0);
  const Ztuple& b = p.tuple(1);
  bool equal = a.count == b.count;
  for (Zlong j = 0; equal && j < a.count; ++j) {
    equal = elements_equal(element_at(a, j), element_at(b, j));
  }
  p.deliver(0, Zlong{equal});
}

// An integer if all elements are, else a real. The empty tuple has no sum.
void tuple_sum(Parameters& p) {
  const Ztuple& tuple = p.tuple(0);
  if (tuple.count == 0) return;
  long double sum = 0;
  bool integers = true;
  for (Zlong j = 0; j < tuple.count; ++j) {
    const Zcpar element = element_at(tuple, j);
    sum += number(element);
    integers = integers && element.type == ZTYPE_INTEGER;
    require(!integers || (sum >= -0x1p63L && sum < 0x1p63L), kWrongValue);
  }
  if (integers) {
    p.deliver(0, static_cast<Zlong>(sum));
  } else {
    p.deliver(0, static_cast<double>(sum));
  }
}

void gen_empty_obj(Parameters& p) { p.deliver_object(NoObject{}); }

// Takes the first object's index, from 1, and how many to copy, -1 for all.
void copy_obj(Parameters& p) {
  const Zlong first = p.integer(0);
  const Zlong count = p.integer(1);
  require(first == 1 && count >= -1 && count <= (p.has_no_object(1) ? 0 : 1), kWrongValue);
  if (count == 0) return gen_empty_obj(p);
  p.deliver_object(p.object(1));
}

void clear_obj(Parameters& p) {
  const Zerror status = remove_object(p.key(1));
  require(status == ZSUCCESS, status);
}

void test_equal_obj(Parameters& p) { p.deliver(0, Zlong{*p.object(1) == *p.object(2)}); }

void count_obj(Parameters& p) { p.deliver(0, Zlong{!p.has_no_object(1)}); }

void get_obj_class(Parameters& p) {
  if (p.has_no_object(1)) return;
  p.deliver(0, std::holds_alternative<Image>(*p.object(1)) ? "image" : "region");
}

void gen_image1(Parameters& p) {
  const Zlong width = p.integer(1);
  const Zlong height = p.integer(2);
  const auto* pixels = reinterpret_cast<const std::uint8_t*>(p.integer(3));
  require(p.string(0) == "byte" && width > 0 && height > 0 && pixels != nullptr, kWrongValue);
  require(width <= Zlong{kLargestBlock} / height, kOutOfMemory);
  p.deliver_object(Image{width, height, {pixels, pixels + width * height}});
}

void threshold(Parameters& p) {
  const double low = p.real(0);
  const double high = p.real(1);
  if (p.has_no_object(1)) return gen_empty_obj(p);
  const auto& image = p.object_of_class<Image>(1);

  Region region;
  const std::uint8_t* pixel = image.pixels.data();
  for (Zlong row = 0; row < image.height; ++row) {
    bool in_run = false;
    for (Zlong column = 0; column < image.width; ++column, ++pixel) {
      const bool inside = *pixel >= low && *pixel <= high;
      if (inside && !in_run) region.push_back({row, column, column});
      if (inside) region.back().last = column;
      in_run = inside;
    }
  }
  p.deliver_object(std::move(region));
}

// The centre of an empty region is (0, 0).
void area_center(Parameters& p) {
  if (p.has_no_object(1)) return;
  Zlong area = 0;
  double rows = 0;
  double columns = 0;
  for (const Run& run : p.object_of_class<Region>(1)) {
    const Zlong length = run.last - run.first + 1;
    area += length;
    rows += static_cast<double>(length * run.row);
    columns += static_cast<double>(length) * static_cast<double>(run.first + run.last) / 2;
  }
  p.deliver(0, area);
  p.deliver(1, area > 0 ? rows / static_cast<double>(area) : 0.0);
  p.deliver(2, area > 0 ? columns / static_cast<double>(area) : 0.0);
}

void dispatch(int op, Parameters& p) {
  switch (op) {
    case index_of("tuple_equal"): return tuple_equal(p);
    case index_of("tuple_sum"): return tuple_sum(p);
    case index_of("gen_empty_obj"): return gen_empty_obj(p);
    case index_of("copy_obj"): return copy_obj(p);
    case index_of("clear_obj"): return clear_obj(p);
    case index_of("test_equal_obj"): return test_equal_obj(p);
    case index_of("count_obj"): return count_obj(p);
    case index_of("get_obj_class"): return get_obj_class(p);
    case index_of("gen_image1"): return gen_image1(p);
    case index_of("threshold"): return threshold(p);
    case index_of("area_center"): return area_center(p);
    default: throw Failure{kOperatorMissing};
  }
}

}  // namespace

Zerror standin::run_operator(Instance& instance) {
  try {
    Parameters parameters(instance);
    dispatch(instance.op, parameters);
    return ZSUCCESS;
  } catch (const Failure& failure) {
    return failure.status;
  }
}
