/*
 * Exercises the vector operations one behaviour at a time, from creation and refused arguments to
 * growth, copying, insertion, removal, concatenation, equality and the sites of allocations. The
 * tests build small vectors, change them and compare their printed text: tv,2{{[1,2]},{}} is a
 * tuple vector of dimension 2 whose first row holds one leaf and whose second is empty, and ov
 * marks object vectors. A path is a tuple of indices from the root down, and kRoot as a path
 * addresses the vector itself.
 */
#include "support/vectors.h"

namespace {

TEST(Vector, ANewOneReportsItsKindAndDimension) {
  Zlong dim, length;
  int32_t tuples, objects;
  EXPECT_OK(V_vector_dim(tuple_vector(3), &dim));
  // The length counts the entries directly under the root, while the dimension is the number of
  // indices in a full path to a leaf.
  EXPECT_OK(V_vector_length(list_of({1, 2}), &length));
  EXPECT_OK(V_vector_type(tuple_vector(1), &tuples));
  EXPECT_OK(V_vector_type(object_vector(1), &objects));
  EXPECT_EQ((Values{dim, length, tuples, objects}), (Values{3, 2, 0x5EC0001, 0x5EC0003}));
}

TEST(Vector, FaultyArgumentsGiveTheirStatusAndChangeNothing) {
  // `t` has two rows and dimension 2, `o` is empty with the same dimension. So p1 stops at a row,
  // p2 is a full leaf path, and x lies past the end.
  const Vector t = nested(), t1 = list_of({1}), t3 = tuple_vector(3), o = object_vector(2);
  const Tuple p1{0}, p2{0, 0}, x{5};
  const Zobject obj = ZOBJECT_EMPTY;
  // Shared by all the refused calls below and checked once at the end, so no call in the list may
  // succeed in storing a vector here.
  Zvector v = nullptr;
  Zobject key;
  Ztuple tuple;
  Zlong n;
  int8_t equal;

#define CASE(status, call) EXPECT_EQ(call, status##u)
  // Without an output pointer there is nothing to do: the call returns 2, as successful calls do,
  // and does not object to the dimension -3.
  CASE(2, V_create_tuple_vector(-3, nullptr));
  CASE(2411, V_create_tuple_vector(0, &v));
  CASE(2411, V_create_obj_vector(-3, &v));
  CASE(2, V_destroy_vector(nullptr));
  CASE(2, V_copy_vector(nullptr, nullptr));
  CASE(1301, V_copy_vector(nullptr, &v));
  CASE(2, V_concat_vector(nullptr, nullptr, nullptr));
  CASE(1301, V_concat_vector(t, nullptr, &v));
  CASE(1202, V_concat_vector(t, o, &v));
  CASE(1402, V_concat_vector(t, t1, &v));

  CASE(1301, V_clear_vector(nullptr, p1));
  CASE(1402, V_clear_vector(t, p2));
  CASE(1301, V_set_vector_elem(nullptr, p1, nullptr));
  CASE(1303, V_set_vector_elem(t, p1, nullptr));
  CASE(1203, V_set_vector_elem(t, p1, o));
  // The path length plus the dimension of the element must equal the dimension of the vector. Here
  // 0 + 1 falls short of 2; the next two cases, 0 + 3 and 1 + 2, exceed it and get another status.
  CASE(1402, V_set_vector_elem(t, kRoot, t1));
  CASE(2411, V_set_vector_elem(t, kRoot, t3));
  CASE(2411, V_set_vector_elem(t, p1, t));
  CASE(1301, V_set_vector_obj(obj, nullptr, p2));
  CASE(1202, V_set_vector_obj(obj, t, p1));
  CASE(1403, V_set_vector_obj(obj, o, p1));
  CASE(1301, V_set_vector_tuple(nullptr, p2, x));
  CASE(1201, V_set_vector_tuple(o, p1, x));
  CASE(1402, V_set_vector_tuple(t, p1, x));
  CASE(1302, V_set_vector_tuple(t, Tuple({0, -1}), x));
  CASE(1302, V_set_vector_tuple(t, Tuple({INT64_MAX, 0}), x));
  // Even at eight bytes an entry, 2^61 entries would take 2^64 bytes, more than a 64-bit size can
  // express, so the index itself is refused. The 2^50 of the next case passes that check and fails
  // later with a different status.
  CASE(1302, V_set_vector_tuple(t, Tuple({0, INT64_C(1) << 61}), x));
  CASE(9003, V_set_vector_tuple(t, Tuple({0, INT64_C(1) << 50}), x));
  CASE(1301, V_set_vector_tuple_elem(nullptr, p2, x, x));
  CASE(1201, V_set_vector_tuple_elem(o, p2, x, x));
  CASE(1402, V_set_vector_tuple_elem(t, p1, x, x));
  // Positions may be floats only if they are whole numbers; 2.0 is accepted in a later test.
  CASE(1202, V_set_vector_tuple_elem(t, p2, Tuple{0.5}, x));

  CASE(1301, V_get_vector_elem(nullptr, p1, &v));
  CASE(1303, V_get_vector_elem(t, p1, nullptr));
  CASE(1402, V_get_vector_elem(t, p2, &v));
  // Reading past the end is an error, whereas writing there grows the vector.
  CASE(1302, V_get_vector_elem(t, Tuple{2}, &v));
  CASE(1302, V_get_vector_obj(&key, nullptr, p2));
  CASE(1301, V_get_vector_obj(nullptr, o, p2));
  CASE(1202, V_get_vector_obj(&key, t, p2));
  CASE(1403, V_get_vector_obj(&key, o, p1));
  CASE(1302, V_get_vector_obj(&key, o, p2));
  CASE(1301, V_get_vector_tuple(nullptr, p2, nullptr));
  CASE(1303, V_get_vector_tuple(o, p2, nullptr));
  CASE(1201, V_get_vector_tuple(o, p1, &tuple));
  CASE(1402, V_get_vector_tuple(t, p1, &tuple));
  CASE(1302, V_get_vector_tuple(t, Tuple({1, 1}), &tuple));

  CASE(1301, V_insert_vector_elem(nullptr, kRoot, p1, nullptr));
  CASE(1304, V_insert_vector_elem(t, kRoot, p1, nullptr));
  CASE(1204, V_insert_vector_elem(t, kRoot, p1, o));
  // An inserted element sits one level below the path, so path length, 1 and its dimension must
  // add up to 2. Here they give 3.
  CASE(1402, V_insert_vector_elem(t, kRoot, p1, t));
  CASE(1403, V_insert_vector_elem(t, kRoot, p2, t1));
  CASE(1302, V_insert_vector_elem(t, kRoot, Tuple{INT64_MAX}, t1));
  CASE(1302, V_insert_vector_obj(obj, nullptr, p1, p1));
  CASE(1202, V_insert_vector_obj(obj, t, p1, p1));
  CASE(1403, V_insert_vector_obj(obj, o, p2, p1));
  CASE(1404, V_insert_vector_obj(obj, o, p1, kRoot));
  CASE(1301, V_insert_vector_tuple(nullptr, p1, p1, x));
  CASE(1201, V_insert_vector_tuple(o, p1, p1, x));
  CASE(1402, V_insert_vector_tuple(t, p2, p1, x));
  CASE(1403, V_insert_vector_tuple(t, p1, kRoot, x));
  CASE(1302, V_insert_vector_tuple(t, p1, Tuple{-1}, x));
  CASE(1301, V_remove_vector_elem(nullptr, p1, p1));
  CASE(1402, V_remove_vector_elem(t, p2, p1));
  CASE(1403, V_remove_vector_elem(t, p1, p2));
  // Removing what is not there counts as success, both past the end and at a negative index. Row 0
  // has two leaves, so 2 is the first free position.
  CASE(2, V_remove_vector_elem(t, p1, Tuple{2}));
  CASE(2, V_remove_vector_elem(t, p1, Tuple{-1}));

  CASE(1301, V_vector_dim(nullptr, &n));
  CASE(1302, V_vector_dim(t, nullptr));
  CASE(1302, V_vector_length(t, nullptr));
  CASE(1302, V_vector_type(t, nullptr));
  CASE(1301, V_sub_vector_length(nullptr, p1, &n));
  CASE(1303, V_sub_vector_length(t, p1, nullptr));
  CASE(1402, V_sub_vector_length(t, p2, &n));
  CASE(1302, V_sub_vector_length(t, x, &n));
  CASE(1301, V_vector_equal(nullptr, nullptr, &equal));
  CASE(1302, V_vector_equal(t, nullptr, &equal));
  CASE(1303, V_vector_equal(t, t, nullptr));

  CASE(1301, V_convert_vector_to_tuple(nullptr, &tuple));
  CASE(1201, V_convert_vector_to_tuple(o, &tuple));
  CASE(1302, V_convert_vector_to_tuple(t, nullptr));
  CASE(1303, V_convert_tuple_to_vector_1d(x, x, nullptr));
#undef CASE

  EXPECT_EQ(v, nullptr);
  // Nothing in this test sets `equal`, so the 0 must come from the refused comparisons.
  EXPECT_EQ(equal, 0);
  EXPECT_EQ(text_of(t), kNested);
  EXPECT_EQ(text_of(o), "ov,2{}");
}

TEST(Vector, WritingGrowsAlongThePath) {
  EXPECT_EQ(text_of(tuple_vector(1, {{{3}, {7}}})), "tv,1{[],[],[],[7]}");
  // Growth happens on both levels: rows 0 to 2 are created, then position 0 of the last row, which
  // stays an undefined object.
  EXPECT_EQ(text_of(object_vector(2, {{2, 1}})), "ov,2{{},{},{undef_obj,image}}");

  const Vector v = nested();
  EXPECT_OK(V_clear_vector(v, Tuple{2}));
  // The path is grown before the removal looks for its element, so row 3 appears although there
  // was nothing to remove. Clearing row 2 created that row in the same way.
  EXPECT_OK(V_remove_vector_elem(v, Tuple{3}, Tuple{0}));
  EXPECT_EQ(text_of(v), "tv,2{{[1,2],[3]},{['a']},{},{}}");
}

TEST(Vector, LeavesHoldCopiesAndGiveCopies) {
  const Vector tuples = nested(), objects = object_vector(1, {{1}});
  EXPECT_OK(V_set_vector_tuple(tuples, Tuple({1, 0}), Tuple({"b", 2.5})));
  EXPECT_OK(V_set_vector_obj(image(9), objects, Tuple{1}));

  Tuple tuple;
  // `none` starts at 77, so the 0 expected below proves that reading an undefined object writes
  // the output.
  Object object, none(77);
  EXPECT_OK(V_get_vector_tuple(tuples, Tuple({1, 0}), &tuple));
  EXPECT_OK(V_get_vector_obj(&object.key, objects, Tuple{1}));
  EXPECT_OK(V_get_vector_obj(&none.key, objects, Tuple{0}));
  // Both vectors are emptied before the outputs are checked, so outputs that shared memory with
  // the leaves would fail.
  EXPECT_OK(V_clear_vector(tuples, kRoot));
  EXPECT_OK(V_clear_vector(objects, kRoot));

  EXPECT_EQ(values_of(tuple), (Values{"b", 2.5}));
  EXPECT_TRUE(same_object(object, image(9)));
  EXPECT_EQ(none.key, 0);
  EXPECT_EQ(text_of(tuples), "tv,2{}");
}

TEST(Vector, ElementsOfALeafAreReplacedWithoutTouchingThePositions) {
  const Vector v = tuple_vector(1);
  // Position 2 receives 7 and position 0 receives 8, and the gap between them is filled with 0.
  // The positions are floats on purpose: they have to be turned into integers for the call, and
  // the caller's tuple must not show it.
  const Tuple positions{2.0, 0.0};
  EXPECT_OK(V_set_vector_tuple_elem(v, Tuple{0}, positions, Tuple({7, 8})));
  EXPECT_EQ(text_of(v), "tv,1{[8,0,7]}");
  EXPECT_EQ(values_of(positions), (Values{2.0, 0.0}));
}

TEST(Vector, SubVectorsAreSetAndReadAsDeepCopies) {
  const Vector v = nested();
  Vector whole, part;
  Zlong length;
  EXPECT_OK(V_copy_vector(v, &whole.handle));
  EXPECT_OK(V_get_vector_elem(v, Tuple{0}, &part.handle));
  EXPECT_OK(V_sub_vector_length(v, Tuple{1}, &length));
  EXPECT_EQ(length, 1);

  EXPECT_OK(V_set_vector_elem(v, Tuple{0}, tuple_vector(1)));
  EXPECT_OK(V_set_vector_elem(v, Tuple{1}, list_of({4, 5, 6})));
  EXPECT_EQ(text_of(v), "tv,2{{},{[4],[5],[6]}}");
  // `part` was read before row 0 was replaced and must still show the old leaves.
  EXPECT_EQ(text_of(part), "tv,1{[1,2],[3]}");

  EXPECT_OK(V_set_vector_elem(v, kRoot, whole));
  // Source and target are the same vector, so the content has to be copied before the old leaves
  // are dropped.
  EXPECT_OK(V_set_vector_elem(v, kRoot, v));
  EXPECT_EQ(text_of(v), kNested);
}

TEST(Vector, InsertionShiftsAppendsOrFillsAGap) {
  const std::pair<int, const char*> cases[] = {{0, "tv,1{[9],[1],[2]}"},
                                               {1, "tv,1{[1],[9],[2]}"},
                                               {2, "tv,1{[1],[2],[9]}"},
                                               {4, "tv,1{[1],[2],[],[],[9]}"}};
  // Position 2 equals the length and appends. Position 4 lies beyond it, so 2 and 3 are filled
  // with empty leaves first.
  for (const auto& [position, after] : cases) {
    const Vector v = list_of({1, 2});
    EXPECT_OK(V_insert_vector_tuple(v, kRoot, Tuple{position}, Tuple{9}));
    EXPECT_EQ(text_of(v), after);
  }

  const Vector objects = object_vector(2);
  // Inserting at 1 into an empty vector creates an empty row 0 as the gap. The next call fills
  // that row at position 1, leaving an undefined object before it.
  EXPECT_OK(V_insert_vector_elem(objects, kRoot, Tuple{1}, object_vector(1, {{0}})));
  EXPECT_OK(V_insert_vector_obj(region(), objects, Tuple{0}, Tuple{1}));
  EXPECT_EQ(text_of(objects), "ov,2{{undef_obj,region},{image}}");
}

TEST(Vector, RemovalClosesTheGap) {
  const Vector v = list_of({"a", "b", "c"});
  // The steps work on the same vector, so each position refers to the list as already shortened:
  // after "b" is gone, "c" has moved to 1 and goes next.
  for (const auto& [position, after] :
       {std::pair{1, "tv,1{['a'],['c']}"}, {1, "tv,1{['a']}"}, {0, "tv,1{}"}}) {
    EXPECT_OK(V_remove_vector_elem(v, kRoot, Tuple{position}));
    EXPECT_EQ(text_of(v), after);
  }
}

TEST(Vector, ConcatenationCopiesBothEvenIfTheyAreOne) {
  const Vector v = list_of({1, 2});
  Vector joined, doubled;
  EXPECT_OK(V_concat_vector(v, list_of({3}), &joined.handle));
  EXPECT_OK(V_concat_vector(v, v, &doubled.handle));
  EXPECT_EQ(text_of(joined), "tv,1{[1],[2],[3]}");
  EXPECT_EQ(text_of(doubled), "tv,1{[1],[2],[1],[2]}");
}

bool equal(Zvector a, Zvector b) {
  // Neither 0 nor 1, so a verdict that was not written is caught.
  int8_t verdict = 77;
  EXPECT_OK(V_vector_equal(a, b, &verdict));
  EXPECT_TRUE(verdict == 0 || verdict == 1);
  return verdict == 1;
}

TEST(Vector, EqualityComparesKindShapeAndLeaves) {
  EXPECT_TRUE(equal(nested(), nested()));
  EXPECT_TRUE(equal(tuple_vector(2), tuple_vector(2)));
  // Both are empty, so the dimension alone makes the difference, as the kind does in the next
  // line.
  EXPECT_FALSE(equal(tuple_vector(1), tuple_vector(2)));
  EXPECT_FALSE(equal(tuple_vector(1), object_vector(1)));
  EXPECT_FALSE(equal(list_of({1}), list_of({1, 2})));
  EXPECT_FALSE(equal(list_of({0, 2}), list_of({1, 2})));

  const Vector a = object_vector(1, {{0}}), b = object_vector(1, {{0}});
  EXPECT_TRUE(equal(a, b));
  V_set_vector_obj(image(2), b, Tuple{0});
  EXPECT_FALSE(equal(a, b));
}

TEST(Vector, UndefinedObjectsAreComparedWithoutTheCore) {
  // `gap` has an undefined object at 0 and an image at 1, `full` has images at both.
  const Vector gap = object_vector(1, {{1}}), full = object_vector(1, {{0}, {1}});
  const Spy spy;
  EXPECT_FALSE(equal(gap, full));
  EXPECT_FALSE(equal(full, gap));
  // An undefined object against a defined one settles the answer at the first pair, before any
  // pair of images has to be compared.
  EXPECT_EQ(spy.count("ZCreateZProc"), 0);
  EXPECT_TRUE(equal(gap, gap));
  // The undefined pair counts as equal without a process; only the pair of images at position 1
  // needs one.
  EXPECT_EQ(spy.count("ZCreateZProc"), 1);
}

TEST(Vector, EveryAllocationNamesItsSiteToTheChecker) {
  ZTraceMemory = 1;
  // Created before the Spy, so that their own allocations stay out of its list.
  const Vector element = list_of({1}), objects = object_vector(1);
  Spy spy;
  Zvector v, copy;
  V_create_tuple_vector(1, &v);
  V_set_vector_tuple(v, Tuple{0}, kRoot);
  V_set_vector_elem(v, kRoot, element);
  V_copy_vector(v, &copy);
  V_clear_vector(copy, kRoot);
  V_destroy_vector(copy);
  V_destroy_vector(v);
  V_set_vector_obj(ZOBJECT_EMPTY, objects, Tuple{0});
  V_remove_vector_elem(objects, kRoot, Tuple{0});

  // One failure for each of the three calls below: every call initializes one mutex for its new
  // node, fails there and has to release the node again.
  for (int nth = 1; nth <= 3; ++nth) spy.fail("ZpThreadMutexInit", kInjected, nth);
  V_create_obj_vector(1, &v);
  V_insert_vector_obj(ZOBJECT_EMPTY, objects, kRoot, Tuple{0});
  V_insert_vector_tuple(element, kRoot, Tuple{0}, kRoot);

  Names expected;
  // The numbers follow the calls in order. Creation gives 154, the first leaf 310 and 187,
  // replacing the content 275, 521 and 187, and so on. The last six are pairs, 154 with 159, 170
  // with 177 and 187 with 194: an allocation and the release that undoes it after the failed
  // mutex.
  for (const int line : {154, 310, 187, 275, 521, 187, 154, 427, 187, 275, 373, 241, 275, 236,  //
                         241, 310, 170, 259, 310, 154, 159, 170, 177, 187, 194}) {
    expected.push_back("Zvector:" + std::to_string(line));
  }
  EXPECT_EQ(spy.sites(), expected);
}

}  // namespace
