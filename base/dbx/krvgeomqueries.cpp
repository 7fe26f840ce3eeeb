#include "krvgeomqueries.h"

#include "KRV_CGiWorldDraw.h"
#include "krv_basecheck.h"
#include "krvpolyline.h"

#include "dbextents.h"
#include "db/dbarc.h"
#include "db/dbhostapp.h"
#include "db/dbiscustom.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsubeid.h"
#include "gi/gidraw.h"

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

using krv::base::kSrcLibDbx;
using krv::base::raiseAssert;
using krv::base::statusCheck;

namespace {

constexpr double kEps = 2.220446049250313e-10;
constexpr double kTwoPi = 6.283185307179586;

using krv::base::kRegenClosest;
using krv::base::kRegenEdges;
using krv::base::kRegenExtents;
using krv::base::kRegenIntersect;
using krv::base::kRegenSnap;

void modellingCheck(Acad::ErrorStatus es, const char* text, int line)
{
  if (es != Acad::eOk && es != Acad::eGeneralModelingFailure) raiseAssert(text, kSrcLibDbx, line);
}

constexpr const char* kModelling = "es == Acad::eOk || es == Acad::eGeneralModelingFailure";
constexpr const char* kModellingTight = "es==Acad::eOk || es==Acad::eGeneralModelingFailure";

// The host arc of a recorded arc: its angles measured from the arbitrary x
// axis of its normal.
std::unique_ptr<AcDbArc> hostArc(const AcGeCircArc3d& arc)
{
  AcGeCircArc3d copy(arc);
  const AcGeVector3d x = krv_GetArbitraryXAxis(arc.normal());
  const double b = x.angleTo(arc.refVec(), arc.normal());
  copy.setAxes(arc.normal(), x);
  copy.setAngles(arc.startAng() + b, arc.endAng() + b);
  return std::make_unique<AcDbArc>(copy.center(), copy.normal(), copy.radius(), copy.startAng(), copy.endAng());
}

std::unique_ptr<AcDbLine> hostLine(const AcGeLineSeg3d& seg)
{
  return std::make_unique<AcDbLine>(seg.startPoint(), seg.endPoint());
}

}  // namespace

void krv_recordDraw(const AcDbEntity* entity, KRV_CGiWorldDraw& world, AcGiRegenType regenType,
                    Adesk::LongPtr marker, AcGiCommonDraw* pDraw)
{
  auto* drawable = const_cast<AcDbEntity*>(entity);
  if (drawable->worldDraw(&world)) return;
  AcDbObjectId viewportId;
  if (pDraw && pDraw->isKindOf(AcGiViewportDraw::desc()))
    viewportId = static_cast<AcGiViewportDraw*>(pDraw)->viewportObjectId();
  else
    viewportId = KRV_CGiViewportDraw::getCurrentViewportId(acdbHostApplicationServices()->workingDatabase());
  KRV_CGiViewportDraw viewport(viewportId, regenType, 1, marker);
  drawable->viewportDraw(&viewport);
  krv_CopyLinesAndArcs(world, viewport);
}

void krv_CopyLinesAndArcs(KRV_CGiWorldDraw& worldDraw, KRV_CGiViewportDraw& viewportDraw)
{
  KRV_CGiWorldGeometry& to = worldDraw.myGeometry();
  const KRV_CGiViewportGeometry& from = viewportDraw.myGeometry();
  to.getLineSegs().insert(to.getLineSegs().end(), from.getLineSegs().begin(), from.getLineSegs().end());
  to.getCircArcs().insert(to.getCircArcs().end(), from.getCircArcs().begin(), from.getCircArcs().end());
  to.getPoints3d().insert(to.getPoints3d().end(), from.getPoints3d().begin(), from.getPoints3d().end());
}

Acad::ErrorStatus krv_getGeomExtents(const AcDbEntity* pEnt, AcDbExtents& extents, AcGiCommonDraw* pDraw)
{
  KRV_CGiWorldDraw world(kRegenExtents, 1, KRV_CGiCommonDraw::kAllMarkers);
  krv_recordDraw(pEnt, world, kRegenExtents, KRV_CGiCommonDraw::kAllMarkers, pDraw);
  const KRV_CGiWorldGeometry& geometry = world.myGeometry();
  for (const AcGeLineSeg3d& seg : geometry.getLineSegs()) {
    AcDbExtents part;
    statusCheck(hostLine(seg)->getGeomExtents(part), kSrcLibDbx, 756);
    extents.addExt(part);
  }
  for (const AcGeCircArc3d& arc : geometry.getCircArcs()) {
    AcDbExtents part;
    statusCheck(hostArc(arc)->getGeomExtents(part), kSrcLibDbx, 774);
    extents.addExt(part);
  }
  for (const AcGePoint3d& point : geometry.getPoints3d()) extents.addPoint(point);
  return Acad::eOk;
}

Acad::ErrorStatus krv_getClosestPointTo(const AcDbEntity* pEnt, const AcGePoint3d& givenPoint,
                                        AcGePoint3d& pointOnCurve, int extend, AcGiCommonDraw* pDraw)
{
  KRV_CGiWorldDraw world(kRegenClosest, 1, KRV_CGiCommonDraw::kAllMarkers);
  krv_recordDraw(pEnt, world, kRegenClosest, KRV_CGiCommonDraw::kAllMarkers, pDraw);
  const KRV_CGiWorldGeometry& geometry = world.myGeometry();
  double best = DBL_MAX;
  const auto take = [&](const AcGePoint3d& found) {
    const double d = givenPoint.distanceTo(found);
    if (d < best) {
      pointOnCurve = found;
      best = d;
    }
  };
  for (const AcGeLineSeg3d& seg : geometry.getLineSegs()) {
    if (best <= kEps) break;
    AcGePoint3d found;
    statusCheck(hostLine(seg)->getClosestPointTo(givenPoint, found, extend != 0), kSrcLibDbx, 1115);
    take(found);
  }
  for (const AcGeCircArc3d& arc : geometry.getCircArcs()) {
    if (best <= kEps) break;
    AcGePoint3d found;
    if (extend)
      statusCheck(hostArc(arc)->getClosestPointTo(givenPoint, found, true), kSrcLibDbx, 1134);
    else
      found = arc.closestPointTo(givenPoint, AcGeContext::gTol);
    take(found);
  }
  return Acad::eOk;
}

Acad::ErrorStatus krv_getOsnapPoints(const AcDbEntity* pEnt, AcDb::OsnapMode osnapMode, int gsSelectionMark,
                                     const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                     const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                     AcDbIntArray& geomIds, AcGiCommonDraw* pDraw)
{
  KRV_CGiWorldDraw world(kRegenSnap, 1, gsSelectionMark);
  krv_recordDraw(pEnt, world, kRegenSnap, gsSelectionMark, pDraw);
  const KRV_CGiWorldGeometry& geometry = world.myGeometry();
  for (const AcGeLineSeg3d& seg : geometry.getLineSegs()) {
    const Acad::ErrorStatus es = hostLine(seg)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                                               viewXform, snapPoints, geomIds);
    modellingCheck(es, kModelling, 1051);
  }
  for (const AcGeCircArc3d& arc : geometry.getCircArcs()) {
    const Acad::ErrorStatus es = hostArc(arc)->getOsnapPoints(osnapMode, gsSelectionMark, pickPoint, lastPoint,
                                                              viewXform, snapPoints, geomIds);
    if (es != Acad::eOk && es != Acad::eGeneralModelingFailure && es != Acad::eInvalidInput)
      raiseAssert("es == Acad::eOk || es == Acad::eGeneralModelingFailure || es == Acad::eInvalidInput",
                  kSrcLibDbx, 1079);
  }
  return Acad::eOk;
}

Acad::ErrorStatus krv_intersectWith(const AcDbEntity* pEnt, const AcDbEntity* pOther, AcDb::Intersect intType,
                                    AcGePoint3dArray& points, Adesk::Int64 thisGsMarker, Adesk::Int64 otherGsMarker,
                                    AcGiCommonDraw* pDraw)
{
  KRV_CGiWorldDraw world(kRegenIntersect, 1, thisGsMarker);
  krv_recordDraw(pEnt, world, kRegenIntersect, thisGsMarker, pDraw);
  const KRV_CGiWorldGeometry& mine = world.myGeometry();

  if (pOther && acdbIsCustomObject(pOther->objectId())) {
    KRV_CGiWorldDraw otherWorld(kRegenIntersect, 1, otherGsMarker);
    krv_recordDraw(pOther, otherWorld, kRegenIntersect, otherGsMarker, pDraw);
    const KRV_CGiWorldGeometry& theirs = otherWorld.myGeometry();
    for (const AcGeLineSeg3d& a : mine.getLineSegs())
      for (const AcGeLineSeg3d& b : theirs.getLineSegs()) {
        const auto other = hostLine(b);
        statusCheck(hostLine(a)->intersectWith(other.get(), intType, points, 0, 0), kSrcLibDbx, 891);
      }
    for (const AcGeCircArc3d& a : mine.getCircArcs())
      for (const AcGeCircArc3d& b : theirs.getCircArcs()) {
        const auto other = hostArc(b);
        modellingCheck(hostArc(a)->intersectWith(other.get(), intType, points, 0, 0), kModellingTight, 914);
      }
    for (const AcGeLineSeg3d& a : mine.getLineSegs())
      for (const AcGeCircArc3d& b : theirs.getCircArcs()) {
        const auto line = hostLine(a);
        modellingCheck(hostArc(b)->intersectWith(line.get(), intType, points, 0, 0), kModellingTight, 938);
      }
    for (const AcGeLineSeg3d& b : theirs.getLineSegs())
      for (const AcGeCircArc3d& a : mine.getCircArcs()) {
        const auto line = hostLine(b);
        modellingCheck(hostArc(a)->intersectWith(line.get(), intType, points, 0, 0), kModellingTight, 938);
      }
    return Acad::eOk;
  }

  for (const AcGeLineSeg3d& seg : mine.getLineSegs())
    modellingCheck(hostLine(seg)->intersectWith(pOther, intType, points, thisGsMarker, otherGsMarker), kModelling,
                   977);
  for (const AcGeCircArc3d& arc : mine.getCircArcs())
    modellingCheck(hostArc(arc)->intersectWith(pOther, intType, points, thisGsMarker, otherGsMarker), kModelling,
                   989);
  return Acad::eOk;
}

Acad::ErrorStatus krv_GetSubentPathsAtGsMarker(const AcDbEntity* pEnt, AcDbPolyline*& pPline, unsigned long type,
                                               int gsMark, const AcGePoint3d& pickPoint,
                                               const AcGeMatrix3d& viewXform, int& numPaths,
                                               AcDbFullSubentPath*& subentPaths, int numInserts,
                                               AcDbObjectId* entAndInsertStack, AcGiCommonDraw* pDraw)
{
  if (type != AcDb::kEdgeSubentType) return Acad::eOk;
  delete pPline;
  pPline = new AcDbPolyline();
  pPline->setDatabaseDefaults();

  KRV_CGiWorldDraw world(kRegenEdges, 1, gsMark);
  krv_recordDraw(pEnt, world, kRegenEdges, gsMark, pDraw);
  const KRV_CGiWorldGeometry& geometry = world.myGeometry();

  int marker = gsMark;
  if (!geometry.getLineSegs().empty()) {
    const AcGeLineSeg3d& seg = geometry.getLineSegs().front();
    statusCheck(krvAddVertexAt(*pPline, 0, seg.startPoint(), 0.0, -1.0, -1.0), kSrcLibDbx, 1192);
    statusCheck(krvAddVertexAt(*pPline, 1, seg.endPoint(), 0.0, -1.0, -1.0), kSrcLibDbx, 1193);
    marker = 1;
  } else if (!geometry.getCircArcs().empty()) {
    const AcGeCircArc3d& arc = geometry.getCircArcs().front();
    pPline->setNormal(arc.normal());
    const auto host = hostArc(arc);
    AcGePoint3d start, end;
    statusCheck(host->getStartPoint(start), kSrcLibDbx, 1212);
    statusCheck(host->getEndPoint(end), kSrcLibDbx, 1213);
    const double sweep = host->endAngle() - host->startAngle();
    double turns = std::trunc(sweep / kTwoPi);
    if (sweep < -kEps) turns -= 1.0;
    const double bulge = std::tan((sweep - turns * kTwoPi) * 0.25);
    statusCheck(krvAddVertexAt(*pPline, 0, start, bulge, -1.0, -1.0), kSrcLibDbx, 1214);
    statusCheck(krvAddVertexAt(*pPline, 1, end, 0.0, -1.0, -1.0), kSrcLibDbx, 1215);
    marker = 1;
  } else if (const AcDbPolyline* source = AcDbPolyline::cast(pEnt)) {
    krv_copyPoly(*source, *pPline);
  }
  return pPline->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, marker, pickPoint, viewXform, numPaths,
                                          subentPaths, numInserts, entAndInsertStack);
}
