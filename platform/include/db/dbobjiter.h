#pragma once
#include "acadstrc.h"
#include "db/dbid.h"

#include <vector>

class AcDbEntity;

namespace plat {
// While a drawing file is read: an entity that its owner keeps in a list
// (a vertex of a polygon mesh, an attribute of a block reference) and that
// the file holds as a record of its own joins its owner's list. The entity
// must already name the owner; eWrongObjectType for entities the owner
// does not keep, eNotApplicable for other owners. A 2D or 3D polyline takes
// the vertices of its kind (eNotApplicable for other entities, which only
// name it); one it took as it was read stays where it is.
Acad::ErrorStatus appendOwnedWhileReading(AcDbObjectId owner, AcDbObjectId owned);
// The handle of the SEQEND record that closes, in DXF, the entities an
// entity owns, as a file gave it; null where none was read and for objects
// that own no entities. It is no object of the database but stays taken.
AcDbHandle sequenceEndHandle(AcDbObjectId owner);
// While a drawing file is read: an entity that names as its owner an
// entity keeping a list of the entities it owns joins the end of that list
// (a vertex of a file written before polylines listed every vertex);
// eWrongObjectType for an entity the list does not keep (a line naming a
// polyline), eNotApplicable for other objects and owners.
Acad::ErrorStatus joinOwnerListWhileReading(AcDbObjectId owned);
// The ids an entity keeps of the entities it owns (vertices, attributes),
// erased ones too; none for other objects.
std::vector<AcDbObjectId> ownedEntityIds(AcDbObjectId owner);
// Whether the list of entities owner keeps takes entity (a 2D polyline its
// vertices, a block reference its attributes, any a proxy entity); false
// for owners keeping no list.
bool ownedListTakes(AcDbObjectId owner, AcDbObjectId entity);
void setSequenceEndHandle(AcDbObjectId owner, const AcDbHandle& handle);
}  // namespace plat

// Walks the entities an entity owns (the vertices of a mesh, the
// attributes of a block reference). Entities of an owner outside a
// database have null ids; entity() reaches them all without opening.
class AcDbObjectIterator {
public:
  virtual ~AcDbObjectIterator() = default;

  virtual bool done() const = 0;
  virtual void start(bool atEnd = false) = 0;
  virtual void step(bool backwards = false, bool skipErased = true) = 0;
  // Moves to the entity with the id; false (position kept) if there is none.
  virtual bool seek(AcDbObjectId id) = 0;
  virtual bool seek(const AcDbEntity* entity) = 0;
  // Null ids and pointers once done.
  virtual AcDbObjectId objectId() const = 0;
  virtual AcDbEntity* entity() = 0;
};
