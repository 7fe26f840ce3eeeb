#include "krvb_leglengths.h"

#include "nbbuemadbx_filing.h"

#include "krvpolyline.h"

#include "db/dbpline.h"
#include "db/dbucs.h"
#include "ge/gearc3d.h"
#include "ge/geintrvl.h"
#include "ge/geline3d.h"

#include <cstddef>

namespace {

// Vertex `index` into `point`; false, with `point` as it was, when the
// polyline has no such vertex.
bool vertexAt(const AcDbPolyline& pline, int index, AcGePoint3d& point)
{
  if (index < 0) return false;
  const Acad::ErrorStatus status = pline.getPointAt(static_cast<unsigned int>(index), point);
  KRV_EX_CHECK(status);
  return status == Acad::eOk;
}

// Vertex `index`, the origin when there is none.
AcGePoint3d vertex(const AcDbPolyline& pline, int index)
{
  AcGePoint3d point;
  vertexAt(pline, index, point);
  return point;
}

// The foot of the perpendicular from p onto the line through a and b.
AcGePoint3d foot(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
  return AcGeLine3d(a, b).closestPointTo(p);
}

AcGePoint3d arcCentre(const AcDbPolyline& pline, unsigned int seg)
{
  AcGeCircArc3d arc;
  KRV_EX_CHECK(pline.getArcSegAt(seg, arc));
  return arc.center();
}

void legPoints(const AcDbPolyline& pline, int leg, AcGePoint3d* pts)
{
  vertexAt(pline, leg, pts[0]);
  vertexAt(pline, leg + 1, pts[1]);
}

// The rules of stirrups, links, "25" and "46" for one polyline: corners of
// the shape and feet of perpendiculars onto its reference legs.
void stirrupPoints(KRV_CNBEnums::ShapeForm code, int dim, int leg, const AcDbPolyline& pline, AcGePoint3d* pts)
{
  switch (code) {
    case KRV_CNBEnums::kB3: {
      if (dim == 0) return legPoints(pline, leg, pts);
      const bool first = dim == 1 || dim == 2;
      const AcGePoint3d x = vertex(pline, first ? 0 : 3);
      const AcGePoint3d y = vertex(pline, first ? 1 : 2);
      const AcGePoint3d f = foot(x, vertex(pline, 1), vertex(pline, 2));
      // The foot mirrored about the midpoint of x and y.
      pts[1] = x + (y - f);
      vertexAt(pline, dim == 1 ? 0 : dim == 2 ? 1 : 3, pts[0]);
      return;
    }
    case KRV_CNBEnums::kC1:
    case KRV_CNBEnums::k15:
    case KRV_CNBEnums::kC2:
    case KRV_CNBEnums::k26: {
      const bool c1 = code == KRV_CNBEnums::kC1 || code == KRV_CNBEnums::k15;
      const int cornerDim = c1 ? 2 : 3;
      if (dim >= 0 && (dim < cornerDim || dim == cornerDim + 2)) return legPoints(pline, leg, pts);
      const AcGePoint3d f = foot(vertex(pline, 2), vertex(pline, 0), vertex(pline, 1));
      vertexAt(pline, dim == cornerDim ? 1 : 2, pts[0]);
      pts[1] = f;
      return;
    }
    case KRV_CNBEnums::k25: {
      if (dim >= 0 && dim <= 2) return legPoints(pline, leg, pts);
      if (dim == 5) return legPoints(pline, 3, pts);
      const int from = dim == 3 ? 0 : 3;
      vertexAt(pline, from, pts[0]);
      pts[1] = foot(vertex(pline, from), vertex(pline, 1), vertex(pline, 2));
      return;
    }
    case KRV_CNBEnums::kC3:
    case KRV_CNBEnums::k46: {
      if ((dim >= 0 && dim <= 4) || dim == 9) return legPoints(pline, leg, pts);
      const bool first = dim == 5 || dim == 6;
      const int a0 = first ? 0 : 5;
      const int a1 = first ? 1 : 4;
      const int a2 = first ? 2 : 3;
      vertexAt(pline, dim == 6 || dim == 7 ? a2 : a1, pts[0]);
      pts[1] = foot(vertex(pline, a2), vertex(pline, a0), vertex(pline, a1));
      return;
    }
    default:
      return;
  }
}

bool isStirrupRule(KRV_CNBEnums::ShapeForm code)
{
  switch (code) {
    case KRV_CNBEnums::kB3:
    case KRV_CNBEnums::kC1:
    case KRV_CNBEnums::k15:
    case KRV_CNBEnums::kC2:
    case KRV_CNBEnums::k26:
    case KRV_CNBEnums::k25:
    case KRV_CNBEnums::kC3:
    case KRV_CNBEnums::k46:
      return true;
    default:
      return false;
  }
}

// The rules that measure on the arc of E2, "12" and "13". False where the
// shape leaves the leg to the default rule.
bool arcShapePoints(KRV_CNBEnums::ShapeForm code, int dim, int leg, const AcDbPolyline& pline, AcGePoint3d* pts)
{
  if (code == KRV_CNBEnums::kE2) {
    if (dim == 2 || dim == 3) {
      vertexAt(pline, leg, pts[0]);
      pts[1] = arcCentre(pline, 1);
    } else {
      legPoints(pline, leg, pts);
    }
    return true;
  }
  if (code == KRV_CNBEnums::k12b) {
    switch (leg) {
      case 0:
        vertexAt(pline, 0, pts[0]);
        pts[1] = foot(vertex(pline, 0), vertex(pline, 2), vertex(pline, 3));
        return true;
      case 1:
        if (pline.segType(1) == AcDbPolyline::kArc) {
          vertexAt(pline, 2, pts[0]);
          pts[1] = arcCentre(pline, 1);
        } else {
          vertexAt(pline, 3, pts[0]);
          pts[1] = arcCentre(pline, 2);
        }
        return true;
      case 2:
        pts[0] = foot(vertex(pline, 3), vertex(pline, 1), vertex(pline, 0));
        vertexAt(pline, 3, pts[1]);
        return true;
      default:
        return false;
    }
  }
  if (code == KRV_CNBEnums::k13) {
    if (leg < 0 || leg > 2) return false;
    // The middle of the arc.
    AcGePoint3d a;
    KRV_EX_CHECK(pline.getPointAtParam(1.5, a));
    switch (leg) {
      case 0:
        vertexAt(pline, 0, pts[0]);
        pts[1] = foot(a, vertex(pline, 0), vertex(pline, 1));
        break;
      case 1:
        pts[0] = foot(a, vertex(pline, 1), vertex(pline, 0));
        pts[1] = foot(a, vertex(pline, 2), vertex(pline, 3));
        break;
      default:
        pts[0] = foot(a, vertex(pline, 2), vertex(pline, 3));
        vertexAt(pline, 3, pts[1]);
        break;
    }
    return true;
  }
  return false;
}

// A displacement given in the user coordinate system, in world coordinates.
AcGeVector3d ucsToWcs(const AcGeVector3d& v)
{
  const double from[3] = {v.x, v.y, v.z};
  double to[3] = {v.x, v.y, v.z};
  acdbUcs2Wcs(from, to, true);
  return AcGeVector3d(to[0], to[1], to[2]);
}

// The leg's two vertices; for an arc leg also the bulge vector from the
// chord's midpoint to the arc's. Spirals are placed in the user coordinate
// system.
int defaultPoints(KRV_CNBEnums::ShapeForm code, int leg, const AcDbPolyline& pline, AcGePoint3d* pts,
                  AcGeVector3d& bulge)
{
  AcGePoint3d p0;
  AcGePoint3d p1;
  if (!vertexAt(pline, leg, p0) || !vertexAt(pline, leg + 1, p1)) return 0;
  pts[0] = p0;
  pts[1] = p1;
  const auto seg = static_cast<unsigned int>(leg);
  if (code == KRV_CNBEnums::kE3 || pline.segType(seg) != AcDbPolyline::kArc) return 1;
  const AcGePoint3d mid = p0 + (p1 - p0) / 2.0;
  AcGeCircArc3d arc;
  KRV_EX_CHECK(pline.getArcSegAt(seg, arc));
  // The middle of the arc: its parameters need not start at 0.
  AcGeInterval interval(1e-12);
  arc.getInterval(interval);
  bulge = arc.evalPoint((interval.lowerBound() + interval.upperBound()) / 2.0) - mid;
  if (code == KRV_CNBEnums::kE1 || code == KRV_CNBEnums::k77) {
    bulge = ucsToWcs(bulge);
    for (int i = 0; i < 2; ++i) pts[i] = mid - ucsToWcs(mid - pts[i]);
  }
  return 1;
}

}  // namespace

int getPts4Dim(int dim, int leg, int, KRV_CNBEnums::ShapeForm code, AcGePoint3d* pts, const AcDbPolyline& measure,
               AcGePoint3d* pts2, const AcDbPolyline& other, double, double, double, int, double,
               const std::vector<AcGePoint3d>& points3d, double, AcGeVector3d& bulge)
{
  if (code == KRV_CNBEnums::kX3D) {
    if (leg < 0 || static_cast<std::size_t>(leg) + 1 >= points3d.size()) return 0;
    pts[0] = pts2[0] = points3d[static_cast<std::size_t>(leg)];
    pts[1] = pts2[1] = points3d[static_cast<std::size_t>(leg) + 1];
    return 1;
  }

  AcDbPolyline v;
  krv_copyPoly(measure, v);
  if (isStirrupRule(code)) {
    AcDbPolyline w;
    krv_copyPoly(other, w);
    stirrupPoints(code, dim, leg, v, pts);
    stirrupPoints(code, dim, leg, w, pts2);
    return 1;
  }
  int found = 1;
  if (!arcShapePoints(code, dim, leg, v, pts)) found = defaultPoints(code, leg, v, pts, bulge);
  if (found) {
    pts2[0] = pts[0];
    pts2[1] = pts[1];
  }
  return found;
}
