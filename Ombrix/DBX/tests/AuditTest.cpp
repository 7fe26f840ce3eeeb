// The carpet's audit: mirror-inverted carpets, edges, orphaned realised
// bars, and the status of its parts.
#include "CarpetTestSupport.h"

#include "db/dbaudit.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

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

  // The orphan is the one error; the edges move onto the bars at the
  // repair only, uncounted.
  AcDbAuditInfo check;
  carpet->audit(&check);
  EXPECT_EQ(check.numErrors(), 1);
  EXPECT_TRUE(carpet->getManualReinforcement().containedBars().empty());
  EXPECT_EQ(carpet->getDefinition().leftEdge(), 0.0);

  AcDbAuditInfo fix;
  fix.setFixErrors(true);
  carpet->audit(&fix);
  EXPECT_EQ(fix.numErrors(), 1);
  EXPECT_EQ(fix.numFixes(), 1);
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

// A repairing audit sets the edges where the bars end and lays the belts
// anew, whatever the edges were, without counting or saying it; a checking
// audit leaves them. Without a bar that measures along the line the edges
// stay.
TEST_F(AuditTest, ARepairSetsTheEdgesWhereTheBarsEndWithoutAWord)
{
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const struct Case {
    const char* what;
    double left, right;  // the edges before, set with their belts
    bool bars;           // three bars across the carpet from 0.5 to 3.5
    bool lineNoNumber;   // the definition line's point is no number
    double leftAfter, rightAfter;
  } cases[] = {
      {"stale belts", 0.0, 4.0, true, false, 0.5, 3.5},
      {"edges already the bars'", 0.5, 3.5, true, false, 0.5, 3.5},
      {"edges no number", nan, nan, true, false, 0.5, 3.5},
      {"edges infinite", -inf, inf, true, false, 0.5, 3.5},
      {"no bars", 1.0, 3.0, false, false, 1.0, 3.0},
      {"bars that measure nothing", 1.0, 3.0, true, true, 1.0, 3.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
    KRV_COMBRIX_CarpetRealisation realisation;
    realisation.grid(0.15);
    for (double y : {0.0, 0.15, 0.3}) {
      if (!c.bars) break;
      KRV_COMBRIX_SteelbarRealisation bar;
      bar.setPoints(AcGePoint2d(0.5, y), AcGePoint2d(3.5, y));
      bar.setDiameter(12);
      realisation.addBar(bar, 0);
    }
    carpet->setRealisation(realisation);
    carpet->getDefinition().setEdges(c.left, c.right);
    if (c.lineNoNumber) {
      AcGePoint2d p;
      AcGeVector2d d;
      carpet->getDefinition().definitionLine(p, d);
      carpet->getDefinition().setDefinitionLine(AcGePoint2d(nan, nan), d);
    }
    const auto edges = [&] {
      return std::vector<double>{carpet->getDefinition().leftEdge(), carpet->getDefinition().rightEdge()};
    };
    const auto sameEdges = [](const std::vector<double>& a, const std::vector<double>& b) {
      for (std::size_t i = 0; i < 2; ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i])))) return false;
      return true;
    };
    const auto edgeLines = [] {
      int lines = 0;
      for (const plat::Message& m : plat::messageSink().messages())
        if (m.text.find(L"edges") != std::wstring::npos) ++lines;
      return lines;
    };
    const std::vector<double> before = edges();

    plat::messageSink().clear();
    AcDbAuditInfo check;
    carpet->audit(&check);
    EXPECT_TRUE(sameEdges(edges(), before));
    EXPECT_EQ(edgeLines(), 0);

    plat::messageSink().clear();
    AcDbAuditInfo fix;
    fix.setFixErrors(true);
    carpet->audit(&fix);
    EXPECT_EQ(fix.numErrors(), check.numErrors());
    EXPECT_EQ(edgeLines(), 0);
    EXPECT_TRUE(sameEdges(edges(), {c.leftAfter, c.rightAfter}))
        << carpet->getDefinition().leftEdge() << " " << carpet->getDefinition().rightEdge();
    if (c.bars && !c.lineNoNumber && std::isfinite(c.left)) {
      EXPECT_FALSE(carpet->getDefinition().interconnects().empty());
    }
  }
}

// A bar ending far off gives edges with more belt lines than a carpet lays:
// a repairing audit sets those edges and reports the belts it cannot lay,
// once, with its line; a checking audit reports the same of the edges it
// would set, and a second repairing audit reports it alike and changes
// nothing. Alike whichever format the carpet was read from.
TEST_F(AuditTest, EdgesWithTooManyBeltLinesAreReportedOnceAtEveryAuditAndChangeNothingMore)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> made(carpettest::makeCarpet());
  KRV_COMBRIX_CarpetRealisation realisation;
  realisation.grid(0.15);
  KRV_COMBRIX_SteelbarRealisation bar;
  bar.setPoints(AcGePoint2d(1e308, 0), AcGePoint2d(3.5, 0));
  bar.setDiameter(12);
  realisation.addBar(bar, 0);
  made->setRealisation(realisation);
  ASSERT_FALSE(made->getDefinition().tooManyBeltLines());

  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(made->dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(made->dxfOutFields(&dxf), Acad::eOk);
  std::unique_ptr<KRV_COMBRIX_Carpet> fromDwg(new KRV_COMBRIX_Carpet()), fromDxf(new KRV_COMBRIX_Carpet());
  dwg.rewind();
  ASSERT_EQ(fromDwg->dwgInFields(&dwg), Acad::eOk);
  dxf.rewindFiler();
  ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk) << dxf.errorMessage();

  const auto count = [](const wchar_t* text) {
    int lines = 0;
    const std::wstring all = plat::messageSink().commandLineText();
    for (std::size_t at = all.find(text); at != std::wstring::npos; at = all.find(text, at + 1)) ++lines;
    return lines;
  };
  for (KRV_COMBRIX_Carpet* carpet : {fromDwg.get(), fromDxf.get()}) {
    SCOPED_TRACE(carpet == fromDwg.get() ? "binary" : "DXF");
    plat::messageSink().clear();
    AcDbAuditInfo check;
    carpet->audit(&check);
    EXPECT_EQ(count(L"too many belt lines"), 1);
    EXPECT_EQ(count(L"has no belts"), 1);
    EXPECT_FALSE(carpet->getDefinition().tooManyBeltLines());

    std::vector<std::string> filed;
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round);
      plat::messageSink().clear();
      AcDbAuditInfo fix(true);
      carpet->audit(&fix);
      EXPECT_EQ(count(L"too many belt lines"), 1) << plat::messageSink().commandLineText();
      EXPECT_EQ(count(L"has no belts"), 1) << plat::messageSink().commandLineText();
      EXPECT_EQ(fix.notRepairable().count(plat::db::Unrepairable::CarpetReportedOnly), 1u);
      EXPECT_TRUE(carpet->getDefinition().tooManyBeltLines());
      EXPECT_GT(carpet->getDefinition().rightEdge(), 1e300);
      if (round == 0) {
        filed = carpettest::records(*carpet);
        continue;
      }
      EXPECT_EQ(fix.numFixes(), 0);
      EXPECT_EQ(fix.numErrors(), fix.numNotRepairable());
      EXPECT_EQ(carpettest::records(*carpet), filed);
    }
  }
}

// Edges set where they are keep the belts' start to its last digit, so that
// a repairing audit of a sound carpet files what it filed.
TEST_F(AuditTest, EdgesSetWhereTheyAreKeepTheStartOfTheBelts)
{
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet(carpettest::makeCarpet());
  KRV_COMBRIX_CarpetRealisation realisation;
  realisation.grid(0.15);
  KRV_COMBRIX_SteelbarRealisation bar;
  bar.setPoints(AcGePoint2d(0.3, 0), AcGePoint2d(3.5, 0));
  bar.setDiameter(12);
  realisation.addBar(bar, 0);
  carpet->setRealisation(realisation);
  carpet->getDefinition().setEdges(0.3, 3.5);
  carpet->getDefinition().setStartOfInterconnects(0.6);
  const double start = carpet->getDefinition().startOfInterconnects();
  for (int round = 0; round < 3; ++round) {
    AcDbAuditInfo fix;
    fix.setFixErrors(true);
    carpet->audit(&fix);
    EXPECT_EQ(carpet->getDefinition().startOfInterconnects(), start) << round;
  }
}

}  // namespace
