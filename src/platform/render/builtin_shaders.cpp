/*
 * Holds the GLSL ES 3.00 sources for three vertex and fragment pairs: lit meshes, the shadow depth
 * pass and flat quads. The shadow pair renders depth as seen from the light, and the mesh pair
 * projects each point with uLightViewProj to compare against that depth, so both passes need the
 * same matrix. Those two pairs also share the attribute locations for position and model matrix,
 * while the quad pair gives locations 1 to 5 its own meaning. Each string starts with #version
 * directly after the opening bracket because GLSL ES requires it on the first line.
 */
#include "platform/render/builtin_shaders.h"

namespace boxer {

namespace BuiltinShaders {

// Instance attributes: model matrix (3..6), colour (7), params (8):
// x glossiness 0..1, y emission 0..1, z receives shadows, w unlit.
const char* const kMeshVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
layout(location = 7) in vec4 aColor;
layout(location = 8) in vec4 aParams;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vParams;
out vec4 vShadow;
void main() {
  mat4 m = mat4(aM0, aM1, aM2, aM3);
  vec4 w = m * vec4(aPos, 1.0);
  // inverse transpose of a translate-rotate-scale matrix, without inverting
  vec3 s2 = vec3(dot(aM0.xyz, aM0.xyz), dot(aM1.xyz, aM1.xyz), dot(aM2.xyz, aM2.xyz));
  vNormal = mat3(m) * (aNormal / max(s2, vec3(1e-8)));
  vWorld = w.xyz;
  vUv = aUv;
  vColor = aColor;
  vParams = aParams;
  vShadow = uLightViewProj * w;
  gl_Position = uViewProj * w;
}
)";

// Shadow returns 1 for fully lit, also for points outside the map. It averages 3x3 depth
// comparisons and blends by strength: 3 of 9 lit at strength 0.6 gives 0.6. The bias grows from
// one to three times its base as the surface turns away from the sun, where self-shadowing is
// worst. Normals flip on back faces so both sides are lit. Point light attenuation is squared, so
// half the range leaves a quarter, and at most four lights count. Shadow dims sunlight and
// specular but not ambient, point lights or emission. Fog also covers unlit surfaces and leaves
// alpha alone.
const char* const kMeshFragment = R"(#version 300 es
precision highp float;
precision highp sampler2DShadow;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vParams;
in vec4 vShadow;
uniform sampler2D uTex;
uniform sampler2DShadow uShadowMap;
uniform int uUseTex;
uniform vec3 uCameraPos;
uniform vec3 uLightDir;     // unit vector towards the sun
uniform vec3 uLightColor;   // colour times intensity
uniform vec3 uAmbient;
uniform vec4 uShadow;       // strength, texel size, bias, enabled
uniform vec3 uFogColor;
uniform vec3 uFog;          // start, end, enabled
uniform int uPointCount;
uniform vec4 uPointPos[4];  // xyz, range
uniform vec4 uPointColor[4];
out vec4 fragColor;

float Shadow(vec3 n) {
  if (uShadow.w < 0.5 || vParams.z < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float bias = uShadow.z * (1.0 + 2.0 * (1.0 - max(dot(n, uLightDir), 0.0)));
  float s = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      s += texture(uShadowMap, vec3(p.xy + vec2(x, y) * uShadow.y, p.z - bias));
  return mix(1.0, s / 9.0, uShadow.x);
}

void main() {
  vec4 base = vColor;
  if (uUseTex == 1) base *= texture(uTex, vUv);
  vec3 c = base.rgb;
  if (vParams.w < 0.5) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float sh = Shadow(n);
    vec3 light = uAmbient + uLightColor * max(dot(n, uLightDir), 0.0) * sh;
    for (int i = 0; i < 4; ++i) {
      if (i >= uPointCount) break;
      vec3 d = uPointPos[i].xyz - vWorld;
      float dist = length(d);
      float att = clamp(1.0 - dist / uPointPos[i].w, 0.0, 1.0);
      light += uPointColor[i].rgb * max(dot(n, d / max(dist, 1e-4)), 0.0) * att * att;
    }
    vec3 v = normalize(uCameraPos - vWorld);
    vec3 h = normalize(uLightDir + v);
    float gloss = vParams.x;
    float specular = gloss > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 96.0, gloss)) * gloss : 0.0;
    c = base.rgb * light + uLightColor * specular * sh + base.rgb * vParams.y;
  }
  if (uFog.z > 0.5) {
    float f = clamp((length(vWorld - uCameraPos) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    c = mix(c, uFogColor, f);
  }
  fragColor = vec4(c, base.a);
}
)";

// Must place vertices exactly as kMeshVertex computes vShadow, with the same matrix columns and
// multiplication order. If the two drift apart, the stored depths no longer match the surfaces
// compared with them, and shadows shift or surfaces shade themselves.
const char* const kShadowVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 3) in vec4 aM0;
layout(location = 4) in vec4 aM1;
layout(location = 5) in vec4 aM2;
layout(location = 6) in vec4 aM3;
uniform mat4 uLightViewProj;
void main() {
  gl_Position = uLightViewProj * (mat4(aM0, aM1, aM2, aM3) * vec4(aPos, 1.0));
}
)";

// The body is empty because depth comes from gl_Position and is written without any colour output.
const char* const kShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Quad vertices: position, texture coordinate, colour, shape, fill, rect.
// shape: x mode (0 flat, 1 glyph coverage from the red channel, 2 RGBA texture),
//        y kind (0 rectangle, 1 rounded rectangle, 2 ellipse, 3 soft disc),
//        z corner radius in rect units, w unused.
// fill:  x method (0 none, 1 horizontal, 2 vertical, 3 radial), y amount 0..1,
//        z origin (horizontal/vertical: 0 left/bottom, 1 right/top; radial:
//        0 bottom, 1 right, 2 top, 3 left), w clockwise.
// rect:  xy the point in the element's rect relative to its centre, zw half size.
const char* const kQuadVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;
layout(location = 4) in vec4 aFill;
layout(location = 5) in vec4 aRect;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
out vec4 vRect;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  vFill = aFill;
  vRect = aRect;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Cover turns a signed distance, negative inside, into alpha: 0.5 on the edge and 1 half a pixel
// inside, so edges stay about a pixel wide at any scale. The corner radius is capped at the
// smaller half side. The soft disc fades as (1 - l²)², giving 0.5625 halfway out. Horizontal fill
// from the right with amount 0.25 keeps t.x from 0.75 up. Radial angles use coordinates divided by
// the half size, so a clockwise quarter from the top ends at the middle of the right side even on
// an oblong rect. Discarding empty fragments also stops them writing depth or stencil.
const char* const kQuadFragment = R"(#version 300 es
precision highp float;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
in vec4 vRect;
uniform sampler2D uTex;
out vec4 fragColor;

float Cover(float d) {
  float w = max(fwidth(d), 1e-5);
  return clamp(0.5 - d / w, 0.0, 1.0);
}

void main() {
  vec4 c = vColor;
  int mode = int(vShape.x + 0.5);
  if (mode == 1) c.a *= texture(uTex, vUv).r;
  else if (mode == 2) c *= texture(uTex, vUv);
  vec2 p = vRect.xy;
  vec2 hs = max(vRect.zw, vec2(1e-5));
  int kind = int(vShape.y + 0.5);
  if (kind == 1) {
    float r = min(vShape.z, min(hs.x, hs.y));
    vec2 q = abs(p) - hs + r;
    c.a *= Cover(length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r);
  } else if (kind == 2) {
    vec2 q = p / hs;
    float l = length(q);
    c.a *= Cover((l - 1.0) * min(hs.x, hs.y));
  } else if (kind == 3) {
    float l = length(p / hs);
    float k = clamp(1.0 - l * l, 0.0, 1.0);
    c.a *= k * k;
  }
  int method = int(vFill.x + 0.5);
  if (method != 0) {
    vec2 t = p / hs * 0.5 + 0.5;
    float amount = vFill.y;
    int origin = int(vFill.z + 0.5);
    bool keep = true;
    if (method == 1) keep = origin == 0 ? t.x <= amount : t.x >= 1.0 - amount;
    else if (method == 2) keep = origin == 0 ? t.y <= amount : t.y >= 1.0 - amount;
    else {
      // angle measured from the origin side, clockwise or not, as a turn fraction
      vec2 d = p / hs;
      vec2 start = origin == 0 ? vec2(0, -1) : origin == 1 ? vec2(1, 0)
                 : origin == 2 ? vec2(0, 1) : vec2(-1, 0);
      float a = atan(start.x * d.y - start.y * d.x, dot(start, d));  // counter-clockwise
      if (vFill.w > 0.5) a = -a;
      float f = a < 0.0 ? a / 6.2831853 + 1.0 : a / 6.2831853;
      keep = f <= amount;
    }
    if (!keep) c.a = 0.0;
  }
  if (c.a <= 0.0) discard;
  fragColor = c;
}
)";

}  // namespace BuiltinShaders

}  // namespace boxer
