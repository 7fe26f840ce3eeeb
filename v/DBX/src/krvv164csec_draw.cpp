// The cross section's drawing (upright at its axis, flat at its copy
// point), its snap points, and the edits it hands to the companion
// application's interface.
#include "KRV_CV164CrSect.h"
#include "krvv_filing.h"

#include "KRV_CSScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krvgeomqueries.h"

#include "db/dbucs.h"
#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <cmath>

namespace {

constexpr const char* kSrc = "v/DBX/src/krvv164csecdbx";
constexpr double kHalfPi = 1.5707963267948966;
// Serves as the absolute tolerance in getNmForPoint and, times 0.01, as the relative one.
constexpr double kTol = 2.220446049250313e-10;
constexpr double kOutsideEveryArea = 1e10;

// Each pair of consecutive vertices as a two-point polyline, the points
// placed by `place`.
template <class Place>
void drawSegments(AcGiWorldDraw* worldDraw, const std::vector<KRV_CV164CrSect::Polyline>& polylines, Place place)
{
  worldDraw->subEntityTraits().setFillType(kAcGiFillNever);
  worldDraw->subEntityTraits().setSelectionMarker(2);
  for (const KRV_CV164CrSect::Polyline& pl : polylines) {
    // Starting at 1 makes an empty or one-vertex polyline draw nothing and avoids subtracting from
    // an unsigned size of 0; four vertices give three segments.
    for (std::size_t i = 1; i < pl.size(); ++i) {
      const AcGePoint3d segment[2] = {place(pl[i - 1]), place(pl[i])};
      worldDraw->geometry().polyline(2, segment, nullptr, -1);
    }
  }
}

}  // namespace

Adesk::Boolean KRV_CV164CrSect::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    // Nothing is drawn while the section is being dragged.
    if (worldDraw->isDragging()) return Acad::eOk;
    worldDraw->subEntityTraits().setSelectionMarker(0);
    worldDrawCsecPls(worldDraw);
    if (m_copy == 1) drawSecondViewOfCsec(worldDraw);
    return Acad::eOk;
  });
  // True tells the host that no viewport-dependent drawing is needed; it is returned whatever the
  // guarded part gave.
  return Adesk::kTrue;
}

int KRV_CV164CrSect::worldDrawCsecPls(AcGiWorldDraw* worldDraw) const
{
  // A quarter turn about the X axis through the insertion point stands the flat section up, so its
  // height becomes world Z. With the insertion point (10, 20, 0), vertex (3, 2) is first placed at
  // (13, 22, 0) and then turned to (13, 20, 2).
  const AcGeMatrix3d r1 = AcGeMatrix3d::rotation(kHalfPi, AcGeVector3d::kXAxis, m_insert);
  // After the first turn the section faces -Y. This is the counterclockwise angle, 0 to 2 pi, from
  // the normal to -Y, so turning clockwise by it makes the section face along the normal. For a
  // normal of +X it is 270 degrees, and -Y turned clockwise by that much is +X.
  const double a = m_normal.angleTo(-AcGeVector3d::kYAxis, AcGeVector3d::kZAxis);
  // Rotating about -Z is clockwise seen from above; subtracting m_angle2Axis therefore leaves the
  // section turned counterclockwise from its normal by that angle.
  const AcGeMatrix3d r2 = AcGeMatrix3d::rotation(a - m_angle2Axis, -AcGeVector3d::kZAxis, m_insert);
  // The right-hand factor acts first: the section has to stand up before it is turned about the
  // vertical.
  const AcGeMatrix3d m = r2 * r1;
  drawSegments(worldDraw, m_polylines, [&](const AcGePoint2d& v) {
    return AcGePoint3d(v.x + m_insert.x, v.y + m_insert.y, 0.0).transformBy(m);
  });
  return 1;
}

int KRV_CV164CrSect::drawSecondViewOfCsec(AcGiWorldDraw* worldDraw) const
{
  // The scale is the one in force at the copy point. A NaN also ends up as 1, because it fails the
  // comparison below.
  double f = getNmForPoint(m_pointCopy);
  // A factor of 0 or less would fold or flip the view; it counts as 1.
  if (!(f > 0.0)) f = 1.0;
  // Dividing by the factor shrinks the copy for factors above 1: with 2, vertex (4, 3) lies (2,
  // 1.5) away from the copy point. The copy is drawn at Z 0.
  drawSegments(worldDraw, m_polylines, [&](const AcGePoint2d& v) {
    return AcGePoint3d(v.x / f + m_pointCopy.x, v.y / f + m_pointCopy.y, 0.0);
  });
  return 1;
}

double KRV_CV164CrSect::getNmForPoint(const AcGePoint3d& point) const
{
  double world[3] = {0.0, 0.0, 0.0};
  const double ucs[3] = {point.x, point.y, point.z};
  // The last argument false converts a position, so the origin of the user coordinate system
  // counts and not just its directions.
  if (!acdbUcs2Wcs(ucs, world, false))
    krv::base::raiseAssert("acdbUcs2Wcs(asDblArray(point), asDblArray(pointWCS), Adesk::kFalse) == Adesk::kTrue", kSrc,
                           __LINE__);
  const double f = krv_nm_checkEnt(world, 0, nullptr);
  const double d = std::fabs(f - kOutsideEveryArea);
  // The relative test matters for a number this large: at 1e10 it allows about 0.022, so 1e10 +
  // 0.01 still counts as outside every area and gives 1.
  if (d <= kTol || (f != 0.0 && d <= std::fabs(f) * kTol * 0.01)) return 1.0;
  return f;
}

Acad::ErrorStatus KRV_CV164CrSect::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                     AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Lives until the lambda returns and so spans the whole snap query.
    KRV_VUVTransactionManager scope(nullptr, false);
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

Acad::ErrorStatus KRV_CV164CrSect::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                    AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Without a registered interface no grip point is added and the result is still eOk.
    KRV_CV164CrSect_PE_Impl* ext = ms_pProtExt;
    return ext ? ext->getGripPoints(this, gripPoints, osnapModes, geomIds) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CV164CrSect::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // The base class is not called, so the whole move is up to the interface; without one the
    // section stays where it is.
    KRV_CV164CrSect_PE_Impl* ext = ms_pProtExt;
    return ext ? ext->moveGripPointsAt(this, indices, offset) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CV164CrSect::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    KRV_CV164CrSect_PE_Impl* ext = ms_pProtExt;
    return ext ? ext->transformBy(this, xform) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CV164CrSect::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Without an interface nothing is appended to entitySet.
    KRV_CV164CrSect_PE_Impl* ext = ms_pProtExt;
    return ext ? ext->explode(this, entitySet) : Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CV164CrSect::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eCannotBeErasedByCaller, [&]() {
    // Unlike the other edits, this one is refused when no interface is registered, so a section
    // cannot be erased or unerased without the companion application.
    KRV_CV164CrSect_PE_Impl* ext = ms_pProtExt;
    return ext ? ext->erase(this, erasing) : Acad::eCannotBeErasedByCaller;
  });
}

void KRV_CV164CrSect::subList() const
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    if (KRV_CV164CrSect_PE_Impl* ext = ms_pProtExt) ext->list(this);
    // The guard takes a callable that returns a status, hence the eOk in a method without a
    // result.
    return Acad::eOk;
  });
}
