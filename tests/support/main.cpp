#include "support/core.h"

namespace {

// Listeners hear of a test's end in reverse order, so this one's failures are still printed.
class LeakCheck : public testing::EmptyTestEventListener {
  void OnTestStart(const testing::TestInfo&) override {
    blocks_ = standin_live_blocks();
    objects_ = standin_live_objects();
  }

  void OnTestEnd(const testing::TestInfo&) override {
    standin_join_all();
    standin_set_check_word(0);
    ZTraceMemory = 0;
    EXPECT_EQ(standin_live_blocks(), blocks_);
    EXPECT_EQ(standin_live_objects(), objects_);
    EXPECT_EQ(standin_held_locks(), 0);
  }

  Zlong blocks_ = 0;
  Zlong objects_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new LeakCheck);
  return RUN_ALL_TESTS();
}
