// The reference to an external surface: the host variable it builds, the
// link action's evaluation, unlinking and record in its versions, the
// transfer function's installation and the registrations by name.
#include "AreaPluginTestSupport.h"
#include "refToExternalSurface.h"

#include "krv_assoc_factory.h"

#include "db/dbassoc.h"
#include "db/dbassocpersubent.h"
#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "db/dbsimple.h"
#include "filer/memorydwgfiler.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace areatest;
using krv::AssocAction_RefToExternalSurface;
using Action = AssocAction_RefToExternalSurface;

// Reads and writes the base part of a link action.
struct PlainAction : krv::AssocAction {
  std::string isA() const override { return "plain"; }
  void evaluate(const AcDbObjectId&, const AcDbObjectId&) override {}
};

// One call of the transfer function as the recorder saw it. An empty subent means that the action
// passed no sub-entity.
struct Transfer {
  AcDbObjectId from, to;
  boost::optional<AcDbSubentId> subent;
};

std::unique_ptr<Action> newAction()
{
  // The cast restores the action's own type after create(), and the unique_ptr takes over the new
  // object.
  return std::unique_ptr<Action>(static_cast<Action*>(Action::create()));
}

// A record as an older or damaged file holds it, without a sub-entity.
void writeRecord(plat::MemoryDwgFiler& filer, Adesk::UInt32 version, const AcDbObjectId& var, Adesk::UInt32 magic)
{
  filer.writeUInt32(version);
  PlainAction base;
  // The value 2 is also what a newly created action has as its flags.
  base.setFlags(2);
  base.dwgOutFields(&filer);
  // The record grew with its versions: version 2 added the flag for a sub-entity and version 3 the
  // variable's id. Version 1 has neither, and the marker closes the record in each of them.
  if (version >= 2) filer.writeBool(false);
  if (version >= 3) filer.writeHardPointerId(var);
  filer.writeUInt32(magic);
  filer.rewind();
}

class RefToExternalSurfaceTest : public AreaPluginTest {
protected:
  void TearDown() override
  {
    // The transfer function is static, and the one from recordTransfers holds a pointer to this
    // fixture. It has to go before the fixture does, and before another test starts.
    Action::s_transferGeometryFn.clear();
    AreaPluginTest::TearDown();
  }
  AcDbObjectId addToModelSpace(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    // The entity is closed as well, so callers work with the id and can open it again in the mode
    // they need.
    entity->close();
    space->close();
    return id;
  }
  AcDbObjectId addSurface()
  {
    return addToModelSpace(new AcDbFace(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0), AcGePoint3d(0, 1, 0)));
  }
  void recordTransfers()
  {
    // Captures this, so the function may be called only while the fixture exists. It answers eOk
    // and keeps the arguments in call order.
    Action::s_transferGeometryFn = [this](const AcDbObjectId& from, const AcDbObjectId& to,
                                          const boost::optional<AcDbSubentId>& subent) {
      transfers.push_back({from, to, subent});
      return Acad::eOk;
    };
  }
  std::vector<Transfer> transfers;
};

}  // namespace

TEST_F(RefToExternalSurfaceTest, TheVariableTracksAFaceOfTheSurfaceInANetworkMadeWhenMissing)
{
  const AcDbObjectId surface = addSurface();
  // With false the lookup does not create a network, so the null id shows that the database had
  // none before the variable was made.
  ASSERT_TRUE(AcDbAssocNetwork::getInstanceFromDatabase(db, false).isNull());
  // The caller passes an edge with index 4, and the dependency is expected to name face 4: the
  // index is kept and the type becomes face.
  const AcDbObjectId var =
      krv::assoc::arx::makeReferenceViaAcDbVariable(surface, AcDbSubentId(AcDb::kEdgeSubentType, 4));
  ASSERT_FALSE(var.isNull());
  const AcDbObjectId networkId = AcDbAssocNetwork::getInstanceFromDatabase(db, false);
  ASSERT_FALSE(networkId.isNull());

  AcDbAssocVariable* variable = nullptr;
  ASSERT_EQ(acdbOpenObject(variable, var, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(std::wstring(variable->name().kwszPtr()), L"KRV_RefToExternalSurface");
  EXPECT_EQ(variable->owningNetwork(), networkId);
  AcDbObjectIdArray dependencies;
  // The two true arguments ask for both read and write dependencies, so the count of one below
  // covers both kinds.
  ASSERT_EQ(variable->getDependencies(true, true, dependencies), Acad::eOk);
  variable->close();
  ASSERT_EQ(dependencies.length(), 1);
  AcDbAssocGeomDependency* dependency = nullptr;
  ASSERT_EQ(acdbOpenObject(dependency, dependencies[0], AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(dependency->dependentOnObject(), surface);
  AcArray<AcDbSubentId> subents;
  ASSERT_EQ(dependency->getTransientSubentIds(subents), Acad::eOk);
  dependency->close();
  ASSERT_EQ(subents.length(), 1);
  // The sub-entity is read from the dependency itself, which shows that the face is tracked there
  // and not just noted in the variable.
  EXPECT_EQ(subents[0], AcDbSubentId(AcDb::kFaceSubentType, 4));
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(RefToExternalSurfaceTest, EvaluatingHandsTheFacesCurrentSubentityToTheTransfer)
{
  const AcDbObjectId surface = addSurface();
  auto action = newAction();
  action->setAssocVarId(krv::assoc::arx::makeReferenceViaAcDbVariable(surface, AcDbSubentId(AcDb::kFaceSubentType, 2)));
  // Any two ids will do, as the test checks only that they reach the transfer function unchanged
  // and in this order.
  const AcDbObjectId from = db->layerTableId(), to = db->modelSpaceId();

  // No transfer function: reported before anything is opened.
  action->evaluate(from, to);
  EXPECT_EQ(reports(L"s_transferGeometryFn"), 1u);

  recordTransfers();
  action->evaluate(from, to);
  ASSERT_EQ(transfers.size(), 1u);
  EXPECT_EQ(transfers[0].from, from);
  EXPECT_EQ(transfers[0].to, to);
  ASSERT_TRUE(transfers[0].subent);
  // The action stores just the variable. The face comes out of the variable's dependency at the
  // time of the evaluation.
  EXPECT_EQ(*transfers[0].subent, AcDbSubentId(AcDb::kFaceSubentType, 2));

  // A second dependency is reported; the first one still counts.
  AcDbAssocVariable* variable = nullptr;
  ASSERT_EQ(acdbOpenObject(variable, action->assocVarId(), AcDb::kForWrite), Acad::eOk);
  auto* extra = new AcDbAssocGeomDependency();
  AcDbObjectId extraId;
  // The dependency has to be in the database and have an id before the variable can take it up.
  // Both objects are closed before the next evaluation opens the variable.
  ASSERT_EQ(db->addAcDbObject(extraId, extra), Acad::eOk);
  ASSERT_EQ(variable->addDependency(extraId, true), Acad::eOk);
  extra->close();
  variable->close();
  action->evaluate(from, to);
  ASSERT_EQ(reports(L"dependencyIds.length() == 1"), 1u);
  EXPECT_EQ(lastReport(L"dependencyIds.length() == 1")->values.at(L"dependencyIds.length()"), L"2");
  // The expected line is that of the check in the action's source, held as a fixed number, so
  // moving that check changes this result.
  EXPECT_EQ(lastReport(L"dependencyIds.length() == 1")->line, 239);
  EXPECT_EQ(transfers.size(), 2u);

  // Without a variable nothing is transferred.
  auto bare = newAction();
  // An action without a variable raises its own report and stops there; the number of transfers
  // stays at 2 from the calls above.
  bare->evaluate(from, to);
  EXPECT_EQ(reports(L"assocVar"), 1u);
  EXPECT_EQ(transfers.size(), 2u);
}

TEST_F(RefToExternalSurfaceTest, UnlinkingErasesTheVariableAndItsDependency)
{
  const AcDbObjectId surface = addSurface();
  auto action = newAction();
  const AcDbObjectId var = krv::assoc::arx::makeReferenceViaAcDbVariable(surface, AcDbSubentId(AcDb::kFaceSubentType, 1));
  action->setAssocVarId(var);
  AcDbAssocVariable* variable = nullptr;
  ASSERT_EQ(acdbOpenObject(variable, var, AcDb::kForRead), Acad::eOk);
  // The ids are collected before unlinking, because the variable can no longer be asked for them
  // once it is erased.
  AcDbObjectIdArray dependencies;
  variable->getDependencies(true, true, dependencies);
  variable->close();
  ASSERT_EQ(dependencies.length(), 1);

  action->unlink(AcDbObjectId(), AcDbObjectId());
  EXPECT_TRUE(action->assocVarId().isNull());
  EXPECT_TRUE(var.isErased());
  EXPECT_TRUE(dependencies[0].isErased());
  AcDbAssocNetwork* network = nullptr;
  ASSERT_EQ(acdbOpenObject(network, AcDbAssocNetwork::getInstanceFromDatabase(db, false), AcDb::kForRead), Acad::eOk);
  // The variable was the network's only action. After the unlink the network itself is still
  // there, but its list is empty.
  EXPECT_EQ(network->getActions().length(), 0);
  network->close();

  // A second unlink has no variable: nothing happens, nothing is reported.
  action->unlink(AcDbObjectId(), AcDbObjectId());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(RefToExternalSurfaceTest, ANewActionWritesItsVersionBaseNoSubentityItsVariableAndMarker)
{
  auto action = newAction();
  EXPECT_EQ(action->isA(), "RefToExternalSurface_1");
  EXPECT_EQ(action->flags(), 2u);
  EXPECT_EQ(action->getPriority(), Action::kDefaultPriority);
  action->setAssocVarId(db->layerTableId());
  // This filer has no database and the action has no source to take one from. Writing raises one
  // report about the missing database and still succeeds.
  plat::MemoryDwgFiler filer;
  ASSERT_EQ(action->dwgOutFields(&filer), Acad::eOk);
  EXPECT_EQ(reports(L"db"), 1u);
  filer.rewind();
  Adesk::UInt32 version = 0, magic = 0;
  filer.readUInt32(&version);
  EXPECT_EQ(version, 3u);
  // A plain action reads the base part, which leaves the filer standing on the fields this class
  // adds.
  PlainAction base;
  ASSERT_EQ(base.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(base.version(), 3u);
  EXPECT_EQ(base.flags(), 2u);
  // Starts as true, so that the false expected below must have come from the record.
  bool hasSubent = true;
  filer.readBool(&hasSubent);
  EXPECT_FALSE(hasSubent);
  AcDbHardPointerId var;
  filer.readHardPointerId(&var);
  EXPECT_EQ(var, db->layerTableId());
  filer.readUInt32(&magic);
  EXPECT_EQ(magic, Action::kMagic);

  // The same bytes are read once more, now by the action's own reader, which must give the
  // variable back and neither source nor sub-entity.
  filer.rewind();
  auto read = newAction();
  ASSERT_EQ(read->dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(read->assocVarId(), db->layerTableId());
  EXPECT_TRUE(read->sourceId().isNull());
  EXPECT_FALSE(read->persSubentId());
}

TEST_F(RefToExternalSurfaceTest, OlderRecordsReadWithoutTheVariableAndNewerOrWrongOnesAreRefused)
{
  const struct {
    Adesk::UInt32 version;
    Adesk::UInt32 magic;
    Acad::ErrorStatus status;
    // Tells whether the action holds a variable after the read. Version 4 is refused before the id
    // is reached. With a wrong marker the id has already been stored, because the marker is the
    // last item, and so the action has a variable although the status refuses the record.
    bool variable;
  } cases[] = {{1, Action::kMagic, Acad::eOk, false},
               {2, Action::kMagic, Acad::eOk, false},
               {3, Action::kMagic, Acad::eOk, true},
               {4, Action::kMagic, Acad::eMakeMeProxy, false},
               {3, 0x12340001, Acad::eMakeMeProxy, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << std::hex << c.magic);
    plat::MemoryDwgFiler filer;
    writeRecord(filer, c.version, db->layerTableId(), c.magic);
    auto action = newAction();
    EXPECT_EQ(action->dwgInFields(&filer), c.status);
    EXPECT_EQ(action->assocVarId().isNull(), !c.variable);
    EXPECT_TRUE(action->sourceId().isNull());
  }
  // A newer version is refused without a message to the user; the status and the report carry it.
  EXPECT_EQ(notices(), 0u);

  // A version-2 action cannot evaluate, and unlinking it does nothing.
  plat::MemoryDwgFiler filer;
  writeRecord(filer, 2, db->layerTableId(), Action::kMagic);
  auto old = newAction();
  ASSERT_EQ(old->dwgInFields(&filer), Acad::eOk);
  recordTransfers();
  // Clears the reports of the refused records above, so that the count below belongs to this
  // action alone. Its evaluation raises one report, and the unlink adds none.
  AssertionRecorder::raised().clear();
  old->evaluate(AcDbObjectId(), AcDbObjectId());
  old->unlink(AcDbObjectId(), AcDbObjectId());
  EXPECT_EQ(reports(L"assocVar"), 1u);
  EXPECT_TRUE(transfers.empty());
}

TEST_F(RefToExternalSurfaceTest, ARecordWithASubentityListsWhatItNamesAndIsWrittenBack)
{
  auto* outline = new AcDbPolyline();
  // Three vertices of an open polyline make two segments. Edge 2, named below, is the second one,
  // from (5, 0) to (5, 5).
  outline->addVertexAt(0, AcGePoint2d(0, 0));
  outline->addVertexAt(1, AcGePoint2d(5, 0));
  outline->addVertexAt(2, AcGePoint2d(5, 5));
  const AcDbObjectId source = addToModelSpace(outline);
  const AcDbAssocSimplePersSubentId named(AcDbSubentId(AcDb::kEdgeSubentType, 2));

  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
  filer.writeUInt32(3);
  PlainAction base;
  base.setFlags(2);
  base.dwgOutFields(&filer);
  // With the flag set, the record holds the source id, the source's handle and the persistent
  // sub-entity id before the variable. The variable is null here, so the action has a source
  // alone.
  filer.writeBool(true);
  filer.writeSoftPointerId(source);
  filer.writeAcDbHandle(source.handle());
  named.dwgOutFields(&filer);
  filer.writeHardPointerId(AcDbObjectId());
  filer.writeUInt32(Action::kMagic);
  filer.rewind();

  // Without the persistent-name extension the listing is skipped.
  plat::messageSink().clear();
  auto unlisted = newAction();
  ASSERT_EQ(unlisted->dwgInFields(&filer), Acad::eOk);
  EXPECT_TRUE(plat::messageSink().messages().empty());

  AcDbAssocPersSubentIdPE pe;
  // The extension object is a local, so the class must not keep it. It is added just for the one
  // read and taken off with delX right after it.
  AcDbPolyline::desc()->addX(AcDbAssocPersSubentIdPE::desc(), &pe);
  filer.rewind();
  auto action = newAction();
  ASSERT_EQ(action->dwgInFields(&filer), Acad::eOk);
  AcDbPolyline::desc()->delX(AcDbAssocPersSubentIdPE::desc());
  EXPECT_EQ(action->sourceId(), source);
  ASSERT_TRUE(action->persSubentId());
  std::vector<std::wstring> lines;
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::CommandLine) lines.push_back(m.text);
  // The listing gives the one segment that the id names: edge 2 is straight, so it appears as a
  // single line.
  EXPECT_EQ(lines, std::vector<std::wstring>{L"\n . AcDbLine"});
  // The source was opened for write only to list it: it is closed again.
  AcDbEntity* entity = nullptr;
  // Opening for write fails while another opener still holds the object, so success here proves
  // that the reader has let it go.
  ASSERT_EQ(acdbOpenObject(entity, source, AcDb::kForWrite), Acad::eOk);
  entity->close();

  // Written back: the same source, handle and sub-entity.
  plat::MemoryDwgFiler again(AcDb::kCopyFiler, db);
  ASSERT_EQ(action->dwgOutFields(&again), Acad::eOk);
  again.rewind();
  auto reread = newAction();
  ASSERT_EQ(reread->dwgInFields(&again), Acad::eOk);
  EXPECT_EQ(reread->sourceId(), source);
  // The id is held through its base type; the cast checks that the simple kind came back before
  // its sub-entity is compared.
  const auto* simple = AcDbAssocSimplePersSubentId::cast(reread->persSubentId());
  ASSERT_TRUE(simple);
  EXPECT_EQ(simple->subentId(), AcDbSubentId(AcDb::kEdgeSubentType, 2));
  // Reading again replaces the id the first read made (the leak check sees it).
  again.rewind();
  ASSERT_EQ(reread->dwgInFields(&again), Acad::eOk);
}

TEST_F(RefToExternalSurfaceTest, TheTransferFunctionIsInstalledForTheRegistrationsLifetime)
{
  // Held by pointer so that the test can end the two registrations in an order of its choice.
  auto first = std::make_unique<Action::SetTransferGeometryFn>(
      [](const AcDbObjectId&, const AcDbObjectId&, const boost::optional<AcDbSubentId>&) { return Acad::eOk; });
  EXPECT_TRUE(Action::s_transferGeometryFn);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  auto second = std::make_unique<Action::SetTransferGeometryFn>(
      [](const AcDbObjectId&, const AcDbObjectId&, const boost::optional<AcDbSubentId>&) { return Acad::eInvalidInput; });
  EXPECT_EQ(reports(L"!AssocAction_RefToExternalSurface::s_transferGeometryFn"), 1u);
  // The second registration is reported but takes effect all the same: the call answers
  // eInvalidInput, which is the second function's result.
  EXPECT_EQ(Action::s_transferGeometryFn(AcDbObjectId(), AcDbObjectId(), boost::none), Acad::eInvalidInput);
  // Ending a registration empties the function. The end of the first therefore leaves none in
  // place, and the end of the second finds it already empty.
  first.reset();
  EXPECT_FALSE(Action::s_transferGeometryFn);
  second.reset();
  EXPECT_FALSE(Action::s_transferGeometryFn);

  auto action = newAction();
  action->setAssocVarId(db->layerTableId());
  // The retired setter raises a report with its message and changes nothing: there is still no
  // source, and the variable set just before is kept.
  action->setSourcePersSubentId(db->modelSpaceId(), AcDbSubentId(AcDb::kFaceSubentType, 1));
  ASSERT_EQ(reports(L"0"), 1u);
  EXPECT_EQ(lastReport(L"0")->messages.front().find(L"DEPRECATED/DISABLED CODE PATH!") != std::wstring::npos, true);
  EXPECT_TRUE(action->sourceId().isNull());
  EXPECT_EQ(action->assocVarId(), db->layerTableId());
}

TEST_F(RefToExternalSurfaceTest, TheActionAndTheThreeNetworkKindsAreCreatedByName)
{
  // The link action is created through its own registry. The three kinds below come from a
  // different factory, so each set of names has to be registered in its own place.
  const krv::AssocActionPtr made = krv::AssocActionRegistry::instance().create("RefToExternalSurface_1");
  ASSERT_TRUE(made);
  EXPECT_EQ(made->isA(), "RefToExternalSurface_1");
  EXPECT_EQ(made->flags(), 2u);
  for (const char* kind :
       {"Action_ReferenceToSurface", "Action_RemoveReferenceToSurface", "CoordinateSystemAlignmentAssocAction"}) {
    const std::shared_ptr<krv::assoc::Action> action = krv::assoc::Action::factory().create(kind);
    ASSERT_TRUE(action) << kind;
    EXPECT_EQ(action->isA(), kind);
  }
}

namespace {

// Fails one kind of write, as a full or damaged medium does.
class FailingWriteFiler : public plat::MemoryDwgFiler {
public:
  // The flag picks the write that fails. True makes writeBool fail and lets pointer ids through;
  // false does the reverse, so the record gets past its flag and fails at the variable.
  explicit FailingWriteFiler(bool failBool) : m_failBool(failBool) {}
  Acad::ErrorStatus writeBool(bool value) override
  {
    return m_failBool ? Acad::eDwgObjectImproperlyRead : plat::MemoryDwgFiler::writeBool(value);
  }
  Acad::ErrorStatus writeHardPointerId(const AcDbHardPointerId& id) override
  {
    return m_failBool ? plat::MemoryDwgFiler::writeHardPointerId(id) : Acad::eDwgObjectImproperlyRead;
  }

private:
  bool m_failBool;
};

bool reportedAt(const std::wstring& expression, int line)
{
  // Searches the whole list and not just the last entry, because one trigger can raise several
  // reports. Expression, source name and line must match in the same report.
  for (const RecordedAssertion& r : AssertionRecorder::raised())
    if (r.expression == expression && r.file == "ref_to_external_surface" && r.line == line) return true;
  return false;
}

}  // namespace

// Users and the ignore lists know the action's reports by its source and
// these lines, whatever path the module was built from.
TEST_F(RefToExternalSurfaceTest, EachReportNamesTheActionsSourceAndItsLine)
{
  // The full record of a sub-entity reference; items: version, base part,
  // flag, source, handle, sub-entity id, variable, marker.
  auto* outline = new AcDbPolyline();
  outline->addVertexAt(0, AcGePoint2d(0, 0));
  outline->addVertexAt(1, AcGePoint2d(5, 0));
  const AcDbObjectId source = addToModelSpace(outline);
  plat::MemoryDwgFiler full(AcDb::kCopyFiler, db);
  // Holds the number of items in the stream after each field, so cutting at entry i keeps the
  // fields up to i and makes the next one fail. Entry 0 ends after the version, entry 5 after the
  // sub-entity id; variable and marker are not written at all.
  std::vector<std::size_t> itemsAfter;
  full.writeUInt32(3);
  itemsAfter.push_back(full.stream().itemCount());
  PlainAction base;
  base.dwgOutFields(&full);
  itemsAfter.push_back(full.stream().itemCount());
  full.writeBool(true);
  itemsAfter.push_back(full.stream().itemCount());
  full.writeSoftPointerId(source);
  itemsAfter.push_back(full.stream().itemCount());
  full.writeAcDbHandle(source.handle());
  itemsAfter.push_back(full.stream().itemCount());
  AcDbAssocSimplePersSubentId(AcDbSubentId(AcDb::kEdgeSubentType, 1)).dwgOutFields(&full);
  itemsAfter.push_back(full.stream().itemCount());
  const auto readCut = [&](std::size_t items) {
    const std::vector<std::uint8_t>& bytes = full.stream().bytes();
    // A cut at zero items gives an empty stream, with which already the version cannot be read.
    const std::size_t end = items == 0 ? 0 : full.stream().byteOffset(items);
    plat::MemoryDwgFiler cut(AcDb::kCopyFiler, db);
    cut.stream() = plat::ItemStream(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + end));
    newAction()->dwgInFields(&cut);
  };
  const auto readRecord = [&](Adesk::UInt32 version, Adesk::UInt32 magic) {
    plat::MemoryDwgFiler filer;
    writeRecord(filer, version, db->layerTableId(), magic);
    newAction()->dwgInFields(&filer);
  };
  // The registration lasts as long as the object returned, so a caller that drops the result is
  // left without a transfer function.
  const auto install = [] {
    return Action::SetTransferGeometryFn(
        [](const AcDbObjectId&, const AcDbObjectId&, const boost::optional<AcDbSubentId>&) { return Acad::eOk; });
  };

  const struct {
    const char* trigger;
    std::function<void()> run;
    std::wstring expression;
    int line;
  } cases[] = {
      {"retired setter", [&] { newAction()->setSourcePersSubentId(source, boost::none); }, L"0", 426},
      {"second transfer function",
       [&] {
         // Both registrations live to the end of the lambda. The first must still be in place when
         // the second is made, as that is what raises the report.
         const auto first = install();
         const auto second = install();
       },
       L"!AssocAction_RefToExternalSurface::s_transferGeometryFn", 85},
      {"no transfer function", [&] { newAction()->evaluate(source, source); }, L"s_transferGeometryFn", 222},
      {"evaluate without variable",
       [&] {
         recordTransfers();
         newAction()->evaluate(source, source);
       },
       L"assocVar", 229},
      {"unlink a non-variable",
       [&] {
         auto action = newAction();
         // The layer table's id is valid but belongs to no variable. A null id would not do,
         // because unlinking an action without a variable raises nothing.
         action->setAssocVarId(db->layerTableId());
         action->unlink(source, source);
       },
       L"assocVar", 264},
      {"write without the source's database",
       [&] {
         plat::MemoryDwgFiler filer;
         newAction()->dwgOutFields(&filer);
       },
       L"db", 298},
      {"write fails at the flag",
       [&] {
         FailingWriteFiler filer(true);
         newAction()->dwgOutFields(&filer);
       },
       L"es == es2", 314},
      {"write fails at the variable",
       [&] {
         FailingWriteFiler filer(false);
         newAction()->dwgOutFields(&filer);
       },
       L"es == es2", 317},
      {"write without any database",
       [&] {
         acdbHostApplicationServices()->setWorkingDatabase(nullptr);
         plat::MemoryDwgFiler filer;
         newAction()->dwgOutFields(&filer);
         acdbHostApplicationServices()->setWorkingDatabase(db);
       },
       L"db", 300},
      {"reference to no surface",
       [&] {
         krv::assoc::arx::makeReferenceViaAcDbVariable(AcDbObjectId::kNull, AcDbSubentId(AcDb::kFaceSubentType, 1));
       },
       L"es == es2", 66},
      {"reference to an erased surface",
       [&] {
         const AcDbObjectId surface = addSurface();
         AcDbEntity* entity = nullptr;
         ASSERT_EQ(acdbOpenObject(entity, surface, AcDb::kForWrite), Acad::eOk);
         entity->erase();
         entity->close();
         krv::assoc::arx::makeReferenceViaAcDbVariable(surface, AcDbSubentId(AcDb::kFaceSubentType, 1));
       },
       L"es == es2", 68},
      {"a sub-entity id naming nothing",
       [&] {
         plat::MemoryDwgFiler filer(AcDb::kCopyFiler, db);
         filer.writeUInt32(3);
         base.dwgOutFields(&filer);
         filer.writeBool(true);
         filer.writeSoftPointerId(source);
         // The handle and the sub-entity id are both empty, but each field is present and the
         // marker is right. The read therefore gets as far as the check for an id that names
         // nothing.
         filer.writeAcDbHandle(AcDbHandle());
         AcDbAssocSimplePersSubentId(AcDbSubentId()).dwgOutFields(&filer);
         filer.writeHardPointerId(AcDbObjectId());
         filer.writeUInt32(Action::kMagic);
         filer.rewind();
         newAction()->dwgInFields(&filer);
       },
       L"!m_subentId->isNull()", 356},
      {"newer version", [&] { readRecord(4, Action::kMagic); }, L"version <= kVersion", 211},
      {"wrong marker", [&] { readRecord(3, 0x12340001); }, L"magic == kMagic", 211},
      {"no version", [&] { readCut(0); }, L"es == es2", 211},
      {"no base part", [&] { readCut(itemsAfter[0]); }, L"es == es2", 334},
      {"no flag", [&] { readCut(itemsAfter[1]); }, L"es == es2", 342},
      {"no source", [&] { readCut(itemsAfter[2]); }, L"es == es2", 346},
      {"no handle", [&] { readCut(itemsAfter[3]); }, L"es == es2", 350},
      {"no sub-entity id", [&] { readCut(itemsAfter[4]); }, L"es == es2", 352},
      {"no variable", [&] { readCut(itemsAfter[5]); }, L"es == es2", 406},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trigger);
    // Each case starts with no reports and no transfer function. Without this, a report from an
    // earlier case could satisfy a later one, and the function that recordTransfers installs would
    // stay in place.
    AssertionRecorder::raised().clear();
    Action::s_transferGeometryFn.clear();
    c.run();
    EXPECT_TRUE(reportedAt(c.expression, c.line));
  }
}
