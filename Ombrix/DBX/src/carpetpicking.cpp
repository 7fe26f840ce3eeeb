// What the host asks of a carpet when the user points at it: snap points,
// intersections with the carpet's outline, and its sub-entities, each
// handed to the realisation, the basic laying and the definition.
#include "KRV_COMBRIX_Carpet.h"
#include "om_filing.h"

#include "krv_basecheck.h"

#include "db/dbblkref.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"

#include <cwctype>

namespace {
constexpr const char* kSrc = "Carpet";
// One flag for each guarded entry point, handed to the guard by that method. They are static, so
// all carpets in the process share them.
bool g_reportedSnap = false, g_reportedIntersect = false, g_reportedPaths = false, g_reportedMarkers = false;

// Walks both strings in step and stops at the first difference or at the end of the shorter one.
// The final comparison then succeeds if both ended together: "*Model_Space" equals "*MODEL_SPACE",
// while "*Paper_Space0" leaves a '0' against the terminator of "*PAPER_SPACE" and fails. Neither
// pointer may be null.
bool sameIgnoringCase(const wchar_t* a, const wchar_t* b)
{
  for (; *a && *b; ++a, ++b)
    if (std::towupper(*a) != std::towupper(*b)) return false;
  return *a == *b;
}
}  // namespace

Acad::ErrorStatus KRV_COMBRIX_Carpet::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsMarker,
                                                        const AcGePoint3d& pick, const AcGePoint3d& last,
                                                        const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                                        AcDbIntArray& geomIds) const
{
  return krv::base::guardCritical(g_reportedSnap, [&]() {
    assertReadEnabled();
    // The parts take the marker as an int, so a marker given to the carpet's graphics has to fit
    // that range to be recognised here.
    const int marker = static_cast<int>(gsMarker);
    // All three parts get the same output arrays and the carpet's coordinate system, because their
    // geometry is kept relative to the carpet and the host wants world points.
    m_realisation.getOsnapPoints(mode, marker, pick, last, view, points, geomIds, m_coordSystem);
    m_basicReinforcement.getOsnapPoints(mode, marker, pick, last, view, points, geomIds, m_coordSystem);
    m_definition.getOsnapPoints(mode, marker, pick, last, view, points, geomIds, m_coordSystem);
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                       AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                                       Adesk::GsMarker otherGsMarker) const
{
  // The parts add their crossings to the shared array first and the outline comes last. The status
  // returned is that of the outline's intersection.
  return krv::base::guardCritical(g_reportedIntersect, [&]() {
    assertReadEnabled();
    const int mine = static_cast<int>(thisGsMarker), theirs = static_cast<int>(otherGsMarker);
    m_realisation.intersectWith(other, type, points, mine, theirs, m_coordSystem);
    m_basicReinforcement.intersectWith(other, type, points, mine, theirs, m_coordSystem);
    m_definition.intersectWith(other, type, points, mine, theirs, m_coordSystem);
    // The area's boundary points in the world as an open polyline: the edge
    // back from the last point to the first is not crossed.
    AcDbPolyline outline;
    // Inserting at an index equal to the current vertex count appends, so counting up from 0 keeps
    // the boundary's order. The bulge of 0.0 makes each segment straight; four points give three
    // segments.
    unsigned int index = 0;
    for (const AcGePoint2d& p : getArea().getBoundaryPts())
      krv::ombrix::check(outline.addVertexAt(index++, p, 0.0), kSrc, __LINE__);
    // The vertices were added as plain plan coordinates, so the polyline must be moved by the
    // carpet's system before it can meet another entity in world space.
    outline.transformBy(m_coordSystem);
    return outline.intersectWith(other, type, points, thisGsMarker, otherGsMarker);
  });
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMarker,
                                                                  const AcGePoint3d& pick, const AcGeMatrix3d& view,
                                                                  int& numPaths, AcDbFullSubentPath*& paths,
                                                                  int numInserts,
                                                                  AcDbObjectId* entityAndInsertStack) const
{
  // Works in two stages: first the container path that leads to the carpet is settled, then each
  // part adds its sub-entity paths built on it. Failing the first stage returns before any part is
  // asked.
  return krv::base::guardCritical(g_reportedPaths, [&]() {
    assertReadEnabled();
    // Both outputs are set before anything can fail, so an early return leaves the host with a
    // count of 0 and a null array.
    numPaths = 0;
    paths = nullptr;
    AcArray<AcDbObjectId> entityPath;
    // With an insert stack the ids come from the host. Without one the carpet must lie directly in
    // model or paper space, and its own id is the whole path.
    if (numInserts != 0 && entityAndInsertStack) {
      for (int i = 0; i < numInserts; ++i) entityPath.append(entityAndInsertStack[i]);
    } else {
      AcDbBlockTableRecord* owner = nullptr;
      if (acdbOpenObject(owner, ownerId(), AcDb::kForRead, false) != Acad::eOk || !owner)
        return Acad::eInvalidInput;
      const ACHAR* name = nullptr;
      krv::ombrix::check(owner->getName(name), kSrc, __LINE__);
      // The name is compared before the owner is closed, since the string belongs to the open
      // record.
      const bool space = name && (sameIgnoringCase(name, L"*MODEL_SPACE") || sameIgnoringCase(name, L"*PAPER_SPACE"));
      owner->close();
      if (!space) return Acad::eInvalidInput;
      entityPath.append(objectId());
    }
    // The parts add to a vector because the total is unknown until the last one has answered; the
    // host needs one array of exactly that size.
    std::vector<AcDbFullSubentPath> collected;
    const int marker = static_cast<int>(gsMarker);
    m_realisation.getSubentPathsAtGsMarker(type, marker, pick, view, collected, entityPath, m_coordSystem);
    m_basicReinforcement.getSubentPathsAtGsMarker(type, marker, pick, view, collected, entityPath, m_coordSystem);
    m_definition.getSubentPathsAtGsMarker(type, marker, pick, view, collected, entityPath, m_coordSystem);
    numPaths = static_cast<int>(collected.size());
    if (numPaths > 0) {
      // Allocated with new[] and handed over to the host, which has to free it. With no paths
      // found the pointer stays null.
      paths = new AcDbFullSubentPath[collected.size()];
      for (std::size_t i = 0; i < collected.size(); ++i) paths[i] = collected[i];
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_COMBRIX_Carpet::subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& path,
                                                                  AcGsMarkerArray& markers) const
{
  return krv::base::guardCritical(g_reportedMarkers, [&]() {
    assertReadEnabled();
    // The parts report 64-bit markers, which are collected here and then converted one by one to
    // the host's marker type. They are appended, so entries already in the host's array stay.
    AcArray<std::int64_t> found;
    m_realisation.getGsMarkersAtSubentPath(path, found);
    m_basicReinforcement.getGsMarkersAtSubentPath(path, found);
    m_definition.getGsMarkersAtSubentPath(path, found);
    for (int i = 0; i < found.length(); ++i) markers.append(static_cast<Adesk::GsMarker>(found[i]));
    return Acad::eOk;
  });
}

AcDbEntity* KRV_COMBRIX_Carpet::subSubentPtr(const AcDbFullSubentPath& path) const
{
  // The result is a pointer and has no room for an error status, so any exception ends as null,
  // the same answer as for a path that no part knows.
  try {
    assertReadEnabled();
    AcGeMatrix3d m;
    AcArray<AcDbObjectId> ids;
    path.objectIds(ids);
    // The last id of the path is the carpet itself, hence i + 1: for two inserts and a carpet the
    // loop runs for the first two ids.
    for (int i = 0; i + 1 < ids.length(); ++i) {
      AcDbBlockReference* insert = nullptr;
      const Acad::ErrorStatus es = acdbOpenObject(insert, ids[i], AcDb::kForRead, false);
      krv::ombrix::check(es, kSrc, __LINE__);
      if (es == Acad::eOk && insert) {
        // Multiplying on the right makes later transforms act first. A path of inserts A and B
        // gives A * B * carpet system, so a point goes from the carpet into B's space and then
        // into A's.
        m = m * insert->blockTransform();
        insert->close();
      }
    }
    m = m * m_coordSystem;
    // The first part that returns an entity wins, in the order realisation, basic laying,
    // definition. The entity already found is returned at once, so no second one is created and
    // lost.
    if (AcDbEntity* e = m_realisation.subentPtr(path, m)) return e;
    if (AcDbEntity* e = m_basicReinforcement.subentPtr(path, m)) return e;
    return m_definition.subentPtr(path, m);
  } catch (...) {
    return nullptr;
  }
}
