// Edges of a lightweight polyline as sub-entities: segment i has the edge
// index and the selection marker i + 1.
#include "db/dbarc.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsubeid.h"
#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"

#include <cmath>

namespace {

// The segment of an edge marker, or -1 when the polyline has no such segment.
int segmentOf(const AcDbPolyline& pline, Adesk::GsMarker marker)
{
  // A closed polyline has one more segment, from the last vertex back to the first: four vertices
  // give markers 1 to 4 when closed and 1 to 3 when open.
  const unsigned int verts = pline.numVerts();
  const unsigned int segments = verts < 2 ? 0 : (pline.isClosed() ? verts : verts - 1);
  if (marker < 1 || marker > static_cast<Adesk::GsMarker>(segments)) return -1;
  return static_cast<int>(marker - 1);
}

}  // namespace

Acad::ErrorStatus AcDbPolyline::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                            const AcGePoint3d&, const AcGeMatrix3d&, int& numPaths,
                                                            AcDbFullSubentPath*& subentPaths, int numInserts,
                                                            AcDbObjectId* entAndInsertStack) const
{
  assertReadEnabled();
  // Cleared before the checks, so a refused call leaves no path behind.
  numPaths = 0;
  subentPaths = nullptr;
  if (type != AcDb::kEdgeSubentType || segmentOf(*this, gsMark) < 0) return Acad::eInvalidInput;

  AcArray<AcDbObjectId> ids;
  // A given insert stack is copied in the order passed; without one the path holds this polyline
  // alone.
  if (entAndInsertStack != nullptr && numInserts > 0) {
    for (int i = 0; i < numInserts; ++i) ids.append(entAndInsertStack[i]);
  } else {
    ids.append(objectId());
  }
  // Allocated as an array even for one path, so the caller has to release it with delete[].
  subentPaths = new AcDbFullSubentPath[1];
  subentPaths[0] = AcDbFullSubentPath(ids, AcDbSubentId(AcDb::kEdgeSubentType, gsMark));
  numPaths = 1;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbPolyline::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                            AcGsMarkerArray& gsMarkers) const
{
  assertReadEnabled();
  const AcDbSubentId& id = subPath.subentId();
  if (id.type() != AcDb::kEdgeSubentType || segmentOf(*this, id.index()) < 0) return Acad::eInvalidInput;
  // Appended to what the array already holds.
  gsMarkers.append(id.index());
  return Acad::eOk;
}

AcDbEntity* AcDbPolyline::subSubentPtr(const AcDbFullSubentPath& path) const
{
  assertReadEnabled();
  const AcDbSubentId& id = path.subentId();
  // Other sub-entity types share the -1 of a bad index and end in a null result.
  const int segment = id.type() == AcDb::kEdgeSubentType ? segmentOf(*this, id.index()) : -1;
  if (segment < 0) return nullptr;

  AcDbEntity* piece = nullptr;
  const unsigned int index = static_cast<unsigned int>(segment);
  // Whatever is not an arc is tried as a line; a segment that yields no line gives null.
  if (segType(index) == kArc) {
    AcGeCircArc3d arc;
    if (getArcSegAt(index, arc) != Acad::eOk) return nullptr;
    // The arc runs from its reference vector; an entity arc from the x axis of its plane.
    AcGeMatrix3d toPlane;
    toPlane.setToWorldToPlane(arc.normal());
    const AcGeVector3d ref = arc.refVec().transformBy(toPlane);
    // With the reference vector at 90 degrees in the plane and arc angles 0 to 45, the entity arc
    // runs from 90 to 135 degrees.
    const double start = std::atan2(ref.y, ref.x) + arc.startAng();
    piece = new AcDbArc(arc.center(), arc.normal(), arc.radius(), start, start + (arc.endAng() - arc.startAng()));
  } else {
    AcGeLineSeg3d line;
    if (getLineSegAt(index, line) != Acad::eOk) return nullptr;
    piece = new AcDbLine(line.startPoint(), line.endPoint());
  }
  // The piece is a new entity outside the database and belongs to the caller.
  piece->setPropertiesFrom(this);
  return piece;
}
