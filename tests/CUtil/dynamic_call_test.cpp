#include "support/core.h"

namespace {

TEST(DynamicCall, UnknownOperatorsAndMissingInputsRunNothing) {
  const Zobject object = ZOBJECT_EMPTY;
  const Ztuple bounds[2] = {};
  Zobject out;
  const int op = get_operator_id("threshold");
  EXPECT_EQ(op, 453);
  EXPECT_EQ(get_operator_id("T_threshold"), -1);

  const Spy spy;
  EXPECT_EQ(T_call_zorvec("no_such_operator"), standin::kUnknownOperator);
  EXPECT_EQ(T_call_zorvec_by_id(-1, &object, &out, bounds, nullptr), 7007u);
  EXPECT_EQ(T_call_zorvec_by_id(100000, &object, &out, bounds, nullptr), 7007u);
  EXPECT_EQ(T_call_zorvec_by_id(op, nullptr, &out, bounds, nullptr), 1302u);
  EXPECT_EQ(T_call_zorvec_by_id(op, &object, &out, nullptr, nullptr), 1304u);
  EXPECT_EQ(spy.count("ZCreateZProc"), 0);
}

TEST(DynamicCall, ByIdTakesArraysAndAcceptsNoneForOutputs) {
  const Object pixel = image(10);
  const Tuple low{5}, high{20};
  const Ztuple bounds[] = {low, high};
  Object found;
  ASSERT_OK(T_call_zorvec_by_id(453, &pixel.key, &found.key, bounds, nullptr));
  EXPECT_EQ(T_call_zorvec_by_id(453, &pixel.key, nullptr, bounds, nullptr), 7403u);

  Ztuple features[] = {garbage_tuple(), garbage_tuple(), garbage_tuple()};
  ASSERT_OK(T_call_zorvec_by_id(1731, &found.key, nullptr, nullptr, features));
  EXPECT_EQ(values_of(features[0]), Values{1});
  EXPECT_EQ(values_of(features[2]), Values{0.0});
  EXPECT_OK(T_call_zorvec_by_id(1731, &found.key, nullptr, nullptr, nullptr));
}

TEST(DynamicCall, AnEarlyFailureLeavesTheOutputTuplesAsHandedIn) {
  const Zobject unknown = 12345;
  Ztuple features[] = {garbage_tuple(), garbage_tuple(), garbage_tuple()};
  Spy spy;
  EXPECT_EQ(T_call_zorvec_by_id(1731, &unknown, nullptr, nullptr, features),
            standin::kUnknownObject);
  EXPECT_EQ(spy.functions(), (Names{"ZCreateZProc", "CStoreInpKeyPar", "ZDeleteZProc"}));

  spy.fail(standin::kInstance);  // so that there is not even a record
  EXPECT_EQ(T_call_zorvec_by_id(1731, &unknown, nullptr, nullptr, features), kInjected);
  EXPECT_TRUE(is_garbage(features[0]));
}

TEST(DynamicCall, ByNameUsesTheRegisteredParametersUntilTheyAreOverwritten) {
  const Object pixel = image(10);
  Object found;
  set_in_opar(pixel, 1);
  set_in_tpar(Tuple{5}, 1);  // the record is copied
  set_in_tpar(Tuple{20}, 2);
  set_out_opar(&found.key, 1);
  ASSERT_OK(T_call_zorvec("threshold"));
  set_out_opar(nullptr, 1);
  EXPECT_EQ(T_call_zorvec("threshold"), 7403u);

  Tuple area;
  set_in_opar(found, 1);
  set_out_tpar(&area, 1);
  EXPECT_OK(T_call_zorvec("area_center"));
  EXPECT_EQ(values_of(area), Values{1});
  set_out_tpar(nullptr, 1);

  set_in_opar(0, 9);
  set_out_opar(nullptr, 9);
  set_in_tpar({}, 20);
  set_out_tpar(nullptr, 20);
}

}  // namespace
