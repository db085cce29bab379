// Watching, failing and scripting the stand-in core. Every test must leave it as it found it: no
// block, object or lock outlives a test.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "standin/control.h"
#include "support/values.h"
#include "zorvecc.h"

#define EXPECT_OK(call) EXPECT_EQ(call, 2u)
#define ASSERT_OK(call) ASSERT_EQ(call, 2u)

// The process must end with exit code 1, and with exactly this message.
#define EXPECT_ENDS(statement, message)              \
  EXPECT_EXIT(statement, testing::ExitedWithCode(1), \
              testing::Matcher<const std::string&>(std::string(message) + "\n"))

// The status of failures that tests cause. Its text is "out of memory".
inline constexpr Zerror kInjected = standin::kOutOfMemory;

using Names = std::vector<std::string>;

// Records the core's calls while it exists, and fails those it is told to. For one thread.
class Spy {
 public:
  Spy();
  Spy(const Spy&) = delete;
  ~Spy();

  // The nth call of the function from now on.
  Spy& fail(const std::string& function, Zerror status = kInjected, int nth = 1);

  const std::vector<standin::CoreCall>& calls() const { return calls_; }
  int count(const std::string& function) const;
  // The functions called, without the stand-in's own allocations.
  Names functions() const;
  // Each call that named a site to the memory checker, as "file:line".
  Names sites() const;

 private:
  struct Failure {
    std::string function;
    Zerror status;
    int countdown;
  };

  Zerror see(const standin::CoreCall& call);

  std::vector<standin::CoreCall> calls_;
  std::vector<Failure> failures_;
};

// What an operator gives: keys for each output object, values for each control output.
struct Answer {
  std::vector<std::vector<Zobject>> objects = {};
  std::vector<Values> controls = {};
  Zerror status = ZSUCCESS;

  Zerror operator()(ZprocHandle* handle) const;
};

// Answers in place of every operator while it exists.
class Script {
 public:
  explicit Script(std::function<Zerror(ZprocHandle*)> answer);
  Script(const Script&) = delete;
  ~Script();

 private:
  std::function<Zerror(ZprocHandle*)> answer_;
};

// One attempt at an operation, during which the nth call among some of the core's functions fails.
class Trial {
 public:
  Trial(const std::set<std::string>& functions, int nth) : functions_(functions), countdown_(nth) {}

  // Checks that no lock stays held.
  Zerror attempt(const std::function<Zerror()>& operation);
  // The same, and that the operation reports the failure. Returns whether it succeeded.
  bool succeeds(const std::function<Zerror()>& operation);

  bool fired() const { return countdown_ <= 0; }

 private:
  const std::set<std::string>& functions_;
  int countdown_;
};

// Everything that allocates, copies or creates, and the operators that vectors use but clear_obj.
extern const std::set<std::string> kAcquisitions;

// Runs the scenario again and again, moving the failure along until none fires, and checks each
// time that nothing has leaked.
void sweep_failures(const std::set<std::string>& functions,
                    const std::function<void(Trial&)>& scenario);
