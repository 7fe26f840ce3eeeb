#include "ioimpl.h"

#include "db/dbblkref.h"
#include "db/dbdatabase.h"
#include "db/dbmesh.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbentity.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbsymtb.h"
#include "win/casefold.h"

#include <map>
#include <unordered_map>

// What a drawing read must hold so that it is written in both formats and
// read back the same: the structure the writers rely on, checked once every
// object is read. A damaged file can break it with items that are each
// sound on their own.

namespace plat::io {

namespace {

std::wstring describe(AcDbObjectId id)
{
  const AcRxClass* cls = id.objectClass();
  return hexOf(id.handle().value()) + L" (" + (cls != nullptr ? cls->name() : L"?") + L")";
}

}  // namespace

std::vector<StructureFault> structureFaults(AcDbDatabase* db)
{
  std::vector<StructureFault> faults;
  const auto fault = [&faults](AcDbObjectId id, const std::wstring& message) {
    faults.push_back(StructureFault{id.handle().value(), L"object " + describe(id) + L": " + message});
  };
  const std::vector<AcDbObjectId> ids = plat::objectIds(db);
  const AcDbObjectId tables[] = {db->blockTableId(),   db->layerTableId(),    db->linetypeTableId(),
                                 db->textStyleTableId(), db->UCSTableId(),    db->dimStyleTableId(),
                                 db->viewportTableId(), db->regAppTableId(),  db->viewTableId()};
  // The owner of each object, and which table or block lists it.
  std::unordered_map<AcDbStub*, AcDbObjectId> owners;
  std::unordered_map<AcDbStub*, AcDbObjectId> listedBy;
  // The handles of the framing records, and the object that keeps each.
  std::map<std::uint64_t, AcDbObjectId> framing;
  const auto list = [&](AcDbObjectId container, AcDbObjectId member, AcRxClass* kind, const wchar_t* what) {
    if (!member.isValid())
      fault(container, L"lists " + hexOf(member.handle().value()) + L", which the drawing lacks");
    else if (member.objectClass() == nullptr || !member.objectClass()->isDerivedFrom(kind))
      fault(container, L"lists " + describe(member) + L", which is not " + what);
    else if (!listedBy.emplace(member, container).second)
      fault(container, L"lists " + describe(member) + L", which " + describe(listedBy[member]) + L" lists too");
  };
  const auto frame = [&](AcDbObjectId keeper, const AcDbHandle& handle) {
    if (handle.isNull())
      return;
    AcDbObjectId object;
    if (db->getAcDbObjectId(object, false, handle) == Acad::eOk && object.isValid())
      fault(keeper, L"its framing record has the handle of " + describe(object));
    else if (!framing.emplace(handle.value(), keeper).second)
      fault(keeper, L"its framing record has the handle " + hexOf(handle.value()) + L" of another one");
  };
  for (const AcDbObjectId& id : ids) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk) {
      fault(id, L"cannot be read");
      continue;
    }
    const AcDbObjectId owner = object->ownerId();
    owners.emplace(id, owner);
    if (const auto* table = AcDbSymbolTable::cast(object)) {
      if (!owner.isNull())
        fault(id, L"a table names an owner (" + hexOf(owner.handle().value()) + L")");
      else if (std::find(std::begin(tables), std::end(tables), id) == std::end(tables))
        fault(id, L"the drawing has another table of its kind");
      // Live records bear names, each its own.
      std::map<std::wstring, AcDbObjectId> names;
      for (const AcDbObjectId& record : table->recordIds()) {
        list(id, record, table->recordClass(), L"a record of the table");
        AcDbSymbolTableRecord* named = nullptr;
        if (record.isErased() || acdbOpenObject(named, record, AcDb::kForRead) != Acad::eOk)
          continue;
        const std::wstring name = plat::foldCase(std::wstring(named->getName()));
        named->close();
        if (name.empty())
          fault(record, L"a record without a name");
        else if (!names.emplace(name, record).second)
          fault(record, L"its name is that of " + describe(names[name]));
      }
    } else if (const auto* block = AcDbBlockTableRecord::cast(object)) {
      for (const AcDbObjectId& entity : block->entityIds())
        list(id, entity, AcDbEntity::desc(), L"an entity");
      AcDbHandle begin, end;
      plat::blockFramingHandles(id, begin, end);
      frame(id, begin);
      frame(id, end);
    }
    object->close();
    frame(id, plat::sequenceEndHandle(id));
    for (const AcDbObjectId& entity : plat::ownedEntityIds(id))
      list(id, entity, AcDbEntity::desc(), L"an entity");
  }
  // Each record of a table, and each entity of a block, is listed by its
  // owner, and lists name their own members only.
  for (const AcDbObjectId& id : ids) {
    const auto owner = owners.find(id);
    if (owner == owners.end())
      continue;
    const auto lister = listedBy.find(id);
    AcRxClass* cls = id.objectClass();
    AcRxClass* ownerClass = owner->second.objectClass();
    // Entities owned by a block, or by an entity that keeps a list of them.
    const bool listingOwner =
        ownerClass != nullptr && (ownerClass->isDerivedFrom(AcDbBlockTableRecord::desc()) ||
                                  (ownerClass->isDerivedFrom(AcDbEntity::desc()) &&
                                   (ownerClass->isDerivedFrom(AcDb2dPolyline::desc()) ||
                                    ownerClass->isDerivedFrom(AcDb3dPolyline::desc()) ||
                                    ownerClass->isDerivedFrom(AcDbPolygonMesh::desc()) ||
                                    ownerClass->isDerivedFrom(AcDbBlockReference::desc()))));
    const bool mustBeListed = cls != nullptr && (cls->isDerivedFrom(AcDbSymbolTableRecord::desc()) ||
                                                 (cls->isDerivedFrom(AcDbEntity::desc()) && listingOwner));
    // An entity that a polyline, mesh or block reference owns without
    // listing it joins the list, as vertices that name their polyline do
    // in DXF.
    if (lister == listedBy.end() && mustBeListed && ownerClass != nullptr && ownerClass->isDerivedFrom(AcDbEntity::desc()) &&
        plat::joinOwnerListWhileReading(id) == Acad::eOk)
      continue;
    if (lister != listedBy.end() && lister->second != owner->second)
      fault(id, L"listed by " + describe(lister->second) + L", it names " +
                    (owner->second.isNull() ? std::wstring(L"no owner") : describe(owner->second)) + L" as its owner");
    else if (lister == listedBy.end() && mustBeListed)
      fault(id, owner->second.isNull() ? std::wstring(L"it has no owner")
                                       : L"its owner " + describe(owner->second) + L" does not list it");
  }
  // The handles the framing keeps stay taken.
  if (!framing.empty() && framing.rbegin()->first >= db->handseed().value())
    db->setHandseed(AcDbHandle(framing.rbegin()->first + 1));
  return faults;
}

}  // namespace plat::io
