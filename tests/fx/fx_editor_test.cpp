// What the inspector offers for the effect components: their set-up and
// explosion operations as buttons, and the explosion's reach as a wire sphere.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fx/fx_explosion.h"
#include "fx/fx_ragdoll.h"
#include "fx_test_world.h"
#include "platform/core/transform.h"
#include "platform/core/type_info.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace boxer {
namespace {

class FxEditorTest : public test::FxWorld {
 protected:
  /// The button labels of type, in order.
  std::vector<std::string> Labels(const char* type) {
    std::vector<std::string> out;
    for (const EditorButton& b : types().Find(type)->editorButtons) out.push_back(b.label);
    return out;
  }
  /// Presses the button as the inspector does: its method, with no arguments.
  void Press(Component& c, const char* type, const std::string& label) {
    const TypeInfo* t = types().Find(type);
    for (const EditorButton& b : t->editorButtons) {
      if (b.label != label) continue;
      const TypeInfo* owner = nullptr;
      const MethodInfo* m = t->FindMethod(b.method, &owner);
      ASSERT_NE(m, nullptr) << b.method;
      ASSERT_TRUE(m->params.empty()) << b.method;
      m->invoke(owner->selfOf(&c), nullptr);
      return;
    }
    ADD_FAILURE() << "no button " << label;
  }
};

TEST_F(FxEditorTest, RagdollButtonsCollectAndStripTheBodyParts) {
  EXPECT_EQ(Labels("FXRagdoll"), (std::vector<std::string>{"Find Objects", "Remove All"}));
  GameObject* hero = GameObject::Create("hero");
  auto* ragdoll = hero->AddComponent<FXRagdoll>();
  GameObject* hips = GameObject::Create("hips");
  hips->transform().SetParent(&hero->transform());
  hips->AddComponent<BoxCollider>();
  hips->AddComponent<Rigidbody>();
  ragdoll->rigRoot = &hips->transform();
  Press(*ragdoll, "FXRagdoll", "Find Objects");
  ASSERT_EQ(ragdoll->rigidbodies.size(), 1u);
  Press(*ragdoll, "FXRagdoll", "Remove All");
  EXPECT_EQ(hips->GetComponent<Rigidbody>(), nullptr);
  EXPECT_EQ(hips->GetComponent<BoxCollider>(), nullptr);
}

TEST_F(FxEditorTest, ExplosionHasAnExplodeButtonAndDrawsItsSphereInRed) {
  EXPECT_EQ(Labels("FXExplosion"), (std::vector<std::string>{"Explode"}));
  GameObject* bomb = GameObject::Create("bomb");
  bomb->transform().SetPosition({1, 2, 3});
  bomb->transform().SetRotation(Quaternion::Euler(0, 90, 0));
  auto* e = bomb->AddComponent<FXExplosion>();
  e->offset = {0, 0, 2};
  e->radius = 4;
  GameObject* crate = GameObject::Create("crate");
  crate->transform().SetPosition({5, 2, 3});
  crate->AddComponent<BoxCollider>();
  auto* body = crate->AddComponent<Rigidbody>();
  body->useGravity = false;
  Step(1);
  Press(*e, "FXExplosion", "Explode");
  Step(5);
  EXPECT_GT(crate->transform().position().x, 5.001f);  // pushed away from the centre

  std::vector<WireSphere> spheres;
  const TypeInfo* t = types().Find("FXExplosion");
  ASSERT_TRUE(t->wireSpheres);
  t->wireSpheres(e, spheres);
  ASSERT_EQ(spheres.size(), 2u);
  // The offset is in the object's space: turned 90 degrees, forward is +x.
  EXPECT_NEAR(spheres[0].center[0], 3, 1e-4);
  EXPECT_NEAR(spheres[0].center[1], 2, 1e-4);
  EXPECT_NEAR(spheres[0].center[2], 3, 1e-4);
  EXPECT_FLOAT_EQ(spheres[0].radius, 4);
  EXPECT_FLOAT_EQ(spheres[1].radius, 0.02f);
  for (const WireSphere& s : spheres) {
    EXPECT_EQ(s.color[0], 1);
    EXPECT_EQ(s.color[1], 0);
    EXPECT_EQ(s.color[2], 0);
  }
}

}  // namespace
}  // namespace boxer
