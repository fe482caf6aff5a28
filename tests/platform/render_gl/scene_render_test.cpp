#include <memory>
#include <utility>

#include "platform/core/object_functions.h"
#include "platform/render/gpu_stats.h"
#include "platform/render/light.h"
#include "platform/render/line_renderer.h"
#include "platform/render/material.h"
#include "platform/render/mesh_primitives.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/world_text.h"
#include "render_fixture.h"

namespace boxer::test {
namespace {

float Luma(Rgba p) {
  return 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
}

class SceneRenderTest : public RenderTest {
 protected:
  MeshRenderer* Mesh(const char* shape, Vector3 at, Vector3 scale, Color color) {
    GameObject* g = GameObject::Create(shape);
    g->transform().SetPosition(at);
    g->transform().SetLocalScale(scale);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = shape;
    auto m = std::make_shared<Material>();
    m->color = color;
    r->SetMaterial(m);
    return r;
  }
  Light* Sun(Vector3 direction) {
    GameObject* g = GameObject::Create("Sun");
    g->transform().SetRotation(Quaternion::LookRotation(direction));
    auto* l = g->AddComponent<Light>();
    l->type = LightType::Directional;
    l->castShadows = true;
    return l;
  }
  // A red box on a grey floor, lit from the upper left so its shadow falls to the right.
  void BoxScene() {
    MakeCamera({0, 3, -6}, {0, 0.5f, 0});
    Mesh("Plane", {0, 0, 0}, {30, 1, 30}, {0.8f, 0.8f, 0.8f});
    Mesh("Cube", {0, 0.5f, 0}, {1, 1, 1}, {0.9f, 0.1f, 0.1f});
    Sun({1, -1, 0});
  }
};

TEST_F(SceneRenderTest, LitBoxOnAFloorShowsItsColourItsShadowAndTheSky) {
  BoxScene();
  RenderFrame();
  SceneLook look;
  // The top rows are sky: the background the frame is cleared to.
  EXPECT_TRUE(Near(Pixel(2, kHeight - 2), look.background)) << Pixel(2, kHeight - 2);
  Rgba box = PixelAt({0, 0.5f, -0.5f});
  EXPECT_GT(box.r, 90) << box;
  EXPECT_LT(box.g * 2, box.r) << box;
  EXPECT_LT(box.b * 2, box.r) << box;
  Rgba lit = PixelAt({-1.3f, 0, 0}), shade = PixelAt({1.3f, 0, 0});
  EXPECT_NEAR(lit.r, lit.g, 6) << lit;  // the floor is grey
  EXPECT_LT(Luma(shade), 0.8f * Luma(lit)) << "lit " << lit << " shadowed " << shade;
}

TEST_F(SceneRenderTest, FarFloorFadesIntoTheFogColour) {
  MakeCamera({0, 2, -6}, {0, 2, 10});
  Mesh("Plane", {0, 0, 100}, {40, 1, 40}, {0.2f, 0.6f, 0.2f});
  SceneLook look;
  RenderFrame();
  Rgba near = PixelAt({0, 0, 0}), far = PixelAt({0, 0, 250});
  EXPECT_GT(near.g, near.b + 30) << near;  // close by, the floor's own green
  EXPECT_TRUE(Near(far, look.fogColor, 6)) << far;
}

TEST_F(SceneRenderTest, PropertyBlockTintsOneRendererWithoutTouchingTheSharedMaterial) {
  MakeCamera({0, 0, -5}, {0, 0, 0});
  auto* a = Mesh("Sphere", {-1, 0, 0}, {1, 1, 1}, {0.1f, 0.1f, 0.9f});
  auto* b = Mesh("Sphere", {1, 0, 0}, {1, 1, 1}, {0.1f, 0.1f, 0.9f});
  b->SetMaterial(a->material());
  MaterialPropertyBlock block;
  block.SetColor("_Color", {0.1f, 0.9f, 0.1f});
  b->SetPropertyBlock(block);
  RenderFrame();
  Rgba left = PixelAt({-1, 0, -0.5f}), right = PixelAt({1, 0, -0.5f});
  EXPECT_GT(left.b, left.g + 40) << left;
  EXPECT_GT(right.g, right.b + 40) << right;
}

TEST_F(SceneRenderTest, PointLightBrightensWhatIsNearIt) {
  MakeCamera({0, 6, -6}, {0, 0, 0});
  Mesh("Plane", {0, 0, 0}, {3, 1, 3}, {0.8f, 0.8f, 0.8f});
  GameObject* g = GameObject::Create("Lamp");
  g->transform().SetPosition({-2, 1, 0});
  auto* lamp = g->AddComponent<Light>();
  lamp->type = LightType::Point;
  lamp->color = {1, 0.6f, 0.2f};
  lamp->intensity = 2;
  lamp->range = 4;
  RenderFrame();
  Rgba close = PixelAt({-2, 0, 0}), away = PixelAt({2, 0, 0});
  EXPECT_GT(close.r, away.r + 60) << close << " vs " << away;
  EXPECT_GT(close.r, close.b + 40) << close;  // in the lamp's orange
}

TEST_F(SceneRenderTest, SpritesLinesAndWorldTextAreDrawnWhereTheyStand) {
  MakeCamera({0, 0, -6}, {0, 0, 0});
  GameObject* s = GameObject::Create("Dot");
  s->transform().SetPosition({-1.5f, 1, 0});
  auto* sprite = s->AddComponent<SpriteRenderer>();
  sprite->shape = SpriteShape::Circle;
  sprite->color = {0.1f, 0.9f, 0.1f};
  GameObject* l = GameObject::Create("Line");
  auto* line = l->AddComponent<LineRenderer>();
  line->positions = {{0.5f, -1, 0}, {2, -1, 0}};
  line->widthMultiplier = 0.3f;
  line->startColor = line->endColor = {1, 1, 0};
  GameObject* t = GameObject::Create("Label");
  t->transform().SetPosition({0, 1.5f, 0});
  auto* text = t->AddComponent<WorldText>();
  text->SetText("HP 88");
  text->SetCharacterSize(0.8f);
  RenderFrame();
  EXPECT_TRUE(Near(PixelAt({-1.5f, 1, 0}), {0.1f, 0.9f, 0.1f}, 4)) << PixelAt({-1.5f, 1, 0});
  // The circle leaves its square's corners empty.
  EXPECT_TRUE(Near(PixelAt({-1.96f, 0.54f, 0}), SceneLook{}.background, 4));
  EXPECT_TRUE(Near(PixelAt({1.2f, -1, 0}), {1, 1, 0}, 4)) << PixelAt({1.2f, -1, 0});
  // Some pixels of the label's row are the text's white.
  Vector3 c = Camera::main()->WorldToScreenPoint({0, 1.5f, 0});
  int white = 0;
  for (int x = 0; x < kWidth; ++x)
    for (int dy = -6; dy <= 6; ++dy)
      if (Near(Pixel(x, int(c.y) + dy), Color::white(), 30)) ++white;
  EXPECT_GT(white, 20);
}

TEST_F(SceneRenderTest, TwoRendersOfTheSameMomentAreIdentical) {
  BoxScene();
  RenderFrame();
  std::vector<uint8_t> first = pixels();
  RenderFrame();
  EXPECT_EQ(first, pixels());
  // And something was drawn: the frame is not one flat colour.
  size_t differing = 0;
  for (size_t i = 4; i < first.size(); i += 4)
    if (first[i] != first[0] || first[i + 1] != first[1]) ++differing;
  EXPECT_GT(differing, first.size() / 40);
}

TEST_F(SceneRenderTest, HundredsOfPrimitivesCostAFewDrawCalls) {
  MakeCamera({0, 10, -20}, {0, 0, 10});
  Sun({0.3f, -1, 0.4f});
  const char* shapes[] = {"Cube", "Sphere", "Capsule", "Cylinder", "RoundedCube"};
  for (int i = 0; i < 300; ++i)
    Mesh(shapes[i % 5], {float(i % 20) - 10, 0.5f, float(i / 20) * 2}, {0.8f, 0.8f, 0.8f},
         {float(i % 7) / 7, float(i % 3) / 3, 0.5f});
  RenderFrame();
  const RenderFrameStats& s = renderer().lastFrame();
  EXPECT_EQ(s.meshes, 300);
  // one instanced draw per shape and level of detail, for the shadow map and for the view
  EXPECT_LE(s.drawCalls, 2 * (1 + 4 * MeshPrimitives::kDetailLevels));
}

// A curve is drawn with fewer triangles the smaller it stands on the screen:
// further away, or on a screen of fewer pixels; its shadow never finer than
// itself.
TEST_F(SceneRenderTest, CurvesTakeFewerTrianglesTheFewerPixelsTheyCover) {
  MakeCamera({0, 0, 0}, {0, 0, 1});
  MeshRenderer* sphere = Mesh("Sphere", {0, 0, 2}, {1, 1, 1}, {0.9f, 0.1f, 0.1f});
  sphere->castShadows = false;
  auto trianglesAt = [&](float distance, float scale) {
    RenderOptions o;
    o.window.offscreen = true;
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.renderScale = scale;
    o.shadowMapSize = 512;  // as the fixture opens it
    std::string error;
    EXPECT_TRUE(renderer().Open(o, error)) << error;
    sphere->transform().SetPosition({0, 0, distance});
    RenderFrame();
    return Gpu().triangles;
  };
  MeshData finest, coarsest;
  float error = 0;
  ASSERT_TRUE(MeshPrimitives::AtDetail("Sphere", 0, finest, error));
  ASSERT_TRUE(
      MeshPrimitives::AtDetail("Sphere", MeshPrimitives::kDetailLevels - 1, coarsest, error));
  const int64_t most = int64_t(finest.indices.size() / 3),
                least = int64_t(coarsest.indices.size() / 3);
  int64_t lastFull = most, lastHalf = most;
  bool halfEverFewer = false;
  for (float d = 1.5f; d < 200; d *= 1.25f) {
    const int64_t full = trianglesAt(d, 1), half = trianglesAt(d, 0.5f);
    EXPECT_LE(full, lastFull) << "at " << d;
    EXPECT_LE(half, lastHalf) << "at " << d;
    EXPECT_LE(half, full) << "at " << d;
    halfEverFewer |= half < full;
    lastFull = full, lastHalf = half;
    if (d == 1.5f) {
      EXPECT_EQ(full, most);
    }
  }
  EXPECT_EQ(lastFull, least);
  EXPECT_TRUE(halfEverFewer);

  // Its shadow is drawn, and never finer than the sphere; near the camera the
  // shadow map has fewer texels per unit than the screen has pixels: coarser.
  // Far down the view, beyond the shadow map's region, it casts nothing.
  Sun({0.3f, -1, 0.4f});
  for (float d : {3.0f, 12.0f, 100.0f}) {
    sphere->castShadows = false;
    const int64_t alone = trianglesAt(d, 1);
    sphere->castShadows = true;
    const int64_t shadow = trianglesAt(d, 1) - alone;
    if (d > 40) {
      EXPECT_EQ(shadow, 0);
      continue;
    }
    EXPECT_GT(shadow, 0) << "at " << d;
    EXPECT_LE(shadow, alone) << "at " << d;
    if (d == 3.0f) {
      EXPECT_LT(shadow, alone);
    }
  }
}

// The gathering visits the listed renderers and culls on records it keeps:
// each step below would show a record left stale or a leaver still listed.
TEST_F(SceneRenderTest, WhatIsGatheredFollowsEnablingMovingAndDestroying) {
  MakeCamera({0, 2, -8}, {0, 0.5f, 0});
  const Color red{0.9f, 0.1f, 0.1f}, blue{0.1f, 0.1f, 0.9f};
  MeshRenderer* front = Mesh("Cube", {-0.8f, 0.5f, 0}, {1, 1, 1}, red);
  MeshRenderer* behind = Mesh("Cube", {0, 0.5f, -40}, {1, 1, 1}, blue);
  auto counts = [&] {
    RenderFrame();
    const RenderFrameStats& s = renderer().lastFrame();
    return std::pair{s.meshes, s.meshesInScenes};
  };
  EXPECT_EQ(counts(), std::pair(1, 2));
  behind->transform().SetPosition({0.8f, 0.5f, 0});  // into the view: drawn where it now stands
  EXPECT_EQ(counts(), std::pair(2, 2));
  Rgba moved = PixelAt({0.8f, 0.5f, -0.5f});
  EXPECT_GT(moved.b, moved.r + 60) << moved;
  front->SetEnabled(false);
  EXPECT_EQ(counts(), std::pair(1, 1));
  front->SetEnabled(true);
  front->gameObject().SetActive(false);
  EXPECT_EQ(counts(), std::pair(1, 1));
  front->gameObject().SetActive(true);
  EXPECT_EQ(counts(), std::pair(2, 2));
  behind->mesh = "";  // a drawn renderer's own fields count, not its record
  EXPECT_EQ(counts(), std::pair(1, 1));
  DestroyImmediate(front->gameObject());
  EXPECT_EQ(counts(), std::pair(0, 0));
}

}  // namespace
}  // namespace boxer::test
