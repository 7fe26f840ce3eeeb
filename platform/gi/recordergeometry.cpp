/*
 * Turns the drawing calls of a world or viewport geometry into primitives in world coordinates and
 * passes them to the shared RecorderState. A call checks its input, applies the model matrix on
 * top of the stack and appends a display list entry; while an encoder is set, polylines, arcs and
 * text are written straight to it instead. A drawing call answers the abort state, so true tells
 * the caller to stop, and input that cannot be drawn answers that state with nothing recorded.
 * Pushed transforms stay in the shared state until popped, so they must be paired around the
 * primitives meant for them. The eye and device calls of the viewport geometry bypass the model
 * matrix and convert through the viewport.
 */
#include "gi/giclipboundary.h"
#include "gi/gidrawable.h"
#include "gi/giimage.h"
#include "gi/gipolyline.h"
#include "gi/gitextstyle.h"
#include "ge/gearc3d.h"
#include "ge/gecurv2d.h"
#include "db/dbpline.h"
#include "proxygraphicsencoder.h"
#include "recorderimp.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

// The recorder's primitives: each is taken through the model transform in
// force into world coordinates and appended to the display list.

namespace plat::gi::detail {

// Primitives are moved into the display list; a text's style goes with it
// without its strings being copied.
static_assert(std::is_nothrow_move_constructible_v<Text>);

namespace {

constexpr double kTwoPi = 6.283185307179586;

// The unit normal, or the z axis for a zero one.
AcGeVector3d unitNormal(const AcGeVector3d& normal)
{
  return normal.isZeroLength() ? AcGeVector3d::kZAxis : normal.normal();
}

// The unit direction of `dir` in the plane of the unit normal; the plane's
// x axis (arbitrary-axis rule) when `dir` has no part in the plane.
AcGeVector3d inPlaneAxis(const AcGeVector3d& dir, const AcGeVector3d& unitN)
{
  // Taking away the part along the normal leaves the part in the plane: (3, 0, 4) with the normal
  // (0, 0, 1) gives (3, 0, 0), answered as (1, 0, 0).
  const AcGeVector3d projected = dir - unitN * dir.dotProduct(unitN);
  if (!projected.isZeroLength())
    return projected.normal();
  AcGeVector3d xAxis;
  plat::arbitraryXAxis(unitN, xAxis);
  return xAxis;
}

// The normal of the plane of `normal` after the transform: the cross
// product of two transformed in-plane axes, so that shears and mirrors are
// followed.
AcGeVector3d workedNormal(const AcGeMatrix3d& m, const AcGeVector3d& normal)
{
  const AcGeVector3d n = unitNormal(normal);
  AcGeVector3d a;
  plat::arbitraryXAxis(n, a);
  const AcGeVector3d b = n.crossProduct(a);
  // Translation plays no part, since vectors are transformed. Mirroring x with the normal (0, 0,
  // 1) turns the axes (1, 0, 0) and (0, 1, 0) into (-1, 0, 0) and (0, 1, 0), whose cross product
  // is (0, 0, -1): the normal flips with the mirror.
  const AcGeVector3d t = (m * a).crossProduct(m * b);
  // A transform that flattens the plane to a line leaves no normal; the zero vector is then
  // answered as it is, because it cannot be normalised.
  return t.isZeroLength() ? t : t.normal();
}

// workedNormal's answer, kept in `memo` for the same transform and normal
// (the same bits).
AcGeVector3d transformNormal(const AcGeMatrix3d& m, const AcGeVector3d& normal, RecorderState::WorldNormal& memo)
{
  // The memo holds 19 doubles: the 16 matrix entries first, then the normal in slots 16 to 18. The
  // byte copies and compares below rely on that size.
  static_assert(sizeof m.entry == 16 * sizeof(double), "a transform of 4 x 4 entries");
  // Gathered into an array so that the three coordinates can be compared and copied as one block
  // of bytes.
  const double n[3] = {normal.x, normal.y, normal.z};
  // Compared where they are: a primitive that keeps the plane copies nothing.
  if (!memo.kept || std::memcmp(n, memo.in + 16, sizeof n) != 0 ||
      std::memcmp(m.entry, memo.in, sizeof m.entry) != 0) {
    // Comparing bits can only miss, never match wrongly: 0.0 and -0.0 count as different and cost
    // one more computation. The kept flag is tested first because the stored input has no value
    // until the first fill.
    memo.out = workedNormal(m, normal);
    std::memcpy(memo.in, m.entry, sizeof m.entry);
    std::memcpy(memo.in + 16, n, sizeof n);
    memo.kept = true;
  }
  return memo.out;
}

// The centre of the circle through three points; false when they lie on a
// line (or coincide).
bool circumcentre(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3, AcGePoint3d& centre,
                  AcGeVector3d& normal)
{
  const AcGeVector3d ab = p2 - p1;
  const AcGeVector3d ac = p3 - p1;
  const AcGeVector3d n = ab.crossProduct(ac);
  const double scale = ab.length() * ac.length();
  // The cross product's length is the product of both lengths times the sine of the angle at p1,
  // so dividing out the scale makes this a test of that angle, the same for tiny and huge arcs. A
  // zero scale means p1 coincides with p2 or p3; p2 equal to p3 gives a zero cross product.
  if (scale == 0.0 || n.length() <= 1e-12 * scale)
    return false;
  const double nn = n.lengthSqrd();
  // For (0,0,0), (2,0,0) and (0,2,0), n is (0,0,4) and nn is 16. The two terms are (0,32,0) and
  // (32,0,0), and their sum over 32 puts the centre at (1,1,0).
  centre = p1 + (n.crossProduct(ab) * ac.lengthSqrd() + ac.crossProduct(n) * ab.lengthSqrd()) / (2.0 * nn);
  // About this normal the three points run counter-clockwise in the order given, which circularArc
  // needs for its sweep.
  normal = n.normal();
  return true;
}

// Counter-clockwise angle about unitN from a to b, in [0, 2pi).
double ccwAngle(const AcGeVector3d& a, const AcGeVector3d& b, const AcGeVector3d& unitN)
{
  // Both arguments carry the same factor, the product of the two lengths, so a and b need not be
  // unit vectors. From (1,0,0) to (0,-1,0) about z this gives -pi/2, which becomes 3pi/2 below.
  double angle = std::atan2(a.crossProduct(b).dotProduct(unitN), a.dotProduct(b));
  if (angle < 0.0)
    angle += kTwoPi;
  return angle;
}

std::vector<AcGePoint3d> transformed(const AcGeMatrix3d& m, const AcGePoint3d* points, std::size_t count)
{
  std::vector<AcGePoint3d> out;
  out.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    out.push_back(m * points[i]);
  return out;
}

}  // namespace

// The viewport number that entries are recorded under. A viewport geometry uses its own index; the
// world geometry, with -1, follows the current pass, which is itself -1 during a world draw.
template <class Base>
int GeometryImp<Base>::label() const
{
  return mIndex >= 0 ? mIndex : mState.pass;
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::add(Primitive&& primitive) const
{
  // Callers that pass a concrete shape have it wrapped in a temporary Primitive first; large ones
  // are moved in so that their point lists are not copied.
  return mState.record(std::move(primitive), label());
}

// The common path of polylines, polygons and flat arcs. It fills its entry in place instead of
// building a Polyline and calling add, which saves an allocation when room from cleared entries is
// at hand.
template <class Base>
Adesk::Boolean GeometryImp<Base>::addPolyline(const AcGePoint3d* modelPoints, Adesk::UInt32 count, bool closed,
                                              const AcGeVector3d* modelNormal, Adesk::LongPtr baseMarker) const
{
  // Checked before newEntry, which puts the entry in the list at once: a later return would leave
  // an empty polyline behind.
  if (!modelPoints || count == 0)
    return mState.aborted;
  // This branch has to return before newEntry is reached, as that may be called only while no
  // encoder is set.
  if (mState.encoder != nullptr) {
    if (mState.aborted)
      return Adesk::kTrue;
    const AcGeMatrix3d& m = mState.model();
    // The scratch buffer only grows, so it can be longer than this polyline and hold old points
    // past count. That is why count is passed along with the pointer.
    std::vector<AcGePoint3d>& points = mState.scratch;
    // The room stays from one primitive to the next: written in place.
    if (points.size() < count)
      points.resize(count);
    for (Adesk::UInt32 i = 0; i < count; ++i)
      points[i] = m * modelPoints[i];
    mState.encoder->polyline(points.data(), count, closed,
                             modelNormal ? transformNormal(m, *modelNormal, mState.worldNormal) : AcGeVector3d(), mState.traits.value);
    return Adesk::kFalse;
  }
  Polyline* line = mState.newEntry<Polyline>(label());
  if (line == nullptr)
    return Adesk::kTrue;
  const AcGeMatrix3d& m = mState.model();
  // Into the room of the points (kept from an entry cleared before), with
  // no point made first only to be written over.
  std::vector<AcGePoint3d>& points = line->points;
  // The vector may come from sparePoints with old points in it; clearing drops those but keeps the
  // capacity.
  points.clear();
  points.reserve(count);
  for (Adesk::UInt32 i = 0; i < count; ++i)
    points.push_back(m * modelPoints[i]);
  line->closed = closed;
  if (modelNormal)
    line->normal = transformNormal(m, *modelNormal, mState.worldNormal);
  line->baseMarker = baseMarker;
  return Adesk::kFalse;
}

// Takes an arc given by two axis vectors in model space, where the angle t stands for center +
// major * cos t + minor * sin t. A linear transform keeps that form, so start and sweep pass
// through unchanged while the axes take up scale, shear and mirroring. Scaling x by 2 turns a unit
// circle's axes into (2,0,0) and (0,1,0), which is the right ellipse.
template <class Base>
Adesk::Boolean GeometryImp<Base>::addArc(const AcGePoint3d& center, const AcGeVector3d& major,
                                         const AcGeVector3d& minor, double start, double sweep, AcGiArcType type) const
{
  const AcGeMatrix3d& m = mState.model();
  Arc arc;
  arc.center = m * center;
  arc.major = m * major;
  arc.minor = m * minor;
  arc.start = start;
  arc.sweep = sweep;
  arc.type = type;
  // Encoded straight away, as recording it would encode it.
  if (mState.encoder != nullptr) {
    if (mState.aborted)
      return Adesk::kTrue;
    mState.encoder->arc(arc, mState.traits.value);
    return Adesk::kFalse;
  }
  return add(arc);
}

// Model transform.

template <class Base>
void GeometryImp<Base>::getModelToWorldTransform(AcGeMatrix3d& xMat) const
{
  xMat = mState.model();
}

template <class Base>
void GeometryImp<Base>::getWorldToModelTransform(AcGeMatrix3d& xMat) const
{
  xMat = mState.model().inverse();
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::pushModelTransform(const AcGeVector3d& vNormal)
{
  // A zero normal names no plane, so the identity is pushed. Something is pushed either way, which
  // keeps the caller's pop in balance.
  mState.pushTransform(vNormal.isZeroLength() ? AcGeMatrix3d::kIdentity : AcGeMatrix3d::planeToWorld(vNormal));
  return Adesk::kTrue;
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::pushModelTransform(const AcGeMatrix3d& xMat)
{
  // The new matrix is multiplied on the right of the one in force, so the innermost push acts on
  // points first. A translation by (10,0,0) followed by a scale of 2 takes (1,0,0) to (12,0,0).
  mState.pushTransform(xMat);
  return Adesk::kTrue;
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::popModelTransform()
{
  return mState.popTransform() ? Adesk::kTrue : Adesk::kFalse;
}

template <class Base>
AcGeMatrix3d GeometryImp<Base>::pushPositionTransform(AcGiPositionTransformBehavior, const AcGePoint3d& offset)
{
  const AcGeMatrix3d m = AcGeMatrix3d::translation(offset.asVector());
  mState.pushTransform(m);
  // The answer is the matrix of this push alone, not its product with the transforms below it.
  return m;
}

template <class Base>
AcGeMatrix3d GeometryImp<Base>::pushPositionTransform(AcGiPositionTransformBehavior behavior,
                                                      const AcGePoint2d& offset)
{
  return pushPositionTransform(behavior, AcGePoint3d(offset.x, offset.y, 0.0));
}

template <class Base>
AcGeMatrix3d GeometryImp<Base>::pushScaleTransform(AcGiScaleTransformBehavior, const AcGePoint3d& extents)
{
  // Starts as the identity, so only the diagonal has to be set and the scaling is about the model
  // origin.
  AcGeMatrix3d m;
  m(0, 0) = extents.x;
  m(1, 1) = extents.y;
  m(2, 2) = extents.z;
  mState.pushTransform(m);
  return m;
}

template <class Base>
AcGeMatrix3d GeometryImp<Base>::pushScaleTransform(AcGiScaleTransformBehavior behavior, const AcGePoint2d& extents)
{
  // The factor 1.0 leaves z as it was; a 0 here would flatten the drawing.
  return pushScaleTransform(behavior, AcGePoint3d(extents.x, extents.y, 1.0));
}

template <class Base>
AcGeMatrix3d GeometryImp<Base>::pushOrientationTransform(AcGiOrientationTransformBehavior)
{
  // A level that changes nothing is still pushed, so that the matching pop removes this one and
  // not the level below.
  mState.pushTransform(AcGeMatrix3d::kIdentity);
  return AcGeMatrix3d::kIdentity;
}

// Circles and arcs.

template <class Base>
Adesk::Boolean GeometryImp<Base>::circle(const AcGePoint3d& center, const double radius,
                                         const AcGeVector3d& normal) const
{
  // Written as a negated comparison so that a NaN radius is turned away too.
  if (!(radius > 0.0) || normal.isZeroLength())
    return mState.aborted;
  const AcGeVector3d n = normal.normal();
  AcGeVector3d u;
  plat::arbitraryXAxis(n, u);
  // Both axes have the radius as their length and the second is a quarter turn on from the first
  // about the normal, so the full sweep runs counter-clockwise.
  return addArc(center, u * radius, n.crossProduct(u) * radius, 0.0, kTwoPi, kAcGiArcSimple);
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::circle(const AcGePoint3d& p1, const AcGePoint3d& p2, const AcGePoint3d& p3) const
{
  AcGePoint3d c;
  AcGeVector3d n;
  if (!circumcentre(p1, p2, p3, c, n))
    return mState.aborted;
  // The vector from the centre to p1 already has the radius as its length. The normal is a unit
  // vector at right angles to it, so the cross product has that length as well.
  const AcGeVector3d major = p1 - c;
  return addArc(c, major, n.crossProduct(major), 0.0, kTwoPi, kAcGiArcSimple);
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::circularArc(const AcGePoint3d& center, const double radius,
                                              const AcGeVector3d& normal, const AcGeVector3d& startVector,
                                              const double sweepAngle, const AcGiArcType arcType) const
{
  if (!(radius > 0.0) || sweepAngle == 0.0 || !std::isfinite(sweepAngle) || normal.isZeroLength())
    return mState.aborted;
  const AcGeVector3d n = normal.normal();
  // The start vector need be neither unit length nor in the plane. The major axis is laid along
  // its direction in the plane, which is why the arc starts at angle 0.
  const AcGeVector3d u = inPlaneAxis(startVector, n);
  // At most one full turn, with the direction kept: a sweep of -7 becomes -2pi.
  const double sweep = std::fabs(sweepAngle) > kTwoPi ? std::copysign(kTwoPi, sweepAngle) : sweepAngle;
  return addArc(center, u * radius, n.crossProduct(u) * radius, 0.0, sweep, arcType);
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::circularArc(const AcGePoint3d& start, const AcGePoint3d& point,
                                              const AcGePoint3d& end, const AcGiArcType arcType) const
{
  AcGePoint3d c;
  AcGeVector3d n;
  if (!circumcentre(start, point, end, c, n)) {
    // A flat arc is its straight path.
    const AcGePoint3d path[3] = {start, point, end};
    return addPolyline(path, 3, false, nullptr, -1);
  }
  const AcGeVector3d major = start - c;
  // The normal from circumcentre makes start, point, end counter-clockwise, so the positive angle
  // from start to end passes through point. With start (1,0,0), point (0,1,0) and end (0,-1,0) the
  // sweep is 3pi/2, the long way round. A point on the short side would flip the normal and give
  // pi/2.
  return addArc(c, major, n.crossProduct(major), 0.0, ccwAngle(major, end - c, n), arcType);
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::ellipticalArc(const AcGePoint3d& center, const AcGeVector3d& normal,
                                                double majorAxisLength, double minorAxisLength,
                                                double startDegreeInRads, double endDegreeInRads,
                                                double tiltDegreeInRads, AcGiArcType arcType) const
{
  // The sign is the direction: from pi/2 to 0 the sweep is -pi/2, clockwise about the normal.
  // Equal angles draw nothing, while 0 to 2pi draws the whole ellipse.
  const double sweep = endDegreeInRads - startDegreeInRads;
  if (!(majorAxisLength > 0.0) || !(minorAxisLength > 0.0) || sweep == 0.0 || !std::isfinite(sweep) ||
      normal.isZeroLength())
    return mState.aborted;
  const AcGeVector3d n = normal.normal();
  AcGeVector3d u;
  plat::arbitraryXAxis(n, u);
  // The tilt must be applied before the minor axis is derived from u, so that both axes turn
  // together. The start angle is then counted from the tilted major axis.
  u.rotateBy(tiltDegreeInRads, n);
  return addArc(center, u * majorAxisLength, n.crossProduct(u) * minorAxisLength, startDegreeInRads,
                std::fabs(sweep) > kTwoPi ? std::copysign(kTwoPi, sweep) : sweep, arcType);
}

// Lines and areas.

template <class Base>
Adesk::Boolean GeometryImp<Base>::polyline(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                           const AcGeVector3d* pNormal, Adesk::LongPtr lBaseSubEntMarker) const
{
  return addPolyline(pVertexList, nbPoints, false, pNormal, lBaseSubEntMarker);
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::polyline(const AcGiPolyline& polylineObj) const
{
  return addPolyline(polylineObj.vertexList(), polylineObj.points(), false, polylineObj.normal(),
                     polylineObj.baseSubEntMarker());
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::polyPolyline(Adesk::UInt32 nbPolylines, const AcGiPolyline* pPolylines) const
{
  if (!pPolylines)
    return mState.aborted;
  // Stops at the first polyline that reports an abort. The final return gives the abort state even
  // when the count is 0.
  for (Adesk::UInt32 i = 0; i < nbPolylines; ++i)
    if (polyline(pPolylines[i]))
      return Adesk::kTrue;
  return mState.aborted;
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::polygon(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList) const
{
  return addPolyline(pVertexList, nbPoints, true, nullptr, -1);
}

// Stamps each shape at a number of positions. Both point arrays are read straight through: with 2
// and 1 positions and 4 and 3 points, polygonPositions holds 3 entries and polygonPoints 7, and
// three closed polygons are recorded.
template <class Base>
Adesk::Boolean GeometryImp<Base>::polyPolygon(const Adesk::UInt32 numPolygonIndices,
                                              const Adesk::UInt32* numPolygonPositions,
                                              const AcGePoint3d* polygonPositions,
                                              const Adesk::UInt32* numPolygonPoints,
                                              const AcGePoint3d* polygonPoints, const AcCmEntityColor* outlineColors,
                                              const AcGiLineType*, const AcCmEntityColor* fillColors,
                                              const AcCmTransparency* fillOpacities) const
{
  if (!numPolygonPositions || !polygonPositions || !numPolygonPoints || !polygonPoints)
    return mState.aborted;
  const AcGePoint3d* shape = polygonPoints;
  const AcGePoint3d* position = polygonPositions;
  for (Adesk::UInt32 i = 0; i < numPolygonIndices; ++i) {
    // A fresh copy for each shape, so that one shape's colour does not carry over to the next and
    // the current traits stay untouched.
    Traits traits = mState.traits.value;
    if (fillColors)
      traits.color = fillColors[i];
    else if (outlineColors)
      traits.color = outlineColors[i];
    if (fillOpacities)
      traits.transparency = fillOpacities[i];
    // The position pointer moves on with each copy and is not reset between shapes, whereas shape
    // advances only after the last copy, by its own point count.
    for (Adesk::UInt32 k = 0; k < numPolygonPositions[i]; ++k, ++position) {
      Polyline polygon;
      polygon.closed = true;
      // The offset is added before the model transform, so positions are in model coordinates and
      // are scaled and turned along with the shape.
      for (Adesk::UInt32 j = 0; j < numPolygonPoints[i]; ++j)
        polygon.points.push_back(mState.model() * (shape[j] + position->asVector()));
      if (!polygon.points.empty() && mState.record(std::move(polygon), label(), traits))
        return Adesk::kTrue;
    }
    shape += numPolygonPoints[i];
  }
  return mState.aborted;
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::mesh(const Adesk::UInt32 rows, const Adesk::UInt32 columns,
                                       const AcGePoint3d* pVertexList, const AcGiEdgeData*, const AcGiFaceData*,
                                       const AcGiVertexData*, const bool) const
{
  if (!pVertexList || rows == 0 || columns == 0)
    return mState.aborted;
  Mesh m;
  m.rows = rows;
  m.columns = columns;
  // One factor is widened before multiplying: 70000 rows by 70000 columns is 4.9 billion, more
  // than 32 bits hold.
  m.vertices = transformed(mState.model(), pVertexList, std::size_t(rows) * columns);
  return add(std::move(m));
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::shell(const Adesk::UInt32 nbVertex, const AcGePoint3d* pVertexList,
                                        const Adesk::UInt32 faceListSize, const Adesk::Int32* pFaceList,
                                        const AcGiEdgeData*, const AcGiFaceData*, const AcGiVertexData*,
                                        const struct resbuf*, const bool) const
{
  if (!pVertexList || !pFaceList || nbVertex == 0)
    return mState.aborted;
  // A face list that runs past its size or names a vertex that is not
  // there draws nothing.
  Shell s;
  // The face list is a series of loops, each a count followed by that many vertex indices; a
  // negative count marks a hole and a 0 ends the list early. In 4, 0,1,2,3, -3, 4,5,6 the index
  // goes from 0 to 5 to 9 and yields an outer loop of four and a hole of three.
  std::size_t i = 0;
  while (i < faceListSize && pFaceList[i] != 0) {
    // Widened to 64 bits before the sign is changed, because the lowest 32-bit value has no
    // positive counterpart in 32 bits.
    const std::int64_t signedCount = pFaceList[i];
    const std::size_t count = static_cast<std::size_t>(signedCount < 0 ? -signedCount : signedCount);
    // The room left is found by subtraction, which cannot wrap as i is below the list's size, and
    // it bounds count before any memory is reserved. A hole with no loop before it is turned away
    // too.
    if (count > faceListSize - i - 1 || (signedCount < 0 && s.loops.empty()))
      return mState.aborted;
    Shell::Loop loop;
    loop.hole = signedCount < 0;
    loop.indices.reserve(count);
    for (std::size_t k = 0; k < count; ++k) {
      const Adesk::Int32 index = pFaceList[i + 1 + k];
      // Negative indices are tested before the cast, which would turn them into large positive
      // ones. Returning here records nothing, since the shell is still a local.
      if (index < 0 || static_cast<Adesk::UInt32>(index) >= nbVertex)
        return mState.aborted;
      loop.indices.push_back(static_cast<Adesk::UInt32>(index));
    }
    s.loops.push_back(std::move(loop));
    i += 1 + count;
  }
  if (s.loops.empty())
    return mState.aborted;
  // Transformed only once the whole list has proved valid. Vertices that no loop names are kept,
  // so the indices need no renumbering.
  s.vertices = transformed(mState.model(), pVertexList, nbVertex);
  return add(std::move(s));
}

// Text.

template <class Base>
Adesk::Boolean GeometryImp<Base>::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, const double height, const double width,
                                       const double oblique, const ACHAR* pMsg) const
{
  // Wraps the loose sizes in a style and goes on to the overload below; the length -1 means up to
  // the terminator.
  AcGiTextStyle style;
  style.setTextSize(height);
  style.setXScale(width);
  style.setObliquingAngle(oblique);
  return text(position, normal, direction, pMsg, -1, Adesk::kFalse, style);
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::text(const AcGePoint3d& position, const AcGeVector3d& normal,
                                       const AcGeVector3d& direction, const ACHAR* pMsg, const Adesk::Int32 length,
                                       const Adesk::Boolean raw, const AcGiTextStyle& pTextStyle) const
{
  if (!pMsg || !*pMsg || length == 0)
    return mState.aborted;
  const AcGeMatrix3d& m = mState.model();
  const AcGeVector3d n = unitNormal(normal);
  const AcGeVector3d u = inPlaneAxis(direction, n);
  const AcGePoint3d at = m * position;
  // The axes are not normalised, so they carry the transform's scale: under a scale of 2 each has
  // length 2, while the style's text size is passed on as given.
  const AcGeVector3d xAxis = m * u;
  const AcGeVector3d yAxis = m * n.crossProduct(u);
  const AcGeVector3d worldNormal = transformNormal(m, n, mState.worldNormal);
  // Ends up as the smaller of the given length and the distance to the terminator: for "abc" a
  // length of 10 gives 3, a length of 2 gives 2 and -1 gives 3.
  std::size_t shown = 0;
  while (pMsg[shown] != L'\0' && (length < 0 || shown < static_cast<std::size_t>(length)))
    ++shown;
  if (mState.encoder != nullptr) {
    // Written from the caller's string and style, as they are.
    if (mState.aborted)
      return Adesk::kTrue;
    mState.encoder->text(TextRun{at, xAxis, yAxis, worldNormal, pMsg, shown, raw != 0, pTextStyle},
                         mState.traits.value);
    return Adesk::kFalse;
  }
  Text* t = mState.newEntry<Text>(label());
  if (t == nullptr)
    return Adesk::kTrue;
  // The entry may be built on a Text taken from spareTexts, which can still hold earlier values,
  // so all of these members have to be written on each call.
  t->position = at;
  t->xAxis = xAxis;
  t->yAxis = yAxis;
  t->normal = worldNormal;
  t->text.assign(pMsg, shown);
  t->raw = raw != 0;
  t->style = pTextStyle;
  return Adesk::kFalse;
}

// Infinite lines.

template <class Base>
Adesk::Boolean GeometryImp<Base>::xline(const AcGePoint3d& p1, const AcGePoint3d& p2) const
{
  InfiniteLine line;
  line.base = mState.model() * p1;
  line.direction = mState.model() * (p2 - p1);
  // Tested after the transform, which catches both coinciding points and a transform that flattens
  // the direction to nothing.
  if (line.direction.isZeroLength())
    return mState.aborted;
  return add(line);
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::ray(const AcGePoint3d& basePoint, const AcGePoint3d& throughPoint) const
{
  InfiniteLine line;
  line.base = mState.model() * basePoint;
  line.direction = mState.model() * (throughPoint - basePoint);
  // What sets a ray apart from an xline, which leaves this member at its default.
  line.bothWays = false;
  if (line.direction.isZeroLength())
    return mState.aborted;
  return add(line);
}

// A polyline entity's segments from fromIndex (numSegs of them, 0: to the
// end): runs of straight segments as one polyline, arcs one by one, each
// with the segments' widths (scaled as lengths in the polyline's plane).
template <class Base>
Adesk::Boolean GeometryImp<Base>::pline(const AcDbPolyline& lwBuf, Adesk::UInt32 fromIndex,
                                        Adesk::UInt32 numSegs) const
{
  const unsigned int verts = lwBuf.numVerts();
  // A closed polyline has one more segment, from the last vertex back to the first: four vertices
  // make 4 segments closed and 3 open.
  const unsigned int segments = verts < 2 ? 0 : (lwBuf.isClosed() ? verts : verts - 1);
  if (fromIndex >= segments)
    return mState.aborted;
  // The sum is taken in 64 bits because numSegs may be any value: 2 plus 4294967295 would wrap to
  // 1 in 32 bits and draw nothing.
  const unsigned int end =
      numSegs == 0 ? segments : static_cast<unsigned int>(std::min<std::uint64_t>(segments, std::uint64_t(fromIndex) + numSegs));
  const AcGeMatrix3d& m = mState.model();
  const AcGeVector3d n = unitNormal(lwBuf.normal());
  // The length of a transformed unit vector of the plane is the width factor: under a uniform
  // scale of 2 a width of 0.5 is recorded as 1.0.
  const double widthScale = (m * n.perpVector().normal()).length();

  Polyline run;
  run.normal = transformNormal(m, n, mState.worldNormal);
  bool wide = false;
  // Records the straight run gathered so far and starts a new one. A run of fewer than two points
  // is dropped, and the answer is then just the abort state, so callers can test it either way.
  auto flush = [&]() -> Adesk::Boolean {
    Adesk::Boolean stop = mState.aborted;
    if (run.points.size() >= 2) {
      // Widths are gathered for each segment, one fewer than the points, but handed on only if at
      // least one is not zero. An empty list thus means a run without width.
      if (!wide)
        run.widths.clear();
      stop = add(std::move(run));
    }
    // The run may have been moved from, so it is built anew. Its normal has to be set again and
    // normally comes from the memo, as the matrix and the normal are unchanged.
    run = Polyline();
    run.normal = transformNormal(m, n, mState.worldNormal);
    wide = false;
    return stop;
  };
  for (unsigned int i = fromIndex; i < end; ++i) {
    const AcDbPolyline::SegType type = lwBuf.segType(i);
    AcGePoint3d from, to;
    double bulge = 0.0, startWidth = 0.0, endWidth = 0.0;
    lwBuf.getPointAt(i, from);
    // The remainder leads the closing segment back to the start: with four vertices, segment 3
    // ends at vertex 0.
    lwBuf.getPointAt((i + 1) % verts, to);
    lwBuf.getBulgeAt(i, bulge);
    lwBuf.getWidthsAt(i, startWidth, endWidth);
    const SegmentWidth width{startWidth * widthScale, endWidth * widthScale};
    if (type == AcDbPolyline::kArc) {
      // The straight run goes out before the arc, which keeps the segments in drawing order and
      // makes the next straight segment begin a run at its own first point.
      if (flush())
        return Adesk::kTrue;
      AcGeCircArc3d arc;
      if (lwBuf.getArcSegAt(i, arc) != Acad::eOk)
        continue;
      // From vertex i to the next: counter-clockwise about the normal for
      // a positive bulge.
      const AcGeVector3d major = from - arc.center();
      Arc a;
      a.center = m * arc.center();
      a.major = m * major;
      a.minor = m * n.crossProduct(major);
      // The bulge is the tangent of a quarter of the arc's angle: 1 gives pi, a half circle, and
      // -1 the same half circle clockwise.
      a.sweep = 4.0 * std::atan(bulge);
      a.width = width;
      if (add(a))
        return Adesk::kTrue;
    } else if (type == AcDbPolyline::kLine || type == AcDbPolyline::kCoincident) {
      // Only the first segment of a run adds its start point; later ones begin where the one
      // before ended. A coincident segment is added as well, so points and widths stay in step.
      if (run.points.empty())
        run.points.push_back(m * from);
      run.points.push_back(m * to);
      run.widths.push_back(width);
      wide = wide || startWidth != 0.0 || endWidth != 0.0;
    }
  }
  // The last run has no arc after it to send it out.
  return flush();
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::draw(AcGiDrawable* pDrawable) const
{
  return mState.drawNested(pDrawable, label());
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::image(const AcGiImageBGRA32& imageSource, const AcGePoint3d& position,
                                        const AcGeVector3d& u, const AcGeVector3d& v,
                                        AcGiGeometry::TransparencyMode transparencyMode) const
{
  if (!imageSource.image() || imageSource.width() == 0 || imageSource.height() == 0)
    return mState.aborted;
  Image img;
  img.position = mState.model() * position;
  // The two sides are transformed as vectors, so they take scale and rotation but no translation;
  // the position carries that.
  img.u = mState.model() * u;
  img.v = mState.model() * v;
  img.width = imageSource.width();
  img.height = imageSource.height();
  const std::size_t count = std::size_t(img.width) * img.height;
  img.pixels.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    img.pixels.push_back(imageSource.image()[i].getBGRA());
  img.transparency = transparencyMode;
  return add(std::move(img));
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::rowOfDots(int count, const AcGePoint3d& start, const AcGeVector3d& step) const
{
  if (count <= 0)
    return mState.aborted;
  Points dots;
  // Each dot is worked out from the start rather than from the dot before, so rounding does not
  // build up. Three dots from the origin with step (2,0,0) lie at x = 0, 2 and 4, all in one
  // primitive.
  for (int i = 0; i < count; ++i)
    dots.points.push_back(mState.model() * (start + step * static_cast<double>(i)));
  return add(std::move(dots));
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::edge(const AcArray<AcGeCurve2d*>& edges) const
{
  // The curves are sampled within the deviation in force (or a ten
  // thousandth of each curve's size when none is given) and joined, each
  // taken in the direction that continues the one before, into one closed
  // boundary. A missing or unbounded curve draws nothing.
  const double deviation = mState.deviationFor(label());
  std::vector<AcGePoint2d> outline;
  for (int i = 0; i < edges.length(); ++i) {
    const AcGeCurve2d* curve = edges[i];
    if (!curve)
      return mState.aborted;
    AcGeInterval range;
    curve->getInterval(range);
    if (!range.isBounded())
      return mState.aborted;
    double eps = deviation;
    if (!(eps > 0.0)) {
      AcGePoint2d lo, hi;
      curve->orthoBoundBlock().getMinMaxPoints(lo, hi);
      // A curve whose box has a diagonal of 100 is sampled to 0.01. The lower bound keeps the
      // tolerance above zero for a curve that shrinks to a point.
      eps = std::max(1e-4 * lo.distanceTo(hi), 1e-12);
    }
    AcGePoint2dArray samples;
    AcGeDoubleArray params;
    curve->getSamplePoints(range.lowerBound(), range.upperBound(), eps, samples, params);
    std::vector<AcGePoint2d> piece(samples.begin(), samples.end());
    if (piece.empty())
      continue;
    // Turns the piece round when its far end is the nearer one: with the outline ending at (5,0),
    // a piece from (9,0) to (5,0) is reversed. The first curve keeps its own direction, and the
    // later ones follow from it.
    if (!outline.empty() &&
        outline.back().distanceTo(piece.back()) < outline.back().distanceTo(piece.front()))
      std::reverse(piece.begin(), piece.end());
    // Skips the joint when it repeats the outline's last point, so that the boundary has no
    // doubled vertices where curves meet.
    auto from = piece.begin();
    if (!outline.empty() && outline.back().isEqualTo(piece.front()))
      ++from;
    outline.insert(outline.end(), from, piece.end());
  }
  // The closed flag already implies the segment back to the start, so a repeated first point is
  // taken off.
  if (outline.size() > 1 && outline.back().isEqualTo(outline.front()))
    outline.pop_back();
  if (outline.empty())
    return mState.aborted;
  Polyline boundary;
  boundary.closed = true;
  // The curves are flat, so their points are placed at z = 0 in model space before the transform.
  for (const AcGePoint2d& p : outline)
    boundary.points.push_back(mState.model() * AcGePoint3d(p.x, p.y, 0.0));
  return add(std::move(boundary));
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::pushClipBoundary(AcGiClipBoundary* pBoundary)
{
  // The pointer is tested first, so pushClip is not reached with a null boundary and the answer is
  // then false.
  return pBoundary && mState.pushClip(*pBoundary, label()) ? Adesk::kTrue : Adesk::kFalse;
}

template <class Base>
void GeometryImp<Base>::popClipBoundary()
{
  mState.popClip(label());
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::worldLine(const AcGePoint3d pnts[2])
{
  // The points are already in world coordinates, so they are copied without the model transform.
  Polyline line;
  line.points.assign(pnts, pnts + 2);
  return add(std::move(line));
}

template <class Base>
Adesk::Boolean GeometryImp<Base>::polypoint(const Adesk::UInt32 nbPoints, const AcGePoint3d* pVertexList,
                                            const AcGeVector3d*, const Adesk::LongPtr* pSubEntMarkers) const
{
  if (!pVertexList || nbPoints == 0)
    return mState.aborted;
  // Without markers all points share the current traits and fit in one primitive; with them each
  // point needs an entry of its own, as the marker belongs to the entry's traits.
  if (!pSubEntMarkers) {
    Points dots;
    dots.points = transformed(mState.model(), pVertexList, nbPoints);
    return add(std::move(dots));
  }
  // Each point with its own selection marker.
  for (Adesk::UInt32 i = 0; i < nbPoints; ++i) {
    Traits traits = mState.traits.value;
    traits.marker = pSubEntMarkers[i];
    Points dot;
    dot.points.push_back(mState.model() * pVertexList[i]);
    if (mState.record(std::move(dot), label(), traits))
      return Adesk::kTrue;
  }
  return mState.aborted;
}

// The member bodies are in this source and not in the header, so the two versions used elsewhere
// have to be instantiated here. Another base class would need its own line.
template class GeometryImp<AcGiWorldGeometry>;
template class GeometryImp<AcGiViewportGeometry>;

// Eye and device coordinates of the viewport geometry: the points are taken
// into world coordinates by the view alone.

namespace {

Adesk::Boolean recordWorld(RecorderState& state, int label, std::vector<AcGePoint3d> points, bool closed)
{
  // Also the way a null point array ends up: both converters below answer an empty vector for it,
  // so nothing is recorded.
  if (points.empty())
    return state.aborted;
  Polyline line;
  line.points = std::move(points);
  line.closed = closed;
  return state.record(std::move(line), label);
}

std::vector<AcGePoint3d> eyeToWorld(const ViewportImp& viewport, const AcGePoint3d* points, Adesk::UInt32 count)
{
  if (!points)
    return {};
  // The matrix is fetched once and used for all the points, and the model transform in force has
  // no part in it.
  AcGeMatrix3d m;
  viewport.getEyeToWorldTransform(m);
  return transformed(m, points, count);
}

std::vector<AcGePoint3d> dcToWorld(const ViewportImp& viewport, const AcGePoint3d* points, Adesk::UInt32 count)
{
  std::vector<AcGePoint3d> out;
  if (!points)
    return out;
  // Device points go through the viewport one at a time, each landing in the plane through its
  // target.
  for (Adesk::UInt32 i = 0; i < count; ++i)
    out.push_back(viewport.dcToWorld(points[i]));
  return out;
}

}  // namespace

Adesk::Boolean ViewportGeometryImp::polylineEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const
{
  // The entry carries the geometry's own viewport index, since eye coordinates have a meaning only
  // in that view. The polygon forms differ only in the closed flag.
  return recordWorld(mState, mIndex, eyeToWorld(mViewport, pPoints, nbPoints), false);
}

Adesk::Boolean ViewportGeometryImp::polygonEye(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const
{
  return recordWorld(mState, mIndex, eyeToWorld(mViewport, pPoints, nbPoints), true);
}

Adesk::Boolean ViewportGeometryImp::polylineDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const
{
  return recordWorld(mState, mIndex, dcToWorld(mViewport, pPoints, nbPoints), false);
}

Adesk::Boolean ViewportGeometryImp::polygonDc(const Adesk::UInt32 nbPoints, const AcGePoint3d* pPoints) const
{
  return recordWorld(mState, mIndex, dcToWorld(mViewport, pPoints, nbPoints), true);
}

}  // namespace plat::gi::detail
