// The structural area's surface data: the outline rebuilt from a mesh.
#include "beArea.h"

#include "SmartAssert.h"
#include "db/dbspline.h"

#include <boost/shared_ptr.hpp>

namespace krv {
namespace be {

void KRV_BEArea::rebuildOutlineFromMesh()
{
  const std::size_t rows = m_curvedSurface.mSize;
  const std::size_t columns = m_curvedSurface.nSize;
  const AcGePoint3dArray& points = m_curvedSurface.points;
  // Only a mesh whose points fill its rows and columns has a border.
  if (rows == 0 || columns == 0 || static_cast<std::size_t>(points.length()) != rows * columns)
    return;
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
  for (const AcGePoint3dArray* side : {&firstColumn, &firstRow, &lastColumn, &lastRow}) {
    const boost::shared_ptr<AcDbCurve> spline(new AcDbSpline(*side, 4, 0.0));
    appendAtStartOrEnd(createSegment(spline), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
  }
}

}  // namespace be
}  // namespace krv
