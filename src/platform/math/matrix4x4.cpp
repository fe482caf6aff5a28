/*
 * Builds and applies 4x4 transforms for column vectors, with the translation in the last column.
 * TRS makes an object's local-to-world matrix, and LookAt inverts such a matrix to get a
 * world-to-view one. Perspective then takes view space to clip space, where MultiplyPoint does the
 * divide by w.
 */
#include "platform/math/matrix4x4.h"

#include <cmath>

#include "platform/math/mathf.h"

namespace boxer {

// Scales first, then rotates, then moves: each of the first three columns is a rotated axis times
// its scale. r must have unit length. A quarter turn about Z has z = w = 0.7071, so zz and wz are
// 0.5 and the first column becomes (0, 1, 0) * s.x. The bottom row isn't written here, so it keeps
// the default constructor's values.
Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 o;
  float x = r.x, y = r.y, z = r.z, w = r.w;
  float xx = x * x, yy = y * y, zz = z * z, xy = x * y, xz = x * z, yz = y * z;
  float wx = w * x, wy = w * y, wz = w * z;
  o.at(0, 0) = (1 - 2 * (yy + zz)) * s.x;
  o.at(1, 0) = (2 * (xy + wz)) * s.x;
  o.at(2, 0) = (2 * (xz - wy)) * s.x;
  o.at(0, 1) = (2 * (xy - wz)) * s.y;
  o.at(1, 1) = (1 - 2 * (xx + zz)) * s.y;
  o.at(2, 1) = (2 * (yz + wx)) * s.y;
  o.at(0, 2) = (2 * (xz + wy)) * s.z;
  o.at(1, 2) = (2 * (yz - wx)) * s.z;
  o.at(2, 2) = (1 - 2 * (xx + yy)) * s.z;
  o.at(0, 3) = t.x;
  o.at(1, 3) = t.y;
  o.at(2, 3) = t.z;
  return o;
}

Matrix4x4 Matrix4x4::Perspective(float fovYDeg, float aspect, float zNear, float zFar) {
  // Left-handed view space looking down +Z, mapped to GL clip space.
  Matrix4x4 o;
  float f = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  // Clears everything first, so that w comes out as the view-space z alone, through at(3, 2).
  for (float& v : o.m) v = 0;
  o.at(0, 0) = f / aspect;
  o.at(1, 1) = f;
  // These two terms send zNear to -1 and zFar to 1 after the divide. With zNear 1 and zFar 3 they
  // are 2 and -3: z = 1 gives -1 / 1, z = 3 gives 3 / 3. Equal planes would divide by zero.
  o.at(2, 2) = (zFar + zNear) / (zFar - zNear);
  o.at(2, 3) = -2.0f * zFar * zNear / (zFar - zNear);
  o.at(3, 2) = 1.0f;
  return o;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 eye, Vector3 target, Vector3 up) {
  // World-to-view for a camera at eye looking at target (view +Z forward).
  Quaternion q = Quaternion::LookRotation(target - eye, up);
  // The camera's own transform maps view to world, so its inverse is the view matrix.
  return TRS(eye, q, Vector3::one()).Inverse();
}

// The product applies o first, then this matrix.
Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 r;
  for (int c = 0; c < 4; ++c)
    for (int rr = 0; rr < 4; ++rr) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(rr, k) * o.at(k, c);
      r.at(rr, c) = s;
    }
  return r;
}

Vector4 Matrix4x4::operator*(Vector4 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z + at(0, 3) * v.w,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z + at(1, 3) * v.w,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z + at(2, 3) * v.w,
          at(3, 0) * v.x + at(3, 1) * v.y + at(3, 2) * v.z + at(3, 3) * v.w};
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
  Vector4 r = *this * Vector4{p.x, p.y, p.z, 1.0f};
  // Affine matrices give w = 1 and skip the divide. A w of almost zero, as for a point in the
  // eye's plane, returns the undivided values.
  if (std::fabs(r.w) > 1e-12f && r.w != 1.0f) return {r.x / r.w, r.y / r.w, r.z / r.w};
  return {r.x, r.y, r.z};
}

// For directions: translation is ignored and there is no divide, but scale still changes the
// length.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4x4 Matrix4x4::Inverse() const {
  const float* a = m;
  float inv[16];
  // Each entry is a signed 3x3 determinant, a cofactor, already in its transposed place; dividing
  // them all by the determinant gives the inverse.
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4x4 r;
  // A matrix this close to singular yields a default-constructed result, with no sign to the
  // caller. The test is absolute: a uniform scale of 1e-6 has determinant 1e-18 and is inverted,
  // while 1e-7 gives 1e-21 and is not.
  if (std::fabs(det) < 1e-20f) return r;
  float id = 1.0f / det;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] * id;
  return r;
}

}  // namespace boxer
