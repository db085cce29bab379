// Moves a failure of the core through every vector operation.
#include "support/vectors.h"

namespace {

// Fresh for every trial. The results belong to it, whether or not the operation made them.
struct Subjects {
  Vector tuples = nested();
  Vector objects = object_vector(2, {{0, 1}, {1, 0}});
  Vector row = list_of({"x", "y"});
  Object picture = image();
  Tuple strings{"p", 1, "q"};
  // The positions serve several operations. `beyond` and `three` lie outside the two rows of
  // `tuples`, so writing there has to grow it. `three` is also a piece length and `lengths` a list
  // of them, both matching the 3 elements of `strings`; for "set tuple elem", `lengths` gives the
  // positions and `beyond` the values.
  Tuple zero{0}, three{3}, leaf{0, 0}, second_row{1, 0}, beyond{3, 2}, lengths{1, 2};

  Vector vector;
  Object object;
  Tuple tuple;
  // Zero counts as no result. The table compares vectors with themselves, where success gives 1,
  // so a verdict written by a failed comparison shows up.
  int8_t verdict = 0;

  std::string text() const { return text_of(tuples) + text_of(objects) + text_of(row); }
  bool has_result() const { return vector.handle || object.key || tuple.count || verdict; }
};

struct Operation {
  const char* name;
  // A plain function pointer: the lambdas in the table cannot capture and reach their arguments
  // and results through Subjects.
  Zerror (*run)(Subjects&);
  // False for operations that may fail with part of their change in place, such as a path already
  // grown or an old element already gone. They must still leave a vector that can be read and
  // copied.
  bool all_or_nothing = true;
};

// clang-format off
const Operation kOperations[] = {
  {"create", [](Subjects& s) { return V_create_obj_vector(1, &s.vector.handle); }},
  {"copy tuples", [](Subjects& s) { return V_copy_vector(s.tuples, &s.vector.handle); }},
  {"copy objects", [](Subjects& s) { return V_copy_vector(s.objects, &s.vector.handle); }},
  {"concat", [](Subjects& s) { return V_concat_vector(s.tuples, s.tuples, &s.vector.handle); }},
  {"get elem", [](Subjects& s) { return V_get_vector_elem(s.tuples, s.zero, &s.vector.handle); }},
  {"get tuple", [](Subjects& s) { return V_get_vector_tuple(s.tuples, s.leaf, &s.tuple); }},
  {"get obj", [](Subjects& s) { return V_get_vector_obj(&s.object.key, s.objects, s.second_row); }},
  {"grow", [](Subjects& s) { return V_clear_vector(s.tuples, s.three); }},
  {"set tuple", [](Subjects& s) { return V_set_vector_tuple(s.tuples, s.leaf, s.strings); }},
  {"insert tuple", [](Subjects& s) { return V_insert_vector_tuple(s.tuples, s.zero, s.zero, s.strings); }},
  {"insert obj", [](Subjects& s) { return V_insert_vector_obj(s.picture, s.objects, s.zero, s.three); }},
  {"insert elem", [](Subjects& s) { return V_insert_vector_elem(s.tuples, kRoot, s.three, s.row); }},
  {"equal tuples", [](Subjects& s) { return V_vector_equal(s.tuples, s.tuples, &s.verdict); }},
  {"equal objects", [](Subjects& s) { return V_vector_equal(s.objects, s.objects, &s.verdict); }},
  {"flatten", [](Subjects& s) { return V_convert_vector_to_tuple(s.tuples, &s.tuple); }},
  {"cut evenly", [](Subjects& s) { return V_convert_tuple_to_vector_1d(s.strings, s.three, &s.vector.handle); }},
  {"cut by list", [](Subjects& s) { return V_convert_tuple_to_vector_1d(s.strings, s.lengths, &s.vector.handle); }},

  {"set tuple beyond", [](Subjects& s) { return V_set_vector_tuple(s.tuples, s.beyond, s.strings); }, false},
  {"set obj beyond", [](Subjects& s) { return V_set_vector_obj(s.picture, s.objects, s.beyond); }, false},
  {"set elem", [](Subjects& s) { return V_set_vector_elem(s.tuples, s.zero, s.row); }, false},
  {"set tuple elem", [](Subjects& s) { return V_set_vector_tuple_elem(s.tuples, s.leaf, s.lengths, s.beyond); }, false},
  {"remove", [](Subjects& s) { return V_remove_vector_elem(s.tuples, kRoot, s.zero); }, false},
};
// clang-format on

TEST(VectorFailure, IsReportedAndLeavesEveryVectorWhole) {
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    sweep_failures(kAcquisitions, [&](Trial& trial) {
      // Built anew inside the trial, because a failed operation may have changed its subjects.
      Subjects s;
      const std::string before = s.text();
      // What follows concerns failures alone; an operation that got through ends its trial here.
      if (trial.succeeds([&] { return operation.run(s); })) return;

      EXPECT_FALSE(s.has_result());
      // {?} is how a null entry prints, so finding it would mean a hole in the tree.
      EXPECT_EQ(s.text().find("{?}"), std::string::npos) << s.text();
      if (operation.all_or_nothing) {
        EXPECT_EQ(s.text(), before);
      }
      Vector tuples, objects;
      // Copying visits the whole tree. An entry left half destroyed would make it fail with 2410,
      // even if the text looked right.
      EXPECT_OK(V_copy_vector(s.tuples, &tuples.handle));
      EXPECT_OK(V_copy_vector(s.objects, &objects.handle));
    });
  }
}

// Some of these failures are not reported by design, and some leave a vector half destroyed.
TEST(VectorFailure, OfALockOrAReleaseLeaksNothing) {
  const std::set<std::string> functions = {"ZpThreadMutexInit",
                                           "ZpThreadMutexLock",
                                           "ZpThreadMutexUnlock",
                                           "ZpThreadMutexDestroy",
                                           "ZXFree",
                                           "ZDeleteZProc",
                                           "ZPutRecZProcErr"};
  for (const Operation& operation : kOperations) {
    SCOPED_TRACE(operation.name);
    sweep_failures(functions, [&](Trial& trial) {
      Subjects s;
      const Zerror status = trial.attempt([&] { return operation.run(s); });
      // Such a failure may be swallowed or passed on, but no follow-up error of the library's own
      // may take its place.
      EXPECT_TRUE(status == ZSUCCESS || status == kInjected) << status;
    });
  }
}

TEST(VectorFailure, WhichFailedUnlocksAreReported) {
  // One letter for each unlock in turn, a vector's entries before its root: the failure is
  // (i)gnored, (r)eported with no result, or reported with the result (s)tored.
  const std::pair<Operation, std::string> cases[] = {
      {{"copy", [](Subjects& s) { return V_copy_vector(s.row, &s.vector.handle); }}, "iir"},
      {{"concat", [](Subjects& s) { return V_concat_vector(s.row, s.row, &s.vector.handle); }},
       "iirrrs"},
      {{"flatten", [](Subjects& s) { return V_convert_vector_to_tuple(s.row, &s.tuple); }}, "rri"},
  };
  // The row has two leaves, so a copy unlocks three times: entry, entry, root. Concatenation does
  // this for each operand, giving six letters. Only its last unlock, the root of the second
  // operand, is reported with the finished vector already stored.
  for (const auto& [operation, expected] : cases) {
    std::string outcomes;
    sweep_failures({"ZpThreadMutexUnlock"}, [&, run = operation.run](Trial& trial) {
      Subjects s;
      const bool reported = trial.attempt([&] { return run(s); }) == kInjected;
      // A trial in which the failure did not strike adds no letter, so the length of the string is
      // also the number of unlocks.
      if (trial.fired()) outcomes += !reported ? 'i' : s.has_result() ? 's' : 'r';
    });
    EXPECT_EQ(outcomes, expected) << operation.name;
  }
}

TEST(VectorFailure, ADestroyCanBeRepeated) {
  sweep_failures({"ZpThreadMutexLock", "ZpThreadMutexUnlock", "ZpThreadMutexDestroy"},
                 [](Trial& trial) {
                   Vector v = nested();
                   // After a success the vector is gone and the wrapper must forget it. After a
                   // failure the wrapper keeps the handle, and its cleanup is the repeated
                   // destroy.
                   if (trial.succeeds([&] { return V_destroy_vector(v); })) v.handle = nullptr;
                 });
}

TEST(VectorFailure, WhatAFailedDestroyLeavesIsRefusedByEveryOperation) {
  const Vector v = list_of({1, 2});
  // The locks are those of the root, the first entry and the second entry. The third one fails, so
  // the first leaf is already destroyed while the second survives. The temporary Spy lives until
  // the end of the full expression and so covers the destroy call.
  ASSERT_EQ((Spy().fail("ZpThreadMutexLock", kInjected, 3), V_destroy_vector(v)), kInjected);
  EXPECT_EQ(text_of(v), "tv,1{{?},[2]}");

  Zvector copy;
  Ztuple tuple;
  int8_t verdict;
  EXPECT_EQ(V_get_vector_tuple(v, Tuple{0}, &tuple), 2410u);
  // Overwriting does not revive a destroyed leaf; it is refused like reading.
  EXPECT_EQ(V_set_vector_tuple(v, Tuple{0}, kRoot), 2410u);
  EXPECT_EQ(V_copy_vector(v, &copy), 2410u);
  EXPECT_EQ(V_convert_vector_to_tuple(v, &tuple), 2410u);
  EXPECT_EQ(V_vector_equal(list_of({1, 2}), v, &verdict), 2410u);
}

TEST(VectorFailure, WhatStaysAfterTheOperationsThatCannotUndo) {
  const Vector removed = list_of({1, 2, 3}), set = list_of({1}), element = list_of({7, 8});
  const Vector objects = object_vector(1, {{0}});
  Spy spy;
  spy.fail("ZXRealloc");
  EXPECT_EQ(V_remove_vector_elem(removed, kRoot, Tuple{0}), kInjected);
  // The element is gone although the call reports an error: the failing reallocation comes after
  // the removal.
  EXPECT_EQ(text_of(removed), "tv,1{[2],[3]}");

  spy.fail("ZpThreadMutexLock", kInjected, 2);  // the entry's, so that it is not destroyed
  EXPECT_EQ(V_remove_vector_elem(removed, kRoot, Tuple{0}), kInjected);
  // Here the failure comes before the entry is touched, so the list stays as it was.
  EXPECT_EQ(text_of(removed), "tv,1{[2],[3]}");
  spy.fail("ZXFree");
  EXPECT_EQ(V_remove_vector_elem(removed, kRoot, Tuple{0}), kInjected);
  // The leaf that held 2 has left the list although its release failed.
  EXPECT_EQ(text_of(removed), "tv,1{[3]}");

  spy.fail("ZctCopyElem", kInjected, 2);
  EXPECT_EQ(V_set_vector_elem(set, kRoot, element), kInjected);
  // The old content is dropped before the new leaves are copied one by one. With the second copy
  // failing, neither the old [1] nor the complete [7],[8] remains.
  EXPECT_EQ(text_of(set), "tv,1{[7]}");

  EXPECT_EQ(V_set_vector_obj(12345, objects, Tuple{0}), standin::kUnknownObject);
  // The old image is given up before the copy of the unknown object is tried, so the entry stays
  // undefined.
  EXPECT_EQ(text_of(objects), "ov,1{undef_obj}");
}

TEST(VectorFailure, NullIsNeverReleased) {
  const Spy spy;
  // The temporary vector dies at the end of this statement, so its destruction is counted too.
  // Without entries, neither the clearing nor the destruction has an array to free.
  EXPECT_OK(V_clear_vector(tuple_vector(1), kRoot));
  EXPECT_EQ(spy.count("ZXFree"), 1);  // the root
}

}  // namespace
