#include "support/core.h"

#include <algorithm>

Spy::Spy() {
  standin_watch([](const auto& call, void* self) { return static_cast<Spy*>(self)->see(call); },
                this);
}

Spy::~Spy() { standin_watch(nullptr, nullptr); }

Spy& Spy::fail(const std::string& function, Zerror status, int nth) {
  failures_.push_back({function, status, nth});
  return *this;
}

Zerror Spy::see(const standin::CoreCall& call) {
  calls_.push_back(call);
  Zerror verdict = ZSUCCESS;
  for (Failure& failure : failures_) {
    if (failure.function == call.function && --failure.countdown == 0) verdict = failure.status;
  }
  return verdict;
}

int Spy::count(const std::string& function) const {
  return static_cast<int>(std::ranges::count(functions(), function));
}

Names Spy::functions() const {
  Names names;
  for (const auto& call : calls_) {
    if (call.function[0] != '(') names.emplace_back(call.function);
  }
  return names;
}

Names Spy::sites() const {
  Names sites;
  for (const auto& call : calls_) {
    if (call.file != nullptr)
      sites.push_back(std::string(call.file) + ":" + std::to_string(call.line));
  }
  return sites;
}

Zerror Answer::operator()(ZprocHandle* handle) const {
  for (int number = 1; const auto& keys : objects) {
    for (const Zobject key : keys) standin_add_output_object(handle, number, key);
    ++number;
  }
  for (int slot = 0; const Values& values : controls) {
    append(*handle->record->out_ctrl[slot++], values);
  }
  return status;
}

Script::Script(std::function<Zerror(ZprocHandle*)> answer) : answer_(std::move(answer)) {
  standin_script(
      [](ZprocHandle* handle, void* self) { return static_cast<Script*>(self)->answer_(handle); },
      this);
}

Script::~Script() { standin_script(nullptr, nullptr); }

Zerror Trial::attempt(const std::function<Zerror()>& operation) {
  const auto watch = [](const standin::CoreCall& call, void* self) -> Zerror {
    auto& trial = *static_cast<Trial*>(self);
    std::string function = call.function;
    if (function == "CCallZProc") {
      function = ZPHGet_LogicalName(const_cast<ZprocHandle*>(call.handle));
    }
    return trial.functions_.contains(function) && --trial.countdown_ == 0 ? kInjected : ZSUCCESS;
  };
  standin_watch(watch, this);
  const Zerror status = operation();
  standin_watch(nullptr, nullptr);
  EXPECT_EQ(standin_held_locks(), 0);
  return status;
}

bool Trial::succeeds(const std::function<Zerror()>& operation) {
  const Zerror status = attempt(operation);
  EXPECT_EQ(status, fired() ? kInjected : ZSUCCESS);
  return status == ZSUCCESS;
}

const std::set<std::string> kAcquisitions = {
    standin::kStorage, "ZXAlloc",        "ZXRealloc",         "ZXAllocGeneral",
    "ZctCopyElem",     "ZctResizeElem",  "ZctReallocElem",    "ZctSetL",
    "ZctSetD",         "ZctSetS",        "ZpThreadMutexInit", "ZXCreateZThread",
    "copy_obj",        "test_equal_obj", "tuple_equal",       "tuple_sum"};

void sweep_failures(const std::set<std::string>& functions,
                    const std::function<void(Trial&)>& scenario) {
  for (int nth = 1; !testing::Test::HasFailure(); ++nth) {
    SCOPED_TRACE("failing call number " + std::to_string(nth));
    const Zlong blocks = standin_live_blocks();
    const Zlong objects = standin_live_objects();
    Trial trial(functions, nth);
    scenario(trial);
    EXPECT_EQ(standin_live_blocks(), blocks);
    EXPECT_EQ(standin_live_objects(), objects);
    if (!trial.fired()) {
      EXPECT_GT(nth, 1) << "the operation calls none of the functions";
      return;
    }
  }
}
