// The empty drawing sink and the circle that every sink draws through its
// own polyline.
#include "KrvBaseDraw.h"

#include <cmath>

namespace {

KRV_Point3d minus(const KRV_Point3d& a, const KRV_Point3d& b)
{
  return {a.x - b.x, a.y - b.y, a.z - b.z};
}

KRV_Point3d cross(const KRV_Point3d& a, const KRV_Point3d& b)
{
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float length(const KRV_Point3d& v)
{
  return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The unit vector; the zero vector for one of length 1e-12 or less.
KRV_Point3d normalised(const KRV_Point3d& v)
{
  const float len = length(v);
  if (len <= 1e-12f) return {0.0f, 0.0f, 0.0f};
  return {v.x / len, v.y / len, v.z / len};
}

}  // namespace

CKrvBaseDraw::~CKrvBaseDraw() = default;

void CKrvBaseDraw::setLineColor(int) {}
void CKrvBaseDraw::setLineType(int) {}
void CKrvBaseDraw::setLineWidth(float) {}
void CKrvBaseDraw::setTextColor(int) {}
void CKrvBaseDraw::setTextAlignment(int, int) {}
void CKrvBaseDraw::setTextHeight(float) {}
void CKrvBaseDraw::setTextDirection(const KRV_Point3d&) {}
void CKrvBaseDraw::setTextNormal(const KRV_Point3d&) {}

int CKrvBaseDraw::inquireExtent(const char*, int& width, int& height)
{
  width = 0;
  height = 0;
  return 0;
}

void CKrvBaseDraw::setFillareaColor(int) {}
void CKrvBaseDraw::setFillareaStyle(int) {}
void CKrvBaseDraw::Polyline(int, const KRV_Point3d*) {}
void CKrvBaseDraw::Text(const KRV_Point3d&, const char*) {}
void CKrvBaseDraw::Fillarea(int, const KRV_Point3d*) {}
void CKrvBaseDraw::Shell(int, const KRV_Point3d*, int, const int*) {}

void CKrvBaseDraw::Circle(const KRV_Point3d& centre, const KRV_Point3d& axis)
{
  constexpr int kPoints = 37;
  constexpr float kStep = 0.17453292f;  // 10 degrees

  const float r = length(axis);
  // Two unit vectors perpendicular to the axis: from a helper off the axis.
  KRV_Point3d h = axis;
  if (std::fabs(axis.x) < 1e-8f)
    h.x = 1.0f;
  else if (std::fabs(axis.y) > 1e-8f)
    h.x = 0.0f;
  else
    h.y = 1.0f;
  h = normalised(h);
  const KRV_Point3d v = normalised(cross(h, axis));
  const KRV_Point3d u = normalised(cross(v, axis));

  const float cosStep = std::cos(kStep);
  const float sinStep = std::sin(kStep);
  float c = r;
  float s = 0.0f;
  KRV_Point3d points[kPoints];
  for (KRV_Point3d& p : points) {
    const float nextC = c * cosStep - s * sinStep;
    s = c * sinStep + s * cosStep;
    c = nextC;
    p = minus({centre.x + u.x * c, centre.y + u.y * c, centre.z + u.z * c}, {v.x * s, v.y * s, v.z * s});
  }
  Polyline(kPoints, points);
}
