// The gradient band: its points, construction and accessors, and its
// answers to the host (drawing entries, proxy graphics, erase, deep clone,
// transform, explode entry, grips, listing and the drawn-geometry queries).
#include "KRV_CVGrad.h"
#include "krvv_bands.h"
#include "krvv_filing.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvgeomqueries.h"
#include "krvvpdraw.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "gi/gidraw.h"

#include <cmath>

// Keeps a gradient as an ordered map of owned points and answers the host's calls for drawing,
// cloning, transforming, exploding and grips. deriveInclines gives the points the inclines between
// neighbours, from which each point works out its tangent length, its arc offset and the sign of
// its radius. Drawing is done per viewport, which also sizes the text style that getTextSize later
// converts back to millimetres. Erase, clone, listing and grips go through the extension in
// ms_pProtExt, and each of these copes with it being null.
ACRX_DXF_DEFINE_MEMBERS(KRV_CVGrad, AcDbEntity, 31, 81, 0, KRV_V_GRADIENT, TEKORALV_DBX)

KRV_CVGrad2ARX* KRV_CVGrad::ms_pProtExt = nullptr;

using krv::alv::isUndefined;
using krv::alv::kUndefined;

// ---- points

KRV_CVGradPoint::KRV_CVGradPoint(double height, double station, double rootRadius)
    : m_height(height),
      m_station(station),
      m_radius(isUndefined(rootRadius) ? kUndefined : std::fabs(rootRadius)),
      m_inclinePrev(kUndefined),
      m_inclineFollow(kUndefined),
      m_offset(0.0, 5.0, 0.0)
{
}

// Only the magnitude is stored; signedRadius takes the sign from the inclines.
void KRV_CVGradPoint::setRootRadius(double radius) { m_radius = std::fabs(radius); }

// A dome is a point where the incline falls, such as from 2 to -1. An undefined incline counts as
// the lowest double, so a last point with only a previous incline answers 1 and a first point with
// only a following one answers 0.
int KRV_CVGradPoint::isItADome() const
{
  // Two neighbours with the same station and height would make deriveInclines divide 0 by 0,
  // giving a NaN incline.
  if (std::isnan(m_inclinePrev) || std::isnan(m_inclineFollow)) return 0;
  return m_inclinePrev > m_inclineFollow ? 1 : 0;
}

// Length from the point to either end of its arc, with inclines in percent: 2 and -1 with a radius
// of 5000 give 3 * 5000 / 200 = 75. Without both inclines and a radius there is no arc, hence 0.
double KRV_CVGradPoint::getTangent() const
{
  if (isUndefined(m_inclinePrev) || isUndefined(m_inclineFollow) || isUndefined(m_radius)) return 0.0;
  return std::fabs((m_inclinePrev - m_inclineFollow) * m_radius / 200.0);
}

// Vertical distance between the point and the arc, negative for a dome because the arc then runs
// below the point. Inclines 2 and -1 with a radius of 5000 give half = 1.5 and 2.25 * 5000 / 20000
// = 0.5625, returned as -0.5625.
double KRV_CVGradPoint::getStich() const
{
  if (isUndefined(m_inclinePrev) || isUndefined(m_inclineFollow) || isUndefined(m_radius)) return 0.0;
  const double half = (m_inclinePrev - m_inclineFollow) * 0.5;
  const double f = half * half * m_radius / 20000.0;
  return m_inclinePrev > m_inclineFollow ? -f : f;
}

// Negative for a dome: radius 5000 between inclines 2 and -1 gives -5000. Undefined values are not
// filtered out here, unlike in getTangent.
double KRV_CVGradPoint::signedRadius() const { return m_inclinePrev > m_inclineFollow ? -m_radius : m_radius; }

// ---- band

KRV_CVGrad::KRV_CVGrad() = default;

KRV_CVGrad::~KRV_CVGrad() { deletePoints(); }

// The map owns its points, so they are deleted before the entries are dropped; pointers taken from
// getPointMap are invalid afterwards.
void KRV_CVGrad::deletePoints()
{
  for (auto& entry : m_points) delete entry.second;
  m_points.clear();
}

void KRV_CVGrad::forgetDrawnTextSize()
{
  // Until a viewport draw sizes the style, the records file the size itself.
  m_styleFromDraw = false;
}

void KRV_CVGrad::deriveInclines()
{
  KRV_CVGradPoint* previous = nullptr;
  // Walks the points in map order and gives the incline of each stretch to both of its ends. The
  // first point's previous incline and the last point's following one are not touched and stay
  // undefined on new points.
  for (auto& entry : m_points) {
    KRV_CVGradPoint* p = entry.second;
    if (previous) {
      // Stations are scaled by 1000 to the unit of the heights, and the result is in percent: from
      // height 100 at station 1.0 to 102 at 1.1 it is 2 / 100 * 100 = 2.
      const double g =
          (p->getHeight() - previous->getHeight()) / ((p->getStation() - previous->getStation()) * 1000.0) * 100.0;
      p->setInclinePrev(g);
      previous->setInclineFollow(g);
    }
    previous = p;
  }
}

double KRV_CVGrad::getStartStation() const
{
  assertReadEnabled();
  // The start is the first entry in map order and the end the last one; a band without points
  // answers 0.
  return m_points.empty() ? 0.0 : m_points.begin()->second->getStation();
}

double KRV_CVGrad::getStartHeight() const
{
  assertReadEnabled();
  return m_points.empty() ? 0.0 : m_points.begin()->second->getHeight();
}

double KRV_CVGrad::getEndStation() const
{
  assertReadEnabled();
  return m_points.empty() ? 0.0 : m_points.rbegin()->second->getStation();
}

double KRV_CVGrad::getTextSize() const
{
  assertReadEnabled();
  // Before a viewport draw this is m_textSizeMM itself. Afterwards the style's size is divided by
  // the drawing scale: a size of 2 at scale 500 gives 4 mm.
  return krv::alv::textSizeInMm(m_textStyle, m_textSizeMM, m_styleFromDraw);
}

CString KRV_CVGrad::getGradName() const
{
  assertReadEnabled();
  return m_name;
}
void KRV_CVGrad::setGradName(const CString& name)
{
  assertWriteEnabled();
  m_name = name;
}
double KRV_CVGrad::getSuperelevation() const
{
  assertReadEnabled();
  return m_superelevation;
}
void KRV_CVGrad::setSuperelevation(double value)
{
  assertWriteEnabled();
  m_superelevation = value;
}
int KRV_CVGrad::getShowRadius() const
{
  assertReadEnabled();
  return m_showRadius;
}
void KRV_CVGrad::setShowRadius(int show)
{
  assertWriteEnabled();
  m_showRadius = show;
}
AcDbObjectId KRV_CVGrad::getAssAxisId() const
{
  assertReadEnabled();
  return m_axisId;
}
void KRV_CVGrad::setAssAxisId(AcDbObjectId id)
{
  assertWriteEnabled();
  m_axisId = id;
}
AcGePoint3d KRV_CVGrad::getStartPoint()
{
  assertReadEnabled();
  return m_start;
}
void KRV_CVGrad::setStartPoint(AcGePoint3d point)
{
  assertWriteEnabled();
  m_start = point;
}
void KRV_CVGrad::setNmRelation(double nm)
{
  assertWriteEnabled();
  m_nm = nm;
}
// Returns the band's own map, not a copy. After points are added or moved through it, the inclines
// are those of the last deriveInclines call.
KRV_CVGrad::PointMap& KRV_CVGrad::getPointMap()
{
  assertReadEnabled();
  return m_points;
}
void KRV_CVGrad::setTextSizeMM(double size)
{
  assertWriteEnabled();
  m_textSizeMM = size;
  // The style still has the size drawn for the old value, so without this getTextSize would go on
  // answering the old size until the next viewport draw.
  forgetDrawnTextSize();
}
void KRV_CVGrad::setBClone(int clone)
{
  assertWriteEnabled();
  m_clone = clone;
}
void KRV_CVGrad::setBdrawAxisStations(bool draw)
{
  assertWriteEnabled();
  m_drawAxisStations = draw;
}
void KRV_CVGrad::setBdrawUserStations(bool draw)
{
  assertWriteEnabled();
  m_drawUserStations = draw;
}

// ---- host operations

Adesk::Boolean KRV_CVGrad::subWorldDraw(AcGiWorldDraw*)
{
  assertReadEnabled();
  // False tells the host that the graphics depend on the viewport, which makes it call
  // subViewportDraw for each one.
  return Adesk::kFalse;
}

void KRV_CVGrad::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    // The style must be sized before commonDraw, which works with it. The size depends on the
    // viewport, so it is set again on every draw.
    m_textStyle.setTextSize(krvGetTextSize(viewportDraw, 1.0, m_textSizeMM));
    m_styleFromDraw = true;
    commonDraw(viewportDraw);
    return Acad::eOk;
  });
}

void KRV_CVGrad::saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    // The graphics filed are those of the save's own draw, at the size it
    // gives, whichever viewport drew the band last.
    m_textStyle.setTextSize(krvGetTextSize(worldDraw, 1.0, m_textSizeMM));
    // The style is sized before this call and the band's own graphics follow it. m_styleFromDraw
    // is left as it was, since this is not a viewport draw.
    AcDbEntity::saveAs(worldDraw, saveType);
    commonDraw(worldDraw);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVGrad::subErase(Adesk::Boolean erasing)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
    // The extension hears of an erase only after the base class has accepted it. The flag is
    // passed along, so it can tell erasing from restoring.
    if (es != Acad::eOk) return es;
    if (KRV_CVGrad2ARX* ext = ms_pProtExt) ext->onErase(this, erasing);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVGrad::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                           Adesk::Boolean isPrimary) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    const Acad::ErrorStatus es = AcDbEntity::subDeepClone(owner, clone, idMap, isPrimary);
    if (es != Acad::eOk) return es;
    // The cast gives null when the base class made no clone, and then there is nothing to mark.
    if (KRV_CVGrad* copy = KRV_CVGrad::cast(clone)) {
      copy->assertWriteEnabled();
      // Marks the copy, not the source. onDeepClone is given neither object, so this mark is what
      // sets the copy apart.
      copy->m_clone = 1;
      if (KRV_CVGrad2ARX* ext = ms_pProtExt) ext->onDeepClone();
    }
    return es;
  });
}

void KRV_CVGrad::subList() const
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    if (KRV_CVGrad2ARX* ext = ms_pProtExt) ext->list(this);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVGrad::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Stays alive until the query has returned, as in the intersection and extents queries below.
    KRV_VUVTransactionManager scope(nullptr, false);
    assertReadEnabled();
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

Acad::ErrorStatus KRV_CVGrad::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                               AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                               Adesk::GsMarker otherGsMarker) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    KRV_VUVTransactionManager scope(nullptr, false);
    assertReadEnabled();
    return krv_intersectWith(this, other, intType, points, thisGsMarker, otherGsMarker, nullptr);
  });
}

Acad::ErrorStatus KRV_CVGrad::subGetGeomExtents(AcDbExtents& extents) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    KRV_VUVTransactionManager scope(nullptr, false);
    assertReadEnabled();
    return krv_getGeomExtents(this, extents, nullptr);
  });
}

Acad::ErrorStatus KRV_CVGrad::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    // Only the start point is transformed. Stations, heights and text size stay, so a rotation or
    // scaling moves the band without turning or resizing it.
    m_start.transformBy(xform);
    // Must follow the move, as it is looked up for the new start point. It replaces any value
    // given through setNmRelation.
    m_nm = krvv_GetNmForPoint(m_start);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVGrad::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    KRV_ORDINATE_MAP ordinates;
    ABSZISSE_VALUE extremes;
    // Both limits begin at the height of the start point, so the range is defined before the first
    // ordinate is known.
    extremes.maxY = extremes.minY = m_start.y;
    try {
      // Both steps are given the same ordinates and extremes, the gradient line first and the axes
      // after it.
      explodeGradPl(entitySet, ordinates, extremes);
      explodeAxes(entitySet, ordinates, extremes);
    } catch (...) {
      // Any exception from the two steps ends here as a plain error status and does not reach
      // guardCritical.
      return Acad::eCannotExplodeEntity;
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CVGrad::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                               AcDbIntArray& geomIds) const
{
  static bool reported = false;
  KRV_CVGrad2ARX* ext = ms_pProtExt;
  // Without the extension the arrays stay as they came and the call still succeeds;
  // subMoveGripPointsAt likewise moves nothing.
  if (!ext) return Acad::eOk;
  return krv::base::guardCritical(reported, [&]() {
    // The extension takes a band that is not const, although the host asks for grips on a const
    // one.
    return ext->getGripPoints(const_cast<KRV_CVGrad*>(this), gripPoints, osnapModes, geomIds);
  });
}

Acad::ErrorStatus KRV_CVGrad::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  KRV_CVGrad2ARX* ext = ms_pProtExt;
  if (!ext) return Acad::eOk;
  return krv::base::guardCritical(reported, [&]() { return ext->moveGripPointsAt(this, indices, offset); });
}
