#include "BaseTestSupport.h"

#include "KRV_CGiWorldDraw.h"
#include "krvgeomqueries.h"

#include "dbextents.h"
#include "db/dbline.h"
#include "db/dbpline.h"
#include "db/dbsubeid.h"
#include "db/dbviewport.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/girecorder.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"
#include "rx/rxboiler.h"

#include <algorithm>
#include <cmath>
#include <vector>

const double kPi = 3.141592653589793;

// An entity that draws what the test gives it, in its world draw or only in
// its viewport draw, each primitive under its own selection marker.
class GeomTestEntity : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(GeomTestEntity);

  struct Prim {
    enum Kind { kSegment, kArc, kArc3P, kPoint, kText } kind;
    AcGePoint3d a, b, c;  // segment a-b; arc centre a, start point b; three-point arc a, b, c; point a; text at a
    double sweep = 0.0;
    Adesk::LongPtr marker = 0;
  };

  std::vector<Prim> prims;
  bool viewportOnly = false;
  mutable AcGiRegenType lastRegen = kAcGiRegenTypeInvalid;
  mutable AcDbObjectId lastViewport;
  mutable int viewportDraws = 0;

  void segment(const AcGePoint3d& a, const AcGePoint3d& b, Adesk::LongPtr marker = 0)
  {
    prims.push_back({Prim::kSegment, a, b, {}, 0.0, marker});
  }
  void arc(const AcGePoint3d& centre, const AcGePoint3d& start, double sweep, Adesk::LongPtr marker = 0)
  {
    prims.push_back({Prim::kArc, centre, start, {}, sweep, marker});
  }
  void arc3p(const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c)
  {
    prims.push_back({Prim::kArc3P, a, b, c, 0.0, 0});
  }
  void point(const AcGePoint3d& p) { prims.push_back({Prim::kPoint, p, {}, {}, 0.0, 0}); }
  // "WWWW" along X, 2 high.
  void text(const AcGePoint3d& p) { prims.push_back({Prim::kText, p, {}, {}, 0.0, 0}); }

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override
  {
    lastRegen = wd->regenType();
    if (viewportOnly) return Adesk::kFalse;
    drawInto(wd->geometry(), wd->subEntityTraits());
    return Adesk::kTrue;
  }
  void subViewportDraw(AcGiViewportDraw* vd) override
  {
    ++viewportDraws;
    lastViewport = vd->viewportObjectId();
    drawInto(vd->geometry(), vd->subEntityTraits());
  }

private:
  void drawInto(AcGiGeometry& geometry, AcGiSubEntityTraits& traits) const
  {
    for (const Prim& p : prims) {
      traits.setSelectionMarker(p.marker);
      switch (p.kind) {
      case Prim::kSegment: {
        const AcGePoint3d pts[2] = {p.a, p.b};
        geometry.polyline(2, pts);
        break;
      }
      case Prim::kArc: geometry.circularArc(p.a, p.a.distanceTo(p.b), AcGeVector3d::kZAxis, p.b - p.a, p.sweep); break;
      case Prim::kArc3P: geometry.circularArc(p.a, p.b, p.c); break;
      case Prim::kPoint: {
        AcDbPoint dot(p.a);
        geometry.draw(&dot);
        break;
      }
      case Prim::kText: {
        AcGiTextStyle style;
        style.setTextSize(2.0);
        geometry.text(p.a, AcGeVector3d::kZAxis, AcGeVector3d::kXAxis, L"WWWW", -1, Adesk::kFalse, style);
        break;
      }
      }
    }
  }
};

ACRX_DXF_DEFINE_MEMBERS(GeomTestEntity, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_GEOMTESTENTITY,
                        KrvBaseTests)

namespace {

void expectNear(const AcGePoint3d& p, const AcGePoint3d& q, double tol = 1e-9)
{
  EXPECT_NEAR(p.x, q.x, tol);
  EXPECT_NEAR(p.y, q.y, tol);
  EXPECT_NEAR(p.z, q.z, tol);
}

// The points, in any order, are those expected.
void expectSameSet(std::vector<AcGePoint3d> got, std::vector<AcGePoint3d> want)
{
  const auto less = [](const AcGePoint3d& p, const AcGePoint3d& q) { return p.x != q.x ? p.x < q.x : p.y < q.y; };
  ASSERT_EQ(got.size(), want.size());
  std::sort(got.begin(), got.end(), less);
  std::sort(want.begin(), want.end(), less);
  for (std::size_t i = 0; i < got.size(); ++i) expectNear(got[i], want[i], 1e-6);
}

std::vector<AcGePoint3d> slice(const AcGePoint3dArray& points, int from, int to)
{
  std::vector<AcGePoint3d> out;
  for (int i = from; i < to; ++i) out.push_back(points[i]);
  return out;
}

}  // namespace

class KrvGeomQueriesTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    GeomTestEntity::rxInit();
    KRV_CGiWorldDraw::rxInit();
    KRV_CGiViewportDraw::rxInit();
  }

  AcDbObjectId toModelSpace(AcDbEntity* ent)
  {
    AcDbBlockTableRecord* ms = nullptr;
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    ms = AcDbBlockTableRecord::cast(obj);
    AcDbObjectId id;
    EXPECT_EQ(ms->appendAcDbEntity(id, ent), Acad::eOk);
    ent->close();
    ms->close();
    return id;
  }
};

TEST_F(KrvGeomQueriesTest, ExtentsOfSegmentsArcsAndPoints)
{
  GeomTestEntity ent;
  ent.segment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));
  // A half circle through three points: its reference vector is not the
  // arbitrary x axis of its normal.
  ent.arc3p(AcGePoint3d(10, 0, 0), AcGePoint3d(12, 2, 0), AcGePoint3d(10, 4, 0));
  ent.point(AcGePoint3d(-3, 5, 1));
  AcDbExtents extents;
  EXPECT_EQ(krv_getGeomExtents(&ent, extents, nullptr), Acad::eOk);
  EXPECT_EQ(ent.lastRegen, 13);
  expectNear(extents.minPoint(), AcGePoint3d(-3, 0, 0));
  expectNear(extents.maxPoint(), AcGePoint3d(12, 5, 1));

  // Extended, never reset.
  AcDbExtents wider(AcGePoint3d(-1, -1, -1), AcGePoint3d(20, 1, 0));
  krv_getGeomExtents(&ent, wider, nullptr);
  expectNear(wider.minPoint(), AcGePoint3d(-3, -1, -1));
  expectNear(wider.maxPoint(), AcGePoint3d(20, 5, 1));
}

TEST_F(KrvGeomQueriesTest, AnEntityThatDrawsNothing)
{
  GeomTestEntity ent;
  AcDbExtents extents(AcGePoint3d(1, 1, 1), AcGePoint3d(2, 2, 2));
  EXPECT_EQ(krv_getGeomExtents(&ent, extents, nullptr), Acad::eOk);
  expectNear(extents.minPoint(), AcGePoint3d(1, 1, 1));
  expectNear(extents.maxPoint(), AcGePoint3d(2, 2, 2));
  AcGePoint3d found(7, 8, 9);
  EXPECT_EQ(krv_getClosestPointTo(&ent, AcGePoint3d::kOrigin, found, 0, nullptr), Acad::eOk);
  expectNear(found, AcGePoint3d(7, 8, 9));
  AcGePoint3dArray snaps;
  AcDbIntArray ids;
  EXPECT_EQ(krv_getOsnapPoints(&ent, AcDb::kOsModeEnd, 0, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin,
                               AcGeMatrix3d::kIdentity, snaps, ids, nullptr),
            Acad::eOk);
  EXPECT_EQ(snaps.length(), 0);
  AcDbLine line(AcGePoint3d(-5, 0, 0), AcGePoint3d(5, 0, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(krv_intersectWith(&ent, &line, AcDb::kOnBothOperands, points, 0, 0, nullptr), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
  EXPECT_EQ(ent.viewportDraws, 0);
}

TEST_F(KrvGeomQueriesTest, ViewportDrawSuppliesThePrimitives)
{
  GeomTestEntity ent;
  ent.viewportOnly = true;
  ent.segment(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  ent.point(AcGePoint3d(0, 3, 0));
  AcDbExtents extents;
  krv_getGeomExtents(&ent, extents, nullptr);
  EXPECT_EQ(ent.viewportDraws, 1);
  expectNear(extents.minPoint(), AcGePoint3d(0, 0, 0));
  expectNear(extents.maxPoint(), AcGePoint3d(4, 3, 0));
  // Model space: the current viewport is no viewport entity.
  EXPECT_TRUE(ent.lastViewport.isNull());

  // In a layout without a draw context: the current viewport, the sheet's
  // first viewport.
  AcDbBlockTable* table = nullptr;
  ASSERT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
  AcDbObjectId paperSpace;
  table->getAt(ACDB_PAPER_SPACE, paperSpace);
  table->close();
  AcDbObject* owner = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(owner, paperSpace, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId firstId, vpId;
  for (AcDbObjectId* id : {&firstId, &vpId}) {
    auto* vp = new AcDbViewport();
    ASSERT_EQ(AcDbBlockTableRecord::cast(owner)->appendAcDbEntity(*id, vp), Acad::eOk);
    vp->close();
  }
  owner->close();
  ASSERT_EQ(db->setTilemode(false), Acad::eOk);
  AcDbExtents again;
  krv_getGeomExtents(&ent, again, nullptr);
  EXPECT_EQ(ent.lastViewport, firstId);
  EXPECT_EQ(ent.lastViewport, KRV_CGiViewportDraw::getCurrentViewportId(db));

  // With a viewport draw context, the viewport of that context.
  plat::gi::ViewportSpec spec;
  spec.objectId = vpId;
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {spec});
  AcGePoint3d found;
  krv_getClosestPointTo(&ent, AcGePoint3d(2, 1, 0), found, 0, &recorder.viewportDraw(0));
  EXPECT_EQ(ent.lastViewport, vpId);
  EXPECT_EQ(ent.lastRegen, 15);
  expectNear(found, AcGePoint3d(2, 0, 0));
}

TEST_F(KrvGeomQueriesTest, ClosestPointFirstNearestWinsAndArcsByBothPaths)
{
  GeomTestEntity ent;
  ent.segment(AcGePoint3d(0, 1, 0), AcGePoint3d(10, 1, 0));
  ent.segment(AcGePoint3d(0, -1, 0), AcGePoint3d(10, -1, 0));
  AcGePoint3d found;
  krv_getClosestPointTo(&ent, AcGePoint3d(5, 0, 0), found, 0, nullptr);
  expectNear(found, AcGePoint3d(5, 1, 0));
  krv_getClosestPointTo(&ent, AcGePoint3d(3, -1, 0), found, 0, nullptr);
  expectNear(found, AcGePoint3d(3, -1, 0));

  // A quarter arc drawn through three points; near its middle and beyond
  // its end (the extended arc is the whole circle).
  GeomTestEntity arc;
  const double h = std::sqrt(0.5) * 2;
  arc.arc3p(AcGePoint3d(2, 0, 0), AcGePoint3d(h, h, 0), AcGePoint3d(0, 2, 0));
  for (int extend = 0; extend < 2; ++extend) {
    krv_getClosestPointTo(&arc, AcGePoint3d(3, 3, 0), found, extend, nullptr);
    expectNear(found, AcGePoint3d(h, h, 0));
  }
  krv_getClosestPointTo(&arc, AcGePoint3d(0, -3, 0), found, 0, nullptr);
  expectNear(found, AcGePoint3d(2, 0, 0));
  krv_getClosestPointTo(&arc, AcGePoint3d(0, -3, 0), found, 1, nullptr);
  expectNear(found, AcGePoint3d(0, -2, 0));
}

TEST_F(KrvGeomQueriesTest, SnapPointsOfTheSelectedMarker)
{
  GeomTestEntity ent;
  ent.segment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0), 1);
  ent.arc(AcGePoint3d(10, 5, 0), AcGePoint3d(10, 0, 0), kPi / 2, 2);
  ent.point(AcGePoint3d(50, 50, 0));
  AcGePoint3dArray snaps;
  AcDbIntArray ids;
  krv_getOsnapPoints(&ent, AcDb::kOsModeEnd, 2, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                     snaps, ids, nullptr);
  EXPECT_EQ(ent.lastRegen, 12);
  expectSameSet(slice(snaps, 0, snaps.length()), {AcGePoint3d(10, 0, 0), AcGePoint3d(15, 5, 0)});

  snaps.setLogicalLength(0);
  krv_getOsnapPoints(&ent, AcDb::kOsModeEnd, 1, AcGePoint3d::kOrigin, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                     snaps, ids, nullptr);
  expectSameSet(slice(snaps, 0, snaps.length()), {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
}

TEST_F(KrvGeomQueriesTest, IntersectionsWithAHostLineAndWithACustomEntity)
{
  auto* mine = new GeomTestEntity();
  mine->segment(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0));   // A
  mine->segment(AcGePoint3d(6, 9, 0), AcGePoint3d(11, 9, 0));   // A2
  mine->arc(AcGePoint3d(5, 10, 0), AcGePoint3d(7, 10, 0), 2 * kPi);  // a
  auto* theirs = new GeomTestEntity();
  theirs->segment(AcGePoint3d(2, -5, 0), AcGePoint3d(2, 5, 0));   // B
  theirs->segment(AcGePoint3d(5, 5, 0), AcGePoint3d(5, 15, 0));   // B2
  theirs->arc(AcGePoint3d(8, 10, 0), AcGePoint3d(10, 10, 0), 2 * kPi);  // b
  const AcDbObjectId mineId = toModelSpace(mine);
  const AcDbObjectId theirsId = toModelSpace(theirs);

  AcDbObject* a = nullptr;
  AcDbObject* b = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(a, mineId, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbObject(b, theirsId, AcDb::kForRead), Acad::eOk);
  AcGePoint3dArray points;
  EXPECT_EQ(krv_intersectWith(AcDbEntity::cast(a), AcDbEntity::cast(b), AcDb::kOnBothOperands, points, 0, 0, nullptr),
            Acad::eOk);
  EXPECT_EQ(static_cast<GeomTestEntity*>(b)->lastRegen, 11);
  // Segments x segments, arcs x arcs, our segments x their arcs, their
  // segments x our arcs.
  ASSERT_EQ(points.length(), 7);
  expectNear(points[0], AcGePoint3d(2, 0, 0));
  const double d = std::sqrt(1.75), e = std::sqrt(3.0);
  expectSameSet(slice(points, 1, 3), {AcGePoint3d(6.5, 10 - d, 0), AcGePoint3d(6.5, 10 + d, 0)});
  expectSameSet(slice(points, 3, 5), {AcGePoint3d(8 - e, 9, 0), AcGePoint3d(8 + e, 9, 0)});
  expectSameSet(slice(points, 5, 7), {AcGePoint3d(5, 8, 0), AcGePoint3d(5, 12, 0)});
  a->close();
  b->close();

  // A host line is asked directly: our segments first, then our arcs.
  GeomTestEntity loose;
  loose.prims = static_cast<const GeomTestEntity*>(mine)->prims;
  AcDbLine line(AcGePoint3d(5, -5, 0), AcGePoint3d(5, 15, 0));
  points.setLogicalLength(0);
  krv_intersectWith(&loose, &line, AcDb::kOnBothOperands, points, 0, 0, nullptr);
  ASSERT_EQ(points.length(), 3);
  expectNear(points[0], AcGePoint3d(5, 0, 0));
  expectSameSet(slice(points, 1, 3), {AcGePoint3d(5, 8, 0), AcGePoint3d(5, 12, 0)});
}

TEST_F(KrvGeomQueriesTest, TextsAndDrawnObjectsGiveExtentsButNoCrossings)
{
  GeomTestEntity ent;
  ent.segment(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
  ent.text(AcGePoint3d(3, -1, 0));
  ent.point(AcGePoint3d(20, 0, 0));
  // Through the text's box and the object, past the segment's end: nothing
  // to cross.
  AcDbLine line(AcGePoint3d(2, 0, 0), AcGePoint3d(30, 0, 0));
  AcGePoint3dArray points;
  EXPECT_EQ(krv_intersectWith(&ent, &line, AcDb::kOnBothOperands, points, 0, 0, nullptr), Acad::eOk);
  EXPECT_EQ(points.length(), 0);
  // Crossing the segment: its point only.
  AcDbLine across(AcGePoint3d(0.5, -5, 0), AcGePoint3d(0.5, 5, 0));
  krv_intersectWith(&ent, &across, AcDb::kOnBothOperands, points, 0, 0, nullptr);
  ASSERT_EQ(points.length(), 1);
  expectNear(points[0], AcGePoint3d(0.5, 0, 0));

  // The extents still take the text's box and the object.
  AcDbExtents extents;
  EXPECT_EQ(krv_getGeomExtents(&ent, extents, nullptr), Acad::eOk);
  expectNear(extents.minPoint(), AcGePoint3d(0, -1, 0));
  EXPECT_NEAR(extents.maxPoint().x, 20.0, 1e-9);
  EXPECT_GT(extents.maxPoint().y, 0.0);
}

TEST_F(KrvGeomQueriesTest, EdgeUnderTheMarkerAsAPolyline)
{
  int numPaths = -1;
  AcDbFullSubentPath* paths = nullptr;

  // A vertex query touches nothing.
  GeomTestEntity ent;
  ent.segment(AcGePoint3d(1, 2, 0), AcGePoint3d(4, 6, 0));
  AcDbPolyline* kept = new AcDbPolyline();
  AcDbPolyline* pline = kept;
  EXPECT_EQ(krv_GetSubentPathsAtGsMarker(&ent, pline, AcDb::kVertexSubentType, 0, AcGePoint3d::kOrigin,
                                         AcGeMatrix3d::kIdentity, numPaths, paths, 0, nullptr, nullptr),
            Acad::eOk);
  EXPECT_EQ(pline, kept);
  EXPECT_EQ(numPaths, -1);

  // A segment: a new two-vertex polyline in place of the one passed.
  const Acad::ErrorStatus es = krv_GetSubentPathsAtGsMarker(&ent, pline, AcDb::kEdgeSubentType, 0,
                                                            AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity, numPaths,
                                                            paths, 0, nullptr, nullptr);
  ASSERT_NE(pline, nullptr);
  EXPECT_EQ(ent.lastRegen, 2);
  ASSERT_EQ(pline->numVerts(), 2u);
  AcGePoint3d p;
  pline->getPointAt(0, p);
  expectNear(p, AcGePoint3d(1, 2, 0));
  pline->getPointAt(1, p);
  expectNear(p, AcGePoint3d(4, 6, 0));
  int expectedPaths = 0;
  AcDbFullSubentPath* expected = nullptr;
  EXPECT_EQ(es, pline->getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, 1, AcGePoint3d::kOrigin,
                                                AcGeMatrix3d::kIdentity, expectedPaths, expected));
  EXPECT_EQ(numPaths, expectedPaths);
  delete[] expected;
  delete[] paths;
  paths = nullptr;

  // An arc of sweep 3pi/2, from the x axis and from 3pi/4 on (its host end
  // angle then lies pi/2 below its start angle): bulge tan(3pi/8).
  for (const double startAngle : {0.0, 3 * kPi / 4}) {
    GeomTestEntity arcEnt;
    const AcGePoint3d centre(3, 3, 0);
    const AcGePoint3d start = centre + AcGeVector3d(2 * std::cos(startAngle), 2 * std::sin(startAngle), 0);
    arcEnt.arc(centre, start, 3 * kPi / 2);
    krv_GetSubentPathsAtGsMarker(&arcEnt, pline, AcDb::kEdgeSubentType, 0, AcGePoint3d::kOrigin,
                                 AcGeMatrix3d::kIdentity, numPaths, paths, 0, nullptr, nullptr);
    delete[] paths;
    paths = nullptr;
    ASSERT_EQ(pline->numVerts(), 2u);
    double bulge = 0.0;
    pline->getBulgeAt(0, bulge);
    EXPECT_NEAR(bulge, std::tan(3 * kPi / 8), 1e-12) << startAngle;
    pline->getPointAt(0, p);
    expectNear(p, start);
    pline->getPointAt(1, p);
    expectNear(p, centre + AcGeVector3d(2 * std::cos(startAngle + 3 * kPi / 2),
                                        2 * std::sin(startAngle + 3 * kPi / 2), 0));
  }

  // A polyline entity that draws nothing under the marker is copied.
  AcDbPolyline source;
  source.addVertexAt(0, AcGePoint2d(0, 0));
  source.addVertexAt(1, AcGePoint2d(5, 0), 0.5);
  source.addVertexAt(2, AcGePoint2d(5, 5));
  krv_GetSubentPathsAtGsMarker(&source, pline, AcDb::kEdgeSubentType, 17, AcGePoint3d::kOrigin,
                               AcGeMatrix3d::kIdentity, numPaths, paths, 0, nullptr, nullptr);
  delete[] paths;
  ASSERT_EQ(pline->numVerts(), 3u);
  double bulge = 0.0;
  pline->getBulgeAt(1, bulge);
  EXPECT_DOUBLE_EQ(bulge, 0.5);
  delete pline;
}
