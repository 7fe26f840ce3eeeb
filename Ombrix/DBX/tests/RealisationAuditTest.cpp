// The audit of a carpet realisation: bars off their slots, a weight that
// no longer matches the bars, bars without a position or without a label,
// bars naming another place than theirs or a piece twice, and what fixing
// each of them leaves.
#include "BarTestSupport.h"

#include "KRV_COMBRIX_PositionManagement.h"

#include "db/dbaudit.h"
#include "filer/memorydwgfiler.h"

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Realisation = KRV_COMBRIX_CarpetRealisation;

class RealisationAuditTest : public BarTest {
protected:
  // Three bars of 2, 3 and 2 m in slots 0 to 2, each with its position and
  // its label in the one label set, and the weight they give.
  void SetUp() override
  {
    BarTest::SetUp();
    bridge = std::make_unique<bartest::BarBridge>();
    build();
  }
  void build()
  {
    carpet.reset(carpettest::makeCarpet());
    realisation().grid(0.15);
    const double lengths[] = {2, 3, 2};
    for (std::uint32_t slot = 0; slot < 3; ++slot)
      realisation().reinsertBar(bar(piece(0.5, 0.5 + lengths[slot], 10, nullptr, 0.15 * slot), slot));
    realisation().setCarpetWeight(realisation().calculateWeight());
  }

  struct Audited {
    int errors = 0, fixes = 0;
    bool regen = false;
  };
  Audited audit(bool fix)
  {
    AcDbAuditInfo info;
    info.setFixErrors(fix);
    EXPECT_EQ(realisation().audit(&info), Acad::eOk);
    return {info.numErrors(), info.numFixes(), info.regenRequested()};
  }

  // The carpet's definition read again with its direction as a file may
  // hold it, not made a unit vector.
  void readDefinitionDirection(const AcGeVector2d& direction)
  {
    KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
    plat::MemoryDwgFiler filed, item;
    definition.dwgOutFields(&filed);
    item.writeVector2d(direction);
    const std::vector<std::uint8_t>& bytes = filed.stream().bytes();
    const std::size_t from = filed.stream().byteOffset(2), to = filed.stream().byteOffset(3);
    std::vector<std::uint8_t> changed(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(from));
    changed.insert(changed.end(), item.stream().bytes().begin(), item.stream().bytes().end());
    changed.insert(changed.end(), bytes.begin() + static_cast<std::ptrdiff_t>(to), bytes.end());
    plat::MemoryDwgFiler reading;
    reading.stream() = plat::ItemStream(std::move(changed));
    reading.rewind();
    definition.dwgInFields(&reading, KRV_COMBRIX_Carpet::versionNumber());
    ASSERT_EQ(reading.filerStatus(), Acad::eOk);
    ASSERT_EQ(definition.definitionDirection(), direction);
  }

  std::unique_ptr<bartest::BarBridge> bridge;
};

TEST_F(RealisationAuditTest, EachDamageCountsOnceAndItsFixLeavesASoundRealisation)
{
  ASSERT_EQ(audit(false).errors, 0);
  ASSERT_EQ(realisation().labelSets().size(), 1u);
  const struct Case {
    const char* what;
    std::function<void(Realisation&)> damage;
    // After the fix: the check that it holds, and whether the label sets
    // are gone to be built anew.
    std::function<bool(const Realisation&)> repaired;
    bool labelsDropped;
  } cases[] = {
      {"a bar beside its slot",
       [](Realisation& r) { r.bar(1).setPoints(AcGePoint2d(0.5, 0.2), AcGePoint2d(3.5, 0.2)); },
       [](const Realisation& r) {
         AcGePoint2d a, b;
         r.getBar(1).pointsRealisation(a, b);
         return std::fabs(a.y - 0.15) < 1e-9 && std::fabs(b.y - 0.15) < 1e-9;
       },
       false},
      {"a weight 0.02 off", [](Realisation& r) { r.setCarpetWeight(r.carpetWeight() + 0.02); },
       [](const Realisation& r) { return std::fabs(r.carpetWeight() - r.calculateWeight()) < 1e-9; }, false},
      {"a weight not a number", [](Realisation& r) { r.setCarpetWeight(std::nan("")); },
       [](const Realisation& r) { return std::fabs(r.carpetWeight() - r.calculateWeight()) < 1e-9; }, false},
      {"a bar without a position", [](Realisation& r) { r.getPositionManagement()->removeDescriptor(1); },
       [](const Realisation& r) { return r.getPositionManagement()->findPositionOfBar(1) != -1; }, true},
      {"a bar without a label",
       [](Realisation& r) {
         for (auto& entry : r.getLabelsForScale(0.02)) entry.second.removeSteelbar(2, 0);
       },
       [](const Realisation&) { return true; }, true},
      // As read from a record whose bar names the place of another while
      // its piece names its own.
      {"a bar naming another bar's place",
       [](Realisation& r) {
         r.bar(1).descriptor(2);
         KRV_COMBRIX_SteelbarRealisation::BarHolder piece = r.bar(1).pieces().front();
         piece->descriptor(1);
       },
       [](const Realisation& r) {
         return r.getBar(1).descriptor() == 1 && r.getBar(1).pieces().front()->descriptor() == 1;
       },
       false},
      {"a piece named by its bar twice", [](Realisation& r) { r.bar(1).reconnect(r.bar(1).pieces().front()); },
       [](const Realisation& r) { return r.getBar(1).pieces().size() == 1; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    c.damage(realisation());
    const Audited checked = audit(false);
    EXPECT_EQ(checked.errors, 1);
    EXPECT_EQ(checked.fixes, 0);
    EXPECT_EQ(realisation().labelSets().size(), 1u);
    const Audited fixed = audit(true);
    EXPECT_EQ(fixed.errors, 1);
    EXPECT_EQ(fixed.fixes, 1);
    EXPECT_TRUE(fixed.regen);
    EXPECT_TRUE(c.repaired(realisation()));
    EXPECT_EQ(realisation().labelSets().empty(), c.labelsDropped);
    EXPECT_EQ(audit(false).errors, 0);
  }
}

// A bar audited on its own: askew, it moves onto its slot where the slot
// gives its ends numbers and it lies along the carpet there; with an end
// that is no number it deletes itself.
TEST_F(RealisationAuditTest, ABarsOwnAuditMovesItOntoItsSlotOrDeletesIt)
{
  const double nan = std::nan("");
  const struct Case {
    const char* what;
    AcGePoint2d a, b;  // the new ends of bar 1, pure and realised
    double grid;
    int fixes;
    std::size_t barsAfter;
    AcGeVector2d direction = AcGeVector2d(1, 0);  // the carpet's definition direction
  } cases[] = {
      {"askew", {0.5, 0.15}, {3.5, 0.25}, 0.15, 1, 3},
      {"askew with no slot to move onto", {0.5, 0.15}, {3.5, 0.25}, nan, 0, 3},
      {"askew along a direction read as filed, whose digits its ends cannot follow", {0.5, 0.15}, {1.2, 0.15},
       0.15, 0, 3, {1, -1e17}},
      {"an end no number", {nan, 0.15}, {3.5, 0.15}, 0.15, 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    build();
    readDefinitionDirection(c.direction);
    realisation().bar(1).setPoints(c.a, c.b);
    realisation().grid(c.grid);
    AcDbAuditInfo check;
    realisation().bar(1).audit(&check);
    EXPECT_EQ(check.numErrors(), 1);
    ASSERT_EQ(realisation().bars().size(), 3u);
    AcDbAuditInfo fix;
    fix.setFixErrors(true);
    EXPECT_EQ(realisation().bar(1).audit(&fix), Acad::eOk);
    EXPECT_EQ(fix.numErrors(), 1);
    EXPECT_EQ(fix.numFixes(), c.fixes);
    ASSERT_EQ(realisation().bars().size(), c.barsAfter);
    AcGePoint2d a, b, p, q;
    realisation().getBar(1).pointsRealisation(a, b);
    realisation().getBar(1).pointsPure(p, q);
    if (c.barsAfter == 2) {
      // The last bar took its place.
      EXPECT_EQ(realisation().getBar(1).descriptor(), 1u);
      EXPECT_NEAR(a.y, 0.3, 1e-9);
    } else if (c.fixes == 1) {
      for (const AcGePoint2d& end : {a, b, p, q}) EXPECT_NEAR(end.y, 0.15, 1e-9);
    } else {
      EXPECT_EQ(a, c.a);
      EXPECT_EQ(b, c.b);
    }
  }
  // In the realisation's audit the bar that takes a deleted one's place is
  // audited there.
  build();
  realisation().bar(0).setPoints(AcGePoint2d(nan, 0), AcGePoint2d(2.5, 0));
  realisation().bar(2).setPoints(AcGePoint2d(0.5, 0.3), AcGePoint2d(2.5, 0.4));
  const Audited fixed = audit(true);
  EXPECT_EQ(fixed.fixes, fixed.errors);
  EXPECT_EQ(realisation().bars().size(), 2u);
  EXPECT_EQ(audit(false).errors, 0);
}

// A spacing that places no slot anywhere: one finding, the bars left where
// they are, at every audit.
TEST_F(RealisationAuditTest, ASpacingThatPlacesNoSlotLeavesTheBarsAndSaysSoAtEachAudit)
{
  for (double grid : {-0.15, 0.0, -1e17, std::nan("")}) {
    SCOPED_TRACE(grid);
    build();
    realisation().grid(grid);
    AcGePoint2d a, b;
    realisation().getBar(2).pointsRealisation(a, b);
    for (int round = 0; round < 2; ++round) {
      const Audited fixed = audit(true);
      EXPECT_EQ(fixed.errors, 1);
      EXPECT_EQ(fixed.fixes, 0);
    }
    AcGePoint2d c, d;
    realisation().getBar(2).pointsRealisation(c, d);
    EXPECT_EQ(c, a);
    EXPECT_EQ(d, b);
  }
}

// A record that files the 2 m position under the number of the 3 m one:
// read, the later stands, and bars 0 and 2 have none. Each is given one of
// its own, and no other position gives up its bars for it, so the next
// audit finds nothing.
TEST_F(RealisationAuditTest, BarsWhosePositionARecordFiledUnderAnotherNumberAreGivenOneOnce)
{
  plat::MemoryDwgFiler filer;
  filer.writeUInt32(2);
  const struct Filed {
    double length;
    std::vector<std::uint32_t> bars;
  } filed[] = {{2.0, {0, 2}}, {3.0, {1}}};
  for (const Filed& p : filed) {
    filer.writeInt32(2);
    filer.writeDouble(10.0);
    filer.writeDouble(p.length);
    filer.writeUInt32(static_cast<Adesk::UInt32>(p.bars.size()));
    for (std::uint32_t d : p.bars) {
      filer.writeUInt32(d);
      filer.writeUInt32(0);
    }
    filer.writeString(L"");
  }
  filer.rewind();
  KRV_COMBRIX_PositionManagement& positions = *realisation().getPositionManagement();
  positions.dwgInFields(&filer, 50);
  ASSERT_EQ(positions.positions().size(), 1u);

  const Audited fixed = audit(true);
  EXPECT_EQ(fixed.errors, 2);
  EXPECT_EQ(fixed.fixes, 2);
  EXPECT_EQ(positions.findPositionOfBar(1), 2);
  EXPECT_EQ(positions.positions().at(2).m_bars.size(), 1u);
  const int given = positions.findPositionOfBar(0);
  EXPECT_EQ(given, 1);
  EXPECT_EQ(positions.findPositionOfBar(2), given);
  EXPECT_EQ(audit(false).errors, 0);
}

TEST_F(RealisationAuditTest, AWeightWithinTheToleranceIsKept)
{
  const double kept = realisation().carpetWeight() + 0.005;
  realisation().setCarpetWeight(kept);
  EXPECT_EQ(audit(true).errors, 0);
  EXPECT_EQ(realisation().carpetWeight(), kept);
}

}  // namespace
