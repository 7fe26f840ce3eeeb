#include "rods.h"

#include "modelspace.h"

#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarTruss.h"

#include "db/dbopen.h"

namespace femaker {

namespace {

template <class Rod>
bool addRod(const Append& append, Adesk::UInt32 number, const AcDbObjectId& start, const AcDbObjectId& end,
            Adesk::UInt32 section, double prestress)
{
  auto* rod = new Numbered<Rod>(number);
  rod->setCrossSectionIndex(section);
  rod->setPrestressForce(prestress);
  AcDbObjectId id;
  if (!append(rod, &id)) return false;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk) return false;
  Rod* opened = Rod::cast(object);
  const bool ok = opened && opened->setStartNode(start, true) == Acad::eOk &&
                  opened->setEndNode(end, true) == Acad::eOk;
  object->close();
  return ok;
}

}  // namespace

bool addTrussAndCable(const AcDbObjectId (&nodes)[4], const Append& append)
{
  return addRod<KRV_CQuilmarTruss>(append, 41, nodes[0], nodes[2], 2, 10.5) &&
         addRod<KRV_CQuilmarCable>(append, 42, nodes[1], nodes[3], 3, 0.0);
}

}  // namespace femaker
