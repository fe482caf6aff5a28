/*
 * Generates the built-in meshes and picks them by name and level of detail. Boxes are six grids
 * whose points a callback shapes, while spheres, capsules and cylinder sides are rings swept about
 * Y. Everything is assembled in a MeshBuilder, which winds faces by their vertex normals, so the
 * generators need correct normals but not a consistent corner order. AtDetail also reports how far
 * the facets stray from the true curve.
 */
#include "platform/render/mesh_primitives.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/math/mathf.h"
#include "platform/render/mesh_builder.h"

namespace boxer {

namespace MeshPrimitives {

namespace {

constexpr float kPi = 3.14159265358979f;

// One face of a box: the grid over coordinate lists us (along axis u) and vs
// (along axis v) at offset along the face normal; shape maps a flat point to
// its surface point and normal.
template <class Shape>
void Face(MeshBuilder& b, Vector3 normal, Vector3 u, Vector3 v, float offset,
          const std::vector<float>& us, const std::vector<float>& vs, Shape shape) {
  uint32_t base = b.vertexCount();
  int nu = static_cast<int>(us.size()), nv = static_cast<int>(vs.size());
  // The texture coordinates divide by these extents, so each list needs at least two different
  // values, in ascending order.
  float u0 = us.front(), u1 = us.back(), v0 = vs.front(), v1 = vs.back();
  for (int j = 0; j < nv; ++j)
    for (int i = 0; i < nu; ++i) {
      Vector3 flat = normal * offset + u * us[i] + v * vs[j];
      Vector3 p, n;
      shape(flat, normal, p, n);
      b.Vertex(p, n, {(us[i] - u0) / (u1 - u0), 1 - (vs[j] - v0) / (v1 - v0)});
    }
  for (int j = 0; j + 1 < nv; ++j)
    for (int i = 0; i + 1 < nu; ++i) {
      // Rows are nu vertices long: on a 2 by 2 grid the only quad is 0, 1, 3, 2 counted from base.
      uint32_t a = base + j * nu + i;
      b.Quad(a, a + 1, a + 1 + nu, a + nu);
    }
}

// Each face gets its own vertices, so a plain box keeps hard edges. Opposite faces can share the
// same u and v directions because Quad turns the winding to suit the normals.
template <class Shape>
void SixFaces(MeshBuilder& b, Vector3 half, const std::vector<float> axes[3], Shape shape) {
  const Vector3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};
  Face(b, X, Z, Y, half.x, axes[2], axes[1], shape);
  Face(b, -X, Z, Y, half.x, axes[2], axes[1], shape);
  Face(b, Y, X, Z, half.y, axes[0], axes[2], shape);
  Face(b, -Y, X, Z, half.y, axes[0], axes[2], shape);
  Face(b, Z, X, Y, half.z, axes[0], axes[1], shape);
  Face(b, -Z, X, Y, half.z, axes[0], axes[1], shape);
}

// A surface of revolution about Y: rings of (radius, y, normal radial part,
// normal y part), from bottom to top.
struct Ring {
  // v is the height in the texture from 0 at the bottom to 1 at the top; Revolve flips it when
  // writing the coordinate.
  float radius, y, nr, ny, v;
};

MeshData Revolve(const std::vector<Ring>& rings, int longitude) {
  MeshBuilder b;
  // With 24 steps there are 25 columns: the last repeats the first one's place with u at 1 instead
  // of 0. Sharing them would squeeze the whole texture backwards into the final strip.
  int cols = longitude + 1;  // a seam column so texture coordinates wrap
  for (const Ring& r : rings)
    for (int i = 0; i <= longitude; ++i) {
      float a = 2 * kPi * i / longitude;
      float c = std::cos(a), s = std::sin(a);
      b.Vertex({r.radius * c, r.y, r.radius * s}, Vector3{r.nr * c, r.ny, r.nr * s}.Normalized(),
               {float(i) / longitude, 1 - r.v});
    }
  for (size_t j = 0; j + 1 < rings.size(); ++j)
    for (int i = 0; i < longitude; ++i) {
      uint32_t a = static_cast<uint32_t>(j * cols + i);
      b.Quad(a, a + 1, a + 1 + cols, a + cols);
    }
  return b.Finish();
}

// The rim has its own vertices with a flat normal, so a cap doesn't shade smoothly into the side
// it closes.
void Disc(MeshBuilder& b, float y, float radius, float ny, int segments) {
  uint32_t centre = b.Vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  uint32_t first = b.vertexCount();
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * i / segments;
    b.Vertex({radius * std::cos(a), y, radius * std::sin(a)}, {0, ny, 0},
             {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
  }
  // The winding follows ny, so the same loop serves top and bottom caps.
  for (int i = 0; i < segments; ++i) b.FacingTriangle(centre, first + i, first + i + 1);
}

}  // namespace

MeshData Box(Vector3 size) {
  MeshBuilder b;
  Vector3 h = size * 0.5f;
  std::vector<float> axes[3] = {{-h.x, h.x}, {-h.y, h.y}, {-h.z, h.z}};
  // The flat points are already the surface: 6 faces of 4 vertices and 2 triangles each.
  SixFaces(b, h, axes, [](Vector3 flat, Vector3 n, Vector3& p, Vector3& outN) {
    p = flat;
    outN = n;
  });
  return b.Finish();
}

MeshData RoundedBox(Vector3 size, float radius, int segments) {
  Vector3 h = size * 0.5f;
  // A radius above the smallest half extent would make the inner box negative, so it is cut to
  // that.
  float r = std::clamp(radius, 0.0f, std::min({h.x, h.y, h.z}));
  segments = std::max(1, segments);
  if (r <= 0) return Box(size);
  // Grid lines bunched in the rounded band so each step turns the normal by an
  // equal angle: the flat offset tan(angle) * r gives an even arc.
  auto axis = [&](float half) {
    std::vector<float> c;
    float inner = half - r;
    for (int k = segments; k >= 1; --k)
      c.push_back(-inner - r * std::tan(0.25f * kPi * k / segments));
    c.push_back(-inner);
    // With no flat part left, both inner lines coincide, and keeping one avoids a strip of zero
    // width.
    if (inner > 1e-5f) c.push_back(inner);
    for (int k = 1; k <= segments; ++k)
      c.push_back(inner + r * std::tan(0.25f * kPi * k / segments));
    return c;
  };
  std::vector<float> axes[3] = {axis(h.x), axis(h.y), axis(h.z)};
  Vector3 inner{h.x - r, h.y - r, h.z - r};
  MeshBuilder b;
  // Pulls the flat point to distance r from the nearest point of the inner box. For a unit box
  // with r 0.1, (0.5, 0.5, 0) has core (0.4, 0.4, 0) and lands at about (0.471, 0.471, 0). Where
  // faces meet they get equal normals, so the edges shade smoothly.
  SixFaces(b, h, axes, [&](Vector3 flat, Vector3, Vector3& p, Vector3& n) {
    Vector3 core{std::clamp(flat.x, -inner.x, inner.x), std::clamp(flat.y, -inner.y, inner.y),
                 std::clamp(flat.z, -inner.z, inner.z)};
    n = (flat - core).Normalized();
    p = core + n * r;
  });
  return b.Finish();
}

MeshData Sphere(float radius, int longitude, int latitude) {
  std::vector<Ring> rings;
  for (int j = 0; j <= latitude; ++j) {
    float t = kPi * j / latitude - 0.5f * kPi;  // -90 .. 90 degrees
    float c = std::cos(t), s = std::sin(t);
    // The cosine and sine are both the ring's place on a unit circle and its normal.
    rings.push_back({radius * c, radius * s, c, s, float(j) / latitude});
  }
  return Revolve(rings, longitude);
}

MeshData Capsule(float height, float radius, int longitude, int capRings) {
  // The height includes both caps: height 2 and radius 0.5 leave a body of 0.5 either side of the
  // middle. A height below the diameter gives a sphere of that radius.
  float body = std::max(0.0f, height * 0.5f - radius);
  std::vector<Ring> rings;
  float total = 2 * body + 2 * radius;
  // Both caps include their ring at 0 degrees, and the quads between those two rings form the
  // straight side.
  for (int half = 0; half < 2; ++half)
    for (int j = 0; j <= capRings; ++j) {
      // bottom cap: -90..0 degrees; top cap: 0..90 degrees
      float t = 0.5f * kPi * (half == 0 ? float(j) / capRings - 1 : float(j) / capRings);
      float c = std::cos(t), s = std::sin(t);
      float y = radius * s + (half == 0 ? -body : body);
      // Follows height rather than angle, so the texture isn't stretched along the body: at y -0.5
      // of a total 2 it is 0.25.
      rings.push_back({radius * c, y, c, s, (y + total * 0.5f) / total});
    }
  return Revolve(rings, longitude);
}

MeshData Cylinder(float height, float radius, int segments) {
  float h = height * 0.5f;
  // The normals are purely radial, and the caps are added separately to keep the rims sharp.
  MeshData side = Revolve({{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
  MeshBuilder b;
  b.Append(side, Matrix4x4::identity());
  Disc(b, h, radius, 1, segments);
  Disc(b, -h, radius, -1, segments);
  return b.Finish();
}

MeshData Plane(float width, float depth) {
  MeshBuilder b;
  float x = width * 0.5f, z = depth * 0.5f;
  Vector3 up{0, 1, 0};
  uint32_t a = b.Vertex({-x, 0, -z}, up, {0, 1});
  uint32_t c = b.Vertex({x, 0, -z}, up, {1, 1});
  uint32_t d = b.Vertex({x, 0, z}, up, {1, 0});
  uint32_t e = b.Vertex({-x, 0, z}, up, {0, 0});
  b.Quad(a, c, d, e);
  return b.Finish();
}

MeshData Quad(float width, float height) {
  MeshBuilder b;
  float x = width * 0.5f, y = height * 0.5f;
  // Faces -z, towards a viewer looking along +z.
  Vector3 n{0, 0, -1};
  uint32_t a = b.Vertex({-x, -y, 0}, n, {0, 1});
  uint32_t c = b.Vertex({x, -y, 0}, n, {1, 1});
  uint32_t d = b.Vertex({x, y, 0}, n, {1, 0});
  uint32_t e = b.Vertex({-x, y, 0}, n, {0, 0});
  b.Quad(a, c, d, e);
  return b.Finish();
}

// These names must match the ones AtDetail handles, aliases included.
bool IsMeshName(std::string_view name) {
  for (std::string_view known : {"Cube", "Box", "RoundedCube", "RoundedBox", "Sphere", "Capsule",
                                 "Cylinder", "Plane", "Quad"})
    if (name == known) return true;
  return false;
}

namespace {

// The greatest gap between an arc of that radius and the chord across angle:
// a facet spanning steps of two curves at once strays as far as the chord
// across its diagonal.
float Sagitta(float radius, float angle) {
  // For radius 0.5 and a 15 degree step this is about 0.0043.
  return radius * (1 - std::cos(0.5f * angle));
}

float Diagonal(float a, float b) {
  return std::sqrt(a * a + b * b);
}

}  // namespace

// Returns false without touching out for an unknown name, a level out of range, or a flat shape
// above level 0, which has no curve to coarsen.
bool AtDetail(std::string_view name, int level, MeshData& out, float& facetError) {
  if (level < 0 || level >= kDetailLevels) return false;
  const bool flat = name == "Cube" || name == "Box" || name == "Plane" || name == "Quad";
  if (flat && level > 0) return false;
  // Every curve of the default shapes has a step count divisible by 4.
  const int round = 24 >> level, quarter = 4 >> level;
  // Levels 0, 1 and 2 give 24, 12 and 6 steps around and 4, 2 and 1 for quarter. A level of 3
  // would bring quarter to 0 and divide by it, so kDetailLevels can't exceed 3.
  const float aroundStep = 2 * kPi / float(round);
  facetError = 0;
  if (name == "Cube" || name == "Box") {
    out = Box();
  } else if (name == "RoundedCube" || name == "RoundedBox") {
    out = RoundedBox(Vector3::one(), 0.1f, quarter);
    const float step = 0.5f * kPi / float(quarter);
    facetError = Sagitta(0.1f, Diagonal(step, step));  // a corner's facets
  } else if (name == "Sphere") {
    const int latitude = 16 >> level;  // over half a circle
    out = Sphere(0.5f, round, latitude);
    // At level 0 the steps are 15 and 11.25 degrees, so the diagonal is 18.75 degrees and the
    // error about 0.0067.
    facetError = Sagitta(0.5f, Diagonal(aroundStep, kPi / float(latitude)));
  } else if (name == "Capsule") {
    const int capRings = 6 >> level;  // over a quarter circle
    out = Capsule(2, 0.5f, round, capRings);
    facetError = Sagitta(0.5f, Diagonal(aroundStep, 0.5f * kPi / float(capRings)));
  } else if (name == "Cylinder") {
    out = Cylinder(2, 0.5f, round);
    // The side curves in one direction only, so the step around is used without a diagonal.
    facetError = Sagitta(0.5f, aroundStep);
  } else if (name == "Plane") {
    out = Plane();
  } else if (name == "Quad") {
    out = Quad();
  } else {
    return false;
  }
  return true;
}

// Gives the finest level and drops its facet error.
bool ByName(std::string_view name, MeshData& out) {
  float facetError = 0;
  return AtDetail(name, 0, out, facetError);
}

}  // namespace MeshPrimitives

}  // namespace boxer
