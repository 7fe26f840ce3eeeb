#include "supports.h"

#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarSpring.h"

namespace femaker {

bool fillSpring(KRV_CQuilmarSpring& spring, const AcDbObjectId& first, const AcDbObjectId& second)
{
  spring.setFirstNodeId(first);
  spring.setSecondNodeId(second);
  spring.setStiffness(2500.0);
  return spring.getType() == KRV_FE::Spring::ST_BETWEEN_NODES && !spring.getStartPoint().isEqualTo(spring.getEndPoint());
}

bool fillConstraint(KRV_CQuilmarKinematicConstraint& constraint, const AcDbObjectId& node)
{
  constraint.resetData();
  constraint.setNode(node);
  return constraint.getNode() == node;
}

bool fillBoundary(KRV_CQuilmarBoundary& boundary, const AcDbObjectId& first, const AcDbObjectId& second,
                  const AcDbObjectId& third)
{
  boundary.setNodeIds({first, second, third});
  boundary.setStartBedding(100.0);
  boundary.setEndBedding(200.0);
  boundary.setName(L"edge");
  return boundary.getEndNodeId() == third;
}

}  // namespace femaker
