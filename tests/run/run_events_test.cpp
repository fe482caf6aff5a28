#include "run/run_events.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/world_fixture.h"

// Raising and hearing an event must not allocate in a frame of play.
#include "common/alloc_counter.h"

namespace boxer {
namespace {

struct Heard {
  int who;
  RunEventKind kind;
  int amount;
};

struct Listener : Component {
  int who = 0;
  std::vector<Heard>* heard = nullptr;
  void OnRunEvent(const RunEvent& e) { heard->push_back({who, e.kind, e.amount}); }
};

struct Counter {
  std::vector<Heard> heard;
  int who = 0;
  static void Hear(void* self, const RunEvent& e) {
    auto* c = static_cast<Counter*>(self);
    c->heard.push_back({c->who, e.kind, e.amount});
  }
};

bool operator==(const Heard& a, const Heard& b) {
  return a.who == b.who && a.kind == b.kind && a.amount == b.amount;
}

class RunEventsTest : public WorldTest {
 protected:
  Listener& MakeListener(int who, std::vector<Heard>& heard) {
    auto* l = GameObject::Create("listener")->AddComponent<Listener>();
    l->who = who;
    l->heard = &heard;
    RunEvents::Current().Subscribe<Listener, &Listener::OnRunEvent>(*l);
    return *l;
  }
};

// Listeners hear every event at once, in the order raised and in the order
// they subscribed; a destroyed component's subscription ends with it, an
// unsubscribed one hears nothing more, and its slot serves a new listener.
TEST_F(RunEventsTest, ListenersHearInOrderUntilTheyGo) {
  std::vector<Heard> heard;
  Listener& first = MakeListener(1, heard);
  Counter counter;
  counter.who = 2;
  counter.heard.reserve(8);
  RunListenerId id = RunEvents::Current().Subscribe(&Counter::Hear, &counter);
  MakeListener(3, heard);
  RunEvents::Raise({.kind = RunEventKind::Pickup, .amount = 10});
  RunEvents::Raise({.kind = RunEventKind::Trap, .amount = 2});
  EXPECT_EQ(heard, (std::vector<Heard>{{1, RunEventKind::Pickup, 10},
                                       {3, RunEventKind::Pickup, 10},
                                       {1, RunEventKind::Trap, 2},
                                       {3, RunEventKind::Trap, 2}}));
  EXPECT_EQ(counter.heard,
            (std::vector<Heard>{{2, RunEventKind::Pickup, 10}, {2, RunEventKind::Trap, 2}}));

  DestroyImmediate(first.gameObject());
  RunEvents::Current().Unsubscribe(id);
  RunEvents::Current().Unsubscribe(id);  // a second time does nothing
  heard.clear();
  counter.heard.clear();
  RunEvents::Raise({.kind = RunEventKind::Death});
  EXPECT_EQ(heard, (std::vector<Heard>{{3, RunEventKind::Death, 0}}));
  EXPECT_TRUE(counter.heard.empty());
  EXPECT_EQ(RunEvents::Current().listenerCount(), 1);

  // The freed slot's new owner is not reachable through the old id.
  Counter other;
  RunListenerId again = RunEvents::Current().Subscribe(&Counter::Hear, &other);
  RunEvents::Current().Unsubscribe(id);
  RunEvents::Raise({.kind = RunEventKind::Win});
  EXPECT_EQ(other.heard.size(), 1u);
  RunEvents::Current().Unsubscribe(again);
}

// A listener that raises while hearing: the inner event reaches everyone
// before the outer one reaches the listeners after it.
TEST_F(RunEventsTest, AnEventRaisedWhileHearingIsHeardAtOnce) {
  struct Chain {
    std::vector<RunEventKind> order;
    static void Hear(void* self, const RunEvent& e) {
      auto* c = static_cast<Chain*>(self);
      c->order.push_back(e.kind);
      if (e.kind == RunEventKind::Trap) RunEvents::Raise({.kind = RunEventKind::Death});
    }
    static void After(void* self, const RunEvent& e) {
      static_cast<Chain*>(self)->order.push_back(
          e.kind == RunEventKind::Trap ? RunEventKind::Start : RunEventKind::Restart);
    }
  } chain;
  RunEvents::Current().Subscribe(&Chain::Hear, &chain);
  RunEvents::Current().Subscribe(&Chain::After, &chain);
  RunEvents::Raise({.kind = RunEventKind::Trap});
  // Trap heard, Death heard by both, then Trap reaches the second ("Start").
  EXPECT_EQ(chain.order, (std::vector<RunEventKind>{RunEventKind::Trap, RunEventKind::Death,
                                                    RunEventKind::Restart, RunEventKind::Start}));
}

// The table is fixed: one listener too many is refused with an error, and
// raising to a full table allocates nothing.
TEST_F(RunEventsTest, AFullTableRefusesAndNothingAllocates) {
  std::vector<Counter> counters(RunEvents::kCapacity + 1);
  for (Counter& c : counters) c.heard.reserve(4);
  for (int i = 0; i < RunEvents::kCapacity; ++i)
    EXPECT_TRUE(RunEvents::Current().Subscribe(&Counter::Hear, &counters[i]).IsSet());
  EXPECT_FALSE(RunEvents::Current().Subscribe(&Counter::Hear, &counters.back()).IsSet());
  ASSERT_FALSE(log().lines().empty());
  EXPECT_NE(log().lines().back().text.find("more than 32 listeners"), std::string::npos);

  RunEvents& events = RunEvents::Current();
  Ref<GameObject> object(GameObject::Create("wall"));
  bench::StartCountingAllocations();
  events.Dispatch({.kind = RunEventKind::WallTick, .amount = 1, .hp = 29, .object = object});
  EXPECT_EQ(bench::StopCountingAllocations(), 0);
  for (int i = 0; i < RunEvents::kCapacity; ++i) EXPECT_EQ(counters[i].heard.size(), 1u);
  EXPECT_TRUE(counters.back().heard.empty());
}

}  // namespace
}  // namespace boxer
