// The geometry a detail-frame laying derives from its polyline: the group
// line, the width outline, the length in running metres, the direction and
// the displayed text.
#include "KRV_CCPRMLaying.h"

#include "CPRMFRAMEDBX.h"
#include "KRV_CCPRMFrame.h"
#include "KRV_CRcParam.h"
#include "krvb_lookups.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CSScale.h"
#include "krvlabeltext.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbucs.h"
#include "ge/gearc3d.h"
#include "ge/geassign.h"

#include <cmath>

namespace {

constexpr double kEps = 2.220446049250313e-10;
constexpr double kHalfPi = 1.5707963267948966;

bool samePoint(const AcGePoint3d& a, const AcGePoint3d& b)
{
  return krv::reinf::EQUAL(a.x, b.x) && krv::reinf::EQUAL(a.y, b.y) && krv::reinf::EQUAL(a.z, b.z);
}

// The unit vector to the right of the laying's direction, seen along its
// normal; the zero vector for a laying without length.
AcGeVector3d rightOf(const AcGePoint3d& start, const AcGePoint3d& end, const AcGeVector3d& normal)
{
  AcGeVector3d d = end - start;
  // A quarter turn clockwise about the normal: (1,0,0) with a normal of +Z becomes (0,-1,0).
  d.rotateBy(-kHalfPi, normal);
  return d.isZeroLength() ? d : d.normal();
}

}  // namespace

// Returns 1 after adding vertices, and 0 when a laying without length has nothing to show. Such a
// laying gets a single vertex, provided m_DisplayLength is set.
int KRV_CCPRMLaying::getGroupline(AcDbPolyline& groupline) const
{
  AcGePoint3d start, end;
  KRV_LAYING_CHECK(getStartPoint(start));
  KRV_LAYING_CHECK(getEndPoint(end));
  if (samePoint(start, end)) {
    if (!m_DisplayLength) return 0;
    KRV_LAYING_CHECK(krvAddVertexAt(groupline, 0, start, 0.0, -1.0, -1.0));
    return 1;
  }
  double bulge = 0.0;
  KRV_LAYING_CHECK(getBulgeAt(0, bulge));
  const double nm = krv_getNM(start, 1.0, this);
  if (segType(0) == AcDbPolyline::kArc) {
    AcGeCircArc3d arc;
    KRV_LAYING_CHECK(getArcSegAt(0, arc));
    // Centre and angles stay, so the bulge, which depends on the included angle alone, still fits
    // the new end points.
    arc.setRadius(m_Dist2Groupline * nm);
    start = arc.startPoint();
    end = arc.endPoint();
  } else {
    // The minus sign puts a positive distance on the left: from (0,0) to (10,0) with a normal of
    // +Z, a distance of 2 and an nm of 1, the shift is (0,2).
    const AcGeVector3d shift = -m_Dist2Groupline * nm * rightOf(start, end, normal());
    start += shift;
    end += shift;
  }
  KRV_LAYING_CHECK(krvAddVertexAt(groupline, 0, start, bulge, -1.0, -1.0));
  KRV_LAYING_CHECK(krvAddVertexAt(groupline, 1, end, bulge, -1.0, -1.0));
  return 1;
}

// pts must hold four points, filled in order round the outline: start, start moved right by the
// width, end moved likewise, end. The result depends on the type of the group line's first
// segment, so groupline has to be built before this call.
int KRV_CCPRMLaying::getAdditionalLayingPts(AcGePoint3d* pts, const AcDbPolyline& groupline) const
{
  KRV_LAYING_CHECK(getStartPoint(pts[0]));
  KRV_LAYING_CHECK(getEndPoint(pts[3]));
  const double nm = krv_getNM(pts[0], 1.0, this);
  const AcGeVector3d side = m_LayingWidth * nm * rightOf(pts[0], pts[3], normal());
  pts[1] = pts[0] + side;
  pts[2] = pts[3] + side;
  return groupline.segType(0) == AcDbPolyline::kArc ? 0 : 1;
}

double KRV_CCPRMLaying::getLength(int useMultiplier, int useLengthOnly) const
{
  double endParam = 0.0;
  AcGePoint3d start;
  KRV_LAYING_CHECK(getEndParam(endParam));
  KRV_LAYING_CHECK(getStartPoint(start));
  double factor = 1.0;
  if (useMultiplier) {
    AcGePoint3d user;
    acdbWcs2Ucs(asDblArray(start), asDblArray(user), false);
    user.transformBy(KRV_CDrawScaler::getScaleMatrix());
    factor = PvmuChkEnt(asDblArray(user), this);
  }
  double length = 0.0;
  // With a factor of about zero the length stays 0. Otherwise a distance of 5000 with an nm of
  // 1000 gives 5, and a factor of 2 returns 10.
  if (factor > kEps) {
    KRV_LAYING_CHECK(getDistAtParam(endParam, length));
    length /= krv_getNM(start, 1.0, this);
  }
  if (length < kEps && useLengthOnly) length = m_LengthOnly;
  return factor * length;
}

double KRV_CCPRMLaying::getAngle(int toUcs, double param) const
{
  AcGeVector3d deriv;
  // A failed derivative answers 0.0 too, which a caller cannot tell from a real angle of zero.
  if (getFirstDeriv(param, deriv) != Acad::eOk) return 0.0;
  if (toUcs) {
    AcGeVector3d user = deriv;
    acdbWcs2Ucs(asDblArray(deriv), asDblArray(user), true);
    deriv = user;
  }
  const AcGeVector3d n = normal();
  return krv_wmod(krv_GetArbitraryXAxis(n).angleTo(deriv, n));
}

CString KRV_CCPRMLaying::getText2Display() const
{
  CString text;
  if (!m_OnlyTemporary)
    if (const KRV_CCPRMFrame* frame = getFrameObj()) text.Format(L"%s", frame->getStrDetail().GetString());
  // getLength(0, 0) looks at the geometry alone, so a laying without length shows m_LengthOnly
  // even when m_DisplayLength is off.
  if (m_DisplayLength || getLength(0, 0) < kEps) {
    // A length that has no place in a label is left out.
    CString length;
    krv_labelFormat(length, L", %.2f %s", krv_round(getLength(0, 1), 2),
                    KRV_CRcParam::instance(nullptr)->getText4CPRM().GetString());
    text += length;
  }
  return text;
}
