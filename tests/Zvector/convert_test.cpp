/*
 * Checks both conversions between vectors and tuples: joining the leaves of a vector into one flat
 * tuple, and cutting a flat tuple into the leaves of a one-dimensional vector. Two tables pair
 * inputs with the expected content and status. The remaining tests hand in elements without a
 * known type and make a string allocation fail, then look at what is left in the output and which
 * sites were named.
 */
#include "support/vectors.h"

namespace {

TEST(Flatten, JoinsTheLeavesDepthFirst) {
  const struct {
    std::vector<Leaf> leaves;
    Values flat;
    // None if there are no elements, the common type if all leaves agree, otherwise mixed.
    std::uint32_t type;
  } cases[] = {
      {{}, {}, ZTYPE_NONE},
      {{{{1, 1}, {}}}, {}, ZTYPE_NONE},
      {{{{0, 1}, {"only"}}}, {"only"}, ZTYPE_STRING},
      {{{{0, 0}, {1, 2}}, {{0, 1}, {3}}, {{2, 0}, {4}}}, {1, 2, 3, 4}, ZTYPE_INTEGER},
      {{{{0, 0}, {"a"}}, {{1, 0}, {"b", "c"}}}, {"a", "b", "c"}, ZTYPE_STRING},
      {{{{0, 0}, {.5}}, {{0, 1}, {"s"}}, {{1, 0}, {1, "t"}}, {{1, 1}, {2}}},
       {.5, "s", 1, "t", 2},
       ZTYPE_MIXED},
  };
  for (const auto& c : cases) {
    Ztuple flat = garbage_tuple();
    ASSERT_OK(V_convert_vector_to_tuple(tuple_vector(2, c.leaves), &flat));
    EXPECT_EQ(values_of(flat), c.flat);
    EXPECT_EQ(flat.type, c.type);
    // A tuple with capacity 0 must point its data at itself, so this has to look at `flat` and not
    // at a copy of it.
    EXPECT_TRUE(flat.capacity != 0 || flat.data == &flat);
    F_destroy_tuple(&flat);
  }
}

TEST(Cut, MakesPiecesOrRefusesTheLengths) {
  const struct {
    // A single length repeats, the last piece taking the rest: 5 elements by 2 give 2, 2 and 1.
    // Several lengths must add up to the element count, and none may be negative, so {5, -2} is
    // refused for 3 elements. So is {INT64_MAX, INT64_MAX, 5}, whose sum is 2^64 + 3 and would
    // wrap to 3.
    Values tuple, lengths;
    Zerror status;
    const char* text;
  } cases[] = {
      {{1, 2, 3, 4, 5}, {2}, 2, "tv,1{[1,2],[3,4],[5]}"},
      {{1, 2, 3, 4}, {2}, 2, "tv,1{[1,2],[3,4]}"},
      {{1, 2}, {INT64_MAX}, 2, "tv,1{[1,2]}"},
      {{"only"}, {0, 1, 0}, 2, "tv,1{[],['only'],[]}"},
      {{1, "a", 2.5}, {1, 2}, 2, "tv,1{[1],['a',2.5]}"},
      {{}, {}, 2, "tv,1{}"},
      {{}, {-1}, 2, "tv,1{}"},
      {{1}, {}, 1402, "{?}"},
      {{1, 2}, {0}, 1302, "{?}"},
      {{1, 2}, {-1}, 1302, "{?}"},
      {{1, 2, 3}, {1, 1}, 1302, "{?}"},
      {{1, 2, 3}, {5, -2}, 1302, "{?}"},
      {{1, 2, 3}, {-2, 5}, 1302, "{?}"},
      {{1, 2, 3}, {INT64_MAX, INT64_MAX, 5}, 1302, "{?}"},
      {{1, 2, 3}, {1.0, 2.0}, standin::kWrongType, "{?}"},
  };
  const Vector other = tuple_vector(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.lengths));
    // Starts as the handle of a live vector, so a refusal passes only if it resets the result to
    // null, which prints as {?}.
    Zvector result = other;
    EXPECT_EQ(V_convert_tuple_to_vector_1d(Tuple(c.tuple), Tuple(c.lengths), &result), c.status);
    EXPECT_EQ(text_of(Vector(result)), c.text);
  }
}

TEST(Conversion, ElementsOfNoKnownTypeAreRefusedBothWays) {
  Tuple untyped, mixed{"placed first", 1};
  F_create_tuple(&untyped, 2);
  // The string before this element is valid, so a conversion going front to back has already
  // placed it when it must refuse.
  static_cast<Zcpar*>(mixed.data)[1].type = ZTYPE_NONE;
  for (const Tuple* tuple : {&untyped, &mixed}) {
    const Vector v = list_of({"a"});
    ASSERT_OK(V_set_vector_tuple(v, Tuple{1}, *tuple));
    Ztuple flat;
    EXPECT_EQ(V_convert_vector_to_tuple(v, &flat), 2400u);
    EXPECT_TRUE(is_in_empty_state(flat));

    Zvector cut;
    EXPECT_EQ(V_convert_tuple_to_vector_1d(*tuple, Tuple{2}, &cut), 2400u);
    EXPECT_EQ(cut, nullptr);
  }
}

TEST(Conversion, StringsAndTheirRollbackNameTheirSitesToTheChecker) {
  ZTraceMemory = 1;
  const struct {
    Values first, second;
    const char *allocation, *rollback;
  } cases[] = {
      {{}, {"a", "b"}, "Zctuple:1425", "Zctuple:1431"},
      {{1}, {"a", "b"}, "Zctuple:1445", "Zctuple:1454"},
      {{}, {"a", 1, "b"}, "Zctuple:1497", "Zctuple:1508"},
  };
  for (const auto& c : cases) {
    const Vector v = tuple_vector(1, {{{0}, c.first}, {{1}, c.second}});
    Spy spy;
    // The first string is copied and the second allocation fails, so the sites read: allocation,
    // failed allocation, release of the first copy.
    spy.fail("ZXAllocGeneral", kInjected, 2);
    Ztuple flat;
    EXPECT_EQ(V_convert_vector_to_tuple(v, &flat), kInjected);
    EXPECT_EQ(spy.sites(), (Names{c.allocation, c.allocation, c.rollback}));
  }
}

}  // namespace
