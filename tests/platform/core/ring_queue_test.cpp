#include "platform/core/ring_queue.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace boxer {
namespace {

std::vector<int> Items(const RingQueue<int>& q) {
  std::vector<int> out;
  for (int v : q) out.push_back(v);
  return out;
}

// The ring wraps before it grows, so growing must lay the items out oldest
// first again; a plain copy of the slots would put the newest ahead.
TEST(RingQueue, KeepsOrderAcrossWrapAndGrowth) {
  RingQueue<int> q;
  q.reserve(4);
  for (int i = 1; i <= 4; ++i) q.push_back(i);
  q.pop_front();
  q.pop_front();
  q.push_back(5);
  q.push_back(6);  // wrapped: slots hold 5 6 3 4
  EXPECT_EQ(q.capacity(), 4u);
  q.push_back(7);  // full: grows
  EXPECT_EQ(Items(q), (std::vector<int>{3, 4, 5, 6, 7}));
  EXPECT_EQ(q.front(), 3);
  for (int expect = 3; expect <= 7; ++expect) {
    ASSERT_FALSE(q.empty());
    EXPECT_EQ(q.front(), expect);
    q.pop_front();
  }
  EXPECT_TRUE(q.empty());
}

TEST(RingQueue, StaysInItsReserveWhileItKeepsMoving) {
  RingQueue<int> q;
  q.reserve(3);
  for (int i = 0; i < 1000; ++i) {
    q.push_back(i);
    if (q.size() == 3) q.pop_front();
  }
  EXPECT_EQ(q.capacity(), 3u);
  EXPECT_EQ(Items(q), (std::vector<int>{998, 999}));
}

// A popped or cleared item is let go at once, not when its slot is reused.
TEST(RingQueue, ReleasesWhatPoppedAndClearedItemsHold) {
  auto held = std::make_shared<int>(1);
  RingQueue<std::shared_ptr<int>> q;
  q.push_back(held);
  q.push_back(held);
  q.pop_front();
  EXPECT_EQ(held.use_count(), 2);
  q.clear();
  EXPECT_EQ(held.use_count(), 1);
  EXPECT_TRUE(q.empty());
}

}  // namespace
}  // namespace boxer
