// Drawing a drawing mesh: bars, double bars, the mapping into the field,
// collected bars and edge distances, and the diameter and spacing
// dimensions with their stored places.
#include "KRV_CDrawingMesh.h"

#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "KRV_CDrawingMeshTestSupport.h"

#include "KRV_VUVTransactionManager.h"

#include "ge/gemat3d.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using A = KRV_CMeshDrawTestAccess;

namespace {

constexpr double kPi = 3.141592653589793;

KRV_CPtsDiam bar(double x0, double y0, double x1, double y1, double diameter = 0.008, int doubleBar = 0)
{
  KRV_CPtsDiam b;
  b.m_start.set(x0, y0, 0);
  b.m_end.set(x1, y1, 0);
  b.m_diameter = diameter;
  b.m_doubleBar = doubleBar;
  return b;
}

std::vector<std::wstring> texts(const plat::gi::DisplayList& list)
{
  std::vector<std::wstring> out;
  for (const auto& entry : list)
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive)) out.push_back(text->text);
  return out;
}

// Counts nth down on matching texts alone, since the && leaves it untouched for others: nth = 1
// gives the second match. Too few matches give null. The result points into list and is valid only
// as long as the recorder behind it.
const plat::gi::Text* findText(const plat::gi::DisplayList& list, const std::wstring& wanted, int nth = 0)
{
  for (const auto& entry : list)
    if (const auto* text = std::get_if<plat::gi::Text>(&entry.primitive))
      if (text->text == wanted && nth-- == 0) return text;
  return nullptr;
}

// The pointers lead into list, so the recorder must outlive them.
std::vector<const plat::gi::DisplayEntry*> lines(const plat::gi::DisplayList& list)
{
  std::vector<const plat::gi::DisplayEntry*> out;
  for (const auto& entry : list)
    if (std::holds_alternative<plat::gi::Polyline>(entry.primitive)) out.push_back(&entry);
  return out;
}

// The direction counts: a line drawn from b to a is not found. Polylines with more than two points
// are passed over.
bool hasLine(const plat::gi::DisplayList& list, const AcGePoint3d& a, const AcGePoint3d& b)
{
  for (const auto* entry : lines(list)) {
    const auto& pts = std::get<plat::gi::Polyline>(entry->primitive).points;
    if (pts.size() == 2 && pts[0].distanceTo(a) < 1e-9 && pts[1].distanceTo(b) < 1e-9) return true;
  }
  return false;
}

class DrawingMeshDraw : public MeshFieldStyleDbTest {
protected:
  void SetUp() override
  {
    MeshFieldStyleDbTest::SetUp();
    field = std::make_unique<KRV_CAcMeshField>();
    KRV_CMesh& mesh = A::mesh(*field);
    mesh.m_Type = L"LM1";
    mesh.m_KindOfMesh = KRV_MeshInfo::kListMesh;
    mesh.m_MaxWidth = 0.8;
    mesh.m_MaxLength = 2.0;
    A::width(*field) = 0.8;
    A::length(*field) = 2.0;
    A::rows(*field).assign(1, KRV_CMeshRow(field.get()));
    A::drawZMDim(*field) = Adesk::kTrue;
  }
  void TearDown() override
  {
    // Both settings are static and would carry over into the next test. They are put back here
    // too, in case a test ends before it does so itself.
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    KRV_VUVTransactionManager::setTransactionsAllowed(true);
    field.reset();
    MeshFieldStyleDbTest::TearDown();
  }

  // Five equal y-bars at x = 0.10, 0.25, 0.40, 0.55, 0.70.
  KRV_CDrawingMesh fiveBars()
  {
    KRV_CDrawingMesh dm(field.get());
    for (int i = 0; i < 5; ++i) dm.appendBar(0, bar(0.1 + 0.15 * i, 0.0, 0.1 + 0.15 * i, 2.0));
    return dm;
  }

  // The size of the actual style's dimension ticks.
  void setDimLineSize(double size)
  {
    KRV_CMeshStyle* style = nullptr;
    const AcDbObjectId id = get_MeshStyleObj(&style);
    // A failed ASSERT leaves this helper only, not the test that called it. Once open for writing,
    // the style has to reach close() below.
    ASSERT_EQ(acdbOpenObject(style, id, AcDb::kForWrite), Acad::eOk);
    KRV_CStyleLine line = style->getMSLine(KRV_CMSEnums::kLnDrawingMeshDim);
    line.m_Length = size;
    style->setMSLine(KRV_CMSEnums::kLnDrawingMeshDim, line);
    style->close();
  }

  std::unique_ptr<KRV_CAcMeshField> field;
};

}  // namespace

TEST_F(DrawingMeshDraw, TransformMapsIntoTheFieldAndBack)
{
  A::ptInsert(*field).set(10, 20, 0);
  A::angle(*field) = kPi / 2;
  A::nm(*field) = 2.0;
  KRV_CDrawingMesh dm(field.get());
  AcGeMatrix3d forward, reverse;
  dm.getTransformMat(forward, 0, nullptr);
  dm.getTransformMat(reverse, 1, nullptr);
  const AcGePoint3d q(0.5, 1.0, 0.0);
  // (0.5, 1) scaled by 2 is (1, 2), turned by 90 degrees (-2, 1), and moved by (10, 20) it is (8,
  // 21). Another order of these steps would give another point.
  EXPECT_TRUE((forward * q).isEqualTo(AcGePoint3d(8, 21, 0)));
  for (const AcGePoint3d& p : {q, AcGePoint3d(-3, 7, 0), AcGePoint3d(10, 20, 0)})
    EXPECT_TRUE((forward * (reverse * p)).isEqualTo(p));
  const AcGePoint3d elsewhere(1, 1, 0);
  dm.getTransformMat(forward, 0, &elsewhere);
  // The given point replaces the insertion point, while scale and angle stay: (-2, 1) + (1, 1) =
  // (-1, 2).
  EXPECT_TRUE((forward * q).isEqualTo(AcGePoint3d(-1, 2, 0)));
}

TEST_F(DrawingMeshDraw, WithoutDimensioningOnlyBarsAreDrawn)
{
  A::drawZMDim(*field) = Adesk::kFalse;
  A::ptInsert(*field).set(1, 1, 0);
  A::nm(*field) = 2.0;
  KRV_CDrawingMesh dm(field.get());
  dm.appendBar(0, bar(0.1, 0, 0.1, 2, 0.01, 1));
  dm.appendBar(1, bar(0, 0.3, 0.8, 0.3));
  plat::gi::Recorder recorder;
  EXPECT_EQ(dm.commonDraw(&recorder.worldDraw(), nullptr, nullptr, 1, nullptr), 1);
  const auto drawn = lines(recorder.displayList());
  ASSERT_EQ(drawn.size(), 3u);
  // Scaled by 2 from the insertion point; the double bar one scaled
  // diameter to its left; markers count over both lists.
  EXPECT_TRUE(hasLine(recorder.displayList(), AcGePoint3d(1.2, 1, 0), AcGePoint3d(1.2, 5, 0)));
  // The bar lies at 1 + 0.1 * 2 = 1.2, its double 0.01 * 2 = 0.02 further left.
  EXPECT_TRUE(hasLine(recorder.displayList(), AcGePoint3d(1.18, 1, 0), AcGePoint3d(1.18, 5, 0)));
  EXPECT_TRUE(hasLine(recorder.displayList(), AcGePoint3d(1, 1.6, 0), AcGePoint3d(2.6, 1.6, 0)));
  // The double bar shares the marker of its bar, so three lines use only the markers 0 and 1.
  EXPECT_EQ(drawn[0]->traits.marker, 0);
  EXPECT_EQ(drawn[1]->traits.marker, 0);
  EXPECT_EQ(drawn[2]->traits.marker, 1);
  EXPECT_TRUE(texts(recorder.displayList()).empty());
  // No places are stored for dimensions that are not drawn.
  EXPECT_TRUE(A::dims(*field).empty());

  // A standard mesh is not dimensioned either.
  A::drawZMDim(*field) = Adesk::kTrue;
  A::mesh(*field).m_KindOfMesh = KRV_MeshInfo::kStandardMesh;
  plat::gi::Recorder standard;
  dm.commonDraw(&standard.worldDraw(), nullptr, nullptr, 1, nullptr);
  EXPECT_EQ(lines(standard.displayList()).size(), 3u);
  EXPECT_TRUE(A::dims(*field).empty());

  // The field's own drawing mesh is drawn without dimensions.
  A::mesh(*field).m_KindOfMesh = KRV_MeshInfo::kListMesh;
  // Flag and kind would allow dimensions here, so their absence comes from the mesh being the one
  // the field points to.
  A::drawingMesh(*field) = new KRV_CDrawingMesh(dm);
  plat::gi::Recorder own;
  A::drawingMesh(*field)->commonDraw(&own.worldDraw(), nullptr, nullptr, 1, nullptr);
  EXPECT_EQ(lines(own.displayList()).size(), 3u);
  EXPECT_TRUE(texts(own.displayList()).empty());
  EXPECT_TRUE(A::dims(*field).empty());

  // Without force and single-bar switch nothing; dragging draws no bars.
  plat::gi::Recorder unforced;
  dm.commonDraw(&unforced.worldDraw(), nullptr, nullptr, 0, nullptr);
  EXPECT_TRUE(unforced.displayList().empty());
  plat::gi::RecorderOptions dragOptions;
  dragOptions.dragging = true;
  plat::gi::Recorder dragging(dragOptions);
  dm.commonDraw(&dragging.worldDraw(), nullptr, nullptr, 1, nullptr);
  EXPECT_TRUE(dragging.displayList().empty());
}

TEST_F(DrawingMeshDraw, CollectingAndEdgeDistancesWithoutDrawContext)
{
  A::ptInsert(*field).set(5, 0, 0);
  KRV_CDrawingMesh dm = fiveBars();
  std::list<KRV_CPtsDiam> collected;
  // Without a draw context the bars still go into the list, already mapped into the field: x = 0.1
  // + 5 = 5.1. Collecting alone stores no dimension places.
  dm.commonDraw(nullptr, &collected, nullptr, 1, nullptr);
  ASSERT_EQ(collected.size(), 5u);
  EXPECT_TRUE(collected.front().m_start.isEqualTo(AcGePoint3d(5.1, 0, 0)));
  EXPECT_TRUE(A::dims(*field).empty());

  // -1 marks entries that are not written. With bars in list 0 only, entries 1 and 3 keep it.
  double overhangs[4] = {-1, -1, -1, -1};
  dm.commonDraw(nullptr, nullptr, overhangs, 1, nullptr);
  // The first bar is 0.1 from one edge and the last 0.8 - 0.7 = 0.1 from the other, given in
  // thousandths as 100. The insertion point at x = 5 has no part in it.
  EXPECT_NEAR(overhangs[0], 100.0, 1e-9);
  EXPECT_NEAR(overhangs[2], 100.0, 1e-9);
  EXPECT_EQ(overhangs[1], -1);
  EXPECT_EQ(overhangs[3], -1);
  // One diameter and three spacing dimensions got their places.
  ASSERT_EQ(A::dims(*field).size(), 4u);
  EXPECT_EQ(A::dims(*field)[0].m_PartKind, 0);
  EXPECT_EQ(A::dims(*field)[3].m_PartKind, 2);
}

TEST_F(DrawingMeshDraw, RunsOfEqualSpacingShareOneDimension)
{
  KRV_CDrawingMesh dm = fiveBars();
  plat::gi::Recorder recorder;
  dm.commonDraw(&recorder.worldDraw(), nullptr, nullptr, 1, nullptr);
  const auto& list = recorder.displayList();
  // Spacings read in hundredths: 0.1 to the first bar is 10, the four gaps of 0.15 make one 4*15,
  // and 0.8 - 0.7 is 10 again. The diameter text comes first.
  EXPECT_EQ(texts(list), (std::vector<std::wstring>{L"%%c8 l=2.00m ", L"10", L"4*15", L"10"}));
  // The diameter line 0.2 beyond the far edge over the bars, the line of
  // the equal spacings 0.4 before the near edge. The new drawing's style
  // leaves the size of ticks unset: no tick reaches out.
  EXPECT_TRUE(hasLine(list, AcGePoint3d(0.1, 2.2, 0), AcGePoint3d(0.7, 2.2, 0)));
  EXPECT_TRUE(hasLine(list, AcGePoint3d(0.1, -0.4, 0), AcGePoint3d(0.7, -0.4, 0)));
  // The far end of the diameter line, (0.7, 2.2), is about 2.31 from the origin, so 3.0 leaves
  // room for the proper lines and catches a tick drawn with an unset size.
  for (const auto* entry : lines(list))
    for (const AcGePoint3d& p : std::get<plat::gi::Polyline>(entry->primitive).points)
      EXPECT_LT(p.asVector().length(), 3.0);
  std::vector<int> kinds;
  for (const KRV_CPosZMDim& d : A::dims(*field)) kinds.push_back(d.m_PartKind);
  // The places are stored in the order of the texts above: the diameter, then the three spacings.
  EXPECT_EQ(kinds, (std::vector<int>{0, 2, 2, 2}));

  // With a size of 10 the ticks are a tenth long: the diameter line's
  // towards the mesh, the spacing line runs on beyond its ends and gets a
  // tick and a stroke at each.
  setDimLineSize(10.0);
  plat::gi::Recorder sized;
  dm.commonDraw(&sized.worldDraw(), nullptr, nullptr, 1, nullptr);
  const auto& ticked = sized.displayList();
  EXPECT_TRUE(hasLine(ticked, AcGePoint3d(0.1, 2.2, 0), AcGePoint3d(0.1, 2.1, 0)));
  EXPECT_TRUE(hasLine(ticked, AcGePoint3d(0.7, 2.2, 0), AcGePoint3d(0.7, 2.1, 0)));
  // The line of the spacings grows by a tick length of 0.1 at both ends, from 0.1 to 0.0 and from
  // 0.7 to 0.8.
  EXPECT_TRUE(hasLine(ticked, AcGePoint3d(0.0, -0.4, 0), AcGePoint3d(0.8, -0.4, 0)));
  // The tick crosses the line unevenly, by 0.1 away from the mesh and by 0.15 towards it: -0.4 -
  // 0.1 = -0.5 and -0.4 + 0.15 = -0.25.
  EXPECT_TRUE(hasLine(ticked, AcGePoint3d(0.1, -0.5, 0), AcGePoint3d(0.1, -0.25, 0)));
  // The stroke is 0.1 long at 45 degrees and centred on the line's point, so it reaches 0.05 /
  // sqrt(2), about 0.035, along each axis to either side.
  const double h = 0.05 / std::sqrt(2.0);
  EXPECT_TRUE(hasLine(ticked, AcGePoint3d(0.7 - h, -0.4 - h, 0), AcGePoint3d(0.7 + h, -0.4 + h, 0)));
}

TEST_F(DrawingMeshDraw, SpacingTextsDecimalsAndBlanks)
{
  // xs are the places of the y-bars, expected the texts in drawing order. The last text is the
  // rest up to the width of 0.8: 0.8 - 0.255 = 0.545 gives 54 and a raised 5. In the last case gap
  // and rest both stop at 2147483647 tenths, shown as 214748364 and 7, and the minus sign of the
  // rest is not drawn.
  const struct {
    std::vector<double> xs;
    std::vector<std::wstring> expected;
  } cases[] = {
      // 0.155 m: 15 and the raised digit 5.
      {{0.1, 0.255}, {L"%%c8 l=2.00m ", L"10", L"15", L"5", L"54", L"5"}},
      {{0.1, 0.25}, {L"%%c8 l=2.00m ", L"10", L"15", L"55"}},
      // One bar: the middle dimension has no length and a blank text.
      {{0.3}, {L"%%c8 l=2.00m ", L"30", L" ", L"50"}},
      // A spacing far beyond the mesh: the rounding to a tenth keeps its
      // steps within an int.
      {{0.1, 1e19}, {L"%%c8 l=2.00m ", L"10", L"214748364", L"7", L"214748364", L"7"}},
  };
  for (const auto& c : cases) {
    // Places stored for one case would otherwise act on the texts of the next.
    A::dims(*field).clear();
    KRV_CDrawingMesh dm(field.get());
    for (double x : c.xs) dm.appendBar(0, bar(x, 0, x, 2));
    plat::gi::Recorder recorder;
    dm.commonDraw(&recorder.worldDraw(), nullptr, nullptr, 1, nullptr);
    EXPECT_EQ(texts(recorder.displayList()), c.expected) << c.xs.size();
  }
}

TEST_F(DrawingMeshDraw, DoubleBarsRepeatTheLengthAndEqualTextsMoveApart)
{
  KRV_CDrawingMesh dm(field.get());
  // Two pieces on one line: two diameter dimensions at one point.
  dm.appendBar(0, bar(0.1, 0.0, 0.1, 0.9));
  // Marked as a double bar, so its length appears twice in the text. It shares x = 0.1 with the
  // first piece, which would put both texts on one spot.
  dm.appendBar(0, bar(0.1, 1.0, 0.1, 2.0, 0.008, 1));
  plat::gi::Recorder recorder;
  dm.commonDraw(&recorder.worldDraw(), nullptr, nullptr, 1, nullptr);
  const auto& list = recorder.displayList();
  const plat::gi::Text* first = findText(list, L"%%c8 l=0.90m ");
  const plat::gi::Text* second = findText(list, L"%%c8 l=1.00/1.00m ");
  // Both pointers are used below, so a missing text has to end the test here.
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  const AcGeVector3d moved = second->position - first->position;
  EXPECT_NEAR(moved.x, 0.0, 1e-9);
  EXPECT_GT(moved.y, 0.0);  // outward, beyond the far edge
  // The shift is the width of the first text, which sets the two end to end along the bar.
  EXPECT_NEAR(moved.y, first->style.extents(L"%%c8 l=0.90m ", true, -1, false).x, 1e-9);
  // The stored offset keeps them apart.
  ASSERT_GE(A::dims(*field).size(), 2u);
  // Only the later of the two texts is moved; the first keeps a zero offset.
  EXPECT_TRUE(A::dims(*field)[1].m_TextOffset.isEqualTo(moved));
  EXPECT_TRUE(A::dims(*field)[0].m_TextOffset.isZeroLength());
}

TEST_F(DrawingMeshDraw, StoredPlacesAreTrimmedAllButOne)
{
  KRV_CDrawingMesh dm = fiveBars();
  // Four places are needed. Six are cut down to four, but a single one too many stays, so the
  // number of places need not match the number of dimensions.
  A::dims(*field).assign(6, KRV_CPosZMDim());
  dm.commonDraw(nullptr, nullptr, nullptr, 1, nullptr);
  EXPECT_EQ(A::dims(*field).size(), 4u);
  A::dims(*field).assign(5, KRV_CPosZMDim());
  dm.commonDraw(nullptr, nullptr, nullptr, 1, nullptr);
  EXPECT_EQ(A::dims(*field).size(), 5u);

  // While saving nothing is cut and no kind changes.
  A::dims(*field).assign(8, KRV_CPosZMDim());
  // The second dimension is a spacing and would get kind 2, so a 3 that survives shows that
  // nothing was written.
  A::dims(*field)[1].m_PartKind = 3;
  KRV_VUVTransactionManager::setTransactionsAllowed(false);
  dm.commonDraw(nullptr, nullptr, nullptr, 1, nullptr);
  EXPECT_EQ(A::dims(*field).size(), 8u);
  EXPECT_EQ(A::dims(*field)[1].m_PartKind, 3);
  // Allowed again before the next drawing, so that the kind of display alone keeps the eight
  // places.
  KRV_VUVTransactionManager::setTransactionsAllowed(true);

  // Nor in a display other than the standard one.
  plat::gi::RecorderOptions options;
  options.regenType = kAcGiHideOrShadeCommand;
  plat::gi::Recorder hidden(options);
  dm.commonDraw(&hidden.worldDraw(), nullptr, nullptr, 1, nullptr);
  EXPECT_EQ(A::dims(*field).size(), 8u);
}

TEST_F(DrawingMeshDraw, UpsideDownTextsAreTurnedWithinTheirBox)
{
  KRV_CDrawingMesh dm(field.get());
  KRV_CMeshStyle* style = nullptr;
  get_MeshStyleObj(&style);
  ASSERT_NE(style, nullptr);
  const AcGiTextStyle& textStyle = style->set_Textstyle(nullptr, KRV_CMSEnums::kTxDrawingMeshDim, 1.0);
  // The size of the text's box, which the expected shift below is made of.
  const AcGePoint2d ext = textStyle.extents(L"15", false, -1, false);
  plat::gi::Recorder recorder;
  AcGePoint3d pt(1, 1, 0);
  AcGeVector3d dir(-1, 0, 0);
  dm.correctTextAngle(pt, dir, &recorder.worldDraw(), L"15", AcGeVector3d::kXAxis, textStyle);
  EXPECT_TRUE(dir.isEqualTo(AcGeVector3d(1, 0, 0)));
  // Text running towards -x from (1, 1) covers the box down to (1 - ext.x, 1 - ext.y). Turned the
  // right way up it has to start at that corner to cover the same box.
  EXPECT_TRUE(pt.isEqualTo(AcGePoint3d(1 - ext.x, 1 - ext.y, 0)));
  AcGePoint3d kept(1, 1, 0);
  // Text running straight up still counts as readable and is left alone, point and direction
  // alike.
  AcGeVector3d up(0, 1, 0);
  dm.correctTextAngle(kept, up, &recorder.worldDraw(), L"15", AcGeVector3d::kXAxis, textStyle);
  EXPECT_TRUE(kept.isEqualTo(AcGePoint3d(1, 1, 0)));
  EXPECT_TRUE(up.isEqualTo(AcGeVector3d(0, 1, 0)));
}

TEST_F(DrawingMeshDraw, MarkerPointsTickAndStrokeBothEnds)
{
  KRV_CDrawingMesh dm(field.get());
  AcGePoint3d pts[2] = {AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)};
  AcGePoint3d marks[8];
  // Only the direction of the vector matters: its length of 3 does not enter the marks, and the
  // size of 10 alone gives a tenth. Marks 0 to 3 are the ticks of the two ends, 4 to 7 the slanted
  // strokes.
  dm.getDimBLMarkerPts(AcGeVector3d(0, -3, 0), 10.0, pts, marks, 0);
  EXPECT_TRUE(marks[0].isEqualTo(AcGePoint3d(0, -0.1, 0)));
  EXPECT_TRUE(marks[1].isEqualTo(AcGePoint3d(0, 0.15, 0)));
  EXPECT_TRUE(marks[3].isEqualTo(AcGePoint3d(1, 0.15, 0)));
  const double h = 0.05 / std::sqrt(2.0);
  EXPECT_TRUE(marks[4].isEqualTo(AcGePoint3d(-h, -h, 0)));
  EXPECT_TRUE(marks[7].isEqualTo(AcGePoint3d(1 + h, h, 0)));
  // With 1 as the last argument the tick starts on the line and runs only against the vector, by
  // 0.1. The ticks of the diameter line have this form.
  dm.getDimBLMarkerPts(AcGeVector3d(0, -3, 0), 10.0, pts, marks, 1);
  EXPECT_TRUE(marks[0].isEqualTo(pts[0]));
  EXPECT_TRUE(marks[1].isEqualTo(AcGePoint3d(0, 0.1, 0)));
}
