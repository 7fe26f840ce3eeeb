// Drawing of the tendon geometry: the curve in the tendon colour, a symbol
// per position, the start and end symbols and the direction mark with the
// tendon number.
#include "KRV_TendonGeometry.h"

#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "system.h"
#include "usesystem.h"

#include "gi/acgi.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace krv {

namespace {

// Fill mode "always" for the length of a scope.
class FillAlways {
public:
  explicit FillAlways(AcGiSubEntityTraits& traits) : m_traits(traits), m_saved(traits.fillType())
  {
    traits.setFillType(kAcGiFillAlways);
  }
  ~FillAlways() { m_traits.setFillType(m_saved); }
  FillAlways(const FillAlways&) = delete;
  FillAlways& operator=(const FillAlways&) = delete;

private:
  AcGiSubEntityTraits& m_traits;
  AcGiFillType m_saved;
};

void triangle(AcGiWorldDraw& wd, const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
{
  const AcGePoint3d points[3] = {a, b, c};
  wd.geometry().polygon(3, points);
}

bool s_criticalReported = false;

}  // namespace

void KRV_TendonGeometry::wdDraw(AcGiWorldDraw& wd, const PointOnGeometry& pt, const AcGeVector3d& n, double u) const
{
  if (pt.m_flags & PF_HIDDEN)
    return;
  const std::pair<bool, AcGePoint3d> at = getPointForDist(pt.m_param);
  const std::pair<bool, AcGeVector3d> deriv = getFirstDerivForDist(pt.m_param);
  if (!at.first || !deriv.first)
    return;
  const AcGePoint3d P = at.second;
  const AcGeVector3d t = deriv.second.normal();
  const AcGeVector3d w = n.crossProduct(t).normal();
  FillAlways fill(wd.subEntityTraits());
  if (pt.m_type == PT_FREE_POINT) {
    triangle(wd, P + 0.15 * u * t, P - 0.15 * u * t, P + 0.2 * u * w);
    triangle(wd, P - 0.15 * u * t, P + 0.15 * u * t, P - 0.2 * u * w);
  } else {
    triangle(wd, P, P + u * (0.2 * w + 0.15 * t), P + u * (0.2 * w - 0.15 * t));
    triangle(wd, P, P - u * (0.2 * w + 0.15 * t), P - u * (0.2 * w - 0.15 * t));
  }
}

Adesk::Boolean KRV_TendonGeometry::subWorldDraw(AcGiWorldDraw* wd)
{
  KRV_ASSERT(wd);
  if (!wd)
    return true;
  try {
    UseSystem system(this);
    if (!system)
      return false;
    AcadWorldDraw draw(*wd, *this);
    AcGiSubEntityTraits& traits = wd->subEntityTraits();
    traits.setSelectionMarker(0);
    traits.setTrueColor(AcCmEntityColor(0, 200, 100));
    SegmentedCurveEntity::subWorldDraw(wd);

    const double u = system->converter().fromZtb(1.0);
    const AcGeVector3d n = normal();
    const double L = curve_.length();

    Adesk::LongPtr c = 2;
    traits.setSelectionMarker(c);
    wdDraw(*wd, PointOnGeometry(), n, u);
    for (const PointOnGeometry& pt : m_positions) {
      ++c;
      if (std::fabs(pt.m_param) < kDistanceEps || std::fabs(pt.m_param - L) < kDistanceEps)
        continue;
      traits.setSelectionMarker(c);
      wdDraw(*wd, pt, n, u);
      ++c;
    }
    PointOnGeometry end;
    end.m_param = L;
    traits.setSelectionMarker(c + 1);
    wdDraw(*wd, end, n, u);

    traits.setSelectionMarker(c + 2);
    const std::pair<bool, AcGeVector3d> deriv = getFirstDerivForDist(0.0);
    if (deriv.first) {
      const AcGeVector3d v = deriv.second.normal();
      const AcGeVector3d w = n.crossProduct(v).normal();
      const AcGePoint3d P0 = startPoint();
      const AcGePoint3d B = P0 + 0.15 * u * v - 0.06 * u * w;
      const AcGePoint3d T = B + 0.35 * u * v;
      draw.line(B, T);
      {
        FillAlways fill(traits);
        triangle(*wd, T + 0.05 * u * w, T - 0.05 * u * w, T + 0.075 * u * v);
      }
      std::wostringstream number;
      number.imbue(std::locale());
      number << m_number;
      draw.textSize(system->visSettings().getSize(4));
      draw.text(P0 + 0.2 * u * v + 0.06 * u * w, number.str(), v, n);
    }
    return false;
  } catch (...) {
    base::reportCriticalError(s_criticalReported);
    return true;
  }
}

void KRV_TendonGeometry::subViewportDraw(AcGiViewportDraw* vd)
{
  KRV_ASSERT(vd);
}

}  // namespace krv
