#include <cmath>

#include "support/core.h"

namespace {

TEST(ReplaceElements, WritesOrRefuses) {
  const struct {
    Values target, index, values;
    Zerror status;
    Values after;
  } cases[] = {
      {{1, 2, 3}, {2, 0}, {30, 10}, 2, {10, 2, 30}},
      {{1, 2, 3}, {0, 1, 2}, {7}, 2, {7, 7, 7}},
      {{1, 2}, {1, 1}, {10, 20}, 2, {1, 20}},
      {{1, 2}, {3, 0}, {"s"}, 2, {"s", 2, 0, "s"}},
      {{}, {2}, {1.5}, 2, {0.0, 0.0, 1.5}},
      {{1, 2, 3}, {0, 1.0, 2}, {"a", 2.5, 4}, 2, {"a", 2.5, 4}},
      {{"a", 1, "b"}, {0, 2}, {5, 0.5}, 2, {5, 1, 0.5}},  // and the strings do not leak
      {{}, {}, {}, 2, {}},
      {{}, {}, {1}, 2, {}},
      {{1}, {0, 1, 2}, {1, 2}, 1402, {1}},
      {{1}, {0}, {}, 1402, {1}},
      {{1}, {5, -2}, {9}, 1402, {1}},
      {{1}, {5, -2.0}, {9}, 1302, {1}},
      {{1}, {5, 1.5}, {9}, 1202, {1}},
      {{1}, {std::nan("")}, {9}, 1202, {1}},
      {{1}, {"0"}, {9}, 1202, {1}},
      {{1}, {INT64_MAX}, {9}, 1302, {1}},
      {{1}, {0x1p63}, {9}, 1302, {1}},
      {{1}, {HUGE_VAL}, {9}, 1302, {1}},
      {{1}, {INT64_MAX - 1}, {9}, standin::kOutOfMemory, {1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.index));
    Tuple target(c.target), index(c.index), values(c.values);
    EXPECT_EQ(replace_elements(&target, &index, &values), c.status);
    EXPECT_EQ(values_of(target), c.after);
  }
}

TEST(ReplaceElements, RewritesRealPositionsAsIntegers) {
  Tuple target{1, 2, 3}, index{2.0, 0.0}, values{9};
  EXPECT_OK(replace_elements(&target, &index, &values));
  EXPECT_EQ(values_of(index), (Values{2, 0}));
}

TEST(ReplaceElements, RefusesValuesOfNoType) {
  Tuple target{1}, index{0}, values;
  F_create_tuple(&values, 1);
  EXPECT_EQ(replace_elements(&target, &index, &values), 1202u);
}

TEST(ReplaceElements, ReadsTheTargetAsItWasWhenItIsAlsoIndexOrValues) {
  for (const bool by_value : {false, true}) {
    SCOPED_TRACE(by_value ? "through a record that shares its storage" : "itself");
    const auto replace = [&](const Values& initial, Ztuple* index, Ztuple* values) {
      Tuple target(initial);
      Ztuple shared = target;
      Ztuple* alias = by_value ? &shared : &target;
      EXPECT_OK(replace_elements(&target, index ? index : alias, values ? values : alias));
      return values_of(target);
    };
    Tuple large{1000}, reversed{5, 1, 0}, twice{0, 1};
    EXPECT_EQ(replace({1, 4, 0}, nullptr, &large), (Values{1000, 1000, 0, 0, 1000}));
    EXPECT_EQ(replace({2.0, 2.0}, nullptr, &large), (Values{2.0, 2.0, 1000}));
    EXPECT_EQ(replace({"a", "b", "c"}, &reversed, nullptr), (Values{"c", "b", "c", "", "", "a"}));
    EXPECT_EQ(replace({"the only one"}, &twice, nullptr), (Values{"the only one", "the only one"}));
    EXPECT_EQ(replace({1, 2, 0}, nullptr, nullptr), (Values{0, 1, 2}));
  }
}

TEST(ReplaceElements, ValuesMayShareTheArrayOfARealIndex) {
  Tuple target, index{1.0, 0.0};
  const Ztuple values = index;
  EXPECT_OK(replace_elements(&target, &index, &values));
  EXPECT_EQ(values_of(target), (Values{0.0, 1.0}));
}

TEST(ReplaceElements, ReportsEveryFailureOfTheCore) {
  sweep_failures(kAcquisitions, [](Trial& trial) {
    Tuple target{1, 2}, index{0.0, 5.0, 1.0}, values{2.5, "s", 3};
    trial.succeeds([&] { return replace_elements(&target, &index, &values); });
  });
  sweep_failures(kAcquisitions, [](Trial& trial) {
    Tuple all_three{1, 5, 0};
    trial.succeeds([&] { return replace_elements(&all_three, &all_three, &all_three); });
  });
}

}  // namespace
