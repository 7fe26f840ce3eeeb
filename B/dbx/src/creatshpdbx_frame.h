#pragma once
// What the bending-shape builders share: the picture frame (origin, the two
// leg directions, the transform and the scale) and the appending of
// vertices to the polyline.
#include "acadstrc.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "krv_basecheck.h"

#include <cstddef>
#include <vector>

class AcDbPolyline;

namespace krv {
namespace reinf {
namespace shapes {

constexpr const char* kSrcCreatShp = "creatshpdbx";

// The first `count` vertices of a view, read as the given type gives them
// (a bending-shape view gives a 3D bar's control points); one that cannot be
// read stays at the origin.
template <class Poly>
std::vector<AcGePoint3d> readCorners(const Poly& view, unsigned int count)
{
  std::vector<AcGePoint3d> points(count, AcGePoint3d::kOrigin);
  for (unsigned int i = 0; i < count; ++i) {
    AcGePoint3d p;
    const Acad::ErrorStatus es = view.getPointAt(i, p);
    krv::base::statusCheck(es, kSrcCreatShp, __LINE__);
    if (es == Acad::eOk) points[i] = p;
  }
  return points;
}

// True when the list holds at least `count` values.
inline bool has(const std::vector<double>& values, std::size_t count) { return values.size() >= count; }

class ShapeFrame {
public:
  ShapeFrame(AcDbPolyline& polyline, const AcGePoint3d& origin, const AcGeVector3d& xDir, const AcGeVector3d& yDir,
             const AcGeMatrix3d& xform, double scale)
    : m_poly(polyline), m_origin(origin), m_x(xDir), m_y(yDir), m_xform(xform), m_scale(scale)
  {
  }

  // origin + (a xDir + b yDir) / scale
  AcGePoint3d at(double a, double b) const { return m_origin + (m_x * a + m_y * b) / m_scale; }
  const AcGePoint3d& origin() const { return m_origin; }
  double scale() const { return m_scale; }

  // Transforms the point and appends it; the status of the host's call.
  Acad::ErrorStatus add(const AcGePoint3d& point, double bulge = 0.0) const;
  // Transforms the point and puts it in front of the vertices there are.
  Acad::ErrorStatus prepend(const AcGePoint3d& point, double bulge = 0.0) const;

private:
  AcDbPolyline& m_poly;
  AcGePoint3d m_origin;
  AcGeVector3d m_x;
  AcGeVector3d m_y;
  AcGeMatrix3d m_xform;
  double m_scale;
};

}  // namespace shapes
}  // namespace reinf
}  // namespace krv
