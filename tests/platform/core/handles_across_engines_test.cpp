#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/object_functions.h"
#include "platform/core/ref.h"

namespace boxer {
namespace {

struct Marker : Component {};

EngineConfig Quiet() {
  EngineConfig config;
  config.echoLog = false;
  return config;
}

// A handle kept past its engine (a static, say) must never reach whatever the
// next engine keeps in the same slot: every slot and every reuse of one gets a
// generation no other table of the process has used.
TEST(HandlesAcrossEngines, AHandleFromOneEngineNeverResolvesInTheNext) {
  Ref<Marker> kept;
  Ref<GameObject> reused;
  {
    Engine first(Quiet());
    GameObject* a = GameObject::Create("a");
    DestroyImmediate(*a);  // the slot's generation moves on once within the table
    kept = Ref<Marker>(GameObject::Create("b")->AddComponent<Marker>());
    reused = Ref<GameObject>(&kept->gameObject());
    ASSERT_TRUE(kept.Get());
  }
  Engine second(Quiet());
  std::vector<GameObject*> made;
  uint32_t highest = std::max(kept.id().index, reused.id().index);
  while (made.empty() || made.back()->id().index <= highest)
    made.push_back(GameObject::Create("filler"));
  EXPECT_EQ(kept.Get(), nullptr);
  EXPECT_EQ(reused.Get(), nullptr);
  // Handles made in this engine still resolve, and go empty when destroyed.
  Ref<GameObject> here(made.front());
  EXPECT_EQ(here.Get(), made.front());
  DestroyImmediate(*made.front());
  EXPECT_EQ(here.Get(), nullptr);
}

}  // namespace
}  // namespace boxer
