// What a wrapper costs, beside the same call written by hand, against a core that does nothing.
#include <cstdlib>

#include "by_hand.h"
#include "counted.h"
#include "zorvecc.h"

namespace {

constexpr long kCalls = 1'000'000;
constexpr Zobject kInput = 1000;

// The type_identity_t keeps the arguments out of deduction: Parameters come from the two function
// pointers alone, and the arguments convert to them.
template <class... Parameters>
void compare(const std::string& name, Zerror (*wrapper)(Parameters...),
             Zerror (*handwritten)(Parameters...), std::type_identity_t<Parameters>... arguments) {
  for (auto* function : {handwritten, wrapper}) {
    const std::string variant = function == wrapper ? "wrapper" : "by_hand";
    const auto measure = [=](benchmark::State& state) {
      // This call checks the status once and keeps any first-call work out of the count, so the
      // loop below needs no test.
      if (function(arguments...) != ZSUCCESS) std::abort();
      const Counted counted(name, variant, kCalls);
      for (auto _ : state) function(arguments...);
    };
    // The fixed number of iterations must equal the units given to Counted, or the cost per call
    // comes out wrong.
    benchmark::RegisterBenchmark((name + "/" + variant).c_str(), measure)->Iterations(kCalls);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // The registered benchmarks keep pointers to these variables, so they must live until the run at
  // the end of main.
  Zobject object;
  Zlong area;
  double row, column;
  Ztuple one, sum;
  F_create_tuple_d(&one, 1.0);

  compare("threshold", threshold, by_hand::threshold, kInput, &object, 1.0, 2.0);
  compare("T_threshold", T_threshold, by_hand::T_threshold, kInput, &object, one, one);
  compare("area_center", area_center, by_hand::area_center, kInput, &area, &row, &column);
  compare("tuple_add", tuple_add, by_hand::tuple_add, 1.0, 2.0, &row);
  compare("T_tuple_add", T_tuple_add, by_hand::T_tuple_add, one, one, &sum);

  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
}
