#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/render/mesh_primitives.h"
#include "platform/render/png_writer.h"
#include "platform/render/shader.h"
#include "platform/render/text_atlas.h"
#include "platform/render/texture.h"
#include "render_fixture.h"

namespace boxer::test {
namespace {

std::string TempPath(const char* name) {
  return (std::filesystem::temp_directory_path() / name).string();
}

// Triangles whose winding turns them away from their vertices' normals.
int InwardTriangles(const MeshData& m) {
  int inward = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                     &d = m.vertices[m.indices[i + 2]];
    Vector3 n = Vector3::Cross(b.position - a.position, d.position - a.position);
    if (n.SqrMagnitude() < 1e-12f) continue;  // a pole's sliver
    if (Vector3::Dot(n, a.normal + b.normal + d.normal) <= 0) ++inward;
  }
  return inward;
}

TEST(MeshPrimitivesTest, EveryTriangleFacesOutwardsAndTheShapesHaveTheirSizes) {
  struct Case {
    const char* name;
    Vector3 size;
  } cases[] = {{"Cube", {1, 1, 1}},    {"RoundedCube", {1, 1, 1}}, {"Sphere", {1, 1, 1}},
               {"Capsule", {1, 2, 1}}, {"Cylinder", {1, 2, 1}},    {"Plane", {10, 0, 10}},
               {"Quad", {1, 1, 0}}};
  for (const Case& c : cases) {
    MeshData m;
    ASSERT_TRUE(MeshPrimitives::ByName(c.name, m)) << c.name;
    ASSERT_EQ(m.indices.size() % 3, 0u) << c.name;
    Vector3 size = m.boundsMax - m.boundsMin;
    EXPECT_NEAR(size.x, c.size.x, 1e-3f) << c.name;
    EXPECT_NEAR(size.y, c.size.y, 1e-3f) << c.name;
    EXPECT_NEAR(size.z, c.size.z, 1e-3f) << c.name;
    EXPECT_EQ(InwardTriangles(m), 0) << c.name;
  }
  EXPECT_FALSE(MeshPrimitives::ByName("Teapot", *std::make_unique<MeshData>()));
}

// Each coarser level stays inside its shape's box (the renderer culls on the
// finest level's) and faces outwards, with fewer triangles and a larger error; flat
// shapes have one level, exact.
TEST(MeshPrimitivesTest, CoarserLevelsOfDetailKeepTheShapeWithFewerTriangles) {
  for (const char* name : {"RoundedCube", "Sphere", "Capsule", "Cylinder"}) {
    MeshData finest, previous;
    float previousError = 0;
    ASSERT_TRUE(MeshPrimitives::ByName(name, finest));
    for (int level = 0; level < MeshPrimitives::kDetailLevels; ++level) {
      MeshData m;
      float error = -1;
      ASSERT_TRUE(MeshPrimitives::AtDetail(name, level, m, error)) << name << " " << level;
      EXPECT_EQ(InwardTriangles(m), 0) << name << " " << level;
      for (int k = 0; k < 3; ++k) {
        EXPECT_GE(m.boundsMin[k], finest.boundsMin[k] - 1e-4f) << name << " " << level;
        EXPECT_LE(m.boundsMax[k], finest.boundsMax[k] + 1e-4f) << name << " " << level;
      }
      if (level == 0) {
        EXPECT_EQ(m.indices.size(), finest.indices.size()) << name;
        EXPECT_GT(error, 0) << name;
      } else {
        EXPECT_LT(m.indices.size(), previous.indices.size()) << name << " " << level;
        EXPECT_GT(error, previousError) << name << " " << level;
      }
      previous = std::move(m);
      previousError = error;
    }
    MeshData none;
    float error = 0;
    EXPECT_FALSE(MeshPrimitives::AtDetail(name, MeshPrimitives::kDetailLevels, none, error));
  }
  for (const char* name : {"Cube", "Plane", "Quad"}) {
    MeshData m;
    float error = -1;
    EXPECT_TRUE(MeshPrimitives::AtDetail(name, 0, m, error)) << name;
    EXPECT_EQ(error, 0) << name;
    EXPECT_FALSE(MeshPrimitives::AtDetail(name, 1, m, error)) << name;
  }
}

// The stated error bounds how far the facets stray, and not loosely: the
// renderer trusts it to keep facets under half a pixel.
TEST(MeshPrimitivesTest, AFacetErrorBoundsTheGapToTheTrueSurface) {
  struct Case {
    const char* name;
    float (*gap)(Vector3);  // how far inside the true surface a point lies
  } cases[] = {{"Sphere", [](Vector3 p) { return 0.5f - p.Magnitude(); }},
               {"Cylinder", [](Vector3 p) {
                  // the side only: a cap's points lie on its true plane
                  return std::fabs(p.y) > 0.999f ? 0 : 0.5f - std::hypot(p.x, p.z);
                }}};
  for (const Case& c : cases)
    for (int level = 0; level < MeshPrimitives::kDetailLevels; ++level) {
      MeshData m;
      float error = 0;
      ASSERT_TRUE(MeshPrimitives::AtDetail(c.name, level, m, error));
      float widest = 0;
      constexpr int kSteps = 8;  // points across each triangle
      for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vector3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                d = m.vertices[m.indices[i + 2]].position;
        for (int u = 0; u <= kSteps; ++u)
          for (int v = 0; u + v <= kSteps; ++v) {
            float fu = float(u) / kSteps, fv = float(v) / kSteps;
            widest = std::max(widest, c.gap(a + (b - a) * fu + (d - a) * fv));
          }
      }
      EXPECT_LE(widest, error * 1.001f) << c.name << " " << level;
      EXPECT_GE(widest, error * 0.6f) << c.name << " " << level;
    }
}

TEST(PngWriterTest, RoundTripKeepsPixelsAndOrientation) {
  std::vector<uint8_t> px(3 * 2 * 4);
  for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 9);
  std::string path = TempPath("boxer_png_roundtrip.png"), error;
  ASSERT_TRUE(WritePng(path, 3, 2, px, error)) << error;
  int w = 0, h = 0;
  std::vector<uint8_t> back;
  ASSERT_TRUE(ReadPng(path, w, h, back, error)) << error;
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, px);
  EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", 3, 2, px, error));
  EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos) << error;
  EXPECT_FALSE(WritePng(path, 4, 4, px, error));  // too few bytes for the size
  std::remove(path.c_str());
}

TEST(TextAtlasTest, BrokenOrMissingFontFilesAreNamed) {
  const std::string broken = TempPath("boxer_broken_font.ttf");
  std::ofstream(broken) << "this is not a font, only some text long enough to be read as one";
  // No GL needed to refuse a file: the atlas fails before it makes a texture.
  EXPECT_EQ(TextAtlas::LoadTrueType(broken, 32).error.file, broken);
  EXPECT_EQ(TextAtlas::LoadTrueType("/nonexistent/font.ttf", 32).error.file,
            "/nonexistent/font.ttf");
  std::remove(broken.c_str());
}

using GpuPartsTest = RenderTest;

TEST_F(GpuPartsTest, ShaderAndImageFaultsNameTheirFile) {
  std::string error;
  std::string vert = TempPath("boxer_test.vert"), frag = TempPath("boxer_test.frag");
  std::ofstream(vert) << "#version 300 es\nvoid main() { gl_Position = vec4(0); }\n";
  std::ofstream(frag) << "#version 300 es\nprecision mediump float;\nout vec4 c;\n"
                         "void main() { c = undefinedThing; }\n";
  EXPECT_EQ(Shader::LoadFiles(vert, frag, error), nullptr);
  EXPECT_EQ(error.rfind(frag, 0), 0u) << error;  // starts with the failing file
  EXPECT_EQ(Shader::LoadFiles(vert, "/nonexistent/x.frag", error), nullptr);
  EXPECT_NE(error.find("/nonexistent/x.frag"), std::string::npos) << error;
  LoadResult<Texture> image = Texture::Load(vert);  // text is not an image
  EXPECT_FALSE(image);
  EXPECT_EQ(image.error.file, vert);
  std::remove(vert.c_str());
  std::remove(frag.c_str());
}

TEST_F(GpuPartsTest, BuiltInFontHasAShapeForEveryPrintableCharacter) {
  auto atlas = TextAtlas::Builtin();
  for (uint32_t c = 33; c < 127; ++c) {
    const Glyph& g = atlas->Find(c);
    EXPECT_GT(g.advance, 0) << char(c);
    EXPECT_GT(g.u1, g.u0) << char(c);
  }
  // Characters it lacks draw as '?'.
  EXPECT_EQ(&atlas->Find(0x4E2D), &atlas->Find('?'));
}

TEST_F(GpuPartsTest, WindowPointsMapToPixelsOfTheGameScreen) {
  // The offscreen window is 16 x 16 points; the 216 x 384 screen is fitted
  // into it by height and centred, bars left and right.
  // The fitted picture is 9 x 16 points at x = 3 (whole points), 24 screen
  // pixels per point.
  RenderDevice& d = *renderer().device();
  Vector2 centre = d.WindowToScreen({7.5f, 8});
  EXPECT_NEAR(centre.x, kWidth / 2.0f, 1);
  EXPECT_NEAR(centre.y, kHeight / 2.0f, 1);
  Vector2 corner = d.WindowToScreen({3, 0});  // window y points down, the screen's up
  EXPECT_NEAR(corner.x, 0, 1e-3f);
  EXPECT_NEAR(corner.y, kHeight, 1e-3f);
  Vector2 bar = d.WindowToScreen({0, 8});
  EXPECT_LT(bar.x, 0);
  EXPECT_EQ(Screen::width(), kWidth);
  EXPECT_EQ(Screen::height(), kHeight);
}

}  // namespace
}  // namespace boxer::test
