// How an axis answers editing and inspection: grips and stretch points and
// their moves, transformation, explosion into lines, arcs, circles and
// texts, snap points and intersections of what it draws, its class id and
// its listing on the command line.
#include "KRV_CAxis.h"
#include "KRV_CAxisRaster.h"
#include "KRV_CAxisRightClick.h"
#include "axis_internal.h"

#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvdrawhelpers.h"
#include "krvgeomqueries.h"
#include "krvpolyline.h"

#include "ap/commandline.h"
#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "db/dbucs.h"
#include "db/dbviewport.h"
#include "gi/gitextstyle.h"

#include <cmath>

using krv::axis::checkStatus;
using krv::axis::drawnTextStyle;
using krv::axis::kSrcAxis;

namespace {

// Supplies the setup scale when an exploding axis has no setup database, and the setup direction
// when its captions read along direction zero.
AcDbDatabase* workingDb() { return acdbHostApplicationServices()->workingDatabase(); }

// The last argument of acdbWcs2Ucs is false because p is a position, so the UCS origin counts as
// well as its axes. The result starts as a copy of p; if the conversion writes nothing, the world
// coordinates are returned.
AcGePoint3d toUcs(const AcGePoint3d& p)
{
  double from[3] = {p.x, p.y, p.z}, to[3] = {p.x, p.y, p.z};
  acdbWcs2Ucs(from, to, false);
  return AcGePoint3d(to[0], to[1], to[2]);
}

// One exploded caption: its symbol centre and the text's reading and up
// directions.
struct Caption {
  // The circle is drawn around this point and the text is centred on it.
  AcGePoint3d centre;
  // Both are used as unit directions in the axis plane: the text box is laid out as width along u
  // and height along v.
  AcGeVector3d u, v;
};

}  // namespace

// Drops the part of an offset that runs along the axis normal, so that a drag in a tilted view
// can't lift a point out of the plane. The offset goes to the entity's coordinate system, loses
// its z and comes back; the true flags mark it as a displacement, without an origin. With normal
// (0,0,1) the offset (3,4,5) becomes (3,4,0).
AcGeVector3d KRV_CAxis::inPlane(const AcGeVector3d& offset) const
{
  const AcGeVector3d n = normal();
  const double nv[3] = {n.x, n.y, n.z};
  double from[3] = {offset.x, offset.y, offset.z}, ecs[3] = {0, 0, 0};
  acdbWcs2Ecs(from, ecs, nv, true);
  ecs[2] = 0.0;
  double back[3] = {0, 0, 0};
  acdbEcs2Wcs(ecs, back, nv, true);
  return AcGeVector3d(back[0], back[1], back[2]);
}

// ---- grips and stretch points ---------------------------------------------------

Acad::ErrorStatus KRV_CAxis::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray&, AcDbIntArray&) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // A grid gets no grips from here: the arrays stay as they came and the call still succeeds.
    if (isRaster()) return Acad::eOk;
    // The order of appending is a contract, since the host hands back positions in this array as
    // indices. movePointAt reads 0 as start, 1 as end, 2 as middle and, for an arc, 3 as centre. A
    // new grip belongs at the end, together with a case there.
    if (m_axisType == kArc) {
      AcGePoint3d s, e, m;
      calcArcPoints(s, e, m);
      gripPoints.append(s);
      gripPoints.append(e);
      gripPoints.append(m);
      gripPoints.append(centerPoint());
    } else {
      const AcGePoint3d s = startPoint(), e = endPoint();
      gripPoints.append(s);
      gripPoints.append(e);
      gripPoints.append(s + (e - s) * 0.5);
    }
    return Acad::eOk;
  });
}

// The grips are moved one after another, each starting from what the one before it left. A move
// that movePointAt turns down leaves the geometry as it was and still counts as success here, so
// one refused grip doesn't stop the others.
Acad::ErrorStatus KRV_CAxis::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  const AcGeVector3d off = inPlane(offset);
  for (int i = 0; i < indices.length(); ++i) movePointAt(indices[i], indices, off);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CAxis::getStretchPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                              AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    if (isRaster()) return Acad::eOk;
    // getGripPoints of the base class calls back into subGetGripPoints, which makes the stretch
    // points the same points in the same order as the grips.
    return AcDbEntity::getGripPoints(points, osnapModes, geomIds);
  });
}

// Unlike the grips, only the two ends react: the middle (2) and the centre (3) are passed over, so
// a stretch window that catches just those changes nothing.
Acad::ErrorStatus KRV_CAxis::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  const AcGeVector3d off = inPlane(offset);
  for (int i = 0; i < indices.length(); ++i) {
    const int index = indices[i];
    if (index == 0) {
      movePointAt(0, indices, off);
    } else if (index == 1 && m_axisType != kArc) {
      assertWriteEnabled();
      const AcGePoint3d moved = m_endPoint + off;
      if (!moved.isEqualTo(m_startPoint)) m_endPoint = moved;
    } else if (index == 1) {
      AcGePoint3d s, e, m;
      // The points are computed afresh, because index 0 may have reshaped the arc earlier in this
      // loop. The end is the point being moved, hence only the start is required to stay where it
      // was.
      calcArcPoints(s, e, m);
      reshapeArc(s, m, e + off, true, false);
    }
  }
  return Acad::eOk;
}

// Applies one grip's move; the offset must already lie in the axis plane, as both callers see to
// with inPlane. A straight axis writes its points directly, an arc is rebuilt from three points by
// reshapeArc.
Acad::ErrorStatus KRV_CAxis::movePointAt(int index, const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  assertWriteEnabled();
  if (m_axisType != kArc) {
    if (index == 0) {
      const AcGePoint3d moved = m_startPoint + offset;
      // An end is never put on top of the other one. Explosion takes the direction from end minus
      // start, and a zero length would give it none.
      if (!moved.isEqualTo(m_endPoint)) m_startPoint = moved;
    } else if (index == 1) {
      const AcGePoint3d moved = m_endPoint + offset;
      if (!moved.isEqualTo(m_startPoint)) m_endPoint = moved;
    } else if (index == 2 && indices.length() == 1) {
      m_startPoint += offset;
      m_endPoint += offset;
    }
    return Acad::eOk;
  }
  AcGePoint3d s, e, m;
  // calcArcPoints fills start, end, middle, whereas reshapeArc below takes start, middle, end.
  // Mixing up the two orders would bend the arc through the wrong point.
  calcArcPoints(s, e, m);
  switch (index) {
  // Radius, angles and normal are independent of the centre, so shifting it moves the arc as a
  // whole and no reshaping is needed.
  case 3: m_centerPoint += offset; return Acad::eOk;
  case 0: s += offset; break;
  case 1: e += offset; break;
  case 2: m += offset; break;
  default: break;
  }
  // Names the ends that the user did not drag and that must therefore still be met. Dragging the
  // end (1) holds the start, dragging the start (0) holds the end, and dragging the middle (2)
  // holds both.
  const bool needStart = index == 1 || index == 2;
  const bool needEnd = index == 0 || index == 2;
  return reshapeArc(s, m, e, needStart, needEnd);
}

// Lays a circle through the three points and takes over its data as the new arc. The members are
// written after the last test, so the arc changes completely or not at all.
Acad::ErrorStatus KRV_CAxis::reshapeArc(const AcGePoint3d& s, const AcGePoint3d& m, const AcGePoint3d& e,
                                        bool needStart, bool needEnd)
{
  // Coincident points fix no circle, and points on one line make set report an error just below.
  // Both happen in passing during a drag, so the old arc is kept and the call succeeds.
  if (s.isEqualTo(e) || s.isEqualTo(m) || m.isEqualTo(e)) return Acad::eOk;
  AcGe::ErrorCondition error = AcGe::kOk;
  AcGeCircArc3d through;
  through.set(s, m, e, error);
  if (error != AcGe::kOk) return Acad::eOk;
  const AcGeVector3d n = normal();
  const AcGeVector3d x = krv_GetArbitraryXAxis(n);
  // The stored angles count from the arbitrary X axis of the normal, those of the fitted circle
  // from its own reference vector; b is the turn between the two. If the reference vector lies a
  // quarter turn counter-clockwise from x, b is pi/2, and a fitted angle of 0 is stored as pi/2.
  const double b = x.angleTo(through.refVec());
  // angleTo without a reference vector gives an angle from 0 to pi without a sign, and the fitted
  // circle may face against n. The arc is therefore rebuilt from the angles about to be stored; if
  // an end that had to stay put is missed, eInvalidInput is returned and nothing is written.
  const AcGeCircArc3d checkArc(through.center(), n, x, through.radius(), through.startAng() + b,
                               through.endAng() + b);
  if (needEnd && !e.isEqualTo(checkArc.endPoint())) return Acad::eInvalidInput;
  if (needStart && !s.isEqualTo(checkArc.startPoint())) return Acad::eInvalidInput;
  assertWriteEnabled();
  m_startAng = through.startAng() + b;
  m_endAng = through.endAng() + b;
  m_normal = through.normal();
  m_centerPoint = through.center();
  m_radius = through.radius();
  return Acad::eOk;
}

// ---- transformation -----------------------------------------------------------

Acad::ErrorStatus KRV_CAxis::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  if (m_axisType != kArc) {
    m_startPoint.transformBy(xform);
    m_endPoint.transformBy(xform);
    return Acad::eOk;
  }
  // The angles depend on the normal and its arbitrary X axis, so a rotation or mirroring can
  // change them along with the centre. A temporary host arc does this conversion, and its results
  // are read back into the members.
  AcDbArc arc(m_centerPoint, m_normal, m_radius, m_startAng, m_endAng);
  arc.transformBy(xform);
  m_normal = arc.normal();
  m_centerPoint = arc.center();
  m_radius = arc.radius();
  m_startAng = arc.startAngle();
  m_endAng = arc.endAngle();
  return Acad::eOk;
}

// ---- explosion ----------------------------------------------------------------------

Acad::ErrorStatus KRV_CAxis::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  const bool straight = m_axisType != kArc;
  const AcGeVector3d n = normal();
  const AcGeCircArc3d arc(m_centerPoint, n, krv_GetArbitraryXAxis(n), m_radius, m_startAng, m_endAng);

  AcDbDatabase* d = setupDatabase();
  // f scales the text height in millimetres to drawing units. A setup factor of 1000 and a drawing
  // scale of 50 give f = 50, so a height of 2.5 becomes 125. The measured text, the symbol radius
  // and the created text all use this same f, or the label would sit off centre.
  const double f = krv_getScaleFacFromSetup(d ? d : workingDb()) / 1000.0 * krv_getDwgScaleFromSetup(d);
  const double r = getCircleRadius(f);
  AcGiTextStyle style;
  fromAcDbTextStyle(style, drawnTextStyle(*this));
  style.loadStyleRec(database());
  // Set after the style is loaded, so that extents measures the label at the height the exploded
  // text gets and not at the style's own.
  style.setTextSize(m_dTHmm * f);
  const AcGePoint2d extents = style.extents(m_posNumber, Adesk::kFalse, -1, Adesk::kFalse);
  const double w = extents.x, h = extents.y;

  Caption captions[2];
  AcGeVector3d a[2], p[2];
  if (straight) {
    const AcGePoint3d s = startPoint(), e = endPoint();
    const AcGeVector3d u0 = (e - s).normal();
    // The symbols sit one radius beyond the ends, so each circle touches the axis without being
    // crossed by it. For an axis from (0,0) to (10,0) and r = 2, the centres are (-2,0) and
    // (12,0).
    captions[0].centre = s - u0 * r;
    captions[1].centre = e + u0 * r;
    getTextVectors(a[0], p[0]);
    // The perpendicular is recomputed from the normal, which puts it in the axis plane at a right
    // angle to a; both ends of a straight axis share the pair.
    p[0] = n.crossProduct(a[0]);
    a[1] = a[0];
    p[1] = p[0];
  } else {
    captions[0].centre = symbCenterPt(arc, r, 1);
    captions[1].centre = symbCenterPt(arc, r, 0);
    AcGeCircArc3d carrier(arc);
    getTextVectors(carrier, a[0], p[0], a[1], p[1]);
  }

  const int zero = angleZero();
  bool paperFrame = false;
  AcGeVector3d frameX, frameY, frameZ;
  // With direction zero on, the captions read along the zero direction of the setup, whichever way
  // the axis runs: the arbitrary X axis of the setup's Z direction, turned by the setup angle.
  if (zero == 1) {
    AcDbDatabase* wdb = workingDb();
    frameZ = krv_getSetupZDirFromSetup(wdb);
    frameX = krv_GetArbitraryXAxis(frameZ);
    frameX.rotateBy(krv_getSetupAngFromSetup(wdb), frameZ);
    frameY = frameX.crossProduct(frameZ);
    frameX.normalize();
    frameY.normalize();
    frameZ.normalize();
    // With tilemode off a layout is current, and its viewport may show the model twisted. The
    // captions then follow the paper's axes, seen from model space, in place of the setup frame.
    if (ms_protExt && wdb && !wdb->tilemode()) {
      const AcDbObjectId viewportId = ms_protExt->currentViewport();
      if (viewportId.isValid()) {
        KRV_VUVTransactionManager tm(wdb, false);
        AcDbObject* object = nullptr;
        const Acad::ErrorStatus es = tm.getObject(object, viewportId, AcDb::kForRead, false, false);
        checkStatus(es, kSrcAxis, 753);
        // Without the viewport the captions keep the setup frame.
        if (const AcDbViewport* viewport = es == Acad::eOk ? AcDbViewport::cast(object) : nullptr) {
          AcGeMatrix3d m2p;
          modelspace2paperspace(viewport, m2p);
          AcGePoint3d origin;
          // The columns of the inverse are the paper axes expressed in model space. They carry the
          // viewport scale, for instance a length of 50 at 1:50, so they are normalised before
          // serving as directions.
          m2p.inverse().getCoordSystem(origin, frameX, frameY, frameZ);
          frameX.normalize();
          frameY.normalize();
          frameZ.normalize();
          paperFrame = true;
        }
      }
    }
  }
  const int turned = bExplTurnText();
  for (int i = 0; i < 2; ++i) {
    if (zero == 1) {
      captions[i].u = frameX;
      // The setup's frameY is X cross Z: for X (1,0,0) and Z (0,0,1) that is (0,-1,0), pointing
      // down. Up is therefore formed here as Z cross X, while the viewport's frameY can be used as
      // it is.
      captions[i].v = paperFrame ? frameY : frameZ.crossProduct(frameX);
    } else if (turned != 1) {
      captions[i].u = p[i];
      captions[i].v = -a[i];
    } else {
      captions[i].u = -p[i];
      captions[i].v = a[i];
    }
  }

  if (straight) {
    auto* line = new AcDbLine(startPoint(), endPoint());
    line->setPropertiesFrom(this, true);
    entitySet.append(line);
  } else {
    auto* hostArc = new AcDbArc(m_centerPoint, n, m_radius, m_startAng, m_endAng);
    hostArc->setPropertiesFrom(this, true);
    entitySet.append(hostArc);
  }
  // Any other symbol type has neither circle nor label, so the explosion ends with the bare line
  // or arc.
  if (symbolType() != 1) return Acad::eOk;

  const AcGeVector3d xAxis = krv_GetArbitraryXAxis(n);
  const int on[2] = {captionStart(), captionEnd()};
  for (int i = 0; i < 2; ++i) {
    if (on[i] != 1) continue;
    const Caption& c = captions[i];
    auto* circle = new AcDbCircle(c.centre, n, r);
    circle->setPropertiesFrom(this, true);
    // Must follow setPropertiesFrom, which would bring back the axis's own linetype. The same goes
    // for the linetype and colour of the text below.
    circle->setLinetype(m_continuousLinetype);
    entitySet.append(circle);

    // Steps from the centre to the lower left corner of the text, half its width back and half its
    // height down. With centre (10,10), w = 4, h = 2, u = (1,0) and v = (0,1) the text starts at
    // (8,9).
    const AcGePoint3d position = c.centre - c.u * (w / 2.0) - c.v * (h / 2.0);
    auto* text = new AcDbText();
    text->setPosition(position);
    text->setAlignmentPoint(position);
    text->setHeight(m_dTHmm * f);
    text->setTextStyle(drawnTextStyle(*this));
    text->setNormal(n);
    text->setPropertiesFrom(this, true);
    text->setLinetype(m_continuousLinetype);
    text->setColorIndex(textColorIndex());
    // angleTo measures from u to the X axis counter-clockwise about n, and the rotation is wanted
    // the other way round. For u a quarter turn past the X axis it gives 3pi/2, and 2pi minus that
    // is pi/2.
    text->setRotation(krv::axis::kTwoPi - c.u.angleTo(xAxis, n));
    text->setTextString(m_posNumber);
    entitySet.append(text);
  }
  return Acad::eOk;
}

// ---- snap points and intersections of what the axis draws ---------------------

Acad::ErrorStatus KRV_CAxis::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                               const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                               const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                               AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // The lock is held until the lambda returns, so it covers the whole query.
    KRV_CSimpleDocLockDBX lock;
    return krv_getOsnapPoints(this, osnapMode, static_cast<int>(gsSelectionMark), pickPoint, lastPoint, viewXform,
                              snapPoints, geomIds, nullptr);
  });
}

Acad::ErrorStatus KRV_CAxis::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                              Adesk::GsMarker otherGsMarker) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    KRV_CSimpleDocLockDBX lock;
    return krv_intersectWith(this, other, intType, points, thisGsMarker, otherGsMarker, nullptr);
  });
}

// The projection plane plays no part: the points are those of the overload without a plane, which
// also takes the document lock.
Acad::ErrorStatus KRV_CAxis::subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane&,
                                              AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                              Adesk::GsMarker otherGsMarker) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    return subIntersectWith(other, intType, points, thisGsMarker, otherGsMarker);
  });
}

Acad::ErrorStatus KRV_CAxis::subGetClassID(CLSID* classId) const
{
  static const CLSID kClassId = {0x5D8A052B, 0x2010, 0x4B2D, {0xAD, 0xD8, 0xED, 0xCD, 0xA1, 0x3C, 0x07, 0x63}};
  // A null pointer is tolerated; the call then succeeds without handing out the id.
  if (classId) *classId = kClassId;
  return Acad::eOk;
}

// ---- listing --------------------------------------------------------------------------

void KRV_CAxis::subList() const
{
  using namespace krv::axis;
  // Prints the host's general part, then the geometry, then the caption settings. The last part
  // depends on the text style, as its rows follow only when the style's name could be read.
  assertReadEnabled();
  AcDbEntity::subList();
  acutPrintf(L"\n");
  if (m_axisType != kArc) {
    const AcGePoint3d s = toUcs(startPoint()), e = toUcs(endPoint());
    acutPrintf(loadString(kIdsStartPoint) + L"    : X = %f, Y = %f, Z = %f\n", s.x, s.y, s.z);
    acutPrintf(loadString(kIdsEndPoint) + L"      : X = %f, Y = %f, Z = %f\n", e.x, e.y, e.z);
    acutPrintf(L"\n");
  } else {
    acutPrintf(loadString(kIdsCenter) + L"      : X = %f, Y = %f, Z = %f\n", m_centerPoint.x, m_centerPoint.y,
               m_centerPoint.z);
    acutPrintf(L"\n");
    acutPrintf(loadString(kIdsRadius) + L"        : %f\n", m_radius);
    // Angles are stored in radians and listed in degrees: pi/2 appears as 90.
    acutPrintf(loadString(kIdsStartAngle) + L"  : %f\n", m_startAng * 180.0 / kPi);
    acutPrintf(loadString(kIdsEndAngle) + L"   : %f\n", m_endAng * 180.0 / kPi);
  }

  AcDbObject* object = nullptr;
  // Nothing has been opened on this path, so there is nothing to close, and the listing ends after
  // the geometry.
  if (acdbOpenAcDbObject(object, textStyleId(), AcDb::kForRead) != Acad::eOk || !object) return;
  CString styleName;
  bool named = false;
  if (const auto* record = AcDbTextStyleTableRecord::cast(object)) {
    const ACHAR* name = nullptr;
    if (record->getName(name) == Acad::eOk && name) {
      // The name is copied, since the pointer from getName refers to text held by the record.
      styleName = name;
      named = true;
    }
  }
  if (named) {
    const CString gap = L"        : ";
    acutPrintf(loadString(kIdsTextStyle) + L"      : %s\n", static_cast<const ACHAR*>(styleName));
    acutPrintf(loadString(kIdsTextHeight) + L" : %3f\n", m_dTHmm);
    acutPrintf(loadString(kIdsLabel) + L"   : %s\n", static_cast<const ACHAR*>(m_posNumber));
    // From here on the finished row is passed as an argument of %s, so a percent sign in a
    // translated text prints as it stands.
    acutPrintf(L"%s", static_cast<const ACHAR*>(loadString(kIdsSymbol) + gap +
                                                 loadString(symbolType() == 1 ? kIdsCircle : kIdsNone) + L"\n"));
    acutPrintf(L"%s", static_cast<const ACHAR*>(loadString(kIdsCaptionStart) + gap +
                                                 loadString(captionStart() == 1 ? kIdsYes : kIdsNo) + L"\n"));
    acutPrintf(L"%s", static_cast<const ACHAR*>(loadString(kIdsCaptionEnd) + gap +
                                                 loadString(captionEnd() == 1 ? kIdsYes : kIdsNo) + L"\n"));
    acutPrintf(L"%s", static_cast<const ACHAR*>(loadString(kIdsDirectionZero) + gap +
                                                 loadString(angleZero() == 1 ? kIdsYes : kIdsNone) + L"\n"));
    acutPrintf(L"%s", static_cast<const ACHAR*>(loadString(kIdsMinimumSize) + gap +
                                                 loadString(bCircleSize() == 1 ? kIdsYes : kIdsNone)));
  }
  // Pairs with the open above and is also reached when the object is no text style. A record left
  // open for reading would block a later open for writing.
  object->close();
}
