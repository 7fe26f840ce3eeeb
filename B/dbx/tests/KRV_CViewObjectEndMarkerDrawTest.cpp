// End markers drawn on bending-shape views: the marker vector in the frame
// of the bar end, the label beside the marker's outer end, its cached
// offset for plots, and leaders with their arrow and underline.
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CExGeoAdds.h"
#include "KRV_CLayingBase.h"
#include "KRV_CRcBMStVar.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "RcStyleTestSupport.h"
#include "krvb_rcutils.h"

#include "gi/girecorder.h"
#include "gi/gitextstyle.h"

#include <cmath>
#include <memory>
#include <vector>

// A laying that lists bending-shape views as its bars, as a set-of-bars view
// in a detail frame does.
class MarkerSetOfBars : public KRV_CLayingBase {
public:
  ACRX_DECLARE_MEMBERS(MarkerSetOfBars);
  MarkerSetOfBars() = default;

  void commonDraw(AcGiCommonDraw*) override {}
  KRV_CBarMark* getBarMarkNc() override { return nullptr; }
  const KRV_CBarMark* getBarMark() const override { return nullptr; }
  double getDiameter() const override { return 0.0; }
  int getSoCId() const override { return -1; }
  const CString& getLabel() const override { return m_label; }
  CString getAddLabelText() const override { return CString(); }
  const AcDbObjectId& getRcStyleId() const override { return m_styleId; }
  const KRV_CRcStyle* getRcStyle() const override { return nullptr; }
  KRV_CRcStyle* getRcStyleNc() override { return nullptr; }
  AcGePoint3d getPt4TextBlock() override { return m_ptInsert; }
  void setSoCId(int, int) override {}
  void setRcStyle(const CString&) override {}
  void setRcStyleId(const AcDbObjectId& id) override { m_styleId = id; }
  const KRV_CRcSLView* getRcSLView() const override { return nullptr; }
  KRV_CRcSLView* getRcSLViewNc() override { return nullptr; }
  const KRV_CSpiralData* getSpiralData() const override { return nullptr; }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return dwgOutFieldsRc(filer); }
  // The version comes back from the base class reader through a reference; this class has no
  // fields of its own to read, so the value is dropped.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    long version = 0;
    return dwgInFieldsRc(filer, version);
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    return dxfOutFieldsRc(filer, L"MarkerSetOfBars");
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    long version = 0;
    return dxfInFieldsRc(filer, L"MarkerSetOfBars", version);
  }

private:
  CString m_label;
  AcDbObjectId m_styleId;
};

// Supplies the class description that rxInit() registers; objects of this class can be filed in a
// database only after that call.
ACRX_DXF_DEFINE_MEMBERS(MarkerSetOfBars, KRV_CLayingBase, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KRV_MARKERSETOFBARS, KrvReinfTests)

namespace {

using VO = KRV_CViewObject;
using plat::gi::DisplayList;

constexpr double kPi = 3.141592653589793;

// Angles count counterclockwise from +x in the drawing plane: atDegrees(200) is about (-3.76,
// -1.37, 0), so it points left and down.
AcGeVector3d atDegrees(double degrees, double length = 4.0)
{
  const double a = degrees * kPi / 180.0;
  return AcGeVector3d(std::cos(a), std::sin(a), 0.0) * length;
}

// Provides a database with a STANDARD style and a bar mark labelled "12". Views from marked()
// refer to both by object id, and the drawing code resolves these ids, so both must be in the
// database before a view is drawn.
class EndMarkerDrawTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    // The style class must be registered and the class hierarchy rebuilt before a style object is
    // added to the database.
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    ASSERT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
    // Looking the style up by name works only once the dictionary entry above exists.
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::kB1);
    auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                  KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
    mark->getLabelNc() = L"12";
    markId = append(mark);
  }

  // A view of the barmark through pts with a marker vector at its end (or
  // its start).
  std::unique_ptr<KRV_CRcBMView> marked(std::initializer_list<AcGePoint2d> pts, const AcGeVector3d& vector,
                                        int end = 1, VO::ViewType type = VO::kOrig_BM)
  {
    std::unique_ptr<KRV_CRcBMView> view(newView(pts, type));
    view->setBarMarkId(markId);
    view->setRcStyleId(styleId);
    view->setNmCorrect(1.0);
    view->getEndMarkerNc().setEndMarkerExist(end, 1);
    view->getEndMarkerNc().setVecEndMarker(end, 0, vector);
    // The second vector slot gets a value along z that no expected result contains, so reading the
    // wrong slot makes the comparison fail.
    view->getEndMarkerNc().setVecEndMarker(end, 1, AcGeVector3d(0, 0, 7));
    return view;
  }

  // The label's extents in the marker's text kind.
  AcGePoint2d labelExtents(AcGiCommonDraw* draw, const wchar_t* text = L"12")
  {
    // Uses the same text kind as textSize(), so expected label positions and arrow lengths follow
    // the style's real text settings instead of fixed numbers. The -1 measures the whole
    // null-terminated string.
    const AcGiTextStyle style =
        get_RcStyleObj(L"STANDARD", db)->set_RcText(draw, static_cast<KRV_CRcEnums::TextName>(15), 1.0);
    return style.extents(text, false, -1, false);
  }

  double textSize(AcGiCommonDraw* draw)
  {
    return get_RcStyleObj(L"STANDARD", db)->set_RcText(draw, static_cast<KRV_CRcEnums::TextName>(15), 1.0).textSize();
  }

  AcDbObjectId styleId;
  AcDbObjectId markId;
};

// What one draw produced, split by kind; within each list the drawing order is kept, and the tests
// rely on it by index.
struct Drawn {
  std::vector<std::vector<AcGePoint3d>> lines;
  std::vector<AcGePoint3d> labels;
};

Drawn drawnOf(const DisplayList& list)
{
  Drawn d;
  for (const auto& entry : list) {
    if (const auto* p = std::get_if<plat::gi::Polyline>(&entry.primitive)) {
      // Closed polylines are left out, so the line counts in the tests cover open strokes only.
      if (!p->closed) d.lines.push_back(p->points);
    } else if (const auto* t = std::get_if<plat::gi::Text>(&entry.primitive)) {
      d.labels.push_back(t->position);
    }
  }
  return d;
}

// The direction matters: a line drawn from b to a does not match.
bool sameLine(const std::vector<AcGePoint3d>& line, const AcGePoint3d& a, const AcGePoint3d& b)
{
  return line.size() == 2 && line[0].isEqualTo(a) && line[1].isEqualTo(b);
}

TEST_F(EndMarkerDrawTest, MarkerVectorsTurnWithTheBarEndAndScaleWithTheView)
{
  struct Case {
    std::initializer_list<AcGePoint2d> pts;
    int end;
    AcGeVector3d expected;  // for the stored (2, 0, 0) and scale 2
  };
  // In the first case the direction at parameter 1 is +y, although the last segment runs along +x:
  // (2, 0, 0) times 2, turned by 90 degrees, gives (0, 4, 0). In the third the bar falls at -45
  // degrees and the marker is turned by +45, giving about (2.83, 2.83, 0).
  const Case cases[] = {
      // An open bar turns its end marker by the direction at parameter 1.
      {{{0, 0}, {10, 0}, {10, 5}, {20, 5}}, 1, {0, 4, 0}},
      {{{0, 0}, {10, 0}, {10, 5}, {20, 5}}, 0, {4, 0, 0}},
      // Directions below the axis give the angle of their mirror image.
      {{{0, 0}, {10, -10}}, 1, atDegrees(45, 4)},
  };
  for (const Case& c : cases) {
    std::unique_ptr<KRV_CRcBMView> view = marked(c.pts, AcGeVector3d(2, 0, 0), c.end);
    // Replaces the factor 1.0 set by marked(), so the scale shows in the length of the result.
    view->setNmCorrect(2.0);
    AcGeVector3d v;
    EXPECT_EQ(view->getEndMarker(c.end, 0, v), 1);
    EXPECT_TRUE(v.isEqualTo(c.expected)) << c.end << " " << v.x << " " << v.y;
    // The vector still holds the previous result here, so a zero length proves that the call
    // clears it for an end without a marker.
    EXPECT_EQ(view->getEndMarker(1 - c.end, 0, v), 0);
    EXPECT_TRUE(v.isZeroLength());
  }
}

TEST_F(EndMarkerDrawTest, AClosedFormworkBarEndsItsMarkerBeforeTheMiddleVertex)
{
  // Nine vertices, the last on the first: the marker sits on vertex 3 and
  // turns by the direction just before it (segment 2, along +y).
  std::unique_ptr<KRV_CRcBMView> view =
      marked({{0, 0}, {1, 0}, {2, 0}, {2, 1}, {2, 2}, {1, 2}, {0, 2}, {0, 1}, {0, 0}}, AcGeVector3d(3, 0, 0), 1,
             VO::kFormwork_BM);
  view->setExInFwReestablish(0);
  ASSERT_EQ(view->getExInFwReestablish(), 0);
  AcGeVector3d v;
  view->getEndMarker(1, 0, v);
  // Segment 2 runs from (2, 0) to (2, 1), a turn of 90 degrees, so the stored (3, 0, 0) becomes
  // (0, 3, 0). Drawn from vertex 3 at (2, 1), the line then ends at (2, 4).
  EXPECT_TRUE(v.isEqualTo(AcGeVector3d(0, 3, 0)));

  plat::gi::Recorder recorder;
  view->cDrawEndMarker(&recorder.worldDraw(), 1, *view);
  const Drawn d = drawnOf(recorder.displayList());
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_TRUE(sameLine(d.lines[0], AcGePoint3d(2, 1, 0), AcGePoint3d(2, 4, 0)));
}

TEST_F(EndMarkerDrawTest, LabelsBesideTheMarkerMoveLeftAndDownOnlyInTheLowerLeftQuadrant)
{
  struct Case {
    double degrees;
    bool moved;
  };
  // One angle each for the upper left, lower left and lower right quadrant; only 200 degrees has
  // both components negative.
  for (const Case& c : {Case{100, false}, Case{200, true}, Case{300, false}}) {
    std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}}, atDegrees(c.degrees));
    plat::gi::Recorder recorder;
    AcGiCommonDraw* draw = &recorder.worldDraw();
    view->cDrawEndMarker(draw, 1, *view);
    const AcGePoint3d b(10, 0, 0);
    const AcGePoint3d e = b + atDegrees(c.degrees);
    const AcGePoint2d ext = labelExtents(draw);
    const Drawn d = drawnOf(recorder.displayList());
    ASSERT_EQ(d.lines.size(), 1u) << c.degrees;
    EXPECT_TRUE(sameLine(d.lines[0], b, e)) << c.degrees;
    ASSERT_EQ(d.labels.size(), 1u) << c.degrees;
    // The shift is the full text width and height, which takes the label clear of the marker line
    // that comes in from the upper right.
    const AcGePoint3d expected = c.moved ? e - AcGeVector3d(ext.x, ext.y, 0) : e;
    EXPECT_TRUE(d.labels[0].isEqualTo(expected)) << c.degrees;
    // The cached offset is stored positive and subtracted when drawing; an unmoved label stores a
    // zero vector.
    EXPECT_TRUE(view->getEndMarker().getVecLabelOffset(1).isEqualTo(
        c.moved ? AcGeVector3d(ext.x, ext.y, 0) : AcGeVector3d()))
        << c.degrees;
  }
}

TEST_F(EndMarkerDrawTest, APlotTakesTheLabelOffsetOfTheLastScreenDraw)
{
  std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}}, atDegrees(200));
  const AcGePoint3d e = AcGePoint3d(10, 0, 0) + atDegrees(200);
  plat::gi::RecorderOptions plot;
  // Plot output does not measure the label itself but uses the offset cached in the view's end
  // marker.
  plot.plotGeneration = true;

  // Before any screen draw (as after reading) the label is not moved.
  plat::gi::Recorder first(plot);
  view->cDrawEndMarker(&first.worldDraw(), 1, *view);
  EXPECT_TRUE(drawnOf(first.displayList()).labels.at(0).isEqualTo(e));

  // Set by hand in place of a screen draw. The plot must subtract exactly this vector and leave
  // the cache as it was, which the last check confirms.
  view->getEndMarkerNc().setVecLabelOffset(1, AcGeVector3d(1, 0.5, 0));
  plat::gi::Recorder second(plot);
  view->cDrawEndMarker(&second.worldDraw(), 1, *view);
  EXPECT_TRUE(drawnOf(second.displayList()).labels.at(0).isEqualTo(e - AcGeVector3d(1, 0.5, 0)));
  EXPECT_TRUE(view->getEndMarker().getVecLabelOffset(1).isEqualTo(AcGeVector3d(1, 0.5, 0)));
}

TEST_F(EndMarkerDrawTest, LeadersPutTheLabelOnAnUnderlineOnTheSideTheMarkerPointsTo)
{
  krvGetRcParamNc()->setLL4EndMarker(1);
  // One direction on each side of the vertical: at 60 degrees the underline runs to the right of
  // the marker's outer end, at 100 degrees to the left.
  for (const double degrees : {60.0, 100.0}) {
    std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}}, atDegrees(degrees));
    plat::gi::Recorder recorder;
    AcGiCommonDraw* draw = &recorder.worldDraw();
    view->cDrawEndMarker(draw, 1, *view);
    const AcGePoint3d b(10, 0, 0);
    const AcGePoint3d e = b + atDegrees(degrees);
    const AcGePoint2d ext = labelExtents(draw);
    const bool left = degrees > 90;
    const double sigma = left ? -1.0 : 1.0;

    const Drawn d = drawnOf(recorder.displayList());
    ASSERT_EQ(d.labels.size(), 1u);
    // The underline is 1.2 text widths long and the label starts 0.1 widths in, so both sides keep
    // the same margin. With a width of 2, the label spans 0.2 to 2.2 right of the outer end on an
    // underline of 2.4; on the left it spans -2.2 to -0.2.
    AcGePoint3d label = e + AcGeVector3d(0.1 * ext.x, 0.2 * ext.y, 0);
    if (left) label -= AcGeVector3d(1.2 * ext.x, 0, 0);
    EXPECT_TRUE(d.labels[0].isEqualTo(label)) << degrees;

    // The marker line, two arrow strokes and the underline.
    ASSERT_EQ(d.lines.size(), 4u) << degrees;
    EXPECT_TRUE(sameLine(d.lines[0], b, e));
    const double size = textSize(draw);
    // The arrow tip lies on the bar, not at the label. Its strokes are one text size long and open
    // 11.25 degrees to either side of the marker, at 71.25 and 48.75 degrees for a marker at 60.
    EXPECT_TRUE(sameLine(d.lines[1], b, b + atDegrees(degrees + 11.25, size))) << degrees;
    EXPECT_TRUE(sameLine(d.lines[2], b, b + atDegrees(degrees - 11.25, size))) << degrees;
    // The underline is drawn towards the marker's outer end, so its far point comes first.
    EXPECT_TRUE(sameLine(d.lines[3], e + AcGeVector3d(sigma * 1.2 * ext.x, 0, 0), e)) << degrees;
  }
}

TEST_F(EndMarkerDrawTest, ALeaderWithoutMarkerVectorHasNoArrow)
{
  krvGetRcParamNc()->setLL4EndMarker(1);
  std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}}, AcGeVector3d());
  plat::gi::Recorder recorder;
  AcGiCommonDraw* draw = &recorder.worldDraw();
  view->cDrawEndMarker(draw, 0, *view);  // the start has no marker either
  const AcGePoint2d ext = labelExtents(draw);
  const Drawn d = drawnOf(recorder.displayList());
  const AcGePoint3d b(0, 0, 0);
  // The marker line is still drawn, collapsed to a point, and the underline follows. Without a
  // direction the two arrow strokes are missing, and the label goes to the right as for a marker
  // pointing that way.
  ASSERT_EQ(d.lines.size(), 2u);
  EXPECT_TRUE(sameLine(d.lines[0], b, b));
  EXPECT_TRUE(sameLine(d.lines[1], b + AcGeVector3d(1.2 * ext.x, 0, 0), b));
  EXPECT_TRUE(d.labels.at(0).isEqualTo(b + AcGeVector3d(0.1 * ext.x, 0.2 * ext.y, 0)));
}

TEST_F(EndMarkerDrawTest, ABarOfAVariableLengthTableIsLabelledWithItsRow)
{
  // The row of a bar is the first one whose running sum exceeds the bar's index. Index 5 is not
  // below 5 but is below 9, so it belongs to row 2. Index 9 exceeds no row's limit and yields 3,
  // the number of rows, while -1 falls into row 0.
  KRV_CRcBMStVar table(nullptr, 3);
  const Adesk::Int16 counts[] = {2, 3, 4};  // running sums 2, 5, 9
  for (int i = 0; i < 3; ++i) table.getNumRows()[static_cast<std::size_t>(i)].m_Number = counts[i];
  struct Case {
    int index;
    int row;
  };
  for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{5, 2}, Case{8, 2}, Case{9, 3}, Case{-1, 0}})
    EXPECT_EQ(endMarkerTableRow(table, c.index), c.row) << c.index;
  // The counts are summed in 16 bits.
  table.getNumRows()[0].m_Number = 32767;
  // The sums become 32767, then -32768, then -32764 after adding the last count of 4. Index 0 is
  // found in row 0 at once; 40000 and 32767 are below none of the sums and end at 3.
  table.getNumRows()[1].m_Number = 1;
  EXPECT_EQ(endMarkerTableRow(table, 40000), 3);
  EXPECT_EQ(endMarkerTableRow(table, 0), 0);
  // The sum wraps to -32768 at row 1 and never exceeds 32767 again.
  EXPECT_EQ(endMarkerTableRow(table, 32767), 3);
}

TEST_F(EndMarkerDrawTest, InHookModeMarkersSitOnTheViewsBarAndNowhereWithoutBarmark)
{
  krvGetRcParamNc()->setEMatHook(1);
  // This polyline lies far from the view's bar, so a marker based on it would be noticed at once.
  AcDbPolyline drawn;  // what the view drew; not its outline, so not taken
  drawn.addVertexAt(0, AcGePoint2d(50, 50));
  drawn.addVertexAt(1, AcGePoint2d(60, 50));
  for (const bool withMark : {true, false}) {
    std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}}, AcGeVector3d(0, 3, 0));
    if (!withMark) view->setBarMarkId(AcDbObjectId::kNull);
    plat::gi::Recorder recorder;
    view->cDrawEndMarker(&recorder.worldDraw(), 1, drawn);
    const Drawn d = drawnOf(recorder.displayList());
    ASSERT_EQ(d.lines.size(), 1u) << withMark;
    // Without a bar mark the base falls back to the origin, but the marker itself is still drawn
    // with its full vector. The bar runs along +x, so the vector is not turned.
    const AcGePoint3d b = withMark ? AcGePoint3d(10, 0, 0) : AcGePoint3d::kOrigin;
    EXPECT_TRUE(sameLine(d.lines[0], b, b + AcGeVector3d(0, 3, 0))) << withMark;
  }
}

TEST_F(EndMarkerDrawTest, ABarOfASetOfBarsTakesTheLabelOfItsTableRow)
{
  // Base class before derived class: MarkerSetOfBars names KRV_CLayingBase as its parent, and the
  // hierarchy can be built only when both are registered.
  KRV_CRcBMStVar::rxInit();
  KRV_CLayingBase::rxInit();
  MarkerSetOfBars::rxInit();
  acrxBuildClassHierarchy();
  auto* table = new KRV_CRcBMStVar(nullptr, 3);
  const Adesk::Int16 counts[] = {2, 3, 4};
  for (int i = 0; i < 3; ++i) table->getNumRows()[static_cast<std::size_t>(i)].m_Number = counts[i];
  const AcDbObjectId tableId = append(table);
  KRV_CExGeoAdds geo;
  geo.setShape(KRV_CNBEnums::kB1);
  // The bar mark is constructed from the open table, so the table is closed only after the
  // constructor has run.
  KRV_CRcBMStVar* opened = openObj<KRV_CRcBMStVar>(tableId, AcDb::kForRead);
  auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                KRV_CNBEnums::kNoBlock, opened, 1.0, 2.0);
  opened->close();
  mark->getLabelNc() = L"7";
  const AcDbObjectId tabled = append(mark);
  {
    // The link back from table to bar mark can be made only now, since the mark gets its object id
    // when it is appended.
    KRV_CRcBMStVar* t = openObj<KRV_CRcBMStVar>(tableId);
    t->setBarMarkId(tabled);
    t->close();
  }

  struct Case {
    int index;
    int row;
  };
  for (const Case& c : {Case{5, 2}, Case{1, 0}, Case{9, 3}}) {
    auto* view = newView({{0, 0}, {10, 0}}, VO::kCopy_BM);
    view->setBarMarkId(tabled);
    const AcDbObjectId viewId = append(view);
    auto* set = new MarkerSetOfBars();
    // A bar's index is its position in the set's child list, so null ids in front push the view to
    // the wanted index: five of them give index 5 and therefore row 2.
    for (int i = 0; i < c.index; ++i) set->getChildIdListNc().append(AcDbObjectId::kNull);
    set->getChildIdListNc().append(viewId);
    const AcDbObjectId setId = append(set);

    KRV_CRcBMView* bar = openObj(viewId);
    // Without a set the bar has no index, so the label is the mark's own "7" even though the mark
    // has a table.
    EXPECT_EQ(bar->getEndMarkerLabel(false), CString(L"7"));  // not in a set of bars yet
    bar->setSetOfBarId(setId);
    const KRV_CRcBMStVar* t = bar->getBarMark()->getStVar();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(bar->getEndMarkerLabel(false), t->getLabel(c.row)) << c.index;
    EXPECT_EQ(bar->getEndMarkerLabel(true), t->getClearLabel(c.row)) << c.index;
    // Guards the checks above: if all rows had the same label, a wrong row would pass unnoticed.
    EXPECT_NE(t->getLabel(c.row), t->getLabel(c.row == 0 ? 1 : 0));
    bar->close();
  }
}

TEST_F(EndMarkerDrawTest, AViewWithoutStyleDrawsNoMarker)
{
  std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}}, atDegrees(30));
  // Nothing at all is recorded without a style, not even the marker line, which needs no text.
  view->setRcStyleId(AcDbObjectId::kNull);
  plat::gi::Recorder recorder;
  view->cDrawEndMarker(&recorder.worldDraw(), 1, *view);
  EXPECT_TRUE(recorder.displayList().empty());
}

}  // namespace

namespace {

// The first point of the marker line: the marker's base on the bar.
AcGePoint3d markerBase(const KRV_CRcBMView& view, int end, const AcDbPolyline& drawnBar)
{
  plat::gi::Recorder recorder;
  view.cDrawEndMarker(&recorder.worldDraw(), end, drawnBar);
  const Drawn d = drawnOf(recorder.displayList());
  EXPECT_EQ(d.lines.size(), 1u);
  // The count check above does not stop the function, so a missing line yields a far-off point
  // that fails the caller's comparison instead of an access past the end.
  return d.lines.empty() || d.lines[0].empty() ? AcGePoint3d(-999, -999, -999) : d.lines[0][0];
}

}  // namespace

TEST_F(EndMarkerDrawTest, OnAScaledViewTheMarkerSitsWhereTheViewsBarIsAndAHookedB1OnItsDrawnForm)
{
  // Corner 3 (0, 5) is the scaling point of a B1 bar.
  std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, AcGeVector3d(0, -3, 0), 0);
  // Scaling by 2 about (0, 5) moves the start (0, 0) to (0, 5) + 2 * (0, -5) = (0, -5). Outside
  // hook mode this is undone for the marker; in hook mode a B1 bar keeps it.
  view->setScaleFactor(2.0);
  ASSERT_TRUE(view->getPt4Scaling().isEqualTo(AcGePoint3d(0, 5, 0)));
  // The drawn form scales the bar and the base point is taken back: the
  // marker stays at the start of the view's own bar.
  EXPECT_TRUE(markerBase(*view, 0, *view).isEqualTo(AcGePoint3d(0, 0, 0)));

  // In hook mode a B1 bar is brought into its drawn form once more: its
  // start (0, 0) lies at (0, -5) then.
  krvGetRcParamNc()->setEMatHook(1);
  EXPECT_TRUE(markerBase(*view, 0, *view).isEqualTo(AcGePoint3d(0, -5, 0)));

  // Other shapes keep the view's own bar in hook mode.
  KRV_CExGeoAdds geo;
  // The view, its scale and hook mode stay unchanged; only the bar mark's shape differs, so the
  // base returning to (0, 0) is due to the shape alone.
  geo.setShape(KRV_CNBEnums::kA2);
  auto* other = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                 KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
  view->setBarMarkId(append(other));
  EXPECT_TRUE(markerBase(*view, 0, *view).isEqualTo(AcGePoint3d(0, 0, 0)));
  krvGetRcParamNc()->setEMatHook(0);
}

TEST_F(EndMarkerDrawTest, OnACappedViewTheMarkerSitsAtTheCut)
{
  KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
  style->setCappedSupernatant(1.0);
  style->setCappedGap(0.5);
  // The style was opened for changes and must be closed before the draw code opens it again.
  style->close();
  std::unique_ptr<KRV_CRcBMView> view = marked({{0, 0}, {10, 0}}, AcGeVector3d(0, 3, 0), 0);
  EXPECT_TRUE(markerBase(*view, 0, *view).isEqualTo(AcGePoint3d(0, 0, 0)));
  // Cut in the middle: the piece starts 1 + 0.5 before the cut.
  view->setCapped(0, 0.5);
  // The cut lies at half of the 10 long bar, at x = 5. Taking off the 1.0 and 0.5 set in the style
  // puts the start of the drawn piece, and with it the marker, at x = 3.5.
  ASSERT_TRUE(view->isASideCapped());
  EXPECT_TRUE(markerBase(*view, 0, *view).isEqualTo(AcGePoint3d(3.5, 0, 0)));
}
