#include <cstring>
#include <thread>

#include "support/core.h"

#define HERE "client.c", 12

namespace {

TEST(Tuple, NumbersAreWrittenInPlaceWithoutAnyCall) {
  Tuple integers{1, 2, 3}, mixed{1, "a"}, reals;
  ASSERT_GE(integers.capacity, 4);
  F_create_tuple_type(&reals, 0, ZTYPE_REAL);
  Ztuple single;

  const Spy spy;
  Mset_i(&integers, 9, 1, HERE);
  F_set_i(&integers, 7, 3);
  Mset_d(&mixed, 2.5, 0, HERE);
  Mset_d(&reals, 0.5, 0, HERE);
  F_create_tuple_i(&single, 4);
  EXPECT_EQ(spy.functions(), Names{});

  EXPECT_EQ(values_of(integers), (Values{1, 9, 3, 7}));
  EXPECT_EQ(values_of(mixed), (Values{2.5, "a"}));
  EXPECT_EQ(values_of(reals), Values{0.5});
  EXPECT_EQ(reals.capacity, 0);
}

TEST(Tuple, ARecordCopiedByValueHasItsOwnInlineElement) {
  Ztuple original;
  F_create_tuple_i(&original, 1);
  Ztuple copy = original;
  F_set_i(&copy, 2, 0);
  EXPECT_EQ(original.value.integer, 1);
  EXPECT_EQ(copy.value.integer, 2);
}

TEST(Tuple, OtherTypesAreWrittenByTheCore) {
  Tuple tuple;
  Mcreate_tuple(&tuple, 3, HERE);
  const Spy spy;
  Mset_i(&tuple, 1, 0, HERE);
  Mset_d(&tuple, 2.5, 1, HERE);
  Mset_s(&tuple, "x", 2, HERE);
  EXPECT_EQ(spy.functions(), (Names{"ZctSetL", "ZctSetD", "ZctSetS"}));
  EXPECT_EQ(values_of(tuple), (Values{1, 2.5, "x"}));
  EXPECT_EQ(Mget_type(&tuple, 1, HERE), ZTYPE_REAL);
}

TEST(Tuple, CheckedCreationOfAShortTupleTakesNoHandleAndCannotFail) {
  Tuple a, b, c;
  Spy spy;
  spy.fail("ZctCreateElem");
  Mcreate_tuple(&a, 1, HERE);
  F_create_tuple(&b, 1);
  Mcreate_tuple(&c, 2, HERE);
  EXPECT_EQ(spy.calls()[0].handle, nullptr);
  EXPECT_EQ(spy.calls()[1].handle, ZTSProcHandle());
  EXPECT_EQ(spy.calls()[2].handle, ZTSProcHandle());
}

TEST(Tuple, CheckedFunctionsAcceptTheHighestTypeAndTheLowestLength) {
  Tuple tuple;
  Mcreate_tuple_type(&tuple, 2, ZTYPE_MIXED, HERE);
  EXPECT_TRUE(tuple.type == ZTYPE_MIXED && tuple.count == 2);
  Mresize_tuple(&tuple, 0, HERE);
  EXPECT_EQ(tuple.count, 0);
}

TEST(Tuple, UncheckedCreationClampsAndReturnsTheCoresStatus) {
  Tuple negative, high, low, huge;
  EXPECT_OK(F_create_tuple(&negative, -5));
  EXPECT_EQ(negative.count, 0);
  EXPECT_OK(F_create_tuple_type(&high, 3, 12));
  EXPECT_EQ(high.type, ZTYPE_MIXED);
  EXPECT_EQ(F_create_tuple_type(&low, 3, -1), standin::kWrongType);
  EXPECT_EQ(F_create_tuple(&huge, INT64_MAX), standin::kOutOfMemory);
}

TEST(Tuple, ACopyIsIndependentAndOverwritesGarbage) {
  Tuple source{"a", 1};
  Ztuple copy = garbage_tuple();
  ASSERT_OK(F_copy_tuple(&source, &copy));
  F_set_s(&source, "b", 0);
  EXPECT_EQ(values_of(copy), (Values{"a", 1}));
  Mdestroy_tuple(&copy, HERE);
  EXPECT_TRUE(is_in_empty_state(copy));
}

TEST(Tuple, CopyingOrAttachingOntoItselfChangesNothing) {
  Tuple tuple{"a", 1};
  Mcopy_tuple(&tuple, &tuple, HERE);
  EXPECT_OK(F_copy_tuple(&tuple, &tuple));
  Mattach_tuple(&tuple, &tuple, HERE);
  F_attach_tuple(&tuple, &tuple);
  EXPECT_EQ(values_of(tuple), (Values{"a", 1}));
}

TEST(Tuple, AttachingReleasesTheDestinationAndTakesOverTheSource) {
  Tuple destination{"old", "values"};
  Ztuple source;
  F_create_tuple_s(&source, "new");
  Mattach_tuple(&source, &destination, HERE);
  EXPECT_EQ(destination.value.string, source.value.string);
  EXPECT_EQ(destination.data, &destination);
  EXPECT_EQ(destination.owns_strings, 1u);
}

TEST(Tuple, ReuseAcceptsTheTuplesOwnString) {
  Tuple checked{"a", "the tuple's own"}, unchecked{"a", "the tuple's own"};
  const Spy spy;
  Mreuse_tuple_s(&checked, F_get_s(&checked, 1), HERE);
  F_reuse_tuple_s(&unchecked, F_get_s(&unchecked, 1));
  EXPECT_EQ(spy.functions(), (Names{"ZXAlloc", "ZctClearElem", "ZXAlloc", "ZctClearElem"}));
  EXPECT_EQ(values_of(checked), Values{"the tuple's own"});
  EXPECT_EQ(values_of(unchecked), Values{"the tuple's own"});
}

TEST(Tuple, TheCounterFollowsCheckedSingleValuesAndDestruction) {
  const Zlong before = num_tuple();
  Ztuple a, b, c, uncounted;
  Mcreate_tuple_i(&a, 1, HERE);
  Mcreate_tuple_d(&b, 1, HERE);
  Mcreate_tuple_s(&c, "s", HERE);
  Mreuse_tuple_i(&c, 1, HERE);
  Mcreate_tuple(&uncounted, 5, HERE);
  EXPECT_EQ(num_tuple(), before + 3);
  for (Ztuple* tuple : {&a, &b, &c, &uncounted}) Mdestroy_tuple(tuple, HERE);
  EXPECT_EQ(num_tuple(), before - 1);

  const auto create_many = [] {
    Ztuple tuple;
    for (int i = 0; i < 10000; ++i) Mcreate_tuple_i(&tuple, i, HERE);
  };
  std::thread other(create_many);
  create_many();
  other.join();
  EXPECT_EQ(num_tuple(), before - 1 + 20000);
}

TEST(Tuple, ReservedStringsReplaceWhatTheTupleOwnsButNeverTheDefault) {
  ZTraceMemory = 1;  // a buffer that is too short breaks its fence
  Tuple strings, mixed{1, "old", 2};
  Mcreate_tuple_type(&strings, 3, ZTYPE_STRING, HERE);
  static_cast<Zcpar*>(mixed.data)[2] = {{.string = s_default}, ZTYPE_STRING};

  const Spy spy;
  for (const Zlong index : {0, 1, 1}) Mset_s_len(&strings, 3, index, HERE);
  for (const Zlong index : {0, 1, 2}) Mset_s_len(&mixed, 3, index, HERE);
  EXPECT_EQ(spy.count("ZXFreeMemCheck"), 2);
  EXPECT_EQ(spy.sites(), Names(8, "client.c:12"));

  std::strcpy(Mget_s(&strings, 1, HERE), "abc");
  EXPECT_EQ(values_of(strings), (Values{"", "abc", ""}));
  EXPECT_EQ(values_of(mixed), (Values{"", "", ""}));
  EXPECT_OK(F_destroy_tuple(&strings));
}

TEST(Tuple, AReservedStringLeavesABorrowedOneAlone) {
  char borrowed[] = "not the tuple's";
  Tuple tuple;
  static_cast<Ztuple&>(tuple) = {{.string = borrowed}, ZTYPE_STRING, 1, 0, 0, &tuple};
  Mset_s_len(&tuple, 0, 0, HERE);
  EXPECT_EQ(values_of(tuple), Values{""});
}

TEST(Tuple, InitStringCopiesAndFallsBackOnTheCoresDefaults) {
  Tuple strings{"a", "b", "c"}, mixed{1, 2.5, 3}, integers{1, 2};
  Spy spy;
  spy.fail("ZXAllocGeneral", kInjected, 1).fail("ZXAllocGeneral", kInjected, 2);
  F_init_s(&strings, "lost", 3);
  F_init_s(&mixed, "lost", 3);
  F_init_s(&mixed, "copy", 0);
  F_init_s(&integers, "by the core", 1);
  EXPECT_EQ(F_get_s(&strings, 3), s_default);
  EXPECT_EQ(values_of(mixed), (Values{"copy", 2.5, 3, cpar_default.value.integer}));
  EXPECT_EQ(values_of(integers), (Values{1, "by the core"}));
  EXPECT_EQ(spy.sites(), (Names{"Zctuple:1077", "Zctuple:1202", "Zctuple:1202"}));
}

TEST(Tuple, UncheckedBuffersNameTheirSitesToTheChecker) {
  ZTraceMemory = 1;
  Tuple single, strings, mixed{1, 2.5}, integers{1};
  F_create_tuple_type(&strings, 1, ZTYPE_STRING);
  const Spy spy;
  F_create_tuple_s(&single, "a");
  F_reuse_tuple_s(&single, "b");
  F_init_s_len(&strings, 2, 0);
  F_init_s_len(&mixed, 2, 1);
  F_init_s_len(&integers, 2, 0);
  EXPECT_EQ(spy.sites(), (Names{"CUtil:1424", "CUtil:1473", "CUtil:1347", "CUtil:1352"}));

  std::strcpy(F_get_s(&mixed, 1), "ab");
  EXPECT_EQ(values_of(mixed), (Values{1, "ab"}));
  EXPECT_EQ(values_of(integers), Values{1});
  EXPECT_OK(F_destroy_tuple(&mixed));
}

TEST(Memory, GoesThroughTheCheckerOnlyWhileItIsOn) {
  const Spy spy;
  EXPECT_EQ(CMalloc(0, HERE), nullptr);
  CFree(nullptr, HERE);
  CFree(CMalloc(8, HERE), HERE);
  ZTraceMemory = 1;
  CFree(CMalloc(8, "a.c", 1), "b.c", 2);
  EXPECT_EQ(spy.functions(), (Names{"ZXAlloc", "ZXFree", "ZXAllocMemCheck", "ZXFreeMemCheck"}));
  EXPECT_EQ(spy.sites(), (Names{"a.c:1", "b.c:2"}));
}

}  // namespace
