/*
 * Implements a graph of linked database objects: actions list dependencies, networks are actions
 * that also list other actions, variables are actions with a name, and dependencies point back at
 * an action and at an object in the drawing. A list entry records whether the member is owned;
 * that flag decides whether an erase of the container carries over to the member and which kind of
 * id is filed. Adding or removing a member can also change the member's back pointer, through a
 * separate write open. Readers and writers handle the base class's fields first, then a version,
 * then the class's own fields, and the two sides must keep the same order.
 */
#include "db/dbassoc.h"
#include "partread.h"

#include "db/dbassocpersubent.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "dxfhelp.h"
#include "filer/dwgfiler.h"
#include "filer/filerpeek.h"
#include "filer/dxffiler.h"
#include "objectstate.h"
#include "stdenthelp.h"

#include <algorithm>

ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAssocAction)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAssocNetwork)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAssocVariable)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAssocDependency)
ACRX_DEFINE_PLATFORM_MEMBERS(AcDbAssocGeomDependency)

namespace dxf = plat::db::dxf;
using Member = AcDbAssocAction::Member;

namespace {

// The class version leading each class's own DWG fields (DXF group 90).
constexpr Adesk::Int16 kVersion = 1;
// Serves twice: as the key of the networks' dictionary and as the default key of the network
// inside it.
const ACHAR* const kNetworkDictionary = L"ACAD_ASSOCNETWORK";

// Runs f on the object open for write (the platform's own open when the
// caller has none); the status of the open, or of f.
template <class F>
Acad::ErrorStatus withWritable(AcDbObjectId id, F f)
{
  AcDbObject* object = nullptr;
  // Set when the open was made here. An object the caller already holds open must stay open after
  // f, so the close below depends on this.
  bool opened = false;
  Acad::ErrorStatus es = plat::db::openForPlatformWrite(id, object, opened);
  if (es != Acad::eOk)
    return es;
  es = f(object);
  if (opened)
    object->close();
  return es;
}

// A list of owned or referenced members: count, then per member whether it
// is owned and its id (hard ownership or hard pointer).
void writeMembers(AcDbDwgFiler* filer, const std::vector<Member>& members)
{
  filer->writeInt32(static_cast<Adesk::Int32>(members.size()));
  for (const Member& m : members) {
    // The flag goes ahead of the id because readMembers needs it to choose the matching kind of
    // read.
    filer->writeBool(m.owned);
    if (m.owned)
      filer->writeHardOwnershipId(m.id);
    else
      filer->writeHardPointerId(m.id);
  }
}

// Rebuilds a list filed by writeMembers. Null ids are dropped, so a filed count of 3 with one null
// id gives two members. A failure part way leaves a partial list behind, which is why the callers
// pass a local vector and move it into place on success.
Acad::ErrorStatus readMembers(AcDbDwgFiler* filer, std::vector<Member>& members)
{
  Adesk::Int32 count = 0;
  Acad::ErrorStatus es = filer->readInt32(&count);
  if (es != Acad::eOk)
    return es;
  // A member files its flag and its id.
  if (!plat::countFits(filer, count, 2)) {
    // Set on the filer as well as returned, so code that asks the filer later sees the same
    // failure.
    filer->setFilerStatus(Acad::eDwgObjectImproperlyRead);
    return Acad::eDwgObjectImproperlyRead;
  }
  members.clear();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    Member m;
    filer->readBool(&m.owned);
    if (m.owned) {
      AcDbHardOwnershipId id;
      filer->readHardOwnershipId(&id);
      m.id = id;
    } else {
      AcDbHardPointerId id;
      filer->readHardPointerId(&id);
      m.id = id;
    }
    // Checked before the member is kept, so an entry from a failed read does not enter the list.
    if ((es = filer->filerStatus()) != Acad::eOk)
      return es;
    if (!m.id.isNull())
      members.push_back(m);
  }
  return Acad::eOk;
}

// DXF: the count under 90, then each member under 360 (owned) or 340.
void writeMembersDxf(AcDbDxfFiler* filer, const std::vector<Member>& members)
{
  filer->writeInt32(AcDb::kDxfInt32, static_cast<Adesk::Int32>(members.size()));
  // No separate ownership flag is filed as in DWG; readMembersDxf gets it back from the group
  // code.
  for (const Member& m : members)
    filer->writeObjectId(m.owned ? AcDb::kDxfHardOwnershipId : AcDb::kDxfHardPointerId, m.id);
}

// Takes the next group and insists on its code; on success rb holds the value for the caller.
// Running out of groups and meeting another code end alike, in an error set on the filer.
Acad::ErrorStatus expect(AcDbDxfFiler* filer, int code, resbuf& rb)
{
  if (dxf::next(filer, rb) && rb.restype == code)
    return Acad::eOk;
  return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", code);
}

// DXF counterpart of readMembers. For example, 90 = 2, then 360 with A and 340 with B, gives A as
// owned and B as referenced.
Acad::ErrorStatus readMembersDxf(AcDbDxfFiler* filer, std::vector<Member>& members)
{
  resbuf rb;
  Acad::ErrorStatus es = expect(filer, AcDb::kDxfInt32, rb);
  if (es != Acad::eOk)
    return es;
  const Adesk::Int32 count = rb.resval.rlong;
  // A negative count would skip the loop and pass for an empty list.
  if (count < 0)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: negative count %d", static_cast<int>(count));
  members.clear();
  for (Adesk::Int32 i = 0; i < count; ++i) {
    // A count larger than the groups present ends here, at the first group that is not a member.
    if (!dxf::next(filer, rb) || (rb.restype != AcDb::kDxfHardOwnershipId && rb.restype != AcDb::kDxfHardPointerId))
      return filer->setError(Acad::eInvalidDxfCode, L"\nError: expected group code %d", AcDb::kDxfHardOwnershipId);
    // A null id uses up one of the count but adds no member, as in the DWG reader.
    if (!dxf::id(rb).isNull())
      members.push_back(Member{dxf::id(rb), rb.restype == AcDb::kDxfHardOwnershipId});
  }
  return Acad::eOk;
}

// Steps to the class's own section by its subclass marker, then checks the version behind it. It
// runs once per class level, after the base class has read its section.
Acad::ErrorStatus readDxfVersion(AcDbDxfFiler* filer, const ACHAR* marker)
{
  Acad::ErrorStatus es = dxf::subclass(filer, marker);
  if (es != Acad::eOk)
    return es;
  resbuf rb;
  if ((es = expect(filer, AcDb::kDxfInt32, rb)) != Acad::eOk)
    return es;
  // With kVersion at 1, only 1 passes; 0 and 2 both give eMakeMeProxy, the ObjectARX status for an
  // object to be kept as a proxy. A later layout is thus not parsed as the present one.
  if (rb.resval.rlong > kVersion || rb.resval.rlong < 1)
    return filer->setError(Acad::eMakeMeProxy, L"\nError: %s record version %d is not known", marker,
                           static_cast<int>(rb.resval.rlong));
  return Acad::eOk;
}

// The marker has to be the same string the class hands to readDxfVersion, or its section will not
// be found on reading.
void writeDxfVersion(AcDbDxfFiler* filer, const ACHAR* marker)
{
  filer->writeString(AcDb::kDxfSubclass, marker);
  filer->writeInt32(AcDb::kDxfInt32, kVersion);
}

// Erases (or un-erases) the owned members.
void eraseOwned(const std::vector<Member>& members, bool erasing)
{
  // Referenced members are left alone. The status of each open is dropped, so a member that cannot
  // be opened does not hold up the rest.
  for (const Member& m : members)
    if (m.owned)
      withWritable(m.id, [erasing](AcDbObject* object) {
        // A member already in the wanted state is skipped, for instance one that was erased by
        // itself before its container.
        return object->isErased() != erasing ? object->erase(erasing) : Acad::eOk;
      });
}

}  // namespace

// ---------------------------------------------------------- AcDbAssocAction

AcDbAssocAction::AcDbAssocAction() = default;
AcDbAssocAction::~AcDbAssocAction() = default;

AcDbObjectId AcDbAssocAction::owningNetwork() const
{
  assertReadEnabled();
  return mNetwork;
}

// Changes this side of the link only; the network's list is not touched. AcDbAssocNetwork's
// addAction and removeAction are what keep the two sides in step. A null id clears the link and
// leaves the database owner as it was.
Acad::ErrorStatus AcDbAssocAction::setOwningNetwork(const AcDbObjectId& networkId, bool alsoSetAsDatabaseOwner)
{
  // Checked ahead of the write assertion, so a refused id changes nothing.
  if (!networkId.isNull() && AcDbAssocNetwork::cast(plat::db::peek(networkId)) == nullptr)
    return Acad::eWrongObjectType;
  assertWriteEnabled();
  mNetwork = networkId;
  if (alsoSetAsDatabaseOwner && !networkId.isNull())
    return setOwnerId(networkId);
  return Acad::eOk;
}

// Filters the list by looking at each dependency's own flags. Erased dependencies are passed over
// here but stay in the list, so un-erasing one makes it show up again.
Acad::ErrorStatus AcDbAssocAction::getDependencies(bool readDependenciesWanted, bool writeDependenciesWanted,
                                                   AcDbObjectIdArray& dependencyIds) const
{
  assertReadEnabled();
  dependencyIds.setLogicalLength(0);
  for (const Member& m : mDependencies) {
    const auto* dependency = AcDbAssocDependency::cast(plat::db::peek(m.id));
    if (dependency == nullptr || dependency->isErased())
      continue;
    // A dependency that both reads and writes is appended once even when both kinds are asked for.
    // With both arguments false the result is empty.
    if ((readDependenciesWanted && dependency->isReadDependency()) ||
        (writeDependenciesWanted && dependency->isWriteDependency()))
      dependencyIds.append(m.id);
  }
  return Acad::eOk;
}

// The tests come first, then the dependency's back pointer, then the list. Without
// setThisActionAsOwningAction the dependency is not opened or changed, just listed as a reference.
Acad::ErrorStatus AcDbAssocAction::addDependency(const AcDbObjectId& dependencyId, bool setThisActionAsOwningAction)
{
  if (dependencyId.isNull())
    return Acad::eNullObjectId;
  if (AcDbAssocDependency::cast(plat::db::peek(dependencyId)) == nullptr)
    return Acad::eWrongObjectType;
  if (std::any_of(mDependencies.begin(), mDependencies.end(), [&](const Member& m) { return m.id == dependencyId; }))
    return Acad::eAlreadyInDb;
  // The dependency has to store this action's id, and there is none before the action is in a
  // database.
  if (setThisActionAsOwningAction && objectId().isNull())
    return Acad::eNotInDatabase;
  assertWriteEnabled();
  if (setThisActionAsOwningAction) {
    const AcDbObjectId self = objectId();
    // The static_cast relies on the type test made above on the same id.
    Acad::ErrorStatus es = withWritable(dependencyId, [&](AcDbObject* object) {
      return static_cast<AcDbAssocDependency*>(object)->setOwningAction(self, true);
    });
    // Leaving before the push_back keeps the list free of a dependency that did not accept this
    // action as its owner.
    if (es != Acad::eOk)
      return es;
  }
  mDependencies.push_back(Member{dependencyId, setThisActionAsOwningAction});
  return Acad::eOk;
}

// Takes the entry out of the list, then unlinks the dependency and erases it if asked. alsoEraseIt
// applies to a referenced dependency as well as to an owned one.
Acad::ErrorStatus AcDbAssocAction::removeDependency(const AcDbObjectId& dependencyId, bool alsoEraseIt)
{
  const auto it =
      std::find_if(mDependencies.begin(), mDependencies.end(), [&](const Member& m) { return m.id == dependencyId; });
  if (it == mDependencies.end())
    return Acad::eKeyNotFound;
  assertWriteEnabled();
  // The entry goes first, so it is out of the list even when the dependency cannot be opened.
  mDependencies.erase(it);
  return withWritable(dependencyId, [&](AcDbObject* object) {
    auto* dependency = static_cast<AcDbAssocDependency*>(object);
    // The back pointer is cleared only while it names this action. A dependency that is merely
    // listed here but belongs to another action keeps its link.
    if (dependency->owningAction() == objectId())
      dependency->setOwningAction(AcDbObjectId::kNull, false);
    return alsoEraseIt && !dependency->isErased() ? dependency->erase() : Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAssocAction::removeAllDependencies(bool alsoEraseThem)
{
  assertWriteEnabled();
  Acad::ErrorStatus result = Acad::eOk;
  while (!mDependencies.empty()) {
    Acad::ErrorStatus es = removeDependency(mDependencies.front().id, alsoEraseThem);
    if (es != Acad::eOk && result == Acad::eOk)
      result = es;
  }
  return result;
}

Acad::ErrorStatus AcDbAssocAction::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbObject::subErase(erasing);
  // The members follow once the base class has accepted the change, so a refused erase leaves them
  // as they were. An un-erase takes the same route with false.
  if (es == Acad::eOk)
    eraseOwned(mDependencies, erasing != Adesk::kFalse);
  return es;
}

Acad::ErrorStatus AcDbAssocAction::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  // A back link, hence a soft pointer; ownership, where there is some, is filed in the network's
  // own list of actions.
  filer->writeSoftPointerId(mNetwork);
  writeMembers(filer, mDependencies);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocAction::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // Read into locals so that a failure in the middle leaves the present network and list in
    // place.
    AcDbSoftPointerId network;
    std::vector<Member> dependencies;
    if ((es = filer->readSoftPointerId(&network)) != Acad::eOk || (es = readMembers(filer, dependencies)) != Acad::eOk)
      return es;
    mNetwork = network;
    mDependencies = std::move(dependencies);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAssocAction::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  writeDxfVersion(filer, L"AcDbAssocAction");
  // Written without a condition, because dxfInFields requires a group with this code between the
  // version and the member count.
  filer->writeObjectId(AcDb::kDxfSoftPointerId, mNetwork);
  writeMembersDxf(filer, mDependencies);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocAction::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = readDxfVersion(filer, L"AcDbAssocAction")) != Acad::eOk)
    return es;
  resbuf rb;
  if ((es = expect(filer, AcDb::kDxfSoftPointerId, rb)) != Acad::eOk)
    return es;
  const AcDbObjectId network = dxf::id(rb);
  // Filled apart from mDependencies, since readMembersDxf may stop with a partial list.
  std::vector<Member> dependencies;
  if ((es = readMembersDxf(filer, dependencies)) != Acad::eOk)
    return es;
  mNetwork = network;
  mDependencies = std::move(dependencies);
  return Acad::eOk;
}

// --------------------------------------------------------- AcDbAssocNetwork

AcDbAssocNetwork::AcDbAssocNetwork() = default;
AcDbAssocNetwork::~AcDbAssocNetwork() = default;

// Walks two levels down. With an empty key, level 0 looks up ACAD_ASSOCNETWORK in the named-object
// dictionary and level 1 looks up the same key in the dictionary found; a key of "X" changes level
// 1 alone. Failures come back as a null id, and so does a missing entry when creation was not
// asked for.
AcDbObjectId AcDbAssocNetwork::getInstanceFromDatabase(AcDbDatabase* database, bool createIfDoesNotExist,
                                                       const AcString& dictionaryKey)
{
  if (database == nullptr)
    return AcDbObjectId::kNull;
  // Points into the caller's string when a key is given, so it must not be kept beyond this call.
  const ACHAR* key = dictionaryKey.isEmpty() ? kNetworkDictionary : dictionaryKey.kwszPtr();
  // The networks' dictionary in the named-object dictionary, then the
  // network in it, each made when missing and asked for.
  AcDbObjectId ids[2] = {database->namedObjectsDictionaryId(), AcDbObjectId::kNull};
  const ACHAR* keys[2] = {kNetworkDictionary, key};
  AcDbObjectId found;
  for (int level = 0; level < 2; ++level) {
    // Level 1 uses the id that level 0 stored in ids[1]. If that entry is not a dictionary, this
    // cast fails and the walk ends.
    const auto* dict = AcDbDictionary::cast(plat::db::peek(ids[level]));
    if (dict == nullptr)
      return AcDbObjectId::kNull;
    AcDbObjectId id;
    // An erased entry counts as missing and is replaced when creation is asked for.
    if (dict->getAt(keys[level], id) != Acad::eOk || id.isErased()) {
      if (!createIfDoesNotExist)
        return AcDbObjectId::kNull;
      AcDbObject* made = level == 0 ? static_cast<AcDbObject*>(new AcDbDictionary())
                                    : static_cast<AcDbObject*>(new AcDbAssocNetwork());
      // On success setAt puts the new object in the database and gives its id back through id,
      // which the code below passes on to the next level or to the result.
      Acad::ErrorStatus es = withWritable(ids[level], [&](AcDbObject* object) {
        return static_cast<AcDbDictionary*>(object)->setAt(keys[level], made, id);
      });
      if (es != Acad::eOk) {
        // The object did not get into the dictionary, so it still belongs to this function.
        delete made;
        return AcDbObjectId::kNull;
      }
      // The database owns the object now, so it is closed and not deleted, before the next level
      // looks into it.
      made->close();
    }
    if (level == 0)
      ids[1] = id;
    else
      found = id;
  }
  // An existing entry under the key may be of some other class, which is refused here.
  return AcDbAssocNetwork::cast(plat::db::peek(found)) != nullptr ? found : AcDbObjectId::kNull;
}

// Returns the array itself, so its contents change with later additions, removals and reads.
// mActionIds repeats the ids of mActions in the same order without the ownership flags; code that
// changes one must change the other. Erased actions are not filtered out, unlike in
// getDependencies.
const AcDbObjectIdArray& AcDbAssocNetwork::getActions() const
{
  assertReadEnabled();
  return mActionIds;
}

// Records the action on both sides. The action's back pointer is set whether or not it becomes
// owned, whereas addDependency sets one just for owned dependencies; alsoSetAsDatabaseOwner
// decides the database owner and the flag in the list.
Acad::ErrorStatus AcDbAssocNetwork::addAction(const AcDbObjectId& actionId, bool alsoSetAsDatabaseOwner)
{
  if (actionId.isNull())
    return Acad::eNullObjectId;
  // A network is itself an action, so another network passes and can be nested; this network's own
  // id is refused.
  if (actionId == objectId() || AcDbAssocAction::cast(plat::db::peek(actionId)) == nullptr)
    return Acad::eWrongObjectType;
  if (std::any_of(mActions.begin(), mActions.end(), [&](const Member& m) { return m.id == actionId; }))
    return Acad::eAlreadyInDb;
  // The action will store this network's id, so the network has to be in a database first.
  if (objectId().isNull())
    return Acad::eNotInDatabase;
  assertWriteEnabled();
  const AcDbObjectId self = objectId();
  Acad::ErrorStatus es = withWritable(actionId, [&](AcDbObject* object) {
    return static_cast<AcDbAssocAction*>(object)->setOwningNetwork(self, alsoSetAsDatabaseOwner);
  });
  // Both lists are still untouched here, so an action that refuses the link is not listed.
  if (es != Acad::eOk)
    return es;
  mActions.push_back(Member{actionId, alsoSetAsDatabaseOwner});
  mActionIds.append(actionId);
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAssocNetwork::removeAction(const AcDbObjectId& actionId, bool alsoEraseIt)
{
  const auto it = std::find_if(mActions.begin(), mActions.end(), [&](const Member& m) { return m.id == actionId; });
  if (it == mActions.end())
    return Acad::eKeyNotFound;
  assertWriteEnabled();
  // Both lists drop the action before it is opened, so they agree with one another even if the
  // open fails.
  mActions.erase(it);
  mActionIds.remove(actionId);
  return withWritable(actionId, [&](AcDbObject* object) {
    auto* action = static_cast<AcDbAssocAction*>(object);
    // An action that has since been given to another network keeps that link.
    if (action->owningNetwork() == objectId())
      action->setOwningNetwork(AcDbObjectId::kNull, false);
    return alsoEraseIt && !action->isErased() ? action->erase() : Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAssocNetwork::subErase(Adesk::Boolean erasing)
{
  Acad::ErrorStatus es = AcDbAssocAction::subErase(erasing);
  // The base class has already handled the dependencies. Erasing an owned action runs its own
  // subErase in turn, so the erase descends through nested networks.
  if (es == Acad::eOk)
    eraseOwned(mActions, erasing != Adesk::kFalse);
  return es;
}

Acad::ErrorStatus AcDbAssocNetwork::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocAction::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  // A second version in the same record: the action part wrote its own, so the layout of either
  // part can change without the other.
  filer->writeInt16(kVersion);
  writeMembers(filer, mActions);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocNetwork::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbAssocAction::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    std::vector<Member> actions;
    if ((es = readMembers(filer, actions)) != Acad::eOk)
      return es;
    mActions = std::move(actions);
    // The id array is rebuilt from the new list, since readMembers fills Member entries and knows
    // nothing of mActionIds.
    mActionIds.setLogicalLength(0);
    for (const Member& m : mActions)
      mActionIds.append(m.id);
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAssocNetwork::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocAction::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  writeDxfVersion(filer, L"AcDbAssocNetwork");
  writeMembersDxf(filer, mActions);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocNetwork::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbAssocAction::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = readDxfVersion(filer, L"AcDbAssocNetwork")) != Acad::eOk)
    return es;
  std::vector<Member> actions;
  if ((es = readMembersDxf(filer, actions)) != Acad::eOk)
    return es;
  mActions = std::move(actions);
  // The same rebuild as after a DWG read, to keep getActions in line with mActions.
  mActionIds.setLogicalLength(0);
  for (const Member& m : mActions)
    mActionIds.append(m.id);
  return Acad::eOk;
}

// -------------------------------------------------------- AcDbAssocVariable

AcDbAssocVariable::AcDbAssocVariable() = default;
AcDbAssocVariable::~AcDbAssocVariable() = default;

const AcString& AcDbAssocVariable::name() const
{
  assertReadEnabled();
  return mName;
}

// The second argument has no name and no effect. An empty name is refused and leaves the old one
// in place; the name is not compared with those of other variables.
Acad::ErrorStatus AcDbAssocVariable::setName(const AcString& newName, bool)
{
  if (newName.isEmpty())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mName = newName;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAssocVariable::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocAction::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeString(mName);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocVariable::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbAssocAction::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    // The present name survives a failed read, as the member is assigned after the status check.
    AcString name;
    if ((es = filer->readString(name)) != Acad::eOk)
      return es;
    mName = name;
    return Acad::eOk;
  });
}

Acad::ErrorStatus AcDbAssocVariable::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocAction::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  writeDxfVersion(filer, L"AcDbAssocVariable");
  filer->writeString(AcDb::kDxfText, mName);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocVariable::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbAssocAction::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = readDxfVersion(filer, L"AcDbAssocVariable")) != Acad::eOk)
    return es;
  resbuf rb;
  if ((es = expect(filer, AcDb::kDxfText, rb)) != Acad::eOk)
    return es;
  mName = AcString(dxf::text(rb).c_str());
  return Acad::eOk;
}

// ------------------------------------------------------ AcDbAssocDependency

AcDbAssocDependency::AcDbAssocDependency() = default;
AcDbAssocDependency::~AcDbAssocDependency() = default;

AcDbObjectId AcDbAssocDependency::owningAction() const
{
  assertReadEnabled();
  return mAction;
}

// Sets the dependency's side of the link and leaves the action's list alone. addDependency calls
// it with its own id and true, removeDependency with null and false; null skips the type test.
Acad::ErrorStatus AcDbAssocDependency::setOwningAction(const AcDbObjectId& actionId, bool alsoSetAsDatabaseOwner)
{
  if (!actionId.isNull() && AcDbAssocAction::cast(plat::db::peek(actionId)) == nullptr)
    return Acad::eWrongObjectType;
  assertWriteEnabled();
  mAction = actionId;
  if (alsoSetAsDatabaseOwner && !actionId.isNull())
    return setOwnerId(actionId);
  return Acad::eOk;
}

bool AcDbAssocDependency::isReadDependency() const
{
  assertReadEnabled();
  return mRead;
}

bool AcDbAssocDependency::isWriteDependency() const
{
  assertReadEnabled();
  return mWrite;
}

Acad::ErrorStatus AcDbAssocDependency::setIsReadDependency(bool yesNo)
{
  assertWriteEnabled();
  mRead = yesNo;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAssocDependency::setIsWriteDependency(bool yesNo)
{
  assertWriteEnabled();
  mWrite = yesNo;
  return Acad::eOk;
}

// Replaces an earlier attachment. The id is stored as given: whether it leads to a live entity is
// tested later by attachedEntity. An empty id is refused, so clearing goes through
// detachFromObject.
Acad::ErrorStatus AcDbAssocDependency::attachToObject(const AcDbCompoundObjectId& compoundId)
{
  if (compoundId.isEmpty())
    return Acad::eInvalidInput;
  assertWriteEnabled();
  mObject = compoundId;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAssocDependency::detachFromObject()
{
  assertWriteEnabled();
  mObject.setEmpty();
  return Acad::eOk;
}

// Gives the object at the end of the path; the references leading to it come from
// getDependentOnCompoundObject.
AcDbObjectId AcDbAssocDependency::dependentOnObject() const
{
  assertReadEnabled();
  return mObject.leafId();
}

Acad::ErrorStatus AcDbAssocDependency::getDependentOnCompoundObject(AcDbCompoundObjectId& compoundId) const
{
  assertReadEnabled();
  compoundId = mObject;
  return Acad::eOk;
}

Acad::ErrorStatus AcDbAssocDependency::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  filer->writeBool(mRead);
  filer->writeBool(mWrite);
  filer->writeSoftPointerId(mAction);
  // The compound id is filed in two parts, the leaf and then its path. An object reached through
  // two references files its own id, the count 2 and two more ids; one with an empty path files
  // the count 0.
  filer->writeSoftPointerId(mObject.leafId());
  AcDbObjectIdArray path;
  mObject.getPath(path);
  filer->writeInt32(path.length());
  for (int i = 0; i < path.length(); ++i)
    filer->writeSoftPointerId(path[i]);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocDependency::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    bool read = true, write = true;
    AcDbSoftPointerId action, leaf;
    Adesk::Int32 count = 0;
    filer->readBool(&read);
    filer->readBool(&write);
    filer->readSoftPointerId(&action);
    filer->readSoftPointerId(&leaf);
    if ((es = filer->readInt32(&count)) != Acad::eOk)
      return es;
    // A negative count would run no loop and pass for an object without a path.
    if (count < 0)
      return Acad::eDwgObjectImproperlyRead;
    AcDbObjectIdArray path;
    for (Adesk::Int32 i = 0; i < count; ++i) {
      AcDbSoftPointerId id;
      if ((es = filer->readSoftPointerId(&id)) != Acad::eOk)
        return es;
      // Null references are left out, so the path can be shorter than the filed count.
      if (!id.isNull())
        path.append(id);
    }
    mRead = read;
    mWrite = write;
    mAction = action;
    // Leaf and path are set together, once both have been read in full.
    mObject.set(leaf, path);
    return Acad::eOk;
  });
}

// 90 version, 290 read, 290 write, 330 owning action, 330 object, 90 path
// length, 330 per reference of the path.
Acad::ErrorStatus AcDbAssocDependency::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  writeDxfVersion(filer, L"AcDbAssocDependency");
  filer->writeBool(AcDb::kDxfBool, mRead);
  filer->writeBool(AcDb::kDxfBool, mWrite);
  filer->writeObjectId(AcDb::kDxfSoftPointerId, mAction);
  filer->writeObjectId(AcDb::kDxfSoftPointerId, mObject.leafId());
  AcDbObjectIdArray path;
  mObject.getPath(path);
  filer->writeInt32(AcDb::kDxfInt32, path.length());
  for (int i = 0; i < path.length(); ++i)
    filer->writeObjectId(AcDb::kDxfSoftPointerId, path[i]);
  return filer->filerStatus();
}

// For example, 290 = 1, 290 = 0, 330 with A, 330 with B and 90 = 0 give a dependency that reads
// but does not write, belongs to action A and is attached to B with an empty path.
Acad::ErrorStatus AcDbAssocDependency::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = readDxfVersion(filer, L"AcDbAssocDependency")) != Acad::eOk)
    return es;
  resbuf rb;
  bool flags[2] = {true, true};
  // Both flags come under the same group code, so position alone tells them apart: read first,
  // then write.
  for (bool& flag : flags) {
    if ((es = expect(filer, AcDb::kDxfBool, rb)) != Acad::eOk)
      return es;
    flag = rb.resval.rint != 0;
  }
  AcDbObjectId ids[2];
  // Again the order decides: the owning action first, then the object attached to.
  for (AcDbObjectId& id : ids) {
    if ((es = expect(filer, AcDb::kDxfSoftPointerId, rb)) != Acad::eOk)
      return es;
    id = dxf::id(rb);
  }
  if ((es = expect(filer, AcDb::kDxfInt32, rb)) != Acad::eOk)
    return es;
  const Adesk::Int32 count = rb.resval.rlong;
  if (count < 0)
    return filer->setError(Acad::eInvalidDxfCode, L"\nError: negative path length %d", static_cast<int>(count));
  AcDbObjectIdArray path;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    if ((es = expect(filer, AcDb::kDxfSoftPointerId, rb)) != Acad::eOk)
      return es;
    if (!dxf::id(rb).isNull())
      path.append(dxf::id(rb));
  }
  mRead = flags[0];
  mWrite = flags[1];
  mAction = ids[0];
  mObject.set(ids[1], path);
  return Acad::eOk;
}

// -------------------------------------------------- AcDbAssocGeomDependency

AcDbAssocGeomDependency::AcDbAssocGeomDependency() = default;
AcDbAssocGeomDependency::~AcDbAssocGeomDependency() = default;

namespace {

// The attached entity, or the status why there is none.
Acad::ErrorStatus attachedEntity(AcDbObjectId id, AcDbEntity*& entity)
{
  // Cleared before the tests, so a caller that ignores the status sees null and not a stale
  // pointer.
  entity = nullptr;
  if (id.isNull())
    return Acad::eNullObjectId;
  AcDbObject* object = plat::db::peek(id);
  // An id that yields no object is reported just like an erased object.
  if (object == nullptr || object->isErased())
    return Acad::eWasErased;
  entity = AcDbEntity::cast(object);
  return entity != nullptr ? Acad::eOk : Acad::eNotThatKindOfClass;
}

// Looks up the protocol extension for the entity's class. It is null when there is none, and each
// caller then takes a fallback of its own.
AcDbAssocPersSubentIdPE* peOf(const AcDbEntity* entity)
{
  return AcDbAssocPersSubentIdPE::cast(entity->queryX(AcDbAssocPersSubentIdPE::desc()));
}

}  // namespace

// Turns a sub-entity id of the entity's present geometry into a persistent one that can be filed.
// An object has to be attached first, since the entity takes part in creating the id.
Acad::ErrorStatus AcDbAssocGeomDependency::setSubentity(const AcDbSubentId& transientSubentId)
{
  if (transientSubentId.type() == AcDb::kNullSubentType)
    return Acad::eInvalidInput;
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus es = attachedEntity(dependentOnObject(), entity);
  if (es != Acad::eOk)
    return es;
  AcDbCompoundObjectId compoundId;
  // The whole path goes to the extension, not just the leaf. The status can be ignored because
  // this getter returns eOk on its single path.
  getDependentOnCompoundObject(compoundId);
  AcDbAssocPersSubentId* created = nullptr;
  // Without an extension for the entity's class, a temporary base AcDbAssocPersSubentIdPE does the
  // work.
  if (AcDbAssocPersSubentIdPE* pe = peOf(entity))
    es = pe->createNewPersSubent(entity, compoundId, transientSubentId, created);
  else
    es = AcDbAssocPersSubentIdPE().createNewPersSubent(entity, compoundId, transientSubentId, created);
  // Takes hold of the object before the status is looked at, so it is freed if the call failed
  // after making one.
  std::unique_ptr<AcDbAssocPersSubentId> owned(created);
  if (es != Acad::eOk)
    return es;
  // Success without an object counts as a failure, so the stored id is not replaced by nothing.
  if (owned == nullptr)
    return Acad::eNullObjectPointer;
  assertWriteEnabled();
  // Frees the former id; up to here it was untouched, so a failed call keeps it.
  mPersSubentId = std::move(owned);
  return Acad::eOk;
}

// Resolves the persistent id against the entity as it is now. With no persistent id the result is
// eOk and an empty array; with an id but no usable entity it is an error and an empty array.
Acad::ErrorStatus AcDbAssocGeomDependency::getTransientSubentIds(AcArray<AcDbSubentId>& transientSubentIds) const
{
  assertReadEnabled();
  transientSubentIds.setLogicalLength(0);
  if (mPersSubentId == nullptr)
    return Acad::eOk;
  AcDbEntity* entity = nullptr;
  Acad::ErrorStatus es = attachedEntity(dependentOnObject(), entity);
  if (es != Acad::eOk)
    return es;
  // The fallback differs from that in setSubentity: without an extension the persistent id
  // resolves itself.
  if (AcDbAssocPersSubentIdPE* pe = peOf(entity))
    return pe->getTransientSubentIds(entity, mPersSubentId.get(), transientSubentIds);
  return mPersSubentId->getTransientSubentIds(entity, transientSubentIds);
}

AcDb::SubentType AcDbAssocGeomDependency::subentType() const
{
  assertReadEnabled();
  if (mPersSubentId == nullptr)
    return AcDb::kNullSubentType;
  AcDbEntity* entity = nullptr;
  // The status is not used, and entity is null when the attached object is missing, erased or not
  // an entity. The subentType() of a persistent id class must therefore accept null.
  attachedEntity(dependentOnObject(), entity);
  return mPersSubentId->subentType(entity);
}

// The dependency keeps ownership. The pointer is null when no sub-entity is set, and it dangles
// once setSubentity or a later read replaces the id.
const AcDbAssocPersSubentId* AcDbAssocGeomDependency::persistentSubentId() const
{
  assertReadEnabled();
  return mPersSubentId.get();
}

Acad::ErrorStatus AcDbAssocGeomDependency::dwgOutFields(AcDbDwgFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocDependency::dwgOutFields(filer);
  if (es != Acad::eOk)
    return es;
  filer->writeInt16(kVersion);
  // Tells the reader whether an id follows, as a dependency may be filed before a sub-entity is
  // set.
  filer->writeBool(mPersSubentId != nullptr);
  if (mPersSubentId != nullptr)
    return mPersSubentId->dwgOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocGeomDependency::dwgInFields(AcDbDwgFiler* filer)
{
  return plat::db::readPart(filer, [&]() -> Acad::ErrorStatus {
    Acad::ErrorStatus es = AcDbAssocDependency::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    if ((es = plat::db::stdent::readVersion(filer, kVersion)) != Acad::eOk)
      return es;
    bool has = false;
    if ((es = filer->readBool(&has)) != Acad::eOk)
      return es;
    // Stays null when the flag is false, so the reset below also removes an id left from before
    // the read.
    AcDbAssocPersSubentId* created = nullptr;
    if (has && (es = AcDbAssocPersSubentId::createObjectAndDwgInFields(filer, created, filer->database())) != Acad::eOk)
      return es;
    mPersSubentId.reset(created);
    return Acad::eOk;
  });
}

// 90 version, 290 whether a persistent sub-entity id follows, then its
// groups (1 class name, 90 version and the class's own).
Acad::ErrorStatus AcDbAssocGeomDependency::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbAssocDependency::dxfOutFields(filer);
  if (es != Acad::eOk)
    return es;
  writeDxfVersion(filer, L"AcDbAssocGeomDependency");
  filer->writeBool(AcDb::kDxfBool, mPersSubentId != nullptr);
  if (mPersSubentId != nullptr)
    return mPersSubentId->dxfOutFields(filer);
  return filer->filerStatus();
}

Acad::ErrorStatus AcDbAssocGeomDependency::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbAssocDependency::dxfInFields(filer);
  if (es != Acad::eOk)
    return es;
  if ((es = readDxfVersion(filer, L"AcDbAssocGeomDependency")) != Acad::eOk)
    return es;
  resbuf rb;
  if ((es = expect(filer, AcDb::kDxfBool, rb)) != Acad::eOk)
    return es;
  AcDbAssocPersSubentId* created = nullptr;
  // The id's groups are read just when the flag is nonzero. With a zero flag created is still null
  // and the reset clears the former id.
  if (rb.resval.rint != 0 && (es = AcDbAssocPersSubentId::createObjectAndDxfInFields(filer, created)) != Acad::eOk)
    return es;
  mPersSubentId.reset(created);
  return Acad::eOk;
}
