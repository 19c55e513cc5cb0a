#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <latch>
#include <set>
#include <thread>

#include "platform/isapi/worker_pool.h"

namespace {

TEST(WorkerPoolTest, JobsRunAtOnceOnTheWorkersUpToThePoolSize) {
  constexpr std::ptrdiff_t kSize = 25;
  isapi::WorkerPool pool(kSize);
  std::latch all_in(kSize);  // only reached when every job runs at the same time
  std::mutex mutex;
  std::set<std::thread::id> threads;
  for (int i = 0; i < kSize; ++i)
    ASSERT_TRUE(pool.submit([&] {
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
  isapi::WorkerPool pool(1);
  std::latch release(1);
  std::atomic<int> done = 0;
  pool.submit([&] { release.wait(); ++done; });
  for (int i = 0; i < 3; ++i) pool.submit([&] { ++done; });
  std::thread stopper([&] { EXPECT_TRUE(pool.stop(std::chrono::minutes(2))); });
  release.count_down();
  stopper.join();
  EXPECT_EQ(4, done);
  EXPECT_FALSE(pool.submit([&] { ++done; }));
  EXPECT_EQ(4, done);
}

TEST(WorkerPoolTest, StopGivesUpOnAWorkerThatOutlastsTheWait) {
  std::latch release(1);
  {
    isapi::WorkerPool pool(2);
    pool.submit([&] { release.wait(); });
    EXPECT_FALSE(pool.stop(std::chrono::milliseconds(50)));
    release.count_down();  // the pool's destructor then waits for it
  }
}

}  // namespace
