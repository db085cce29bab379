// The rules for conversions and failures, on a few demanding signatures of each template.
#include <array>
#include <cmath>

#include "support/core.h"

namespace {

// Calls selected wrappers against a scripted core and pins down how outputs are converted, what a
// failure leaves in each variable, which status wins and which core functions run. A Script
// decides what the operator stores and returns; a Spy records core calls and can make one of them
// fail. Both must be alive during the call. Variables start as 77, "untouched" or a garbage tuple,
// so that a value left alone can be told from a failure value.
constexpr Zerror kOperatorError = 4711;
constexpr Zerror kReleaseError = 4712;

// The simple-mode outputs of get_shape_model_params after a call, in order.
struct Params {
  Zlong first = 77, last = 77;
  std::array<double, 6> reals = {77, 77, 77, 77, 77, 77};
  char text[16] = "untouched";

  Zerror call() {
    auto& r = reals;
    return get_shape_model_params(1, &first, &r[0], &r[1], &r[2], &r[3], &r[4], &r[5], text, &last);
  }
  // Lists the values in the order of the outputs, so one slot number fits kGoodParams,
  // kFailedParams and the cases below.
  Values values() const {
    return {first, reals[0], reals[1], reals[2], reals[3], reals[4], reals[5], text, last};
  }
};

const std::vector<Values> kGoodParams = {{1}, {.1}, {.2}, {.3}, {.4}, {.5}, {.6}, {"s"}, {9}};
const Values kFailedParams = {-1, -1., -1., -1., -1., -1., -1., "", -1};

TEST(SimpleMode, AnOutputThatDoesNotFitFailsAllLaterOnes) {
  // No value or two values give 7001 and put the failure value in that slot as well; a wrong type
  // gives 7002 and leaves that variable as it was. Earlier outputs stay and later ones get failure
  // values. Two strings in slot 7 thus keep slots 0 to 6, empty the text and set slot 8 to -1. An
  // integer for a real, as in the first case, is converted and no failure.
  const struct {
    std::size_t slot;
    Values given;
    Zerror status;
    Values after;
  } cases[] = {
      {1, {3}, 2, {1, 3., .2, .3, .4, .5, .6, "s", 9}},
      {0, {}, 7001, kFailedParams},
      {2, {1., 2.}, 7001, {1, .1, -1., -1., -1., -1., -1., "", -1}},
      {7, {"a", "b"}, 7001, {1, .1, .2, .3, .4, .5, .6, "", -1}},
      {1, {"a"}, 7002, {1, 77., -1., -1., -1., -1., -1., "", -1}},
      {7, {5}, 7002, {1, .1, .2, .3, .4, .5, .6, "untouched", -1}},
      {8, {"a"}, 7002, {1, .1, .2, .3, .4, .5, .6, "s", 77}},
  };
  for (const auto& c : cases) {
    Answer answer{.controls = kGoodParams};
    answer.controls[c.slot] = c.given;
    const Script script(answer);
    Params params;
    EXPECT_EQ(params.call(), c.status);
    EXPECT_EQ(params.values(), c.after);
  }
}

TEST(SimpleMode, ASlotThatTheCoreLeftNullHoldsNoValueOnEitherRoad) {
  const Script script([](ZprocHandle* handle) {
    // A null slot must count as an empty one, which gives 7001, and not be followed.
    handle->record->out_ctrl[0] = nullptr;
    return ZSUCCESS;
  });
  Zlong framed = 77;
  double fast = 77;
  char text[] = "untouched";
  EXPECT_EQ(count_obj(ZOBJECT_EMPTY, &framed), 7001u);
  EXPECT_EQ(get_obj_class(ZOBJECT_EMPTY, text), 7001u);
  EXPECT_EQ(tuple_add(1, 2, &fast), 7001u);
  EXPECT_EQ((Values{framed, text, fast}), (Values{-1, "", -1.0}));
}

TEST(SimpleMode, RealsAreTruncatedForAnInteger) {
  // Truncation goes toward zero. NaN, the infinity and numbers outside the 64-bit range all become
  // INT64_MIN. The last case is the largest double below 2^63, which still fits and must come
  // through exactly.
  const std::pair<double, Zlong> cases[] = {{2.7, 2},
                                            {-2.7, -2},
                                            {std::nan(""), INT64_MIN},
                                            {HUGE_VAL, INT64_MIN},
                                            {0x1p63, INT64_MIN},
                                            {-1e300, INT64_MIN},
                                            {0x1p63 - 1024, INT64_MAX - 1023}};
  for (const auto& [real, integer] : cases) {
    const Script script(Answer{.controls = {{real}}});
    Zlong handle = 77;
    EXPECT_OK(open_framegrabber("", 1, 1, 0, 0, 0, 0, "", 0, "", 0, "", "", "", 0, 0, &handle));
    EXPECT_EQ(handle, integer) << real;
  }
}

TEST(SimpleMode, AFailedOperatorGivesFailureValuesAndItsOwnStatus) {
  const Script script(Answer{.controls = kGoodParams, .status = kOperatorError});
  const Spy spy;
  Params params;
  EXPECT_EQ(params.call(), kOperatorError);
  EXPECT_EQ(params.values(), kFailedParams);
  // The failure value of a string is just a terminator in its first byte; the rest of the buffer
  // stays.
  EXPECT_STREQ(params.text + 1, "ntouched");
  EXPECT_EQ(spy.count("ZctClearElem"), 9);
  EXPECT_EQ(spy.calls().back().status, kOperatorError);
}

TEST(SimpleMode, NullDiscardsAnOutputWhateverItHolds) {
  // Slot 0 holds two strings and slot 1 nothing, which would be failures if a variable were
  // waiting for them.
  const Script script(Answer{.controls = {{"a", "b"}, {}, {.1}, {.2}, {.3}, {.4}, {.5}, {8}}});
  const Spy spy;
  double real = 77;
  Zlong last = 77;
  EXPECT_OK(find_component_model(ZOBJECT_EMPTY, 1, 1, 0, 0, 0, 1, 0, "", "", "", 0, "", 1, 0,
                                 nullptr, nullptr, &real, nullptr, nullptr, nullptr, nullptr,
                                 &last));
  EXPECT_EQ(real, .1);
  EXPECT_EQ(last, 8);
  // One release for each of the six null outputs, the empty one included; the two delivered values
  // are not released this way.
  EXPECT_EQ(spy.count("ZctClearElem"), 6);
}

TEST(SimpleMode, AFailedReleaseReplacesTheStatusAndWritesNothing) {
  const Script script(Answer{.controls = kGoodParams, .status = kOperatorError});
  Spy spy;
  // Only the second release fails, so slot 1 alone keeps its 77, and the later slots still get
  // their failure values.
  spy.fail("ZctClearElem", kReleaseError, 2);
  Params params;
  EXPECT_EQ(params.call(), kReleaseError);
  EXPECT_EQ(params.values(), (Values{-1, 77., -1., -1., -1., -1., -1., "", -1}));
}

TEST(SimpleMode, TheCoresStringIsReleasedAtOnceWhateverComesOfThat) {
  const Script script(Answer{.controls = kGoodParams});
  Spy spy;
  // Freeing the delivered string fails here, yet both calls must succeed: that status is dropped.
  spy.fail("ZXFree");
  EXPECT_OK(Params().call());
  ZTraceMemory = 1;
  EXPECT_OK(Params().call());
  // Two strings were delivered but ZXFree ran once; between the two calls only ZTraceMemory was
  // changed.
  EXPECT_EQ(spy.count("ZXFree"), 1);
  EXPECT_EQ(spy.sites(), Names{"CORELI:289"});
}

TEST(SimpleMode, TheCoresDefaultStringIsNotReleased) {
  const Script script([](ZprocHandle* handle) {
    // Creates a string element without setting it. It counts as one value and arrives as an empty
    // text, but must not be freed.
    return ZctCreateElem(handle, handle->record->out_ctrl[0], 1, zorvec::kTupleMemory,
                         ZTYPE_STRING);
  });
  const Spy spy;
  char name[] = "untouched";
  EXPECT_OK(get_obj_class(ZOBJECT_EMPTY, name));
  EXPECT_STREQ(name, "");
  EXPECT_EQ(spy.count("ZXFree"), 0);
}

// The ten output tuples of T_approx_chain, of which the fourth is discarded.
struct Chain {
  Chain() { out.fill(garbage_tuple()); }
  Zerror call() {
    const Ztuple t{};
    auto& o = out;
    return T_approx_chain(t, t, t, t, t, t, t, t, t, t, t, t, t, t, &o[0], &o[1], &o[2], nullptr,
                          &o[3], &o[4], &o[5], &o[6], &o[7], &o[8]);
  }
  std::array<Ztuple, 9> out;
};

TEST(TupleMode, ADiscardedOutputIsReleasedAndTheOthersStay) {
  const Script script(Answer{.controls = std::vector<Values>(10, {"a", 1})});
  const Spy spy;
  Chain chain;
  EXPECT_OK(chain.call());
  EXPECT_EQ(spy.count("ZctClearElem"), 1);
  // Delivered tuples belong to the caller, who has to destroy them.
  for (Ztuple& tuple : chain.out) {
    EXPECT_EQ(values_of(tuple), (Values{"a", 1}));
    F_destroy_tuple(&tuple);
  }
}

TEST(TupleMode, AFailedOperatorLeavesEveryOutputEmpty) {
  const Script script(
      Answer{.controls = std::vector<Values>(10, {"a", 1}), .status = kOperatorError});
  Chain chain;
  EXPECT_EQ(chain.call(), kOperatorError);
  for (const Ztuple& tuple : chain.out) EXPECT_TRUE(is_in_empty_state(tuple));
}

TEST(TupleMode, AFailedReleaseFailsTheLaterOutputs) {
  const Script script(Answer{.controls = std::vector<Values>(10, {5})});
  Spy spy;
  spy.fail("ZctClearElem", kReleaseError);
  Chain chain;
  EXPECT_EQ(chain.call(), kReleaseError);
  // out[2] is the third output, delivered before the release of the discarded fourth fails; out[3]
  // is the fifth and comes after it.
  EXPECT_EQ(values_of(chain.out[2]), Values{5});
  EXPECT_TRUE(is_in_empty_state(chain.out[3]));
}

TEST(Objects, AnOutputThatDoesNotFitFailsAllLaterOnes) {
  using Keys = std::array<Zobject, 7>;
  // A list without exactly one key gives 7200 and sets that output and all later ones to 0. A null
  // variable gives 7403: the four keys before it stay, the later ones become 0. After an operator
  // error all keys are 0, and a null variable still replaces the status with 7403. The fifth key
  // reads 77 when null was passed in its place.
  const struct {
    std::vector<Zobject> third;
    bool has_fifth;
    Zerror operator_status, status;
    Keys after;
  } cases[] = {
      {{}, true, 2, 7200, {-1, -2, 0, 0, 0, 0, 0}},
      {{-3, -8}, true, 2, 7200, {-1, -2, 0, 0, 0, 0, 0}},
      {{-3}, false, 2, 7403, {-1, -2, -3, -4, 77, 0, 0}},
      {{-3}, true, kOperatorError, kOperatorError, {}},
      {{-3}, false, kOperatorError, 7403, {0, 0, 0, 0, 77, 0, 0}},
  };
  for (const auto& c : cases) {
    const Script script(Answer{.objects = {{-1}, {-2}, c.third, {-4}, {-5}, {-6}, {-7}},
                               .status = c.operator_status});
    Keys k;
    k.fill(77);
    EXPECT_EQ(decompose7(ZOBJECT_EMPTY, &k[0], &k[1], &k[2], &k[3], c.has_fifth ? &k[4] : nullptr,
                         &k[5], &k[6]),
              c.status);
    EXPECT_EQ(k, c.after);
  }
}

TEST(Objects, AFailedObjectFailsTheControlOutputs) {
  const Script script(Answer{.objects = {{-1}}, .controls = {{5}, {"decoded"}}});
  Zlong handle = 77;
  char text[] = "untouched";
  // The null object variable comes first, so the valid 5 and "decoded" are not delivered.
  EXPECT_EQ(find_data_code_2d(ZOBJECT_EMPTY, nullptr, 1, "", 1, &handle, text), 7403u);
  EXPECT_EQ(handle, -1);
  EXPECT_STREQ(text, "");
}

TEST(Objects, TwoKeysHaveAMeaningOfTheirOwn) {
  const Script script([](ZprocHandle* handle) {
    EXPECT_EQ(standin_input_object(handle, 1), ZOBJECT_UNDEFINED);
    EXPECT_EQ(standin_input_object(handle, 2), CGetKeyName("empty"));
    return ZSUCCESS;
  });
  Spy spy;
  EXPECT_OK(test_equal_obj(1, 2, nullptr));
  // Two objects are passed, but only one of them goes through CStoreInpKeyPar.
  EXPECT_EQ(spy.count("CStoreInpKeyPar"), 1);
  EXPECT_EQ(test_equal_obj(0, 2, nullptr), standin::kUnknownObject);
}

TEST(EarlyFailure, NoSlotIsTouchedAndTheInstanceIsDeletedIfThereIsOne) {
  // Without an instance nothing is called, not even the deletion. A failed ZCreateZProc is still
  // followed by ZDeleteZProc. No list contains ZctClearElem, since no output slot may be touched.
  const struct {
    const char* failing;
    Names calls;
  } cases[] = {
      {standin::kInstance, {}},
      {"ZCreateZProc", {"ZCreateZProc", "ZDeleteZProc"}},
      {"CStoreInpKeyPar", {"ZCreateZProc", "CStoreInpKeyPar", "ZDeleteZProc"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    const auto expect_failure = [&](Zerror status, auto call) {
      // A new spy for each call, so that the recorded functions are those of this call alone.
      Spy spy;
      spy.fail(c.failing);
      EXPECT_EQ(call(), status);
      EXPECT_EQ(spy.functions(), c.calls);
    };
    constexpr Zobject in = ZOBJECT_EMPTY;

    Zobject object = 77;
    Zlong integer = 77;
    char text[] = "untouched";
    expect_failure(kInjected,
                   [&] { return find_data_code_2d(in, &object, 1, "", 1, &integer, text); });
    EXPECT_EQ((Values{object, integer, text}), (Values{0, -1, ""}));
    // The null object variable is reported even here, in place of the injected status.
    expect_failure(7403, [&] { return compose2(in, in, nullptr); });

    double real = 77;
    expect_failure(kInjected, [&] { return area_center(in, nullptr, &real, nullptr); });
    EXPECT_EQ(real, -1.0);

    // What happens to a tuple depends on the operator: T_count_obj leaves it alone, T_area_center
    // empties it.
    Ztuple kept = garbage_tuple(), emptied = garbage_tuple();
    expect_failure(kInjected, [&] { return T_count_obj(in, &kept); });
    expect_failure(kInjected, [&] { return T_area_center(in, nullptr, nullptr, &emptied); });
    EXPECT_TRUE(is_garbage(kept));
    EXPECT_TRUE(is_in_empty_state(emptied));
  }
}

TEST(EarlyFailure, ACreationThatWritesNoHandleLeavesNull) {
  Spy spy;
  spy.fail(standin::kInstance);
  // Starts with a handle other than a plain null, so that the null below has to come from
  // ZcPreCall.
  ZprocHandle* handle = ZTSProcHandle();
  EXPECT_EQ(ZcPreCall(0, &handle), kInjected);
  EXPECT_EQ(handle, nullptr);
}

TEST(Closing, OnlyTwoSuccessesAreASuccessAndTheDeletionWins) {
  // Success is 2, and 0 and 1 count as failures. A deletion status other than 2 is the result,
  // whatever the call returned; otherwise the call's status is. So 5 and 6 give 6, and 5 and 2
  // give 5.
  const struct {
    Zerror call, deletion, result;
  } cases[] = {{2, 2, 2}, {5, 2, 5}, {2, 6, 6}, {5, 6, 6}, {1, 2, 1}, {2, 0, 0}, {1, 3, 3}};
  for (const auto& c : cases) {
    const Script script(Answer{.status = c.call});
    Spy spy;
    spy.fail("ZDeleteZProc", c.deletion);
    EXPECT_EQ(clear_all_shape_models(), c.result);
  }
}

TEST(FastPath, SuccessHandsTheRecordBackWithWhatWasDiscarded) {
  const Script script(Answer{.controls = {{"discarded"}}});
  Spy spy;
  spy.fail("ZPutRecZProcErr", kReleaseError);
  EXPECT_EQ(T_tuple_add({}, {}, nullptr), kReleaseError);
  // ZctSetS comes from the script storing its string. There is no ZctClearElem: the discarded
  // string goes back with the record, whose return status becomes the result.
  EXPECT_EQ(spy.functions(), (Names{"ZGetRecZProc", "CCallZProc", "ZctSetS", "ZPutRecZProcErr"}));
}

TEST(FastPath, AFailureReleasesTheOutputsAndResetsAnUnusedHandle) {
  for (const unsigned mem_state : {0u, 1u}) {
    const Script script([&](ZprocHandle* handle) {
      // Marks the handle's memory as used or unused; only with 0 may ZMemResetHandle follow.
      handle->mem_state = mem_state;
      return Answer{.controls = {{"a", 1}, {"b"}, {"c"}}, .status = kOperatorError}(handle);
    });
    Spy spy;
    // Both clean-up steps fail, but the operator's status must win, unlike in the simple-mode test
    // of a failed release.
    spy.fail("ZPutRecZProcErr").fail("ZctClearElem");
    Ztuple first, third;
    EXPECT_EQ(T_get_threading_attrib({}, &first, nullptr, &third), kOperatorError);
    EXPECT_TRUE(is_in_empty_state(first) && is_in_empty_state(third));
    EXPECT_EQ(spy.count("ZctClearElem"), 3);
    EXPECT_EQ(spy.count("ZMemResetHandle"), mem_state == 0 ? 1 : 0);
    EXPECT_EQ(spy.count("ZPutRecZProcErr"), 1);
    EXPECT_EQ(spy.calls().back().status, kOperatorError);
  }
}

TEST(FastPath, AnOutputThatDoesNotFitIsHandledLikeAnOperatorError) {
  const Script script(Answer{.controls = {{1, 2}}});
  const Spy spy;
  Zlong value = 77;
  // Two values do not fit one integer. The operator succeeded, yet the wrapper takes the failure
  // road, with the reset and with 7001 in the last call.
  EXPECT_EQ(tuple_union(1, 2, &value), 7001u);
  EXPECT_EQ(value, -1);
  EXPECT_EQ(spy.count("ZMemResetHandle"), 1);
  EXPECT_EQ(spy.calls().back().status, 7001u);
}

TEST(FastPath, AConvertedOutputIsASuccess) {
  double sum = 77;
  // No script is set, so the core computes the sum itself from the integer 5.
  EXPECT_OK(tuple_sum(5, &sum));
  EXPECT_EQ(sum, 5.0);
}

}  // namespace
