// Entities as straight and circular segments, compared and chained.
#include "segmentizer.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "SmartAssert.h"
#include "db/dbarc.h"
#include "db/dbline.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace krv {
namespace segmentizer {

namespace {

// The line comes from the caller, since __LINE__ used in here would report this helper for every
// failure.
void check(Acad::ErrorStatus es, int line)
{
  krv::base::statusCheck(es, __FILE__, line);
}

// An empty list means no restriction, not that nothing is allowed.
bool allows(const TypeList& allowed, CurveSegmentType type)
{
  return allowed.empty() || std::find(allowed.begin(), allowed.end(), type) != allowed.end();
}

CurveSegment lineSegment(const AcDbLine& line)
{
  CurveSegment seg(Line, line.startPoint(), line.endPoint(), line.startPoint().distanceTo(line.endPoint()),
                   line.normal());
  // A line has one direction, so both tangents are the same unit vector from start to end.
  seg.startTangent_ = (line.endPoint() - line.startPoint()).normal();
  seg.endTangent_ = seg.startTangent_;
  return seg;
}

CurveSegment arcSegment(const AcDbArc& arc)
{
  AcGePoint3d start, end;
  check(arc.getStartPoint(start), __LINE__);
  check(arc.getEndPoint(end), __LINE__);
  double ds = 0.0, de = 0.0;
  check(arc.getDistAtPoint(start, ds), __LINE__);
  check(arc.getDistAtPoint(end, de), __LINE__);
  // The length is the difference of the two distances measured along the arc, not the chord
  // between its ends.
  CurveSegment seg(Arc, start, end, std::fabs(de - ds), arc.normal());
  check(arc.getFirstDeriv(start, seg.startTangent_), __LINE__);
  check(arc.getFirstDeriv(end, seg.endTangent_), __LINE__);
  // The first derivative of an arc is as long as its radius. isContinuous compares tangents as
  // vectors, so without this step two arcs of different radius would not match where they meet
  // smoothly.
  seg.startTangent_ = seg.startTangent_.normal(AcGeContext::gTol);
  seg.endTangent_ = seg.endTangent_.normal(AcGeContext::gTol);
  KRV_ASSERT(seg.startTangent_.isUnitLength());
  KRV_ASSERT(seg.endTangent_.isUnitLength());
  seg.center = arc.center();
  seg.radius = arc.radius();
  seg.startAngle = arc.startAngle();
  seg.endAngle = arc.endAngle();
  return seg;
}

}  // namespace

CurveSegment::CurveSegment(CurveSegmentType t, const AcGePoint3d& start, const AcGePoint3d& end, double len,
                           const AcGeVector3d& n)
    : type(t), startPoint(start), endPoint(end), length(len), normal(n)
{
}

// Direction counts: the line (0,0)-(1,0) differs from (1,0)-(0,0), because start is compared with
// start and end with end. The tolerance t applies to points and radius, while the length has its
// own fixed limit of 0.001.
bool CurveSegment::isEqualTo(const CurveSegment& other, double t) const
{
  return type == other.type && std::fabs(length - other.length) < 0.001 &&
         startPoint.distanceTo(other.startPoint) < t && endPoint.distanceTo(other.endPoint) < t &&
         center.distanceTo(other.center) < t && std::fabs(radius - other.radius) < t;
}

void CurveSegment::reverse()
{
  std::swap(startPoint, endPoint);
  if (type == Line) {
    startTangent_ = -startTangent_;
    endTangent_ = -endTangent_;
  } else {
    // On an arc the tangents differ, so they change places as well as sign. A quarter arc from
    // (1,0) to (0,1) has the tangents (0,1) and (-1,0); reversed, it starts at (0,1) with (1,0)
    // and ends at (1,0) with (0,-1).
    std::swap(startTangent_, endTangent_);
    startTangent_ = -startTangent_;
    endTangent_ = -endTangent_;
  }
}

// Segments are appended to out, and what it already holds stays. False means that the entity
// itself is an arc or a line of a type not allowed; any other entity is exploded and gives true,
// even if no piece could be used.
bool getSegmentsFromElement(const AcDbEntity& entity, SegmentList& out, const TypeList& allowed)
{
  if (const AcDbArc* arc = AcDbArc::cast(&entity)) {
    if (!allows(allowed, Arc))
      return false;
    out.push_back(arcSegment(*arc));
    return true;
  }
  if (const AcDbLine* line = AcDbLine::cast(&entity)) {
    if (!allows(allowed, Line))
      return false;
    out.push_back(lineSegment(*line));
    return true;
  }
  AcDbVoidPtrArray pieces;
  const Acad::ErrorStatus es = entity.explode(pieces);
  check(es, __LINE__);
  for (void* item : pieces) {
    // explode hands new entities to its caller. Taking each one into a unique_ptr deletes it at
    // the end of its pass, after the segment has copied the values it needs.
    std::unique_ptr<AcDbEntity> ent(static_cast<AcDbEntity*>(item));
    if (!ent)
      continue;
    const AcDbLine* line = AcDbLine::cast(ent.get());
    const AcDbArc* arc = AcDbArc::cast(ent.get());
    // Pieces are not exploded again. One that is neither line nor arc, or whose type is not
    // allowed, is reported and left out while the loop goes on.
    if (line && allows(allowed, Line))
      out.push_back(lineSegment(*line));
    else if (arc && allows(allowed, Arc))
      out.push_back(arcSegment(*arc));
    else
      smartassert::createSmartAssert("0")
          .setFileContext(__FILE__, __LINE__)
          .printValue(std::wstring(ent->isA()->name()), std::string("ent->isA()->name()"))
          .debug("unhandled element type!");
  }
  return true;
}

bool getSegmentsFromElement(const AcDbObjectId& id, SegmentList& out)
{
  // Declared outside the try block so that the transaction lives until the return, as the entity
  // obtained through it is read in the last statement. A runtime_error while starting it becomes a
  // false result; errors from check are not caught here.
  std::unique_ptr<KRV_VUVTransactionManager> scope;
  try {
    scope.reset(new KRV_VUVTransactionManager(nullptr, false));
  } catch (const std::runtime_error&) {
    return false;
  }
  AcDbObject* object = nullptr;
  check(scope->getObject(object, id, AcDb::kForRead, true, true), __LINE__);
  const AcDbEntity* entity = AcDbEntity::cast(object);
  if (!entity)
    return false;
  return getSegmentsFromElement(*entity, out, TypeList());
}

// The position ignored is the place in the list, not the place in space: [s1, s2] against [s2, s1]
// gives true, while a shifted copy gives false because isEqualTo compares coordinates. An empty a
// gives true.
bool areCurveSegmentListsIdentical_IgnorePosition(const SegmentList& a, const SegmentList& b)
{
  for (const CurveSegment& s : a)
    if (std::none_of(b.begin(), b.end(), [&s](const CurveSegment& o) { return o.isEqualTo(s, 0.001); }))
      return false;
  return true;
}

bool areGeometricallyIdentical(const AcDbObjectId& id1, const AcDbObjectId& id2)
{
  SegmentList a, b;
  if (!getSegmentsFromElement(id1, a) || !getSegmentsFromElement(id2, b))
    return false;
  return areCurveSegmentListsIdentical_IgnorePosition(a, b);
}

// c works as a threshold: from 0 on the end points must meet, and above 0 the tangents must agree
// as well. The last segment is not compared with the first, so a closed ring needs its own test.
bool isContinuous(const SegmentList& list, Continuity c)
{
  // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for an empty
  // list.
  for (size_t i = 0; i + 1 < list.size(); ++i) {
    if (c >= 0 && !list[i].endPoint.isEqualTo(list[i + 1].startPoint))
      return false;
    if (c > 0 && !list[i].endTangent_.isEqualTo(list[i + 1].startTangent_))
      return false;
  }
  return true;
}

// Joins the chain by turning segments round; their order in the list stays. On false, segments
// turned before the break remain turned.
bool makeContinuous(SegmentList& list)
{
  if (list.size() <= 1)
    return true;
  CurveSegment& first = list[0];
  const CurveSegment& second = list[1];
  // The first segment has no predecessor to follow, so the second decides. For (1,0)-(0,0)
  // followed by (1,0)-(2,0) the starts coincide, and the first is reversed to (0,0)-(1,0). If the
  // two ends coincide instead, the first stays and the loop turns the second.
  if (!first.endPoint.isEqualTo(second.startPoint) &&
      (first.startPoint.isEqualTo(second.startPoint) || first.startPoint.isEqualTo(second.endPoint)))
    first.reverse();
  AcGePoint3d e = first.endPoint;
  for (size_t i = 1; i < list.size(); ++i) {
    CurveSegment& seg = list[i];
    if (!seg.startPoint.isEqualTo(e)) {
      if (!seg.endPoint.isEqualTo(e))
        return false;
      seg.reverse();
    }
    // Read after a possible reversal, so e is the free end that the next segment has to touch.
    e = seg.endPoint;
  }
  return true;
}

}  // namespace segmentizer
}  // namespace krv
