// The rectangle under the host's edits: grips and stretch points that keep
// it rectangular, the centre snap, offset, split, explode, its drawing and
// proxy graphics, and the drawing's collection of rectangles that gained
// vertices.
#include "KRV_CRectangle.h"

#include "KRV_CGripAppData.h"
#include "KRV_CSaveProxyDbx.h"
#include "gm_common.h"

#include "db/dbhostapp.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "ge/geline2d.h"
#include "ge/gemat3d.h"

#include <set>
#include <vector>

using krv::gm::checkStatus;

// One set per drawing, of bare pointers: it neither owns the rectangles nor keeps them open.
// subViewportDraw() adds to it while drawing, getCollected4Explode() hands it out, and
// clearCollected4Explode() empties it as a whole.
KRV_CDocData<std::set<const KRV_CRectangle*>> KRV_CRectangle::ms_Collected4Explode{
    std::set<const KRV_CRectangle*>()};

namespace {

constexpr const char* kSrc = "gm/dbx/src/krv_rect";

// The distinct numbers of [0, count) among the given ones, ascending.
std::set<int> selected(const AcDbIntArray& numbers, int count)
{
  // The set sorts and drops repeats, so a grip named twice is moved once. With count 9, the
  // numbers 5, 2, 5, 9, -1 give 2 and 5.
  std::set<int> s;
  for (int i = 0; i < numbers.length(); ++i)
    if (numbers[i] >= 0 && numbers[i] < count) s.insert(numbers[i]);
  return s;
}

// A new polyline through the points (own coordinates of `from`), with its
// plane and properties.
AcDbPolyline* pieceOf(const KRV_CRectangle& from, const std::vector<AcGePoint2d>& points, bool closed)
{
  // The polyline is new and belongs to no drawing yet; the callers append it to the host's array,
  // which passes it on. Each vertex gets bulge 0, so the piece has straight segments only.
  auto* piece = new AcDbPolyline(static_cast<unsigned>(points.size()));
  for (unsigned i = 0; i < points.size(); ++i) piece->addVertexAt(i, points[i], 0.0, -1.0, -1.0, 0);
  piece->setClosed(closed ? Adesk::kTrue : Adesk::kFalse);
  // The points are two-dimensional, so the piece lies in the right place only once it has the
  // normal and elevation of the rectangle they were measured in.
  piece->setNormal(from.normal());
  piece->setElevation(from.elevation());
  checkStatus(piece->setPropertiesFrom(&from), kSrc, __LINE__);
  return piece;
}

}  // namespace

void KRV_CRectangle::addCollected4Explode(const KRV_CRectangle* rect)
{
  AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  // A rectangle of any drawing but the working one is left out, as is one that is in no drawing at
  // all.
  if (rect && db && rect->database() == db) ms_Collected4Explode.get(db).insert(rect);
}

void KRV_CRectangle::clearCollected4Explode() { ms_Collected4Explode.get().clear(); }

const std::set<const KRV_CRectangle*>& KRV_CRectangle::getCollected4Explode() { return ms_Collected4Explode.get(); }

Acad::ErrorStatus KRV_CRectangle::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                   const int gripSize, const AcGeVector3d& curViewDir,
                                                   const int bitflags) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    if (!rectangleMode()) {
      AcDbPolyline::subGetGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
      return Acad::eOk;
    }
    if (ms_pProtExt) {
      ms_pProtExt->getGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags);
      return Acad::eOk;
    }
    AcGePoint3d w[4];
    worldCorners(w);
    // The order of appending is the numbering that subMoveGripPointsAt() relies on: corners 0 to
    // 3, edges 4 to 7, centre 8. Change both together.
    for (const AcGePoint3d& p : w) krvAddGripPoint(grips, p, 0);
    AcGePoint3dArray edges;
    getEdgePoints3d(edges);
    for (int k = 0; k < edges.length(); ++k) krvAddGripPoint(grips, edges[k], 0);
    AcGePoint3d centre;
    // The centre comes last, so leaving it out when there is none does not shift the other
    // numbers.
    if (getCenterPoint3d(centre)) krvAddGripPoint(grips, centre, 0);
    return Acad::eOk;
  });
}

// Edge `edge` dragged by the offset: only the part across the edge counts,
// the opposite edge stays.
void KRV_CRectangle::moveEdge(int edge, const AcGeVector3d& offset, int selector)
{
  AcGePoint2d v[4];
  corners(v);
  AcGePoint3dArray edges;
  getEdgePoints3d(edges);
  const AcGePoint2d m = toOwn(edges[edge] + offset);
  // The dragged edge runs from v[edge] to v[edge + 1]; b and c are the ends of the opposite edge,
  // which stays. For edge 0 these are v[0], v[3] and v[2].
  const AcGePoint2d a = v[edge], b = v[(edge + 3) % 4], c = v[(edge + 2) % 4];
  AcGePoint2d x = m;
  // A side of zero length gives no direction for a line, so the dragged point is then used as it
  // is.
  if (!(a - b).isZeroLength() && !(b - c).isZeroLength()) {
    AcGePoint2d hit;
    // The corner a slides along its own side until level with the dragged point. With corners
    // (0,0), (4,0), (4,2), (0,2), edge 0 gripped at (2,0) and offset (1,-1), m is (3,-1) and the
    // hit is (0,-1): the sideways 1 is lost.
    if (AcGeLine2d(b, a - b).intersectWith(AcGeLine2d(m, b - c), hit)) x = hit;
  }
  set3pDir(c, b, x, 0, selector);
}

Acad::ErrorStatus KRV_CRectangle::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                      const AcGeVector3d& offset, const int bitflags)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    AcDbIntArray numbers;
    krvCopyAppData2IntArray(gripAppData, numbers);
    if (ms_pProtExt) return ms_pProtExt->moveGripPointsAt(this, numbers, offset, bitflags, gripAppData);
    if (!rectangleMode()) {
      AcDbPolyline::subMoveGripPointsAt(gripAppData, offset, bitflags);
      return Acad::eOk;
    }
    // Grips are moved one after another in ascending order, and each move reads the corners again,
    // so it starts from the rectangle the previous one left.
    for (int grip : selected(numbers, 9)) {
      if (grip == 8) {
        checkStatus(transformBy(AcGeMatrix3d::translation(offset)), kSrc, __LINE__);
      } else if (grip >= 4) {
        moveEdge(grip - 4, offset, grip);
      } else {
        AcGePoint2d v[4];
        corners(v);
        AcGePoint3d w[4];
        worldCorners(w);
        // The corner diagonally across is handed on unchanged, followed by a neighbour and the
        // dragged corner. For grip 0 these are v[2], v[3] and the new place of v[0]. The offset is
        // in world coordinates, so it is added there before toOwn() brings the point back.
        set3pDir(v[(grip + 2) % 4], v[(grip + 3) % 4], toOwn(w[grip] + offset), 0, grip);
      }
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRectangle::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    getEdgePoints3d(stretchPoints);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRectangle::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    if (!rectangleMode()) {
      AcDbPolyline::subMoveStretchPointsAt(indices, offset);
      return Acad::eOk;
    }
    // A stretch index is the edge's place in getEdgePoints3d(), the list that
    // subGetStretchPoints() hands out.
    for (int i : selected(indices, 4)) moveEdge(i, offset, i);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRectangle::subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                                    const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                                    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                                    AcDbIntArray& geomIds) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Without a selection mark no snap point is offered, not even the centre.
    if (gsSelectionMark == 0) return Acad::eOk;
    const Acad::ErrorStatus es = AcDbPolyline::subGetOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                                                 viewXform, snapPoints, geomIds);
    // The centre is added to whatever the polyline itself found, and the status returned is still
    // the polyline's.
    if (osnapMode == AcDb::kOsModeCen) {
      AcGePoint3d centre = AcGePoint3d::kOrigin;
      getCenterPoint3d(centre);
      snapPoints.append(centre);
    }
    return es;
  });
}

Acad::ErrorStatus KRV_CRectangle::getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    if (!rectangleMode()) {
      AcDbPolyline::getOffsetCurves(offsetDist, offsetCurves);
      return Acad::eOk;
    }
    AcGePoint2d v[4];
    corners(v);
    double d = offsetDist;
    if (2.0 * d >= v[0].distanceTo(v[3]) || 2.0 * d >= v[0].distanceTo(v[1])) return Acad::eInvalidInput;
    AcGeVector2d u = v[3] - v[0], w = v[1] - v[0];
    u.normalize();
    w.normalize();
    // The sign of the cross product tells which way the corners run. Clockwise corners move inward
    // for a positive distance; for the other direction d is negated, so the same distance moves
    // them outward.
    if (u.x * w.y - u.y * w.x < 0.0) d = -d;
    // Each corner moves by d along both of its sides. Corners (0,0), (0,2), (4,2), (4,0) and
    // distance 0.5 give (0.5,0.5), (0.5,1.5), (3.5,1.5), (3.5,0.5).
    auto* rect = new KRV_CRectangle(v[0] + d * (u + w), v[1] + d * (u - w), v[2] - d * (u + w), v[3] + d * (w - u), 0);
    rect->setNormal(normal());
    rect->setElevation(elevation());
    checkStatus(rect->setPropertiesFrom(this), kSrc, __LINE__);
    offsetCurves.append(rect);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRectangle::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    AcGePoint3d w[4];
    worldCorners(w);
    std::vector<AcGePoint3d> pts{w[0]}, carry;
    double prev = 0.0;
    const int n = params.length();
    // One round per parameter and one more for the rest. The parameters must ascend, because a
    // corner is taken when its distance lies between the previous split and this one. A 4 by 2
    // rectangle with its first side 4 long, split at 0.5 and 2.5, has splits at 2 and 8 and
    // corners at 4, 6 and 10: the pieces are x0, w1, w2, x1 and x1, w3, w0, x0.
    for (int g = 0; g <= n; ++g) {
      // In the last round this bound stands for the end of the outline, so the remaining corners
      // are all taken.
      double dist = 1e9;
      if (g < n) {
        const Acad::ErrorStatus es = getDistAtParam(params[g], dist);
        if (es != Acad::eOk) return es;
      }
      double cum = 0.0;
      for (int i = 1; i <= 3; ++i) {
        cum += w[i - 1].distanceTo(w[i]);
        if (prev <= cum && cum <= dist) pts.push_back(w[i]);
      }
      AcGePoint3d x;
      if (g == n) {
        // The outline is closed, so its start is no cut: the last piece runs on through w[0] to
        // the first split point.
        pts.insert(pts.end(), carry.begin(), carry.end());
      } else {
        const Acad::ErrorStatus es = getPointAtParam(params[g], x);
        if (es != Acad::eOk) return es;
        pts.push_back(x);
      }
      if (g == 0) {
        // The stretch before the first split is kept back for the last round, so n parameters give
        // n pieces and none gives no piece.
        carry = pts;
      } else {
        std::vector<AcGePoint2d> own;
        for (const AcGePoint3d& p : pts) own.push_back(toOwn(p));
        curveSegments.append(pieceOf(*this, own, false));
      }
      // The next piece begins where this one ended.
      pts.assign(1, x);
      prev = dist;
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CRectangle::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // The parameters keep the order of the points, so the points must be given in order along the
    // outline.
    AcGeDoubleArray params;
    for (int i = 0; i < points.length(); ++i) {
      double t = 0.0;
      getParamAtPoint(points[i], t);
      params.append(t);
    }
    return getSplitCurves(params, curveSegments);
  });
}

Acad::ErrorStatus KRV_CRectangle::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    // Every vertex goes into the one closed polyline, including those beyond the four corners.
    std::vector<AcGePoint2d> points(numVerts());
    for (unsigned i = 0; i < numVerts(); ++i) checkStatus(getPointAt(i, points[i]), kSrc, __LINE__);
    entitySet.append(pieceOf(*this, points, true));
    return Acad::eOk;
  });
}

// The segments of the polyline: arcs through their middle, lines as two-point polylines.
namespace {
void drawSegments(const AcDbPolyline& pl, AcGiGeometry& geometry)
{
  const unsigned n = pl.numVerts();
  if (n < 2) return;
  // A closed polyline has one segment more, from the last vertex back to vertex 0.
  const unsigned segments = pl.isClosed() ? n : n - 1;
  AcGeMatrix3d ecs;
  pl.getEcs(ecs);
  for (unsigned i = 0; i < segments; ++i) {
    const unsigned j = (i + 1) % n;
    AcGePoint2d a, b;
    pl.getPointAt(i, a);
    pl.getPointAt(j, b);
    const AcGePoint3d start = AcGePoint3d(a.x, a.y, pl.elevation()).transformBy(ecs);
    const AcGePoint3d end = AcGePoint3d(b.x, b.y, pl.elevation()).transformBy(ecs);
    double bulge = 0.0;
    pl.getBulgeAt(i, bulge);
    if (bulge != 0.0) {
      double t0 = 0.0, t1 = 0.0;
      pl.getParamAtPoint(start, t0);
      pl.getParamAtPoint(end, t1);
      // Vertex 0 ends the closing segment but has parameter 0. With four vertices, segment 3 would
      // get its middle at 1.5, on another segment; with 4 as the end it gets 3.5.
      if (j == 0) t1 = static_cast<double>(n);
      AcGePoint3d mid;
      pl.getPointAtParam((t0 + t1) / 2.0, mid);
      geometry.circularArc(start, mid, end);
    } else {
      const AcGePoint3d line[2] = {start, end};
      geometry.polyline(2, line);
    }
  }
}
}  // namespace

Adesk::Boolean KRV_CRectangle::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  // False makes the host go on to subViewportDraw(), which does the drawing. While proxy graphics
  // are saved the answer is true, and saveAs() supplies them.
  return worldDraw->regenType() == kAcGiSaveWorldDrawForProxy ? Adesk::kTrue : Adesk::kFalse;
}

void KRV_CRectangle::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    // Collecting comes before the abort test, so a regeneration that is broken off still records
    // the rectangle.
    if (numVerts() > 4 && !isNewObject()) addCollected4Explode(this);
    if (viewportDraw->regenAbort()) return;
    const int type = viewportDraw->regenType();
    if ((type >= 2 && type <= 6) || (type >= 11 && type <= 15)) drawSegments(*this, viewportDraw->geometry());
  } catch (...) {
  }
}

void KRV_CRectangle::saveAs(AcGiWorldDraw* mode, AcDb::SaveType)
{
  try {
    // The proxy shows the same segments as the viewport, and nothing at all when saving proxies is
    // switched off.
    if (krv_getSaveProxy()) drawSegments(*this, mode->geometry());
  } catch (...) {
  }
}
