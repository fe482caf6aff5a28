/*
 * Converts typed values to and from the flat floats the runner eases one by one: Pack takes the
 * end value at the start call and the getter's result at the first step, Unpack feeds the setter.
 */
#pragma once
/// The value types a tween can carry, packed into up to four floats.
#include "platform/math/color.h"
#include "platform/math/vector2.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace boxer {

// Left undefined, so a type without a specialization fails to compile.
template <class V>
struct TweenValue;

template <>
struct TweenValue<float> {
  static constexpr int kDims = 1;
  static void Pack(float v, float* out) { out[0] = v; }
  static float Unpack(const float* in) { return in[0]; }
};
template <>
struct TweenValue<Vector2> {
  // Must equal the floats Pack writes: BeginWide zeroes end values from this index on.
  static constexpr int kDims = 2;
  // Leaves out[2] and out[3] alone; the runner's buffers start zeroed, so those lanes ease from 0
  // to 0.
  static void Pack(Vector2 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
  }
  static Vector2 Unpack(const float* in) { return {in[0], in[1]}; }
};
template <>
struct TweenValue<Vector3> {
  static constexpr int kDims = 3;
  static void Pack(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
  }
  static Vector3 Unpack(const float* in) { return {in[0], in[1], in[2]}; }
};
template <>
struct TweenValue<Vector4> {
  static constexpr int kDims = 4;
  static void Pack(Vector4 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
    out[3] = v.w;
  }
  static Vector4 Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};
template <>
struct TweenValue<Color> {
  static constexpr int kDims = 4;
  static void Pack(Color v, float* out) {
    out[0] = v.r;
    out[1] = v.g;
    out[2] = v.b;
    out[3] = v.a;
  }
  // Same channel order as Pack, with no clamping.
  static Color Unpack(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

}  // namespace boxer
