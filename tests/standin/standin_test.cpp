#include "support/core.h"

namespace {

Zlong address_of(const void* pixels) { return reinterpret_cast<Zlong>(pixels); }

TEST(Standin, ThresholdIsInclusiveAndAreaCenterAverages) {
  unsigned char pixels[] = {9,  10, 20, 21,  //
                            15, 0,  0,  15,  //
                            0,  0,  0,  0};
  Object picture, found, nothing;
  ASSERT_OK(gen_image1(&picture.key, "byte", 4, 3, address_of(pixels)));
  pixels[8] = 15;  // the image has its own copy
  ASSERT_OK(threshold(picture, &found.key, 10, 20));
  ASSERT_OK(threshold(picture, &nothing.key, 100, 200));

  Zlong area;
  double row, column;
  EXPECT_OK(area_center(found, &area, &row, &column));
  EXPECT_EQ((Values{area, row, column}), (Values{4, 0.5, 1.5}));
  EXPECT_OK(area_center(nothing, &area, &row, &column));
  EXPECT_EQ((Values{area, row, column}), (Values{0, 0.0, 0.0}));
}

TEST(Standin, ObjectsHaveAClassAndACopyOutlivesItsOriginal) {
  Object copy, none;
  ASSERT_OK(copy_obj(image(3), &copy.key, 1, -1));
  ASSERT_OK(gen_empty_obj(&none.key));
  EXPECT_TRUE(same_object(copy, image(3)));
  EXPECT_FALSE(same_object(copy, image(4)));
  EXPECT_FALSE(same_object(copy, region()));

  char name[16];
  Zlong count;
  EXPECT_OK(get_obj_class(copy, name));
  EXPECT_STREQ(name, "image");
  EXPECT_OK(count_obj(none, &count));
  EXPECT_EQ(count, 0);
}

TEST(Standin, OperatorsRefuseWhatTheyCannotDo) {
  const unsigned char pixel = 0;
  const Zobject released = image().key;
  Zobject out;
  EXPECT_EQ(clear_obj(released), standin::kUnknownObject);
  EXPECT_EQ(clear_obj(ZOBJECT_OMITTED), standin::kUnknownObject);
  EXPECT_EQ(copy_obj(image(), &out, 2, 1), standin::kWrongValue);
  EXPECT_EQ(gen_image1(&out, "real", 1, 1, address_of(&pixel)), standin::kWrongValue);
  EXPECT_EQ(gen_image1(&out, "byte", 1, 1, 0), standin::kWrongValue);
  EXPECT_EQ(gen_image1(&out, "byte", INT64_MAX, 2, address_of(&pixel)), standin::kOutOfMemory);
  EXPECT_EQ(threshold(region(), &out, 0, 1), standin::kWrongClass);
  EXPECT_EQ(T_threshold(image(), &out, Tuple{0, 5}, Tuple{1, 6}), standin::kWrongCount);
  EXPECT_EQ(T_threshold(image(), &out, Tuple{"0"}, Tuple{1}), standin::kWrongType);
  EXPECT_EQ(T_tuple_sum(Tuple{INT64_MAX, 1}, nullptr), standin::kWrongValue);
  EXPECT_EQ(connection(region(), &out), standin::kOperatorMissing);
}

TEST(Standin, AFailedCallReleasesOnlyTheObjectsThatCannotHaveBeenDelivered) {
  using Call = Zerror (*)(Zobject*);
  const Call all = [](Zobject* k) { return decompose3(ZOBJECT_EMPTY, k, k + 1, k + 2); };
  const Call no_second = [](Zobject* k) { return decompose3(ZOBJECT_EMPTY, k, nullptr, k + 2); };
  const Call no_third = [](Zobject* k) { return decompose3(ZOBJECT_EMPTY, k, k + 1, nullptr); };
  const Call no_only = [](Zobject*) { return gen_empty_obj(nullptr); };
  const Call with_control = [](Zobject* k) {
    Zlong unanswered;
    return find_data_code_2d(ZOBJECT_EMPTY, k, 1, "", 1, &unanswered, nullptr);
  };
  const struct {
    Call call;
    std::vector<int> keys;  // how many the operator gives for each output
    Zerror operator_status, status;
    std::string alive;  // for each of those keys
  } cases[] = {
      {all, {1, 1, 1}, 5, 5, "---"},
      {all, {1, 2, 1}, 2, 7200, "+---"},
      {no_third, {1, 1, 1}, 2, 7403, "++-"},
      {no_second, {1, 1, 1}, 2, 7403, "++-"},  // to the core, the same as the last
      {no_third, {1, 0, 1}, 2, 7403, "+-"},
      {no_third, {1, 1, 1}, 5, 7403, "---"},
      {no_only, {1}, 2, 7403, "-"},
      {with_control, {1}, 2, 7001, "+"},
  };
  for (const auto& c : cases) {
    Answer answer{.status = c.operator_status};
    for (const int count : c.keys) {
      for (Zobject& key : answer.objects.emplace_back(count)) ASSERT_OK(gen_empty_obj(&key));
    }
    Zobject variables[3];
    EXPECT_EQ((Script(answer), c.call(variables)), c.status);

    std::string alive;
    for (const auto& keys : answer.objects) {
      for (const Zobject key : keys) alive += clear_obj(key) == ZSUCCESS ? '+' : '-';
    }
    EXPECT_EQ(alive, c.alive) << "case " << &c - cases;
  }
}

TEST(Standin, TupleOperatorsCompareAndAddNumbersOfBothKinds) {
  Tuple result;
  const auto equal = [&](const Tuple& a, const Tuple& b) {
    EXPECT_OK(T_tuple_equal(a, b, &result));
    return F_get_i(&result, 0) == 1;
  };
  EXPECT_TRUE(equal({1, "a"}, {1.0, "a"}));
  EXPECT_FALSE(equal({1, "a"}, {1, "b"}));
  EXPECT_FALSE(equal({1}, {"1"}));
  EXPECT_FALSE(equal({INT64_MAX}, {0x1p63}));

  EXPECT_OK(T_tuple_sum(Tuple{INT64_MAX - 1, 1}, &result));
  EXPECT_EQ(values_of(result), Values{INT64_MAX});
  EXPECT_OK(T_tuple_sum(Tuple{1, 0.5}, &result));
  EXPECT_EQ(values_of(result), Values{1.5});
}

TEST(Standin, ResizingReleasesWhatGoesAndBlanksWhatComes) {
  Tuple strings{"a", "b", "c"};
  EXPECT_OK(F_resize_tuple(&strings, 1));
  EXPECT_OK(F_resize_tuple(&strings, 3));
  EXPECT_EQ(values_of(strings), (Values{"a", "", ""}));
  EXPECT_EQ(F_resize_tuple(&strings, -1), standin::kBadArgument);
}

TEST(Standin, TheCheckerFindsAWriteBehindABlock) {
  ZTraceMemory = 1;
  char* block = static_cast<char*>(CMalloc(4, "origin.c", 7));
  block[4] = 0;
  testing::internal::CaptureStderr();
  EXPECT_EQ(ZXFree(ZTSProcHandle(), block), standin::kBlockOverrun);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("origin.c, line 7"), std::string::npos);
}

TEST(Standin, RefusesACallWithoutItsHandleOrWithAnotherFixedArgument) {
  Tuple tuple{1, 2}, fresh;
  void* const block = CMalloc(8, "", 0);
  void* result = nullptr;
  ZprocHandle* const own = ZTSProcHandle();

  for (const auto& [handle, memory] : {std::pair<ZprocHandle*, int>{nullptr, 4}, {own, 0}}) {
    for (const Zerror status :
         {ZctCreateElem(handle, &fresh, 2, memory, ZTYPE_INTEGER),
          ZctResizeElem(handle, &tuple, 1, memory),
          ZctReallocElem(handle, &tuple, 9, ZTYPE_REAL, memory),
          ZctCopyElem(handle, &fresh, &tuple, memory), ZctSetL(handle, &tuple, 0, 9, memory),
          ZctSetD(handle, &tuple, 0, 9, memory), ZctSetS(handle, &tuple, 0, "9", memory),
          ZXAllocGeneral(handle, memory, 8, &result, "", 0)}) {
      EXPECT_EQ(status, standin::kBadArgument);
    }
  }
  for (const Zerror status :
       {ZXAllocMemCheck(own, 8, "", 0, 0, &result),
        ZXAllocMemCheck(nullptr, 8, "", 0, -112, &result), ZXAlloc(nullptr, 8, &result),
        ZXRealloc(nullptr, block, 9, &result, "", 0), ZXFree(nullptr, block),
        ZXFreeMemCheck(nullptr, block, "", 0), ZXFreeGeneral(nullptr, block),
        ZXFreeGeneralMemCheck(nullptr, block, "", 0), ZctClearElem(nullptr, &tuple),
        CStoreInpKeyPar(nullptr, 1, ZOBJECT_EMPTY), CCallZProc(nullptr),
        ZMemResetHandle(nullptr, 5)}) {
    EXPECT_EQ(status, standin::kBadArgument);
  }
  EXPECT_EQ(values_of(tuple), (Values{1, 2}));
  EXPECT_OK(ZctCreateElem(nullptr, &fresh, 1, 4, ZTYPE_INTEGER));
  CFree(block, "", 0);
}

TEST(Standin, AThreadObjectMustExistAndRunsOnce) {
  const auto idle = [](KelpthreadRecord*) { return ZSUCCESS; };
  Zlong id, count;
  for (const Zerror status :
       {ZXClearZThread(nullptr), ZXExitZThread(nullptr), ZXPrepareDirectCall(nullptr),
        ZXStartZThread(nullptr, idle, nullptr, &id), ZXThreadLockLocalVar(nullptr, &count),
        ZXThreadUnlockLocalVar(nullptr), ZXThreadLockGlobalVar(nullptr),
        ZXThreadUnlockGlobalVar(nullptr)}) {
    EXPECT_EQ(status, standin::kBadArgument);
  }

  ZThreadContext* context;
  ASSERT_OK(ZXCreateZThreadContext(&context));
  for (const bool direct : {false, true}) {
    ZThread* thread;
    ASSERT_OK(ZXCreateZThread(context, &thread));
    ASSERT_OK(direct ? ZXPrepareDirectCall(thread) : ZXStartZThread(thread, idle, nullptr, &id));
    EXPECT_EQ(ZXStartZThread(thread, idle, nullptr, &id), standin::kBadArgument);
    EXPECT_EQ(ZXPrepareDirectCall(thread), standin::kBadArgument);
    ASSERT_EQ(ZXClearZThread(thread), standin::kBadArgument);
    EXPECT_OK(ZXExitZThread(thread));
  }
  EXPECT_OK(ZXClearZThreadContext(context));
}

TEST(Standin, AMisusedMutexGivesAStatus) {
  ZpThreadMutex mutex;
  ASSERT_OK(ZpThreadMutexInit(&mutex));
  EXPECT_EQ(ZpThreadMutexUnlock(&mutex), standin::kMutexMisuse);
  EXPECT_OK(ZpThreadMutexLock(&mutex));
  EXPECT_EQ(ZpThreadMutexLock(&mutex), standin::kMutexMisuse);
  EXPECT_EQ(ZpThreadMutexDestroy(&mutex), standin::kMutexMisuse);
  EXPECT_OK(ZpThreadMutexUnlock(&mutex));
  EXPECT_OK(ZpThreadMutexDestroy(&mutex));
}

}  // namespace
