#pragma once
// Grips of the finite-element elements that stand between two points: a
// temporary host line between the points hands out the grips and moves them.
#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbgrip.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

namespace krv {
namespace fe {

// The grip data of a line from start to end, appended to grips.
Acad::ErrorStatus lineGripData(const AcGePoint3d& start, const AcGePoint3d& end, AcDbGripDataPtrArray& grips,
                               double curViewUnitSize, int gripSize, const AcGeVector3d& curViewDir, int bitflags);

// A line from start to end moves the grips; `apply` when the move succeeded
// and the new points lie more than 0.0001 apart, start and end then the new
// points. A failed move is reported under src.
struct LineGripMove {
  Acad::ErrorStatus status = Acad::eOk;
  bool apply = false;
  AcGePoint3d start;
  AcGePoint3d end;
};
LineGripMove moveLineGrips(const AcGePoint3d& start, const AcGePoint3d& end, const AcDbVoidPtrArray& gripAppData,
                           const AcGeVector3d& offset, int bitflags, const char* src);

}  // namespace fe
}  // namespace krv
