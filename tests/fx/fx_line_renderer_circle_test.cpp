/*
 * Checks that a ring component writes its circle into a LineRenderer on the same object while its
 * own calls run. The tests build a ring, change it through its setters or through scene text, and
 * read the points back from the line. They step no frame in between, so a redraw put off until the
 * next update would fail here.
 */
#include "fx/fx_line_renderer_circle.h"

#include <gtest/gtest.h>

#include <cmath>

#include "fx_test_world.h"
#include "platform/render/line_renderer.h"

namespace boxer {
namespace {

class FXLineRendererCircleTest : public test::FxWorld {
 protected:
  FXLineRendererCircle* Make() {
    return GameObject::Create("ring")->AddComponent<FXLineRendererCircle>();
  }
};

void ExpectPoint(const LineRenderer& line, int i, Vector3 p) {
  Vector3 q = line.GetPosition(i);
  EXPECT_NEAR(q.x, p.x, 1e-5f) << "point " << i;
  EXPECT_NEAR(q.y, p.y, 1e-5f) << "point " << i;
  EXPECT_NEAR(q.z, p.z, 1e-5f) << "point " << i;
}

TEST_F(FXLineRendererCircleTest, DefaultsDrawAClosedLocalCircleOnAnAddedLineRenderer) {
  FXLineRendererCircle* c = Make();
  LineRenderer* line = c->gameObject().GetComponent<LineRenderer>();
  ASSERT_NE(line, nullptr);  // added with the component
  EXPECT_EQ(c->GetLineRenderer(), line);
  EXPECT_TRUE(line->loop);
  EXPECT_FALSE(line->useWorldSpace);
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.2f);
  ASSERT_EQ(line->positionCount(), 40);
  // Forty points are 9 degrees apart, so point 10 is at 90 degrees on +z and point 20 at 180
  // degrees on -x.
  ExpectPoint(*line, 0, {2, 0, 0});
  ExpectPoint(*line, 10, {0, 0, 2});
  ExpectPoint(*line, 20, {-2, 0, 0});
  // Every point on the circle, and the step added up rather than multiplied.
  float angle = 0;
  for (int i = 0; i < 40; ++i) {
    EXPECT_EQ(line->GetPosition(i), Vector3(2 * std::cos(angle), 0, 2 * std::sin(angle)));
    angle += 6.2831855f / 40;
  }
}

TEST_F(FXLineRendererCircleTest, PropertiesRedrawAtOnce) {
  FXLineRendererCircle* c = Make();
  LineRenderer* line = c->GetLineRenderer();
  c->SetVertexCount(3);
  ASSERT_EQ(line->positionCount(), 3);
  const float deg = 3.14159265f / 180;
  // Steps of 120 degrees at radius 2 give (2, 0, 0), (-1, 0, 1.732) and (-1, 0, -1.732).
  for (int i = 0; i < 3; ++i)
    ExpectPoint(*line, i, {2 * std::cos(120 * i * deg), 0, 2 * std::sin(120 * i * deg)});

  c->SetLineWitdh(0.5f);
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.5f);
  // A zero radius keeps all three points and puts them on the centre; only a zero vertex count
  // empties the line.
  c->SetRadius(0);
  for (int i = 0; i < 3; ++i) ExpectPoint(*line, i, {0, 0, 0});
  c->SetVertexCount(0);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(FXLineRendererCircleTest, CachedRendererIsLookedUpAgainWhenGoneAndContentSetsFields) {
  FXLineRendererCircle* c = Make();
  DestroyImmediate(*c->GetLineRenderer());
  EXPECT_EQ(c->GetLineRenderer(), nullptr);
  c->SetRadius(1);  // nothing to draw on, and no crash
  auto* fresh = c->gameObject().AddComponent<LineRenderer>();
  // This setter has to find the replacement by itself, since nothing hands the new renderer to the
  // ring.
  c->SetRadius(3);
  EXPECT_EQ(c->GetLineRenderer(), fresh);
  ExpectPoint(*fresh, 0, {3, 0, 0});

  ASSERT_EQ(LoadSceneText(R"({"objects": [{"id": "r", "name": "loaded", "components": [
    {"type": "LineRenderer", "loop": false},
    {"type": "FXLineRendererCircle", "vertexCount": 4, "radius": 1, "lineWidth": 0.1}]}]})"),
            "");
  LineRenderer* line = Find("loaded")->GetComponent<LineRenderer>();
  EXPECT_TRUE(line->loop);  // enabling sets the loop
  ASSERT_EQ(line->positionCount(), 4);
  // Four vertices are 90 degrees apart, so at radius 1 the second lies on +z.
  ExpectPoint(*line, 1, {0, 0, 1});
  EXPECT_FLOAT_EQ(line->widthMultiplier, 0.1f);
}

}  // namespace
}  // namespace boxer
