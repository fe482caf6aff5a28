/*
 * Stores a 4x4 float matrix in one flat array that starts as identity, and declares the factories,
 * products and inverse that work on it. Both at() overloads turn a row and column into an array
 * index, which keeps the column-major layout in one place.
 */
#pragma once
/// Column-major 4x4 matrix for transforms and projections.
#include "platform/math/quaternion.h"
#include "platform/math/vector3.h"
#include "platform/math/vector4.h"

namespace boxer {

struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};  // m[col*4+row]

  static Matrix4x4 identity() { return {}; }
  /// Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
  static Matrix4x4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4x4 LookAt(Vector3 eye, Vector3 target, Vector3 up);

  // Row 1, column 3 is m[13]; the indices are not range-checked.
  float& at(int row, int col) { return m[col * 4 + row]; }
  float at(int row, int col) const { return m[col * 4 + row]; }

  Matrix4x4 operator*(const Matrix4x4& o) const;
  Vector4 operator*(Vector4 v) const;
  Vector3 MultiplyPoint(Vector3 p) const;
  Vector3 MultiplyVector(Vector3 v) const;
  Matrix4x4 Inverse() const;
};

}  // namespace boxer
