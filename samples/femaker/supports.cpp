/*
 * Appends a spring, a constraint or a boundary, then reopens it by its id and lets a lambda link
 * it to its nodes. Each lambda ends by reading one value back, and that check becomes the result
 * of the call.
 */
#include "supports.h"

#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarSpring.h"

#include "db/dbopen.h"

#include <deque>

namespace femaker {

namespace {

// Appends the numbered element, then links and fills it open for write:
// an element registers at its nodes by its own id.
template <class Element, class Fill>
bool addElement(const Append& append, Adesk::UInt32 number, Fill fill, AcDbObjectId* id = nullptr)
{
  AcDbObjectId appended;
  if (!append(new Numbered<Element>(number), &appended)) return false;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, appended, AcDb::kForWrite) != Acad::eOk) return false;
  Element* element = Element::cast(object);
  const bool ok = element && fill(*element);
  object->close();
  // The caller's id is written on success alone; after a failed fill it keeps its former value.
  if (ok && id) *id = appended;
  return ok;
}

}  // namespace

bool addSpring(const Append& append, Adesk::UInt32 number, const AcDbObjectId& first, const AcDbObjectId& second)
{
  return addElement<KRV_CQuilmarSpring>(append, number, [&](KRV_CQuilmarSpring& s) {
    s.setFirstNodeId(first);
    s.setSecondNodeId(second);
    s.setStiffness(2500.0);
    // No type is set here: the spring is expected to report this one once both ends are linked.
    return s.getType() == KRV_FE::Spring::ST_BETWEEN_NODES;
  });
}

bool addConstraint(const Append& append, Adesk::UInt32 number, const AcDbObjectId& node)
{
  return addElement<KRV_CQuilmarKinematicConstraint>(append, number, [&](KRV_CQuilmarKinematicConstraint& c) {
    // The reset comes before the node is set, as it could otherwise clear the link again.
    c.resetData();
    c.setNode(node);
    return c.getNode() == node;
  });
}

bool addBoundary(const Append& append, Adesk::UInt32 number, const std::vector<AcDbObjectId>& nodes,
                 AcDbObjectId* boundaryId)
{
  // A boundary needs a start and an end; the test also keeps nodes.back() below off an empty
  // vector.
  if (nodes.size() < 2) return false;
  return addElement<KRV_CQuilmarBoundary>(
      append, number,
      [&](KRV_CQuilmarBoundary& b) {
        b.setNodeIds(std::deque<AcDbObjectId>(nodes.begin(), nodes.end()));
        b.setStartBedding(100.0);
        b.setEndBedding(200.0);
        b.setName(L"edge");
        return b.getEndNodeId() == nodes.back();
      },
      boundaryId);
}

}  // namespace femaker
