// The grips of a carpet's area: its outline points, then the points of its
// reinforcement areas of kind 0, each with the next running index.
#include "KRV_COMBRIX_Area.h"
#include "KRV_COMBRIX_Carpet.h"

void KRV_COMBRIX_Area::getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>&, AcArray<int>&,
                                     const AcGeMatrix3d& matrix, double, int& index) const
{
  auto append = [&](const ControlPoint& cp) {
    index += KRV_COMBRIX_Carpet::appendPointToArray(points, matrix * rewritePoint(cp.point));
  };
  for (const ControlPoint& cp : m_boundary) append(cp);
  for (const ReinforcementArea& area : m_reinforcementAreas)
    if (area.kind == 0)
      for (const ControlPoint& cp : area.polygon) append(cp);
}

void KRV_COMBRIX_Area::moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset,
                                        const AcGeMatrix3d& matrix, double, bool, int& index)
{
  const AcGeVector3d moved = matrix * offset;
  const AcGeVector2d v(moved.x, moved.y);
  auto visit = [&](ControlPoint& cp) {
    if (indices.contains(index)) cp.point += v;
    ++index;
  };
  for (ControlPoint& cp : m_boundary) visit(cp);
  for (ReinforcementArea& area : m_reinforcementAreas)
    if (area.kind == 0)
      for (ControlPoint& cp : area.polygon) visit(cp);
}
