#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <set>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/isapi/worker_pool.h"

namespace {

using Submitted = isapi::WorkerPool::Submitted;
constexpr std::size_t kPlenty = 1000;  // jobs that may wait, where the test does not bound them

TEST(WorkerPoolTest, JobsRunAtOnceOnTheWorkersUpToThePoolSize) {
  constexpr std::ptrdiff_t kSize = 25;
  isapi::WorkerPool pool(kSize, kPlenty);
  std::latch all_in(kSize);  // only reached when every job runs at the same time
  std::mutex mutex;
  std::set<std::thread::id> threads;
  for (int i = 0; i < kSize; ++i)
    ASSERT_EQ(Submitted::queued, pool.submit([&] {
      {
        std::lock_guard lock(mutex);
        threads.insert(std::this_thread::get_id());
      }
      all_in.arrive_and_wait();
    }));
  EXPECT_TRUE(pool.stop(std::chrono::minutes(2)));
  EXPECT_EQ(std::size_t{kSize}, threads.size());
  EXPECT_EQ(0u, threads.count(std::this_thread::get_id()));
}

TEST(WorkerPoolTest, StopAnswersWhatWasQueuedThenRefusesNewJobs) {
  isapi::WorkerPool pool(1, kPlenty);
  std::latch release(1);
  std::atomic<int> done = 0;
  pool.submit([&] {
    release.wait();
    ++done;
  });
  for (int i = 0; i < 3; ++i) pool.submit([&] { ++done; });
  std::thread stopper([&] { EXPECT_TRUE(pool.stop(std::chrono::minutes(2))); });
  release.count_down();
  stopper.join();
  EXPECT_EQ(4, done);
  EXPECT_EQ(Submitted::stopped, pool.submit([&] { ++done; }));
  EXPECT_EQ(4, done);
}

TEST(WorkerPoolTest, StopGivesUpOnAWorkerThatOutlastsTheWait) {
  std::latch release(1);
  {
    isapi::WorkerPool pool(2, kPlenty);
    pool.submit([&] { release.wait(); });
    EXPECT_FALSE(pool.stop(std::chrono::milliseconds(50)));
    release.count_down();  // the pool's destructor then waits for it
  }
}

// With every worker busy and as many jobs waiting as may, the next is refused
// at once and never run; those waiting run.
TEST(WorkerPoolTest, AJobPastThoseThatMayWaitIsRefusedAndNeverRun) {
  constexpr std::ptrdiff_t kWorkers = 2;
  constexpr std::size_t kMayWait = 3;
  isapi::WorkerPool pool(kWorkers, kMayWait);
  std::latch busy(kWorkers);
  std::latch release(1);
  std::atomic<int> waited = 0, refused = 0;
  for (int i = 0; i < kWorkers; ++i)
    pool.submit([&] {
      busy.count_down();
      release.wait();
    });
  busy.wait();
  for (std::size_t i = 0; i < kMayWait; ++i)
    EXPECT_EQ(Submitted::queued, pool.submit([&] { ++waited; }));
  EXPECT_EQ(Submitted::full, pool.submit([&] { ++refused; }));
  release.count_down();
  pool.stop(std::chrono::minutes(2));  // runs what waits, then ends the workers
  EXPECT_EQ(int{kMayWait}, waited);
  EXPECT_EQ(0, refused);
}

// Starts threads as the system does, except that the starts numbered in
// `failing` (from 0) fail as they do when the system has no thread to give.
isapi::WorkerPool::StartThread failing_starts(std::set<int> failing) {
  return [failing, attempt = 0](std::function<void()> body) mutable {
    if (failing.contains(attempt++))
      throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
    return std::thread(std::move(body));
  };
}

// A job refused because no worker could start is never run: its caller has
// answered it and freed what it named by then.
TEST(WorkerPoolTest, AJobRefusedForLackOfThreadsIsNeverRunLater) {
  const struct {
    const char* name;
    std::size_t size;
    std::set<int> failing;
    std::vector<bool> queued;  // per job, in turn
  } cases[] = {
      {"no worker started at the first job", 2, {0}, {false, true, true}},
      {"one of two workers started", 2, {1}, {true, true, true}},
      {"every start fails", 1, {0, 1}, {false, false}},
  };
  for (const auto& c : cases) {
    std::vector<int> runs(c.queued.size(), 0);
    std::mutex mutex;
    {
      isapi::WorkerPool pool(c.size, kPlenty, failing_starts(c.failing));
      for (std::size_t i = 0; i < c.queued.size(); ++i) {
        bool queued = false;
        try {
          queued = pool.submit([&, i] {
            std::lock_guard lock(mutex);
            ++runs[i];
          }) == Submitted::queued;
        } catch (const std::system_error&) {
        }
        EXPECT_EQ(c.queued[i], queued) << c.name << ", job " << i;
      }
      EXPECT_TRUE(pool.stop(std::chrono::minutes(2))) << c.name;
    }
    for (std::size_t i = 0; i < c.queued.size(); ++i)
      EXPECT_EQ(c.queued[i] ? 1 : 0, runs[i]) << c.name << ", job " << i;
  }
}

}  // namespace
