// What the vector operations cost for each leaf, in a small vector and in a large one.
#include <cstdlib>
#include <utility>

#include "counted.h"
#include "zorvecc.h"

namespace {

void check(Zerror status) {
  if (status != ZSUCCESS) std::abort();
}

// A list of leaves with one integer each, in both forms, and room for an operation's result.
struct Subject {
  explicit Subject(Zlong length) : leaves(length) {
    check(F_create_tuple_type(&flat, leaves, ZTYPE_INTEGER));
    for (Zlong i = 0; i < leaves; ++i) F_set_i(&flat, i, i);
    check(cut(&vector));
  }

  // An operation that fills no result leaves its vector null, and "destroy" leaves the input null
  // too, so this relies on V_destroy_vector accepting a null vector.
  ~Subject() {
    for (Ztuple* tuple : {&flat, &tuple_result}) check(F_destroy_tuple(tuple));
    for (Zvector each : {vector, vector_result}) check(V_destroy_vector(each));
  }

  // The block length of 1 gives each integer a leaf of its own: 10,000 integers become 10,000
  // leaves.
  Zerror cut(Zvector* result) const {
    Ztuple one;
    F_create_tuple_i(&one, 1);
    return V_convert_tuple_to_vector_1d(flat, one, result);
  }

  Zlong leaves;
  Ztuple flat{};
  Zvector vector = nullptr;
  Ztuple tuple_result{};
  Zvector vector_result = nullptr;
};

// Equal operands offer no difference at which the comparison could stop early.
Zerror compare(Subject& s) {
  int8_t equal;
  return V_vector_equal(s.vector, s.vector, &equal);
}

// One operation here is a whole pass over the leaves. Each result is released before the next
// read, so the count includes that release as well.
Zerror read_each(Subject& s) {
  for (Zlong i = 0; i < s.leaves; ++i) {
    Ztuple path;
    F_create_tuple_i(&path, i);
    check(V_get_vector_tuple(s.vector, path, &s.tuple_result));
    check(F_destroy_tuple(&s.tuple_result));
  }
  return ZSUCCESS;
}

void measure(const std::string& name, Zerror (*operation)(Subject&)) {
  const auto body = [=](benchmark::State& state) {
    // The subject is declared before the counter, so it is built before counting starts and torn
    // down after counting ends.
    Subject subject(state.range(0));
    const Counted counted(name, std::to_string(subject.leaves), subject.leaves);
    for (auto _ : state) check(operation(subject));
    state.SetItemsProcessed(subject.leaves);
  };
  // One iteration only, since the operations use up or fill the subject: a second "copy" would
  // overwrite the handle of the first result, and a second "destroy" would find null.
  benchmark::RegisterBenchmark(name.c_str(), body)->Arg(10'000)->Arg(1'000'000)->Iterations(1);
}

}  // namespace

int main(int argc, char** argv) {
  measure("copy", [](Subject& s) { return V_copy_vector(s.vector, &s.vector_result); });
  // The exchange clears the member before the vector is destroyed, so the destructor of Subject
  // does not destroy it again.
  measure("destroy", [](Subject& s) { return V_destroy_vector(std::exchange(s.vector, nullptr)); });
  measure("compare", compare);
  measure("flatten",
          [](Subject& s) { return V_convert_vector_to_tuple(s.vector, &s.tuple_result); });
  measure("cut", [](Subject& s) { return s.cut(&s.vector_result); });
  measure("read_one", read_each);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
