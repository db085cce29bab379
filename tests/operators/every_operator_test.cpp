// Every exported operator name, called from C.
#include <map>
#include <string_view>

#include "support/core.h"

extern "C" {
#include "operators/calls.h"
}

namespace {

// Makes each call listed in kOperatorCalls and compares what the core receives, and what the
// caller gets back, with samples computed from kind, slot and direction. The fixture prepares one
// set of arguments, and each call works on its own copy. While the operator runs, a script checks
// the inputs and builds the answer; the outputs are compared after the call. Two further tests
// make the start of a call fail and count the functions by address.
std::vector<OperatorCall> all_calls() {
  std::vector<OperatorCall> calls;
  for (const OperatorCall* call = kOperatorCalls; call->name != nullptr; ++call) {
    calls.push_back(*call);
  }
  return calls;
}

// Different for every slot and direction, and changed by any conversion on the way.
Values sample(char kind, int n) {
  const std::string text = "text " + std::to_string(n);
  switch (kind) {
    // Near 2^60 neighbouring doubles lie 256 apart, so this odd number cannot pass through a
    // double unchanged.
    case 'l': return {(Zlong{1} << 60) + 2 * n + 1};
    case 'd': return {n + 0.1};
    case 's': return {text.c_str()};
    default: return {n, text.c_str()};
  }
}

Values input_sample(char kind, int slot) { return sample(kind, slot); }
// Slot 3 uses 3 as an input and 103 as an output, so an input echoed as an output is noticed.
Values output_sample(char kind, int slot) { return sample(kind, 100 + slot); }
Zobject output_key(int number) { return -500 - number; }

Values received(const Control& variable, char kind) {
  switch (kind) {
    case 'l': return {variable.l};
    case 'd': return {variable.d};
    case 's': return {variable.s};
    default: return values_of(variable.t);
  }
}

class EveryOperator : public testing::Test {
 protected:
  EveryOperator() {
    for (int i = 0; i < ZPROC_MAX_OBJECTS; ++i) {
      gen_empty_obj(&objects_[i].key);
      prepared_.in_obj[i] = objects_[i];
      prepared_.out_obj[i] = 77;
    }
    for (int i = 0; i < ZPROC_MAX_CONTROLS; ++i) {
      Control& in = prepared_.in[i];
      in.l = std::get<Zlong>(input_sample('l', i)[0].held);
      in.d = std::get<double>(input_sample('d', i)[0].held);
      // copy() adds no terminator; the zeroed prepared_ supplies it, since the last byte is left
      // alone.
      std::get<std::string>(input_sample('s', i)[0].held).copy(in.s, sizeof in.s - 1);
      append(tuples_[i], input_sample('t', i));
      // Shares its data with tuples_, as does each later copy of prepared_, so a test must not
      // destroy an input.
      in.t = tuples_[i];
      prepared_.out[i] = {77, 77, "untouched", garbage_tuple()};
    }
  }

  Arguments prepared_{};

 private:
  Object objects_[ZPROC_MAX_OBJECTS];
  Tuple tuples_[ZPROC_MAX_CONTROLS];
};

void check_inputs(const OperatorCall& c, const Arguments& a, ZprocHandle* handle) {
  const std::string_view name = c.name, inputs = c.inputs;
  EXPECT_EQ(ZPHGet_proc_index(handle), c.index);
  EXPECT_EQ(ZPHGet_LogicalName(handle), name.substr(name.starts_with("T_") ? 2 : 0));
  EXPECT_EQ(standin_is_lent(handle), c.fast != 0);
  EXPECT_EQ(handle->instance_state->frame_flag, c.fast ? 0 : 1);

  for (int i = 0; i < ZPROC_MAX_OBJECTS; ++i) {
    // The core numbers objects from 1, the arguments from 0; numbers past the signature's last
    // object must read 0.
    EXPECT_EQ(standin_input_object(handle, i + 1), i < c.in_objects ? a.in_obj[i] : 0);
  }
  for (int i = 0; const char kind : inputs) {
    const Ztuple* input = handle->record->in_ctrl[i];
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(values_of(*input), input_sample(kind, i));
    EXPECT_TRUE(kind != 's' || input->value.string == a.in[i].s) << "the string was copied";
    EXPECT_TRUE(kind != 't' || input->data == a.in[i].t.data) << "the tuple was copied";
    ++i;
  }
  for (auto i = inputs.size(); i < ZPROC_MAX_CONTROLS; ++i) {
    EXPECT_EQ(handle->record->in_ctrl[i], nullptr);
  }
}

// Runs inside the operator, before the answer is stored. Each object gets a list of one key. A
// tuple output must point straight at the caller's variable, while the other kinds use the
// record's inline slot and reach the caller by conversion.
Answer answer_for(const OperatorCall& c, const Arguments& a, const ZprocRecord& record) {
  Answer answer;
  for (int number = 1; number <= c.out_objects; ++number) {
    answer.objects.push_back({output_key(number)});
  }
  for (int i = 0; const char kind : std::string_view(c.outputs)) {
    const Ztuple* target = kind == 't' ? &a.out[i].t : &record.out_ctrl_inline[i];
    EXPECT_EQ(record.out_ctrl[i], target);
    EXPECT_TRUE(is_in_empty_state(*target));
    answer.controls.push_back(output_sample(kind, i++));
  }
  return answer;
}

TEST_F(EveryOperator, PassesItsInputsAndDeliversItsOutputs) {
  for (const OperatorCall& c : all_calls()) {
    SCOPED_TRACE(c.name);
    // The script compares addresses within a, so this must be the very object passed to the call.
    Arguments a = prepared_;
    int runs = 0;
    const Script script([&](ZprocHandle* handle) {
      ++runs;
      check_inputs(c, a, handle);
      return answer_for(c, a, *handle->record)(handle);
    });
    ASSERT_OK(c.call(&a));
    EXPECT_EQ(runs, 1);

    for (int i = 0; i < c.out_objects; ++i) EXPECT_EQ(a.out_obj[i], output_key(i + 1));
    for (int i = 0; const char kind : std::string_view(c.outputs)) {
      EXPECT_EQ(received(a.out[i], kind), output_sample(kind, i));
      if (kind == 't') F_destroy_tuple(&a.out[i].t);
      ++i;
    }
    ASSERT_FALSE(HasFailure());
  }
}

// States the rule apart from the tables' column "early".
TEST_F(EveryOperator, EmptiesOrKeepsItsOutputTuplesAfterAnEarlyFailure) {
  const std::set<int> keeping = {1018, 1184, 1185, 1683, 1724};
  for (const OperatorCall& c : all_calls()) {
    // With no outputs, outputs[0] is the terminator, so such operators are skipped too.
    if (c.fast || c.outputs[0] != 't') continue;
    Arguments a = prepared_;
    Spy spy;
    spy.fail("ZCreateZProc");
    ASSERT_EQ(c.call(&a), kInjected) << c.name;
    // Indexes 1017 and 1019 lie in the range and empty the tuple; 1018 is in keeping and 915 is
    // below the range, so both leave the garbage.
    const bool empties = c.index >= 916 && c.index <= 1742 && !keeping.contains(c.index);
    ASSERT_TRUE(empties ? is_in_empty_state(a.out[0].t) : is_garbage(a.out[0].t)) << c.name;
  }
}

TEST_F(EveryOperator, TheFunctionsAreThoseOfThePublishedInterface) {
  std::map<AnyFunction, std::vector<OperatorCall>> names_of;
  for (const OperatorCall& c : all_calls()) names_of[c.address()].push_back(c);

  std::map<std::string, int> counts;
  for (const auto& [address, names] : names_of) {
    const OperatorCall& c = names.front();
    EXPECT_EQ(names.back().index, c.index) << c.name;
    // Two names at one address are one function that serves both modes, counted once as single. A
    // lone name is classed by its first letter.
    const char* mode = names.size() == 2 ? "single" : c.name[0] == 'T' ? "tuple" : "simple";
    ++counts[std::string(c.fast ? "fast " : "frame ") + mode];
  }
  EXPECT_EQ(counts, (std::map<std::string, int>{{"frame tuple", 1808},
                                                {"frame simple", 1273},
                                                {"frame single", 178},
                                                {"fast tuple", 144},
                                                {"fast simple", 141},
                                                {"fast single", 4}}));
}

}  // namespace
