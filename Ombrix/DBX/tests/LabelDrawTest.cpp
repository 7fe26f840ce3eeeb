// The drawing of position labels: both styles with their texts, outlines
// and masks, the description in the units of the settings, the leader
// lines (single, cutting, linear laying) with their cut marks, a label of a
// segment of a segmented bar, and what dragging draws.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_Reinforcement.h"
#include "KRV_COMBRIX_CarpetDefinition.h"
#include "KRV_COMBRIX_CarpetRealisation.h"
#include "KRV_COMBRIX_PositionManagement.h"

#include "krvdrawhelpers.h"

#include "gi/gidraw.h"
#include "gi/girecorder.h"
#include "gi/gitraits.h"

#include <cmath>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace {

using Label = KRV_COMBRIX_PositionLabel;
using Def = KRV_COMBRIX_PaperSpaceDefinition::Def;
using plat::gi::DisplayEntry;

constexpr double kScale = 0.02;
// Label text height 2.5 at 1:50; every character 0.6 of it wide.
constexpr double kH = 2.5 / (kScale * 1000.0);

struct Drawing {
  bool stop = false;
  plat::gi::DisplayList entries;

  std::vector<std::wstring> texts() const
  {
    std::vector<std::wstring> all;
    for (const DisplayEntry& e : entries)
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) all.push_back(t->text);
    return all;
  }
  const plat::gi::Text* text(const std::wstring& contents) const
  {
    for (const DisplayEntry& e : entries)
      if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive))
        if (t->text == contents) return t;
    return nullptr;
  }
  // Arcs and lines drawn unfilled (the outline, leaders, marks, symbol).
  std::vector<plat::gi::Arc> arcs() const
  {
    std::vector<plat::gi::Arc> all;
    for (const DisplayEntry& e : entries)
      if (const auto* a = std::get_if<plat::gi::Arc>(&e.primitive))
        if (e.traits.fill != kAcGiFillAlways) all.push_back(*a);
    return all;
  }
  std::vector<std::vector<AcGePoint3d>> lines() const
  {
    std::vector<std::vector<AcGePoint3d>> all;
    for (const DisplayEntry& e : entries)
      if (const auto* p = std::get_if<plat::gi::Polyline>(&e.primitive))
        if (e.traits.fill != kAcGiFillAlways) all.push_back(p->points);
    return all;
  }
  std::vector<DisplayEntry> masks() const
  {
    std::vector<DisplayEntry> all;
    for (const DisplayEntry& e : entries)
      if (e.traits.fill == kAcGiFillAlways) all.push_back(e);
    return all;
  }
};

// A description as drawn: the text object shows "%%c" as the diameter sign.
std::wstring shown(std::wstring text)
{
  const auto at = text.find(L"%%c");
  if (at != std::wstring::npos) text.replace(at, 3, L"\u2300");
  return text;
}

bool near(const AcGePoint3d& p, double x, double y, double tol = 1e-9)
{
  return std::fabs(p.x - x) < tol && std::fabs(p.y - y) < tol;
}

// The two-point lines of the given length (cut marks: 0.0028 / scale).
std::vector<AcGePoint3d> midpointsOfLength(const Drawing& d, double length)
{
  std::vector<AcGePoint3d> mids;
  for (const auto& l : d.lines())
    if (l.size() == 2 && std::fabs(l[0].distanceTo(l[1]) - length) < 1e-9)
      mids.push_back(l[0] + (l[1] - l[0]) * 0.5);
  return mids;
}

class LabelDrawTest : public CarpetTest {
protected:
  void SetUp() override
  {
    CarpetTest::SetUp();
    // 10 wide along x, 6 long along y, rolled out along +y.
    carpet.reset(carpettest::makeCarpet(10.0, 6.0));
    setUnits(100.0, 1000.0);
  }

  KRV_COMBRIX_Properties& properties() { return KRV_COMBRIX_Properties::instance(); }

  // Spacings shown in units of `widths` per metre, diameters of `diameters`.
  void setUnits(double widths, double diameters)
  {
    KRV_COMBRIX_Properties::InputUnits units;
    units.widths.factor = widths;
    units.diameters.factor = diameters;
    for (int u = 0; u < KRV_COMBRIX_Properties::kUnitsCount; ++u)
      properties().setInputUnits(static_cast<KRV_COMBRIX_Properties::DrawingUnit>(u), units);
  }

  // A 10 mm bar along x from x0 to x1 at y; its descriptor.
  unsigned long bar(double x0, double x1, double y)
  {
    KRV_COMBRIX_SteelbarRealisation b;
    b.setPoints(AcGePoint2d(x0, y), AcGePoint2d(x1, y));
    b.setDiameter(10);
    return add(b);
  }
  unsigned long add(const KRV_COMBRIX_SteelbarRealisation& b)
  {
    auto& realisation = carpet->getRealisation();
    return realisation.addBar(b, static_cast<std::uint32_t>(realisation.bars().size()));
  }

  Label label(const AcGePoint2d& at, int number, std::initializer_list<unsigned long> descriptors)
  {
    Label l(at, number);
    l.setCarpet(carpet.get());
    for (unsigned long d : descriptors) l.addSteelbar(d, 0);
    return l;
  }

  Drawing draw(Label& l, bool dragging = false)
  {
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    AcGiViewportDraw& vd = recorder.viewportDraw(0);
    vd.subEntityTraits().setColor(3);
    Drawing d;
    d.stop = l.worldDraw(&vd, dragging, 0.0, Def(), kScale);
    if (!d.stop) {
      // The traits come back as they were.
      EXPECT_EQ(vd.subEntityTraits().color(), 3);
      EXPECT_EQ(vd.subEntityTraits().fillType(), kAcGiFillNever);
    }
    d.entries = recorder.displayList();
    return d;
  }

  // Three bars 0.15 apart across x = 0..4.
  Label threeBarLabel(const AcGePoint2d& at, int number = 4)
  {
    return label(at, number, {bar(0, 4, 1.0), bar(0, 4, 1.15), bar(0, 4, 1.3)});
  }

  std::unique_ptr<KRV_COMBRIX_Carpet> carpet;
};

TEST_F(LabelDrawTest, GermanNumberStandsInItsOutlineWithTheDescriptionBeside)
{
  Label l = threeBarLabel(AcGePoint2d(2, -1));
  // A new label is measured first: its slot takes the new size.
  Drawing first = draw(l);
  EXPECT_EQ(first.arcs().size(), 2u);
  EXPECT_NEAR(l.textSize().x, 0.6 * kH, 1e-12);
  EXPECT_NEAR(l.textSize().y, kH, 1e-12);

  // The single digit is taller than wide: from now on the circle.
  Drawing d = draw(l);
  EXPECT_FALSE(d.stop);
  ASSERT_EQ(d.arcs().size(), 1u);
  const plat::gi::Arc circle = d.arcs().front();
  EXPECT_TRUE(near(circle.center, 2, -1));
  EXPECT_NEAR(circle.major.length(), 1.2 * kH, 1e-12);
  EXPECT_EQ(d.texts(), (std::vector<std::wstring>{L"4", shown(L"3%%c10-15.0")}));

  // The bars lie ahead along the roll direction: the texts run back, and
  // the turned direction reads upside down, so it is reversed; the
  // description begins 0.2 h beyond the circle on the side away from the
  // bars.
  EXPECT_TRUE(l.textDirection().isEqualTo(AcGeVector2d(0, -1)));
  const plat::gi::Text* description = d.text(shown(L"3%%c10-15.0"));
  ASSERT_NE(description, nullptr);
  EXPECT_NEAR(description->xAxis.y, 1.0, 1e-12);
  const double width = 9 * 0.6 * kH;
  EXPECT_NEAR(description->position.y + width, -1 - 1.4 * kH, 1e-9);

  // Masks in white behind the description and the circle, then the
  // label colour for the outline.
  const auto masks = d.masks();
  ASSERT_EQ(masks.size(), 2u);
  plat::gi::Recorder probe(plat::gi::RecorderOptions(), {plat::gi::ViewportSpec()});
  const AcCmEntityColor wipeOut = getColorForWipeOut(&probe.viewportDraw(0), db).entityColor();
  for (const DisplayEntry& m : masks) EXPECT_EQ(m.traits.color, wipeOut);
  const auto& box = std::get<plat::gi::Polyline>(masks[0].primitive).points;
  ASSERT_EQ(box.size(), 5u);
  EXPECT_NEAR(box[0].y, -1 + 0.3 * kH, 1e-9);
  EXPECT_NEAR(box[1].y, -1 - (width + 1.4 * kH) - 0.3 * kH, 1e-9);
  EXPECT_NEAR(std::get<plat::gi::Arc>(masks[1].primitive).major.length(), 1.26 * kH, 1e-12);
  for (const DisplayEntry& e : d.entries) {
    if (std::holds_alternative<plat::gi::Arc>(e.primitive) && e.traits.fill != kAcGiFillAlways) {
      EXPECT_EQ(e.traits.color.colorIndex(), 40);
    }
  }
}

// The direction the drawing works out turns the texts; the DXF record keeps
// the one it was read with, so that drawing a label changes nothing filed.
TEST_F(LabelDrawTest, DrawingTurnsTheTextsButLeavesTheRecord)
{
  Label l = threeBarLabel(AcGePoint2d(2, -1));
  auto record = [&] { return carpettest::dxfLines([&](AcDbDxfFiler* f) { l.dxfOutFields(f); }); };
  const std::vector<std::string> before = record();
  draw(l);
  draw(l);
  EXPECT_TRUE(l.textDirection().isEqualTo(AcGeVector2d(0, -1)));
  EXPECT_EQ(record(), before);
}

TEST_F(LabelDrawTest, AWideNumberGetsTheSlot)
{
  Label l = threeBarLabel(AcGePoint2d(2, -1), 12);
  draw(l);
  Drawing d = draw(l);
  EXPECT_FALSE(l.circularLabel());
  const double w = 2 * 0.6 * kH, r = 1.2 * kH;
  // Half circles at either end of the axis along the text direction, joined
  // by two sides.
  const auto arcs = d.arcs();
  ASSERT_EQ(arcs.size(), 2u);
  EXPECT_TRUE(near(arcs[0].center, 2, -1 + 0.5 * w));
  EXPECT_TRUE(near(arcs[1].center, 2, -1 - 0.5 * w));
  for (const auto& a : arcs) {
    EXPECT_NEAR(a.sweep, M_PI, 1e-12);
    EXPECT_NEAR(a.major.length(), r, 1e-12);
  }
  int sides = 0;
  for (const auto& l2 : d.lines())
    if (l2.size() == 2 && std::fabs(l2[0].distanceTo(l2[1]) - w) < 1e-9 && std::fabs(std::fabs(l2[0].x - 2) - r) < 1e-9)
      ++sides;
  EXPECT_EQ(sides, 2);
  // The description begins beyond the far half circle.
  const plat::gi::Text* description = d.text(shown(L"3%%c10-15.0"));
  ASSERT_NE(description, nullptr);
  const double width = 9 * 0.6 * kH;
  EXPECT_NEAR(description->position.y + width, -1 - (r + 0.5 * w + 0.2 * kH), 1e-9);
}

TEST_F(LabelDrawTest, InsideTheCarpetTheTextsStandBesideTheLabelsLine)
{
  // Between the bars: the texts run up (reversed from down), so their side
  // N x v is -x. The German symbol moves 1.92 h there, the English text
  // 0.8 h; the leader stays on x = 2.
  Label german = threeBarLabel(AcGePoint2d(2, 1.2));
  draw(german);
  Drawing d = draw(german);
  ASSERT_EQ(d.arcs().size(), 1u);
  EXPECT_TRUE(near(d.arcs().front().center, 2 - 1.92 * kH, 1.2));
  EXPECT_NEAR(d.text(L"4")->position.x - 0.5 * kH, 2 - 1.92 * kH, 1e-9);

  properties().setNameFormat(0, 1);
  Label english = threeBarLabel(AcGePoint2d(2, 1.2));
  d = draw(english);
  ASSERT_EQ(d.texts().size(), 1u);
  const plat::gi::Text* text = d.text(d.texts().front());
  EXPECT_NEAR(text->position.x - 0.5 * kH, 2 - 0.8 * kH, 1e-9);
}

TEST_F(LabelDrawTest, DescriptionShowsSpacingInTheUnitOfWidths)
{
  struct Case {
    double factor;
    std::vector<double> ys;
    const wchar_t* text;
  } cases[] = {
      {100, {1.0, 1.15, 1.3}, L"3%%c10-15.0"},    // centimetres
      {100, {1.0, 2.5, 4.0}, L"3%%c10-1.500"},    // above 1 in metres
      {1000, {1.0, 1.15, 1.3}, L"3%%c10-150"},    // millimetres
      {1, {1.0, 1.15, 1.3}, L"3%%c10-0.150"},     // metres
      {100, {1.0, 1.15, 1.31}, L"3%%c10"},        // no even spacing
      {100, {1.0, 1.15}, L"2%%c10"},              // two bars have none
      {100, {}, L"0%%c0"},                        // no bars
  };
  for (const Case& c : cases) {
    setUnits(c.factor, 1000);
    Label l(AcGePoint2d(2, -1), 4);
    l.setCarpet(carpet.get());
    for (double y : c.ys) l.addSteelbar(bar(0, 4, y), 0);
    const std::vector<std::wstring> texts = draw(l).texts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], shown(c.text)) << c.factor;
  }
}

TEST_F(LabelDrawTest, EnglishStyleShowsOnlyTheDescriptionReadable)
{
  properties().setNameFormat(0, 1);
  setUnits(1000, 1000);
  // Below the bars the text runs down, which reads upside down: reversed,
  // it still covers the stretch from the label point away from the bars.
  Label below = threeBarLabel(AcGePoint2d(2, -1));
  Drawing d = draw(below);
  EXPECT_TRUE(d.arcs().empty());
  ASSERT_EQ(d.texts(), std::vector<std::wstring>{L"3 T 10-150"});
  const plat::gi::Text* text = d.text(L"3 T 10-150");
  const double width = 10 * 0.6 * kH;
  EXPECT_NEAR(text->xAxis.y, 1.0, 1e-12);
  EXPECT_NEAR(text->position.y, -1 - width, 1e-9);
  EXPECT_NEAR(below.textSize().x, width, 1e-12);
  // Above them it reads as it runs.
  Label above = label(AcGePoint2d(2, 5), 4, {bar(0, 4, 3.0), bar(0, 4, 3.15)});
  d = draw(above);
  ASSERT_NE(d.text(L"2 T 10"), nullptr);
  EXPECT_NEAR(d.text(L"2 T 10")->xAxis.y, 1.0, 1e-12);
  EXPECT_NEAR(d.text(L"2 T 10")->position.y, 5.0, 1e-9);
  // One mask behind the text, none for an outline.
  EXPECT_EQ(d.masks().size(), 1u);
}

TEST_F(LabelDrawTest, CuttingLineCrossesEveryBarWithACutMark)
{
  const double mark = 0.0028 / kScale;
  struct Case {
    AcGePoint2d at;
    double from, to;  // y of the line drawn along x = 2
  } cases[] = {
      {AcGePoint2d(2, -1), -1 + 1.2 * kH, 1.35},  // from the outline past the last bar
      {AcGePoint2d(2, 1.2), 0.95, 1.35},          // between the bars: across the label
  };
  for (const Case& c : cases) {
    Label l = threeBarLabel(c.at);
    draw(l);
    Drawing d = draw(l);
    bool found = false;
    for (const auto& line : d.lines())
      if (line.size() == 2 && near(line[0], 2, c.from) && near(line[1], 2, c.to)) found = true;
    EXPECT_TRUE(found) << c.at.y;
    const auto marks = midpointsOfLength(d, mark);
    ASSERT_EQ(marks.size(), 3u) << c.at.y;
    EXPECT_TRUE(near(marks[0], 2, 1.0));
    EXPECT_TRUE(near(marks[2], 2, 1.3));
  }
}

TEST_F(LabelDrawTest, SingleLinesReachShortBarsInsideTheirEnd)
{
  // Two bars have no spacing: a line to each. The second ends short of
  // x = 2, so its line goes 0.25 into its nearer end, with one mark there.
  Label l = label(AcGePoint2d(2, -1), 4, {bar(0, 4, 1.0), bar(3, 6, 1.5)});
  draw(l);
  Drawing d = draw(l);
  const AcGePoint2d centre(2, -1), target(3.25, 1.5);
  bool straight = false, slanted = false;
  for (const auto& line : d.lines()) {
    if (line.size() != 2) continue;
    if (near(line[0], 2, -1 + 1.2 * kH) && near(line[1], 2, 1.05)) straight = true;
    const AcGeVector2d u = (target - centre).normal();
    const AcGePoint2d rim = centre + u * (1.2 * kH), end = target + u * 0.05;
    if (near(line[0], rim.x, rim.y) && near(line[1], end.x, end.y)) slanted = true;
  }
  EXPECT_TRUE(straight);
  EXPECT_TRUE(slanted);
  const auto marks = midpointsOfLength(d, 0.0028 / kScale);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_TRUE(near(marks[0], 2, 1.0));
  EXPECT_TRUE(near(marks[1], 3.25, 1.5));
}

TEST_F(LabelDrawTest, AnchoredLabelsLeadThroughTheirAnchor)
{
  // The symbol stands away from the bars at (6, 0.5); its line across them
  // runs through the anchor (2, 0.5): from the outline to the anchor's
  // line, then along it past the bars.
  struct Case {
    std::vector<double> ys;
    std::vector<double> ends;  // where each leader ends along x = 2
    std::size_t marks;
  } cases[] = {
      {{1.0, 1.15, 1.3}, {1.35}, 3},  // cutting line: one leader past the last bar
      {{1.0, 1.5}, {1.05, 1.55}, 3},  // single lines: one per bar, marks on each
  };
  for (const Case& c : cases) {
    Label l(AcGePoint2d(), 4);
    l.setCarpet(carpet.get());
    for (double y : c.ys) l.addSteelbar(bar(0, 4, y), 0);
    l.insertPoint(AcGePoint2d(6, 0.5), AcGePoint2d(2, 0.5));
    draw(l);
    Drawing d = draw(l);
    std::vector<double> ends;
    for (const auto& line : d.lines())
      if (line.size() == 3) {
        EXPECT_TRUE(near(line[0], 6 - 1.2 * kH, 0.5));
        EXPECT_TRUE(near(line[1], 2, 0.5));
        ends.push_back(line[2].y);
      }
    ASSERT_EQ(ends.size(), c.ends.size());
    for (std::size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], c.ends[i], 1e-9);
    EXPECT_EQ(midpointsOfLength(d, 0.0028 / kScale).size(), c.marks);
  }
}

TEST_F(LabelDrawTest, LinearLayingShowsTheRangeBesideTheBars)
{
  // The third bar ends short of the label's line: the laying symbol runs
  // along the line's side away from it, with arrow heads and strokes.
  Label l = label(AcGePoint2d(2, -1), 4, {bar(0, 4, 1.0), bar(0, 4, 1.15), bar(3, 6, 1.3)});
  ASSERT_NEAR(l.getDistance(), 0.15, 1e-9);
  draw(l);
  Drawing d = draw(l);
  const double x = 2 + 1.8 * kH + 0.5 * 0.25 * std::cos(0.4363323129985824);
  bool range = false;
  int legs = 0, strokes = 0;
  for (const auto& line : d.lines()) {
    if (line.size() != 2) continue;
    if (near(line[0], x, 1.0) && near(line[1], x, 1.3)) range = true;
    if (std::fabs(line[0].distanceTo(line[1]) - 0.125) < 1e-9) ++legs;
    // Strokes across the roll direction at either end.
    if (std::fabs(line[0].distanceTo(line[1]) - 0.3) < 1e-9 && std::fabs(line[0].y - line[1].y) < 1e-9) ++strokes;
  }
  EXPECT_TRUE(range);
  EXPECT_EQ(legs, 4);
  EXPECT_EQ(strokes, 2);
  // Marks where the symbol crosses the bars: the third does not reach it.
  EXPECT_EQ(midpointsOfLength(d, 0.0028 / kScale).size(), 2u);
}

TEST_F(LabelDrawTest, BarLinesMissingTheLabelsLineGiveNoLeader)
{
  // Bars along the roll direction, evenly spaced, beside the label's line:
  // no bar line meets it, and neither a range nor a cut line is drawn.
  Label l(AcGePoint2d(2, -1), 4);
  l.setCarpet(carpet.get());
  for (double x : {3.0, 3.15, 3.3}) {
    KRV_COMBRIX_SteelbarRealisation b;
    b.setPoints(AcGePoint2d(x, 1), AcGePoint2d(x, 3));
    b.setDiameter(10);
    l.addSteelbar(add(b), 0);
  }
  ASSERT_NEAR(l.getDistance(), 0.15, 1e-9);
  draw(l);
  const Drawing d = draw(l);
  EXPECT_TRUE(d.lines().empty());
  // Nor does a label without bars.
  Label empty = label(AcGePoint2d(2, -1), 5, {});
  draw(empty);
  EXPECT_TRUE(draw(empty).lines().empty());
}

TEST_F(LabelDrawTest, LeadersReachBarsAndSegmentsWhereThePlanDrawsThem)
{
  carpet->getBasicReinforcement().maxSegmentedBarLen(6);
  carpet->getBasicReinforcement().minSegmentedBarLen(1);
  carpet->getBasicReinforcement().segmentedOverlap(0.5);
  // Bars are drawn 0.1 along the roll direction from their true place.
  carpet->getDefinition().visualBarOffset(0.1);
  auto* piece = new KRV_COMBRIX_SegmentedSteelbar(carpet.get(), AcGePoint2d(0, 1), AcGePoint2d(12, 1), false, false,
                                                  10, nullptr);
  piece->setStrategy(1);
  KRV_COMBRIX_SteelbarRealisation segmented{KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(piece)};
  segmented.setDiameter(10);
  ASSERT_EQ(segmented.segments(), 3u);
  const unsigned long d = add(segmented);
  KRV_COMBRIX_SteelbarRealisation plain{KRV_CRefCountPtr<KRV_COMBRIX_Steelbar>(
      new KRV_COMBRIX_Steelbar(carpet.get(), AcGePoint2d(0, 2), AcGePoint2d(4, 2), false, false, 10, nullptr))};
  plain.setDiameter(10);
  const unsigned long whole = add(plain);
  // The lines the plan draws for a bar, in drawing order.
  auto drawnLines = [&](unsigned long descriptor) {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    EXPECT_FALSE(carpet->getRealisation().bar(descriptor).worldDraw(&recorder.viewportDraw(0), false, 0.0, Def(),
                                                                     kScale));
    Drawing drawn;
    drawn.entries = recorder.displayList();
    return drawn.lines();
  };
  const auto segments = drawnLines(d);
  ASSERT_EQ(segments.size(), 3u);
  // The second segment begins beyond x = 3 and is drawn beside the bar's
  // line: its points carry the offset, and the plan shifts them once more.
  // The leader goes 0.25 into the drawn segment.
  const AcGePoint3d from = segments[1].front(), to = segments[1].back();
  ASSERT_GT(std::min(from.x, to.x), 3.5);
  EXPECT_NEAR(from.y, 1.0 + 0.2 - 0.02, 1e-9);
  const AcGePoint3d target = from + (to - from).normal() * 0.25;
  const AcGeLineSeg2d second = carpet->getRealisation().getBar(d).realisationAsSegment(2);
  EXPECT_TRUE(near(AcGePoint3d(second.startPoint().x, second.startPoint().y + 0.1, 0), from.x, from.y));
  Label ofSegment(AcGePoint2d(3, -1), 2);
  ofSegment.setCarpet(carpet.get());
  ofSegment.addSteelbar(d, 2);
  // A whole bar at y = 2 is drawn at 2.1.
  const auto line = drawnLines(whole);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_NEAR(line[0].front().y, 2.1, 1e-12);
  Label ofBar = label(AcGePoint2d(2, -1), 3, {whole});
  struct Case {
    Label* label;
    AcGePoint3d mark;
  } cases[] = {{&ofSegment, target}, {&ofBar, AcGePoint3d(2, line[0].front().y, 0)}};
  for (const Case& c : cases) {
    draw(*c.label);
    const auto marks = midpointsOfLength(draw(*c.label), 0.0028 / kScale);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_TRUE(near(marks[0], c.mark.x, c.mark.y)) << marks[0].x << " " << marks[0].y;
  }
}

TEST_F(LabelDrawTest, DraggingDrawsNoLeaderAndAMeasuredLabelNothing)
{
  Label l = threeBarLabel(AcGePoint2d(2, -1));
  // Unmeasured: the text part is drawn, the leader is not.
  Drawing d = draw(l, true);
  EXPECT_FALSE(d.stop);
  EXPECT_EQ(d.texts().size(), 2u);
  EXPECT_TRUE(midpointsOfLength(d, 0.0028 / kScale).empty());
  // Measured: the German label stops the drawing of further labels.
  d = draw(l, true);
  EXPECT_TRUE(d.stop);
  EXPECT_TRUE(d.entries.empty());
  // The English one goes on, drawing nothing.
  properties().setNameFormat(0, 1);
  d = draw(l, true);
  EXPECT_FALSE(d.stop);
  EXPECT_TRUE(d.entries.empty());

  // A new label whose outline the host aborts while dragging stops; the
  // same answers outside a drag are not acted on.
  properties().setNameFormat(0, 0);
  for (bool dragging : {true, false}) {
    Label fresh = threeBarLabel(AcGePoint2d(2, -1));
    plat::gi::RecorderOptions options;
    options.database = db;
    options.dragging = dragging;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.requestAbort();
    EXPECT_EQ(fresh.worldDraw(&recorder.viewportDraw(0), dragging, 0.0, Def(), kScale), dragging);
  }
}

TEST_F(LabelDrawTest, ARealisationStopsAtTheFirstLabelThatStops)
{
  // Two measured labels while dragging: only the first is asked.
  auto& realisation = carpet->getRealisation();
  Label a = threeBarLabel(AcGePoint2d(2, -1), 1);
  Label b = threeBarLabel(AcGePoint2d(6, -1), 2);
  double half = 0;
  a.extents(false, half, kScale);
  b.extents(false, half, kScale);
  auto& labels = realisation.getLabelsForScale(kScale);
  labels.clear();
  labels.emplace(1, a);
  labels.emplace(2, b);
  plat::gi::RecorderOptions options;
  options.database = db;
  options.dragging = true;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  Def production;
  production.m_productionPlan = 1;
  EXPECT_TRUE(realisation.worldDraw(&recorder.viewportDraw(0), true, 0.0, production, kScale));
}

}  // namespace
