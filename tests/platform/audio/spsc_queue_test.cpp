/*
 * Checks that the bounded queue hands items over in the order they were pushed, and refuses a push
 * when full and a pop when empty, on one thread and between two.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/audio/spsc_queue.h"

namespace boxer {
namespace {

TEST(SpscQueue, FullAndEmptyAreReportedNotOverwritten) {
  SpscQueue<int, 4> q;
  int out = 0;
  EXPECT_FALSE(q.TryPop(out));
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(q.TryPush(i));
  EXPECT_FALSE(q.TryPush(99));
  for (int i = 0; i < 4; ++i) {
    ASSERT_TRUE(q.TryPop(out));
    EXPECT_EQ(out, i);
  }
  EXPECT_FALSE(q.TryPop(out));
}

TEST(SpscQueue, TwoThreadsSeeEveryItemOnceInOrder) {
#ifndef __EMSCRIPTEN_PTHREADS__
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "a web build without threads: the queue runs on one thread there";
#endif
#endif
  SpscQueue<uint64_t, 256> q;
  constexpr uint64_t kCount = 2'000'000;
  std::thread consumer([&] {
    uint64_t expected = 0, v = 0;
    while (expected < kCount) {
      if (q.TryPop(v)) {
        ASSERT_EQ(v, expected);
        ++expected;
      }
    }
  });
  // The counter moves on only after a successful push, so a full queue makes this side retry the
  // same value.
  for (uint64_t i = 0; i < kCount;) {
    if (q.TryPush(i)) ++i;
  }
  consumer.join();
  EXPECT_EQ(q.SizeApprox(), 0u);
}

}  // namespace
}  // namespace boxer
