// The corrections that legs meeting at acute angles receive: a bar bent
// round a roll cannot reach into the corner that its drawn legs meet in.
#include "krvb_leglengths.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMView.h"
#include "KRV_CStyleSub.h"

#include <cmath>

double correct4AcuteVertex(const KRV_CBarMark& mark, const AcGePoint3d& p0, const AcGePoint3d& p1,
                           const AcGePoint3d& p2, const AcGeVector3d& normal)
{
  const double d = mark.getDBR() + mark.getRealDiameter() / 1000.0;
  const AcGeVector3d u = (p0 - p1).normal();
  const AcGeVector3d v = (p2 - p1).normal();
  const double alpha = u.angleTo(v, normal);
  if (alpha >= M_PI / 2.0 && alpha <= M_PI * 1.5) return 0.0;
  // Legs that leave the corner in the same direction form no angle to
  // correct (the formula would give an infinite correction).
  const double half = std::sin(alpha / 2.0);
  if (std::fabs(half) <= krv::reinf::GL_EPS) return 0.0;
  return std::fabs(std::sin(M_PI / 2.0 - alpha / 2.0) * d / half) - d;
}

double correct4AcuteAngles(const KRV_CRcBMView* view, int leg)
{
  const KRV_CBarMark* mark = view->getBarMark();
  if (!mark || leg < 0) return 0.0;
  const int verts = static_cast<int>(view->numVerts());
  if (leg + 1 >= verts) return 0.0;
  auto point = [view](int i) {
    AcGePoint3d p;
    view->getPointAt(static_cast<unsigned int>(i), p);
    return p;
  };
  auto isLine = [view](int seg) { return view->segType(static_cast<unsigned int>(seg)) == AcDbPolyline::kLine; };
  const AcGeVector3d normal = view->normal();
  double correction = 0.0;
  if (leg >= 1 && isLine(leg - 1) && isLine(leg))
    correction += correct4AcuteVertex(*mark, point(leg - 1), point(leg), point(leg + 1), normal);
  if (leg < verts - 2 && isLine(leg) && isLine(leg + 1))
    correction += correct4AcuteVertex(*mark, point(leg), point(leg + 1), point(leg + 2), normal);
  return correction;
}

double correct4AcuteAngle(const KRV_CBarMark* mark, double length, std::vector<double>* corrections)
{
  if (mark->isAStirrup()) return length;
  if (mark->getShape() != KRV_CNBEnums::kX1 && mark->getShape() != KRV_CNBEnums::k99) return length;
  const KRV_CRcBMView* view = mark->getBMOrig();
  // Without its own view the bar has no legs to correct.
  if (!view) return length;
  for (int i = 0; i + 1 < static_cast<int>(view->numVerts()); ++i) {
    const double c = correct4AcuteAngles(view, i);
    if (corrections) {
      if (corrections->size() < static_cast<std::size_t>(i) + 1) corrections->resize(i + 1, 0.0);
      (*corrections)[i] = c;
    }
    length -= c;
  }
  return length;
}
