#include "KRV_CBarMarkTestSupport.h"

#include "BarEndTestEnd.h"

#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CSpiralData.h"
#include "krvb_rcutils.h"

#include "krvnumeric.h"

#include <cfloat>
#include <memory>

namespace {

// Answers bending-roll diameters (bends and hooks apart) and counts the
// questions.
class RollDiameters : public KRV_CViewObject2ARX {
public:
  double atBends = 0.048;
  double atHooks = 0.096;
  // Counts bend and hook questions together, so a kept value shows as a count that does not move.
  int asked = 0;
  double diameter = 0.0;
  CString grade;
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }
  double getBendingRollDiameter(double barDiameter, const CString* material, int hook, int) override
  {
    ++asked;
    diameter = barDiameter;
    // A null material is recorded as an empty grade instead of being dereferenced.
    grade = material ? *material : CString();
    return hook ? atHooks : atBends;
  }
};

class BarMarkMeasureTest : public BarMarkDbTest {
protected:
  void TearDown() override
  {
    // The waiting spiral data hangs on a static pointer that outlives the fixture. It is deleted
    // and reset here so that the next test's barmarks do not start from it; deleting null does
    // nothing when no test set it.
    delete KRV_CBarMark::getStaticSpiralData();
    KRV_CBarMark::getStaticSpiralData() = nullptr;
    BarMarkDbTest::TearDown();
  }

  // A free 12 mm barmark of that shape, in B500B, with the bending-roll
  // diameters given (not computed when negative).
  static std::unique_ptr<KRV_CBarMark> bar(KRV_CNBEnums::ShapeForm shape, double bends = -FLT_MAX,
                                           double hooks = -FLT_MAX, const KRV_CBarEndDefAcad& ends = {})
  {
    KRV_CExGeoAdds geo;
    geo.setShape(shape);
    geo.m_StDiam = 12.0;
    return std::make_unique<KRV_CBarMark>(geo, KRV_CExDimAdds(), ends, 0.0, L"B500B", L"", 0, KRV_CNBEnums::kNoBlock,
                                          nullptr, bends, hooks);
  }

  // Ends that add 0.123 m at the start and 0.456 m at the end.
  static KRV_CBarEndDefAcad endsAdding()
  {
    KRV_CBarEndDefAcad ends;
    ends.setStart(std::make_unique<TestBarEnd>(KRV_CBarEnd::kStandardHook, KRV_CBarEnd::kLeft, 0.1, 0.123));
    ends.setEnd(std::make_unique<TestBarEnd>(KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kLeft, 0.4, 0.456));
    return ends;
  }

  // Has no effect until a test puts its address into CompanionExtensions::viewObject.
  RollDiameters views;
};

TEST_F(BarMarkMeasureTest, DiameterShapeAndStirrupMeshTexts)
{
  auto plain = bar(KRV_CNBEnums::kB1);
  EXPECT_EQ(plain->getRealDiameter(), getRealBarDiameter(12.0));
  EXPECT_GT(plain->getRealDiameter(), 0.0);
  EXPECT_EQ(plain->getShapeAsStr(), CString(L"B1"));
  EXPECT_EQ(static_cast<const KRV_CRcBase&>(*plain).getShapeAsStr(), CString(L"B1"));
  EXPECT_EQ(plain->getMesh(), nullptr);
  EXPECT_EQ(plain->getNrOfHooks(), 0);

  auto stirrup = bar(KRV_CNBEnums::kC1);
  // The mesh type text alone turns this into a stirrup bar: its real diameter becomes 0 although
  // 12 mm was given.
  stirrup->setSMTypeDBX(L"Q257-BT");
  EXPECT_EQ(stirrup->getRealDiameter(), 0.0);
  EXPECT_EQ(stirrup->getMesh(), nullptr);
  // The naked type ends before the dash: Q257-BT gives Q257.
  EXPECT_EQ(stirrup->getNakedType(), CString(L"Q257"));
  EXPECT_EQ(stirrup->getSMTypeNoNaked(), CString(L"Q257-BT"));
  // With the long flag set, the text loses its final T but keeps the B.
  stirrup->setSMLongDBX(1);
  EXPECT_EQ(stirrup->getSMTypeNoNaked(), CString(L"Q257-B"));

  auto hooked = bar(KRV_CNBEnums::kA1, -FLT_MAX, -FLT_MAX, endsAdding());
  EXPECT_EQ(hooked->getNrOfHooks(), 2);
}

TEST_F(BarMarkMeasureTest, BendingRollDiametersAreAskedOnceAndKept)
{
  // Without the view extension nothing is computed: the construction
  // keeps no diameter at the bends and none is asked for at the hooks.
  auto loose = bar(KRV_CNBEnums::kC1);
  EXPECT_EQ(loose->getBendingRadius(), 0.0);
  loose->deleteBendingRadius();
  // The 0.0 returned without an extension is not stored: the radius stays at -FLT_MAX, so the
  // question is still open once an extension is there.
  EXPECT_EQ(loose->getDBR(), 0.0);
  EXPECT_EQ(loose->getBendingRadius(), -FLT_MAX);
  EXPECT_EQ(loose->getDBRHook(), -FLT_MAX);

  krv::reinf::CompanionExtensions::viewObject = &views;
  EXPECT_EQ(loose->getDBR(), 0.048);
  EXPECT_EQ(views.diameter, 12.0);
  EXPECT_EQ(views.grade, CString(L"B500B"));
  EXPECT_EQ(loose->getDBRHook(), 0.096);
  EXPECT_EQ(views.asked, 2);
  // A changed answer must not show until the kept diameter is deleted.
  views.atBends = 0.06;
  EXPECT_EQ(loose->getDBR(), 0.048);
  EXPECT_EQ(views.asked, 2);
  // Deleting the bend value leaves the hook value alone, so only one more question follows and the
  // count goes from 2 to 3.
  loose->deleteBendingRadius();
  EXPECT_EQ(loose->getBendingRadius(), -FLT_MAX);
  EXPECT_EQ(loose->getDBR(), 0.06);
  EXPECT_EQ(loose->getDBRHook(), 0.096);
  EXPECT_EQ(views.asked, 3);
  loose->deleteBendingRadiusHook();
  views.atHooks = 0.1;
  EXPECT_EQ(loose->getDBRHook(), 0.1);
}

TEST_F(BarMarkMeasureTest, ConstructionTakesTheBendingRollDiameters)
{
  // The expected hook value depends on the shape. kC1 gets its own answer, 0.096, while kB1, kB2
  // and k51 take over the bend value, 0.048. Without the extension the bends become 0.0; kB2
  // copies that to the hooks and kC1 leaves them at -1. kNoShape computes neither.
  struct Case {
    KRV_CNBEnums::ShapeForm shape;
    bool extension;
    double bends, hooks;
  };
  // Given values -1 (not computed) at the bends and at the hooks.
  const Case cases[] = {
      {KRV_CNBEnums::kC1, true, 0.048, 0.096},
      {KRV_CNBEnums::kB1, true, 0.048, 0.048},
      {KRV_CNBEnums::kB2, true, 0.048, 0.048},
      {KRV_CNBEnums::k51, true, 0.048, 0.048},
      {KRV_CNBEnums::kNoShape, true, -1.0, -1.0},
      {KRV_CNBEnums::kC1, false, 0.0, -1.0},
      {KRV_CNBEnums::kB2, false, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    krv::reinf::CompanionExtensions::viewObject = c.extension ? &views : nullptr;
    auto barMark = bar(c.shape, -1.0, -1.0);
    EXPECT_EQ(barMark->getBendingRadius(), c.bends) << c.shape << " " << c.extension;
    EXPECT_EQ(barMark->getBendingRadiusHook(), c.hooks) << c.shape << " " << c.extension;
  }
  // Given diameters are kept at the hooks and replaced at the bends.
  krv::reinf::CompanionExtensions::viewObject = &views;
  auto given = bar(KRV_CNBEnums::kC1, 0.02, 0.03);
  // Both given values survive, although the extension would have answered 0.048 and 0.096.
  EXPECT_EQ(given->getBendingRadius(), 0.02);
  EXPECT_EQ(given->getBendingRadiusHook(), 0.03);
}

TEST_F(BarMarkMeasureTest, RingLengthsAreTheBarEndAdditionsRoundedByPartsAndInTotal)
{
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(nullptr);
  // The two steps differ so that the results show which one rings use: 1 cm gives 0.57, whereas 5
  // cm would give 0.55.
  param->setSumLenRest(1.0);
  param->setSumLenB1B3D1(5.0);
  auto ring = bar(KRV_CNBEnums::kE3, -FLT_MAX, -FLT_MAX, endsAdding());
  // Without views a bar has no length.
  EXPECT_EQ(ring->getLengthInM(false, false, false), 0.0);
  ring->getViewIdsNc().append(addPoint());

  // The listed point adds no circle length, so the ends alone count: 0.123 + 0.456 = 0.579.
  EXPECT_NEAR(ring->getLengthInM(false, false, false), 0.579, 1e-12);
  // With the third argument true the ends' additions drop out and nothing is left.
  EXPECT_EQ(ring->getLengthInM(false, false, true), 0.0);
  // Each part is rounded down to whole centimetres, then the total.
  EXPECT_NEAR(ring->getLengthInM(true, false, false), 0.57, 1e-12);
  EXPECT_NEAR(ring->getLengthInM(true, true, false), 0.57, 1e-12);
  const double step = 0.05;
  // In steps of 0.05 the parts become 0.10 and 0.45, together 0.55.
  EXPECT_NEAR(ring->getE3Length(&step, false), 0.55, 1e-12);
  EXPECT_NEAR(ring->getE3Length(nullptr, false), 0.579, 1e-12);

  KRV_CRcStyle style;
  style.setUnit(KRV_CNBEnums::kUnitMm);
  CString unit;
  // The rounded 0.57 m expressed in the style's unit.
  EXPECT_NEAR(ring->getLengthInUnit(&style, unit, nullptr, true, true), 570.0, 1e-9);
  EXPECT_EQ(unit, CString(L"mm"));
}

TEST_F(BarMarkMeasureTest, SpiralLengthsComeFromTheSpiralDataAndRoundToTheirStep)
{
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(nullptr);
  param->setSumLenRest(5.0);
  auto without = bar(KRV_CNBEnums::kE1);
  without->getViewIdsNc().append(addPoint());
  EXPECT_EQ(without->getTotalSpiralLength(nullptr), 0.0);
  EXPECT_EQ(without->getLengthInM(true, true, false), 0.0);

  KRV_CSpiralData*& waiting = KRV_CBarMark::getStaticSpiralData();
  // Must be in place before bar() runs, because the new barmark gets its spiral data from this
  // static pointer. The barmark built above had none and measures 0.
  waiting = new KRV_CSpiralData(nullptr);
  waiting->setDist(0, 0.0);
  waiting->setDist(1, 2.12);
  waiting->setDist(2, 0.0);
  waiting->setPitch(1, 0.1);
  auto spiral = bar(KRV_CNBEnums::k77);
  spiral->getViewIdsNc().append(addPoint());
  const double raw = spiral->getLengthInM(false, false, false);
  EXPECT_GT(raw, 2.0);
  EXPECT_EQ(spiral->getTotalSpiralLength(nullptr), raw);
  EXPECT_EQ(spiral->getLengthInM(true, false, false), krv_round1(raw, 0.05));
  // Makes sure the raw length is no multiple of 0.05; otherwise the rounding check would also pass
  // without any rounding.
  EXPECT_NE(spiral->getLengthInM(true, false, false), raw);
  // Only spirals and rings have a spiral diameter.
  EXPECT_EQ(bar(KRV_CNBEnums::kC1)->getSpiralDiameter(nullptr), 0.0);
}

TEST_F(BarMarkMeasureTest, ErasedBarmarksHaveNoLength)
{
  auto ring = bar(KRV_CNBEnums::kE3, -FLT_MAX, -FLT_MAX, endsAdding());
  ring->getViewIdsNc().append(addPoint());
  // The database takes over the barmark here, hence release(); from now on it is reached through
  // its id.
  const AcDbObjectId id = append(ring.release());
  KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id);
  ASSERT_NE(barMark, nullptr);
  EXPECT_GT(barMark->getLengthInM(false, false, false), 0.5);
  barMark->close();
  // The companion lets the barmark be erased.
  BarMarkBridge bridge;
  KRV_CBarMark::setProtExt(&bridge);
  barMark = openForWrite<KRV_CBarMark>(id);
  ASSERT_EQ(barMark->erase(), Acad::eOk);
  ASSERT_TRUE(barMark->isErased());
  // Erasing takes the views along; an erased barmark that still lists one
  // has no length either.
  barMark->getViewIdsNc().append(addPoint());
  EXPECT_EQ(barMark->getLengthInM(false, false, false), 0.0);
  barMark->close();
}

TEST_F(BarMarkMeasureTest, DetailFrameAdditionFallsBackToTheDrawings)
{
  KRV_CRcParam::instanceNc(nullptr)->setCPRMAddition(0.3);
  // bar() sets no addition of its own, so the 0.3 can only come from the shared parameters.
  EXPECT_EQ(bar(KRV_CNBEnums::kA1)->getVECPRMAddition(), 0.3);
}

}  // namespace
