#include "platform/threads/work_queue.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using Queue = threads::WorkQueue<int>;

std::vector<int> take_all(Queue& queue) {
  std::vector<int> taken;
  for (int item; queue.take(item);) taken.push_back(item);
  return taken;
}

// Items come out in the order they went in, those put first ahead of the
// waiting ones; a full queue and a closed one refuse, and what was queued
// before the close is still taken.
TEST(WorkQueueTest, OrderLimitAndClose) {
  Queue queue;
  EXPECT_EQ(Queue::Put::queued, queue.put(1, 2));
  EXPECT_EQ(Queue::Put::queued, queue.put(2, 2));
  EXPECT_EQ(Queue::Put::full, queue.put(3, 2));
  queue.put_first(0);  // whatever the limit
  queue.close();
  EXPECT_EQ(Queue::Put::closed, queue.put(4));
  queue.put_first(5);  // nothing once closed
  EXPECT_EQ((std::vector<int>{0, 1, 2}), take_all(queue));
}

// A taker waiting on an empty queue wakes for an item, and for the close.
TEST(WorkQueueTest, AWaitingTakerWakesForAnItemThenForTheClose) {
  Queue queue;
  std::vector<int> taken;
  std::thread taker([&] { taken = take_all(queue); });
  queue.put(7);
  queue.close();
  taker.join();
  EXPECT_EQ(std::vector<int>{7}, taken);
}

}  // namespace
