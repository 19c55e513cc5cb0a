#include "rest/resource_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <memory>
#include <set>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Work sent from many threads at once runs on one thread, never two pieces
// at a time, and each caller returns only once its own piece has run.
TEST(ResourceThreadTest, WorkFromManyThreadsRunsOneAtATimeOnOneThread) {
  ResourceThread resource_thread;
  constexpr int kCallers = 16;
  constexpr int kRounds = 50;
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::set<std::thread::id> ran_on;  // written by the work only
  std::vector<int> done(kCallers, 0);
  std::latch start(kCallers);
  {
    std::vector<std::jthread> callers;
    for (int c = 0; c < kCallers; ++c) {
      callers.emplace_back([&, c] {
        start.arrive_and_wait();
        for (int r = 0; r < kRounds; ++r) {
          int mine = done[c];
          resource_thread.run([&] {
            if (running.fetch_add(1) != 0) overlapped = true;
            ran_on.insert(std::this_thread::get_id());
            ++mine;
            running.fetch_sub(1);
          });
          done[c] = mine;  // run returned after the work, so the work's write shows
        }
      });
    }
  }
  EXPECT_FALSE(overlapped);
  EXPECT_EQ(1u, ran_on.size());
  EXPECT_EQ(0u, ran_on.count(std::this_thread::get_id()));
  for (int c = 0; c < kCallers; ++c) EXPECT_EQ(kRounds, done[c]) << c;
}

// A failure reaches its own caller, and the thread goes on serving.
TEST(ResourceThreadTest, AFailureComesBackToItsCallerAndTheNextWorkStillRuns) {
  ResourceThread resource_thread;
  EXPECT_THROW(resource_thread.run([] { throw std::runtime_error("Q_Masa: lost"); }),
               std::runtime_error);
  bool ran = false;
  resource_thread.run([&] { ran = true; });
  EXPECT_TRUE(ran);
}

// What work made and handed out is freed on the resource thread, once.
TEST(ResourceThreadTest, WhatIsHandedBackIsFreedOnTheResourceThread) {
  struct Made {
    std::shared_ptr<std::vector<std::thread::id>> freed_on;
    bool owner = true;
    explicit Made(std::shared_ptr<std::vector<std::thread::id>> record)
        : freed_on(std::move(record)) {}
    Made(const Made& other) : freed_on(other.freed_on), owner(false) {}
    Made(Made&& other) noexcept
        : freed_on(other.freed_on), owner(std::exchange(other.owner, false)) {}
    ~Made() {
      if (owner) freed_on->push_back(std::this_thread::get_id());
    }
  };
  auto freed_on = std::make_shared<std::vector<std::thread::id>>();
  std::thread::id resource_thread_id;
  {
    ResourceThread resource_thread;
    resource_thread.run([&] { resource_thread_id = std::this_thread::get_id(); });
    resource_thread.free_there(Made(freed_on));
    resource_thread.run([] {});  // after the freeing, or it comes at the stop
  }
  ASSERT_EQ(1u, freed_on->size());
  EXPECT_EQ(resource_thread_id, freed_on->front());
}

}  // namespace
