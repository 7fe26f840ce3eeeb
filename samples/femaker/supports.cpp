#include "supports.h"

#include "modelspace.h"

#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarSpring.h"

#include "db/dbopen.h"

namespace femaker {

namespace {

// Appends the numbered element, then links and fills it open for write:
// an element registers at its nodes by its own id.
template <class Element, class Fill>
bool addElement(const Append& append, Adesk::UInt32 number, Fill fill)
{
  AcDbObjectId id;
  if (!append(new Numbered<Element>(number), &id)) return false;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
  Element* element = Element::cast(object);
  const bool ok = element && fill(*element);
  object->close();
  return ok;
}

}  // namespace

bool addSupports(const AcDbObjectId (&nodes)[4], const Append& append)
{
  const auto spring = [&](KRV_CQuilmarSpring& s) {
    s.setFirstNodeId(nodes[0]);
    s.setSecondNodeId(nodes[2]);
    s.setStiffness(2500.0);
    return s.getType() == KRV_FE::Spring::ST_BETWEEN_NODES;
  };
  const auto constraint = [&](KRV_CQuilmarKinematicConstraint& c) {
    c.resetData();
    c.setNode(nodes[1]);
    return c.getNode() == nodes[1];
  };
  const auto boundary = [&](KRV_CQuilmarBoundary& b) {
    b.setNodeIds({nodes[3], nodes[2], nodes[1]});
    b.setStartBedding(100.0);
    b.setEndBedding(200.0);
    b.setName(L"edge");
    return b.getEndNodeId() == nodes[1];
  };
  return addElement<KRV_CQuilmarSpring>(append, 31, spring) &&
         addElement<KRV_CQuilmarKinematicConstraint>(append, 32, constraint) &&
         addElement<KRV_CQuilmarBoundary>(append, 33, boundary);
}

}  // namespace femaker
