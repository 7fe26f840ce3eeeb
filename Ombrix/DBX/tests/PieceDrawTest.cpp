// The drawing of bar pieces: where a segmented piece puts its segments,
// and which pieces are drawn as damaged, in which colour and line type.
#include "BarTestSupport.h"

#include "KRV_COMBRIX_CarpetDefinition.h"

#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"

#include <variant>

namespace {

using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;

// The tests draw single bar pieces into an in-memory recorder and compare the resulting lines with
// expected places, colours and line types. Each test sets the laying flags of the fixture's
// carpet, builds a piece on it and passes it to draw(), which turns the recorded polylines into
// plain records. Those flags and the maximum carpet width decide whether a piece counts as
// damaged, so they have to be set before the piece is drawn.
class PieceDrawTest : public BarTest {
protected:
  void TearDown() override
  {
    // One test lowers the maximum to 5. Putting it back here works even when a failed ASSERT
    // leaves that test early.
    properties().setMaximalCarpetWidth(15.0);
    BarTest::TearDown();
  }

  struct Line {
    AcGePoint3d from, to;
    Adesk::UInt16 colour;
    AcDbObjectId linetype;
  };
  // The lines the piece draws, its traits at colour 3 and no line type.
  std::vector<Line> draw(KRV_COMBRIX_Steelbar& piece)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    AcGiViewportDraw& vd = recorder.viewportDraw(0);
    vd.subEntityTraits().setColor(3);
    EXPECT_FALSE(piece.worldDraw(&vd, false, 0.0, Def(), 0.02));
    // The piece has to put the traits back, or its damage colour and line type would carry over to
    // whatever is drawn next.
    EXPECT_EQ(vd.subEntityTraits().color(), 3);
    EXPECT_FALSE(vd.subEntityTraits().lineTypeId().isValid());
    std::vector<Line> lines;
    // Primitives other than polylines are passed over, so the number of lines says nothing about
    // texts or arcs.
    for (const plat::gi::DisplayEntry& e : recorder.displayList())
      if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive)) {
        EXPECT_EQ(p->points.size(), 2u);
        lines.push_back({p->points.front(), p->points.back(), static_cast<Adesk::UInt16>(e.traits.color.colorIndex()), e.traits.linetype});
      }
    return lines;
  }
};

TEST_F(PieceDrawTest, ASingleSegmentLiesBesideTheBarAtTwiceTheVisualOffset)
{
  carpet->setLayingFlags(true, false);
  carpet->getDefinition().visualBarOffset(0.1);
  const AcGeVector2d offset = carpet->getDefinition().visualBarOffsetVector();
  ASSERT_NEAR(offset.length(), 0.1, 1e-12);
  // With an offset of 0.1 the segment is expected 2 * 0.1 + 0.02 = 0.22 from the bar's own line.
  const AcGeVector2d side = offset.normal() * 0.02;
  KRV_COMBRIX_SegmentedSteelbar piece(carpet.get(), AcGePoint2d(0, 1), AcGePoint2d(12, 1), false, false, 10, nullptr);
  const std::vector<Line> lines = draw(piece);
  ASSERT_EQ(lines.size(), 1u);
  const AcGePoint2d from = AcGePoint2d(0, 1) + offset * 2.0 + side, to = AcGePoint2d(12, 1) + offset * 2.0 + side;
  EXPECT_TRUE(lines[0].from.isEqualTo(AcGePoint3d(from.x, from.y, 0))) << lines[0].from.x << " " << lines[0].from.y;
  EXPECT_TRUE(lines[0].to.isEqualTo(AcGePoint3d(to.x, to.y, 0))) << lines[0].to.x << " " << lines[0].to.y;
  EXPECT_EQ(lines[0].colour, 3);

  // Shorter than 10 it is one plain bar, shifted once.
  KRV_COMBRIX_SegmentedSteelbar shorter(carpet.get(), AcGePoint2d(0, 1), AcGePoint2d(9, 1), false, false, 10, nullptr);
  const std::vector<Line> plain = draw(shorter);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_TRUE(plain[0].from.isEqualTo(AcGePoint3d(offset.x, 1 + offset.y, 0)));
}

TEST_F(PieceDrawTest, DamagedPiecesTakeTheirColourAndTheDefectiveLineType)
{
  properties().setMaximalCarpetWidth(5.0);
  const Adesk::UInt16 missing = properties().nonExistingDiameterColor().colorIndex();
  const Adesk::UInt16 incorrect = properties().incorrectSteelbarColor().colorIndex();
  const AcDbObjectId defective = properties().defectiveSteelbarLinetype();
  // An invalid id would equal the empty line type of an undamaged piece, and the comparison below
  // could no longer tell the two apart.
  ASSERT_TRUE(defective.isValid());
  // The 8 long piece without a diameter is also over the maximum of 5, yet takes the missing
  // colour: that check wins. The lengths around 5 place the tolerance between 1e-10 and 3e-10.
  struct Case {
    const char* what;
    bool automatic;
    double diameter, length;
    bool damaged;
    Adesk::UInt16 colour;
  } cases[] = {
      {"no diameter", true, -1.0, 3.0, true, missing},
      {"no diameter, too long", true, -10.0, 8.0, true, missing},
      {"longer than the maximum", true, 10.0, 5.0 + 3e-10, true, incorrect},
      {"within the tolerance", true, 10.0, 5.0 + 1e-10, false, 3},
      {"exactly the maximum", true, 10.0, 5.0, false, 3},
      {"manual laying, no belts", false, 10.0, 3.0, true, incorrect},
      {"automatic laying, no belts", true, 10.0, 3.0, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    carpet->setLayingFlags(c.automatic, false);
    KRV_COMBRIX_Steelbar piece(carpet.get(), AcGePoint2d(0.5, 1), AcGePoint2d(0.5 + c.length, 1), false, false,
                               c.diameter, nullptr);
    const std::vector<Line> lines = draw(piece);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].colour, c.colour);
    // Checked in both directions: an undamaged piece must not have the defective line type either.
    EXPECT_EQ(lines[0].linetype == defective, c.damaged);
  }
}

}  // namespace
