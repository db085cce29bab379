// How the stand-in's threads end. Some of the faults that these tests look for show as a hang.
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <set>
#include <thread>
#include <vector>

#ifdef _WIN32
#define NOMINMAX 1
#define WIN32_LEAN_AND_MEAN
#include <process.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "support/threads.h"

namespace {

void wait_until(auto condition) {
  while (!condition()) std::this_thread::yield();
}

// How a procedure leaves: by returning, or by ending its thread in a way that the system offers. On
// another fiber, the procedure turns its thread into a fiber and switches to a second one, which
// ends the run and returns, and so ends the thread.
enum class Ending { returning, pthread_exit, exit_thread, end_thread, on_another_fiber };
constexpr Ending kEndings[] = {
    Ending::returning,   Ending::pthread_exit,
#ifdef _WIN32
    Ending::exit_thread, Ending::end_thread,   Ending::on_another_fiber,
#endif
};
std::atomic<Ending> ending;

Zerror end(KelpthreadRecord* record) {
#ifdef _WIN32
  if (ending == Ending::on_another_fiber) {
    const auto end_run = [](void* run) {
      EXPECT_OK(exit_kelpthread(static_cast<KelpthreadRecord*>(run)));
    };
    void* second = CreateFiber(0, end_run, record);
    if (second == nullptr || ConvertThreadToFiber(nullptr) == nullptr) give_up("no fiber");
    SwitchToFiber(second);
  }
#endif
  const Zerror status = exit_kelpthread(record);
  if (ending == Ending::pthread_exit) pthread_exit(nullptr);
#ifdef _WIN32
  if (ending == Ending::exit_thread) ExitThread(0);
  if (ending == Ending::end_thread) _endthreadex(0);
#endif
  return status;
}

// The system hands out a stack again once it has it back, so the number of different stacks bounds
// both the threads that pile up and those that are never taken back.
TEST_F(Threads, ThoseThatNobodyJoinsGiveTheirStacksBack) {
  constexpr int kStarts = 4000, kUnfinished = 8;
  static void* stacks[kStarts];
  static std::atomic<int> finished;
  const auto note_stack = [](KelpthreadRecord* record) {
    stacks[finished++] = __builtin_frame_address(0);
    return end(record);
  };
  for (const Ending way : kEndings) {
    // The thread's first stack stays with its first fiber, which is never deleted.
    if (way == Ending::on_another_fiber) continue;
    ending = way;
    finished = 0;
    for (int i = 0; i < kStarts; ++i) {
      wait_until([&] { return i - finished < kUnfinished; });
      ASSERT_OK(start_kelpthread(create(0, 0, note_stack)));
    }
    standin_join_all();
    EXPECT_LT(std::set(stacks, stacks + kStarts).size(), 200u);  // about 10, as a rule
  }
}

TEST_F(Threads, AJoinWaitsForNoThreadLocalDestructor) {
  enum Stage { kStarting, kBothRun, kInDestructor, kJoined, kDestroyed };
  static std::atomic<Stage> stage;
  const auto bystander = [](KelpthreadRecord* record) {
    stage = kBothRun;
    wait_until([] { return stage == kInDestructor; });
    return exit_kelpthread(record);
  };
  const auto lingerer = [](KelpthreadRecord* record) {
    thread_local const struct Lingering {
      ~Lingering() {
        stage = kInDestructor;
        wait_until([] { return stage == kJoined; });
        stage = kDestroyed;
      }
    } lingering;
    wait_until([] { return stage == kBothRun; });
    return end(record);
  };

  for (const Ending way : {Ending::returning, Ending::pthread_exit}) {
#ifdef _WIN32
    if (way != Ending::returning) continue;  // Windows tells of that only among the destructors
#endif
    ending = way;
    stage = kStarting;
    Tuple first, second;
    ASSERT_OK(par_start_kelpthread(create(0, 0, bystander), &first));
    ASSERT_OK(par_start_kelpthread(create(0, 0, lingerer), &second));
    EXPECT_OK(T_par_join_kelpthread(first));
    EXPECT_OK(T_par_join_kelpthread(second));
    stage = kJoined;
    wait_until([] { return stage == kDestroyed; });
  }
}

TEST_F(Threads, AThreadCannotJoinItself) {
  static std::atomic<Zlong> own_id;
  own_id = 0;
  const auto join_self = [](KelpthreadRecord* record) {
    wait_until([] { return own_id != 0; });
    EXPECT_EQ(ZXJoinZThread(own_id), standin::kBadArgument);
    return exit_kelpthread(record);
  };
  Tuple id;
  ASSERT_OK(par_start_kelpthread(create(0, 0, join_self), &id));
  own_id = id.value.integer;
  EXPECT_OK(T_par_join_kelpthread(id));
}

// Each procedure starts the next one. The sanitizers report what is left over at the end.
TEST_F(Threads, TheProcessMayEndWhileTheyComeAndGo) {
  constexpr int kRuns = 100;
  static KelpthreadContext context;
  static std::atomic<int> runs;
  static bool a_procedure_exits;
  static const KelpthreadProc relay = [](KelpthreadRecord* record) {
    if (++runs == kRuns && a_procedure_exits) std::exit(0);
    KelpthreadRecord* next;
    if (create_kelpthread(context, relay, 0, 0, &next) == ZSUCCESS) start_kelpthread(next);
    return exit_kelpthread(record);
  };
  const auto run_and_exit = [&] {
    context = context_;
    for (int i = 0; i < 4; ++i) start_kelpthread(create(0, 0, relay));
    wait_until([] { return runs >= kRuns && !a_procedure_exits; });
    std::exit(0);
  };
  for (const bool by_procedure : {false, true}) {
    a_procedure_exits = by_procedure;
    EXPECT_EXIT(run_and_exit(), testing::ExitedWithCode(0), "");
  }
}

// Each round, a procedure ends, in each of the ways in turn, while other threads join it, starter
// and joiners made by the program. A thread library that holds a lock of its own while a thread
// ends, and needs it to let a joiner wait, once made such joins hang for good.
TEST_F(Threads, JoinsReturnWhileTheProcedureEndsWhoeverMadeTheThreads) {
  constexpr int kRounds = 200;
  constexpr auto kPatience = std::chrono::seconds(60);  // a hang, not slowness
  static std::atomic<int> joiners, joining, joined;
  const auto end_once_joined = [](KelpthreadRecord* record) {
    wait_until([] { return joining == joiners; });
    return end(record);
  };
  for (const Maker maker : {Maker::system, Maker::pthreads}) {
    for (const int count : {1, 4, 16}) {
      for (int round = 0; round < kRounds && !HasFailure(); ++round) {
        joiners = count;
        joining = joined = 0;
        ending = kEndings[round % std::size(kEndings)];
        KelpthreadRecord* record = create(0, 0, end_once_joined);
        const ProgramThread starter(maker, [&] {
          Tuple id;
          if (par_start_kelpthread(record, &id) != ZSUCCESS) {
            ADD_FAILURE() << "the procedure did not start";
            joined = count;
            return;
          }
          std::vector<std::unique_ptr<ProgramThread>> threads;
          for (int i = 0; i < count; ++i) {
            threads.push_back(std::make_unique<ProgramThread>(maker, [&] {
              ++joining;
              EXPECT_OK(T_par_join_kelpthread(id));
              ++joined;
            }));
          }
        });
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (joined < count) {
          if (std::chrono::steady_clock::now() > deadline) give_up("a join hangs");
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
      }
    }
  }
}

// The sanitizers' own locks do not survive a fork among threads.
#if !defined(_WIN32) && !defined(ZORVECC_SANITIZED)
TEST_F(Threads, AForkedChildStartsAndJoinsThreadsOfItsOwn) {
  static std::atomic<bool> forking;
  const auto keep_the_table_busy = [](KelpthreadRecord* record) {
    while (forking) ZXJoinZThread(0);
    return exit_kelpthread(record);
  };
  const auto start_and_join = [&] {
    Tuple id;
    return par_start_kelpthread(create(0, 0), &id) == ZSUCCESS &&
           T_par_join_kelpthread(id) == ZSUCCESS;
  };

  forking = true;
  Tuple parents;
  ASSERT_OK(par_start_kelpthread(create(0, 0, keep_the_table_busy), &parents));
  std::thread waiting_joiner([&] { EXPECT_OK(T_par_join_kelpthread(parents)); });
  for (int round = 0; round < 50 && !HasFailure(); ++round) {
    EXPECT_OK(start_kelpthread(create(0, 0)));
    const pid_t child = fork();
    if (child == 0) {
      const bool sound = start_and_join() && start_and_join() &&
                         T_par_join_kelpthread(parents) == standin::kUnknownThread;
      _exit(sound ? 0 : 1);
    }
    int status = -1;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    EXPECT_EQ(status, 0);
  }
  forking = false;
  waiting_joiner.join();
}
#endif

}  // namespace
