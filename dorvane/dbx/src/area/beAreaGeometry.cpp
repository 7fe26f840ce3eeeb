// The structural area's surface data: the kinds' data set from a polygon
// mesh, a NURBS surface or an external object, the outline rebuilt from a
// mesh, the inner loops and the outline's hooks.
#include "beArea.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "Exceptions.h"
#include "MovedElements.h"
#include "SmartAssert.h"

#include "db/dbmesh.h"
#include "db/dbobjiter.h"
#include "db/dbspline.h"
#include "db/dbsubdmesh.h"
#include "ge/genurbsf.h"

#include <boost/make_shared.hpp>
#include <boost/shared_ptr.hpp>

#include <algorithm>
#include <memory>
#include <string>

namespace krv {
namespace be {

bool KRV_BEArea::setGeometry(const AcDbPolygonMesh& mesh)
{
  assertWriteEnabled();
  KRV_VUVTransactionManager tm(database());
  setSurfaceType(ST_POLYMESH);
  CurvedSurface& surface = m_curvedSurface;
  surface.meshType = static_cast<Adesk::UInt32>(mesh.polyMeshType());
  const bool simple = mesh.polyMeshType() == AcDb::kSimpleMesh;
  // A smoothed mesh takes its rows and columns from the surface density instead of the control
  // grid. The signed sizes are cut at 0 before the cast, because -1 would turn into a huge
  // unsigned number.
  surface.mSize = static_cast<std::size_t>(std::max<int>(0, simple ? mesh.mSize() : mesh.mSurfaceDensity()));
  surface.nSize = static_cast<std::size_t>(std::max<int>(0, simple ? mesh.nSize() : mesh.nSurfaceDensity()));

  const std::unique_ptr<AcDbObjectIterator> vtxIt(mesh.vertexIterator());
  if (!vtxIt) {
    ::krv::smartassert::createSmartAssert("vtxIt.get()").setFileContext(__FILE__, __LINE__);
    return false;
  }
  surface.points.setLogicalLength(0);
  for (vtxIt->start(); !vtxIt->done(); vtxIt->step()) {
    const auto* vtx = krvGetObject<AcDbPolygonMeshVertex>(tm, vtxIt->objectId(), AcDb::kForRead);
    if (!vtx) {
      ::krv::smartassert::createSmartAssert("vtx").setFileContext(__FILE__, __LINE__);
      continue;
    }
    if (vtx->vertexType() == AcDb::k3dSimpleVertex)
      surface.points.append(vtx->position());
  }
  // A mismatch is only reported. With 4 rows, 3 columns and 11 points the points stay,
  // rebuildOutlineFromMesh() leaves the outline unchanged and the result is still true.
  const std::size_t count = static_cast<std::size_t>(surface.points.length());
  if (count != surface.mSize * surface.nSize)
    ::krv::smartassert::createSmartAssert("m_curvedSurface.points.length() == mSize*nSize")
        .setFileContext(__FILE__, __LINE__)
        .printValue(surface.mSize, std::string("mSize"))
        .printValue(surface.nSize, std::string("nSize"))
        .printValue(surface.mSize * surface.nSize, std::string("mSize*nSize"))
        .printValue(count, std::string("m_curvedSurface.points.length()"));
  rebuildOutlineFromMesh();
  return true;
}

bool KRV_BEArea::setGeometry(const AcGeNurbSurface& surface)
{
  assertWriteEnabled();
  setSurfaceType(ST_LOOP_ON_NURB_SURFACE);
  // The area keeps its own copy, so later changes to the caller's surface do not reach it.
  m_curvedSurface.nurbSurface = boost::make_shared<AcGeNurbSurface>(surface);
  return true;
}

bool KRV_BEArea::setExternalGeometry(const AcDbObjectId& id)
{
  assertWriteEnabled();
  setSurfaceType(ST_EXTERNAL_SURFACE);
  m_curvedSurface.externalGeometry = id;
  return !id.isNull();
}

// A wrong kind is only reported, while a missing surface throws, since there is nothing to refer
// to. setExternalGeometry() does not fill the surface. The reference holds until a later
// setGeometry() or read replaces or drops the surface.
const AcGeNurbSurface& KRV_BEArea::getNurbSurface() const
{
  assertReadEnabled();
  const SurfaceType kind = getSurfaceType();
  if (kind != ST_LOOP_ON_NURB_SURFACE && kind != ST_EXTERNAL_SURFACE)
    ::krv::smartassert::createSmartAssert(
        "getSurfaceType() == ST_LOOP_ON_NURB_SURFACE || getSurfaceType() == ST_EXTERNAL_SURFACE")
        .setFileContext(__FILE__, __LINE__)
        .printValue(static_cast<unsigned>(kind), std::string("getSurfaceType()"));
  if (!m_curvedSurface.nurbSurface) {
    ::krv::smartassert::createSmartAssert("m_curvedSurface.nurbSurface.get()").setFileContext(__FILE__, __LINE__);
    throw krv::Exception("KRV_BEArea::m_curvedSurface.nurbSurface is not valid");
  }
  return *m_curvedSurface.nurbSurface;
}

// Turns the four border lines of the grid into four spline segments, which replace the outline.
void KRV_BEArea::rebuildOutlineFromMesh()
{
  const std::size_t rows = m_curvedSurface.mSize;
  const std::size_t columns = m_curvedSurface.nSize;
  const AcGePoint3dArray& points = m_curvedSurface.points;
  // Only a mesh whose points fill its rows and columns has a border.
  if (rows == 0 || columns == 0 || static_cast<std::size_t>(points.length()) != rows * columns)
    return;
  // Points lie row by row: with 4 columns, row 2 and column 1 give index 2 * 4 + 1 = 9.
  const auto at = [&](std::size_t i, std::size_t j) { return points[static_cast<int>(i * columns + j)]; };

  AcGePoint3dArray firstColumn, lastColumn, firstRow, lastRow;
  for (std::size_t i = 0; i < rows; ++i) {
    firstColumn.append(at(i, 0));
    lastColumn.append(at(i, columns - 1));
  }
  for (std::size_t j = 0; j < columns; ++j) {
    firstRow.append(at(0, j));
    lastRow.append(at(rows - 1, j));
  }

  clear();
  // The order makes each side touch the chain built so far. The first row starts where the first
  // column starts, the last column begins at the first row's end, and the last row closes the
  // loop. The first row joins at the start of the chain, hence appendAtStartOrEnd().
  for (const AcGePoint3dArray* side : {&firstColumn, &firstRow, &lastColumn, &lastRow}) {
    // Order 4 gives a cubic spline, and the fit tolerance of 0.0 makes it pass through the border
    // points.
    const boost::shared_ptr<AcDbCurve> spline(new AcDbSpline(*side, 4, 0.0));
    appendAtStartOrEnd(createSegment(spline), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
  }
}

// Counts only rows that have all their points: 5 rows of 4 columns with 14 points give min(5, 14 /
// 4) = 3. Zero columns are caught first to avoid a division by zero.
std::size_t KRV_BEArea::completeMeshRows() const
{
  const std::size_t columns = m_curvedSurface.nSize;
  if (columns == 0)
    return 0;
  return std::min(m_curvedSurface.mSize, static_cast<std::size_t>(m_curvedSurface.points.length()) / columns);
}

void KRV_BEArea::addInnerLoop(const boost::shared_ptr<KRV_BEArea>& loop)
{
  if (!loop || loop->empty()) {
    ::krv::smartassert::createSmartAssert("!loop->empty()").setFileContext(__FILE__, __LINE__);
    return;
  }
  m_innerLoops.push_back(loop);
}

// The area keeps its share in the loop, so the caller must not delete the pointer. Valid indices
// run from 0 to numInnerLoops() - 1.
const KRV_BEArea* KRV_BEArea::getInnerLoop(std::size_t idx) const
{
  if (idx >= m_innerLoops.size()) {
    ::krv::smartassert::createSmartAssert("idx >= 0 && idx < m_innerLoops.size()")
        .setFileContext(__FILE__, __LINE__)
        .printValue(idx, std::string("idx"))
        .printValue(m_innerLoops.size(), std::string("m_innerLoops.size()"));
    return nullptr;
  }
  return m_innerLoops[idx].get();
}

std::size_t KRV_BEArea::numInnerLoops() const
{
  return m_innerLoops.size();
}

void KRV_BEArea::onClear()
{
  m_innerLoops.clear();
}

void KRV_BEArea::onGeometryChanged()
{
  checkGeometry();
  if (AcDbDatabase* db = database())
    krv::MovedElements::instance(db).add(objectId(), isA());
}

void KRV_BEArea::onGeometryCopied(const KRV_SegmentedCurve* source)
{
  const auto* area = KRV_BEArea::cast(source);
  if (!area)
    return;
  // The kind is set first so that checkGeometry(), called through onGeometryChanged(), works with
  // the new one.
  setSurfaceType(area->getSurfaceType());
  onGeometryChanged();
}

}  // namespace be
}  // namespace krv
