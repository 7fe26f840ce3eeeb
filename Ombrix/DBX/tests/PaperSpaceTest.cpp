// The display records of viewports and layouts: merging, the XData form,
// and the effective record of an entity over its layout's.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_PaperSpaceDefinition.h"

#include "db/dbline.h"

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

class PaperSpaceTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    entity = addToModelSpace(line);
    line->close();
    auto* other = new AcDbLine(AcGePoint3d(0, 1, 0), AcGePoint3d(1, 1, 0));
    carpet = addToModelSpace(other);
    other->close();
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead), Acad::eOk);
    layout = space->getLayoutId();
    space->close();
    ASSERT_TRUE(layout.isValid());
  }

  static Def named(std::set<CString> names, int mode)
  {
    Def d;
    d.m_elementNames = names;
    d.m_elementNamesMode = mode;
    return d;
  }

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
  EXPECT_EQ(merged.m_upperLayer, 0);
  EXPECT_EQ(merged.m_elementNames.size(), 1u);
  merged.mergeWith(Def());
  EXPECT_TRUE(merged.isOverview());
  EXPECT_EQ(merged.m_upperLayer, 1);
  EXPECT_TRUE(merged.m_elementNames.empty());
  EXPECT_TRUE(merged.m_carpetIds.empty());
  EXPECT_TRUE(Def(false, false, static_cast<Def::PlanType>(3), true, true, L"", AcDbObjectId()).isOverview());
}

TEST_F(PaperSpaceTest, EntityTakesItsLayoutsRecordWithItsOwnMergedOver)
{
  bool fromLayout = true;
  EXPECT_TRUE(spaces.getDefForId(AcDbObjectId(), fromLayout).isOverview());
  EXPECT_FALSE(fromLayout);
  spaces.getDefForId(entity, fromLayout);
  EXPECT_TRUE(fromLayout);

  Def layoutRecord(false, true, Def::kCheckPlan, true, true, L"", AcDbObjectId());
  layoutRecord.m_text = L"plan";
  spaces.addDefForId(layout, layoutRecord);
  Def got = spaces.getDefForId(entity, fromLayout);
  EXPECT_TRUE(fromLayout);
  EXPECT_EQ(got.m_checkPlan, 1);
  EXPECT_EQ(got.m_lowerLayer, 0);
  Def raw;
  raw.m_checkPlan = 7;
  EXPECT_FALSE(spaces.getDefForIdRaw(entity, raw));
  EXPECT_EQ(raw.m_checkPlan, 7);

  // The entity's record relays all but the production plan and adds a
  // carpet to those shown.
  Def own;
  own.relayAll(true);
  own.m_productionPlan = 1;
  own.m_carpetIds.insert(carpet);
  own.m_carpetIdsMode = Def::kRCAdd;
  spaces.addDefForId(entity, own);
  got = spaces.getDefForId(entity, fromLayout);
  EXPECT_FALSE(fromLayout);
  EXPECT_EQ(got.m_productionPlan, 1);
  EXPECT_EQ(got.m_checkPlan, 1);
  EXPECT_EQ(got.m_lowerLayer, 0);
  EXPECT_EQ(got.m_carpetIds, std::set<AcDbObjectId>{carpet});
  EXPECT_EQ(got.m_text, CString(L"plan"));  // the layout's text stays

  // A layout's own record is never merged.
  got = spaces.getDefForId(layout, fromLayout);
  EXPECT_FALSE(fromLayout);
  EXPECT_EQ(got.m_productionPlan, 0);
  ASSERT_TRUE(spaces.getDefForIdRaw(entity, raw));
  EXPECT_EQ(raw.m_leading, Def::kRBRelay);
  EXPECT_EQ(raw.m_carpetIds, std::set<AcDbObjectId>{carpet});
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(PaperSpaceTest, XDataReadsBackAndToleratesShortChainsAndBadSwitches)
{
  Def written(true, false, Def::kLayingPlan, false, true, L"E1", entity);
  written.m_elementNames.insert(L"E2");
  written.m_text = L"free";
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
  for (int k = 0; k < 13; ++k) rb = rb->rbnext;  // twelve switches, two names
  acutRelRb(rb->rbnext);
  rb->rbnext = nullptr;
  chain->rbnext->resval.rlong = 5;
  read.getFromXData(chain->rbnext);
  EXPECT_EQ(read.m_leading, 0);
  EXPECT_EQ(read.m_elementNames.size(), 2u);
  EXPECT_TRUE(read.m_carpetIds.empty());
  EXPECT_TRUE(read.m_text.IsEmpty());
  EXPECT_EQ(carpettest::asserts(), std::vector<std::string>{"0 == 1"});
  acutRelRb(chain);
}

}  // namespace
