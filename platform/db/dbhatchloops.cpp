// The loops of hatches: polyline and edge loops, loops from boundary
// objects, and following the boundary objects.
#include "db/dbhatch.h"

#include "db/dbopen.h"
#include "ge/gearc2d.h"
#include "ge/geell2d.h"
#include "ge/geintrvl.h"
#include "ge/gelnsg2d.h"
#include "hatchloop.h"

#include <algorithm>
#include <cmath>

namespace chain = plat::db::chain;

// Loops.

chain::Chain AcDbHatch::Loop::chain() const
{
  // Only edge loops ever fill the cache. A polyline loop rebuilds its pieces on each call, while
  // an edge loop keeps the first result, so its edges must be complete before the first call.
  if (pieceCacheValid)
    return pieceCache;
  chain::Chain pieces;
  if (polyline) {
    const std::size_t n = vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      // The modulo joins the last vertex back to the first: four vertices give four pieces, the
      // last running from vertices[3] to vertices[0]. A vertex without a stored bulge starts a
      // straight piece.
      const AcGePoint2d& a = vertices[i];
      const AcGePoint2d& b = vertices[(i + 1) % n];
      // Coinciding neighbours would give a piece without length, so they are skipped; a lone
      // vertex still yields its one piece.
      if (a == b && n > 1)
        continue;
      pieces.push_back({a, b, i < bulges.size() ? bulges[i] : 0.0});
    }
    return pieces;
  }
  for (const auto& edge : edges)
    plat::db::hatch::appendEdgePieces(*edge, pieces);
  pieceCache = pieces;
  pieceCacheValid = true;
  return pieces;
}

// Lines and circular arcs go through their chain pieces, while elliptical and spline edges are
// integrated directly rather than summed over the many short steps appendEdgePieces would make. A
// single edge's term depends on where the origin lies; only the sum over a closed loop is an area,
// positive when the loop runs counterclockwise.
double AcDbHatch::Loop::signedArea() const
{
  if (polyline)
    return chain::signedArea(chain());
  double area = 0.0;
  for (const auto& edge : edges) {
    if (edge->type() != AcGe::kEllipArc2d && edge->type() != AcGe::kNurbCurve2d) {
      chain::Chain pieces;
      plat::db::hatch::appendEdgePieces(*edge, pieces);
      area += chain::signedArea(pieces);  // the pieces' terms add up over a loop
      continue;
    }
    // Half the integral of x dy - y dx along the edge (Gauss-Legendre).
    static constexpr double gx[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                     0.9602898564975363};
    // Only the positive half of the symmetric nodes is listed; the inner loop below evaluates each
    // at c - h * gx and c + h * gx, making an eight-point rule whose weights add up to 2.
    static constexpr double gw[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                     0.1012285362903763};
    AcGeInterval iv;
    edge->getInterval(iv);
    const double lo = iv.lowerBound(), hi = iv.upperBound();
    const auto f = [&edge](double t) {
      // Order 1 makes evalPoint fill d[0] with the first derivative by the parameter, which stands
      // for dx and dy in the integral.
      AcGeVector2dArray d;
      const AcGePoint2d p = edge->evalPoint(t, 1, d);
      return 0.5 * (p.x * d[0].y - p.y * d[0].x);
    };
    // Each edge is evaluated 256 * 8 = 2048 times, whatever its size or shape.
    constexpr int kPieces = 256;
    for (int i = 0; i < kPieces; ++i) {
      const double a = lo + (hi - lo) * i / kPieces, b = lo + (hi - lo) * (i + 1) / kPieces;
      const double c = 0.5 * (a + b), h = 0.5 * (b - a);
      for (int k = 0; k < 4; ++k)
        area += h * gw[k] * (f(c - h * gx[k]) + f(c + h * gx[k]));
    }
  }
  return area;
}

// Edges are cloned, so the two loops never share a curve. Neither the cached pieces nor the curves
// in edgeView are carried over; pointers handed out by getLoopAt keep referring to the original
// loop.
std::unique_ptr<AcDbHatch::Loop> AcDbHatch::Loop::copy() const
{
  auto result = std::make_unique<Loop>();
  result->type = type;
  result->polyline = polyline;
  result->vertices = vertices;
  result->bulges = bulges;
  for (const auto& e : edges)
    result->edges.emplace_back(static_cast<AcGeCurve2d*>(e->copy()));
  result->edgeTypes = edgeTypes;
  result->ids = ids;
  return result;
}

namespace plat::db::hatch {

// Appends to pieces without clearing it, so that chain() can gather a whole loop edge by edge. An
// edge of a type not handled here adds nothing.
void appendEdgePieces(const AcGeCurve2d& edge, chain::Chain& pieces)
{
  if (edge.type() == AcGe::kLineSeg2d) {
    const auto& line = static_cast<const AcGeLineSeg2d&>(edge);
    pieces.push_back({line.startPoint(), line.endPoint(), 0.0});
    return;
  }
  if (edge.type() == AcGe::kEllipArc2d || edge.type() == AcGe::kNurbCurve2d) {
    // Straight steps within a ten-millionth of the edge's size.
    AcGeInterval iv;
    edge.getInterval(iv);
    AcGePoint2dArray coarse;
    // The size is the farthest of 17 samples from the first one, not the distance between the
    // ends, which is zero for a closed ellipse or spline.
    edge.getSamplePoints(17, coarse);
    double size = 0.0;
    for (int i = 1; i < coarse.length(); ++i)
      size = std::max(size, coarse[0].distanceTo(coarse[i]));
    AcGePoint2dArray pts;
    AcGeDoubleArray params;
    // An edge 10 units across gets a tolerance of 1e-6. The floor of 1e-300 keeps the tolerance
    // above zero when all the samples coincide.
    edge.getSamplePoints(iv.lowerBound(), iv.upperBound(), std::max(size, 1e-300) * 1e-7, pts, params);
    for (int i = 0; i + 1 < pts.length(); ++i)
      if (pts[i] != pts[i + 1])
        pieces.push_back({pts[i], pts[i + 1], 0.0});
    return;
  }
  if (edge.type() != AcGe::kCircArc2d)
    return;
  const auto& arc = static_cast<const AcGeCircArc2d&>(edge);
  // The bulge is the tangent of a quarter of the sweep, negative for clockwise arcs: a quarter
  // circle gives tan(22.5 degrees), about 0.414, and a half circle gives 1.
  const double sweep = arc.endAng() - arc.startAng();
  const double sign = arc.isClockWise() ? -1.0 : 1.0;
  // A full circle starts and ends at the same point and its bulge would be the tangent of 90
  // degrees, which has no finite value. It is therefore split at the opposite point into two half
  // circles of bulge 1 or -1.
  if (sweep >= 2.0 * M_PI - 1e-12) {
    const AcGePoint2d s = arc.startPoint();
    const AcGePoint2d m = arc.evalPoint(arc.startAng() + M_PI);
    pieces.push_back({s, m, sign});
    pieces.push_back({m, s, sign});
    return;
  }
  pieces.push_back({arc.startPoint(), arc.endPoint(), sign * std::tan(sweep / 4.0)});
}

}  // namespace plat::db::hatch

int AcDbHatch::numLoops() const
{
  assertReadEnabled();
  return static_cast<int>(mLoops.size());
}

// The stored type never carries kPolyline when it comes from the append and insert methods here;
// the bit is added from the loop's own flag. An index out of range yields 0 rather than an error.
Adesk::Int32 AcDbHatch::loopTypeAt(int loopIndex) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return 0;
  const Loop& loop = *mLoops[static_cast<std::size_t>(loopIndex)];
  return loop.polyline ? (loop.type | kPolyline) : loop.type;
}

namespace {

// Checks and builds the loop without touching the hatch; `loop` is set only on success. Bulges may
// be left out altogether, otherwise there must be one for each vertex.
Acad::ErrorStatus makePolylineLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                   const AcGeDoubleArray& bulges, std::unique_ptr<AcDbHatch::Loop>& loop)
{
  if (vertices.length() < 2 || (bulges.length() != 0 && bulges.length() != vertices.length()))
    return Acad::eInvalidInput;
  auto result = std::make_unique<AcDbHatch::Loop>();
  result->type = loopType & ~AcDbHatch::kPolyline;
  result->polyline = true;
  for (int i = 0; i < vertices.length(); ++i) {
    const AcGePoint2d& p = vertices[i];
    const double b = bulges.length() != 0 ? bulges[i] : 0.0;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(b))
      return Acad::eInvalidInput;
    result->vertices.push_back(p);
    result->bulges.push_back(b);
  }
  // A closing vertex equal to the first is implied.
  if (result->vertices.size() > 2 && result->vertices.back() == result->vertices.front()) {
    // The closing vertex goes together with its bulge. A square given as five points keeps four,
    // and the fourth one's bulge shapes the side back to the start.
    result->vertices.pop_back();
    result->bulges.pop_back();
  }
  // Vertices that all coincide give no pieces and are refused. Two distinct vertices are enough,
  // since the way out and the way back count as two pieces: (0,0) and (2,0) with bulges of 1 make
  // a circle.
  if (result->chain().size() < 2 && !(result->chain().size() == 1 && result->chain()[0].bulge != 0.0))
    return Acad::eInvalidInput;
  loop = std::move(result);
  return Acad::eOk;
}

}  // namespace

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                        const AcGeDoubleArray& bulges)
{
  return insertLoopAt(static_cast<int>(mLoops.size()), loopType, vertices, bulges);
}

// An index equal to the number of loops appends; a smaller one moves the later loops up by one.
// The new loop is built before the hatch is opened for change, so refused input leaves it as it
// was.
Acad::ErrorStatus AcDbHatch::insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                          const AcGeDoubleArray& bulges)
{
  if (loopIndex < 0 || loopIndex > static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  std::unique_ptr<Loop> loop;
  const Acad::ErrorStatus es = makePolylineLoop(loopType, vertices, bulges, loop);
  if (es != Acad::eOk)
    return es;
  assertWriteEnabled();
  mLoops.insert(mLoops.begin() + loopIndex, std::move(loop));
  clearHatchLines();
  return Acad::eOk;
}

// On success the hatch takes ownership of the curves, so each must be a separate heap object,
// passed as a pointer to AcGeCurve2d. On an error return the caller still owns them all.
Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                                        const AcGeIntArray& edgeTypes)
{
  if (edgePtrs.length() == 0 || edgePtrs.length() != edgeTypes.length())
    return Acad::eInvalidInput;
  // All edges are checked before the first is taken over, so that a bad one late in the array
  // cannot leave some owned by the hatch and others by the caller.
  for (int i = 0; i < edgePtrs.length(); ++i) {
    const auto* edge = static_cast<const AcGeCurve2d*>(edgePtrs[i]);
    if (edge == nullptr)
      return Acad::eInvalidInput;
    const bool matches = (edgeTypes[i] == kLine && edge->type() == AcGe::kLineSeg2d) ||
                         (edgeTypes[i] == kCirArc && edge->type() == AcGe::kCircArc2d) ||
                         (edgeTypes[i] == kEllArc && edge->type() == AcGe::kEllipArc2d) ||
                         (edgeTypes[i] == kSpline && edge->type() == AcGe::kNurbCurve2d);
    if (!matches)
      return Acad::eInvalidInput;
  }
  assertWriteEnabled();
  auto loop = std::make_unique<Loop>();
  loop->type = loopType & ~kPolyline;
  for (int i = 0; i < edgePtrs.length(); ++i) {
    loop->edges.emplace_back(static_cast<AcGeCurve2d*>(edgePtrs[i]));
    loop->edgeTypes.push_back(edgeTypes[i]);
  }
  mLoops.push_back(std::move(loop));
  clearHatchLines();
  return Acad::eOk;
}

namespace {

// The loop that boundary objects close: a polyline loop for one closed
// polyline, otherwise edges. `entities` holds the objects in id order.
Acad::ErrorStatus loopFromObjects(const std::vector<const AcDbEntity*>& entities, const AcGeVector3d& normal,
                                  std::unique_ptr<AcDbHatch::Loop>& out)
{
  std::vector<chain::Chain> parts;
  bool singlePolyline = false;
  for (const AcDbEntity* entity : entities) {
    chain::Chain pieces;
    bool isPolyline = false;
    const Acad::ErrorStatus es = plat::db::hatch::curvePieces(entity, normal, pieces, isPolyline);
    if (es != Acad::eOk)
      return es;
    // Stays true only for a sole object that is a polyline; a polyline joined with other objects
    // becomes edges.
    singlePolyline = isPolyline && entities.size() == 1;
    parts.push_back(std::move(pieces));
  }
  std::size_t used = 0;
  const std::vector<chain::Chain> loops = chain::closeLoops(parts, 1e-8, used);
  // Exactly one loop must come out and every object must have gone into it: a stray line beside a
  // closed circle is refused, as are two separate circles.
  if (loops.size() != 1 || used != parts.size())
    return Acad::eInvalidInput;  // the objects do not form one closed loop
  auto loop = std::make_unique<AcDbHatch::Loop>();
  if (singlePolyline) {
    loop->polyline = true;
    for (const auto& p : loops[0]) {
      loop->vertices.push_back(p.a);
      loop->bulges.push_back(p.bulge);
    }
  } else {
    // Edges made here are lines and circular arcs only, so the bulge form of getLoopAt can return
    // such a loop too.
    for (const auto& p : loops[0]) {
      if (p.bulge == 0.0) {
        loop->edges.emplace_back(new AcGeLineSeg2d(p.a, p.b));
        loop->edgeTypes.push_back(AcDbHatch::kLine);
      } else {
        loop->edges.emplace_back(new AcGeCircArc2d(p.a, p.b, p.bulge, Adesk::kFalse));
        loop->edgeTypes.push_back(AcDbHatch::kCirArc);
      }
    }
  }
  out = std::move(loop);
  return Acad::eOk;
}

// Opens the objects of ids for read, except `given` (already at hand),
// and closes them again on destruction.
class OpenedObjects {
public:
  OpenedObjects(const std::vector<AcDbObjectId>& ids, const AcDbObject* given) : mStatus(Acad::eOk)
  {
    for (const AcDbObjectId& id : ids) {
      if (given != nullptr && id == given->objectId()) {
        // The given object is used as it stands and kept out of mOpened, so the destructor leaves
        // closing it to whoever opened it.
        mEntities.push_back(AcDbEntity::cast(given));
        if (mEntities.back() == nullptr)
          mStatus = Acad::eInvalidInput;
        continue;
      }
      AcDbEntity* entity = nullptr;
      const Acad::ErrorStatus es = acdbOpenAcDbEntity(entity, id, AcDb::kForRead);
      if (es != Acad::eOk) {
        mStatus = es;
        // The objects opened so far are in mOpened and still get closed by the destructor.
        return;
      }
      mOpened.push_back(entity);
      mEntities.push_back(entity);
    }
  }
  ~OpenedObjects()
  {
    for (AcDbEntity* e : mOpened)
      e->close();
  }
  // A copy would close the same objects a second time.
  OpenedObjects(const OpenedObjects&) = delete;
  OpenedObjects& operator=(const OpenedObjects&) = delete;

  Acad::ErrorStatus status() const { return mStatus; }
  const std::vector<const AcDbEntity*>& entities() const { return mEntities; }

private:
  Acad::ErrorStatus mStatus;
  std::vector<const AcDbEntity*> mEntities;
  std::vector<AcDbEntity*> mOpened;
};

}  // namespace

Acad::ErrorStatus AcDbHatch::appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds)
{
  if (dbObjIds.length() == 0)
    return Acad::eInvalidInput;
  const std::vector<AcDbObjectId> ids(dbObjIds.begin(), dbObjIds.end());
  std::unique_ptr<Loop> loop;
  {
    // The inner scope closes the boundary objects before the hatch is changed.
    const OpenedObjects objects(ids, nullptr);
    if (objects.status() != Acad::eOk)
      return objects.status();
    const Acad::ErrorStatus es = loopFromObjects(objects.entities(), mNormal, loop);
    if (es != Acad::eOk)
      return es;
  }
  assertWriteEnabled();
  loop->type = loopType & ~kPolyline;
  loop->ids = ids;
  mLoops.push_back(std::move(loop));
  clearHatchLines();
  return Acad::eOk;
}

// An associative hatch follows its boundary objects: when one of them
// changes, the loops made from it are made again (pattern lines included);
// a loop the objects no longer close, or an erased boundary object, ends
// the associativity.
void AcDbHatch::modified(const AcDbObject* dbObj)
{
  AcDbEntity::modified(dbObj);
  if (!mAssociative || dbObj == nullptr)
    return;
  std::vector<std::pair<std::size_t, std::unique_ptr<Loop>>> remade;
  bool broken = false;
  for (std::size_t i = 0; i < mLoops.size(); ++i) {
    const Loop& loop = *mLoops[i];
    if (std::find(loop.ids.begin(), loop.ids.end(), dbObj->objectId()) == loop.ids.end())
      continue;
    // The notifying object is passed along so that it is not opened again in the middle of its own
    // notification.
    const OpenedObjects objects(loop.ids, dbObj);
    std::unique_ptr<Loop> fresh;
    if (objects.status() != Acad::eOk || loopFromObjects(objects.entities(), mNormal, fresh) != Acad::eOk) {
      // The loop keeps its last shape and its ids; the search goes on, so other loops using the
      // same object are still remade.
      broken = true;
      continue;
    }
    fresh->type = loop.type;
    fresh->ids = loop.ids;
    remade.emplace_back(i, std::move(fresh));
  }
  if (remade.empty() && !broken)
    return;
  Adesk::Boolean wasWritable = false;
  if (upgradeFromNotify(wasWritable) != Acad::eOk)
    return;
  assertWriteEnabled();
  // Must be read before clearHatchLines, as it decides whether the pattern lines are evaluated
  // again for the new loops.
  const bool hadLines = !mLines.empty();
  for (auto& r : remade)
    mLoops[r.first] = std::move(r.second);
  if (broken)
    mAssociative = false;
  clearHatchLines();
  if (hadLines)
    evaluateHatch();
  recordGraphicsModified();
  downgradeToNotify(wasWritable);
}

// Only the associativity ends; loops, ids and pattern lines stay as they are. An unerase is
// ignored here, so bringing the object back does not restore the link.
void AcDbHatch::erased(const AcDbObject* dbObj, Adesk::Boolean erasing)
{
  AcDbEntity::erased(dbObj, erasing);
  if (!mAssociative || dbObj == nullptr || !erasing)
    return;
  bool boundary = false;
  for (const auto& loop : mLoops)
    boundary = boundary || std::find(loop->ids.begin(), loop->ids.end(), dbObj->objectId()) != loop->ids.end();
  if (!boundary)
    return;
  Adesk::Boolean wasWritable = false;
  if (upgradeFromNotify(wasWritable) != Acad::eOk)
    return;
  assertWriteEnabled();
  mAssociative = false;
  downgradeToNotify(wasWritable);
}

namespace {

// Room for a loop's pieces in an array emptied for them, so that they are
// copied in one pass.
template <class T>
void reserve(AcArray<T>& array, std::size_t count)
{
  if (static_cast<std::size_t>(array.physicalLength()) < count)
    array.setPhysicalLength(static_cast<int>(count));
}

}  // namespace

// An edge loop of lines and arcs is turned into vertices and bulges, so a full circle edge comes
// back as two vertices with a bulge of 1 or -1. When an elliptical or spline edge makes it fail,
// loopType is already set and both arrays are empty.
Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                                       AcGeDoubleArray& bulges) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  const Loop& loop = *mLoops[static_cast<std::size_t>(loopIndex)];
  loopType = loopTypeAt(loopIndex);
  vertices.setLogicalLength(0);
  bulges.setLogicalLength(0);
  if (loop.polyline) {
    reserve(vertices, loop.vertices.size());
    reserve(bulges, loop.vertices.size());
    for (std::size_t i = 0; i < loop.vertices.size(); ++i) {
      vertices.append(loop.vertices[i]);
      bulges.append(loop.bulges[i]);
    }
    return Acad::eOk;
  }
  for (int type : loop.edgeTypes)
    if (type != kLine && type != kCirArc)
      return Acad::eInvalidInput;  // elliptical and spline edges have no bulge form
  const chain::Chain pieces = loop.chain();
  reserve(vertices, pieces.size());
  reserve(bulges, pieces.size());
  for (const auto& piece : pieces) {
    // Only the start of each piece is returned; its end is the next vertex, and the last piece
    // closes on the first.
    vertices.append(piece.a);
    bulges.append(piece.bulge);
  }
  return Acad::eOk;
}

// The curves remain the hatch's own and must not be deleted by the caller, unlike those passed to
// appendLoop. They last no longer than the loop does.
Acad::ErrorStatus AcDbHatch::getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                                       AcGeIntArray& edgeTypes) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  const Loop& loop = *mLoops[static_cast<std::size_t>(loopIndex)];
  loopType = loopTypeAt(loopIndex);
  edgePtrs.setLogicalLength(0);
  edgeTypes.setLogicalLength(0);
  if (!loop.polyline) {
    reserve(edgePtrs, loop.edges.size());
    reserve(edgeTypes, loop.edges.size());
    for (std::size_t i = 0; i < loop.edges.size(); ++i) {
      edgePtrs.append(loop.edges[i].get());
      edgeTypes.append(loop.edgeTypes[i]);
    }
    return Acad::eOk;
  }
  // A polyline loop has no edges of its own, so curves are made for the caller and kept in
  // edgeView. Clearing it ends those from an earlier call on the same loop, whose pointers must no
  // longer be used.
  loop.edgeView.clear();
  const chain::Chain pieces = loop.chain();
  loop.edgeView.reserve(pieces.size());
  reserve(edgePtrs, pieces.size());
  reserve(edgeTypes, pieces.size());
  for (const auto& piece : pieces) {
    if (piece.bulge == 0.0) {
      loop.edgeView.emplace_back(new AcGeLineSeg2d(piece.a, piece.b));
      edgeTypes.append(kLine);
    } else {
      loop.edgeView.emplace_back(new AcGeCircArc2d(piece.a, piece.b, piece.bulge, Adesk::kFalse));
      edgeTypes.append(kCirArc);
    }
    edgePtrs.append(loop.edgeView.back().get());
  }
  return Acad::eOk;
}

// Later loops move down by one index, and curves obtained from the removed loop through getLoopAt
// are gone.
Acad::ErrorStatus AcDbHatch::removeLoopAt(int loopIndex)
{
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  assertWriteEnabled();
  mLoops.erase(mLoops.begin() + loopIndex);
  clearHatchLines();
  return Acad::eOk;
}

// A loop that was not made from boundary objects gives an empty array and still eOk.
Acad::ErrorStatus AcDbHatch::getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& dbObjIds) const
{
  assertReadEnabled();
  if (loopIndex < 0 || loopIndex >= static_cast<int>(mLoops.size()))
    return Acad::eInvalidIndex;
  dbObjIds.setLogicalLength(0);
  for (const auto& id : mLoops[static_cast<std::size_t>(loopIndex)]->ids)
    dbObjIds.append(id);
  return Acad::eOk;
}

// Ids come loop by loop without removing repeats: an object bounding two loops is listed twice.
Acad::ErrorStatus AcDbHatch::getAssocObjIds(AcDbObjectIdArray& dbObjIds) const
{
  assertReadEnabled();
  dbObjIds.setLogicalLength(0);
  for (const auto& loop : mLoops)
    for (const auto& id : loop->ids)
      dbObjIds.append(id);
  return Acad::eOk;
}

