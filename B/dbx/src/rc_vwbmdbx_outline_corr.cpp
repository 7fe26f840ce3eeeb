// Copies of the view polyline brought into the form that is drawn: the
// up-bent E3 ring, the schematic picture in grids, and the B2 lock and
// scale of every drawing.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcParam.h"
#include "krvb_perpfoot.h"
#include "krvb_schematic.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krvpolyline.h"

#include "ge/gemat3d.h"

#include <cmath>

namespace {

constexpr double kEps = 2.220446049250313e-10;
// The turn of the ring's start and the quarter angle of its first arc.
constexpr double kE3StartTurn = 0.2617926535897932;
constexpr double kE3QuarterArc = 0.71995;

}  // namespace

AcDbPolyline* KRV_CRcBMView::calcE3Upbending(AcDbPolyline& pline) const
{
  KRV_BM_CHECK(pline.reset(Adesk::kFalse, 0));
  getPolyWithoutHooks(getBarMark(), *this, pline);
  if (pline.numVerts() < 4) return &pline;
  double b0 = 0.0, b2 = 0.0;
  KRV_BM_CHECK(pline.getBulgeAt(0, b0));
  KRV_BM_CHECK(pline.getBulgeAt(2, b2));
  AcGePoint3d start, end;
  KRV_BM_CHECK(pline.getStartPoint(start));
  KRV_BM_CHECK(pline.getEndPoint(end));
  const AcGePoint3d centre = getSpiralPtMid();

  AcGeVector3d toStart = start - centre;
  toStart.rotateBy(m_IsMirrored ? kE3StartTurn : -kE3StartTurn, normal());
  const AcGePoint3d turnedStart = centre + toStart;
  const double bulge = std::tan(kE3QuarterArc);
  KRV_BM_CHECK(pline.setBulgeAt(0, b0 >= 0.0 ? bulge : -bulge));
  KRV_BM_CHECK(krvSetPointAt(pline, 0, turnedStart));

  AcGePoint3d foot;
  krv_LotRX(turnedStart, centre, start, foot);
  const AcGeVector3d d = turnedStart - foot;
  KRV_BM_CHECK(krvAddVertexAt(pline, 3, start + d, 0.0, -1.0, -1.0));
  KRV_BM_CHECK(krvSetPointAt(pline, 4, end + d));
  KRV_BM_CHECK(pline.setBulgeAt(2, 0.0));
  KRV_BM_CHECK(pline.setBulgeAt(3, b2));
  return &pline;
}

void KRV_CRcBMView::makeSchematic(AcDbPolyline& polyline) const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  krvMakeSchematic(polyline, *this, barMark->getShape(), getPt4Scaling());
}

void KRV_CRcBMView::correct4ScaleFactor(AcDbPolyline& poly, AcGePolyline3d& bar3d) const
{
  // The grid's schematic and the shown B2 lock both ask for the barmark past
  // their own checks: it is looked up once, when first needed.
  const KRV_CBarMark* barMark = nullptr;
  bool linked = false;
  const auto linkedBarMark = [&]() {
    if (!linked) barMark = getBarMark();
    linked = true;
    return barMark;
  };
  if ((m_ViewType == kOrig_BM || m_ViewType == kSoC_BM) && !m_WdNoDim && isToDrawSchematic(linkedBarMark()))
    makeSchematic(poly);
  if ((m_ViewType == kOrig_BM || m_ViewType == kCopy_BM) && KRV_CRcParam::instance(database())->getB2LockVisible() &&
      krv::reinf::showsB2Lock(linkedBarMark()))
    makeB2LockVisible(poly, false);
  const double s = getScaleFactor();
  const double diff = std::fabs(s - 1.0);
  if (diff <= kEps || (s != 0.0 && diff <= std::fabs(s) * kEps * 0.01)) return;
  const AcGeMatrix3d scaling = AcGeMatrix3d::scaling(s, getPt4Scaling());
  if (isA3DBar())
    bar3d.transformBy(scaling);
  else
    KRV_BM_CHECK(poly.transformBy(scaling));
}
