/*
 * Implements a 3D polyline of straight segments and the vertex entities it is made of. The
 * vertices live in one owned list, and the geometric methods first copy their positions into a
 * vector with points(), work on that copy, and either answer from it, write it back through
 * setPoints() or build a new polyline with newLike(). The curve parameter counts segments: its
 * whole part is the segment index and its fraction the position along that segment. Offsets and
 * areas are handed to a lightweight polyline laid in the plane of the points. In drawing
 * interchange files the vertices are records of their own, and each one reports itself to its
 * owner after it is read.
 */
#include "db/dbpoly3d.h"
#include "partread.h"

#include "db/dbline.h"
#include "db/dbpline.h"
#include "dbcurvehelp.h"
#include "dxftable.h"
#include "entityhelp.h"
#include "ge/gelnsg3d.h"
#include "ge/geplane.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "objectstate.h"
#include "ownedents.h"
#include "stdenthelp.h"

#include <algorithm>
#include <cmath>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDb3dPolylineVertex)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDb3dPolyline)

namespace curve = plat::db::curve;
namespace ent = plat::db::ent;

namespace {

// Slack in parameter units, thus a fraction of a segment and not a length; distances between
// points are compared with AcGeContext::gTol instead.
constexpr double kParamTol = 1e-10;
// VERTEX flags: 8 a vertex of a spline fit, 16 a spline control point,
// 32 a vertex of a 3D polyline.
constexpr int kFitFlag = 8;
constexpr int kControlFlag = 16;
constexpr int k3dFlag = 32;

// Handed to the vertex list when a drawing is read, so that the list can create entities of the
// right class without knowing it.
AcDbEntity* makeVertex()
{
  return new AcDb3dPolylineVertex();
}

// The plane of the points by Newell's rule; false when they span none (a
// line or a point) or leave it.
bool planeOf(const std::vector<AcGePoint3d>& pts, AcGeVector3d& normal, bool& linear)
{
  // The sum runs round the closed loop, last point to first, even for open polylines. Its length
  // is twice the enclosed area and its direction follows the vertex order: the unit square (0,0),
  // (1,0), (1,1), (0,1) at z = 0 gives (0, 0, 2), and the reverse order gives (0, 0, -2).
  AcGeVector3d n;
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d& a = pts[i];
    const AcGePoint3d& b = pts[(i + 1) % pts.size()];
    n += AcGeVector3d((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
  }
  linear = false;
  // A zero sum does not prove a line: the bow tie (0,0), (1,1), (1,0), (0,1) encloses areas of
  // opposite sign that cancel. The search then takes the normal from the first two points that are
  // not in line with pts[0].
  if (n.length() <= 1e-12) {
    // Collinear points (or a Newell sum that cancels): a line, if they are on one.
    for (std::size_t i = 1; i < pts.size(); ++i)
      for (std::size_t j = i + 1; j < pts.size(); ++j)
        if (!(pts[i] - pts[0]).crossProduct(pts[j] - pts[0]).isZeroLength()) {
          n = (pts[i] - pts[0]).crossProduct(pts[j] - pts[0]);
          goto check;
        }
    // Also reached with no points, with one point and with coinciding points, so callers must
    // treat linear as covering these cases too.
    linear = true;
    return false;
  }
check:
  normal = n.normal();
  // The normal alone is not enough, as points out of plane also yield one. On this failure linear
  // stays false, which is how callers tell a spatial polyline from a straight one.
  for (const AcGePoint3d& p : pts)
    if (std::fabs((p - pts[0]).dotProduct(normal)) > AcGeContext::gTol.equalPoint())
      return false;
  return true;
}

}  // namespace

// ---------------------------------------------------- AcDb3dPolylineVertex

AcDb3dPolylineVertex::AcDb3dPolylineVertex() = default;
AcDb3dPolylineVertex::AcDb3dPolylineVertex(const AcGePoint3d& position) : mPosition(position) {}
AcDb3dPolylineVertex::~AcDb3dPolylineVertex() = default;

AcDb::Vertex3dType AcDb3dPolylineVertex::vertexType() const
{
  assertReadEnabled();
  return mType;
}

AcGePoint3d AcDb3dPolylineVertex::position() const
{
  assertReadEnabled();
  return mPosition;
}

Acad::ErrorStatus AcDb3dPolylineVertex::setPosition(const AcGePoint3d& position)
{
  // Infinite or undefined coordinates are refused before the object is marked as modified.
  if (!ent::finite(position))
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mPosition = position;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  mPosition.transformBy(xform);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgInFields(AcDbDwgFiler* filer)
{
  // Values go into locals first and reach the members only after the filer status and the range
  // check, so a failed read leaves mPosition and mType as they were.
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbVertex::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    AcGePoint3d position;
    Adesk::Int16 type = 0;
    filer->readPoint3d(&position);
    filer->readInt16(&type);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // Checked before the cast, because the number comes from the file and could lie outside the
    // enumeration.
    if (type < AcDb::k3dSimpleVertex || type > AcDb::k3dFitVertex)
      return Acad::eDwgObjectImproperlyRead;
    mPosition = position;
    mType = static_cast<AcDb::Vertex3dType>(type);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDb3dPolylineVertex::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // The order version, position, type must stay the same as in dwgInFields, since the stream
  // carries no field names.
  filer->writeInt16(curve::kFieldsVersion);
  filer->writePoint3d(mPosition);
  filer->writeInt16(static_cast<Adesk::Int16>(mType));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbVertex::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDbVertex");
  filer->writeString(AcDb::kDxfSubclass, L"AcDb3dPolylineVertex");
  filer->writePoint3d(AcDb::kDxfXCoord, mPosition);
  // Gives 32 for a simple vertex, 48 (32 + 16) for a control vertex and 40 (32 + 8) for a fit
  // vertex.
  const int flags = k3dFlag | (mType == AcDb::k3dControlVertex ? kControlFlag : 0) |
                    (mType == AcDb::k3dFitVertex ? kFitFlag : 0);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(flags));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolylineVertex::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbVertex::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  if ((es = dxf::subclass(filer, L"AcDbVertex")) != Acad::eOk)
    return es;
  AcGePoint3d position;
  // Starting value for a record that brings no group 70; it leads to a simple vertex below.
  int flags = k3dFlag;
  es = dxf::readSubclass(filer, L"AcDb3dPolylineVertex", {{10, &position, dxf::kRequired}, {70, &flags}});
  if (es != Acad::eOk)
    return es;
  mPosition = position;
  // The control bit is tested first, so it wins if a record sets both bits.
  mType = (flags & kControlFlag) != 0 ? AcDb::k3dControlVertex
          : (flags & kFitFlag) != 0   ? AcDb::k3dFitVertex
                                      : AcDb::k3dSimpleVertex;
  // Read from a drawing file: the polyline the record names takes it.
  if (auto* owner = AcDb3dPolyline::cast(plat::db::peek(ownerId())))
    owner->takeReadVertex(objectId());
  return Acad::eOk;
}

// ---------------------------------------------------------- AcDb3dPolyline

AcDb3dPolyline::AcDb3dPolyline() : mVertices(std::make_unique<plat::db::OwnedEntities>()) {}

// A constructor cannot return a status, so a type out of range becomes a simple polyline here,
// while setPolyType refuses it. The vertices are appended in array order, and that order defines
// the parameters.
AcDb3dPolyline::AcDb3dPolyline(AcDb::Poly3dType type, const AcGePoint3dArray& vertices, Adesk::Boolean closed)
    : mType(type >= AcDb::k3dSimplePoly && type <= AcDb::k3dCubicSplinePoly ? type : AcDb::k3dSimplePoly),
      mClosed(closed != Adesk::kFalse),
      mVertices(std::make_unique<plat::db::OwnedEntities>())
{
  for (int i = 0; i < vertices.length(); ++i) {
    AcDbObjectId id;
    mVertices->append(this, new AcDb3dPolylineVertex(vertices[i]), id);
  }
}

AcDb3dPolyline::~AcDb3dPolyline() = default;

AcDb::Poly3dType AcDb3dPolyline::polyType() const
{
  assertReadEnabled();
  return mType;
}

// Changes only the stored kind. No vertex is added, moved or retyped, and the curve methods go on
// treating the vertices as corners of straight segments.
Acad::ErrorStatus AcDb3dPolyline::setPolyType(AcDb::Poly3dType type)
{
  if (type < AcDb::k3dSimplePoly || type > AcDb::k3dCubicSplinePoly)
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mType = type;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::makeClosed() { return setClosed(Adesk::kTrue); }
Acad::ErrorStatus AcDb3dPolyline::makeOpen() { return setClosed(Adesk::kFalse); }

Acad::ErrorStatus AcDb3dPolyline::setClosed(Adesk::Boolean closed)
{
  assertWriteEnabled();
  mClosed = closed != Adesk::kFalse;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDb3dPolylineVertex* vertex)
{
  AcDbObjectId id;
  return appendVertex(id, vertex);
}

Acad::ErrorStatus AcDb3dPolyline::appendVertex(AcDbObjectId& vertexId, AcDb3dPolylineVertex* vertex)
{
  // Tested by hand so that a polyline not open for write gives an error code before the list is
  // touched.
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  return mVertices->append(this, vertex, vertexId);
}

AcDbObjectIterator* AcDb3dPolyline::vertexIterator() const
{
  assertReadEnabled();
  return mVertices->newIterator();
}

// The vertices are adopted only after the base class has accepted the new owner, so a refused
// change leaves them alone.
Acad::ErrorStatus AcDb3dPolyline::setOwnerId(AcDbObjectId ownerId)
{
  Acad::ErrorStatus es = AcDbCurve::setOwnerId(ownerId);
  if (es == Acad::eOk)
    mVertices->adopt(this);
  return es;
}

// Called by a vertex at the end of its own dxfInFields, so vertices join in the order in which
// their records are read. A polyline without a database ignores the call.
void AcDb3dPolyline::takeReadVertex(AcDbObjectId vertexId)
{
  if (database() != nullptr)
    mVertices->appendRead(vertexId);
}

Acad::ErrorStatus AcDb3dPolyline::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbCurve::subErase(erasing);
  // The vertices follow the polyline both ways, on erase and on unerase, but only if the base
  // class agreed.
  if (es == Acad::eOk)
    mVertices->setErased(erasing != Adesk::kFalse);
  return es;
}

// Positions in list order. Entries that are not 3D polyline vertices are skipped, and setPoints()
// skips the same ones, so index i means the same vertex in both. Each call walks the whole list,
// which is why callers keep the result in a local.
std::vector<AcGePoint3d> AcDb3dPolyline::points() const
{
  std::vector<AcGePoint3d> pts;
  mVertices->forEachForRead([&](const AcDbEntity* e) {
    if (const auto* v = AcDb3dPolylineVertex::cast(e))
      pts.push_back(v->position());
  });
  return pts;
}

// Four points make 3 segments when open and 4 when closed, the fourth running back to the first
// point. Two closed points make 2 segments, out and back; fewer than two points make none.
unsigned int AcDb3dPolyline::segments(std::size_t count) const
{
  if (count < 2)
    return 0;
  return static_cast<unsigned int>(mClosed ? count : count - 1);
}

// Expects one point for each vertex, in the order given by points(). The vertices themselves stay
// in place with their ids and types and only their positions change. A vertex left without a point
// reports eInvalidIndex, and points beyond the last vertex are not used.
Acad::ErrorStatus AcDb3dPolyline::setPoints(const std::vector<AcGePoint3d>& pts)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  assertWriteEnabled();
  std::size_t i = 0;
  return mVertices->forEachForWrite([&](AcDbEntity* e) {
    auto* v = AcDb3dPolylineVertex::cast(e);
    if (v == nullptr)
      return Acad::eOk;
    if (i >= pts.size())
      return Acad::eInvalidIndex;
    return v->setPosition(pts[i++]);
  });
}

// Makes the result of projections, offsets and splits: a new polyline of the same kind and with
// the same entity properties, with vertices of its own. The caller gets the raw pointer and with
// it the ownership.
AcDb3dPolyline* AcDb3dPolyline::newLike(const std::vector<AcGePoint3d>& pts, bool closed) const
{
  AcGePoint3dArray array;
  for (const AcGePoint3d& p : pts)
    array.append(p);
  auto* result = new AcDb3dPolyline(mType, array, closed ? Adesk::kTrue : Adesk::kFalse);
  result->setPropertiesFrom(this);
  return result;
}

// Curve protocol.

namespace {

// On a closed polyline a parameter a little before the start or after the
// end is taken round the seam (derivatives and points only).
double roundSeam(double param, unsigned int segs, bool closed)
{
  // With 4 segments, -0.25 becomes 3.75 and 4.5 becomes 0.5. The end value 4 is in range and stays
  // 4, so it still means the end of the last segment.
  if (!closed || segs == 0 || !std::isfinite(param) || (param >= 0.0 && param <= segs))
    return param;
  // No more than one lap either way is brought back; anything further is returned unchanged, for
  // locate() to refuse.
  if (param < -static_cast<double>(segs) || param > 2.0 * segs)
    return param;
  return param < 0.0 ? param + segs : param - segs;
}

// Segment and local parameter; false for parameters off the curve.
bool locate(double param, unsigned int segs, unsigned int& i, double& u)
{
  if (!std::isfinite(param) || param < -kParamTol || param > segs + kParamTol)
    return false;
  // A single point has no segment, yet parameter 0 is valid on it.
  if (segs == 0) {
    i = 0;
    u = 0.0;
    return true;
  }
  // A value within the tolerance outside the range is pulled onto the end, so the floor below
  // cannot be negative.
  param = std::min(std::max(param, 0.0), static_cast<double>(segs));
  // The end parameter belongs to the last segment: with 3 segments, 3.0 gives i = 2 and u = 1, not
  // a fourth segment. An inner vertex such as 2.0 gives i = 2 and u = 0, the segment that starts
  // there.
  i = std::min(static_cast<unsigned int>(std::floor(param)), segs - 1);
  u = param - i;
  return true;
}

// Wrapping the index lets the closing segment be read like the others: after the last point, i + 1
// is the first. The list must not be empty, and the reference is valid only as long as the vector
// passed in.
const AcGePoint3d& at(const std::vector<AcGePoint3d>& pts, std::size_t i)
{
  return pts[i % pts.size()];
}

}  // namespace

Adesk::Boolean AcDb3dPolyline::isClosed() const
{
  assertReadEnabled();
  return mClosed;
}

Adesk::Boolean AcDb3dPolyline::isPeriodic() const { return Adesk::kFalse; }

Acad::ErrorStatus AcDb3dPolyline::getStartParam(double& param) const
{
  if (points().empty())
    return Acad::eDegenerateGeometry;
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndParam(double& param) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  // The end parameter equals the segment count: 3 for four open points, 4 for the same points
  // closed, 0 for a single point.
  param = segments(pts.size());
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getStartPoint(AcGePoint3d& point) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  point = pts.front();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getEndPoint(AcGePoint3d& point) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  // A closed curve ends where it starts, not at its last vertex.
  point = mClosed ? pts.front() : pts.back();
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getPointAtParam(double param, AcGePoint3d& point) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  unsigned int i = 0;
  double u = 0.0;
  if (!locate(roundSeam(param, segments(pts.size()), mClosed), segments(pts.size()), i, u))
    return Acad::eInvalidInput;
  point = pts.size() == 1 ? pts[0] : at(pts, i) + (at(pts, i + 1) - at(pts, i)) * u;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  const unsigned int segs = segments(pts.size());
  if (segs == 0) {
    if (!pts[0].isEqualTo(point))
      return Acad::eInvalidInput;
    param = 0.0;
    return Acad::eOk;
  }
  // The first segment that holds the point wins, so where the curve crosses itself the lower
  // parameter is returned, and the start of a closed polyline gives 0 rather than the end
  // parameter.
  for (unsigned int i = 0; i < segs; ++i) {
    const AcGePoint3d& a = at(pts, i);
    const AcGeVector3d d = at(pts, i + 1) - a;
    const double l2 = d.lengthSqrd();
    // The foot of the perpendicular is clamped to the segment, so a point on the line but beyond
    // both ends fails the comparison below. A segment of zero length has no direction and is
    // tested at its start, which avoids a division by zero.
    const double u = l2 > 0.0 ? std::min(std::max((point - a).dotProduct(d) / l2, 0.0), 1.0) : 0.0;
    if ((a + d * u).isEqualTo(point)) {
      param = i + u;
      return Acad::eOk;
    }
  }
  return Acad::eInvalidInput;
}

Acad::ErrorStatus AcDb3dPolyline::getDistAtParam(double param, double& dist) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  unsigned int i = 0;
  double u = 0.0;
  // There is no turn round the seam here: a length is defined only from 0 to the end parameter,
  // also on a closed polyline.
  if (!locate(param, segments(pts.size()), i, u))
    return Acad::eInvalidInput;
  double d = 0.0;
  // Sums the full segments before i and then adds the part of segment i. With lengths 3 and 4,
  // parameter 1.5 gives 3 + 0.5 * 4 = 5.
  for (unsigned int k = 0; k < i; ++k)
    d += at(pts, k).distanceTo(at(pts, k + 1));
  if (pts.size() > 1)
    d += u * at(pts, i).distanceTo(at(pts, i + 1));
  dist = d;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getParamAtDist(double dist, double& param) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  if (!std::isfinite(dist) || dist < 0.0)
    return Acad::eInvalidInput;
  const unsigned int segs = segments(pts.size());
  double walked = 0.0;
  for (unsigned int i = 0; i < segs; ++i) {
    const double len = at(pts, i).distanceTo(at(pts, i + 1));
    // The inverse walk: with lengths 3 and 4, a distance of 5 passes the first segment and gives 1
    // + (5 - 3) / 4 = 1.5. A distance that falls exactly on a vertex ends the earlier segment, so
    // 3 gives 1.0.
    if (dist <= walked + len) {
      param = len > 0.0 ? i + (dist - walked) / len : i;
      return Acad::eOk;
    }
    walked += len;
  }
  // Rounding in the sum can leave a distance slightly beyond the total; within the point tolerance
  // it counts as the end. For a single point this is the only way to succeed.
  if (dist > walked + AcGeContext::gTol.equalPoint())
    return Acad::eInvalidInput;
  param = segs;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  const auto pts = points();
  const unsigned int segs = segments(pts.size());
  if (segs == 0)
    return Acad::eDegenerateGeometry;
  unsigned int i = 0;
  double u = 0.0;
  if (!locate(roundSeam(param, segs, mClosed), segs, i, u))
    return Acad::eInvalidInput;
  // Since each segment spans one unit of parameter, the derivative is the whole segment vector,
  // with the segment length as its size. It jumps at a corner, where the segment that starts there
  // is taken; at the end parameter it is the last one.
  deriv = at(pts, i + 1) - at(pts, i);
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  AcGeVector3d first;
  // The first derivative is asked for only to check the parameter and the geometry; on straight
  // segments the second one is zero.
  Acad::ErrorStatus es = getFirstDeriv(param, first);
  if (es == Acad::eOk)
    deriv = AcGeVector3d::kIdentity;
  return es;
}

// With extend an open polyline goes on along its first and last segment.
Acad::ErrorStatus AcDb3dPolyline::getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                                    Adesk::Boolean extend) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  const unsigned int segs = segments(pts.size());
  if (segs == 0) {
    pointOnCurve = pts[0];
    return Acad::eOk;
  }
  // A negative value marks that there is no candidate yet, as real distances are never below zero.
  double best = -1.0;
  for (unsigned int i = 0; i < segs; ++i) {
    const AcGePoint3d& a = at(pts, i);
    const AcGeVector3d d = at(pts, i + 1) - a;
    const double l2 = d.lengthSqrd();
    double u = l2 > 0.0 ? (givenPoint - a).dotProduct(d) / l2 : 0.0;
    // Only the outer ends of an open polyline are left unclamped. With a single segment both flags
    // hold and it acts as an infinite line: for (0,0) to (1,0) and the point (-2,1), u stays -2
    // and gives (-2,0), where clamping would give (0,0).
    const bool first = extend && !mClosed && i == 0;
    const bool last = extend && !mClosed && i == segs - 1;
    if (!first)
      u = std::max(u, 0.0);
    if (!last)
      u = std::min(u, 1.0);
    const AcGePoint3d p = a + d * u;
    const double dist = p.distanceTo(givenPoint);
    // The strict comparison keeps the earliest segment when two are equally near.
    if (best < 0.0 || dist < best) {
      best = dist;
      pointOnCurve = p;
    }
  }
  return Acad::eOk;
}

// Straight segments stay straight: the projected vertices make the
// projected polyline.
Acad::ErrorStatus AcDb3dPolyline::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                                    AcDbCurve*& projectedCurve) const
{
  // Cleared before the checks, so the caller finds a null pointer when an error is returned.
  projectedCurve = nullptr;
  // A direction perpendicular to the normal runs along the plane, and lines in that direction
  // would not meet it in a point.
  if (!ent::finite(projectionDirection) || projectionDirection.isZeroLength() ||
      projectionDirection.isPerpendicularTo(plane.normal()))
    return Acad::eInvalidInput;
  std::vector<AcGePoint3d> pts = points();
  for (AcGePoint3d& p : pts)
    p = p.project(plane, projectionDirection);
  projectedCurve = newLike(pts, mClosed);
  return Acad::eOk;
}

namespace {

// The lightweight polyline of planar points, in the plane of the normal.
std::unique_ptr<AcDbPolyline> inPlane(const std::vector<AcGePoint3d>& pts, const AcGeVector3d& normal, bool closed)
{
  auto shape = std::make_unique<AcDbPolyline>();
  shape->setNormal(normal);
  const AcGeMatrix3d toPlane = curve::wcsToEcs(normal);
  // All points share one height in the plane's coordinate system, so the first point stands for
  // all. The list must not be empty, and it must have passed planeOf() with this normal.
  shape->setElevation((toPlane * pts.front()).z);
  for (std::size_t i = 0; i < pts.size(); ++i) {
    const AcGePoint3d e = toPlane * pts[i];
    shape->addVertexAt(static_cast<unsigned int>(i), AcGePoint2d(e.x, e.y));
  }
  shape->setClosed(closed);
  return shape;
}

}  // namespace

Acad::ErrorStatus AcDb3dPolyline::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  const auto pts = points();
  if (segments(pts.size()) == 0)
    return Acad::eDegenerateGeometry;
  AcGeVector3d normal;
  bool linear = false;
  // A straight polyline has no single plane and so no defined offset side; it gets a different
  // error from one that leaves its plane.
  if (!planeOf(pts, normal, linear))
    return linear ? Acad::eDegenerateGeometry : Acad::eNotPlanar;
  AcDbVoidPtrArray shapes;
  Acad::ErrorStatus es = inPlane(pts, normal, mClosed)->getOffsetCurves(offsetDist, shapes);
  // The loop runs through all shapes even after an error, because each raw pointer must be taken
  // over by a unique_ptr to be freed.
  for (int k = 0; k < shapes.length(); ++k) {
    std::unique_ptr<AcDbPolyline> shape(static_cast<AcDbPolyline*>(shapes[k]));
    if (es != Acad::eOk)
      continue;
    // An arc segment cannot be expressed by this class, whose segments are all straight.
    if (shape->hasBulges()) {
      es = Acad::eGeneralModelingFailure;  // a round join: no straight offset
      continue;
    }
    std::vector<AcGePoint3d> moved;
    for (unsigned int i = 0; i < shape->numVerts(); ++i) {
      AcGePoint3d p;
      shape->getPointAt(i, p);
      moved.push_back(p);
    }
    offsetCurves.append(newLike(moved, mClosed));
  }
  return es;
}

Acad::ErrorStatus AcDb3dPolyline::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  const auto pts = points();
  const unsigned int segs = segments(pts.size());
  if (segs == 0)
    return Acad::eDegenerateGeometry;
  // The cuts may come in any order and may repeat; they are checked and clamped here, then sorted
  // and merged. Merging depends on the sort, as it compares neighbours only and expects b >= a.
  std::vector<double> cuts;
  for (int i = 0; i < params.length(); ++i) {
    if (!std::isfinite(params[i]) || params[i] < -kParamTol || params[i] > segs + kParamTol)
      return Acad::eInvalidInput;
    cuts.push_back(std::min(std::max(params[i], 0.0), static_cast<double>(segs)));
  }
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [](double a, double b) { return b - a < kParamTol; }), cuts.end());
  // Accepts parameters up to twice the segment count, because the last piece of a closed polyline
  // runs on past the seam. At the end of an open one the next point wraps to the first, but its
  // weight t - base is 0, so the last vertex comes out.
  auto pointAt = [&](double t) {
    const double base = std::min(std::floor(t), static_cast<double>(segs) * 2 - 1);
    const auto i = static_cast<std::size_t>(base);
    return at(pts, i) + (at(pts, i + 1) - at(pts, i)) * (t - base);
  };
  // The two cut points with the vertices between them: 0.5 to 2.5 gives the point at 0.5, vertices
  // 1 and 2, and the point at 2.5. The tolerance keeps a vertex that coincides with a cut from
  // appearing twice.
  auto piece = [&](double from, double to) {
    std::vector<AcGePoint3d> out{pointAt(from)};
    for (double v = std::floor(from) + 1.0; v < to - kParamTol; v += 1.0)
      if (v > from + kParamTol)
        out.push_back(at(pts, static_cast<std::size_t>(v)));
    out.push_back(pointAt(to));
    return out;
  };
  std::vector<std::pair<double, double>> ranges;
  if (mClosed) {
    // On a closed polyline the end parameter is the same place as 0, so a cut there is moved to 0
    // unless one exists already. With 4 segments, cuts 1 and 4 become 0 and 1 and give the pieces
    // 0 to 1 and 1 to 4.
    if (!cuts.empty() && cuts.back() > segs - kParamTol) {
      cuts.pop_back();
      if (cuts.empty() || cuts.front() > kParamTol)
        cuts.insert(cuts.begin(), 0.0);
    }
    if (cuts.empty())
      return Acad::eInvalidInput;
    // Each piece runs to the next cut, and the last one round the seam to the first cut plus one
    // lap. A single cut at 1.5 on 4 segments gives one open piece from 1.5 to 5.5.
    for (std::size_t i = 0; i < cuts.size(); ++i)
      ranges.emplace_back(cuts[i], i + 1 < cuts.size() ? cuts[i + 1] : cuts.front() + segs);
  } else {
    // Cuts at the ends of an open polyline divide nothing and are dropped: 0, 1.5 and 3 on 3
    // segments give two pieces, 0 to 1.5 and 1.5 to 3. Without an inner cut the result is one copy
    // of the whole.
    std::vector<double> bounds{0.0};
    for (double c : cuts)
      if (c > kParamTol && c < segs - kParamTol)
        bounds.push_back(c);
    bounds.push_back(segs);
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i)
      ranges.emplace_back(bounds[i], bounds[i + 1]);
  }
  // Pieces are always open, even when cut from a closed polyline, and belong to the caller.
  for (const auto& r : ranges)
    curveSegments.append(newLike(piece(r.first, r.second), false));
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::extend(double newParam)
{
  auto pts = points();
  const unsigned int segs = segments(pts.size());
  if (mClosed)
    return Acad::eNotApplicable;
  if (segs == 0)
    return Acad::eDegenerateGeometry;
  // Only parameters beyond an end are accepted, so this method lengthens the polyline and does not
  // trim it.
  if (!std::isfinite(newParam) || (newParam >= 0.0 && newParam <= segs))
    return Acad::eInvalidInput;
  // The end vertex itself moves along its segment's line and no vertex is added, so the end
  // parameter is still the segment count afterwards. With 2 segments, 2.5 puts the last vertex at
  // 1.5 times the length of the last segment, measured from vertex 1.
  if (newParam < 0.0)
    pts.front() = pts[0] + (pts[1] - pts[0]) * newParam;
  else
    pts.back() = pts[segs - 1] + (pts[segs] - pts[segs - 1]) * (newParam - (segs - 1));
  return setPoints(pts);
}

Acad::ErrorStatus AcDb3dPolyline::extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint)
{
  const auto pts = points();
  const unsigned int segs = segments(pts.size());
  if (mClosed)
    return Acad::eNotApplicable;
  if (segs == 0)
    return Acad::eDegenerateGeometry;
  const std::size_t k = extendStart ? 0 : segs - 1;
  const AcGeVector3d d = pts[k + 1] - pts[k];
  if (d.isZeroLength())
    return Acad::eDegenerateGeometry;
  // Projects the point onto the line of the end segment and accepts it only if it lies on that
  // line within tolerance. For the end of a 2-segment polyline k is 1, so u = 1.5 becomes
  // parameter 2.5 for the other overload.
  const double u = (toPoint - pts[k]).dotProduct(d) / d.lengthSqrd();
  if (!(pts[k] + d * u).isEqualTo(toPoint))
    return Acad::eInvalidInput;
  return extend(k + u);
}

Acad::ErrorStatus AcDb3dPolyline::getArea(double& area) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eDegenerateGeometry;
  AcGeVector3d normal;
  bool linear = false;
  // Straight, single-point and coinciding vertices enclose nothing and report 0 as a success; only
  // a polyline that leaves its plane is an error.
  if (!planeOf(pts, normal, linear)) {
    if (!linear)
      return Acad::eNotPlanar;
    area = 0.0;
    return Acad::eOk;
  }
  // Closed for the calculation whatever mClosed says: an open polyline is measured as if a segment
  // joined its last point to its first.
  return inPlane(pts, normal, true)->getArea(area);
}

// Vertex order turned round; a closed polyline keeps its first vertex.
Acad::ErrorStatus AcDb3dPolyline::reverseCurve()
{
  auto pts = points();
  // Nothing to turn round, but the caller still learns whether the polyline was open for write.
  if (pts.size() < 2)
    return isWriteEnabled() ? Acad::eOk : Acad::eNotOpenForWrite;
  // Closed A, B, C, D becomes A, D, C, B, so parameter 0 stays at the same place; open it becomes
  // D, C, B, A. The positions change hands between the vertex entities, which keep their ids and
  // their order.
  if (mClosed)
    std::reverse(pts.begin() + 1, pts.end());
  else
    std::reverse(pts.begin(), pts.end());
  return setPoints(pts);
}

// Entity protocol.

Adesk::Boolean AcDb3dPolyline::isPlanar() const
{
  AcGeVector3d normal;
  bool linear = false;
  // A straight polyline fits in many planes and counts as planar, and so does an empty one.
  return planeOf(points(), normal, linear) || linear;
}

Acad::ErrorStatus AcDb3dPolyline::getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const
{
  const auto pts = points();
  if (pts.empty()) {
    planarity = AcDb::kNonPlanar;
    return Acad::eDegenerateGeometry;
  }
  AcGeVector3d normal;
  bool linear = false;
  if (planeOf(pts, normal, linear)) {
    plane.set(pts.front(), normal);
    planarity = AcDb::kPlanar;
    return Acad::eOk;
  }
  if (linear) {
    // Finds the direction of the line from a vertex that differs from the first. A perpendicular
    // to it then serves as the normal of one of the many planes through the line; if all vertices
    // coincide, the Z axis does.
    AcGeVector3d d;
    for (const AcGePoint3d& p : pts)
      if (!(p - pts.front()).isZeroLength())
        d = p - pts.front();
    plane.set(pts.front(), d.isZeroLength() ? AcGeVector3d::kZAxis : d.perpVector().normal());
    planarity = AcDb::kLinear;
    return Acad::eOk;
  }
  planarity = AcDb::kNonPlanar;
  return Acad::eNotPlanar;
}

Adesk::Boolean AcDb3dPolyline::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  if (worldDraw == nullptr)
    return Adesk::kTrue;
  std::vector<AcGePoint3d> pts = points();
  if (pts.empty())
    return Adesk::kTrue;
  // A single vertex is passed on as two equal points, a line of no length, and a closed polyline
  // repeats its first point because the drawing call does not close the shape itself.
  if (pts.size() == 1)
    pts.push_back(pts.front());
  else if (mClosed)
    pts.push_back(pts.front());
  worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(pts.size()), pts.data());
  return Adesk::kTrue;
}

Acad::ErrorStatus AcDb3dPolyline::subGetGeomExtents(AcDbExtents& extents) const
{
  const auto pts = points();
  if (pts.empty())
    return Acad::eInvalidExtents;
  // Built up apart, so that extents is written only on success.
  AcDbExtents box;
  for (const AcGePoint3d& p : pts)
    box.addPoint(p);
  extents = box;
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subTransformBy(const AcGeMatrix3d& xform)
{
  if (!isWriteEnabled())
    return Acad::eNotOpenForWrite;
  // The vertices are moved through the same read and write path as the other edits. Straight
  // segments stay straight under the matrix, so moving the corners is enough.
  auto pts = points();
  for (AcGePoint3d& p : pts)
    p.transformBy(xform);
  return setPoints(pts);
}

Acad::ErrorStatus AcDb3dPolyline::subExplode(AcDbVoidPtrArray& entitySet) const
{
  const auto pts = points();
  for (unsigned int i = 0; i < segments(pts.size()); ++i) {
    // Segments between equal points would make lines of no length and are left out, so there may
    // be fewer lines than segments. The closing segment of a closed polyline becomes a line too.
    if (at(pts, i).isEqualTo(at(pts, i + 1)))
      continue;
    auto* line = new AcDbLine(at(pts, i), at(pts, i + 1));
    line->setPropertiesFrom(this);
    entitySet.append(line);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker, const AcGePoint3d& pickPoint,
                                                    const AcGePoint3d& lastPoint, const AcGeMatrix3d&,
                                                    AcGePoint3dArray& snapPoints, AcDbIntArray&) const
{
  const auto pts = points();
  AcGePoint3d p;
  // Near measures from the pick point, perpendicular from the last point. Midpoints include the
  // closing segment. Other modes add no point and still return success.
  switch (osnapMode) {
  case AcDb::kOsModeEnd:
    for (const AcGePoint3d& q : pts)
      snapPoints.append(q);
    break;
  case AcDb::kOsModeMid:
    for (unsigned int i = 0; i < segments(pts.size()); ++i)
      snapPoints.append(at(pts, i) + (at(pts, i + 1) - at(pts, i)) * 0.5);
    break;
  case AcDb::kOsModeNear:
    if (getClosestPointTo(pickPoint, p) == Acad::eOk)
      snapPoints.append(p);
    break;
  case AcDb::kOsModePerp:
    if (getClosestPointTo(lastPoint, p) == Acad::eOk)
      snapPoints.append(p);
    break;
  default: break;
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                   AcDbIntArray&) const
{
  // One grip for each vertex, in vertex order: subMoveGripPointsAt() relies on the grip index
  // being the index in points().
  for (const AcGePoint3d& p : points()) {
    gripPoints.append(p);
    osnapModes.append(AcDb::kOsModeEnd);
  }
  return Acad::eOk;
}

Acad::ErrorStatus AcDb3dPolyline::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  if (!ent::finite(offset))
    return Acad::eInvalidInput;
  auto pts = points();
  // All indices are checked before the first point moves, so a bad one leaves the polyline
  // unchanged.
  for (int i = 0; i < indices.length(); ++i)
    if (indices[i] < 0 || static_cast<std::size_t>(indices[i]) >= pts.size())
      return Acad::eInvalidIndex;
  // An index listed twice receives the offset twice.
  for (int i = 0; i < indices.length(); ++i)
    pts[static_cast<std::size_t>(indices[i])] += offset;
  return setPoints(pts);
}

// Filing.

Acad::ErrorStatus AcDb3dPolyline::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbCurve::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, curve::kFieldsVersion)) != Acad::eOk)
      return es;
    Adesk::Int16 type = 0;
    bool closed = false;
    filer->readInt16(&type);
    filer->readBool(&closed);
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    // Checked before the vertices are read, and the two members are assigned after them, so a
    // failure in either step keeps the old kind and closed state.
    if (type < AcDb::k3dSimplePoly || type > AcDb::k3dCubicSplinePoly)
      return Acad::eDwgObjectImproperlyRead;
    if ((es = mVertices->dwgIn(this, filer, &makeVertex)) != Acad::eOk)
      return es;
    mType = static_cast<AcDb::Poly3dType>(type);
    mClosed = closed;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDb3dPolyline::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // Version, kind, closed state and then the vertices: dwgInFields reads them in this order.
  filer->writeInt16(curve::kFieldsVersion);
  filer->writeInt16(static_cast<Adesk::Int16>(mType));
  filer->writeBool(mClosed);
  if ((es = filer->filerStatus()) != Acad::eOk)
    return es;
  return mVertices->dwgOut(filer);
}

// The POLYLINE groups of a 3D polyline (flags: 8 a 3D polyline, 1 closed,
// 4 spline fit with 75 its kind); its VERTEX entities and the end of the
// sequence follow it in a drawing file as entities of their own.
Acad::ErrorStatus AcDb3dPolyline::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbCurve::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeString(AcDb::kDxfSubclass, L"AcDb3dPolyline");
  // The position in this group carries no geometry, since the coordinates are in the vertex
  // records.
  filer->writePoint3d(AcDb::kDxfXCoord, AcGePoint3d::kOrigin);
  // An open simple polyline gives 8, a closed one 9, and a closed cubic spline kind 13 (8 + 1 +
  // 4), followed by group 75 with the value 6.
  const int flags = 8 | (mClosed ? 1 : 0) | (mType != AcDb::k3dSimplePoly ? 4 : 0);
  filer->writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(flags));
  if (mType != AcDb::k3dSimplePoly)
    filer->writeInt16(curve::code(75), static_cast<Adesk::Int16>(mType == AcDb::k3dQuadSplinePoly ? 5 : 6));
  return filer->filerStatus();
}

Acad::ErrorStatus AcDb3dPolyline::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbCurve::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  namespace dxf = plat::db::dxf;
  // Stands in for a missing group 70, which then reads as an open simple polyline and passes the
  // check below.
  int flags = 8;
  int smooth = 0;
  // The origin, "vertices follow", widths and normal do not apply.
  es = dxf::readSubclass(filer, L"AcDb3dPolyline", {{70, &flags}, {75, &smooth}});
  if (es != Acad::eOk)
    return es;
  // Bit 8 separates 3D polylines from the other kinds that use the same record, so without it the
  // data is not for this class.
  if ((flags & 8) == 0)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: not a 3D polyline (flags %d)", flags);
  mClosed = (flags & 1) != 0;
  // Group 75 counts only when bit 4 is set. Then 5 means quadratic and any other value, also the
  // default 0, means cubic: flags 13 with 5 give a closed quadratic polyline. The vertices arrive
  // later through takeReadVertex().
  mType = (flags & 4) == 0 ? AcDb::k3dSimplePoly : smooth == 5 ? AcDb::k3dQuadSplinePoly : AcDb::k3dCubicSplinePoly;
  return Acad::eOk;
}
