/*
 * Makes trusses and cables through one template, as both take a section, a prestress and two node
 * links. The plain values are set before the append, the links afterwards on the reopened element,
 * because an element registers at its nodes by its own id, which it has only once appended.
 */
#include "rods.h"

#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarTruss.h"

#include "db/dbopen.h"

namespace femaker {

namespace {

template <class Element>
bool addRod(const Append& append, const Rod& rod, const AcDbObjectId& start, const AcDbObjectId& end,
            AcDbObjectId* id)
{
  auto* element = new Numbered<Element>(rod.number);
  element->setCrossSectionIndex(rod.section);
  element->setPrestressForce(rod.prestress);
  if (!append(element, id)) return false;
  AcDbObject* object = nullptr;
  // The id is read back through the caller's pointer, which therefore must not be null.
  if (acdbOpenObject(object, *id, AcDb::kForWrite) != Acad::eOk) return false;
  Element* opened = Element::cast(object);
  const bool ok = opened && opened->setStartNode(start, true) == Acad::eOk &&
                  opened->setEndNode(end, true) == Acad::eOk;
  object->close();
  return ok;
}

}  // namespace

bool addTruss(const Append& append, const Rod& rod, const AcDbObjectId& start, const AcDbObjectId& end,
              AcDbObjectId* trussId)
{
  return addRod<KRV_CQuilmarTruss>(append, rod, start, end, trussId);
}

bool addCable(const Append& append, const Rod& rod, const AcDbObjectId& start, const AcDbObjectId& end,
              AcDbObjectId* cableId)
{
  return addRod<KRV_CQuilmarCable>(append, rod, start, end, cableId);
}

}  // namespace femaker
