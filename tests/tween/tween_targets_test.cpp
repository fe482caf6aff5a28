// What each kind writes to the components it drives.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_source.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_types.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "testing/world_fixture.h"
#include "tween/tween_alpha.h"
#include "tween/tween_audio_volume.h"
#include "tween/tween_color.h"
#include "tween/tween_material.h"
#include "tween/tween_mpb.h"
#include "tween/tween_rotation.h"
#include "tween/tween_scale.h"
#include "tween/tween_types.h"

namespace boxer {
namespace {

class TweenTargetsTest : public WorldTest {
 protected:
  void RegisterTypes(TypeRegistry& r) override {
    RegisterRenderTypes(r);
    RegisterTweenTypes(r);
  }
};

// Three objects cover the choice of target. With a CanvasGroup only the group changes, so the
// image beside it keeps alpha 1; without one the image and the sprite both take the value; with
// none of the three the tween has nothing to write to.
TEST_F(TweenTargetsTest, AlphaPrefersTheCanvasGroupElseImageAndSprite) {
  GameObject* grouped = GameObject::Create("grouped");
  auto* group = grouped->AddComponent<CanvasGroup>();
  auto* groupedImage = grouped->AddComponent<Image>();
  grouped->AddComponent<TweenAlpha>()->SetValue(0.25f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(groupedImage->color().a, 1);

  GameObject* plain = GameObject::Create("plain");
  auto* image = plain->AddComponent<Image>();
  image->SetColor(Color(0.1f, 0.2f, 0.3f, 1));
  auto* sprite = plain->AddComponent<SpriteRenderer>();
  plain->AddComponent<TweenAlpha>()->SetValue(0.5f);
  EXPECT_EQ(image->color(), Color(0.1f, 0.2f, 0.3f, 0.5f));
  EXPECT_FLOAT_EQ(sprite->color.a, 0.5f);

  GameObject* bare = GameObject::Create("bare");
  auto* alpha = bare->AddComponent<TweenAlpha>();
  int outs = 0;
  alpha->onOutComplete.AddListener([&outs] { ++outs; });
  // The start state is applied on the first frame, so that frame runs before Out is called.
  Step(1);
  alpha->Out();
  // 61 frames at 60 a second is just over a second, long enough for the default out transition to
  // end.
  Step(61);
  EXPECT_EQ(outs, 1) << "no target: transitions still run and events fire";
}

TEST_F(TweenTargetsTest, ColorPaintsTextAndImageTogether) {
  GameObject* go = GameObject::Create("label");
  auto* text = go->AddComponent<Text>();
  auto* image = go->AddComponent<Image>();
  auto* color = go->AddComponent<TweenColor>();
  Step(1);  // start state in: white
  // SetValueOut paints the out value, a mid grey, with no transition and leaves state as it was,
  // so the tween still counts as in.
  color->SetValueOut();
  EXPECT_EQ(text->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(image->color(), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_TRUE(color->state);
}

TEST_F(TweenTargetsTest, AudioVolumeRelativeWinsOverMultiplier) {
  GameObject* go = GameObject::Create("speaker");
  auto* source = go->AddComponent<AudioSource>();
  source->SetVolume(0.5f);
  auto* volume = go->AddComponent<TweenAudioVolume>();
  volume->relative = true;
  volume->multiplier = true;
  // With both flags set the value is added to the origin: 0.5 + 0.25 = 0.75. Multiplying would
  // have given 0.125.
  volume->SetValue(0.25f);
  EXPECT_FLOAT_EQ(source->volume(), 0.75f);
  EXPECT_FLOAT_EQ(volume->OriginValue(), 0.5f);
  volume->relative = false;
  // The product uses the remembered origin, not the 0.75 now on the source: 0.5 * 0.5 = 0.25,
  // where 0.75 * 0.5 would be 0.375.
  volume->SetValue(0.5f);
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
}

TEST_F(TweenTargetsTest, PropertyBlockKeepsOthersAndFloatUsesX) {
  GameObject* go = GameObject::Create("glow");
  auto* renderer = go->AddComponent<MeshRenderer>();
  MaterialPropertyBlock existing;
  existing.SetFloat("_Other", 3);
  renderer->SetPropertyBlock(existing);
  auto* mpb = go->AddComponent<TweenMPB>();
  mpb->valueName = "_Glow";
  // In the default float mode only x is written; the nines would show if another component were
  // read.
  mpb->SetValue(Vector4(0.7f, 9, 9, 9));
  EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Glow"), 0.7f);
  EXPECT_FLOAT_EQ(renderer->propertyBlock().GetFloat("_Other"), 3);
  mpb->valueType = TweenMPB::ValueType::Color;
  mpb->SetValue(Vector4(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_EQ(renderer->propertyBlock().GetColor("_Glow"), Color(0.1f, 0.2f, 0.3f, 0.4f));
}

TEST_F(TweenTargetsTest, ScaleDefaultsAndItsStartStateAtCreation) {
  GameObject* go = GameObject::Create("pop");
  auto* scale = go->AddComponent<TweenScale>();
  EXPECT_EQ(go->transform().localScale(), Vector3(0, 0, 0)) << "start state out, applied at once";
  scale->ForceSetState(false);
  scale->In();  // as a pop-up does right after creating it
  Step(1);      // the first frame does not override it
  EXPECT_TRUE(scale->state);
  scale->ForceSetState(true);
  // Forcing the state lands on the in value without waiting for the transition to end; the default
  // is (1, 1, 0), with z at 0.
  EXPECT_EQ(go->transform().localScale(), Vector3(1, 1, 0));
}

TEST_F(TweenTargetsTest, RotationInterpolatesAnglesSoAFullTurnIsPossible) {
  GameObject* go = GameObject::Create("spinner");
  auto* rot = go->AddComponent<TweenRotation>();
  // 0 and 360 degrees are the same orientation, so blending orientations would not move at all;
  // blending the angle numbers passes through 180 and 270.
  rot->valueIn = {0, 360, 0};
  rot->timeIn = 1;
  rot->easeIn = EaseKind::Linear;
  rot->startState = false;
  Step(1);
  rot->SetState(true);
  // 30 of 60 frames is half of the one-second turn, 360 * 0.5 = 180; 15 more make 45 of 60, 360 *
  // 0.75 = 270.
  Step(30);
  EXPECT_NEAR(go->transform().localEulerAngles().y, 180, 0.1f);
  Step(15);
  EXPECT_NEAR(go->transform().localEulerAngles().y, 270, 0.1f);
}

TEST_F(TweenTargetsTest, MaterialSwitchesAtOnceAndBack) {
  GameObject* go = GameObject::Create("box");
  auto* renderer = go->AddComponent<MeshRenderer>();
  auto* swap = go->AddComponent<TweenMaterial>();
  swap->valueIn = std::make_shared<Material>();
  swap->valueOut = std::make_shared<Material>();
  Step(1);  // start state in
  EXPECT_EQ(renderer->material(), swap->valueIn);
  // No frame runs between the switch and the check, so the material must change inside the call.
  swap->Switch();
  EXPECT_EQ(renderer->material(), swap->valueOut);
  swap->Switch();
  EXPECT_EQ(renderer->material(), swap->valueIn);
  swap->ForceIn();
  EXPECT_EQ(renderer->material(), swap->valueIn);
}

}  // namespace
}  // namespace boxer
