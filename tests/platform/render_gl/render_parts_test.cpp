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
    int inward = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
      const MeshVertex &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]],
                       &d = m.vertices[m.indices[i + 2]];
      Vector3 n = Vector3::Cross(b.position - a.position, d.position - a.position);
      if (n.SqrMagnitude() < 1e-12f) continue;  // a pole's sliver
      if (Vector3::Dot(n, a.normal + b.normal + d.normal) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0) << c.name;
  }
  EXPECT_FALSE(MeshPrimitives::ByName("Teapot", *std::make_unique<MeshData>()));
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
