// The display records of viewports and layouts: merging, the XData form,
// and the effective record of an entity over its layout's.
#include "CarpetTestSupport.h"
#include "OldRecords.h"

#include "KRV_COMBRIX_PaperSpaceDefinition.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbline.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "krvrxuti_dbx.h"

#include <memory>

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

// Sets up two lines in model space, whose ids serve as the entity and the carpet of the records,
// and the layout that model space belongs to. That layout is the one the entity's lookup falls
// back to.
class PaperSpaceTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    entity = addToModelSpace(line);
    // Closed as soon as the id is known; an object left open for write would make later opens of
    // it fail.
    line->close();
    auto* other = new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
    carpet = addToModelSpace(other);
    other->close();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    layout = space->getLayoutId();
    space->close();
    // The fallback tests mean nothing without a layout, so a null id ends the set-up here.
    ASSERT_TRUE(layout.isValid());
  }

  // A record that differs from a default one in its names and their mode alone.
  static Def named(std::set<CString> names, int mode)
  {
    Def d;
    d.m_elementNames = names;
    d.m_elementNamesMode = mode;
    return d;
  }

  // A definition record of the given version as the module wrote it, with
  // the record and the viewport list given (the list from version 1 on).
  static void writeRecord(plat::MemoryDwgFiler& filer, int version, const Def& record,
                          const std::vector<AcDbObjectId>& viewports)
  {
    KRV_COMBRIX_PaperSpaceDefinition empty;
    // Writes just the base class part, which leaves the version and everything behind it to be
    // chosen here.
    empty.AcDbObject::dwgOutFields(&filer);
    filer.writeInt32(version);
    record.dwgOutFields(&filer);
    // Version 0 writes no count either, not even a 0; the reserved chunk follows the record
    // directly.
    if (version > 0) {
      filer.writeInt32(static_cast<Adesk::Int32>(viewports.size()));
      for (const AcDbObjectId& id : viewports) filer.writeSoftPointerId(id);
    }
    unsigned char reserved = 0;
    KRV_CBinaryChunk<unsigned char>(&reserved).dwgOutFields(&filer);
    filer.writeInt32(KRV_COMBRIX_PaperSpaceDefinition::ms_dUzurOvede);
  }

  // A record naming elements and carpets, with switches that relay.
  Def filledRecord() const
  {
    // True as the first argument turns the lower layer on and the upper one off. The fourth and
    // fifth stand for all elements and all carpets; both are false here because a name and an id
    // are given.
    Def record(true, false, Def::kProductionPlan, false, false, L"E1", carpet);
    record.m_elementNames.insert(L"E2");
    record.m_carpetIds.insert(entity);
    // Relay is a third state beside true and false, so a round trip through a plain bool would
    // lose it.
    record.m_leading = Def::kRBRelay;
    record.m_carpetIdsMode = Def::kRCAdd;
    return record;
  }

  // Compares the ten switches, the two sets and their two modes. The text is not compared, so a
  // test that cares about m_text has to check it itself.
  static void expectSameRecord(const Def& a, const Def& b)
  {
    EXPECT_EQ(a.m_leading, b.m_leading);
    EXPECT_EQ(a.m_upperLayer, b.m_upperLayer);
    EXPECT_EQ(a.m_lowerLayer, b.m_lowerLayer);
    EXPECT_EQ(a.m_etaDirection, b.m_etaDirection);
    EXPECT_EQ(a.m_xsiDirection, b.m_xsiDirection);
    EXPECT_EQ(a.m_productionPlan, b.m_productionPlan);
    EXPECT_EQ(a.m_layingPlan, b.m_layingPlan);
    EXPECT_EQ(a.m_checkPlan, b.m_checkPlan);
    EXPECT_EQ(a.m_allElements, b.m_allElements);
    EXPECT_EQ(a.m_elementNames, b.m_elementNames);
    EXPECT_EQ(a.m_elementNamesMode, b.m_elementNamesMode);
    EXPECT_EQ(a.m_allCarpets, b.m_allCarpets);
    EXPECT_EQ(a.m_carpetIds, b.m_carpetIds);
    EXPECT_EQ(a.m_carpetIdsMode, b.m_carpetIdsMode);
  }

  // Const is enough here, as addDefForId stores through a const object. Reading a record into the
  // shared instance changes it and needs a non-const reference.
  const KRV_COMBRIX_PaperSpaceDefinition& spaces = KRV_COMBRIX_PaperSpaceDefinition::instance();
  AcDbObjectId entity, carpet, layout;
};

TEST_F(PaperSpaceTest, MergingRelaysReplacesOrAddsByTheUpperRecordsModes)
{
  const struct {
    int mode;
    std::set<CString> names;
  } cases[] = {{Def::kRCAdd, {L"A", L"B"}}, {Def::kRCReplace, {L"B"}}, {Def::kRCRelay, {L"A"}}};
  for (const auto& c : cases) {
    Def base = named({L"A"}, Def::kRCReplace);
    // The mode of the argument decides, not that of base. With {A} below and {B} above, add gives
    // {A, B}, replace gives {B} and relay leaves {A}.
    base.mergeWith(named({L"B"}, c.mode));
    EXPECT_EQ(base.m_elementNames, c.names) << c.mode;
    EXPECT_EQ(base.m_elementNamesMode, Def::kRCReplace);  // the own mode stays
  }
  // A fully relayed record changes nothing; a default one brings defaults.
  Def check(true, true, Def::kCheckPlan, false, false, L"E", entity);
  Def relayed;
  relayed.relayAll(true);
  Def merged = check;
  merged.mergeWith(relayed);
  EXPECT_EQ(merged.m_checkPlan, 1);
  // The upper layer is 0 because check was built with the lower one, and a relayed switch leaves
  // the value below it in place.
  EXPECT_EQ(merged.m_upperLayer, 0);
  EXPECT_EQ(merged.m_elementNames.size(), 1u);
  // A default record is not neutral: it carries real values, so it replaces the check plan by the
  // overview and empties both sets.
  merged.mergeWith(Def());
  EXPECT_TRUE(merged.isOverview());
  EXPECT_EQ(merged.m_upperLayer, 1);
  EXPECT_TRUE(merged.m_elementNames.empty());
  EXPECT_TRUE(merged.m_carpetIds.empty());
  // A plan type that is none of the known ones falls back to the overview.
  EXPECT_TRUE(Def(false, false, static_cast<Def::PlanType>(3), true, true, L"", AcDbObjectId()).isOverview());
}

TEST_F(PaperSpaceTest, EntityTakesItsLayoutsRecordWithItsOwnMergedOver)
{
  // Preset to the opposite of the expected result, so a call that never sets the flag fails the
  // check after it.
  bool fromLayout = true;
  EXPECT_TRUE(spaces.getDefForId(AcDbObjectId(), fromLayout).isOverview());
  EXPECT_FALSE(fromLayout);
  spaces.getDefForId(entity, fromLayout);
  // The flag is true although no record has been stored for the layout yet: it says that the
  // entity has none of its own.
  EXPECT_TRUE(fromLayout);

  Def layoutRecord(false, true, Def::kCheckPlan, true, true, L"", AcDbObjectId());
  layoutRecord.m_text = L"plan";
  spaces.addDefForId(layout, layoutRecord);
  Def got = spaces.getDefForId(entity, fromLayout);
  EXPECT_TRUE(fromLayout);
  EXPECT_EQ(got.m_checkPlan, 1);
  EXPECT_EQ(got.m_lowerLayer, 0);
  Def raw;
  // The 7 is a mark: a raw lookup without a stored record returns false and must leave the
  // caller's record as it was. It does not fall back to the layout either.
  raw.m_checkPlan = 7;
  EXPECT_FALSE(spaces.getDefForIdRaw(entity, raw));
  EXPECT_EQ(raw.m_checkPlan, 7);

  // The entity's record relays all but the production plan and adds a
  // carpet to those shown.
  Def own;
  // Relaying comes first, because it would overwrite the switches set below.
  own.relayAll(true);
  own.m_productionPlan = 1;
  own.m_carpetIds.insert(carpet);
  // The mode has to be add for the inserted id to count; under relay the merge would keep the
  // layout's empty set.
  own.m_carpetIdsMode = Def::kRCAdd;
  spaces.addDefForId(entity, own);
  got = spaces.getDefForId(entity, fromLayout);
  // False as soon as the entity has a record of its own, even though the check plan and the lower
  // layer still come from the layout.
  EXPECT_FALSE(fromLayout);
  EXPECT_EQ(got.m_productionPlan, 1);
  EXPECT_EQ(got.m_checkPlan, 1);
  EXPECT_EQ(got.m_lowerLayer, 0);
  EXPECT_EQ(got.m_carpetIds, std::set<AcDbObjectId>{carpet});
  EXPECT_EQ(got.m_text, CString(L"plan"));  // the layout's text stays

  // A layout's own record is never merged.
  got = spaces.getDefForId(layout, fromLayout);
  // Asked for directly, the layout gives its own values: the production plan stays 0 and nothing
  // of the entity's record shows.
  EXPECT_FALSE(fromLayout);
  EXPECT_EQ(got.m_productionPlan, 0);
  ASSERT_TRUE(spaces.getDefForIdRaw(entity, raw));
  // The raw form is the record as stored, with relay still in it rather than the layout's value.
  EXPECT_EQ(raw.m_leading, Def::kRBRelay);
  EXPECT_EQ(raw.m_carpetIds, std::set<AcDbObjectId>{carpet});
  EXPECT_TRUE(carpettest::asserts().empty());
}

// An edit that holds the entity and its layout open through the drawing's
// transactions: their records are read, merged and stored all the same.
TEST_F(PaperSpaceTest, RecordsOfObjectsAnEditHoldsOpenAreReadAndStored)
{
  spaces.addDefForId(layout, Def(false, true, Def::kCheckPlan, true, true, L"", AcDbObjectId()));
  Def own;
  own.relayAll(true);
  own.m_productionPlan = 1;
  spaces.addDefForId(entity, own);
  Def stored;
  // Written over own during the edit. It sets a different switch, so the last checks can tell the
  // two records apart.
  stored.relayAll(true);
  stored.m_layingPlan = 1;
  {
    // The block bounds the edit: it ends at the closing brace, and the record stored inside is
    // read once more after that.
    KRV_VUVTransactionManager edit(db);
    AcDbObject* held = nullptr;
    // A plain open would be refused while an object is held for write, so the lookups below have
    // to get at these objects another way. The pointer is reused because only the open state
    // matters.
    ASSERT_EQ(edit.getObject(held, entity, AcDb::kForWrite, false, false), Acad::eOk);
    ASSERT_EQ(edit.getObject(held, layout, AcDb::kForWrite, false, false), Acad::eOk);
    bool fromLayout = true;
    const Def got = spaces.getDefForId(entity, fromLayout);
    EXPECT_FALSE(fromLayout);
    EXPECT_EQ(got.m_productionPlan, 1);
    EXPECT_EQ(got.m_checkPlan, 1);
    EXPECT_EQ(got.m_lowerLayer, 0);
    Def raw;
    EXPECT_TRUE(spaces.getDefForIdRaw(entity, raw));
    EXPECT_EQ(raw.m_leading, Def::kRBRelay);
    spaces.addDefForId(entity, stored);
  }
  Def raw;
  ASSERT_TRUE(spaces.getDefForIdRaw(entity, raw));
  EXPECT_EQ(raw.m_layingPlan, 1);
  // The new record replaced the old one instead of being merged into it, so the production plan is
  // back to relay.
  EXPECT_EQ(raw.m_productionPlan, Def::kRBRelay);
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(PaperSpaceTest, XDataReadsBackAndToleratesShortChainsAndBadSwitches)
{
  Def written(true, false, Def::kLayingPlan, false, true, L"E1", entity);
  written.m_elementNames.insert(L"E2");
  written.m_text = L"free";
  // The head holds the application name; reading starts at the item behind it.
  resbuf* chain = acutNewRb(AcDb::kDxfRegAppName);
  written.addToXData(chain);
  Def read;
  read.getFromXData(chain->rbnext);
  EXPECT_EQ(read.m_lowerLayer, 1);
  EXPECT_EQ(read.m_layingPlan, 1);
  EXPECT_EQ(read.m_allElements, 0);
  EXPECT_EQ(read.m_elementNames, (std::set<CString>{L"E1", L"E2"}));
  EXPECT_EQ(read.m_carpetIds, std::set<AcDbObjectId>{entity});
  EXPECT_EQ(read.m_text, CString(L"free"));

  // Cut after the names: no ids, no text. A switch of 5 reads as 0.
  resbuf* rb = chain->rbnext;
  // Starts on the first switch, so 13 steps end on the 14th item, the second name.
  for (int k = 0; k < 13; ++k) rb = rb->rbnext;  // twelve switches, two names
  // The tail is released before the link is cleared. Without the clearing, the last acutRelRb
  // would free the same items again.
  acutRelRb(rb->rbnext);
  rb->rbnext = nullptr;
  chain->rbnext->resval.rlong = 5;
  // Reads into the same record on purpose: the id and text from the first read must be gone, not
  // left over.
  read.getFromXData(chain->rbnext);
  EXPECT_EQ(read.m_leading, 0);
  EXPECT_EQ(read.m_elementNames.size(), 2u);
  EXPECT_TRUE(read.m_carpetIds.empty());
  EXPECT_TRUE(read.m_text.IsEmpty());
  // The switch of 5 raises one assertion, and the short chain raises none.
  EXPECT_EQ(carpettest::asserts(), std::vector<std::string>{"0 == 1"});
  acutRelRb(chain);
}

TEST_F(PaperSpaceTest, AnXDataSwitchOfAnotherKindReadsAsZero)
{
  Def written(true, true, Def::kLayingPlan, false, true, L"E1", entity);
  resbuf* chain = acutNewRb(AcDb::kDxfRegAppName);
  written.addToXData(chain);
  // The first switch (the leading one) becomes a text that reads like a switch.
  resbuf* text = acutBuildList(AcDb::kDxfXdAsciiString, L"1", 0);
  // The new item takes over the rest of the chain, and the old one is cut loose before it is
  // released; otherwise acutRelRb would free the items that follow too.
  text->rbnext = chain->rbnext->rbnext;
  chain->rbnext->rbnext = nullptr;
  acutRelRb(chain->rbnext);
  chain->rbnext = text;
  Def read;
  read.getFromXData(chain->rbnext);
  // The text is not converted: "1" gives false, not true. The checks below show that the later
  // switches still line up.
  EXPECT_EQ(read.m_leading, Def::kRBFalse);
  EXPECT_EQ(read.m_lowerLayer, 1);
  EXPECT_EQ(read.m_layingPlan, 1);
  // An item of another kind passes without an assertion, unlike a number out of range.
  EXPECT_TRUE(carpettest::asserts().empty());
  acutRelRb(chain);
}

TEST_F(PaperSpaceTest, DefinitionRecordReadsBackInBothFormats)
{
  const Def record = filledRecord();
  // One id stands twice, so the test also holds the list to its order and its duplicates.
  const std::vector<AcDbObjectId> viewports{carpet, entity, carpet};
  {
    plat::MemoryDwgFiler filer;
    writeRecord(filer, 50, record, viewports);
    filer.rewind();
    KRV_COMBRIX_PaperSpaceDefinition back;
    ASSERT_EQ(back.dwgInFields(&filer), Acad::eOk);
    // Every item was consumed, the closing marker included.
    EXPECT_EQ(filer.stream().position(), filer.stream().itemCount());
    expectSameRecord(back.containedDef(), record);
    EXPECT_EQ(back.viewportIds(), viewports);
    // What it writes is what was read.
    plat::MemoryDwgFiler again;
    ASSERT_EQ(back.dwgOutFields(&again), Acad::eOk);
    EXPECT_EQ(again.stream().bytes(), filer.stream().bytes());
    EXPECT_EQ(carpettest::lastInt32(again.stream()), 1520828143);
  }
  {
    // The definition gets its content from a DWG record, then goes out and back in as DXF.
    plat::MemoryDwgFiler source;
    writeRecord(source, 50, record, viewports);
    source.rewind();
    KRV_COMBRIX_PaperSpaceDefinition definition;
    ASSERT_EQ(definition.dwgInFields(&source), Acad::eOk);
    plat::MemoryDxfFiler filer;
    ASSERT_EQ(definition.dxfOutFields(&filer), Acad::eOk);
    filer.rewindFiler();
    KRV_COMBRIX_PaperSpaceDefinition back;
    ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    EXPECT_TRUE(filer.atEOF());
    expectSameRecord(back.containedDef(), record);
    EXPECT_EQ(back.viewportIds(), viewports);
  }
  EXPECT_TRUE(carpettest::asserts().empty());
  EXPECT_TRUE(plat::messageSink().messages().empty());
}

TEST_F(PaperSpaceTest, DefinitionRecordsOfOtherVersions)
{
  // Newer: refused before anything behind the version is read.
  plat::MemoryDwgFiler base;
  KRV_COMBRIX_PaperSpaceDefinition().AcDbObject::dwgOutFields(&base);
  // The size of the base part, measured on its own, gives the position where the version stands.
  const std::size_t baseItems = base.stream().itemCount();
  plat::MemoryDwgFiler newer;
  writeRecord(newer, 51, filledRecord(), {carpet});
  newer.rewind();
  KRV_COMBRIX_PaperSpaceDefinition refused;
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
  // One item past the base part: the version was read and nothing after it.
  EXPECT_EQ(newer.stream().position(), baseItems + 1);
  EXPECT_TRUE(refused.containedDef().isOverview());
  EXPECT_TRUE(plat::messageSink().messages().empty());

  // Version 0 has no viewport list; the one read before stays.
  plat::MemoryDwgFiler listed;
  // First a version 50 record, so that there is a viewport list which the version 0 record could
  // wrongly clear.
  writeRecord(listed, 50, Def(), {entity});
  listed.rewind();
  KRV_COMBRIX_PaperSpaceDefinition old;
  ASSERT_EQ(old.dwgInFields(&listed), Acad::eOk);
  plat::MemoryDwgFiler first;
  writeRecord(first, 0, filledRecord(), {});
  first.rewind();
  ASSERT_EQ(old.dwgInFields(&first), Acad::eOk);
  EXPECT_EQ(first.stream().position(), first.stream().itemCount());
  expectSameRecord(old.containedDef(), filledRecord());
  EXPECT_EQ(old.viewportIds(), std::vector<AcDbObjectId>{entity});

  // DXF without the subclass marker.
  plat::MemoryDxfFiler dxf;
  old.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.items();
  for (auto it = items.begin(); it != items.end(); ++it)
    if (it->code == 100 && it->value.string == L"KRV_COMBRIX_PaperSpaceDefinition") {
      // The loop stops right after the erase, which makes the iterator invalid. The base class
      // markers stay in place.
      items.erase(it);
      break;
    }
  dxf.setItems(items);
  KRV_COMBRIX_PaperSpaceDefinition unmarked;
  EXPECT_EQ(unmarked.dxfInFields(&dxf), Acad::eBadDxfSequence);
}

TEST_F(PaperSpaceTest, DefinitionRecordWithABadSwitchOrAnEndlessCountReadsSafely)
{
  // A switch of 7 reads as 0; a name count far beyond the record reads
  // what is there and fails the read instead of sizing anything by it.
  plat::MemoryDwgFiler filer;
  KRV_COMBRIX_PaperSpaceDefinition().AcDbObject::dwgOutFields(&filer);
  filer.writeInt32(50);
  filer.writeUInt32(7);
  // Counts from 1 because the bad switch above is the first of the twelve.
  for (int k = 1; k < 12; ++k) filer.writeUInt32(1);
  // Promises 4294967295 names where one follows.
  filer.writeUInt32(0xFFFFFFFFu);
  filer.writeString(L"E1");
  filer.rewind();
  KRV_COMBRIX_PaperSpaceDefinition back;
  EXPECT_NE(back.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.containedDef().m_leading, 0);
  EXPECT_EQ(back.containedDef().m_elementNames, std::set<CString>{L"E1"});
  // Looks at the first assertion alone, the one from the bad switch; the failed read may add more.
  EXPECT_EQ(carpettest::asserts().front(), "0 == 1");
}

TEST_F(PaperSpaceTest, ProductionPlanViewportIsTheFirstListedThatNamesTheCarpet)
{
  // Three "viewports": one showing the production plan of every carpet,
  // two naming the carpet.
  AcDbObjectId views[3];
  for (AcDbObjectId& view : views) {
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
    view = addToModelSpace(line);
    line->close();
  }
  // Shows all carpets without naming any, so the search for the carpet must pass over it although
  // it comes first in the list below.
  spaces.addDefForId(views[0], Def(true, true, Def::kProductionPlan, true, true, L"", AcDbObjectId()));
  spaces.addDefForId(views[1], Def(true, true, Def::kProductionPlan, true, false, L"", carpet));
  spaces.addDefForId(views[2], Def(false, true, Def::kProductionPlan, true, false, L"", carpet));
  auto& definition = KRV_COMBRIX_PaperSpaceDefinition::instance();

  // Without a bridge the list as read is searched.
  plat::MemoryDwgFiler filer;
  // views[2] stands before views[1] here, and the bridge later lists them the other way round, so
  // each search has a different right answer.
  writeRecord(filer, 50, Def(), {views[0], views[2], views[1]});
  filer.rewind();
  ASSERT_EQ(definition.dwgInFields(&filer), Acad::eOk);
  EXPECT_EQ(definition.findViewportContainingProductionPlanForCarpet(carpet), views[2]);
  // No viewport names this id, and the view that shows all carpets does not count: the result is
  // null.
  EXPECT_EQ(definition.findViewportContainingProductionPlanForCarpet(entity), AcDbObjectId());

  // The bridge lists the viewports first.
  carpettest::Bridge bridge;
  bridge.viewports = {views[1], views[2]};
  EXPECT_EQ(definition.findViewportContainingProductionPlanForCarpet(carpet), views[1]);
  EXPECT_EQ(bridge.viewportSyncs, 1);
  bridge.viewports.clear();
  EXPECT_EQ(definition.findViewportContainingProductionPlanForCarpet(carpet), AcDbObjectId());
  // The bridge's empty list has replaced the one read from the record, rather than leaving it as a
  // fallback.
  EXPECT_TRUE(definition.viewportIds().empty());
}

}  // namespace

// A block whose layout link names one of its own entities, or an entity
// whose record the walk is in already: the lookup ends with the records met.
TEST_F(PaperSpaceTest, ALayoutLinkLeadingBackToTheEntityEndsTheLookup)
{
  Def own;
  own.m_productionPlan = 1;
  spaces.addDefForId(entity, own);
  // First the link names the entity itself, then the carpet, which has no record. The carpet's
  // lookup therefore meets an entity with a record in the first pass and itself in the second.
  for (const AcDbObjectId& named : {entity, carpet}) {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(space->setLayoutId(named), Acad::eOk);
    // Closed before the lookups, and so that the next pass can open the block for write again.
    space->close();
    bool fromLayout = true;
    EXPECT_EQ(spaces.getDefForId(entity, fromLayout).m_productionPlan, 1);
    EXPECT_FALSE(fromLayout);
    spaces.getDefForId(carpet, fromLayout);
    EXPECT_TRUE(fromLayout);
  }
  // The loop left the block's link on the carpet; this puts the real layout back.
  AcDbBlockTableRecord* space = nullptr;
  ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(space->setLayoutId(layout), Acad::eOk);
  space->close();
}
