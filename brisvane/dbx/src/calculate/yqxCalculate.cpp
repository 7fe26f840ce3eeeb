// The calculation object: its record, the main axes clipped to the extent of
// the cross section, its draw and its snaps.
#include "KRV_Yqxcalculate.h"
#include "KRV_YqxCommon.h"
#include "KRV_YqxmainFrame.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_draw.h"

#include "db/dbline.h"
#include "db/dblinks.h"
#include "db/dbopen.h"
#include "filer/dwgfiler.h"
#include "ge/gelent3d.h"
#include "ge/geline3d.h"
#include "gi/gigeometry.h"
#include "rx/rxregsvc.h"
#include "krv_versionrule.h"

#include <cmath>

// The DXF name and the application string are stored in drawings with the objects, so changing
// either cuts existing drawings off from this class.
ACRX_DXF_DEFINE_MEMBERS(KRV_Yqxcalculate, AcDbEntity, 31, 81, 0, KRV_YQX_CALCULATE, KRV_OE_LOADER_201)

KRV_Yqxcalculate_2ARX* KRV_Yqxcalculate::ms_pProtExt = nullptr;

namespace {

constexpr const char* kSource = "base/src/brisvane/dbx/BrisvaneCalculateDbx";

// Each guarded entry point passes its own flag to the error reporting, so a report from one leaves
// the flags of the others untouched. The flags are shared by all calculation objects of the
// process.
bool g_osnapCenterReported = false;
bool g_osnapPointReported = false;
bool g_osnapReported = false;
bool g_eraseReported = false;
bool g_cloneReported = false;
bool g_drawReported = false;

// Measures the distance from the origin and so tests all three coordinates at once. The origin
// serves here as the mark for a point that is not known.
bool nearZero(const AcGePoint3d& p)
{
  return p.distanceTo(AcGePoint3d::kOrigin) <= krv::yqx::kZeroTolerance;
}

bool nearZero(double value)
{
  return std::fabs(value) <= krv::yqx::kZeroTolerance;
}

// The meeting point of the two lines, (0,0,0) when they do not meet.
AcGePoint3d meet(const AcGeLine3d& a, const AcGeLine3d& b)
{
  AcGePoint3d at;
  // The lines are unbounded, so a meeting point may lie far outside the box. Parallel lines give
  // the origin, which the chord comparison in getPointsOfMainAxis relies on.
  if (!a.intersectWith(b, at)) at = AcGePoint3d::kOrigin;
  return at;
}

// Puts the axes into the plane z = 0, where the box edges lie; at different heights the lines
// would pass each other without meeting.
AcGePoint3d flat(const AcGePoint3d& p)
{
  return AcGePoint3d(p.x, p.y, 0.0);
}

}  // namespace

KRV_Yqxcalculate::KRV_Yqxcalculate() = default;

// Only the id of the main frame is kept. Its extent and scale are read again by frameSizes for
// each draw or snap, so they follow changes of the frame.
KRV_Yqxcalculate::KRV_Yqxcalculate(AcGePoint3d firstPoint, AcGePoint3d secondPoint, AcDbObjectId idMainFrame,
                                   double angle)
    : m_visible(true), m_firstPoint(firstPoint), m_secondPoint(secondPoint), m_idMainFrame(idMainFrame),
      m_angle(angle)
{
}

KRV_Yqxcalculate::~KRV_Yqxcalculate() = default;

// Works in two steps: it first sets ends at a fixed distance from the first point, then replaces
// them by points on the widened extent. Every early return leaves the ends of the first step in
// the output arguments, so they are always filled.
void KRV_Yqxcalculate::getPointsOfMainAxis(AcGePoint3d& firstStart, AcGePoint3d& firstEnd,
                                           AcGePoint3d& secondStart, AcGePoint3d& secondEnd,
                                           const AcGePoint3d& maximum, const AcGePoint3d& minimum,
                                           double size) const
{
  const AcGePoint3d& c = m_firstPoint;
  const double length = 5.0 * size;
  const AcGePoint3d towards(c.x + length * std::cos(m_angle), c.y + length * std::sin(m_angle), 0.0);
  const AcGeVector3d u1 = (towards - c).normal();
  // Crossing with z gives the direction to the right of u1: for angle 0, u1 is +x and u2 is -y.
  const AcGeVector3d u2 = u1.crossProduct(AcGeVector3d::kZAxis).normal();
  // Since u2 lies to the right, this matrix mirrors the plane and is its own inverse there. That
  // is why a mapping from the u axes to x and y also takes x to u1 and y to u2. With u2 to the
  // left it would turn the axes by the negative angle.
  const AcGeMatrix3d t = AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, u1, u2, AcGeVector3d::kZAxis, c,
                                                     AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                     AcGeVector3d::kZAxis);
  // With the first point at (2,1), size 1 and angle 0, the first axis runs from (7,1) to (-3,1)
  // and the second from (2,-4) to (2,6).
  firstStart = t * AcGePoint3d(length, 0, 0);
  firstEnd = t * AcGePoint3d(-length, 0, 0);
  secondStart = t * AcGePoint3d(0, length, 0);
  secondEnd = t * AcGePoint3d(0, -length, 0);
  // A corner at the origin counts as an unknown extent, and the axes keep their fixed length.
  if (nearZero(maximum) || nearZero(minimum)) return;

  // Widens the extent by a twentieth on each side. Corners (-10,-5) and (10,5) give dx 1 and dy
  // 0.5, so the box runs from (-11,-5.5) to (11,5.5).
  const double dx = std::fabs(maximum.x - minimum.x) / 20.0;
  const double dy = std::fabs(maximum.y - minimum.y) / 20.0;
  const double left = minimum.x - dx, right = maximum.x + dx;
  const double bottom = minimum.y - dy, top = maximum.y + dy;
  const AcGeLine3d a(flat(firstStart), flat(firstEnd));
  const AcGeLine3d b(flat(secondStart), flat(secondEnd));
  const AcGeLine3d leftEdge(AcGePoint3d(left, 0, 0), AcGeVector3d::kYAxis);
  const AcGeLine3d rightEdge(AcGePoint3d(right, 0, 0), AcGeVector3d::kYAxis);
  const AcGeLine3d bottomEdge(AcGePoint3d(0, bottom, 0), AcGeVector3d::kXAxis);
  const AcGeLine3d topEdge(AcGePoint3d(0, top, 0), AcGeVector3d::kXAxis);
  const AcGePoint3d a1 = meet(a, leftEdge), a2 = meet(a, rightEdge), a3 = meet(a, bottomEdge),
                    a4 = meet(a, topEdge);
  const AcGePoint3d b1 = meet(b, leftEdge), b2 = meet(b, rightEdge), b3 = meet(b, bottomEdge),
                    b4 = meet(b, topEdge);
  // g is the first axis's length between the left and right edges, h its length between bottom and
  // top. An upright axis never meets the side edges, so a1 and a2 are both the origin and g is
  // zero; a level axis makes h zero in the same way.
  const double g = a1.distanceTo(a2);
  const double h = a3.distanceTo(a4);
  // The first axis takes the shorter chord inside the box.
  bool acrossBottomAndTop;
  // In a box 22 wide and 11 high, an axis at 30 degrees has g about 25.4 and h 22 and ends at
  // bottom and top; at 20 degrees g is about 23.4 and h about 32.2, so it ends at the sides. Equal
  // lengths return with the unclipped ends.
  if (nearZero(g))
    acrossBottomAndTop = true;
  else if (nearZero(h))
    acrossBottomAndTop = false;
  else if (g > h)
    acrossBottomAndTop = true;
  else if (h > g)
    acrossBottomAndTop = false;
  else
    return;
  // The second axis gets the other pair of edges without a comparison of its own, so its ends can
  // lie outside the box.
  if (acrossBottomAndTop) {
    firstStart = a3, firstEnd = a4, secondStart = b1, secondEnd = b2;
  } else {
    firstStart = a1, firstEnd = a2, secondStart = b3, secondEnd = b4;
  }
}

// `opened` becomes true only when a main frame was really read. In all other cases the caller gets
// the default sizes and has to decide whether that matters: the draw raises an assertion, the snap
// carries on.
KRV_Yqxcalculate::FrameSizes KRV_Yqxcalculate::frameSizes(bool& opened) const
{
  FrameSizes sizes;
  opened = false;
  if (m_idMainFrame.isNull()) return sizes;
  AcDbObject* object = nullptr;
  if (acdbOpenAcDbObject(object, m_idMainFrame, AcDb::kForRead, false, KRV_YqxmainFrame::desc()) != Acad::eOk ||
      !object)
    return sizes;
  const KRV_YqxmainFrame* frame = KRV_YqxmainFrame::cast(object);
  if (frame) {
    opened = true;
    // A tenth of the distance, and getPointsOfMainAxis goes five sizes each way, so an unclipped
    // axis is as long as the distance itself: 40 gives size 4 and 20 to each side.
    sizes.size = 0.1 * frame->getMaMiDistance();
    frame->getPointMaMi(sizes.maximum, sizes.minimum);
    sizes.scale = frame->getCurrentScaleFactor();
  }
  // The values are copied into `sizes` before this. A frame left open for read would block later
  // attempts to open it for write.
  object->close();
  return sizes;
}

Adesk::Boolean KRV_Yqxcalculate::subWorldDraw(AcGiWorldDraw*)
{
  // False tells the host that the picture depends on the viewport, which makes it call
  // subViewportDraw.
  return Adesk::kFalse;
}

void KRV_Yqxcalculate::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    KRV_VUVTransactionManager transaction;
    if (KRV_YqxDbxArxProtExt* pe = KRV_YqxDbxArxProtExt::getProtExt()) pe->viewportDraw(this, viewportDraw);
    if (m_idMainFrame.isNull()) krv::base::raiseAssert("!this->m_idMainFrame.isNull()", kSource, __LINE__);
    bool opened = false;
    FrameSizes sizes = frameSizes(opened);
    // A null id has already been raised above, so this covers only an id that does not lead to a
    // main frame.
    if (!m_idMainFrame.isNull() && !opened) {
      krv::base::raiseAssert("mainFrame.object()", kSource, __LINE__);
      sizes = FrameSizes();
    }
    krv::AcadViewportDraw facade(*viewportDraw, *this);
    facade.textAttachment(AcDbMText::kMiddleCenter);
    // Tested only here, so the companion's draw and the frame checks also run for an invisible
    // object.
    if (!m_visible) return;
    const double d = sizes.size;
    facade.textSize(0.125 * d);
    viewportDraw->geometry().circle(m_firstPoint, 0.125 * d, AcGeVector3d::kZAxis);
    facade.text(m_firstPoint, L"C");
    viewportDraw->geometry().circle(m_secondPoint, 0.15 * d, AcGeVector3d::kZAxis);
    facade.text(m_secondPoint, L"SC");
    AcGePoint3d first[2], second[2];
    getPointsOfMainAxis(first[0], first[1], second[0], second[1], sizes.maximum, sizes.minimum, d);
    // Set up after the circles and texts, so the line type is asked for only when the two axes are
    // about to be drawn.
    krv::AcadViewportDraw dashed(*viewportDraw);
    dashed.lineType(L"STRICHLINIE");
    // A larger frame scale gives a smaller pattern: scale 2 results in 0.0005.
    dashed.lineTypeScale(0.001 / sizes.scale);
    viewportDraw->geometry().worldLine(first);
    viewportDraw->geometry().worldLine(second);
  } catch (...) {
    // The host gets no exception from a draw.
    krv::yqx::reportCriticalError(g_drawReported);
  }
}

Acad::ErrorStatus KRV_Yqxcalculate::subErase(Adesk::Boolean erasing)
{
  return krv::base::guardCritical(g_eraseReported, [&] {
    assertWriteEnabled();
    return AcDbObject::subErase(erasing);
  });
}

Acad::ErrorStatus KRV_Yqxcalculate::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Adesk::Int32 version = 0;
  filer->readInt32(&version);
  // Tested before any field is read, because a newer record may be laid out differently. As a
  // proxy the host keeps the data unchanged.
  if (krv::isNewerVersion(version, krv::yqx::kRecordVersion)) return Acad::eMakeMeProxy;
  krv::yqx::warnOnVersion(version);
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP(filer->readBool(&m_visible));
    KRV_YQX_STOP(filer->readPoint3d(&m_firstPoint));
    KRV_YQX_STOP(filer->readPoint3d(&m_secondPoint));
    AcDbSoftPointerId frame;
    KRV_YQX_STOP(filer->readSoftPointerId(&frame));
    m_idMainFrame = frame;
    plat::takeLink(this, m_idMainFrame, KRV_YqxmainFrame::desc());
    KRV_YQX_STOP(filer->readDouble(&m_angle));
    Adesk::Int32 marker = 0;
    // Takes up the end marker that dwgOutFields writes last, so the filer stands behind the whole
    // record; the value is not compared.
    KRV_YQX_STOP(filer->readInt32(&marker));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_Yqxcalculate::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  KRV_YQX_REPORT(filer->writeInt32(krv::yqx::kRecordVersion));
  return krv::yqx::fileRecord([&] {
    KRV_YQX_STOP(filer->writeBool(m_visible));
    KRV_YQX_STOP(filer->writePoint3d(m_firstPoint));
    KRV_YQX_STOP(filer->writePoint3d(m_secondPoint));
    // A soft pointer neither owns the frame nor protects it from being purged, so readers of the
    // id must expect it to lead nowhere.
    KRV_YQX_STOP(filer->writeSoftPointerId(m_idMainFrame));
    KRV_YQX_STOP(filer->writeDouble(m_angle));
    KRV_YQX_STOP(filer->writeInt32(krv::yqx::kEndMarker));
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_Yqxcalculate::subDeepClone(AcDbObject*, AcDbObject*& clone, AcDbIdMapping&,
                                                 Adesk::Boolean) const
{
  // A calculation object is never copied.
  return krv::base::guardCritical(g_cloneReported, Acad::eOk, [&] {
    // A null clone with eOk reports success without a copy, so code that clones must test the
    // pointer and not only the status.
    clone = nullptr;
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_Yqxcalculate::osnapCenter(const AcGePoint3d&, AcGePoint3dArray& snapPoints) const
{
  return krv::base::guardCritical(g_osnapCenterReported, [&] {
    // Both points are offered whatever the pick point is; choosing the nearer one is left to the
    // host.
    snapPoints.append(m_firstPoint);
    snapPoints.append(m_secondPoint);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_Yqxcalculate::osnapPoint(const AcGePoint3d& pickPoint, AcGePoint3dArray& snapPoints) const
{
  return krv::base::guardCritical(g_osnapPointReported, [&] { return osnapCenter(pickPoint, snapPoints); });
}

Acad::ErrorStatus KRV_Yqxcalculate::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                      AcDbIntArray& geomIds) const
{
  return krv::base::guardCritical(g_osnapReported, [&] {
    assertReadEnabled();
    switch (osnapMode) {
    case AcDb::kOsModeCen:
    case AcDb::kOsModeNode:
      return osnapCenter(pickPoint, snapPoints);
    case AcDb::kOsModePerp:
    case AcDb::kOsModeNear: {
      bool opened = false;
      const FrameSizes sizes = frameSizes(opened);
      AcGePoint3d first[2], second[2];
      getPointsOfMainAxis(first[0], first[1], second[0], second[1], sizes.maximum, sizes.minimum, sizes.size);
      // Temporary lines outside the database lend their own snap calculation to the axes. They
      // have the same ends as the drawn axes, and both add to the same snapPoints.
      AcDbLine firstAxis(first[0], first[1]);
      AcDbLine secondAxis(second[0], second[1]);
      secondAxis.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
      firstAxis.getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
      // The points go with the status of the modes not served.
      return Acad::eInvalidInput;
    }
    default:
      return Acad::eInvalidInput;
    }
  });
}
