// The bar ends' drawing helper: recorded symbols drawn from their blocks,
// hook-leg dimensions and coupler markings with their leaders, selection
// markers and grip points.
#include "KRV_CBarEndAddDraw.h"
#include "RcStyleTestSupport.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CObjSetup.h"
#include "KRV_CRcParam.h"
#include "krv_setupaccess.h"
#include "krvb_lengthtext.h"
#include "krvnumeric.h"

#include "db/dbarc.h"
#include "db/dbcircle.h"
#include "db/dbhatch.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsymtb.h"
#include "db/dbtext.h"
#include "gi/gidraw.h"
#include "gi/girecorder.h"

#include <cmath>

namespace {

using plat::gi::Arc;
using plat::gi::Polyline;
using plat::gi::Text;

constexpr double kPi = 3.141592653589793;

void expectNear(const AcGePoint3d& p, const AcGePoint3d& q, double tol = 1e-9)
{
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// The pointers lead into the recorder's list and keep its drawing order, so they have to be
// fetched again after the recorder is cleared or more is drawn.
template <class T>
std::vector<const plat::gi::DisplayEntry*> entriesOf(const plat::gi::DisplayList& list)
{
  std::vector<const plat::gi::DisplayEntry*> found;
  for (const auto& entry : list)
    if (std::holds_alternative<T>(entry.primitive)) found.push_back(&entry);
  return found;
}

class BarEndAddDrawTest : public RcStyleDbTest {
protected:
  void SetUp() override
  {
    RcStyleDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    krv_getDwgScaleFromSetup(db);  // creates the setup object
    // This is the scale tests start from; those that check block sizes set their own, such as 50
    // or 1.
    ASSERT_EQ(krv_setDwgScaleToSetup(1000.0, db), Acad::eOk);
    readStyle(style);
    plat::gi::RecorderOptions options;
    options.database = db;
    recorder = std::make_unique<plat::gi::Recorder>(options);
  }

  // Text entry i of the style is i + 1 high in colour 40 + i, line entry i
  // in colour 10 + i; zeroText gets height 0.
  static void readStyle(KRV_CRcStyle& target, int zeroText = -1)
  {
    // The style is not set field by field: an old record is written to memory and read back, so
    // the known heights and colours arrive through dwgInFields.
    plat::MemoryDwgFiler filer;
    KRV_CRcStyle base;
    // The record starts with the fields of AcDbObject, which a plain style writes; the filer is
    // rewound before the target reads from the beginning.
    base.AcDbObject::dwgOutFields(&filer);
    OldValues values;
    values.ext = extBytes(defaultExt());
    values.zeroHeightText = zeroText;
    writeOldRecord(filer, 1200, values);
    filer.rewind();
    ASSERT_EQ(target.dwgInFields(&filer), Acad::eOk);
  }

  // A block named name holding the given entities.
  AcDbObjectId addBlock(const wchar_t* name, std::vector<AcDbEntity*> entities)
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    AcDbObjectId id;
    // The record joins the table before it takes entities. From then on the drawing owns record
    // and entities, so they are closed here and not deleted.
    EXPECT_EQ(table->add(id, record), Acad::eOk);
    table->close();
    for (AcDbEntity* entity : entities) {
      EXPECT_EQ(record->appendAcDbEntity(entity), Acad::eOk);
      entity->close();
    }
    record->close();
    return id;
  }

  AcGiCommonDraw* draw() { return &recorder->worldDraw(); }
  const plat::gi::DisplayList& drawn() { return recorder->displayList(); }

  KRV_CRcStyle style;
  std::unique_ptr<plat::gi::Recorder> recorder;
};

}  // namespace

TEST_F(BarEndAddDrawTest, SymbolsAreRecordedForValidBlocksWithTheLineKindOfTheirEnd)
{
  const AcDbObjectId block = addBlock(L"SYM", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  KRV_CBarEndAddDraw helper(draw(), &style, nullptr, 0, 1.0);
  // A null block id is ignored, so the five symbols counted below come from the table alone.
  helper.createSymbolFromABlock(AcDbObjectId::kNull, AcGeMatrix3d(), "KRV_CThreadBarEnd");
  EXPECT_TRUE(helper.symbols().empty());
  // The name has to match as a whole: KRV_CThreadBarEndX and an empty name get the same kind 5 as
  // the collar.
  const struct {
    const char* name;
    int kind;
  } cases[] = {{"KRV_CThreadBarEnd", 6},
               {"KRV_CAnchorNutBarEnd", 7},
               {"KRV_CCollarBarEnd", 5},
               {"KRV_CThreadBarEndX", 5},
               {"", 5}};
  for (const auto& c : cases) helper.createSymbolFromABlock(block, AcGeMatrix3d(), c.name);
  ASSERT_EQ(helper.symbols().size(), 5u);
  auto symbol = helper.symbols().begin();
  for (const auto& c : cases) EXPECT_EQ((symbol++)->lineKind, c.kind) << c.name;
}

TEST_F(BarEndAddDrawTest, BlockEntitiesAreScaledPlacedAndDrawnByTheirClass)
{
  auto* pline = new AcDbPolyline();
  pline->addVertexAt(0, AcGePoint2d(0, 0));
  pline->addVertexAt(1, AcGePoint2d(0, 2));
  auto* hatch = new AcDbHatch();
  hatch->setPattern(AcDbHatch::kPreDefined, L"SOLID");
  hatch->setColorIndex(3);
  AcGePoint2dArray loop;
  loop.append(AcGePoint2d(0, 0));
  loop.append(AcGePoint2d(1, 0));
  loop.append(AcGePoint2d(1, 1));
  hatch->appendLoop(AcDbHatch::kPolyline, loop, AcGeDoubleArray());
  const AcDbObjectId block =
      addBlock(L"ALL", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)), pline, hatch,
                        new AcDbCircle(AcGePoint3d(2, 0, 0), AcGeVector3d::kZAxis, 0.5),
                        new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 0.0, kPi / 2),
                        new AcDbText(AcGePoint3d(0, 0, 0), L"not drawn")});

  // The view's layer goes to the symbols.
  AcDbLine view;
  view.setDatabaseDefaults(db);
  const AcGeMatrix3d placement = AcGeMatrix3d::translation(AcGeVector3d(100, 200, 0));
  // At scale 50 the line's end at x = 1 lands at 100 + 50 = 150, the circle's centre at 100 + 2 *
  // 50 = 200, and its radius of 0.5 becomes 25.
  ASSERT_EQ(krv_setDwgScaleToSetup(50.0, db), Acad::eOk);
  KRV_CBarEndAddDraw helper(draw(), &style, nullptr, 0, 1.0);
  helper.createSymbolFromABlock(block, placement, "KRV_CCollarBarEnd");
  helper.drawSymbols(&view);

  const auto polylines = entriesOf<Polyline>(drawn());
  const auto arcs = entriesOf<Arc>(drawn());
  EXPECT_TRUE(entriesOf<Text>(drawn()).empty());
  // Line and polyline; circle and arc.
  ASSERT_EQ(polylines.size(), 2u);
  ASSERT_EQ(arcs.size(), 2u);
  const auto& line = std::get<Polyline>(polylines[0]->primitive);
  ASSERT_EQ(line.points.size(), 2u);
  expectNear(line.points[0], AcGePoint3d(100, 200, 0));
  expectNear(line.points[1], AcGePoint3d(150, 200, 0));
  const auto& circle = std::get<Arc>(arcs[0]->primitive);
  expectNear(circle.center, AcGePoint3d(200, 200, 0));
  EXPECT_NEAR(circle.major.length(), 25.0, 1e-9);
  const auto& arc = std::get<Arc>(arcs[1]->primitive);
  EXPECT_NEAR(arc.sweep, kPi / 2, 1e-12);
  expectNear(arc.pointAt(arc.start), AcGePoint3d(150, 200, 0));
  for (const auto* entry : polylines) EXPECT_EQ(entry->traits.layer, view.layerId());
  // The line entry of couplers colours the hatch, whatever the block says,
  // and the hatch takes the view's layer.
  const auto fills = entriesOf<plat::gi::Shell>(drawn());
  ASSERT_EQ(fills.size(), 1u);
  // Colour 15 is line entry 5 of the test style, 10 + 5, and not the 3 that the hatch has in its
  // block.
  EXPECT_EQ(fills[0]->traits.color.colorIndex(), 15);
  EXPECT_EQ(fills[0]->traits.layer, view.layerId());

  // In a layout the scale is 1000 over the viewport's.
  recorder->clear();
  // With tilemode off the drawing is in a layout. The same helper draws again, which shows that
  // the scale is worked out when drawing and not when the symbol is recorded.
  db->setTilemode(false);
  helper.drawSymbols(&view);
  const double layoutScale = 1000.0 / KRV_CDrawScaler::getScaleFactor();
  const auto layoutLines = entriesOf<Polyline>(drawn());
  ASSERT_FALSE(layoutLines.empty());
  expectNear(std::get<Polyline>(layoutLines[0]->primitive).points[1], AcGePoint3d(100 + layoutScale, 200, 0));
}

TEST_F(BarEndAddDrawTest, AnArcAcrossAngleZeroKeepsItsSweep)
{
  // The arc runs from 270 degrees through zero to 45. Plain subtraction would give -1.25 pi; a
  // full turn added gives the expected 0.75 pi, and the end lies at 45 degrees.
  const AcDbObjectId block = addBlock(L"ARC", {new AcDbArc(AcGePoint3d(0, 0, 0), 1.0, 1.5 * kPi, 0.25 * kPi)});
  ASSERT_EQ(krv_setDwgScaleToSetup(1.0, db), Acad::eOk);
  KRV_CBarEndAddDraw helper(draw(), &style, nullptr, 0, 1.0);
  helper.createSymbolFromABlock(block, AcGeMatrix3d(), "KRV_CCollarBarEnd");
  helper.drawSymbols(nullptr);
  const auto arcs = entriesOf<Arc>(drawn());
  ASSERT_EQ(arcs.size(), 1u);
  const auto& arc = std::get<Arc>(arcs[0]->primitive);
  EXPECT_NEAR(arc.sweep, 0.75 * kPi, 1e-12);
  expectNear(arc.pointAt(arc.start + arc.sweep), AcGePoint3d(std::sqrt(0.5), std::sqrt(0.5), 0));
}

TEST_F(BarEndAddDrawTest, ABlockThatCannotBeOpenedEndsTheSymbols)
{
  const AcDbObjectId good = addBlock(L"GOOD", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  const AcDbObjectId gone = addBlock(L"GONE", {new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))});
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, gone, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(record->erase(), Acad::eOk);
  record->close();

  KRV_CBarEndAddDraw helper(draw(), &style, nullptr, 0, 1.0);
  // The erased block is recorded first on purpose: the good one behind it must not be drawn
  // either.
  helper.createSymbolFromABlock(gone, AcGeMatrix3d(), "KRV_CCollarBarEnd");
  helper.createSymbolFromABlock(good, AcGeMatrix3d(), "KRV_CCollarBarEnd");
  helper.drawSymbols(nullptr);
  EXPECT_TRUE(drawn().empty());

  // Without a style or a draw context nothing is drawn either.
  KRV_CBarEndAddDraw noStyle(draw(), nullptr, nullptr, 0, 1.0);
  noStyle.createSymbolFromABlock(good, AcGeMatrix3d(), "KRV_CCollarBarEnd");
  noStyle.drawSymbols(nullptr);
  KRV_CBarEndAddDraw noDraw(nullptr, &style, nullptr, 0, 1.0);
  noDraw.createSymbolFromABlock(good, AcGeMatrix3d(), "KRV_CCollarBarEnd");
  noDraw.drawSymbols(nullptr);
  EXPECT_TRUE(drawn().empty());
}

// Checks which text entry a view type picks and where the text lands. Entry i is i + 1 high, so 6
// stands for entry 5, taken by view types 0 and 12, and 18 for entry 17, taken by 1 and 3.
TEST_F(BarEndAddDrawTest, DimensionsTakeTheTextKindOfTheirViewAndStandOnTheOffsetSide)
{
  const struct {
    int viewType;
    double height;  // of the text entry chosen
  } cases[] = {{0, 6.0}, {12, 6.0}, {1, 18.0}, {3, 18.0}};
  const double step = KRV_CRcParam::instance(db)->getSubLen() * 0.01;
  for (const auto& c : cases) {
    recorder->clear();
    KRV_CBarEndAddDraw helper(draw(), &style, nullptr, c.viewType, 0.5);
    // The vectors have lengths 2, 3 and 4 on purpose: just their directions may count, so the text
    // must not move further for a longer offset.
    helper.createDimensioning(AcGePoint3d(10, 20, 0), AcGeVector3d(2, 0, 0), AcGeVector3d(0, 0, 3),
                              AcGeVector3d(0, 4, 0), 0.25);
    helper.drawBarEndLabels(7, nullptr, false);
    const auto texts = entriesOf<Text>(drawn());
    ASSERT_EQ(texts.size(), 1u) << c.viewType;
    const Text& text = std::get<Text>(texts[0]->primitive);
    // The helper's last argument, 0.5, scales the height: 6 gives 3 and 18 gives 9. The text's
    // centre moves off the point by the same amount.
    const double t = c.height * 0.5;
    EXPECT_NEAR(text.style.textSize(), t, 1e-12);
    // The length is rounded to the step first and then formatted in the style's unit, so the
    // expected text takes the same two steps.
    EXPECT_EQ(text.text, std::wstring(krvLenAsString(krv_round1(0.25, step), style.getUnit(), 0, 0, &step)));
    const double w = text.style.extents(text.text.c_str(), true, -1, false).x;
    const double h = text.style.extents(text.text.c_str(), true, -1, false).y;
    // The position is the text's lower left corner, half the width left of and half the height
    // below the centre at (10, 20 + t).
    expectNear(text.position, AcGePoint3d(10 - w / 2, 20 + t - h / 2, 0));
    EXPECT_EQ(texts[0]->traits.marker, 7);

    const std::vector<AcGePoint3d> grips = helper.getGripPoints();
    ASSERT_EQ(grips.size(), 1u);
    expectNear(grips[0], AcGePoint3d(10, 20 + t, 0));
  }

  // Offset against the text's up side: the text moves by its height so that
  // it still stands on the offset side.
  recorder->clear();
  KRV_CBarEndAddDraw helper(draw(), &style, nullptr, 0, 1.0);
  helper.createDimensioning(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1),
                            AcGeVector3d(0, -1, 0), 0.25);
  helper.drawBarEndLabels(-1, nullptr, false);
  const auto texts = entriesOf<Text>(drawn());
  ASSERT_EQ(texts.size(), 1u);
  const Text& text = std::get<Text>(texts[0]->primitive);
  const AcGePoint2d ext = text.style.extents(text.text.c_str(), true, -1, false);
  // The centre lies at y = -6, and the corner another half height below it: -(6 - h / 2) - h = -6
  // - h / 2.
  expectNear(text.position, AcGePoint3d(-ext.x / 2, -(6.0 - ext.y / 2) - ext.y, 0));

  // Without styles nothing is drawn.
  recorder->clear();
  KRV_CBarEndAddDraw bare(draw(), nullptr, nullptr, 0, 1.0);
  bare.createDimensioning(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d(0, 0, 1), AcGeVector3d(0, 1, 0),
                          0.25);
  bare.drawBarEndLabels(0, nullptr, false);
  EXPECT_TRUE(drawn().empty());
  // Without a style there is no text height either, so the recorded dimension gives no grip point.
  EXPECT_TRUE(bare.getGripPoints().empty());
}

// Three markings cover the three places a bar point can have relative to its text. The last
// argument of drawBarEndLabels turns leaders off, while the flag given on creation does so for one
// marking.
TEST_F(BarEndAddDrawTest, CouplerMarkingIsCentredAboveThePointWithItsLeaderFromTheBar)
{
  KRV_CBarEndAddDraw helper(draw(), &style, nullptr, 0, 1.0);
  // Bar point to the right of the text: the leader comes to its right end.
  helper.createCouplerMarking(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis,
                              AcGeVector3d(0, 2, 0), L"M|20", AcGePoint3d(50, -5, 0), true, 0.0);
  // Bar point to the left; no leader asked for.
  helper.createCouplerMarking(AcGePoint3d(0, 100, 0), AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis,
                              AcGeVector3d(0, 2, 0), L"G|16", AcGePoint3d(-50, 95, 0), false, 0.0);
  // Bar point equally far from both ends: the left end.
  helper.createCouplerMarking(AcGePoint3d(0, 200, 0), AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis,
                              AcGeVector3d(0, 1, 0), L"A|12", AcGePoint3d(0, 190, 0), true, 0.0);
  helper.drawBarEndLabels(1005, nullptr, false);

  const double t = 10.0;  // text entry 9
  const auto texts = entriesOf<Text>(drawn());
  ASSERT_EQ(texts.size(), 3u);
  // Markers count on from the value passed in, so the three texts get 1005, 1006 and 1007 and can
  // be told apart when picked.
  for (std::size_t k = 0; k < 3; ++k) EXPECT_EQ(texts[k]->traits.marker, static_cast<int>(1005 + k));
  const Text& first = std::get<Text>(texts[0]->primitive);
  EXPECT_EQ(first.text, L"M|20");
  EXPECT_NEAR(first.style.textSize(), t, 1e-12);
  const AcGePoint2d ext = first.style.extents(L"M|20", true, -1, false);
  expectNear(first.position, AcGePoint3d(-ext.x / 2, t - ext.y / 2, 0));

  const auto leaders = entriesOf<Polyline>(drawn());
  // Three texts but two leaders, since the second marking asked for none; leaders[1] therefore
  // belongs to the third text.
  ASSERT_EQ(leaders.size(), 2u);
  const auto& right = std::get<Polyline>(leaders[0]->primitive).points;
  ASSERT_EQ(right.size(), 3u);
  expectNear(right[0], AcGePoint3d(50, -5, 0));
  // The leader bends 0.2 beyond the text's end at mid height and stops 0.05 short of the text, so
  // it never touches the letters.
  expectNear(right[1], AcGePoint3d(ext.x / 2 + 0.2, t, 0));
  expectNear(right[2], AcGePoint3d(ext.x / 2 + 0.05, t, 0));
  EXPECT_EQ(leaders[0]->traits.color.colorIndex(), 18);  // line entry 8
  const auto& left = std::get<Polyline>(leaders[1]->primitive).points;
  // The bar point at x = 0 is equally far from both ends, and the tie goes to the left one, hence
  // the negative x.
  expectNear(left[1], AcGePoint3d(-(ext.x / 2 + 0.2), 200 + t, 0));
  expectNear(left[2], AcGePoint3d(-(ext.x / 2 + 0.05), 200 + t, 0));

  // A view of a barmark grid shows no leaders.
  recorder->clear();
  helper.drawBarEndLabels(0, nullptr, true);
  EXPECT_EQ(entriesOf<Text>(drawn()).size(), 3u);
  EXPECT_TRUE(entriesOf<Polyline>(drawn()).empty());

  // Grip points only in the barmark's original view.
  const std::vector<AcGePoint3d> grips = helper.getGripPoints();
  ASSERT_EQ(grips.size(), 3u);
  expectNear(grips[0], AcGePoint3d(0, t, 0));
  // View type 1 gives no grip point for a coupler marking, although a dimension in such a view has
  // one, as the dimension test shows.
  KRV_CBarEndAddDraw copyView(draw(), &style, nullptr, 1, 1.0);
  copyView.createCouplerMarking(AcGePoint3d(0, 0, 0), AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis,
                                AcGeVector3d(0, 2, 0), L"M|20", AcGePoint3d(50, -5, 0), true, 0.0);
  EXPECT_TRUE(copyView.getGripPoints().empty());
}

TEST_F(BarEndAddDrawTest, TinyTextsDrawNothingButKeepTheirGripPoints)
{
  KRV_CRcStyle tiny;
  // Text entry 9, the one coupler markings use, gets height 0 here.
  readStyle(tiny, 9);
  KRV_CBarEndAddDraw helper(draw(), &tiny, nullptr, 0, 1.0);
  helper.createCouplerMarking(AcGePoint3d(1, 1, 0), AcGeVector3d(1, 0, 0), AcGeVector3d::kZAxis,
                              AcGeVector3d(0, 3, 0), L"M|20", AcGePoint3d(50, -5, 0), true, 0.0);
  helper.drawBarEndLabels(0, nullptr, false);
  for (const auto& entry : drawn()) EXPECT_FALSE(std::holds_alternative<Text>(entry.primitive));
  // The leader is left out together with its text, although it was asked for.
  EXPECT_TRUE(entriesOf<Polyline>(drawn()).empty());
  const std::vector<AcGePoint3d> grips = helper.getGripPoints();
  ASSERT_EQ(grips.size(), 1u);
  // The shift off the point equals the text height, so with height 0 the grip point stays on the
  // marked point itself.
  expectNear(grips[0], AcGePoint3d(1, 1, 0));
}

TEST_F(BarEndAddDrawTest, WithoutAReinforcementStyleDimensionsTakeTheMeshStylesDimensionText)
{
  KRV_CMeshStyle mesh;
  // The entry is changed in a local copy and has to be put back with setMSText to take effect.
  KRV_CStyleText entry = mesh.getMSText(KRV_CMSEnums::kTxDimension);
  entry.m_Height = 5.0;
  mesh.setMSText(KRV_CMSEnums::kTxDimension, entry);
  mesh.setAdjSize(1);
  // The mesh style gets a unit that differs from the reinforcement style's, so that the length
  // text shows which of the two styles was asked.
  const KRV_CNBEnums::Units unit =
      style.getUnit() == KRV_CNBEnums::kUnitCm ? KRV_CNBEnums::kUnitMm : KRV_CNBEnums::kUnitCm;
  mesh.setUnit(unit);
  const double step = KRV_CRcParam::instance(db)->getSubLen() * 0.01;

  KRV_CBarEndAddDraw helper(draw(), nullptr, &mesh, 0, 0.5);
  helper.createDimensioning(AcGePoint3d(10, 20, 0), AcGeVector3d(2, 0, 0), AcGeVector3d(0, 0, 3),
                            AcGeVector3d(0, 4, 0), 0.25);
  helper.drawBarEndLabels(3, nullptr, false);
  const auto texts = entriesOf<Text>(drawn());
  ASSERT_EQ(texts.size(), 1u);
  const Text& text = std::get<Text>(texts[0]->primitive);
  // The expected height comes from the mesh style itself, called with the helper's factor of 0.5;
  // the check after it makes sure that it is not a text too small to be drawn.
  const double t = mesh.set_Textstyle(draw(), KRV_CMSEnums::kTxDimension, 0.5).textSize();
  ASSERT_GT(t, 0.0001);
  EXPECT_NEAR(text.style.textSize(), t, 1e-12);
  EXPECT_EQ(text.text, std::wstring(krvLenAsString(krv_round1(0.25, step), unit, 0, 0, &step)));
  // The same length in the reinforcement style's unit has to read differently, otherwise the
  // comparison above would prove nothing about the unit.
  EXPECT_NE(text.text, std::wstring(krvLenAsString(krv_round1(0.25, step), style.getUnit(), 0, 0, &step)));
  const AcGePoint2d ext = text.style.extents(text.text.c_str(), true, -1, false);
  expectNear(text.position, AcGePoint3d(10 - ext.x / 2, 20 + t - ext.y / 2, 0));
  EXPECT_EQ(texts[0]->traits.marker, 3);

  const std::vector<AcGePoint3d> grips = helper.getGripPoints();
  ASSERT_EQ(grips.size(), 1u);
  // The grip point follows the same rule as with a reinforcement style: the point moved by the
  // text height along the offset.
  expectNear(grips[0], AcGePoint3d(10, 20 + t, 0));
}
