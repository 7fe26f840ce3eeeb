/*
 * Builds small associative networks in a scratch drawing and checks how their parts own, name,
 * file and erase each other. The fixture's build() makes a chain in which a network owns a
 * variable, the variable owns a geometric dependency, and the dependency names face 3 of a
 * surface; the tests that need the chain call it first and then reopen its parts by id. Filing is
 * tested by copying objects through both formats, cutting their records short and raising the
 * version number inside a record. Erasing is tested down the chain and round a circle of networks.
 */
#include "DbTestClasses.h"
#include "EntityFiling.h"

#include "db/dbassoc.h"
#include "db/dbassocpersubent.h"
#include "db/dbsimple.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <memory>
#include <string>
#include <vector>

using namespace entfiling;

namespace {

// A protocol extension naming faces by their index plus 100.
class OffsetPersSubentIdPE : public AcDbAssocPersSubentIdPE {
public:
  // Takes the index from the stored id and leaves the entity unopened, so an answer offset by 100
  // can only have come through this extension. An id of another class fails the cast and is
  // refused with the array untouched.
  Acad::ErrorStatus getTransientSubentIds(const AcDbEntity*, const AcDbAssocPersSubentId* persSubentId,
                                          AcArray<AcDbSubentId>& subentIds) const override
  {
    const auto* simple = AcDbAssocSimplePersSubentId::cast(persSubentId);
    if (simple == nullptr)
      return Acad::eInvalidInput;
    // The answer replaces what the array held. The test passes the same array for two lookups and
    // expects one entry after each.
    subentIds.setLogicalLength(0);
    subentIds.append(AcDbSubentId(simple->subentId().type(), simple->subentId().index() + 100));
    return Acad::eOk;
  }
};

class AssocTest : public DbTest {
protected:
  // What the structural elements build: the default network owning a
  // variable owning a geometric dependency on face 3 of an entity.
  void build()
  {
    // A failing ASSERT leaves only build(), not the test that called it, so the ids below it then
    // stay null.
    surfaceId = addToModelSpace(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
    networkId = AcDbAssocNetwork::getInstanceFromDatabase(db, true);
    ASSERT_FALSE(networkId.isNull());
    AcDbAssocNetwork* network = nullptr;
    ASSERT_EQ(acdbOpenObject(network, networkId, AcDb::kForWrite), Acad::eOk);
    auto* variable = new AcDbAssocVariable();
    ASSERT_EQ(variable->setName(AcString(L"KRV_RefToExternalSurface"), false), Acad::eOk);
    // An object needs its id before its owner can list it, so the variable and later the
    // dependency enter the database first and are added to their owner second.
    ASSERT_EQ(db->addAcDbObject(variableId, variable), Acad::eOk);
    ASSERT_EQ(network->addAction(variableId, true), Acad::eOk);
    auto* dependency = new AcDbAssocGeomDependency();
    ASSERT_EQ(db->addAcDbObject(dependencyId, dependency), Acad::eOk);
    ASSERT_EQ(variable->addDependency(dependencyId, true), Acad::eOk);
    // Attaching has to come before naming a face: setSubentity on a dependency attached to nothing
    // answers eNullObjectId.
    ASSERT_EQ(dependency->attachToObject(AcDbCompoundObjectId(surfaceId, AcDbObjectIdArray(), db)), Acad::eOk);
    ASSERT_EQ(dependency->setSubentity(AcDbSubentId(AcDb::kFaceSubentType, 3)), Acad::eOk);
    // All three are still open for write here. They are closed so that the tests can open them
    // again by id.
    dependency->close();
    variable->close();
    network->close();
  }

  // Null until build() has run.
  AcDbObjectId surfaceId, networkId, variableId, dependencyId;
};

}  // namespace

TEST_F(AssocTest, NetworksAreFoundByKeyAndMadeWhenAsked)
{
  // Without a database there is nowhere to make a network, so the answer is a null id even when
  // creation is asked for.
  EXPECT_TRUE(AcDbAssocNetwork::getInstanceFromDatabase(nullptr, true).isNull());
  EXPECT_TRUE(AcDbAssocNetwork::getInstanceFromDatabase(db, false).isNull());
  const AcDbObjectId made = AcDbAssocNetwork::getInstanceFromDatabase(db, true);
  ASSERT_FALSE(made.isNull());
  // Once made, the network is found without the creation flag, and it is the same one, not a
  // second.
  EXPECT_EQ(AcDbAssocNetwork::getInstanceFromDatabase(db, false), made);
  // Another key names a separate network beside the default one. Looking up a key that was not
  // made, without asking for creation, gives a null id.
  const AcDbObjectId keyed = AcDbAssocNetwork::getInstanceFromDatabase(db, true, AcString(L"Other"));
  EXPECT_FALSE(keyed.isNull());
  EXPECT_NE(keyed, made);
  EXPECT_TRUE(AcDbAssocNetwork::getInstanceFromDatabase(db, false, AcString(L"Missing")).isNull());
}

TEST_F(AssocTest, TheReferenceToAFaceOfASurface)
{
  build();
  AcDbAssocVariable* variable = nullptr;
  ASSERT_EQ(acdbOpenObject(variable, variableId, AcDb::kForRead), Acad::eOk);
  // Adding the action with ownership set both links: the plain database owner and the owning
  // network are the same object.
  EXPECT_EQ(variable->ownerId(), networkId);
  EXPECT_EQ(variable->owningNetwork(), networkId);
  EXPECT_EQ(std::wstring(variable->name().kwszPtr()), L"KRV_RefToExternalSurface");
  AcDbObjectIdArray dependencies;
  ASSERT_EQ(variable->getDependencies(true, true, dependencies), Acad::eOk);
  ASSERT_EQ(dependencies.length(), 1);
  EXPECT_EQ(dependencies[0], dependencyId);
  variable->close();

  AcDbAssocGeomDependency* dependency = nullptr;
  ASSERT_EQ(acdbOpenObject(dependency, dependencyId, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dependency->ownerId(), variableId);
  EXPECT_EQ(dependency->dependentOnObject(), surfaceId);
  EXPECT_EQ(dependency->subentType(), AcDb::kFaceSubentType);
  AcArray<AcDbSubentId> subents;
  ASSERT_EQ(dependency->getTransientSubentIds(subents), Acad::eOk);
  ASSERT_EQ(subents.length(), 1);
  EXPECT_EQ(subents[0], AcDbSubentId(AcDb::kFaceSubentType, 3));

  // A protocol extension of the entity's class has the last word.
  OffsetPersSubentIdPE pe;
  // The extension hangs on the class, not on this one entity, so it answers for AcDbFace as a
  // whole until delX takes it off. The class holds a pointer to a local object, which has to stay
  // alive for that time.
  AcDbFace::desc()->addX(AcDbAssocPersSubentIdPE::desc(), &pe);
  ASSERT_EQ(dependency->getTransientSubentIds(subents), Acad::eOk);
  AcDbFace::desc()->delX(AcDbAssocPersSubentIdPE::desc());
  ASSERT_EQ(subents.length(), 1);
  // The stored index 3 plus the extension's 100.
  EXPECT_EQ(subents[0].index(), 103);
  dependency->close();

  // Removing the variable with erasing takes its dependency along.
  AcDbAssocNetwork* network = nullptr;
  ASSERT_EQ(acdbOpenObject(network, networkId, AcDb::kForWrite), Acad::eOk);
  // Three refusals that must leave the list alone: an action already listed, an object that is not
  // an action, and a null id. The length of 1 checked next shows that none of them was added.
  EXPECT_EQ(network->addAction(variableId, true), Acad::eAlreadyInDb);
  EXPECT_EQ(network->addAction(db->layerZero(), true), Acad::eWrongObjectType);
  EXPECT_EQ(network->addAction(AcDbObjectId(), true), Acad::eNullObjectId);
  ASSERT_EQ(network->getActions().length(), 1);
  ASSERT_EQ(network->removeAction(variableId, true), Acad::eOk);
  // The first removal dropped the entry, so the second finds nothing to remove.
  EXPECT_EQ(network->removeAction(variableId, true), Acad::eKeyNotFound);
  EXPECT_EQ(network->getActions().length(), 0);
  network->close();
  // The ids outlive the erased objects and still answer for them, so no object has to be opened
  // here.
  EXPECT_TRUE(variableId.isErased());
  EXPECT_TRUE(dependencyId.isErased());
}

TEST_F(AssocTest, SubentitiesNeedALiveAttachedEntity)
{
  // This dependency stays outside the database. Each step below changes only what it is attached
  // to or what it names.
  AcDbAssocGeomDependency dependency;
  AcArray<AcDbSubentId> subents;
  EXPECT_EQ(dependency.getTransientSubentIds(subents), Acad::eOk);  // nothing named yet
  EXPECT_EQ(subents.length(), 0);
  EXPECT_EQ(dependency.setSubentity(AcDbSubentId(AcDb::kFaceSubentType, 1)), Acad::eNullObjectId);
  EXPECT_EQ(dependency.attachToObject(AcDbCompoundObjectId()), Acad::eInvalidInput);
  // Attaching takes a layer, as a dependency may rest on an object that is not an entity. Only
  // naming a subentity asks for an entity, hence the refusal on the next call.
  ASSERT_EQ(dependency.attachToObject(AcDbCompoundObjectId(db->layerZero())), Acad::eOk);
  EXPECT_EQ(dependency.setSubentity(AcDbSubentId(AcDb::kFaceSubentType, 1)), Acad::eNotThatKindOfClass);

  const AcDbObjectId pointId = addToModelSpace(new AcDbPoint());
  ASSERT_EQ(dependency.attachToObject(AcDbCompoundObjectId(pointId)), Acad::eOk);
  // The point is an entity, so now the subentity itself is judged: a default one names nothing and
  // is refused, while vertex 0 is taken.
  EXPECT_EQ(dependency.setSubentity(AcDbSubentId()), Acad::eInvalidInput);
  ASSERT_EQ(dependency.setSubentity(AcDbSubentId(AcDb::kVertexSubentType, 0)), Acad::eOk);
  AcDbEntity* point = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(point, pointId, AcDb::kForWrite), Acad::eOk);
  point->erase();
  point->close();
  // The name was valid when it was set. The erased state shows only now, when the subentity is
  // resolved.
  EXPECT_EQ(dependency.getTransientSubentIds(subents), Acad::eWasErased);
}

TEST_F(AssocTest, RecordsRoundTripThroughDwgAndDxf)
{
  build();
  AcDbAssocNetwork* network = nullptr;
  ASSERT_EQ(acdbOpenObject(network, networkId, AcDb::kForRead), Acad::eOk);
  for (const auto& copy : {dwgCopy(*network), dxfCopy(*network)}) {
    ASSERT_EQ(copy->getActions().length(), 1);
    // The id comes back unchanged, so the copy refers to the same variable and not to a copy of
    // it.
    EXPECT_EQ(copy->getActions()[0], variableId);
  }
  expectCutRecordsFail(*network);
  const auto networkItems = itemsFrom(dxfItems(*network), L"AcDbAssocAction");
  // Two parts, each opened by its marker under 100 and its version under 90: first the action's,
  // then the network's. The closing 360 is the DXF code of a hard owner handle, and it occurs once
  // for the one owned action.
  EXPECT_EQ(codes(networkItems), (std::vector<int>{100, 90, 330, 90, 100, 90, 90, 360}));
  network->close();

  AcDbAssocVariable* variable = nullptr;
  ASSERT_EQ(acdbOpenObject(variable, variableId, AcDb::kForRead), Acad::eOk);
  for (const auto& copy : {dwgCopy(*variable), dxfCopy(*variable)}) {
    EXPECT_EQ(std::wstring(copy->name().kwszPtr()), L"KRV_RefToExternalSurface");
    EXPECT_EQ(copy->owningNetwork(), networkId);
  }
  variable->close();

  AcDbAssocGeomDependency* dependency = nullptr;
  ASSERT_EQ(acdbOpenObject(dependency, dependencyId, AcDb::kForWrite), Acad::eOk);
  // With writing off and reading on, the two flags differ, so a reader that mixed them up would
  // fail the checks below.
  dependency->setIsWriteDependency(false);
  expectCutRecordsFail(*dependency);
  for (const auto& copy : {dwgCopy(*dependency), dxfCopy(*dependency)}) {
    EXPECT_EQ(copy->owningAction(), variableId);
    EXPECT_EQ(copy->dependentOnObject(), surfaceId);
    EXPECT_TRUE(copy->isReadDependency());
    EXPECT_FALSE(copy->isWriteDependency());
    const auto* pers = AcDbAssocSimplePersSubentId::cast(copy->persistentSubentId());
    ASSERT_NE(pers, nullptr);
    EXPECT_EQ(pers->subentId(), AcDbSubentId(AcDb::kFaceSubentType, 3));
  }
  const auto own = itemsFrom(dxfItems(*dependency), L"AcDbAssocGeomDependency");
  // The class name of the persistent id is filed under the first 1, at index 3, so that a reader
  // can tell which class to create.
  EXPECT_EQ(codes(own), (std::vector<int>{100, 90, 290, 1, 90, 90, 160, 1}));
  EXPECT_EQ(own[3].value.string, L"AcDbAssocSimplePersSubentId");

  // A newer dependency record is refused, in DXF and in DWG.
  auto items = dxfItems(*dependency);
  // The part is the tail of the record, so items.size() - own.size() is the place of its marker
  // and one further is the version. With the 8 items checked above, that is the seventh from the
  // end.
  const std::size_t at = items.size() - own.size() + 1;
  items[at].value.integer = 2;
  AcDbAssocGeomDependency target;
  EXPECT_EQ(dxfRead(items, target), Acad::eMakeMeProxy);
  plat::MemoryDwgFiler filer;
  // The qualified call writes the base class part alone. The 2 after it stands where the reader
  // expects the version of the derived part.
  dependency->AcDbAssocDependency::dwgOutFields(&filer);
  filer.writeInt16(2);
  filer.rewind();
  EXPECT_EQ(target.dwgInFields(&filer), Acad::eMakeMeProxy);
  dependency->close();
}

// Networks owning each other round in a circle of two or three, read from
// either format: erasing one erases each of them once, the erase of an
// object under way not started again from inside it.
TEST_F(AssocTest, NetworksOwningEachOtherInACircleEraseOnce)
{
  // Two is the shortest circle through another network; three adds one that is neither the owner
  // nor the action of itself's neighbour alone.
  for (const int size : {2, 3}) {
    SCOPED_TRACE(size);
    AcDbDatabase drawing(true, true);
    std::vector<AcDbObjectId> ids(static_cast<std::size_t>(size));
    for (AcDbObjectId& id : ids) {
      auto* network = new AcDbAssocNetwork();
      ASSERT_EQ(drawing.addAcDbObject(id, network), Acad::eOk);
      network->close();
    }
    for (int i = 0; i < size; ++i) {
      AcDbAssocNetwork* network = nullptr;
      ASSERT_EQ(acdbOpenObject(network, ids[i], AcDb::kForWrite), Acad::eOk);
      // The remainder closes the circle: for three networks 0 owns 1, 1 owns 2 and 2 owns 0.
      EXPECT_EQ(network->addAction(ids[(i + 1) % size], true), Acad::eOk);
      network->close();
    }
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(&drawing, bytes), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    std::string text;
    ASSERT_EQ(plat::writeDxf(&drawing, text), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    for (const bool binary : {true, false}) {
      SCOPED_TRACE(binary ? "binary" : "DXF");
      // Made without default contents, as the reader fills it.
      AcDbDatabase read(false);
      if (binary)
        plat::readBinaryDrawing(&read, bytes, L"networks.krvdwg");
      else
        plat::readDxf(&read, text, L"networks.dxf");
      std::vector<AcDbObjectId> copies;
      for (const AcDbObjectId& id : ids) {
        AcDbObjectId copy;
        // Object ids belong to one database, but handles are kept in the file, so the handle leads
        // from each network written to its copy.
        ASSERT_EQ(read.getAcDbObjectId(copy, false, id.handle()), Acad::eOk);
        copies.push_back(copy);
      }
      AcDbAssocNetwork* network = nullptr;
      ASSERT_EQ(acdbOpenObject(network, copies[0], AcDb::kForWrite), Acad::eOk);
      EXPECT_EQ(network->getActions().length(), 1);
      // The erase runs round the circle and comes back to this network while it is still being
      // erased. It has to stop there, or it would go on without end.
      EXPECT_EQ(network->erase(), Acad::eOk);
      network->close();
      for (const AcDbObjectId& copy : copies) EXPECT_TRUE(copy.isErased());
      // The last argument asks for erased objects too; without it the open would be refused.
      ASSERT_EQ(acdbOpenObject(network, copies[0], AcDb::kForWrite, true), Acad::eOk);
      // Undoing the erase follows the same circle, so the whole ring must come back and not just
      // the network it began with.
      EXPECT_EQ(network->erase(false), Acad::eOk);
      network->close();
      for (const AcDbObjectId& copy : copies) EXPECT_FALSE(copy.isErased());
    }
  }
}

TEST(AssocPersSubentIdTest, CreatedFromItsRecordByClassName)
{
  AcDbAssocSimplePersSubentId face(AcDbSubentId(AcDb::kEdgeSubentType, 7));
  EXPECT_FALSE(face.isNull());
  EXPECT_TRUE(AcDbAssocSimplePersSubentId().isNull());

  plat::MemoryDwgFiler filer;
  ASSERT_EQ(face.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  AcDbAssocPersSubentId* created = nullptr;
  // The record starts with the class name, from which the right class is created before its own
  // fields are read. The caller owns the result.
  ASSERT_EQ(AcDbAssocPersSubentId::createObjectAndDwgInFields(&filer, created), Acad::eOk);
  std::unique_ptr<AcDbAssocPersSubentId> owned(created);
  ASSERT_NE(AcDbAssocSimplePersSubentId::cast(created), nullptr);
  EXPECT_EQ(AcDbAssocSimplePersSubentId::cast(created)->subentId(), AcDbSubentId(AcDb::kEdgeSubentType, 7));
  AcArray<AcDbSubentId> ids;
  // A simple id holds the type and index itself, so it resolves even with no entity given.
  ASSERT_EQ(created->getTransientSubentIds(nullptr, ids), Acad::eOk);
  ASSERT_EQ(ids.length(), 1);

  // Unknown classes, other classes and newer records: no object.
  for (const wchar_t* name : {L"KrvNoSuchClass", L"AcDbFace"}) {
    // The first name is not a class at all, the second is a class of another kind. Version 1 is
    // one the reader knows, so the name alone causes the refusal.
    plat::MemoryDwgFiler other;
    other.writeString(name);
    other.writeInt16(1);
    other.rewind();
    EXPECT_EQ(AcDbAssocPersSubentId::createObjectAndDwgInFields(&other, created), Acad::eMakeMeProxy);
    // Until the first refusal the pointer still held the object made above, so this shows that a
    // failure resets it. The object itself remains with owned.
    EXPECT_EQ(created, nullptr);
  }
  plat::MemoryDwgFiler newer;
  newer.writeString(L"AcDbAssocSimplePersSubentId");
  newer.writeInt16(2);
  newer.rewind();
  EXPECT_EQ(AcDbAssocPersSubentId::createObjectAndDwgInFields(&newer, created), Acad::eMakeMeProxy);
  EXPECT_EQ(created, nullptr);
  plat::MemoryDwgFiler badType;
  badType.writeString(L"AcDbAssocSimplePersSubentId");
  badType.writeInt16(1);
  // Name and version are known here, so the record counts as damaged rather than newer: a type of
  // 99 gives a read error and not a request for a proxy.
  badType.writeInt32(99);
  badType.writeInt64(0);
  badType.writeString(L"");
  badType.rewind();
  EXPECT_EQ(AcDbAssocPersSubentId::createObjectAndDwgInFields(&badType, created), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(created, nullptr);
}

namespace {

// The record of Derived whose own part claims a later version than known.
template <class Derived, class Base>
Acad::ErrorStatus readNewer()
{
  Derived source;
  plat::MemoryDwgFiler filer(AcDb::kFileFiler);
  // Base must be the direct base of Derived: its part, written by the qualified call, is all that
  // comes before the version of Derived's own part. With a wrong base the 2 would land in another
  // field.
  source.Base::dwgOutFields(&filer);
  filer.writeInt16(2);
  filer.rewind();
  Derived target;
  return target.dwgInFields(&filer);
}

}  // namespace

TEST(AssocRecordTest, NewerRecordsOfEveryClassAreRefused)
{
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((readNewer<AcDbAssocAction, AcDbObject>()), Acad::eMakeMeProxy);
  EXPECT_EQ((readNewer<AcDbAssocNetwork, AcDbAssocAction>()), Acad::eMakeMeProxy);
  EXPECT_EQ((readNewer<AcDbAssocVariable, AcDbAssocAction>()), Acad::eMakeMeProxy);
  EXPECT_EQ((readNewer<AcDbAssocDependency, AcDbObject>()), Acad::eMakeMeProxy);
  EXPECT_EQ((readNewer<AcDbAssocGeomDependency, AcDbAssocDependency>()), Acad::eMakeMeProxy);

  // DXF: the version under 90 after each marker.
  AcDbAssocVariable variable;
  variable.setName(AcString(L"v"), false);
  auto items = dxfItems(variable);
  // The item after the marker of the variable's own part. Raising it leaves the action's part
  // before it readable, so the refusal comes from the variable.
  const std::size_t at = items.size() - itemsFrom(items, L"AcDbAssocVariable").size() + 1;
  items[at].value.integer = 2;
  AcDbAssocVariable target;
  EXPECT_EQ(dxfRead(items, target), Acad::eMakeMeProxy);
}
