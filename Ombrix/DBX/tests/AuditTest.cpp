// The carpet's audit: mirror-inverted carpets, edges, orphaned realised
// bars, and the status of its parts.
#include "CarpetTestSupport.h"

#include "db/dbaudit.h"

#include <memory>

namespace {

class AuditTest : public CarpetTest {
protected:
  static AcGeMatrix3d mirrored() { return AcGeMatrix3d::mirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kZAxis)); }
};

TEST_F(AuditTest, MirrorInvertedCarpetIsRepairedWithItsNoticeOncePerDrawing)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> first(carpettest::makeCarpet()), second(carpettest::makeCarpet());
  first->setCoordSystem(mirrored());
  second->setCoordSystem(mirrored());

  AcDbAuditInfo check;
  EXPECT_EQ(first->audit(&check), Acad::eOk);
  EXPECT_EQ(check.numErrors(), 1);
  EXPECT_EQ(first->getCoordSystem(), mirrored());

  for (KRV_COMBRIX_Carpet* carpet : {first.get(), second.get()}) {
    AcDbAuditInfo fix;
    fix.setFixErrors(true);
    EXPECT_EQ(carpet->audit(&fix), Acad::eOk);
    EXPECT_EQ(fix.numErrors(), 1);
    EXPECT_EQ(fix.numFixes(), 1);
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    carpet->getCoordSystem().getCoordSystem(origin, x, y, z);
    EXPECT_EQ(z, AcGeVector3d::kZAxis);
    EXPECT_EQ(x, -AcGeVector3d::kXAxis);
    EXPECT_EQ(y, AcGeVector3d::kYAxis);
    // The plane's contents are mirrored with it.
    EXPECT_EQ(carpet->getDefinition().rightEdge(), 0.0);
    EXPECT_EQ(carpet->getDefinition().leftEdge(), -4.0);
  }
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0], L"Mirror-inverted carpets were repaired. Please update the production plans.");

  AcDbAuditInfo again;
  again.setFixErrors(true);
  first->audit(&again);
  EXPECT_EQ(again.numErrors(), 0);
}

TEST_F(AuditTest, OrphanedRealisedBarGetsAManualPieceAndTheEdgesFollowTheBars)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  KRV_COMBRIX_CarpetRealisation realisation;
  realisation.grid(0.15);
  KRV_COMBRIX_SteelbarRealisation bar;
  // On its slot and with its position, so that the orphan is the only
  // finding.
  bar.setPoints(AcGePoint2d(0.5, 0), AcGePoint2d(3.5, 0));
  bar.setDiameter(12);
  realisation.addBar(bar, 0);
  realisation.getPositionManagement()->addPosition(12, 3.0, 0, 0);
  carpet->setRealisation(realisation);

  // The orphan, and the edges that move onto the bars: the check finds what
  // the repair mends.
  AcDbAuditInfo check;
  carpet->audit(&check);
  EXPECT_EQ(check.numErrors(), 2);
  EXPECT_TRUE(carpet->getManualReinforcement().containedBars().empty());
  EXPECT_EQ(carpet->getDefinition().leftEdge(), 0.0);

  AcDbAuditInfo fix;
  fix.setFixErrors(true);
  carpet->audit(&fix);
  EXPECT_EQ(fix.numErrors(), 2);
  EXPECT_EQ(fix.numFixes(), 2);
  const auto pieces = carpet->getManualReinforcement().containedBars();
  ASSERT_EQ(pieces.size(), 1u);
  AcGePoint2d a, b;
  pieces[0]->points(a, b);
  EXPECT_EQ(a, AcGePoint2d(0.5, 0));
  EXPECT_EQ(b, AcGePoint2d(3.5, 0));
  EXPECT_EQ(pieces[0]->diameter(), 12);
  EXPECT_EQ(pieces[0]->descriptor(), 0u);
  EXPECT_TRUE(carpet->getRealisation().bars()[0].contains(pieces[0].get()));
  EXPECT_EQ(carpet->getDefinition().leftEdge(), 0.5);
  EXPECT_EQ(carpet->getDefinition().rightEdge(), 3.5);

  AcDbAuditInfo again;
  carpet->audit(&again);
  EXPECT_EQ(again.numErrors(), 0);
}

// The edge repair changes what the carpet files only where the edges or the
// belts no longer match the bars: then it counts as an error fixed and says
// what it set; a carpet that matches its bars audits with nothing to fix and
// files the same as before.
TEST_F(AuditTest, AnEdgeRepairThatChangesTheCarpetCountsAsFixedAndSaysWhat)
{
  // Belts laid before the bars, which reach across the carpet at three
  // places only.
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  KRV_COMBRIX_CarpetRealisation realisation;
  realisation.grid(0.15);
  for (double y : {0.5, 2.0, 3.5}) {
    KRV_COMBRIX_SteelbarRealisation bar;
    bar.setPoints(AcGePoint2d(0, y), AcGePoint2d(4, y));
    bar.setDiameter(12);
    realisation.addBar(bar, 0);
  }
  carpet->setRealisation(realisation);
  auto belts = [&] {
    std::vector<double> ends;
    for (const KRV_COMBRIX_Interconnect& belt : carpet->getDefinition().interconnects()) {
      AcGePoint2d a, b;
      belt.getPoints(a, b);
      ends.insert(ends.end(), {a.x, a.y, b.x, b.y});
    }
    return ends;
  };
  const std::vector<double> stale = belts();

  // The bars belong to no laying rule and have no positions, and the belts
  // no longer match them: the check finds what the repair mends, and
  // changes nothing.
  AcDbAuditInfo check;
  carpet->audit(&check);
  EXPECT_EQ(belts(), stale);

  plat::messageSink().clear();
  AcDbAuditInfo fix;
  fix.setFixErrors(true);
  carpet->audit(&fix);
  ASSERT_NE(belts(), stale);
  EXPECT_EQ(fix.numErrors(), check.numErrors());
  EXPECT_EQ(fix.numFixes(), check.numErrors());
  int said = 0;
  for (const plat::Message& m : plat::messageSink().messages())
    if (m.text.find(L"Carpet ") != std::wstring::npos &&
        m.text.find(L"edges and belts of the realised bars") != std::wstring::npos)
      ++said;
  EXPECT_EQ(said, 1);

  const std::vector<double> repaired = belts();
  AcDbAuditInfo again;
  again.setFixErrors(true);
  carpet->audit(&again);
  EXPECT_EQ(again.numErrors(), 0);
  EXPECT_EQ(belts(), repaired);
}

}  // namespace
