// The parametric rectangle: its setters and queries, its polyline record,
// and the host's edits of it (grips, stretch, snap, offset, split, explode,
// drawing and the collection of rectangles that gained vertices).
#include "AssertionRecorder.h"
#include "LevelMarkTestSupport.h"

#include "KRV_CRectangle.h"

#include "db/dbgrip.h"
#include "filer/memorydxffiler.h"
#include "gi/girecorder.h"

#include <memory>

namespace {

using Pts = std::vector<AcGePoint2d>;

Pts verticesOf(const AcDbPolyline& pl)
{
  Pts v(pl.numVerts());
  for (unsigned i = 0; i < pl.numVerts(); ++i) pl.getPointAt(i, v[i]);
  return v;
}

::testing::AssertionResult same(const Pts& got, const Pts& want)
{
  // The size check comes first and ok ends the loop at the first mismatch, so want[i] is never
  // read past its end. The order of vertices counts: the same corners from another start fail, and
  // the failure text lists what was got.
  bool ok = got.size() == want.size();
  for (std::size_t i = 0; ok && i < got.size(); ++i) ok = got[i].isEqualTo(want[i]);
  if (ok) return ::testing::AssertionSuccess();
  auto f = ::testing::AssertionFailure();
  for (const AcGePoint2d& p : got) f << "(" << p.x << "," << p.y << ") ";
  return f;
}

// Corner a becomes vertex 0 and b vertex 2, so swapping them turns the start corner and the angle,
// not only the box.
std::unique_ptr<KRV_CRectangle> rect2p(AcGePoint2d a = {0, 0}, AcGePoint2d b = {4, 2})
{
  auto r = std::make_unique<KRV_CRectangle>();
  r->set2p(a, b, 0);
  return r;
}

// The corners of rect2p() with its default arguments, clockwise from the lower left: up the left
// side, along the top, down the right side.
const Pts kBase = {{0, 0}, {0, 2}, {4, 2}, {4, 0}};

// Drags the grips of those numbers.
void dragGrips(KRV_CRectangle& r, std::vector<int> numbers, const AcGeVector3d& by)
{
  // The grips are allocated for the caller, who deletes them. They are kept until after the move
  // because the data handed to it comes from them.
  AcDbGripDataPtrArray grips;
  ASSERT_EQ(r.subGetGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
  AcDbVoidPtrArray data;
  // A number outside the list falls back to grip 0, so a wrong number in a case drags the first
  // corner instead of reading past the array.
  for (int n : numbers) data.append(n >= 0 && n < grips.length() ? grips[n]->appData() : grips[0]->appData());
  EXPECT_EQ(r.subMoveGripPointsAt(data, by, 0), Acad::eOk);
  for (int i = 0; i < grips.length(); ++i) delete grips[i];
}

template <class T>
AcArray<T> arrayOf(std::initializer_list<T> items)
{
  AcArray<T> a;
  for (const T& t : items) a.append(t);
  return a;
}

template <class T>
std::vector<std::unique_ptr<T>> owned(AcDbVoidPtrArray& items)
{
  // The cast from void* is unchecked, so T must be a type these pointers may be read as. The
  // result deletes the objects, while items still holds the raw pointers; nothing else may free
  // them.
  std::vector<std::unique_ptr<T>> out;
  for (int i = 0; i < items.length(); ++i) out.emplace_back(static_cast<T*>(items[i]));
  return out;
}

// A rectangle whose transforms fail with a status the host has no text for.
class UnmovableRectangle : public KRV_CRectangle {
public:
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d&) override { return static_cast<Acad::ErrorStatus>(4711); }
};

}  // namespace

class RectangleTest : public LevelMarkTest {};

// The status checks name the rectangle's source, from construction as from
// the edits.
TEST_F(RectangleTest, StatusChecksNameTheRectanglesSource)
{
  // The test depends on this status having no text, so that is checked before anything is raised.
  ASSERT_EQ(acadErrorStatusText(static_cast<Acad::ErrorStatus>(4711)), nullptr);
  AssertionRecorder recorder;
  UnmovableRectangle r;
  r.set2p({0, 0}, {4, 2}, 1);
  dragGrips(r, {8}, AcGeVector3d(1, 0, 0));
  // Two records are expected: one from set2p, which gets 1 as its last argument here where the
  // other tests pass 0, and one from dragging the centre grip 8. The drag itself still has to
  // answer eOk, as dragGrips checks.
  ASSERT_EQ(AssertionRecorder::raised().size(), 2u);
  for (const RecordedAssertion& raised : AssertionRecorder::raised()) EXPECT_EQ(raised.file, "gm/dbx/src/krv_rect");
}

TEST_F(RectangleTest, SettersWriteTheFourCornersInTheirOrder)
{
  auto r = rect2p();
  EXPECT_TRUE(same(verticesOf(*r), kBase));
  EXPECT_TRUE(r->isClosed());
  EXPECT_DOUBLE_EQ(r->getAngle(), 0.0);
  AcGePoint2d c;
  ASSERT_EQ(r->getCenterPoint2d(c), 1);
  EXPECT_TRUE(c.isEqualTo(AcGePoint2d(2, 1)));
  AcGePoint3d c3;
  ASSERT_EQ(r->getCenterPoint3d(c3), 1);
  EXPECT_TRUE(c3.isEqualTo(AcGePoint3d(2, 1, 0)));
  AcGePoint3dArray edges;
  r->getEdgePoints3d(edges);
  ASSERT_EQ(edges.length(), 4);
  // The midpoints follow the vertex order: edge k runs from vertex k to the next one, and the last
  // edge closes the outline from (4, 0) back to (0, 0).
  const AcGePoint3d kEdges[] = {{0, 1, 0}, {2, 2, 0}, {4, 1, 0}, {2, 0, 0}};
  for (int k = 0; k < 4; ++k) EXPECT_TRUE(edges[k].isEqualTo(kEdges[k])) << k;

  auto back = rect2p({4, 2}, {0, 0});
  EXPECT_TRUE(same(verticesOf(*back), {{4, 2}, {4, 0}, {0, 0}, {0, 2}}));
  EXPECT_DOUBLE_EQ(back->getAngle(), 180.0);

  KRV_CRectangle flat;
  ASSERT_EQ(flat.set3p({0, 0}, {0, 2}, {0, 1}, 0), 1);  // p3 on the base line: no length
  EXPECT_TRUE(same(verticesOf(flat), {{0, 0}, {0, 2}, {0, 2}, {0, 0}}));
  EXPECT_EQ(flat.set3p({1, 1}, {1, 1}, {3, 3}, 0), 0);  // no direction: nothing changes
  EXPECT_TRUE(same(verticesOf(flat), {{0, 0}, {0, 2}, {0, 2}, {0, 0}}));

  // The start-corner selector: 5 as 1, 9 and -1 as 2.
  const auto dir = [](int selector) {
    // A new rectangle for each selector, so no result depends on the corners an earlier call left
    // behind. Selector 0 gives the order of selector 2 moved on by two vertices, starting at the
    // opposite corner (4, 2).
    KRV_CRectangle d;
    d.set3pDir({0, 0}, {0, 2}, {4, 2}, 0, selector);
    return verticesOf(d);
  };
  EXPECT_TRUE(same(dir(2), {{0, 0}, {0, 2}, {4, 2}, {4, 0}}));
  EXPECT_TRUE(same(dir(5), dir(1)));
  EXPECT_TRUE(same(dir(9), dir(2)));
  EXPECT_TRUE(same(dir(-1), dir(2)));
  EXPECT_TRUE(same(dir(0), {{4, 2}, {4, 0}, {0, 0}, {0, 2}}));

  KRV_CRectangle centred;
  // The points are the centre, the middle of the right side and the middle of the top: half sizes
  // 2 and 1 around (2, 1) give x from 0 to 4 and y from 0 to 2.
  ASSERT_EQ(centred.setCenter({2, 1}, {4, 1}, {2, 2}, 0), 1);
  EXPECT_TRUE(same(verticesOf(centred), {{0, 0}, {0, 2}, {4, 2}, {4, 0}}));
  KRV_CRectangle based;
  // The first point is the middle of the base side and the second its end, so the side runs from
  // (0, 0) to (0, 2). The third point sets the length of 4.
  ASSERT_EQ(based.setBase({0, 1}, {0, 2}, {4, 0}, 0), 1);
  EXPECT_TRUE(same(verticesOf(based), {{0, 0}, {0, 2}, {4, 2}, {4, 0}}));
}

TEST_F(RectangleTest, TurningAndResizingKeepTheCentre)
{
  auto r = rect2p();
  // Degrees, counter-clockwise about the centre (2, 1). Vertex 0 lies at (-2, -1) from it, which
  // turns to (1, -2) and so lands on (3, -1).
  ASSERT_EQ(r->setAngle(90), 1);
  const Pts v = verticesOf(*r);
  EXPECT_TRUE(v[0].isEqualTo(AcGePoint2d(3, -1)));
  EXPECT_TRUE(v[3].isEqualTo(AcGePoint2d(3, 3)));
  EXPECT_NEAR(r->getAngle(), 90.0, 1e-9);

  r = rect2p();
  // Half the new length goes to each side of the centre: x = 2 - 1 and 2 + 1.
  r->setLength(2);
  EXPECT_TRUE(same(verticesOf(*r), {{1, 0}, {1, 2}, {3, 2}, {3, 0}}));
  r = rect2p();
  // A negative length swaps the two ends about the centre. The box covers the same area, but
  // vertex 0 is now at the right, the corners run counter-clockwise and the angle reads 180.
  r->setLength(-4);
  EXPECT_TRUE(same(verticesOf(*r), {{4, 0}, {4, 2}, {0, 2}, {0, 0}}));
  EXPECT_DOUBLE_EQ(r->getAngle(), 180.0);
  r = rect2p();
  r->setWidth(1);
  EXPECT_TRUE(same(verticesOf(*r), {{0, 0.5}, {0, 1.5}, {4, 1.5}, {4, 0.5}}));
  // With no width, vertices 0 and 1 coincide and give no direction to widen in, so setWidth leaves
  // the corners as they are.
  auto thin = rect2p({0, 0}, {4, 0});
  thin->setWidth(3);
  EXPECT_TRUE(same(verticesOf(*thin), {{0, 0}, {0, 0}, {4, 0}, {4, 0}}));

  r = rect2p();
  // The point is the new centre, with half sizes 2 and 1 kept around (10, 10); its z becomes the
  // elevation.
  r->setMiddlePoint(AcGePoint3d(10, 10, 5));
  EXPECT_TRUE(same(verticesOf(*r), {{8, 9}, {8, 11}, {12, 11}, {12, 9}}));
  EXPECT_DOUBLE_EQ(r->elevation(), 5.0);
}

TEST_F(RectangleTest, RecordIsThePolylinesThroughBothFilers)
{
  auto r = rect2p();
  r->setElevation(3.0);
  r->setColorIndex(3);
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(r->dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  AcDbPolyline plain;
  ASSERT_EQ(plain.AcDbPolyline::dwgInFields(&dwg), Acad::eOk);  // a polyline reads it
  EXPECT_TRUE(same(verticesOf(plain), kBase));
  // The polyline reader has used up the whole stream, so the rectangle files nothing after the
  // polyline's own items.
  EXPECT_EQ(dwg.stream().position(), dwg.stream().itemCount());

  plat::MemoryDxfFiler dxf(AcDb::kBagFiler, db);
  ASSERT_EQ(r->dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CRectangle back;
  ASSERT_EQ(back.dxfInFields(&dxf), Acad::eOk);
  EXPECT_TRUE(same(verticesOf(back), kBase));
  EXPECT_DOUBLE_EQ(back.elevation(), 3.0);
  EXPECT_EQ(back.colorIndex(), 3);
  EXPECT_TRUE(back.isClosed());
}

TEST_F(RectangleTest, ARectangleWhosePolylinePartIsRefusedIsRefused)
{
  // Its polyline fields filed as version 0, which a polyline refuses: the
  // rectangle, which reads on whatever that part answers, is refused too.
  auto r = rect2p();
  plat::MemoryDwgFiler dwg(AcDb::kCopyFiler, db);
  ASSERT_EQ(r->dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDwgFiler curve(AcDb::kCopyFiler, db);
  // Filing the curve part alone gives the number of items that come before the polyline's own
  // fields. That count is the index of the version item in the full record.
  ASSERT_EQ(r->AcDbCurve::dwgOutFields(&curve), Acad::eOk);
  std::vector<std::uint8_t> bytes = dwg.stream().bytes();
  const std::size_t at = dwg.stream().byteOffset(curve.stream().itemCount());
  // An item starts with its tag byte, so the two bytes after it are the Int16 value. The check
  // stops the test if the layout shifts, before some other item is overwritten.
  ASSERT_EQ(bytes.at(at), static_cast<std::uint8_t>(plat::ItemTag::Int16));
  bytes[at + 1] = 0;
  bytes[at + 2] = 0;
  plat::MemoryDwgFiler in(AcDb::kCopyFiler, db);
  in.stream() = plat::ItemStream(bytes);
  KRV_CRectangle back;
  EXPECT_EQ(back.dwgInFields(&in), Acad::eMakeMeProxy);
  EXPECT_EQ(in.filerStatus(), Acad::eMakeMeProxy);
}

TEST_F(RectangleTest, GripsAndStretchPointsKeepItRectangular)
{
  auto r = rect2p();
  AcDbGripDataPtrArray grips;
  ASSERT_EQ(r->subGetGripPoints(grips, 1.0, 1, AcGeVector3d::kZAxis, 0), Acad::eOk);
  // Grips 0 to 3 are the corners in vertex order, 4 to 7 the edge midpoints and 8 the centre. The
  // cases below pick grips by these numbers.
  const AcGePoint3d kGrips[] = {{0, 0, 0}, {0, 2, 0}, {4, 2, 0}, {4, 0, 0}, {0, 1, 0},
                                {2, 2, 0}, {4, 1, 0}, {2, 0, 0}, {2, 1, 0}};
  ASSERT_EQ(grips.length(), 9);
  for (int i = 0; i < 9; ++i) EXPECT_TRUE(grips[i]->gripPoint().isEqualTo(kGrips[i])) << i;
  for (int i = 0; i < grips.length(); ++i) delete grips[i];

  struct Case {
    std::vector<int> grips;
    AcGeVector3d by;
    Pts expected;
  };
  // A dragged corner takes its neighbours along and leaves the opposite corner fixed. An edge grip
  // moves only across its edge: of (3, 1) the top edge takes the 1. Two opposite corners dragged
  // together shift the whole rectangle, and a centre grip named twice moves it once, by (1, 1) and
  // not (2, 2).
  const Case kCases[] = {
      {{0}, {-1, -1, 0}, {{-1, -1}, {-1, 2}, {4, 2}, {4, -1}}},
      {{5}, {3, 1, 0}, {{0, 0}, {0, 3}, {4, 3}, {4, 0}}},
      {{0, 2}, {1, 1, 0}, {{1, 1}, {1, 3}, {5, 3}, {5, 1}}},
      {{8, 8}, {1, 1, 0}, {{1, 1}, {1, 3}, {5, 3}, {5, 1}}},
  };
  for (const Case& c : kCases) {
    auto moved = rect2p();
    dragGrips(*moved, c.grips, c.by);
    EXPECT_TRUE(same(verticesOf(*moved), c.expected)) << c.grips[0];
  }

  auto stretched = rect2p();
  // Indices 9 and -1 name no vertex, yet the call answers eOk. Of the move (3, 1) only the 1 shows
  // in the result, as the top edge rises to 3.
  EXPECT_EQ(stretched->subMoveStretchPointsAt(arrayOf<int>({1, 9, -1}), AcGeVector3d(3, 1, 0)), Acad::eOk);
  EXPECT_TRUE(same(verticesOf(*stretched), {{0, 0}, {0, 3}, {4, 3}, {4, 0}}));
  stretched = rect2p();
  // With all four vertices named the rectangle is moved as a whole, so here both parts of the
  // vector count.
  stretched->subMoveStretchPointsAt(arrayOf<int>({0, 1, 2, 3}), AcGeVector3d(1, 1, 0));
  EXPECT_TRUE(same(verticesOf(*stretched), {{1, 1}, {1, 3}, {5, 3}, {5, 1}}));

  AcGePoint3dArray snaps;
  AcDbIntArray ids;
  // The second argument decides: with 0 no centre is offered, with 1 it is. The same array serves
  // both calls, so it must still be empty before the second.
  EXPECT_EQ(r->subGetOsnapPoints(AcDb::kOsModeCen, 0, {}, {}, AcGeMatrix3d::kIdentity, snaps, ids), Acad::eOk);
  EXPECT_TRUE(snaps.isEmpty());
  r->subGetOsnapPoints(AcDb::kOsModeCen, 1, {}, {}, AcGeMatrix3d::kIdentity, snaps, ids);
  // last() needs an element. Only the last point is compared, so other points ahead of it would
  // not fail the test.
  ASSERT_FALSE(snaps.isEmpty());
  EXPECT_TRUE(snaps.last().isEqualTo(AcGePoint3d(2, 1, 0)));
}

TEST_F(RectangleTest, OffsetMakesARectangleOrIsRefused)
{
  struct Case {
    AcGePoint2d a, b;
    double d;
    Acad::ErrorStatus status;
    Pts expected;
  };
  // Clockwise corners take a positive distance inward: 0.5 off each side turns 4 by 2 into 3 by 1.
  // A distance of 1.0 is half the width and is refused for either winding; the empty list then
  // stands for no curve at all.
  const Case kCases[] = {
      {{0, 0}, {4, 2}, 0.5, Acad::eOk, {{0.5, 0.5}, {0.5, 1.5}, {3.5, 1.5}, {3.5, 0.5}}},
      {{0, 0}, {4, 2}, -0.5, Acad::eOk, {{-0.5, -0.5}, {-0.5, 2.5}, {4.5, 2.5}, {4.5, -0.5}}},
      {{0, 0}, {4, 2}, 1.0, Acad::eInvalidInput, {}},
      // Counter-clockwise corners: a positive distance goes outward.
      {{0, 2}, {4, 0}, 0.5, Acad::eOk, {{-0.5, 2.5}, {-0.5, -0.5}, {4.5, -0.5}, {4.5, 2.5}}},
      {{0, 2}, {4, 0}, 1.0, Acad::eInvalidInput, {}},
  };
  for (const Case& c : kCases) {
    auto r = rect2p(c.a, c.b);
    r->setElevation(5.0);
    AcDbVoidPtrArray curves;
    EXPECT_EQ(r->getOffsetCurves(c.d, curves), c.status) << c.d;
    auto made = owned<AcDbEntity>(curves);
    ASSERT_EQ(made.size(), c.expected.empty() ? 0u : 1u);
    if (made.empty()) continue;
    auto* rect = KRV_CRectangle::cast(made[0].get());
    ASSERT_TRUE(rect);
    EXPECT_TRUE(same(verticesOf(*rect), c.expected)) << c.d;
    EXPECT_DOUBLE_EQ(rect->elevation(), 5.0);
  }
}

TEST_F(RectangleTest, SplitAndExplodeGivePlainPolylines)
{
  auto r = rect2p();
  struct Case {
    AcGeDoubleArray params;
    std::vector<Pts> pieces;
  };
  // A parameter is a vertex index plus the fraction along the edge after it: 0.5 is (0, 1) and 2.5
  // is (4, 1). The second piece runs on through the closing edge to the first cut. A single cut at
  // vertex 1 gives one piece that starts and ends at (0, 2), with that point doubled at both ends.
  // No parameters give no pieces, still with eOk.
  const Case kCases[] = {
      {arrayOf<double>({0.5, 2.5}), {{{0, 1}, {0, 2}, {4, 2}, {4, 1}}, {{4, 1}, {4, 0}, {0, 0}, {0, 1}}}},
      {arrayOf<double>({1.0}), {{{0, 2}, {0, 2}, {4, 2}, {4, 0}, {0, 0}, {0, 2}, {0, 2}}}},
      {AcGeDoubleArray(), {}},
  };
  for (const Case& c : kCases) {
    AcDbVoidPtrArray curves;
    EXPECT_EQ(r->getSplitCurves(c.params, curves), Acad::eOk);
    auto pieces = owned<AcDbPolyline>(curves);
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_FALSE(KRV_CRectangle::cast(pieces[i].get()));
      EXPECT_FALSE(pieces[i]->isClosed());
      EXPECT_TRUE(same(verticesOf(*pieces[i]), c.pieces[i])) << i;
    }
  }
  AcGePoint3dArray at;
  // The same two cuts as the parameters 0.5 and 2.5, given as points on the outline.
  at.append(AcGePoint3d(0, 1, 0));
  at.append(AcGePoint3d(4, 1, 0));
  AcDbVoidPtrArray byPoints;
  EXPECT_EQ(r->getSplitCurves(at, byPoints), Acad::eOk);
  EXPECT_EQ(owned<AcDbPolyline>(byPoints).size(), 2u);

  r->setColorIndex(4);
  r->setElevation(2.0);
  AcDbVoidPtrArray parts;
  ASSERT_EQ(r->subExplode(parts), Acad::eOk);
  auto exploded = owned<AcDbPolyline>(parts);
  ASSERT_EQ(exploded.size(), 1u);
  EXPECT_FALSE(KRV_CRectangle::cast(exploded[0].get()));
  EXPECT_TRUE(exploded[0]->isClosed());
  EXPECT_TRUE(same(verticesOf(*exploded[0]), kBase));
  EXPECT_EQ(exploded[0]->colorIndex(), 4);
  EXPECT_DOUBLE_EQ(exploded[0]->elevation(), 2.0);
}

TEST_F(RectangleTest, DrawnOutlineAndTheCollectionOfRectanglesThatGainedVertices)
{
  const AcDbObjectId id = append(rect2p().release());
  // Each call opens the rectangle by its id and draws it into a new recorder, so the count covers
  // one drawing only.
  const auto draw = [&]() {
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    Open<KRV_CRectangle> r(id);
    recorder.draw(r.p);
    int lines = 0;
    for (const auto& e : recorder.displayList())
      if (std::holds_alternative<plat::gi::Polyline>(e.primitive)) ++lines;
    return lines;
  };
  EXPECT_EQ(draw(), 4);
  EXPECT_TRUE(KRV_CRectangle::getCollected4Explode().empty());
  {
    // The block ends the write access before draw() opens the same id again.
    Open<KRV_CRectangle> r(id, AcDb::kForWrite);
    r->addVertexAt(4, AcGePoint2d(2, -1));
  }
  EXPECT_EQ(draw(), 5);
  // The collection is read after the rectangle has been drawn with its fifth vertex.
  ASSERT_EQ(KRV_CRectangle::getCollected4Explode().size(), 1u);
  // The collection belongs to the class, not to one rectangle, so it must be emptied before the
  // last check can speak for the new object alone.
  KRV_CRectangle::clearCollected4Explode();
  EXPECT_TRUE(KRV_CRectangle::getCollected4Explode().empty());
  // A new object with five vertices is not collected.
  KRV_CRectangle fresh;
  fresh.set2p({0, 0}, {1, 1}, 0);
  fresh.addVertexAt(4, AcGePoint2d(2, 2));
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  recorder.draw(&fresh);
  EXPECT_TRUE(KRV_CRectangle::getCollected4Explode().empty());
}
