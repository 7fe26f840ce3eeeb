#pragma once
// krv::segmentizer: drawing entities as lists of straight and circular
// segments; comparing such lists regardless of order, testing and making
// them into chains.
#include "geomExport.h"

#include "db/dbentity.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <deque>

namespace krv {
namespace segmentizer {

// A fixed underlying type: pieces of other kinds can be held and refused.
enum CurveSegmentType : int { Line = 0, Arc = 1 };

// Below 0 no test, 0 matching points, 1 and above points and tangents.
enum Continuity { None = -1, Positional = 0, Tangential = 1 };

struct KRVGEOM_EXPORT CurveSegment {
  CurveSegment(CurveSegmentType type, const AcGePoint3d& start, const AcGePoint3d& end, double length,
               const AcGeVector3d& normal);

  // Same type, lengths within 0.001, points and centre within t, radii
  // within t; angles, tangents and normals are not compared.
  bool isEqualTo(const CurveSegment& other, double t) const;
  bool operator==(const CurveSegment& other) const { return isEqualTo(other, 0.001); }
  // Swaps the ends and turns the tangents.
  void reverse();

  CurveSegmentType type;
  AcGePoint3d startPoint;
  AcGePoint3d endPoint;
  double length;
  AcGePoint3d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;
  AcGeVector3d startTangent_;
  AcGeVector3d endTangent_;
  AcGeVector3d normal;
};

using SegmentList = std::deque<CurveSegment>;
using TypeList = std::deque<CurveSegmentType>;

// Appends the entity's segments: lines and arcs one each, other entities
// their exploded lines and arcs. False only for a line or arc of a type
// not allowed (an empty list allows both).
KRVGEOM_EXPORT bool getSegmentsFromElement(const AcDbEntity& entity, SegmentList& out, const TypeList& allowed);
// The same for an entity of the working drawing; false when it cannot be
// opened or is no entity.
KRVGEOM_EXPORT bool getSegmentsFromElement(const AcDbObjectId& id, SegmentList& out);
// Every segment of a has an equal one in b.
KRVGEOM_EXPORT bool areCurveSegmentListsIdentical_IgnorePosition(const SegmentList& a, const SegmentList& b);
KRVGEOM_EXPORT bool areGeometricallyIdentical(const AcDbObjectId& id1, const AcDbObjectId& id2);
KRVGEOM_EXPORT bool isContinuous(const SegmentList& list, Continuity continuity);
// Reverses segments so that each starts where the previous one ends.
KRVGEOM_EXPORT bool makeContinuous(SegmentList& list);

}  // namespace segmentizer
}  // namespace krv
