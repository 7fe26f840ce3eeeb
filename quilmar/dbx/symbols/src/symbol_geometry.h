#pragma once
// What the spring and the node-support symbols share: vectors, the
// unit-vector rule, the perpendicular frame, snapping small coordinates,
// growing an extent box and the outline of a shell.
#include "KrvBaseDraw.h"

#include <cmath>
#include <initializer_list>

namespace krv {
namespace symbols {

struct V {
  double x = 0, y = 0, z = 0;
};
inline V operator+(V a, V b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline V operator-(V a, V b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline V operator-(V a) { return {-a.x, -a.y, -a.z}; }
inline V operator*(V a, double f) { return {a.x * f, a.y * f, a.z * f}; }
inline V operator*(double f, V a) { return a * f; }
inline V operator/(V a, double f) { return {a.x / f, a.y / f, a.z / f}; }
inline double dot(V a, V b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline V cross(V a, V b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
inline double length(V a) { return std::sqrt(dot(a, a)); }
// A vector not longer than 1e-12 becomes the zero vector.
inline V unit(V a)
{
  const double l = length(a);
  return l > 1e-12 ? a / l : V{};
}
inline V from(const KRV_Point3d& p) { return {p.x, p.y, p.z}; }
inline KRV_Point3d to(V v) { return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)}; }

// Coordinates of magnitude below 100 x 2^-23 become 0.
inline void snap(KRV_Point3d& p)
{
  constexpr float kSnap = 1.1920929e-05f;
  for (float* c : {&p.x, &p.y, &p.z})
    if (std::fabs(*c) < kSnap) *c = 0.0f;
}

// Two unit vectors perpendicular to d.
inline void perpendicularFrame(V d, V& f1, V& f2)
{
  V s = d;
  if (std::fabs(d.x) < 1e-8)
    s.x = 1;
  else if (std::fabs(d.y) > 1e-8)
    s.x = 0;
  else
    s.y = 1;
  s = unit(s);
  f2 = unit(cross(s, d));
  f1 = unit(cross(f2, d));
}

// Lowers lo and raises hi component by component to take in p.
inline void grow(KRV_Point3d& lo, KRV_Point3d& hi, V p)
{
  const KRV_Point3d q = to(p);
  if (q.x < lo.x) lo.x = q.x;
  if (q.y < lo.y) lo.y = q.y;
  if (q.z < lo.z) lo.z = q.z;
  if (q.x > hi.x) hi.x = q.x;
  if (q.y > hi.y) hi.y = q.y;
  if (q.z > hi.z) hi.z = q.z;
}

// One polyline per face of the face list, closed by its first vertex. Faces
// have at most 8 vertices.
inline void drawShellOutline(CKrvBaseDraw& sink, const KRV_Point3d* points, const int* faces, int faceListLength)
{
  for (int i = 0; i < faceListLength;) {
    const int count = faces[i++];
    KRV_Point3d face[9];
    for (int j = 0; j < count; ++j) face[j] = points[faces[i + j]];
    face[count] = points[faces[i]];
    sink.Polyline(count + 1, face);
    i += count;
  }
}

}  // namespace symbols
}  // namespace krv
