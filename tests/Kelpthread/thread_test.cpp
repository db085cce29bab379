#include <atomic>
#include <chrono>
#include <thread>

#include "support/threads.h"
#include "support/vectors.h"

namespace {

// A record that the test itself uses in the procedure's role.
struct Record {
  ~Record() { EXPECT_OK(clear_kelpthread(record)); }
  operator KelpthreadRecord*() const { return record; }
  KelpthreadRecord* record;
};

// Passes an object, a vector and a tuple from its inputs to its outputs.
Zerror forward(KelpthreadRecord* record) {
  Zobject* object;
  Zvector* vector;
  Ztuple* tuple;
  EXPECT_OK(get_kelpthread_iop(record, 0, &object));
  EXPECT_OK(get_kelpthread_ivp(record, 1, &vector));
  EXPECT_OK(get_kelpthread_icp(record, 2, &tuple));
  EXPECT_OK(store_kelpthread_oop(record, 0, *object));
  EXPECT_OK(store_kelpthread_ovp(record, 1, *vector));
  EXPECT_OK(store_kelpthread_ocp(record, 2, *tuple));
  EXPECT_OK(exit_kelpthread(record));
  return 4711;  // nobody looks
}

TEST_F(Threads, InputsAreCopiedInAndOutputsDeliveredUnlessTheStartDropsThem) {
  enum Start { kDirect, kJoinable, kUnbound };
  for (const Start start : {kDirect, kJoinable, kUnbound}) {
    Object object;
    Vector vector = tuple_vector(2);
    Tuple tuple{"old"}, id{"released by the start"};
    KelpthreadRecord* record = create(3, 3, forward);
    EXPECT_OK(set_kelpthread_iop(record, 0, image(5)));
    EXPECT_OK(set_kelpthread_ivp(record, 1, list_of({7})));
    EXPECT_OK(set_kelpthread_icp(record, 2, Tuple({"new", 1})));
    EXPECT_OK(bind_kelpthread_oop(record, 0, 0, &object.key));
    EXPECT_OK(bind_kelpthread_ovp(record, 1, 1, &vector.handle, Tuple{1}));
    EXPECT_OK(bind_kelpthread_ocp(record, 2, 0, &tuple));

    if (start == kDirect) {
      EXPECT_OK(call_kelpthread_proc(record));
    } else if (start == kJoinable) {
      EXPECT_OK(par_start_kelpthread(record, &id));
      EXPECT_TRUE(id.count == 1 && id.type == ZTYPE_INTEGER);
      EXPECT_OK(T_par_join_kelpthread(id));
    } else {
      EXPECT_OK(start_kelpthread(record));
      standin_join_all();
    }
    EXPECT_EQ(same_object(object, image(5)), start != kUnbound);
    EXPECT_EQ(text_of(vector), start != kUnbound ? "tv,2{{},{[7]}}" : "tv,2{}");
    EXPECT_EQ(values_of(tuple), (start != kUnbound ? Values{"new", 1} : Values{"old"}));
  }
}

TEST_F(Threads, IndicesKindsAndCountsAreChecked) {
  const Record r{create(3, 2)};
  Zobject object = 0, *object_in = nullptr;
  Zvector vector = nullptr, *vector_in = nullptr;
  Ztuple tuple{}, *tuple_in = nullptr;

  for (const auto& [in, out] : {std::pair<Zlong, Zlong>{-1, -1}, {3, 2}}) {
    for (const Zerror status :
         {set_kelpthread_iop(r, in, ZOBJECT_EMPTY), set_kelpthread_ivp(r, in, nested()),
          set_kelpthread_icp(r, in, tuple), get_kelpthread_iop(r, in, &object_in),
          get_kelpthread_ivp(r, in, &vector_in), get_kelpthread_icp(r, in, &tuple_in),
          bind_kelpthread_oop(r, out, 0, &object), bind_kelpthread_ovp(r, out, 0, &vector, tuple),
          bind_kelpthread_ocp(r, out, 0, &tuple), store_kelpthread_oop(r, out, object),
          store_kelpthread_ovp(r, out, vector), store_kelpthread_ocp(r, out, tuple)}) {
      EXPECT_EQ(status, 1302u);
    }
  }

  set_kelpthread_iop(r, 1, ZOBJECT_EMPTY);  // the slots around it stay unset
  EXPECT_EQ(get_kelpthread_iop(r, 0, &object_in), 1201u);
  EXPECT_EQ(get_kelpthread_icp(r, 1, &tuple_in), 1202u);
  EXPECT_EQ(get_kelpthread_ivp(r, 2, &vector_in), 1203u);
  EXPECT_EQ(get_kelpthread_iop(r, 1, nullptr), 1303u);
  EXPECT_TRUE(!object_in && !vector_in && !tuple_in);

  bind_kelpthread_oop(r, 1, 0, &object);
  EXPECT_EQ(store_kelpthread_ocp(r, 1, tuple), 1202u);
  EXPECT_EQ(store_kelpthread_ovp(r, 1, nested()), 1201u);
  bind_kelpthread_ocp(r, 1, 0, &tuple);
  EXPECT_EQ(store_kelpthread_oop(r, 1, ZOBJECT_EMPTY), 1201u);
  EXPECT_OK(store_kelpthread_oop(r, 0, ZOBJECT_EMPTY));  // unbound

  KelpthreadRecord* record = r;
  EXPECT_EQ(create_kelpthread(context_, forward, INT64_C(1) << 60, 0, &record), 1303u);
  EXPECT_EQ(create_kelpthread(context_, forward, 0, INT64_C(1) << 59, &record), 1304u);
  EXPECT_EQ(create_kelpthread(context_, nullptr, 0, 0, &record), 1302u);
  EXPECT_EQ(create_kelpthread(context_, forward, 0, 0, nullptr), 1305u);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(start_kelpthread(record), 1301u);
  EXPECT_EQ(set_kelpthread_icp(record, 0, tuple), 1301u);
  EXPECT_OK(clear_kelpthread(create(-1, -1)));
}

TEST_F(Threads, OnlyGlobalOutputsAreDeliveredOnceTheStarterHasLeft) {
  const Record r{create(0, 2)}, another_run{create(0, 0)};
  Tuple local, global;
  bind_kelpthread_ocp(r, 0, 0, &local);
  bind_kelpthread_ocp(r, 1, -1, &global);
  leave_context();
  EXPECT_OK(store_kelpthread_ocp(r, 0, Tuple{1}));
  EXPECT_OK(store_kelpthread_ocp(r, 1, Tuple{1}));
  EXPECT_EQ(values_of(local), Values{});
  EXPECT_EQ(values_of(global), Values{1});
}

TEST_F(Threads, AFailedLockIsReturnedAndNothingIsWrittenOrUnlocked) {
  const Record r{create(0, 1)};
  Tuple variable;
  for (const auto& [global, lock] :
       {std::pair<int8_t, std::string>{0, "ZXThreadLockLocalVar"}, {1, "ZXThreadLockGlobalVar"}}) {
    bind_kelpthread_ocp(r, 0, global, &variable);
    Spy spy;
    spy.fail(lock);
    EXPECT_EQ(store_kelpthread_ocp(r, 0, kRoot), kInjected);
    EXPECT_EQ(spy.functions(), Names{lock});
  }
}

TEST_F(Threads, AVariableMayBeStoredIntoItself) {
  const Record r{create(0, 2)};
  Object object = image(5);
  Tuple tuple{"its own", 1};
  bind_kelpthread_oop(r, 0, 0, &object.key);
  bind_kelpthread_ocp(r, 1, 0, &tuple);
  EXPECT_OK(store_kelpthread_oop(r, 0, object));
  EXPECT_OK(store_kelpthread_ocp(r, 1, tuple));
  EXPECT_TRUE(same_object(object, image(5)));
  EXPECT_EQ(values_of(tuple), (Values{"its own", 1}));
}

TEST_F(Threads, AFailedCreationLeavesNothing) {
  sweep_failures(kAcquisitions, [&](Trial& trial) {
    KelpthreadRecord* record;
    if (trial.succeeds([&] { return create_kelpthread(context_, forward, 2, 2, &record); })) {
      EXPECT_OK(clear_kelpthread(record));
    } else {
      EXPECT_EQ(record, nullptr);
    }
  });
}

TEST_F(Threads, ASlotSetAgainReleasesTheOldCopyOrKeepsIt) {
  const Object object = image();
  const Vector vector = nested();
  const Tuple tuple{"a", "b"};
  const std::function<Zerror(KelpthreadRecord*)> setters[] = {
      [&](auto* r) { return set_kelpthread_iop(r, 0, object); },
      [&](auto* r) { return set_kelpthread_ivp(r, 0, vector); },
      [&](auto* r) { return set_kelpthread_icp(r, 0, tuple); }};
  for (const auto& set : setters) {
    sweep_failures(kAcquisitions, [&](Trial& trial) {
      const Record r{create(1, 0)};
      EXPECT_OK(set(r));
      EXPECT_OK(set_kelpthread_icp(r, 0, Tuple{"old"}));
      if (trial.succeeds([&] { return set(r); })) return;
      Ztuple* kept;
      ASSERT_OK(get_kelpthread_icp(r, 0, &kept));
      EXPECT_EQ(values_of(*kept), Values{"old"});
    });
  }
}

TEST_F(Threads, AVectorInputWhoseReleaseFailsIsUnsetOrWhole) {
  const Vector vector = nested();
  const std::set<std::string> functions = {"ZpThreadMutexLock", "ZpThreadMutexUnlock",
                                           "ZpThreadMutexDestroy", "ZXFree"};
  sweep_failures(functions, [&](Trial& trial) {
    const Record r{create(1, 0)};
    EXPECT_OK(set_kelpthread_ivp(r, 0, vector));
    const Zerror status = trial.attempt([&] { return set_kelpthread_ivp(r, 0, vector); });
    Zvector* input;
    if (get_kelpthread_ivp(r, 0, &input) == ZSUCCESS) {
      EXPECT_EQ(text_of(*input), kNested);
    } else {
      EXPECT_EQ(status, kInjected);
    }
  });
}

TEST_F(Threads, AnOutputBoundAgainReleasesTheOldPathOrKeepsIt) {
  sweep_failures(kAcquisitions, [&](Trial& trial) {
    const Record r{create(0, 1)};
    Vector v = object_vector(2);
    const Tuple path{1, 0};
    bind_kelpthread_ovp(r, 0, 0, &v.handle, Tuple({0, 0}));
    const bool bound =
        trial.succeeds([&] { return bind_kelpthread_ovp(r, 0, 0, &v.handle, path); });
    EXPECT_OK(store_kelpthread_oop(r, 0, image()));
    EXPECT_EQ(text_of(v), bound ? "ov,2{{},{image}}" : "ov,2{{image}}");
    EXPECT_OK(bind_kelpthread_ocp(r, 0, 0, nullptr));
    bind_kelpthread_ovp(r, 0, 0, &v.handle, path);
    EXPECT_OK(bind_kelpthread_oop(r, 0, 0, nullptr));
  });
}

TEST_F(Threads, AFailedDeliveryLeavesTheVariableAsItWas) {
  sweep_failures(kAcquisitions, [&](Trial& trial) {
    const Record r{create(0, 1)};
    Tuple variable{"old"}, value{"new", 1};
    bind_kelpthread_ocp(r, 0, 0, &variable);
    const bool stored = trial.succeeds([&] { return store_kelpthread_ocp(r, 0, value); });
    EXPECT_EQ(values_of(variable), stored ? values_of(value) : Values{"old"});
  });
  sweep_failures({"copy_obj", "clear_obj"}, [&](Trial& trial) {
    const Record r{create(0, 1)};
    Object variable = image(1), value = image(2);
    bind_kelpthread_oop(r, 0, 1, &variable.key);
    const bool stored = trial.succeeds([&] { return store_kelpthread_oop(r, 0, value); });
    EXPECT_TRUE(same_object(variable, image(stored ? 2 : 1)));
  });
}

TEST_F(Threads, AFailedStartRunsNothingAndLeavesTheRecordToTheStarter) {
  const Record r{create(0, 0, [](KelpthreadRecord*) -> Zerror { std::abort(); })};
  Tuple id{"old"};
  Spy spy;
  spy.fail("ZXStartZThread", kInjected, 1).fail("ZXStartZThread", kInjected, 2);
  spy.fail("ZXPrepareDirectCall").fail("ZXClearZThread");
  EXPECT_EQ(par_start_kelpthread(r, nullptr), 1302u);
  EXPECT_EQ(par_start_kelpthread(r, &id), kInjected);
  EXPECT_TRUE(is_in_empty_state(id));
  EXPECT_EQ(start_kelpthread(r), kInjected);
  EXPECT_EQ(call_kelpthread_proc(r), kInjected);
  EXPECT_EQ(clear_kelpthread(r), kInjected);
}

// The caller cannot tell a failed end from a failed release of what the record holds, so after
// either a repeat must find the record, and finish it.
TEST_F(Threads, AFailedEndReleasesWhatTheRecordHoldsAndARepeatTheRecord) {
  for (const Zerror release_status : {ZSUCCESS, Zerror{6}}) {
    const Zlong before = standin_live_blocks();
    KelpthreadRecord* record = create(1, 1);
    set_kelpthread_icp(record, 0, Tuple{"a"});
    Spy spy;
    spy.fail("ZXExitZThread", 5);
    if (release_status != ZSUCCESS) spy.fail("ZXFree", release_status);
    EXPECT_EQ(exit_kelpthread(record), release_status != ZSUCCESS ? release_status : 5u);
    if (release_status == ZSUCCESS) {
      EXPECT_EQ(standin_live_blocks(), before + 1);  // the record alone
    }
    EXPECT_OK(exit_kelpthread(record));
    EXPECT_EQ(spy.count("ZXExitZThread"), 1);
    EXPECT_EQ(standin_live_blocks(), before);
  }
}

// An exit ends the thread object only once, however often it must be repeated.
TEST_F(Threads, AFailedReleaseOfAnInputIsReportedAndTheReleaseCanBeRepeated) {
  for (const auto release : {clear_kelpthread, exit_kelpthread}) {
    KelpthreadRecord* record = create(3, 0);
    set_kelpthread_iop(record, 0, image());
    set_kelpthread_icp(record, 1, Tuple{"a"});
    set_kelpthread_ivp(record, 2, nested());
    for (const char* failing : {"CCallZProc", "ZXFree", "ZpThreadMutexDestroy"}) {
      ASSERT_EQ((Spy().fail(failing), release(record)), kInjected) << failing;
    }
    EXPECT_OK(release(record));
  }
}

TEST_F(Threads, EveryAllocationNamesItsSiteToTheChecker) {
  ZTraceMemory = 1;
  const Spy spy;
  KelpthreadRecord* record = create(1, 1);
  set_kelpthread_icp(record, 0, kRoot);
  bind_kelpthread_ovp(record, 0, 0, nullptr, kRoot);
  clear_kelpthread(record);

  Names expected;
  for (const int line : {137, 145, 151, 330, 311, 167, 217, 190, 230, 236}) {
    expected.push_back("Kelpthread:" + std::to_string(line));
  }
  EXPECT_EQ(spy.sites(), expected);
}

TEST_F(Threads, AJoinWaitsForEveryProcedureToItsVeryEndAndReturnsTheFirstFailure) {
  static std::atomic<int> ended;
  ended = 0;
  const auto linger = [](KelpthreadRecord* record) {
    const Zerror status = exit_kelpthread(record);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ++ended;
    return status;
  };
  Tuple first, second;
  ASSERT_OK(par_start_kelpthread(create(0, 0, linger), &first));
  ASSERT_OK(par_start_kelpthread(create(0, 0, linger), &second));
  EXPECT_EQ(T_par_join_kelpthread(Tuple({first.value.integer, -5, second.value.integer})),
            standin::kUnknownThread);
  EXPECT_EQ(ended, 2);
  EXPECT_OK(T_par_join_kelpthread(first));
  EXPECT_OK(T_par_join_kelpthread(kRoot));
}

// The sanitizers report a thread that is left over when the process ends.
TEST_F(Threads, ThreadsThatNobodyJoinsLeaveNothingBehind) {
  static std::atomic<int> ended;
  const auto count_own_end = [](KelpthreadRecord* record) {
    thread_local const struct AtThreadEnd {
      ~AtThreadEnd() { ++ended; }
    } at_thread_end;
    return exit_kelpthread(record);
  };
  const auto start_and_leave = [&] {
    const Zlong before = standin_live_blocks();
    for (int i = 0; i < 50; ++i) start_kelpthread(create(0, 0, count_own_end));
    while (ended != 50) std::this_thread::yield();
    std::exit(standin_live_blocks() == before ? 0 : 1);
  };
  EXPECT_EXIT(start_and_leave(), testing::ExitedWithCode(0), "");
}

TEST_F(Threads, ManyProceduresDeliverIntoSharedVariables) {
  constexpr int kThreads = 8;
  const auto deliver = [](KelpthreadRecord* record) {
    Ztuple* input;
    EXPECT_OK(get_kelpthread_icp(record, 0, &input));
    for (int round = 0; round < 100; ++round) {
      for (const Zlong output : {0, 1, 2}) EXPECT_OK(store_kelpthread_ocp(record, output, *input));
      EXPECT_OK(store_kelpthread_oop(record, 3, ZOBJECT_EMPTY));
    }
    return exit_kelpthread(record);
  };

  Vector results = tuple_vector(1);
  Tuple local, global, ids;
  Object object;
  for (int i = 0; i < kThreads; ++i) {
    KelpthreadRecord* record = create(1, 4, deliver);
    set_kelpthread_icp(record, 0, Tuple({"from", i}));
    bind_kelpthread_ovp(record, 0, static_cast<int8_t>(i % 2), &results.handle, Tuple{i});
    bind_kelpthread_ocp(record, 1, 0, &local);
    bind_kelpthread_ocp(record, 2, 1, &global);
    bind_kelpthread_oop(record, 3, 0, &object.key);
    Tuple id;
    ASSERT_OK(par_start_kelpthread(record, &id));
    append(ids, values_of(id));
  }
  ASSERT_OK(T_par_join_kelpthread(ids));

  EXPECT_EQ(text_of(results),
            "tv,1{['from',0],['from',1],['from',2],['from',3],['from',4],['from',5],['from',6],"
            "['from',7]}");
  EXPECT_TRUE(local.count == 2 && global.count == 2);
}

}  // namespace
