/*
 * Builds rotations and 4x4 matrices, combines them and takes them apart again. Rotations are held
 * as quaternions, made from angles or directions, blended or compared in pairs, and turned into a
 * matrix by Mat4::Rotate(), which TRS() builds on. Matrices are indexed m[column][row] and
 * multiply column vectors, so a product applies its right factor first and a translation sits in
 * m[3]. Nothing here keeps state between calls.
 */
#include "engine/core/Math.h"

namespace hf {

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // z first, then x, then y: q = qy * qx * qz
  return (AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1}))
      .Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): R = Ry * Rx * Rz.
  Quat q = Normalized();
  // In Ry * Rx * Rz the entry at row 1, column 2 is -sin(x), so x comes from that entry alone; y
  // and z come from ratios of other entries.
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding can push the value just past 1, where asin returns NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  if (std::abs(sinX) > 0.9999f) {
    // Gimbal lock: put all the remaining turn into y.
    ex = std::asin(sinX);
    // With x near 90 or -90 degrees, y and z turn about the same line and cannot be told apart.
    // Taking z as 0 makes column 0 equal (cos y, 0, -sin y), which this atan2 reads.
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    ez = 0;
  } else {
    ex = std::asin(sinX);
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
  }
  auto wrap = [](float rad) {
    // fmod keeps the sign, so -30 stays -30 here and becomes 330 on the next line.
    float d = std::fmod(rad * kRad2Deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  // A zero forward has no direction to face, so the result is the identity.
  if (f.SqrLength() < 1e-12f) return {};
  Vec3 r = Cross(up, f);
  // An up parallel to f gives a zero cross product, so the x axis stands in for it, and then the z
  // axis if f lies along x. With f = (0, 1, 0) and the default up, r becomes (0, 0, 1).
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3{1, 0, 0}, f);
  if (r.SqrLength() < 1e-12f) r = Cross(Vec3{0, 0, 1}, f);
  r = r.Normalized();
  Vec3 u = Cross(f, r);
  // Rows of the rotation matrix with columns r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  // Each branch divides by four times one quaternion component, chosen so that it is not near
  // zero. A half turn about y has the diagonal -1, 1, -1 and trace -1: the m11 branch gives s = 4
  // and q = (0, 1, 0, 0), where the trace formula would divide by zero.
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

// Expects unit quaternions, because the dot product serves as the cosine of the angle between
// them. t is not clamped.
Quat Slerp(Quat a, Quat b, float t) {
  float d = Dot(a, b);
  // q and -q are the same rotation, so flipping b makes the blend take the shorter arc.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal inputs sin(theta) approaches zero, so they are blended linearly. This also
  // keeps a dot product rounded above 1 away from acos.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

// The dot product is the cosine of half the angle, hence the doubling: identity against a 90
// degree turn gives 0.7071, acos 45, result 90. abs() treats q and -q as equal, and min() keeps
// acos in its domain.
float Angle(Quat a, Quat b) {
  float d = std::min(std::abs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * kRad2Deg;
}

Mat4 Mat4::Translate(Vec3 t) {
  Mat4 r;
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

// Needs a unit q; another length would distort the matrix rather than only rotate.
Mat4 Mat4::Rotate(Quat q) {
  Mat4 r;
  float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
  float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
  float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
  r.m[0][0] = 1 - 2 * (yy + zz);
  r.m[0][1] = 2 * (xy + wz);
  r.m[0][2] = 2 * (xz - wy);
  r.m[1][0] = 2 * (xy - wz);
  r.m[1][1] = 1 - 2 * (xx + zz);
  r.m[1][2] = 2 * (yz + wx);
  r.m[2][0] = 2 * (xz + wy);
  r.m[2][1] = 2 * (yz - wx);
  r.m[2][2] = 1 - 2 * (xx + yy);
  return r;
}

Mat4 Mat4::ScaleM(Vec3 s) {
  Mat4 r;
  r.m[0][0] = s.x;
  r.m[1][1] = s.y;
  r.m[2][2] = s.z;
  return r;
}

// Same result as Translate(t) * Rotate(q) * ScaleM(s) without the two products: scaling first
// means multiplying each rotation column by its own factor.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotate(q);
  for (int i = 0; i < 3; ++i) {
    r.m[0][i] *= s.x;
    r.m[1][i] *= s.y;
    r.m[2][i] *= s.z;
  }
  r.m[3][0] = t.x;
  r.m[3][1] = t.y;
  r.m[3][2] = t.z;
  return r;
}

// Maps view depths -n and -f to -1 and 1 after the divide by w, which is -z. With n = 1 and f = 3
// the depth terms are -2 and -3: z = -1 gives -1 / 1, z = -3 gives 3 / 3. n and f must differ.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float n, float f) {
  Mat4 r;
  float t = 1.0f / std::tan(fovYDeg * kDeg2Rad * 0.5f);
  r.m[0][0] = t / aspect;
  r.m[1][1] = t;
  r.m[2][2] = (f + n) / (n - f);
  r.m[2][3] = -1;
  r.m[3][2] = 2 * f * n / (n - f);
  r.m[3][3] = 0;
  return r;
}

// Maps the box to -1..1 on each axis, with n and f as distances along -z. For l = 0 and rt = 10
// the x scale is 0.2 and the offset -1. Opposite sides must differ.
Mat4 Mat4::Ortho(float l, float rt, float b, float t, float n, float f) {
  Mat4 r;
  r.m[0][0] = 2 / (rt - l);
  r.m[1][1] = 2 / (t - b);
  r.m[2][2] = -2 / (f - n);
  r.m[3][0] = -(rt + l) / (rt - l);
  r.m[3][1] = -(t + b) / (t - b);
  r.m[3][2] = -(f + n) / (f - n);
  return r;
}

// World-to-view matrix whose camera looks along -z, unlike LookRotation(), which aims +z. The axes
// are stored as rows, the transpose that inverts a rotation, and the dot products move eye to the
// origin. up must not be parallel to the view direction, as there is no substitute axis here.
Mat4 Mat4::LookAt(Vec3 eye, Vec3 target, Vec3 up) {
  Vec3 f = (target - eye).Normalized();
  Vec3 s = Cross(f, up).Normalized();
  Vec3 u = Cross(s, f);
  Mat4 r;
  r.m[0][0] = s.x;
  r.m[1][0] = s.y;
  r.m[2][0] = s.z;
  r.m[0][1] = u.x;
  r.m[1][1] = u.y;
  r.m[2][1] = u.z;
  r.m[0][2] = -f.x;
  r.m[1][2] = -f.y;
  r.m[2][2] = -f.z;
  r.m[3][0] = -Dot(s, eye);
  r.m[3][1] = -Dot(u, eye);
  r.m[3][2] = Dot(f, eye);
  return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += m[k][row] * b.m[c][k];
      r.m[c][row] = s;
    }
  return r;
}

// Cofactor expansion over the 16 floats in memory order. The same formula serves row-major and
// column-major storage, because inverting a transpose gives the transpose of the inverse.
Mat4 Mat4::Inverse() const {
  const float* a = Data();
  float inv[16];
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
  Mat4 r;
  // A matrix with almost no determinant yields the identity. The limit is absolute, so a uniform
  // scale of 1e-7, with determinant 1e-21, counts as singular too.
  if (std::abs(det) < 1e-20f) return r;
  float invDet = 1.0f / det;
  float* o = &r.m[0][0];
  for (int i = 0; i < 16; ++i) o[i] = inv[i] * invDet;
  return r;
}

}  // namespace hf
