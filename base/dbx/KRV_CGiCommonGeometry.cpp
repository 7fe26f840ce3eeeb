/*
 * Turns the drawing calls an entity makes into lists of world-space segments, arcs and points that
 * can be read back afterwards. Two thin wrappers, one for world and one for viewport drawing, pass
 * their calls to a common recorder. For most primitives the recorder asks collect() whether the
 * current marker is wanted, applies the model transform and hands the shape to a pushBack function
 * with the owner's traits and regen type. Without an owner, segments and arcs go straight into the
 * member lists. Pushed transforms form a stack whose product is kept ready, so a push affects only
 * what is drawn before its pop.
 */
#include "KRV_CGiCommonGeometry.h"

#include "KRV_CGiSubEntityTraits.h"
#include "KRV_CGiWorldDraw.h"
#include "krvdrawsinks.h"
#include "krvpolyline.h"

#include "db/dbentity.h"
#include "db/dbpline.h"
#include "dbextents.h"
#include "ge/gegbl.h"
#include "gi/gitextstyle.h"
#include "rx/rxboiler.h"

#include <memory>

namespace {
// Sweeps at or below this angle, in radians, count as no arc at all in circularArc.
constexpr double kSweepTolerance = 2.220446049250313e-10;

// An intersection query reads the segments and arcs only: the points of
// texts and drawn objects, which take measuring them, are not kept for it.
using krv::base::kRegenIntersect;
}

// The owner pointers are only stored here, never followed. That matters because each draw context
// passes its own this while it is still being constructed, when its traits and draw state may not
// exist yet. The wrappers below set one of the two owners and leave the other null.
KRV_CGiCommonGeometry::KRV_CGiCommonGeometry(KRV_CGiWorldDraw* worldDraw, KRV_CGiViewportDraw* viewportDraw,
                                             int collect)
    : m_worldDraw(worldDraw), m_viewportDraw(viewportDraw), m_collect(collect)
{
}

// Decides for one primitive whether it is recorded. The answer must be asked for again at each
// primitive, because the entity may change the selection marker in the traits between two calls.
// With a marker to draw of 3, a primitive drawn under marker 2 gives 0 and one under marker 3
// gives 1.
int KRV_CGiCommonGeometry::collect() const
{
  // A recorder switched off at construction stays silent whatever the markers say.
  if (!m_collect) return 0;
  // Starting from kAllMarkers means that a recorder without an owner has no filter and records
  // everything it is given.
  Adesk::LongPtr markerToDraw = KRV_CGiCommonDraw::kAllMarkers;
  Adesk::LongPtr marker = 0;
  if (m_viewportDraw) {
    markerToDraw = m_viewportDraw->markerToDraw();
    marker = m_viewportDraw->myTraits().selectionMarker();
  } else if (m_worldDraw) {
    markerToDraw = m_worldDraw->markerToDraw();
    marker = m_worldDraw->myTraits().selectionMarker();
  }
  // The wildcard is tested as well as equality, since the entity's current marker will normally
  // differ from kAllMarkers.
  return (markerToDraw == KRV_CGiCommonDraw::kAllMarkers || markerToDraw == marker) ? 1 : 0;
}

// The traits are looked up at each call and not cached, so every shape is stored with the colour,
// layer and other properties in force when it was drawn. A null result means there is no owner,
// and callers then store the bare shape.
AcGiSubEntityTraits* KRV_CGiCommonGeometry::ownerTraits() const
{
  if (m_viewportDraw) return &m_viewportDraw->myTraits();
  if (m_worldDraw) return &m_worldDraw->myTraits();
  return nullptr;
}

// Follows the same precedence as ownerTraits(), viewport before world, so that traits and regen
// type come from the same owner. Without an owner the standard display type applies, which is
// different from the intersection query, so texts are still kept.
AcGiRegenType KRV_CGiCommonGeometry::regenType() const
{
  if (m_viewportDraw) return m_viewportDraw->regenType();
  if (m_worldDraw) return m_worldDraw->regenType();
  return kAcGiStandardDisplay;
}

// Takes points in the current model coordinates. The copies are needed because transformBy changes
// a point in place and the arguments belong to the caller.
void KRV_CGiCommonGeometry::addSegment(const AcGePoint3d& from, const AcGePoint3d& to)
{
  AcGePoint3d a = from;
  AcGePoint3d b = to;
  a.transformBy(m_modelTransform);
  b.transformBy(m_modelTransform);
  addWorldSegment(a, b);
}

// Expects points already in world coordinates and applies no transform. Callers that hold model
// coordinates must use addSegment, and a segment derived from a transformed arc must come here, or
// the model transform would be applied twice.
void KRV_CGiCommonGeometry::addWorldSegment(const AcGePoint3d& from, const AcGePoint3d& to)
{
  AcGeLineSeg3d segment(from, to);
  if (AcGiSubEntityTraits* traits = ownerTraits())
    pushBackLine(segment, *traits, m_segments, regenType());
  else
    m_segments.push_back(segment);
}

// The counterpart of addWorldSegment for arcs: the arc must have been transformed before the call.
void KRV_CGiCommonGeometry::addTransformedArc(AcGeCircArc3d& arc)
{
  if (AcGiSubEntityTraits* traits = ownerTraits())
    pushBackArc(arc, *traits, m_arcs, regenType());
  else
    m_arcs.push_back(arc);
}

// The arc is taken by value, so transforming it leaves the caller's arc alone. The arc itself is
// recorded first, then the straight edges its type calls for; a simple arc has none.
void KRV_CGiCommonGeometry::addArc(AcGeCircArc3d arc, AcGiArcType arcType)
{
  arc.transformBy(m_modelTransform);
  addTransformedArc(arc);
  // The radii and chords join the transformed arc.
  if (arcType == kAcGiArcSector) {
    // A sector is closed by two radii. A quarter arc of radius 2 about the origin, from (2,0) to
    // (0,2), adds the segments (0,0)-(2,0) and (0,0)-(0,2).
    addWorldSegment(arc.center(), arc.startPoint());
    addWorldSegment(arc.center(), arc.endPoint());
  } else if (arcType == kAcGiArcChord) {
    // A chord is closed by one segment between the arc's ends, (2,0)-(0,2) for the same quarter
    // arc.
    addWorldSegment(arc.startPoint(), arc.endPoint());
  }
}

// Returns kFalse whether or not the circle was recorded. In AcGi drawing that tells the entity to
// carry on, while kTrue would ask it to stop, so a filtered primitive must not end the drawing.
Adesk::Boolean KRV_CGiCommonGeometry::circle(const AcGePoint3d& center, double radius, const AcGeVector3d& normal)
{
  if (collect()) addArc(AcGeCircArc3d(center, normal, radius), kAcGiArcSimple);
  return Adesk::kFalse;
}

// The three points fix centre, radius and plane, so they have to be distinct and not on one line.
Adesk::Boolean KRV_CGiCommonGeometry::circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3)
{
  if (collect()) addArc(AcGeCircArc3d(p1, p2, p3), kAcGiArcSimple);
  return Adesk::kFalse;
}

// The start is given as a vector, but the arc constructor wants angles from a reference direction.
// Any direction perpendicular to the normal will do, provided the start angle is measured from
// that same vector.
Adesk::Boolean KRV_CGiCommonGeometry::circularArc(const AcGePoint3d& center, double radius, const AcGeVector3d& normal,
                                                  const AcGeVector3d& startVector, double sweepAngle,
                                                  AcGiArcType arcType)
{
  // The comparison is written as a negated "greater than" so that a NaN sweep is turned away
  // together with zero, tiny and negative ones.
  if (!collect() || !(sweepAngle > kSweepTolerance)) return Adesk::kFalse;
  const AcGeVector3d reference = normal.perpVector();
  // Passing the normal makes angleTo measure counter-clockwise about it over the full turn.
  // Without it the result would stop at half a turn, and a start vector on the far side would be
  // placed wrongly.
  const double start = reference.angleTo(startVector, normal);
  // The end angle is left unreduced, so it stays above the start. A start of 270 degrees with a
  // sweep of 180 gives 270 to 450; folding the end back to 90 would put it below the start.
  addArc(AcGeCircArc3d(center, normal, reference, radius, start, start + sweepAngle), arcType);
  return Adesk::kFalse;
}

// The middle point selects which of the two arcs between start and end is meant. The arc type is
// passed on, so sectors and chords get their straight edges here too.
Adesk::Boolean KRV_CGiCommonGeometry::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                                  const AcGePoint3d& end, AcGiArcType arcType)
{
  if (collect()) addArc(AcGeCircArc3d(start, point, end), arcType);
  return Adesk::kFalse;
}

// Joins each point to the one before it, so 4 points give 3 segments, and a count of 0 or 1 gives
// none because the loop starts at 1. The normal and the marker argument are ignored; filtering
// goes by the marker in the owner's traits. Two equal points still record a segment of zero
// length, and polypoint relies on this to keep single points.
Adesk::Boolean KRV_CGiCommonGeometry::polyline(Adesk::UInt32 count, const AcGePoint3d* points, const AcGeVector3d*,
                                               Adesk::LongPtr)
{
  if (!collect() || !points) return Adesk::kFalse;
  for (Adesk::UInt32 i = 1; i < count; ++i) addSegment(points[i - 1], points[i]);
  return Adesk::kFalse;
}

// Records the outline as an open polyline plus one closing edge, so 4 corners give 3 + 1 = 4
// segments. A solid fill is made in addition when the traits and the regen type ask for it.
Adesk::Boolean KRV_CGiCommonGeometry::polygon(Adesk::UInt32 count, const AcGePoint3d* points)
{
  // The zero test protects points[count - 1] further down: count is unsigned, so 0 - 1 would wrap
  // round to a huge index.
  if (count == 0 || !points) return Adesk::kFalse;
  polyline(count, points, nullptr, -1);
  // polyline has made this test for its own segments. It is repeated because the closing edge and
  // the fill do not pass through polyline and would otherwise get past the marker filter.
  if (!collect()) return Adesk::kFalse;
  addSegment(points[count - 1], points[0]);
  // Fill type is read through the concrete traits class. The cast yields null when there is no
  // owner, and the test below then skips the fill.
  const KRV_CGiSubEntityTraits* traits = dynamic_cast<KRV_CGiSubEntityTraits*>(ownerTraits());
  // Fewer than three points enclose no area, so they get an outline but no fill.
  if (count > 2 && traits && traits->fillType() == kAcGiFillAlways && krvGetCreateAndDrawEntites(regenType())) {
    std::vector<AcGePoint3d> world(points, points + count);
    // The outline was transformed point by point in addSegment; the fill takes its own list, which
    // has to be brought to world coordinates separately to match that outline.
    for (AcGePoint3d& p : world) p.transformBy(m_modelTransform);
    krvCreateSolidFill(world, *traits);
  }
  return Adesk::kFalse;
}

// Walks a list in which every face is a count followed by that many vertex indices. For {4,
// 0,1,2,3, -3, 4,5,6} the first face takes entries 1 to 4, the count -3 is read at entry 5, and
// the second face takes entries 6 to 8, which ends the list. The marker filter is applied inside
// polyline.
Adesk::Boolean KRV_CGiCommonGeometry::shell(Adesk::UInt32 nbVertex, const AcGePoint3d* vertices,
                                            Adesk::UInt32 faceListSize, const Adesk::Int32* faceList)
{
  if (!vertices || !faceList) return Adesk::kFalse;
  Adesk::UInt32 at = 0;
  while (at < faceListSize) {
    const Adesk::Int32 signedCount = faceList[at++];
    // A count of zero ends the walk, and any entries after it are ignored.
    if (signedCount == 0) break;
    // AcGi marks a hole by a negative count. Only the number of indices matters for recording
    // edges, so holes and outer loops are treated alike.
    const Adesk::UInt32 count = Adesk::UInt32(signedCount < 0 ? -signedCount : signedCount);
    // The remaining length is found by subtraction, which cannot wrap because at is no greater
    // than faceListSize here. Testing at + count instead could overflow for a very large count and
    // let the bad face through.
    if (count > faceListSize - at) break;  // a face list that runs past its end is not read further
    std::vector<AcGePoint3d> face;
    face.reserve(count);
    for (Adesk::UInt32 i = 0; i < count; ++i) {
      const Adesk::Int32 index = faceList[at + i];
      // An index outside 0 to nbVertex - 1 is dropped, and the vertices on either side of it are
      // then joined directly.
      if (index >= 0 && Adesk::UInt32(index) < nbVertex) face.push_back(vertices[index]);
    }
    // Advances by the stated count, not by face.size(). If a face of 4 lost one bad index,
    // stepping by 3 would read its last index as the next face's count.
    at += count;
    polyline(Adesk::UInt32(face.size()), face.data(), nullptr, -1);
  }
  return Adesk::kFalse;
}

// Records a text as corner points of its box: the insertion point, two corners added directly, and
// a fourth that goes through pushBackText along with the string and style when there is an owner.
Adesk::Boolean KRV_CGiCommonGeometry::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                           const AcGeVector3d& direction, const ACHAR* string, Adesk::Int32 length,
                                           Adesk::Boolean raw, const AcGiTextStyle& style)
{
  // The intersection query leaves before the string is measured, so it pays nothing for texts.
  // Null and empty strings have no box and are dropped as well.
  if (!collect() || !string || !*string || regenType() == kRegenIntersect) return Adesk::kFalse;
  AcGePoint3d p = position;
  p.transformBy(m_modelTransform);
  m_points.push_back(p);

  // Measured with the unscaled style, giving a size in model units. The model transform is applied
  // to the offsets later, so measuring with the scaled style would count the scale twice.
  const AcGePoint2d size = style.extents(string, Adesk::kTrue, length, raw);
  AcGeVector3d ortho;
  AcGeContext::gOrthoVector(normal, ortho);
  // The text's rotation is the angle from the perpendicular chosen for the normal to the writing
  // direction, measured about the normal.
  const double angle = ortho.angleTo(direction, normal);
  AcGeVector3d box(size.x, size.y, 0.0);
  // The box diagonal is turned and its x and y parts then serve as the offsets of the corners.
  // With a Z normal, a text 10 wide and 2 high turned by 90 degrees changes the diagonal from (10,
  // 2) to (-2, 10).
  box.rotateBy(angle, normal);
  // Offsets are transformed as vectors, which take rotation and scale but no translation. The
  // translation is already in p, and transforming the offsets as points would add it again.
  auto toWorld = [this](double x, double y) {
    AcGeVector3d v(x, y, 0.0);
    return v.transformBy(m_modelTransform);
  };
  m_points.push_back(p + toWorld(box.x, 0.0));
  m_points.push_back(p + toWorld(box.x, box.y));
  // The sink sees the style at the size the model transform gives it.
  AcGiTextStyle scaled(style);
  // A text height of 2.5 under a transform of scale 2 becomes 5. The change is made on a copy
  // because the style belongs to the caller.
  scaled.setTextSize(style.textSize() * m_modelTransform.scale());
  if (AcGiSubEntityTraits* traits = ownerTraits())
    pushBackText(p, toWorld(0.0, box.y), *traits, m_points, regenType(), normal, direction, string, scaled);
  else
    m_points.push_back(p + toWorld(0.0, box.y));
  return Adesk::kFalse;
}

// Records a range of a lightweight polyline's segments, straight ones through addSegment and
// bulged ones through addArc, so both get the current model transform.
Adesk::Boolean KRV_CGiCommonGeometry::pline(const AcDbPolyline& polyline, Adesk::UInt32 fromIndex,
                                            Adesk::UInt32 numSegs)
{
  if (!collect()) return Adesk::kFalse;
  // Zero for numSegs means up to the last vertex. From index 1 of a polyline with 5 vertices, 0
  // visits 1 to 4, while 2 visits 1 and 2.
  const Adesk::UInt32 end = numSegs == 0 ? polyline.numVerts() : fromIndex + numSegs;
  const AcGeVector3d normal = polyline.normal();
  for (Adesk::UInt32 i = fromIndex; i < end; ++i) {
    // Segment types other than line and arc have no extent to record and fall through to the
    // default.
    switch (polyline.segType(i)) {
    case AcDbPolyline::kLine: {
      AcGeLineSeg3d segment;
      // If the segment cannot be read, only that segment is left out and the loop goes on.
      if (polyline.getLineSegAt(i, segment) == Acad::eOk) addSegment(segment.startPoint(), segment.endPoint());
      break;
    }
    case AcDbPolyline::kArc: {
      AcGeCircArc3d arc;
      if (polyline.getArcSegAt(i, arc) != Acad::eOk) break;
      // An arc that bends the other way can come back with the opposite normal. Reversing its
      // parameter keeps the same points but turns the normal round, so arcs are recorded in the
      // polyline's own orientation.
      if (!arc.normal().isEqualTo(normal)) arc.reverseParam();
      addArc(arc, kAcGiArcSimple);
      break;
    }
    default:
      break;
    }
  }
  return Adesk::kFalse;
}

// Nested drawables are passed to pushBackDrawable, which receives the point list and the current
// model transform. An intersection query skips them, but the return value is the same in both
// cases, so the caller cannot tell the difference.
Adesk::Boolean KRV_CGiCommonGeometry::draw(AcGiDrawable* drawable)
{
  if (regenType() == kRegenIntersect) return Adesk::kTrue;
  pushBackDrawable(drawable, regenType(), m_points, m_modelTransform);
  return Adesk::kTrue;
}

// A line is the two-point case of polyline and goes through it, so the marker filter and the null
// check hold here too.
Adesk::Boolean KRV_CGiCommonGeometry::worldLine(const AcGePoint3d points[2])
{
  // The world-to-model transform of a recorder is the identity.
  return polyline(2, points, nullptr, -1);
}

// The new matrix goes on the right, so it acts on a point first and the older ones follow. After
// pushing a move by (10,0,0) and then a scale of 2, the point (1,0,0) becomes (2,0,0) and then
// (12,0,0). The product must always equal the stacked matrices multiplied in push order.
Adesk::Boolean KRV_CGiCommonGeometry::pushModelTransform(const AcGeMatrix3d& matrix)
{
  m_transforms.push_back(matrix);
  m_modelTransform = m_modelTransform * matrix;
  return Adesk::kTrue;
}

// Builds a coordinate system at the origin whose Z axis is the normal, then pushes it as an
// ordinary matrix, so one popModelTransform undoes it. The normal must not be of zero length.
Adesk::Boolean KRV_CGiCommonGeometry::pushModelTransform(const AcGeVector3d& normal)
{
  AcGeVector3d xAxis = krv_GetArbitraryXAxis(normal);
  AcGeVector3d zAxis = normal;
  // Z cross X, in this order, gives a right-handed system; the other order would mirror everything
  // drawn under it.
  AcGeVector3d yAxis = zAxis.crossProduct(xAxis);
  // The axes are brought to unit length because their lengths would act as scale factors. A normal
  // of (0,0,5) must orient the drawing, not stretch it five times along Z.
  xAxis.normalize();
  yAxis.normalize();
  zAxis.normalize();
  AcGeMatrix3d matrix;
  matrix.setCoordSystem(AcGePoint3d::kOrigin, xAxis, yAxis, zAxis);
  return pushModelTransform(matrix);
}

// Multiplies the remaining matrices again from the identity instead of applying an inverse. That
// avoids a build-up of rounding error and also works when the popped matrix cannot be inverted,
// such as a flattening one. A pop on an empty stack is harmless and leaves the identity.
Adesk::Boolean KRV_CGiCommonGeometry::popModelTransform()
{
  if (!m_transforms.empty()) m_transforms.pop_back();
  m_modelTransform = AcGeMatrix3d::kIdentity;
  for (const AcGeMatrix3d& matrix : m_transforms) m_modelTransform = m_modelTransform * matrix;
  return Adesk::kTrue;
}

// Members of the world and the viewport geometry: both forward to their
// common geometry.
#define KRV_CGI_GEOMETRY_DEFINE(CLS)                                                                                  \
  void CLS::getModelToWorldTransform(AcGeMatrix3d&) const {}                                                          \
  void CLS::getWorldToModelTransform(AcGeMatrix3d&) const {}                                                          \
  Adesk::Boolean CLS::pushModelTransform(const AcGeVector3d& vNormal) { return m_common.pushModelTransform(vNormal); } \
  Adesk::Boolean CLS::pushModelTransform(const AcGeMatrix3d& xMat) { return m_common.pushModelTransform(xMat); }      \
  Adesk::Boolean CLS::popModelTransform() { return m_common.popModelTransform(); }                                    \
  AcGeMatrix3d CLS::pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d&)                         \
  {                                                                                                                   \
    return AcGeMatrix3d::kIdentity;                                                                                   \
  }                                                                                                                   \
  AcGeMatrix3d CLS::pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint2d&)                         \
  {                                                                                                                   \
    return AcGeMatrix3d::kIdentity;                                                                                   \
  }                                                                                                                   \
  AcGeMatrix3d CLS::pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d&) { return AcGeMatrix3d::kIdentity; } \
  AcGeMatrix3d CLS::pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint2d&) { return AcGeMatrix3d::kIdentity; } \
  AcGeMatrix3d CLS::pushOrientationTransform(AcGiOrientationTransformBehavior) { return AcGeMatrix3d::kIdentity; }    \
  AcGeMatrix3d CLS::pushOrientationTransform(AcGiOrientationTransformBehavior, const AcGeVector3d&)                   \
  {                                                                                                                   \
    return AcGeMatrix3d::kIdentity;                                                                                   \
  }                                                                                                                   \
  Adesk::Boolean CLS::circle(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal) const        \
  {                                                                                                                   \
    return m_common.circle(center, radius, normal);                                                                   \
  }                                                                                                                   \
  Adesk::Boolean CLS::circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const               \
  {                                                                                                                   \
    return m_common.circle(p1, p2, p3);                                                                               \
  }                                                                                                                   \
  Adesk::Boolean CLS::circularArc(const AcGePoint3d& center, const double radius, const AcGeVector3d& normal,        \
                                  const AcGeVector3d& startVector, const double sweepAngle,                          \
                                  const AcGiArcType arcType) const                                                    \
  {                                                                                                                   \
    return m_common.circularArc(center, radius, normal, startVector, sweepAngle, arcType);                           \
  }                                                                                                                   \
  Adesk::Boolean CLS::circularArc(const AcGePoint3d& start, const AcGePoint3d& point, const AcGePoint3d& end,        \
                                  const AcGiArcType arcType) const                                                    \
  {                                                                                                                   \
    return m_common.circularArc(start, point, end, arcType);                                                          \
  }                                                                                                                   \
  Adesk::Boolean CLS::ellipticalArc(const AcGePoint3d&, const AcGeVector3d&, double, double, double, double, double, \
                                    AcGiArcType) const                                                                \
  {                                                                                                                   \
    return Adesk::kFalse;                                                                                             \
  }                                                                                                                   \
  Adesk::Boolean CLS::polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,                         \
                               const AcGeVector3d* pNormal, Adesk::LongPtr lBaseSubEntMarker) const                   \
  {                                                                                                                   \
    return m_common.polyline(nbPoints, pVertexList, pNormal, lBaseSubEntMarker);                                     \
  }                                                                                                                   \
  Adesk::Boolean CLS::polyline(const AcGiPolyline&) const { return Adesk::kFalse; }                                   \
  Adesk::Boolean CLS::polyPolyline(Adesk::UInt32, const AcGiPolyline*) const { return Adesk::kFalse; }                \
  Adesk::Boolean CLS::polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const                     \
  {                                                                                                                   \
    return m_common.polygon(nbPoints, pVertexList);                                                                   \
  }                                                                                                                   \
  Adesk::Boolean CLS::polyPolygon(const Adesk::UInt32, const Adesk::UInt32*, const AcGePoint3d*,                     \
                                  const Adesk::UInt32*, const AcGePoint3d*, const AcCmEntityColor*,                   \
                                  const AcGiLineType*, const AcCmEntityColor*, const AcCmTransparency*) const         \
  {                                                                                                                   \
    return Adesk::kFalse;                                                                                             \
  }                                                                                                                   \
  Adesk::Boolean CLS::mesh(const Adesk::UInt32, const Adesk::UInt32, const AcGePoint3d*, const AcGiEdgeData*,        \
                           const AcGiFaceData*, const AcGiVertexData*, const bool) const                              \
  {                                                                                                                   \
    return Adesk::kFalse;                                                                                             \
  }                                                                                                                   \
  Adesk::Boolean CLS::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList,                            \
                            const Adesk::UInt32 faceListSize, const Adesk::Int32* pFaceList, const AcGiEdgeData*,    \
                            const AcGiFaceData*, const AcGiVertexData*, const struct resbuf*, const bool) const       \
  {                                                                                                                   \
    return m_common.shell(nbVertex, pVertexList, faceListSize, pFaceList);                                            \
  }                                                                                                                   \
  Adesk::Boolean CLS::text(const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&, const double, const double,  \
                           const double, const ACHAR*) const                                                          \
  {                                                                                                                   \
    return Adesk::kFalse;                                                                                             \
  }                                                                                                                   \
  Adesk::Boolean CLS::text(const AcGePoint3d& position, const AcGeVector3d& normal, const AcGeVector3d& direction,   \
                           const ACHAR* pMsg, const Adesk::Int32 length, const Adesk::Boolean raw,                   \
                           const AcGiTextStyle& pTextStyle) const                                                     \
  {                                                                                                                   \
    return m_common.text(position, normal, direction, pMsg, length, raw, pTextStyle);                               \
  }                                                                                                                   \
  Adesk::Boolean CLS::xline(const AcGePoint3d&, const AcGePoint3d&) const { return Adesk::kFalse; }                  \
  Adesk::Boolean CLS::ray(const AcGePoint3d&, const AcGePoint3d&) const { return Adesk::kFalse; }                    \
  Adesk::Boolean CLS::pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex, Adesk::UInt32 numSegs) const          \
  {                                                                                                                   \
    return m_common.pline(lwBuf, fromIndex, numSegs);                                                                 \
  }                                                                                                                   \
  Adesk::Boolean CLS::draw(AcGiDrawable* pDrawable) const { return m_common.draw(pDrawable); }                       \
  Adesk::Boolean CLS::image(const AcGiImageBGRA32&, const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,    \
                            TransparencyMode) const                                                                   \
  {                                                                                                                   \
    return Adesk::kFalse;                                                                                             \
  }                                                                                                                   \
  Adesk::Boolean CLS::rowOfDots(int, const AcGePoint3d&, const AcGeVector3d&) const { return Adesk::kFalse; }         \
  Adesk::Boolean CLS::edge(const AcArray<AcGeCurve2d*>&) const { return Adesk::kFalse; }                             \
  Adesk::Boolean CLS::pushClipBoundary(AcGiClipBoundary*) { return Adesk::kFalse; }                                  \
  void CLS::popClipBoundary() {}                                                                                      \
  Adesk::Boolean CLS::worldLine(const AcGePoint3d pnts[2]) { return m_common.worldLine(pnts); }                      \
  Adesk::Boolean CLS::polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,                        \
                                const AcGeVector3d* pNormal, const Adesk::LongPtr* pSubEntMarkers) const              \
  {                                                                                                                   \
    for (Adesk::UInt32 i = 0; pVertexList && i < nbPoints; ++i) {                                                     \
      const AcGePoint3d pair[2] = {pVertexList[i], pVertexList[i]};                                                  \
      const Adesk::Boolean stop =                                                                                     \
          polyline(2, pair, pNormal ? &pNormal[i] : nullptr, pSubEntMarkers ? pSubEntMarkers[i] : -1);               \
      if (stop) return stop;                                                                                          \
    }                                                                                                                 \
    return Adesk::kFalse;                                                                                             \
  }                                                                                                                   \
  Adesk::Boolean CLS::box(const AcGePoint3d&, const AcGePoint3d&) const { return Adesk::kFalse; }                    \
  Adesk::Boolean CLS::cone(const AcGePoint3d&, double, double) const { return Adesk::kFalse; }                       \
  Adesk::Boolean CLS::cylinder(const AcGePoint3d&, double, double) const { return Adesk::kFalse; }                   \
  Adesk::Boolean CLS::sphere(const AcGePoint3d&, double) const { return Adesk::kFalse; }                             \
  Adesk::Boolean CLS::spline(Adesk::UInt32, const AcGePoint3d*) const { return Adesk::kFalse; }                      \
  Adesk::Boolean CLS::torus(const AcGePoint3d&, double, double) const { return Adesk::kFalse; }                      \
  void CLS::setExtents(AcGePoint3d*) const {}

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CGiWorldGeometry, AcGiWorldGeometry)
KRV_CGiWorldGeometry::KRV_CGiWorldGeometry(KRV_CGiWorldDraw* owner, int collect) : m_common(owner, nullptr, collect) {}
// Only the recorder is carried over; the base part starts fresh. No new owner is supplied, so
// nothing here ties the copy to another draw context.
KRV_CGiWorldGeometry::KRV_CGiWorldGeometry(const KRV_CGiWorldGeometry& other)
    : AcGiWorldGeometry(), m_common(other.m_common)
{
}
// Assigns the recorder alone and leaves the base part as it is.
KRV_CGiWorldGeometry& KRV_CGiWorldGeometry::operator=(const KRV_CGiWorldGeometry& other)
{
  m_common = other.m_common;
  return *this;
}
// The drawing methods are const in the AcGi interface while those of the recorder are not, so
// m_common has to be mutable in the class. Primitives that return kFalse without forwarding record
// nothing and let the entity continue. polypoint records each point as a polyline of two equal
// points and stops early if one of them returns true.
KRV_CGI_GEOMETRY_DEFINE(KRV_CGiWorldGeometry)

ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CGiViewportGeometry, AcGiViewportGeometry)
KRV_CGiViewportGeometry::KRV_CGiViewportGeometry(KRV_CGiViewportDraw* owner, int collect)
    : m_common(nullptr, owner, collect)
{
}
// Follows the world geometry's copy: the recorder is taken over and no new owner is set.
KRV_CGiViewportGeometry::KRV_CGiViewportGeometry(const KRV_CGiViewportGeometry& other)
    : AcGiViewportGeometry(), m_common(other.m_common)
{
}
KRV_CGiViewportGeometry& KRV_CGiViewportGeometry::operator=(const KRV_CGiViewportGeometry& other)
{
  m_common = other.m_common;
  return *this;
}
// Using the same macro for both wrappers keeps them in step, so a change to how a primitive is
// forwarded reaches world and viewport drawing together.
KRV_CGI_GEOMETRY_DEFINE(KRV_CGiViewportGeometry)
Adesk::Boolean KRV_CGiViewportGeometry::polylineEye(const Adesk::UInt32, const AcGePoint3d*) const { return Adesk::kFalse; }
// The recorder keeps world coordinates, so shapes given in eye or device coordinates are not
// recorded.
Adesk::Boolean KRV_CGiViewportGeometry::polygonEye(const Adesk::UInt32, const AcGePoint3d*) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiViewportGeometry::polylineDc(const Adesk::UInt32, const AcGePoint3d*) const { return Adesk::kFalse; }
Adesk::Boolean KRV_CGiViewportGeometry::polygonDc(const Adesk::UInt32, const AcGePoint3d*) const { return Adesk::kFalse; }
