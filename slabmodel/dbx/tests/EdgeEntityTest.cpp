// Structural edge as an entity: geometry queries on its own vertices and on
// a referenced curve, the constraint number, the line style, explode, erase,
// audit, transform, drawing and listing.
#include "EdgeTestSupport.h"

#include "KRV_CRightClickRx.h"

#include "db/dbaudit.h"
#include "db/dbline.h"
#include "db/dbspline.h"
#include "db/dbtext.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// Fixture for edges that may carry their geometry themselves or take it from another entity. The
// straight edge it builds on has its own vertices at (0, 0, 0) and (10, 0, 0), and the tests place
// referenced curves elsewhere, so that an answer shows which of the two gave it.
class EdgeEntity : public EdgeDbTest {
protected:
  AcDbObjectId addEntity(AcDbEntity* entity)
  {
    entity->setDatabaseDefaults(db);
    return append(entity);
  }

  // Erases through a plain open rather than Opened, so the object has to be closed by hand before
  // a test opens it or an edge that refers to it. The assertions return from this helper only, not
  // from the calling test.
  void erase(const AcDbObjectId& id)
  {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForWrite), Acad::eOk);
    ASSERT_EQ(object->erase(), Acad::eOk);
    object->close();
  }

  // The edge keeps its own two vertices beside the link to the curve, so a query that ignores the
  // link answers along the x axis.
  AcDbObjectId referencing(const AcDbObjectId& curve)
  {
    return addStraightEdge([&](KRV_CStructEdge& e) { e.setIdPolyline(curve); });
  }
};

// Compares each coordinate by itself, so a failure names the axis that is off.
void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-12);
  EXPECT_NEAR(actual.y, expected.y, 1e-12);
  EXPECT_NEAR(actual.z, expected.z, 1e-12);
}

}  // namespace

TEST_F(EdgeEntity, OwnVerticesCarryTheGeometry)
{
  Opened<KRV_CStructEdge> edge(addStraightEdge(), AcDb::kForRead);
  ASSERT_TRUE(edge);
  expectPoint(edge->position1(), AcGePoint3d(0, 0, 0));
  expectPoint(edge->position2(), AcGePoint3d(10, 0, 0));
  // The parameter is a share of the length: 0.25 of 10 gives x = 2.5. Values outside 0 to 1 are
  // held at the nearer end, so 1.5 answers the end and -1 the start.
  const struct {
    double t;
    AcGePoint3d expected;
  } relative[] = {{0.25, {2.5, 0, 0}}, {1.5, {10, 0, 0}}, {-1, {0, 0, 0}}, {1.0, {10, 0, 0}}};
  for (const auto& r : relative) {
    SCOPED_TRACE(r.t);
    expectPoint(edge->position(r.t), r.expected);
  }
  AcGeVector3d x, y, z;
  // For an edge along world x the local axes coincide with the world axes: x runs from the first
  // vertex to the second.
  GetLocalSystem(&*edge, x, y, z);
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d::kYAxis));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d::kZAxis));

  expectPoint(edge->ClosestPointTo(AcGePoint3d(5, 3, 0), false), AcGePoint3d(5, 0, 0));
  EXPECT_NEAR(edge->DistanceTo(AcGePoint3d(5, 3, 0), false), 3.0, 1e-12);
  AcGePoint3d on(5, 0, 0), off(5, 3, 0);
  EXPECT_EQ(edge->IsPointOn(on), 1);
  EXPECT_EQ(edge->IsPointOn(off), 0);
  AcGePoint3d at;
  // Here the argument is a length from the start, not a share: 4.0 gives x = 4.
  EXPECT_EQ(edge->getPointAtDist(4.0, at), Acad::eOk);
  expectPoint(at, AcGePoint3d(4, 0, 0));
}

TEST_F(EdgeEntity, ReferencedCurveCarriesTheGeometry)
{
  // The line runs along y from 5 to 25, clear of the edge's own vertices. Halfway is 5 + 0.5 * 20
  // = 15, which the own vertices could not give.
  const AcDbObjectId line = addEntity(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(0, 25, 0)));
  Opened<KRV_CStructEdge> edge(referencing(line), AcDb::kForRead);
  expectPoint(edge->position1(), AcGePoint3d(0, 5, 0));
  expectPoint(edge->position(0.5), AcGePoint3d(0, 15, 0));
  expectPoint(edge->ClosestPointTo(AcGePoint3d(2, 10, 0), false), AcGePoint3d(0, 10, 0));
  AcDbExtents extents;
  ASSERT_EQ(edge->getGeomExtents(extents), Acad::eOk);
  expectPoint(extents.maxPoint(), AcGePoint3d(0, 25, 0));
}

TEST_F(EdgeEntity, UnsuitableCarriersGiveTheFallbacks)
{
  // A text is no curve: no carrier, but it has extents.
  auto* text = new AcDbText(AcGePoint3d(1, 1, 0), L"label", AcDbObjectId::kNull, 1.0);
  const AcDbObjectId textId = addEntity(text);
  {
    Opened<KRV_CStructEdge> edge(referencing(textId), AcDb::kForRead);
    expectPoint(edge->position1(), AcGePoint3d::kOrigin);
    // The edge's own start is at the origin as well, so the point alone does not prove the
    // fallback; the one message raised for the missing curve does.
    EXPECT_EQ(raised(L"pCurve"), 1);
    AcGePoint3d at(7, 7, 7);
    EXPECT_EQ(edge->getPointAtDist(1.0, at), Acad::eNullObjectPointer);
    AcDbExtents extents;
    EXPECT_EQ(edge->getGeomExtents(extents), Acad::eOk);
    EXPECT_GT(extents.maxPoint().x, 1.0);
  }
  // An erased curve is still the carrier, but the queries that do not open
  // erased entities answer their fallbacks.
  const AcDbObjectId line = addEntity(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(0, 25, 0)));
  const AcDbObjectId edgeId = referencing(line);
  erase(line);
  Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForRead);
  expectPoint(edge->position1(), AcGePoint3d(0, 5, 0));
  // The origin is neither the nearest point on the line, (0, 10, 0), nor the one on the own
  // vertices, (2, 0, 0), so it can only be the fallback.
  expectPoint(edge->ClosestPointTo(AcGePoint3d(2, 10, 0), false), AcGePoint3d::kOrigin);
  // This point lies on the erased line's course, yet counts as not on the edge.
  AcGePoint3d on(0, 10, 0);
  EXPECT_EQ(edge->IsPointOn(on), 0);
}

TEST_F(EdgeEntity, ACurveLinkBackToAnEdgeIsNotFollowedAndAuditClearsIt)
{
  // One edge naming itself, and two naming each other.
  const AcDbObjectId self = addStraightEdge();
  const AcDbObjectId first = addStraightEdge(), second = addStraightEdge();
  // The links are set after all the edges exist, since each pair needs the id of its target. Each
  // edge is closed again before the next is opened.
  for (const auto& link : {std::make_pair(self, self), std::make_pair(first, second), std::make_pair(second, first)}) {
    Opened<KRV_CStructEdge> edge(link.first, AcDb::kForWrite);
    edge->setIdPolyline(link.second);
  }
  for (const AcDbObjectId& id : {self, first}) {
    Opened<KRV_CStructEdge> edge(id, AcDb::kForRead);
    // The edge answers from its own vertices.
    AcDbExtents extents;
    ASSERT_EQ(edge->getGeomExtents(extents), Acad::eOk);
    expectPoint(extents.maxPoint(), AcGePoint3d(10, 0, 0));
    AcGePoint3d at;
    ASSERT_EQ(edge->getPointAtDist(4.0, at), Acad::eOk);
    expectPoint(at, AcGePoint3d(4, 0, 0));
    expectPoint(edge->position2(), AcGePoint3d(10, 0, 0));
    AcDbVoidPtrArray pieces;
    ASSERT_EQ(edge->explode(pieces), Acad::eOk);
    EXPECT_EQ(pieces.length(), 1);
    // The pieces are not in the database, so the test owns them. They are stored as void pointers
    // and need the cast for the right destructor to run.
    for (void* piece : pieces) delete static_cast<AcDbEntity*>(piece);
  }

  // An audit that only checks counts the error but leaves the link as it was, which is why opening
  // the edge for reading is enough here.
  AcDbAuditInfo check(false);
  {
    Opened<KRV_CStructEdge> edge(self, AcDb::kForRead);
    edge->audit(&check);
    EXPECT_EQ(edge->idPolyline(), self);
  }
  EXPECT_EQ(check.numErrors(), 1);
  EXPECT_EQ(check.numFixes(), 0);
  AcDbAuditInfo fix(true);
  // The order matters: when second is audited, first has already lost its link and the circle is
  // broken. It still counts as an error, so what is refused is a link to any edge, not just a
  // closed circle.
  for (const AcDbObjectId& id : {self, first, second}) {
    Opened<KRV_CStructEdge> edge(id, AcDb::kForWrite);
    edge->audit(&fix);
    EXPECT_TRUE(edge->idPolyline().isNull());
  }
  EXPECT_EQ(fix.numErrors(), 3);
  EXPECT_EQ(fix.numFixes(), 3);
  // A curve of the host stays the carrier.
  const AcDbObjectId line = addEntity(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(0, 25, 0)));
  AcDbAuditInfo clean(true);
  Opened<KRV_CStructEdge> carried(referencing(line), AcDb::kForWrite);
  carried->audit(&clean);
  EXPECT_EQ(clean.numErrors(), 0);
  EXPECT_EQ(carried->idPolyline(), line);
}

TEST_F(EdgeEntity, ConstraintNumberComesFromTheConstraintElement)
{
  const AcDbObjectId coupledTo = addStraightEdge([](KRV_CStructEdge& e) { e.SetNr(17); });
  const AcDbObjectId edgeId = addStraightEdge([&](KRV_CStructEdge& e) { e.setConstraint(coupledTo, 0); });
  {
    Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForWrite);
    // The constraint holds only the id of its target; this call fetches the target's number, 17,
    // into the coupled number.
    edge->SetConstrEdgeId();
    EXPECT_EQ(edge->getCoupled(), 17);
  }
  const AcDbObjectId erasedTo = addStraightEdge([](KRV_CStructEdge& e) { e.SetNr(18); });
  erase(erasedTo);
  Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForWrite);
  edge->setConstraint(erasedTo, 0);
  edge->SetConstrEdgeId();
  // An erased target gives no number: 18 is not taken and the 17 from the earlier call stays.
  EXPECT_EQ(edge->getCoupled(), 17);
}

TEST_F(EdgeEntity, StyleFollowsTheBeddingAndReachesTheReferencedCurve)
{
  const AcDbObjectId layer = addLayer(L"Edges", false);
  const AcDbObjectId line = addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  const AcDbObjectId edgeId = referencing(line);
  {
    Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForWrite);
    ASSERT_EQ(edge->setLayer(layer), Acad::eOk);
    edge->setColorIndex(3);
    T_BEDDING bedding;
    // One bedding value above zero is enough to halve the linetype scale; a default bedding brings
    // it back to 1.0.
    bedding.value[0] = 0.01;
    edge->setElementBedding(bedding);
    edge->setStyle();
    EXPECT_EQ(edge->linetypeScale(), 0.5);
    edge->setElementBedding(T_BEDDING());
    edge->setStyle();
    EXPECT_EQ(edge->linetypeScale(), 1.0);
  }
  // The line is opened only after the edge's block has ended, as setStyle has to write the layer
  // and colour into it. Both values were set on the edge alone.
  Opened<AcDbLine> curve(line, AcDb::kForRead);
  EXPECT_EQ(curve->layerId(), layer);
  EXPECT_EQ(curve->colorIndex(), 3);
}

TEST_F(EdgeEntity, SetPropWSetsTheBulgeOnlyWhenNotZero)
{
  Opened<KRV_CStructEdge> edge(addStraightEdge(), AcDb::kForWrite);
  edge->SetPropW(0, 0, 0, 0, 0, 0, 0, 0.5);
  double bulge = 0;
  long code, group, section;
  double value, spring, torsion, axial;
  edge->GetPropW(code, group, section, value, spring, torsion, axial, &bulge);
  EXPECT_EQ(bulge, 0.5);
  // A bulge of zero means "leave it as it is", so a bulge of 0.5 survives this call and cannot be
  // cleared through it.
  edge->SetPropW(0, 0, 0, 0, 0, 0, 0, 0.0);
  edge->GetPropW(code, group, section, value, spring, torsion, axial, &bulge);
  EXPECT_EQ(bulge, 0.5);
}

TEST_F(EdgeEntity, BeddingInZCountsAboveTheTolerance)
{
  // The limit itself is excluded: 1e-9 counts as bedding, exactly 1e-10 does not.
  for (const double v9 : {1e-9, 1e-10}) {
    KRV_CStructEdge edge;
    T_BEDDING bedding;
    bedding.value[8] = v9;
    edge.setElementBedding(bedding);
    EXPECT_EQ(edge.hasBeddingInZ(), v9 > 1e-10) << v9;
  }
  KRV_CStructEdge coded;
  // The support code suffices by itself, as this edge has no bedding values set.
  coded.setConstraintSupportCode(0x200);
  EXPECT_TRUE(coded.hasBeddingInZ());
}

TEST_F(EdgeEntity, ExplodeCopiesAReferencedSplineOntoTheEdgesLayer)
{
  const AcDbObjectId layer = addLayer(L"Beams", false);
  AcGePoint3dArray points;
  points.append(AcGePoint3d(0, 0, 0));
  points.append(AcGePoint3d(1, 2, 0));
  points.append(AcGePoint3d(3, 1, 0));
  points.append(AcGePoint3d(4, 4, 0));
  const AcDbObjectId spline = addEntity(new AcDbSpline(points));
  const AcDbObjectId edgeId = addStraightEdge([&](KRV_CStructEdge& e) {
    e.setIdPolyline(spline);
    e.setLayer(layer);
  });
  Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForRead);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(edge->explode(pieces), Acad::eOk);
  ASSERT_EQ(pieces.length(), 1);
  // The copy belongs to the caller and is not in the database, hence the owning pointer. The cast
  // gives null if the piece is of another class, which the next check catches.
  std::unique_ptr<AcDbSpline> copy(AcDbSpline::cast(static_cast<AcRxObject*>(pieces[0])));
  ASSERT_TRUE(copy);
  // The layer comes from the edge, while the shape below must match the spline point by point.
  EXPECT_EQ(copy->layerId(), layer);
  Opened<AcDbSpline> original(spline, AcDb::kForRead);
  ASSERT_TRUE(original);
  ASSERT_EQ(copy->numControlPoints(), original->numControlPoints());
  for (int i = 0; i < copy->numControlPoints(); ++i) {
    AcGePoint3d a, b;
    copy->getControlPointAt(i, a);
    original->getControlPointAt(i, b);
    EXPECT_TRUE(a.isEqualTo(b)) << i;
  }
}

TEST_F(EdgeEntity, EraseAuditAndDrawWithoutExtensions)
{
  // The listener has to exist before the erase, or the notice would go uncounted.
  LoadsNotices notices;
  const AcDbObjectId edgeId = addStraightEdge();
  {
    Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForWrite);
    EXPECT_EQ(edge->erase(true), Acad::eOk);
    EXPECT_EQ(notices.erased, 1);
  }
  {
    // The last argument lets an erased object be opened, without which it could not be brought
    // back.
    Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForWrite, true);
    EXPECT_EQ(edge->erase(false), Acad::eOk);
    EXPECT_EQ(notices.unerased, 1);
    // A null audit info is answered with an error status, and a null drawing context with true,
    // neither being dereferenced.
    EXPECT_EQ(edge->audit(nullptr), Acad::eAuditFailed);
    EXPECT_TRUE(edge->worldDraw(nullptr));
  }
}

TEST_F(EdgeEntity, TransformMovesOnlyTheEdgesOwnVertices)
{
  const AcDbObjectId line = addEntity(new AcDbLine(AcGePoint3d(0, 5, 0), AcGePoint3d(0, 25, 0)));
  const AcDbObjectId edgeId = addStraightEdge([&](KRV_CStructEdge& e) { e.setIdPolyline(line); });
  {
    Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForWrite);
    EXPECT_EQ(edge->transformBy(AcGeMatrix3d::translation(AcGeVector3d(1, 1, 0))),
              Acad::eOk);
    AcGePoint3d first;
    // Reads the stored vertex directly; position1 would answer from the referenced line and hide
    // the move.
    edge->getPointAt(0, first);
    expectPoint(first, AcGePoint3d(1, 1, 0));
  }
  Opened<AcDbLine> curve(line, AcDb::kForRead);
  expectPoint(curve->startPoint(), AcGePoint3d(0, 5, 0));
}

TEST_F(EdgeEntity, ListingPadsItsLabels)
{
  const AcDbObjectId edgeId = addStraightEdge([](KRV_CStructEdge& e) {
    e.SetName(L"E1");
    e.SetNr(4);
    e.SetIpaIpe(3, 7);
  });
  Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForRead);
  for (const int wide : {0, 1}) {
    plat::messageSink().clear();
    edge->InfoList(wide);
    // Labels are padded to a column of 20, or 28 in the wide form: "Description" has 11 characters
    // and gets 9 or 17 blanks. The literal blank counts below follow the same sum, as 18 + 2 and
    // 18 + 10 for "Support conditions".
    const std::wstring pad(wide ? 28 - 11 : 20 - 11, L' ');
    const std::wstring expected = L"Description" + pad + L"E1    Number 4\n" + L"Number" +
                                  std::wstring(wide ? 22 : 14, L' ') + L" Startpoint3    Endpoint 7\n" +
                                  L"Support conditions" + std::wstring(wide ? 10 : 2, L' ') + L"unsupported\n" +
                                  L"Groupnumber beams" + std::wstring(wide ? 11 : 3, L' ') + L"0\n";
    EXPECT_EQ(plat::messageSink().commandLineText(), expected) << wide;
  }
  plat::messageSink().clear();
  edge->Dump();
  // Searching backwards from position 0 can match only at the very start, so this tests the prefix
  // and leaves out the object id, whose value is not fixed.
  EXPECT_EQ(plat::messageSink().commandLineText().rfind(L"\n    edge  4  count  0  objectId ", 0), 0u);
}

TEST_F(EdgeEntity, EndPointCountsRiseAndFall)
{
  const AcDbObjectId start = addStructPoint(0), end = addStructPoint(3);
  const AcDbObjectId edgeId = addStraightEdge([&](KRV_CStructEdge& e) {
    e.SetIdPt0(start);
    e.SetIdPt1(end);
  });
  {
    Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForRead);
    edge->PointRefsPlus();
  }
  EXPECT_EQ(countOf(start), 1);
  EXPECT_EQ(countOf(end), 4);
  // Two decrements follow one increment: the end goes 4, 3, 2, while the start goes 1, 0 and then
  // stays at 0 instead of falling to -1.
  for (int i = 0; i < 2; ++i) {
    Opened<KRV_CStructEdge> edge(edgeId, AcDb::kForRead);
    edge->PointRefsMinus();
  }
  EXPECT_EQ(countOf(start), 0);
  EXPECT_EQ(countOf(end), 2);
  // Erasing the edge leaves the counts alone; a point named twice counts twice.
  erase(edgeId);
  EXPECT_EQ(countOf(end), 2);
  const AcDbObjectId loop = addStraightEdge([&](KRV_CStructEdge& e) {
    e.SetIdPt0(end);
    e.SetIdPt1(end);
  });
  {
    Opened<KRV_CStructEdge> edge(loop, AcDb::kForRead);
    edge->PointRefsPlus();
  }
  EXPECT_EQ(countOf(end), 4);
}

TEST_F(EdgeEntity, ConstraintToAStructuralPoint)
{
  // The number of a point is taken just as that of an edge, so a constraint may name either class.
  auto* point = new KRV_CStructPoint();
  point->setDatabaseDefaults(db);
  point->SetNr(17);
  const AcDbObjectId pointId = append(point);
  Opened<KRV_CStructEdge> edge(addStraightEdge([&](KRV_CStructEdge& e) { e.setConstraint(pointId, 0); }),
                               AcDb::kForWrite);
  edge->SetConstrEdgeId();
  EXPECT_EQ(edge->getCoupled(), 17);
}

TEST_F(EdgeEntity, ExplodeAndListOtherReferencedCurves)
{
  const AcDbObjectId line = addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  Opened<KRV_CStructEdge> edge(referencing(line), AcDb::kForRead);
  AcDbVoidPtrArray own, pieces;
  Acad::ErrorStatus lineStatus = Acad::eOk;
  {
    Opened<AcDbLine> curve(line, AcDb::kForRead);
    lineStatus = curve->explode(own);
  }
  // The line's own explode sets the expected status and count, so the test holds whatever the host
  // answers for a line: the edge has to pass that on unchanged.
  EXPECT_EQ(edge->explode(pieces), lineStatus);
  EXPECT_EQ(pieces.length(), own.length());
  for (AcDbVoidPtrArray* set : {&own, &pieces})
    for (int i = 0; i < set->length(); ++i) delete static_cast<AcDbObject*>((*set)[i]);

  // A referenced line lists nothing of its own: the listing starts with the edge's lines.
  plat::messageSink().clear();
  edge->list();
  EXPECT_EQ(plat::messageSink().commandLineText().rfind(L"Description", 0), 0u);
}
