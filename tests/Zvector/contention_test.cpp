// Worth most under the thread sanitizer.
#include <algorithm>
#include <thread>

#include "support/vectors.h"

namespace {

constexpr int kThreads = 8;
constexpr int kRounds = 200;

// Each thread gets its own copy of `work` and an index from 0 to 7, and all are joined before the
// return. Callers may therefore capture locals by reference, and the checks after the call run on
// one thread.
void in_parallel(const std::function<void(int)>& work) {
  std::vector<std::thread> threads;
  for (int id = 0; id < kThreads; ++id) threads.emplace_back(work, id);
  for (std::thread& thread : threads) thread.join();
}

Values flatten(Zvector vector, int row) {
  Vector part;
  Tuple flat;
  EXPECT_OK(V_get_vector_elem(vector, Tuple{row}, &part.handle));
  EXPECT_OK(V_convert_vector_to_tuple(part, &flat));
  return values_of(flat);
}

TEST(Contention, NoWriteIsLost) {
  enum Row { kOwnLeaf, kInserted, kChurned, kSharedLeaf };
  const Vector v = tuple_vector(2);
  in_parallel([&](int id) {
    for (int round = 0; round < kRounds; ++round) {
      // Distinct for each thread and round: thread 3 in round 5 writes 605, and together they
      // cover 0 to 1599.
      const int serial = id * kRounds + round;
      Tuple read;
      EXPECT_OK(V_set_vector_tuple(v, Tuple({kOwnLeaf, id}), Tuple({round, "text"})));
      // No other thread writes this leaf, so the read must give back the value just set, although
      // the others keep changing the vector around it.
      EXPECT_OK(V_get_vector_tuple(v, Tuple({kOwnLeaf, id}), &read));
      EXPECT_EQ(values_of(read), (Values{round, "text"}));

      EXPECT_OK(V_insert_vector_tuple(v, Tuple{kInserted}, Tuple{0}, Tuple{serial}));
      EXPECT_OK(V_insert_vector_tuple(v, Tuple{kChurned}, Tuple{0}, Tuple{"gone soon"}));
      // May take out another thread's leaf. As a thread removes only after its own insertion,
      // there is one to remove each time, and the row ends empty.
      EXPECT_OK(V_remove_vector_elem(v, Tuple{kChurned}, Tuple{0}));
      EXPECT_OK(V_set_vector_tuple_elem(v, Tuple({kSharedLeaf, 0}), Tuple{serial}, Tuple{serial}));
    }
  });

  Values serials;
  for (int serial = 0; serial < kThreads * kRounds; ++serial) serials.emplace_back(serial);
  Values inserted = flatten(v, kInserted);
  // The order of insertion depends on the scheduler, hence the sort. The shared leaf needs none,
  // since each serial was written at the position of the same number.
  std::ranges::sort(inserted, {}, &Value::held);
  EXPECT_EQ(inserted, serials);
  EXPECT_EQ(flatten(v, kSharedLeaf), serials);
  EXPECT_EQ(flatten(v, kChurned), Values{});
}

TEST(Contention, SubtreesMayGoWhileOthersWorkInThemOrCopyThem) {
  const Vector v = tuple_vector(3), element = nested();
  in_parallel([&](int id) {
    for (int round = 0; round < kRounds; ++round) {
      Vector copy;
      Tuple tuple;
      Zerror status = ZSUCCESS;
      // In any round the eight threads start all seven operations, one of them twice. Only the
      // status is checked, as the content depends on timing.
      switch ((id + round) % 7) {
        case 0: status = V_set_vector_tuple(v, Tuple({0, 1, id}), Tuple{"text"}); break;
        case 1: status = V_remove_vector_elem(v, kRoot, Tuple{0}); break;
        case 2: status = V_set_vector_elem(v, Tuple{0}, element); break;
        case 3: status = V_clear_vector(v, Tuple({0, 1})); break;
        case 4: status = V_concat_vector(v, v, &copy.handle); break;
        case 5: status = V_convert_vector_to_tuple(v, &tuple); break;
        case 6: status = V_insert_vector_elem(v, kRoot, Tuple{0}, element); break;
      }
      EXPECT_OK(status);
    }
  });
}

// Plays another thread that changes the first vector at the moment when nothing is held.
TEST(Contention, ConcatenationIsRightWhenTheFirstChangesAfterItWasCopied) {
  // Static because a lambda without captures cannot reach the test's locals.
  static Zvector changing;
  static int root_locks;
  const Vector first = list_of({1, 2}), second = list_of({3});
  changing = first;
  root_locks = 0;
  const auto interfere = [](const standin::CoreCall& call, void*) {
    const bool locks_a_root =
        call.function == std::string("ZpThreadMutexLock") && standin_held_locks() == 0;
    // The counter is raised before the clearing starts, so locks taken by V_clear_vector itself
    // cannot bring it to 2 again and recurse.
    if (locks_a_root && ++root_locks == 2) V_clear_vector(changing, kRoot);
    return ZSUCCESS;
  };

  Vector joined;
  standin_watch(interfere, nullptr);
  EXPECT_OK(V_concat_vector(first, second, &joined.handle));
  standin_watch(nullptr, nullptr);
  EXPECT_EQ(text_of(first), "tv,1{}");
  EXPECT_EQ(text_of(joined), "tv,1{[1],[2],[3]}");
}

TEST(Contention, ThreadsShareObjectsAndOperators) {
  const Vector v = object_vector(1, {{0}});
  in_parallel([&](int) {
    for (int round = 0; round < kRounds; ++round) {
      Object read;
      EXPECT_OK(V_set_vector_obj(image(), v, Tuple{0}));
      EXPECT_OK(V_get_vector_obj(&read.key, v, Tuple{0}));
      // All threads store the same image, so the read must match whichever of them wrote last.
      EXPECT_TRUE(same_object(read, image()));
    }
  });
}

}  // namespace
