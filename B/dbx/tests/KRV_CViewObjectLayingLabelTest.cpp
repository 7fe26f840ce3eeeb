// The label texts of laying views: the multiplier, the text and the
// number-and-diameter forms they take from their laying-line view, and the
// marker labels of single-bar views in a variable-length laying.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CRcBMStVar.h"
#include "KRV_CRcStyle.h"
#include "krvb_globals.h"

#include "gi/girecorder.h"

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

namespace {

// The tests build a laying-line view with sets of bars and single bars below it, then either ask
// the views for their label strings or record what a view draws. Settings are changed by opening,
// setting and closing one object at a time, so the next view that is opened sees them.
class LayingLabelTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    // The style class must be registered and the class hierarchy rebuilt before addRcStyle creates
    // a style object.
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    styleId = bmviewtest::addRcStyle(db);
  }

  // Decides where the multiplier goes: switched on it stands in front of the number, as in "3*6",
  // and switched off it is a text of its own.
  void setMultiAtNum(int on)
  {
    KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
    style->setMultiAtNum(on);
    style->close();
  }

  // A laying-line view with that multiplier and text, using the style.
  AcDbObjectId addLine(KRV_CRcEnums::LayingType type, int multiplier, const CString& text,
                       AcDbObjectId barMark = AcDbObjectId::kNull)
  {
    const AcDbObjectId id = addLineView(type, barMark);
    KRV_CRcSLView* line = openView<KRV_CRcSLView>(id);
    line->setRcStyleId(styleId);
    // Settings are passed by address and null stands for one that is not given. The multiplier is
    // the second argument and the text the fourth; a later test uses the ninth for bars laid one
    // by one.
    line->initNonGeoSL(nullptr, &multiplier, nullptr, &text, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr, nullptr);
    line->close();
    return id;
  }

  // The texts the view draws in one regeneration.
  std::vector<std::wstring> textsOf(AcDbObjectId id)
  {
    // Opens the view for write, so the caller must have closed it first. The view is closed again
    // before the texts are gathered from the recorder's own list.
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, AcDb::kForWrite), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    // One default viewport is enough for a single regeneration, and the database is handed over
    // through the options.
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    obj->close();
    std::vector<std::wstring> texts;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) texts.push_back(text->text);
    return texts;
  }

  AcDbObjectId styleId;
};

// Compares whole strings, so "2*" is not found inside a text such as " 2*1%%c12". The tests for a
// multiplier drawn on its own depend on this.
bool has(const std::vector<std::wstring>& texts, const std::wstring& text)
{
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

TEST_F(LayingLabelTest, ALayingLineViewTakesItsMultiplierAndTextIntoItsLabel)
{
  const AcDbObjectId lineId = addLine(KRV_CRcEnums::kLT_BV1, 3, L"top");
  const AcDbObjectId sob = addSetOfBars(lineId);
  addSingleBar(sob);
  addSingleBar(sob);

  KRV_CRcSLView* line = openView<KRV_CRcSLView>(lineId);
  EXPECT_EQ(line->getStrMult(), CString(L"3*"));
  // The text gets a leading space to part it from what stands before it in the label.
  EXPECT_EQ(line->getStrText(), CString(L" top"));
  // Two bars laid three times.
  EXPECT_EQ(line->getNrDiamStr(nullptr, 0), CString(L" 6%%c12"));
  line->close();

  // The line view is closed before the style changes and is opened again afterwards to read the
  // new setting.
  setMultiAtNum(1);
  line = openView<KRV_CRcSLView>(lineId);
  // The number stays the total of 6 when the multiplier is put in front of it. %%c is the drawing
  // text code for the diameter sign.
  EXPECT_EQ(line->getNrDiamStr(nullptr, 0), CString(L" 3*6%%c12"));
  // The second argument moves the separating space from the front of the string to its end.
  EXPECT_EQ(line->getNrDiamStr(nullptr, 1), CString(L"3*6%%c12 "));
  // Hiding the number of bars takes the multiplier with it; only the diameter is left.
  line->setDrawNrOfBars(0);
  EXPECT_EQ(line->getNrDiamStr(nullptr, 0), CString(L" %%c12"));
  line->close();

  // A single laying gives no multiplier, wherever the style puts it.
  const AcDbObjectId once = addLine(KRV_CRcEnums::kLT_BV1, 1, L"");
  addSingleBar(addSetOfBars(once));
  line = openView<KRV_CRcSLView>(once);
  EXPECT_EQ(line->getStrMult(), CString());
  // An empty text still yields the separating space, whereas a multiplier of 1 yields nothing at
  // all.
  EXPECT_EQ(line->getStrText(), CString(L" "));
  EXPECT_EQ(line->getNrDiamStr(nullptr, 0), CString(L" 1%%c12"));
  line->close();
}

TEST_F(LayingLabelTest, ASetOfBarsShownInTheSetListGivesOnlyItsCount)
{
  const AcDbObjectId lineId = addLine(KRV_CRcEnums::kLT_BV1, 2, L"top");
  const AcDbObjectId first = addSetOfBars(lineId);
  // The second set of bars is what makes the line show a set list, as the assertion below
  // confirms. It gets no bars itself.
  addSetOfBars(lineId);
  for (int i = 0; i < 3; ++i) addSingleBar(first);

  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(first);
  ASSERT_TRUE(sob->getRcSLView()->drawSetList());
  EXPECT_EQ(sob->getStrMult(), CString());
  EXPECT_EQ(sob->getStrText(), CString());
  // The count is that of this set alone, in brackets, neither doubled by the line's multiplier of
  // 2 nor followed by a diameter.
  EXPECT_EQ(sob->getNrDiamStr(nullptr, 0), CString(L"(3)"));
  sob->close();

  KRV_CRcSLView* line = openView<KRV_CRcSLView>(lineId);
  EXPECT_EQ(line->getStrMult(), CString(L"2*"));  // the line itself keeps it
  // The switch is set on the line, yet it empties the string of the set below it.
  line->setDrawNrOfBars(0);
  line->close();
  sob = openView<KRV_CRcSoBView>(first);
  EXPECT_EQ(sob->getNrDiamStr(nullptr, 0), CString());
  sob->close();
}

TEST_F(LayingLabelTest, PointerAndCutLayingsGiveTheNumberFormsOfTheirType)
{
  setMultiAtNum(1);
  // A cut scheme has no number at all.
  const AcDbObjectId scheme = addLine(KRV_CRcEnums::kLT_S1S, 2, L"");
  const AcDbObjectId schemeSob = addSetOfBars(scheme);
  // The scheme has a bar and a multiplier of 2, so the empty string results from its type and not
  // from a lack of content.
  addSingleBar(schemeSob);
  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(schemeSob);
  EXPECT_EQ(sob->getNrDiamStr(nullptr, 0), CString());
  sob->close();

  // A pointer laying without base line has none either; with it and no
  // bars the multiplier stands before the diameter.
  const AcDbObjectId pointer = addLine(KRV_CRcEnums::kLT_BV3, 2, L"");
  const AcDbObjectId pointerSob = addSetOfBars(pointer);
  sob = openView<KRV_CRcSoBView>(pointerSob);
  sob->setDrawBaseLine(0);
  EXPECT_EQ(sob->getNrDiamStr(nullptr, 0), CString());
  sob->setDrawBaseLine(1);
  // No bar was added, so no digit stands between the multiplier and the diameter.
  EXPECT_EQ(sob->getNrDiamStr(nullptr, 0), CString(L" 2*%%c12"));
  EXPECT_EQ(sob->getNrDiamStr(nullptr, 1), CString(L"2*%%c12 "));
  sob->close();
  setMultiAtNum(0);
  sob = openView<KRV_CRcSoBView>(pointerSob);
  // The base line is still switched on from the previous step; only the style setting has changed,
  // and the multiplier goes with it.
  EXPECT_EQ(sob->getNrDiamStr(nullptr, 0), CString(L" %%c12"));
  sob->close();
}

TEST_F(LayingLabelTest, ASingleBarTakesTheTableRowOfItsPlaceAmongAllBarsOfItsLine)
{
  // The table class needs the same registration as the style before an object of it is created.
  KRV_CRcBMStVar::rxInit();
  acrxBuildClassHierarchy();
  auto* table = new KRV_CRcBMStVar(nullptr, 3);
  const Adesk::Int16 counts[] = {2, 3, 4};
  for (int i = 0; i < 3; ++i) table->getNumRows()[static_cast<std::size_t>(i)].m_Number = counts[i];
  const AcDbObjectId tableId = append(table);
  KRV_CExGeoAdds geo;
  geo.setShape(KRV_CNBEnums::kB1);
  // The barmark constructor takes the opened table, so the table is closed only after the barmark
  // exists.
  KRV_CRcBMStVar* opened = openObj<KRV_CRcBMStVar>(tableId, AcDb::kForRead);
  auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                KRV_CNBEnums::kNoBlock, opened, 1.0, 2.0);
  opened->close();
  mark->getLabelNc() = L"7";
  const AcDbObjectId markId = append(mark);
  KRV_CRcBMStVar* t = openObj<KRV_CRcBMStVar>(tableId);
  // The link back from the table can be set only now, because the barmark has no id until it is
  // appended.
  t->setBarMarkId(markId);
  t->close();

  const AcDbObjectId lineId = addLine(KRV_CRcEnums::kLT_BV1, 1, L"", markId);
  const AcDbObjectId first = addSetOfBars(lineId);
  const AcDbObjectId second = addSetOfBars(lineId);
  std::vector<AcDbObjectId> bars;
  // Indices 0 and 1 lie in the first set and 2 to 5 in the second, so a place counted within one
  // set would differ from the place in the whole line.
  for (int i = 0; i < 2; ++i) bars.push_back(addSingleBar(first));
  for (int i = 0; i < 4; ++i) bars.push_back(addSingleBar(second));

  struct Case {
    std::size_t bar;
    int row;
  };
  // Running sums of the rows: 2, 5, 9.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{4, 1}, Case{5, 2}}) {
    KRV_CRcSBView* bar = openView<KRV_CRcSBView>(bars[c.bar], AcDb::kForRead);
    const KRV_CRcBMStVar* stVar = bar->getBarMark()->getStVar();
    ASSERT_NE(stVar, nullptr);
    EXPECT_EQ(bar->getEndMarkerLabel(false), stVar->getLabel(c.row)) << c.bar;
    EXPECT_EQ(bar->getEndMarkerLabel(true), stVar->getClearLabel(c.row)) << c.bar;
    bar->close();
  }
  KRV_CRcSBView* bar = openView<KRV_CRcSBView>(bars[0], AcDb::kForRead);
  const KRV_CRcBMStVar* stVar = bar->getBarMark()->getStVar();
  // The rows must have different labels, otherwise the comparisons above would also pass with the
  // wrong row.
  EXPECT_NE(stVar->getLabel(0), stVar->getLabel(1));
  bar->close();
}

TEST_F(LayingLabelTest, ASetOfBarsDrawsItsSpacingOnlyWhenItsLayingShowsIt)
{
  {
    KRV_CRcStyle* style = openObj<KRV_CRcStyle>(styleId);
    style->setDistText(L"s=");
    style->close();
  }
  const AcDbObjectId lineId = addLine(KRV_CRcEnums::kLT_BV1, 1, L"");
  const AcDbObjectId sobId = addSetOfBars(lineId, {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});
  addSingleBar(sobId);
  addSingleBar(sobId);
  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(sobId);
  // The spacing of 0.15 is written in centimetres behind the style's prefix, which gives "s=15".
  sob->setMaxDistOfBars(0.15);
  const CString dist = sob->getStrDist(nullptr);
  sob->close();
  EXPECT_EQ(dist, CString(L"s=15"));
  std::vector<std::wstring> texts = textsOf(sobId);
  EXPECT_TRUE(has(texts, L"s=15"));
  EXPECT_TRUE(has(texts, L"L1"));  // its frame

  // Bars laid one by one have no spacing.
  KRV_CRcSLView* line = openView<KRV_CRcSLView>(lineId);
  int single = 1;
  // Only the ninth argument is given here, the switch for bars laid one by one.
  line->initNonGeoSL(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &single, nullptr, nullptr,
                     nullptr, nullptr);
  line->close();
  sob = openView<KRV_CRcSoBView>(sobId);
  EXPECT_EQ(sob->getStrDist(nullptr), CString());
  sob->close();
  EXPECT_FALSE(has(textsOf(sobId), L"s=15"));
  line = openView<KRV_CRcSLView>(lineId);
  // The switch is turned back, so that what the last step finds is due to the second laying alone.
  single = 0;
  line->initNonGeoSL(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &single, nullptr, nullptr,
                     nullptr, nullptr);
  line->close();

  // A second laying puts both into the line's set list: the set of bars
  // then shows neither its frame nor its spacing.
  addSetOfBars(lineId);
  texts = textsOf(sobId);
  EXPECT_FALSE(has(texts, L"L1"));
}

TEST_F(LayingLabelTest, TheMultiplierIsDrawnOnItsOwnOnlyWhenTheNumberDoesNotCarryIt)
{
  const AcDbObjectId lineId = addLine(KRV_CRcEnums::kLT_BV1, 2, L"");
  const AcDbObjectId sobId = addSetOfBars(lineId, {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});
  addSingleBar(sobId);
  // With the setting off the multiplier is a separate text; once it is on, the number string
  // carries it and the separate text must be gone.
  EXPECT_TRUE(has(textsOf(sobId), L"2*"));
  setMultiAtNum(1);
  EXPECT_FALSE(has(textsOf(sobId), L"2*"));
}

TEST_F(LayingLabelTest, TheFrameOfALayingSitsBesideItsLineAndAtTheConnectionOfItsSet)
{
  const AcDbObjectId lineId = addLine(KRV_CRcEnums::kLT_BV1, 1, L"");
  const AcDbObjectId sobId = addSetOfBars(lineId, {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});
  const AcGePoint2d extents(3.0, 2.0);
  // The frame is made higher than the text extents, 2.5 against 2.0, so the expected y shows which
  // of the two heights is used.
  const AcGePoint2d size(3.0, 2.5);
  const double g = 0.5;

  struct Case {
    KRV_CRcEnums::TBConnection connection;
    double y;  // beside the line
    double x;  // towards the connection
  };
  // One laying: a middle connection lifts the frame over the line, an end
  // or front connection moves it along.
  for (const Case& c : {Case{KRV_CRcEnums::kMid, 1.25 + 0.125, 0.0}, Case{KRV_CRcEnums::kEnd, 0.0, 0.1},
                        Case{KRV_CRcEnums::kFront, 0.0, -0.1}}) {
    KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(sobId);
    sob->setTBConnection(c.connection);
    // The expected offsets hold for views of create version 904 or later, so that is made a
    // precondition.
    ASSERT_GE(sob->getCreateVersion(), 904);
    AcGePoint3d pt = sob->calcOffsetsLaying(nullptr, extents, g, size);
    EXPECT_NEAR(pt.y, c.y, 1e-12) << c.connection;
    // Takes the point from calcOffsetsLaying and changes it in place, so the two calls belong
    // together in this order.
    sob->correctPtFrame(nullptr, g, pt);
    EXPECT_NEAR(pt.x, c.x, 1e-12) << c.connection;
    sob->close();
  }

  // Several layings: the line lifts its own frame, a set puts its frame
  // before its start.
  addSetOfBars(lineId);
  KRV_CRcSLView* line = openView<KRV_CRcSLView>(lineId, AcDb::kForRead);
  // The line's own frame is lifted by the same 1.25 + 0.125 that a single laying gets with a
  // middle connection.
  EXPECT_NEAR(line->calcOffsetsLaying(nullptr, extents, g, size).y, 1.375, 1e-12);
  line->close();
  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(sobId);
  sob->setTBConnection(KRV_CRcEnums::kEnd);
  AcGePoint3d pt = sob->calcOffsetsLaying(nullptr, extents, g, size);
  EXPECT_EQ(pt.y, 0.0);
  sob->correctPtFrame(nullptr, g, pt);
  // The same end connection gave 0.1 while the set was alone. With a sibling the frame moves back
  // by its full width of 3.0.
  EXPECT_NEAR(pt.x, -3.0, 1e-12);
  sob->close();
}

}  // namespace
