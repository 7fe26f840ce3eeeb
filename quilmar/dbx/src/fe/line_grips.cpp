/*
 * Lets a temporary AcDbLine, which is never added to a database, supply and move the grips of an
 * element between two points. The caller's points are not changed; the moved ones come back in a
 * LineGripMove.
 */
#include "fe/line_grips.h"

#include "krv_basecheck.h"

#include "db/dbline.h"
#include "ge/getol.h"

namespace krv {
namespace fe {

Acad::ErrorStatus lineGripData(const AcGePoint3d& start, const AcGePoint3d& end, AcDbGripDataPtrArray& grips,
                               double curViewUnitSize, int gripSize, const AcGeVector3d& curViewDir, int bitflags)
{
  AcDbLine line(start, end);
  return line.getGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
}

LineGripMove moveLineGrips(const AcGePoint3d& start, const AcGePoint3d& end, const AcDbVoidPtrArray& gripAppData,
                           const AcGeVector3d& offset, int bitflags, const char* src)
{
  AcDbLine line(start, end);
  LineGripMove move;
  move.status = line.moveGripPointsAt(gripAppData, offset, bitflags);
  krv::base::statusCheck(move.status, src, __LINE__);
  if (move.status != Acad::eOk) return move;
  AcGeTol tol;
  tol.setEqualPoint(0.0001);
  move.start = line.startPoint();
  move.end = line.endPoint();
  // New points 0.00005 apart count as equal, so apply stays false although status is eOk.
  move.apply = !move.start.isEqualTo(move.end, tol);
  return move;
}

}  // namespace fe
}  // namespace krv
