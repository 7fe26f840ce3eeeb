// The line, area and single-member position symbols: placement on and
// beside their line, grip and stretch moves, transforms, what they draw
// (arrowheads, the two pieces of the area line, load arrows, leaders), and
// the arrow list of the single symbol with its records.
#include "PositionSymbolTestSupport.h"

#include "dbextents.h"
#include "db/dbcircle.h"
#include "filer/memorydxffiler.h"
#include "ge/geline3d.h"
#include "ge/geplane.h"
#include "ge/gemat3d.h"

#include <cmath>
#include <memory>

namespace {

constexpr double kPi = 3.14159265358979323846;

// A polyline that does not have exactly two points counts as length 0, so it cannot match the
// positive lengths these tests look for.
double lengthOf(const std::vector<AcGePoint3d>& l) { return l.size() == 2 ? l[0].distanceTo(l[1]) : 0.0; }

// Returns the first two-point line that starts at a, runs along dir and has the given length. The
// sense matters: a line drawn from its far end towards a is not found. The tolerance tol covers
// the start point and the length, while the direction uses the geometry library's own tolerance.
// The pointer refers into d.lines, so it is good only while that Drawn object lives.
const std::vector<AcGePoint3d>* lineFrom(const postest::Drawn& d, const AcGePoint3d& a, const AcGeVector3d& dir,
                                         double length, double tol = 1e-6)
{
  for (const auto& l : d.lines)
    if (l.size() == 2 && l[0].distanceTo(a) < tol && (l[1] - l[0]).isCodirectionalTo(dir) &&
        std::fabs(lengthOf(l) - length) < tol)
      return &l;
  // Null means no match, so callers can put the result straight into an EXPECT_TRUE or
  // ASSERT_TRUE.
  return nullptr;
}

}  // namespace

class PositionFormsTest : public PositionSymbolTest {
protected:
  // Builds a line or area symbol with the label "1" and a style from standard(shape). The symbol
  // is not yet placed by setSymbolPosition; tests that need that call it themselves. The raw
  // pointer belongs to the caller, who holds it in a unique_ptr or hands it to append.
  template <class T>
  T* linear(const AcGePoint3d& a, const AcGePoint3d& b, int shape = 0)
  {
    auto* s = new T();
    s->put_StartPoint(a);
    s->put_EndPoint(b);
    s->put_strLabel(L"1");
    s->put_PosDictId(standard(shape));
    return s;
  }
};

TEST_F(PositionFormsTest, LineSymbolStandsBesideItsAnchorAndFollowsTheLineOrItsDistance)
{
  std::unique_ptr<KRV_CPosLine> line(linear<KRV_CPosLine>({0, 0, 0}, {10, 0, 0}));
  double rad = 0, width = 0, height = 0, angle = 0;
  // The radius is taken from the symbol itself, so the expected offsets below hold whatever size
  // the style gives the outline.
  line->getRadWidthHeight(rad, width, height, angle);
  line->setSymbolPosition();
  // The line runs from x = 0 to 10, so the symbol stands over the midpoint x = 5, lifted by its
  // radius across the line.
  EXPECT_TRUE(line->get_Position().isEqualTo(AcGePoint3d(5, rad, 0)));  // the outline touches the line
  EXPECT_TRUE(line->get_Xdir().isEqualTo(AcGeVector3d::kXAxis));

  // The end goes from x = 10 to 20, and the symbol follows to the new midpoint at 10.
  line->moveGripStretchPointsAt(2, AcGeVector3d(10, 0, 0));  // the end point (no texts: T = 0)
  EXPECT_TRUE(line->get_Position().isEqualTo(AcGePoint3d(10, rad, 0)));

  // With moveSymbol set, the position is measured from the start point by SymbolDist and no longer
  // taken as the midpoint.
  line->put_moveSymbol(1);
  line->put_SymbolDist(3.0);
  line->setSymbolPosition();
  // The end goes on to x = 25, but the symbol stays 3 from the start, since its distance has not
  // changed.
  line->moveGripStretchPointsAt(2, AcGeVector3d(5, 0, 0));
  EXPECT_TRUE(line->get_Position().isEqualTo(AcGePoint3d(3, rad, 0)));
  // Without texts, index 3 is the movable symbol. The drag would carry it from 3 to 103, so the
  // distance is held at the line's length, 10 + 10 + 5 = 25.
  line->moveGripStretchPointsAt(3, AcGeVector3d(100, 0, 0));  // the symbol dragged beyond the end
  EXPECT_DOUBLE_EQ(line->get_SymbolDist(), 25.0);

  // A larger style places the symbol again with its larger outline.
  line->put_moveSymbol(0);
  // The temporary is destroyed at the end of this statement, so the write access is over before
  // the style is assigned to the symbol.
  Open<KRVCPositioningStyle>(styleId(L"KRVI70"), AcDb::kForWrite)->put_ThLabel(7.0);
  line->put_PosDictId(styleId(L"KRVI70"));
  // No setSymbolPosition call comes before this check: assigning the style must itself have moved
  // the symbol further from the line.
  EXPECT_GT(line->get_Position().y, rad);

  // A line of zero length: the symbol stands at its start.
  std::unique_ptr<KRV_CPosLine> dot(linear<KRV_CPosLine>({2, 3, 0}, {2, 3, 0}));
  dot->setSymbolPosition();
  // Without a direction there is no side to step to, so the radius offset is dropped as well and
  // the position equals the start point exactly.
  EXPECT_TRUE(dot->get_Position().isEqualTo(AcGePoint3d(2, 3, 0)));
  std::unique_ptr<KRV_CPosArea> areaDot(linear<KRV_CPosArea>({2, 3, 0}, {2, 3, 0}));
  areaDot->setSymbolPosition();
  EXPECT_TRUE(areaDot->get_Position().isEqualTo(AcGePoint3d(2, 3, 0)));
}

TEST_F(PositionFormsTest, FreeSymbolsMoveWithTheirLineButAreNeverPlacedAgain)
{
  std::unique_ptr<KRV_CPosLine> line(linear<KRV_CPosLine>({0, 0, 0}, {10, 0, 0}));
  std::unique_ptr<KRV_CPosArea> area(linear<KRV_CPosArea>({0, 0, 0}, {10, 0, 0}));
  // The casts give both elements the same base pointer type, which the braced list needs for its
  // element type to be deduced.
  for (KRV_CPosLinear* s : {static_cast<KRV_CPosLinear*>(line.get()), static_cast<KRV_CPosLinear*>(area.get())}) {
    s->put_moveSymbolFree(1);
    s->put_Position(AcGePoint3d(3, 7, 0));
    // Index 0 moves the whole symbol. The free position (3, 7) takes the same step as the line and
    // becomes (4, 8); placing it again would have put it back near the midpoint.
    s->moveGripStretchPointsAt(0, AcGeVector3d(1, 1, 0));
    EXPECT_TRUE(s->get_Position().isEqualTo(AcGePoint3d(4, 8, 0)));
    EXPECT_TRUE(s->get_StartPoint().isEqualTo(AcGePoint3d(1, 1, 0)));
    // A transform carries the free position along too, from (4, 8) to (4, 10).
    s->transformBy(AcGeMatrix3d::translation(AcGeVector3d(0, 2, 0)));
    EXPECT_TRUE(s->get_Position().isEqualTo(AcGePoint3d(4, 10, 0)));
    // This grip shifts the symbol from x = 4 to 5.
    s->moveGripStretchPointsAt(3, AcGeVector3d(1, 0, 0));  // the free symbol's own grip
    EXPECT_TRUE(s->get_Position().isEqualTo(AcGePoint3d(5, 10, 0)));
  }
}

TEST_F(PositionFormsTest, StretchMovesExactlyOnePointByTheIndexRules)
{
  struct Case {
    std::vector<int> indices;
    AcGePoint3d start, end;
  };
  const AcGeVector3d by(0, 1, 0);
  // No texts: 0 symbol, 1 start, 2 end (3 stretch points).
  const Case kCases[] = {
      {{0, 1, 2}, {0, 1, 0}, {10, 1, 0}},  // all: the whole symbol
      {{0}, {0, 1, 0}, {10, 1, 0}},
      {{0, 2}, {0, 0, 0}, {10, 1, 0}},  // 0 with an end: the first of 2, 3, 1
      {{1}, {0, 1, 0}, {10, 0, 0}},
      {{}, {0, 0, 0}, {10, 0, 0}},
  };
  for (const Case& c : kCases) {
    // A new symbol for each row, because the move changes it and the expected ends are counted
    // from the untouched line.
    std::unique_ptr<KRV_CPosArea> area(linear<KRV_CPosArea>({0, 0, 0}, {10, 0, 0}));
    AcDbIntArray indices;
    for (int i : c.indices) indices.append(i);
    // An empty index list is accepted too: it returns eOk and moves nothing.
    EXPECT_EQ(area->moveStretchPointsAt(indices, by), Acad::eOk);
    EXPECT_TRUE(area->get_StartPoint().isEqualTo(c.start)) << c.indices.size();
    EXPECT_TRUE(area->get_EndPoint().isEqualTo(c.end)) << c.indices.size();
  }
}

TEST_F(PositionFormsTest, LineSymbolDrawsItsLineWithArrowheadsThatCanBeSwitchedOff)
{
  // The scale and the units are set before the symbol is placed and drawn, because the size of the
  // arrowheads depends on them.
  ASSERT_EQ(krv_setDwgScaleToSetup(50.0, db), Acad::eOk);
  db->setInsunits(AcDb::kUnitsMillimeters);
  auto* line = linear<KRV_CPosLine>({0, 0, 0}, {1000, 0, 0});
  line->setSymbolPosition();
  const AcDbObjectId id = append(line);
  // A barb is 2 units long at scale 1, so it measures 100 at scale 50.
  const double barb = 2.0 * 50.0;
  // rotateBy changes the vector it is called on, so a copy of the constant axis is turned. The
  // angle of pi / 10 is 18 degrees.
  const AcGeVector3d up = AcGeVector3d(AcGeVector3d::kXAxis).rotateBy(kPi / 10.0, AcGeVector3d::kZAxis);
  {
    Open<KRV_CPosLine> l(id);
    const postest::Drawn d = postest::record(l.p, db);
    EXPECT_TRUE(lineFrom(d, {0, 0, 0}, AcGeVector3d::kXAxis, 1000.0));
    EXPECT_TRUE(lineFrom(d, {0, 0, 0}, up, barb));
    // The barbs at the far end point back along the line, so the direction is the reverse of the
    // one at the start.
    EXPECT_TRUE(lineFrom(d, {1000, 0, 0}, -up, barb));
    // One line plus two barbs at each of the two ends makes five.
    EXPECT_EQ(d.lines.size(), 5u);
  }
  // The write access ends with this statement, before the symbol is opened again for drawing.
  Open<KRV_CPosLine>(id, AcDb::kForWrite)->put_bArrow(0);
  Open<KRV_CPosLine> l(id);
  EXPECT_EQ(postest::record(l.p, db).lines.size(), 1u);
}

TEST_F(PositionFormsTest, AreaSymbolDrawsItsLineUpToTheOutlineAndFourLoadArrows)
{
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0, db), Acad::eOk);
  db->setInsunits(AcDb::kUnitsMillimeters);
  auto* area = linear<KRV_CPosArea>({-5000, 0, 0}, {5000, 0, 0});
  area->setSymbolPosition();
  const AcDbObjectId id = append(area);
  Open<KRV_CPosArea> a(id);
  const postest::Drawn d = postest::record(a.p, db);
  // The lengths 300 and 200 below are worked out for this factor, so a different scale stops the
  // test here.
  ASSERT_DOUBLE_EQ(a->scaleFactor(), 100.0);
  // The outline can still be read after drawing, unlike that of the single symbol, which is
  // expected to be null by then.
  const AcDbCircle* outline = AcDbCircle::cast(a->get_symbEnt());
  ASSERT_TRUE(outline);
  const double rad = outline->radius();
  // The symbol's centre is the origin, 5000 from either end, so each piece stops one radius short
  // of it. Both pieces are drawn from the outer end inwards.
  EXPECT_TRUE(lineFrom(d, {-5000, 0, 0}, AcGeVector3d::kXAxis, 5000.0 - rad));
  EXPECT_TRUE(lineFrom(d, {5000, 0, 0}, -AcGeVector3d::kXAxis, 5000.0 - rad));
  const AcGeVector3d dirs[] = {AcGeVector3d::kYAxis, -AcGeVector3d::kXAxis, -AcGeVector3d::kYAxis,
                               AcGeVector3d::kXAxis};
  for (const AcGeVector3d& dir : dirs) {
    // The shaft begins on the outline and runs outwards, so its second point is the arrow's tip.
    const AcGePoint3d p0 = AcGePoint3d::kOrigin + dir * rad;
    const auto* shaft = lineFrom(d, p0, dir, 300.0);
    ASSERT_TRUE(shaft);
    const AcGePoint3d tip = (*shaft)[1];
    int barbs = 0;
    for (const auto& l : d.lines)
      if (l.size() == 2 && l[0].isEqualTo(tip) && std::fabs(lengthOf(l) - 200.0) < 1e-6) {
        // The barb is stored from the tip backwards. Taking l[0] - l[1] turns it round to point at
        // the tip, which makes its angle to the shaft 18 degrees and not 162.
        EXPECT_NEAR((l[0] - l[1]).angleTo(dir), kPi / 10.0, 1e-9);
        ++barbs;
      }
    EXPECT_EQ(barbs, 2);
  }
  // Two pieces of the line, and for each of the four arrows a shaft with two barbs: 2 + 4 * 3 =
  // 14.
  EXPECT_EQ(d.lines.size(), 2u + 4u * 3u);
}

TEST_F(PositionFormsTest, AreaLineIsWholeWithoutShapeAndLabelAndTheLoadAxesFollowAMirror)
{
  // Shape -1 together with the empty label leaves no outline for the line to stop at.
  auto* area = linear<KRV_CPosArea>({-50, 0, 0}, {50, 0, 0}, -1);
  area->put_strLabel(L"");
  area->setSymbolPosition();
  const AcDbObjectId id = append(area);
  {
    Open<KRV_CPosArea> a(id);
    const postest::Drawn d = postest::record(a.p, db);
    int whole = 0;
    // Lines are counted by length alone, so neither their start nor their sense matters. Two lines
    // of the full 100 are expected, not one.
    for (const auto& l : d.lines) whole += std::fabs(lengthOf(l) - 100.0) < 1e-9 ? 1 : 0;
    EXPECT_EQ(whole, 2);
  }
  Open<KRV_CPosArea> a(id, AcDb::kForWrite);
  AcGeMatrix3d mirror;
  // The plane passes through the origin with its normal along x, so x changes sign and y is kept.
  // The load axes must follow in the same way.
  mirror.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis));
  a->transformBy(mirror);
  EXPECT_TRUE(a->get_LoadXdir().isEqualTo(-AcGeVector3d::kXAxis));
  EXPECT_TRUE(a->get_LoadYdir().isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(a->get_Xdir().isEqualTo(-AcGeVector3d::kXAxis));
}

TEST_F(PositionFormsTest, LinearSymbolsOfferTheirEndsAndSymbolAsGripsThroughTheExtension)
{
  postest::ExtensionDouble extension;
  std::unique_ptr<KRV_CPosLine> line(linear<KRV_CPosLine>({0, 0, 0}, {10, 0, 0}));
  line->put_strTxtTop(L"oben");
  AcDbGripDataPtrArray grips;
  line->subGetGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0);
  EXPECT_EQ(grips.length(), 4);  // symbol, texts, start, end
  // The grip data belong to the caller. They are deleted before the length is reset, because
  // resetting the length drops the pointers without freeing what they point to.
  for (int i = 0; i < grips.length(); ++i) delete grips[i];
  grips.setLogicalLength(0);
  line->put_moveSymbol(1);
  line->subGetGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0);
  // The movable symbol adds a fifth grip; start and end keep the places 2 and 3 behind the symbol
  // and the texts.
  ASSERT_EQ(grips.length(), 5);
  EXPECT_TRUE(grips[2]->gripPoint().isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(grips[3]->gripPoint().isEqualTo(AcGePoint3d(10, 0, 0)));
  // With texts the ends are 2 and 3: moving 3 moves the end point.
  AcDbVoidPtrArray data;
  // The move learns which grip was dragged from its application data, so the list passed in holds
  // that pointer and no index.
  data.append(grips[3]->appData());
  line->subMoveGripPointsAt(data, AcGeVector3d(0, 5, 0), 0);
  EXPECT_TRUE(line->get_EndPoint().isEqualTo(AcGePoint3d(10, 5, 0)));
  for (int i = 0; i < grips.length(); ++i) delete grips[i];
  AcGePoint3dArray stretch;
  line->subGetStretchPoints(stretch);
  EXPECT_EQ(stretch.length(), 5);
  AcDbExtents extents;
  EXPECT_EQ(line->getGeomExtents(extents), Acad::eOk);
  AcDbExtents ofPoints;
  for (int i = 0; i < stretch.length(); ++i) ofPoints.addPoint(stretch[i]);
  // The extents must be the box around the stretch points, no larger and no smaller.
  EXPECT_TRUE(extents.minPoint().isEqualTo(ofPoints.minPoint()));
  EXPECT_TRUE(extents.maxPoint().isEqualTo(ofPoints.maxPoint()));
  EXPECT_DOUBLE_EQ(extents.maxPoint().x, 10.0);
}

TEST_F(PositionFormsTest, ArrowListRefusesDuplicatesAndToleratesIndicesOutsideIt)
{
  KRV_CPosSingle s;
  EXPECT_TRUE(s.addArrow(AcGePoint3d(1, 1, 0)));
  // The two points differ by 1e-12 in z, which is within the point tolerance, so the second counts
  // as a duplicate and is refused.
  EXPECT_FALSE(s.addArrow(AcGePoint3d(1, 1, 1e-12)));
  EXPECT_TRUE(s.addArrow(AcGePoint3d(2, 1, 0)));
  EXPECT_EQ(s.numbArrow(), 2);
  s.removeArrow(5);
  s.removeArrow(-1);
  // Index 2 is one past the last arrow. Writing there must not append, so the count stays 2.
  s.put_ArrowPos(2, AcGePoint3d(9, 9, 9));
  EXPECT_EQ(s.getNumberOfArrows(), 2);
  EXPECT_TRUE(s.get_ArrowPos(5).isEqualTo(AcGePoint3d::kOrigin));
  // A single assert is recorded: reading outside the list raises it, while the removals and the
  // write before it pass silently.
  ASSERT_EQ(gmtest::asserts().size(), 1u);
  EXPECT_EQ(gmtest::asserts()[0], "iVal < m_pointAr.length() && iVal >=0");
  // Removing the first arrow moves the others up, so the former index 1 now answers at 0.
  s.removeArrow(0);
  EXPECT_TRUE(s.get_ArrowPos(0).isEqualTo(AcGePoint3d(2, 1, 0)));
}

TEST_F(PositionFormsTest, PickingALeaderNeedsItsInnerPartWithinFiveCentimetres)
{
  KRV_CPosSingle s;  // drawing units are metres
  s.put_Position(AcGePoint3d(0, 0, 0));
  s.addArrow(AcGePoint3d(10, 0, 0));
  s.addArrow(AcGePoint3d(0, 10, 0));
  // The limit is 0.05 m: a pick 0.04 beside the leader hits it, while 0.06 below misses. The
  // answer is the arrow's index, or -1 for none.
  EXPECT_EQ(s.getArrowNumb(AcGePoint3d(5, 0.04, 0)), 0);
  EXPECT_EQ(s.getArrowNumb(AcGePoint3d(0.03, 5, 0)), 1);
  EXPECT_EQ(s.getArrowNumb(AcGePoint3d(5, 0.06, 0)), -1);
  // This pick is just 0.02 from the arrow point, but its foot falls outside the leader, so the
  // distance alone does not decide.
  EXPECT_EQ(s.getArrowNumb(AcGePoint3d(10.02, 0, 0)), -1);  // beyond the arrow point
}

TEST_F(PositionFormsTest, SingleSymbolMovesArrowsWithTheWholeSymbolAndKeepsThemAfterAGripOnANewObject)
{
  postest::ExtensionDouble extension;
  auto* s = new KRV_CPosSingle();
  s->put_PosDictId(standard(0));
  s->addArrow(AcGePoint3d(10, 0, 0));
  s->addArrow(AcGePoint3d(0, 10, 0));
  AcDbGripDataPtrArray grips;
  s->subGetGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0);
  ASSERT_EQ(grips.length(), 4);  // symbol, its own grip, two arrows
  // The object to move is a parameter of its own, so the grips fetched here can be used again
  // below on the symbol once it is opened from the drawing.
  const auto drag = [&](KRV_CPosSingle* on, int grip, const AcGeVector3d& by) {
    AcDbVoidPtrArray data;
    data.append(grips[grip]->appData());
    on->subMoveGripPointsAt(data, by, 0);
  };
  drag(s, 1, AcGeVector3d(1, 0, 0));  // the symbol alone
  EXPECT_TRUE(s->get_Position().isEqualTo(AcGePoint3d(1, 0, 0)));
  EXPECT_TRUE(s->get_ArrowPos(0).isEqualTo(AcGePoint3d(10, 0, 0)));
  // The whole symbol moves, arrows included: the second arrow goes from (0, 10) to (0, 11) and the
  // first from (10, 0) to (10, 1).
  drag(s, 0, AcGeVector3d(0, 1, 0));  // everything
  EXPECT_TRUE(s->get_ArrowPos(1).isEqualTo(AcGePoint3d(0, 11, 0)));
  // Grips 2 and 3 are the arrows 0 and 1, so the index behind the grip is two less.
  drag(s, 3, AcGeVector3d(0, 1, 0));  // one arrow
  EXPECT_TRUE(s->get_ArrowPos(1).isEqualTo(AcGePoint3d(0, 12, 0)));

  // A grip move on an object still new: a transform then leaves the arrows.
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0));
  // The flag is kept per drawing and not per symbol, so it is set here for db as a whole.
  KRV_CPosSingle::ms_GripOnNewObject.get(db) = 1;
  s->transformBy(shift);
  EXPECT_TRUE(s->get_ArrowPos(0).isEqualTo(AcGePoint3d(10, 1, 0)));
  // The position does follow the transform, from 1 to 101; the arrows alone stay behind.
  EXPECT_DOUBLE_EQ(s->get_Position().x, 101.0);
  const AcDbObjectId id = append(s);
  {
    Open<KRV_CPosSingle> open(id, AcDb::kForWrite);
    // A move by nothing is enough: the grip on a symbol that is already in the drawing leaves the
    // flag at 0, and the next transform takes the arrows from 10 to 110 again.
    drag(open.p, 1, AcGeVector3d(0, 0, 0));  // an existing object
    EXPECT_EQ(KRV_CPosSingle::ms_GripOnNewObject.get(db), 0);
    open->transformBy(shift);
    EXPECT_TRUE(open->get_ArrowPos(0).isEqualTo(AcGePoint3d(110, 1, 0)));
  }
  // The grips are freed last, because their application data are still used by the drag on the
  // opened symbol.
  for (int i = 0; i < grips.length(); ++i) delete grips[i];
}

TEST_F(PositionFormsTest, MirrorAboutAVerticalAxisSwapsLeftAndRightAlignment)
{
  struct Case {
    AcGeVector3d axis;
    AcDb::TextHorzMode from, to;
  };
  // The mirror planes' normals: x for a vertical axis, y for a horizontal one.
  const Case kCases[] = {{AcGeVector3d::kXAxis, AcDb::kTextLeft, AcDb::kTextRight},
                         {AcGeVector3d::kXAxis, AcDb::kTextRight, AcDb::kTextLeft},
                         {AcGeVector3d::kXAxis, AcDb::kTextCenter, AcDb::kTextCenter},
                         {AcGeVector3d::kYAxis, AcDb::kTextLeft, AcDb::kTextLeft}};
  for (const Case& c : kCases) {
    KRV_CPosSingle s;
    s.put_TextAlignment(c.from);
    AcGeMatrix3d mirror;
    // Only the axis of the mirror changes between the cases. Left and right swap when x is
    // reversed, centred text has no side to swap, and a reversed y leaves the alignment alone.
    mirror.setToMirroring(AcGePlane(AcGePoint3d::kOrigin, c.axis));
    s.transformBy(mirror);
    EXPECT_EQ(s.get_TextAlignment(), c.to) << c.from;
  }
}

TEST_F(PositionFormsTest, ArrowRecordsReplaceTheListAndAreCheckedAgainstTheRecord)
{
  KRV_CPosSingle s;
  for (int i = 0; i < 3; ++i) s.addArrow(AcGePoint3d(i, 2 * i, 0));
  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  s.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  // Index 0 stands for "not found": the entity's own groups come before this subclass marker, so a
  // real hit is greater than 0.
  std::size_t at = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 100 && items[i].value.string == L"KRV_CPosSingle") at = i;
  ASSERT_GT(at, 0u);
  // After the marker come the version, the number of arrows and then one group 10 for each point.
  EXPECT_EQ(items[at + 1].code, 90);
  EXPECT_EQ(items[at + 2].code, 90);
  EXPECT_EQ(items[at + 2].value.integer, 3);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(items[at + 3 + k].code, 10);

  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  s.dwgOutFields(&dwg);
  // A copy of the intact record is kept, as the damaged ones below are spliced from it.
  const plat::ItemStream record = dwg.stream();
  dwg.rewind();
  KRV_CPosSingle back;
  // An arrow that is not in the record. If reading appended to the list, the count below would be
  // 4 and not 3.
  back.addArrow(AcGePoint3d(7, 7, 7));
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  ASSERT_EQ(back.getNumberOfArrows(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(back.get_ArrowPos(i).isEqualTo(AcGePoint3d(i, 2 * i, 0)));

  // A count beyond what the record holds reads no point and fails the read.
  const std::size_t count = gmtest::entityItems(s) + 17;  // base record, then the version
  // Both counts are valid 32-bit numbers, the second being the largest there is, so the reader has
  // to compare them with what is left in the record.
  for (std::int32_t bad : {1000000, 2147483647}) {
    plat::MemoryDwgFiler f(AcDb::kCopyFiler, db);
    f.stream() = gmtest::spliceDwg(record, count, count + 1, gmtest::int32Item(bad));
    f.rewind();
    KRV_CPosSingle damaged;
    EXPECT_EQ(damaged.dwgInFields(&f), Acad::eDwgObjectImproperlyRead) << bad;
    EXPECT_EQ(damaged.getNumberOfArrows(), 0) << bad;
  }
  // A negative count must fail as well, here through DXF. The index found above still fits,
  // because the list has not been changed since.
  items[at + 2].value.integer = -4;
  plat::MemoryDxfFiler negative(AcDb::kBagFiler, db);
  negative.setItems(items);
  KRV_CPosSingle fromDxf;
  EXPECT_NE(fromDxf.dxfInFields(&negative), Acad::eOk);
  EXPECT_EQ(fromDxf.getNumberOfArrows(), 0);
}

TEST_F(PositionFormsTest, LeadersRunFromTheOutlineAndTheOutlineIsFreedAfterDrawing)
{
  auto* s = new KRV_CPosSingle();
  s->put_PosDictId(standard(0));
  s->put_Position(AcGePoint3d(0, 0, 0));
  const AcDbObjectId bare = append(s);
  {
    Open<KRV_CPosSingle> open(bare);
    postest::record(open.p, db);
    // A symbol without arrows still builds an outline to draw itself, and no pointer to it may
    // remain afterwards.
    EXPECT_EQ(open->get_symbEnt(), nullptr);
  }
  auto* leader = new KRV_CPosSingle();
  leader->put_PosDictId(standard(0));
  leader->addArrow(AcGePoint3d(10, 0, 0));
  const AcDbObjectId id = append(leader);
  Open<KRV_CPosSingle> open(id);
  const postest::Drawn d = postest::record(open.p, db);
  // The outline is recorded among the arcs, so the leader is the one entry in lines.
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_GT(d.lines[0][0].x, 0.0);  // on the outline, not at the centre
  EXPECT_TRUE(d.lines[0][1].isEqualTo(AcGePoint3d(10, 0, 0)));
  ASSERT_FALSE(d.arcs.empty());
  // The symbol stands at the origin and the leader runs along x, so the x of its start must equal
  // the outline's radius.
  EXPECT_NEAR(d.lines[0][0].x, d.arcs[0].major.length(), 1e-9);
}
