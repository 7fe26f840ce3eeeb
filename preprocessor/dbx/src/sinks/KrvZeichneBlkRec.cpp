// The block-record sink: a polyline becomes a region in the plane of its
// first points (the closed 3D polyline itself when no region can be made),
// each shell face a 3D face. Entities are appended to the block table
// record; those the database does not take are discarded.
#include "KrvZeichneBlkRec.h"

#include "sinkfaces.h"

#include "SmartAssert.h"
#include "krv_dbhelpers.h"

#include "db/dbpoly3d.h"
#include "db/dbregion.h"
#include "db/dbsimple.h"
#include "ge/gegbl.h"
#include "ge/geplane.h"

#include <cstdlib>
#include <vector>

namespace {

AcGePoint3d toDouble(const KRV_Point3d& p)
{
  return AcGePoint3d(p.x, p.y, p.z);
}

// The plane of the first three points that span one (axis 2 not zero),
// trying from each point up to the fourth last; the XY plane for fewer than
// four points.
AcGePlane regionPlane(const std::vector<AcGePoint3d>& pts)
{
  AcGePlane plane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
  const int n = static_cast<int>(pts.size());
  for (int i = 0; i < n - 3; ++i) {
    plane.set(pts[i], pts[i + 1] - pts[i], pts[i + 2] - pts[i]);
    AcGePoint3d origin;
    AcGeVector3d axis1, axis2;
    plane.getCoordSystem(origin, axis1, axis2);
    if (!(axis1 - axis2).isEqualTo(axis1, AcGeContext::gTol)) break;
  }
  return plane;
}

// The entity to add for the outline: its first region, or the outline when
// no region comes of it. Null when the first one made is not a region.
AcDbEntity* regionOrOutline(AcDb3dPolyline* outline)
{
  AcDbVoidPtrArray curves;
  curves.append(outline);
  AcDbVoidPtrArray regions;
  const Acad::ErrorStatus es = AcDbRegion::createFromCurves(curves, regions);
  if (es != Acad::eOk || regions.isEmpty()) {
    for (void* made : regions) delete static_cast<AcRxObject*>(made);
    return outline;
  }
  delete outline;
  AcDbEntity* chosen = AcDbRegion::cast(static_cast<AcRxObject*>(regions[0]));
  for (int i = chosen ? 1 : 0; i < regions.length(); ++i) delete static_cast<AcRxObject*>(regions[i]);
  return chosen;
}

}  // namespace

CKrvZeichneBlkRec::CKrvZeichneBlkRec(const AcDbObjectId& blockTableRecordId)
    : m_blockTableRecordId(blockTableRecordId)
{
}

CKrvZeichneBlkRec::~CKrvZeichneBlkRec() = default;

void CKrvZeichneBlkRec::Polyline(int n, const KRV_Point3d* points)
{
  if (!points || n < 1) return;
  std::vector<AcGePoint3d> pts;
  for (int i = 0; i < n; ++i) pts.push_back(toDouble(points[i]));
  const AcGePlane plane = regionPlane(pts);
  AcGePoint3dArray projected;
  for (const AcGePoint3d& p : pts) projected.append(p.orthoProject(plane));

  AcDbEntity* entity = regionOrOutline(new AcDb3dPolyline(AcDb::k3dSimplePoly, projected, Adesk::kTrue));
  if (!entity) return;
  AcDbObjectId id;
  if (krv_AddToDatabaseDbx(entity, id, m_blockTableRecordId) && !id.isNull())
    m_createdIds.push_back(id);
  else
    delete entity;
}

void CKrvZeichneBlkRec::Shell(int n, const KRV_Point3d* points, int faceListLength, const int* faces)
{
  if (!points || n <= 0) return;
  std::vector<KRV_Point3d> corners;
  krv::sinks::forEachFace(faceListLength, faces, [&](int count, const int* indices) {
    const int m = std::abs(count);
    KRV_ASSERT(m >= 3)(m).debug("a face needs three vertices");
    if (m < 3 || !krv::sinks::facePoints(m, indices, n, points, true, corners)) return;
    const AcGePoint3d p0 = toDouble(corners[0]);
    const AcGePoint3d p1 = toDouble(corners[1]);
    const AcGePoint3d p2 = toDouble(corners[2]);
    const AcGePoint3d p3 = m == 4 ? toDouble(corners[3]) : p2;
    auto* face = new AcDbFace(p0, p1, p2, p3, Adesk::kTrue, Adesk::kTrue, Adesk::kTrue, Adesk::kTrue);
    AcDbObjectId id;
    if (krv_AddToDatabaseDbx(face, id, m_blockTableRecordId) && !id.isNull())
      m_createdIds.push_back(id);
    else
      delete face;
  });
}
