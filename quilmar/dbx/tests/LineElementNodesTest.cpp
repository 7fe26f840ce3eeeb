// The line element between its nodes: two-sided links, its local
// coordinate system, reversing, turning and the batch orientation.
#include "LineElementTestSupport.h"

#include "ge/gemat3d.h"

#include <cmath>

namespace {

class LineNodes : public LineDbTest {};

bool same(const AcGeVector3d& a, const AcGeVector3d& b)
{
  return a.isEqualTo(b, AcGeTol());
}

struct Axes {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
};

Axes axesOf(const AcDbObjectId& id)
{
  Opened<KRV_CQuilmarLinear> e(id, AcDb::kForRead);
  Axes a;
  e->getLocalCoordinateSystem(a.origin, a.x, a.y, a.z);
  return a;
}

AcArray<AcDbObjectId> idsOf(std::initializer_list<AcDbObjectId> ids)
{
  AcArray<AcDbObjectId> array;
  for (const AcDbObjectId& id : ids) array.append(id);
  return array;
}

}  // namespace

TEST_F(LineNodes, NodesKnowTheirElementAndAnAutomaticNodeLeftAloneGoes)
{
  const AcDbObjectId a = addNode(AcGePoint3d(0, 0, 0));
  const AcDbObjectId b = addNode(AcGePoint3d(4, 0, 0));
  const AcDbObjectId automatic = addNode(AcGePoint3d(2, 2, 0), true);
  const AcDbObjectId id = addElement<KRV_CQuilmarTruss>(a, automatic);
  EXPECT_EQ(membersOf(a), KRV_CWzqNode::ConMembers{id});
  EXPECT_EQ(membersOf(automatic), KRV_CWzqNode::ConMembers{id});
  {
    Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
    EXPECT_TRUE(truss->getEndPoint().isEqualTo(AcGePoint3d(2, 2, 0)));
    // Not a node: nothing changes.
    EXPECT_EQ(truss->setEndNode(addPoint(), true), Acad::eInvalidInput);
    EXPECT_EQ(truss->getEndNodeId(), automatic);
    // The same node without update touches nothing.
    EXPECT_EQ(truss->setEndNode(automatic, false), Acad::eOk);
    EXPECT_EQ(truss->setEndNode(b, false), Acad::eOk);
    EXPECT_TRUE(truss->getEndPoint().isEqualTo(AcGePoint3d(2, 2, 0)));
    EXPECT_EQ(truss->setEndNode(b, true), Acad::eOk);
    EXPECT_TRUE(truss->getEndPoint().isEqualTo(AcGePoint3d(4, 0, 0)));
    EXPECT_DOUBLE_EQ(truss->length(), 4.0);
  }
  EXPECT_EQ(membersOf(b), KRV_CWzqNode::ConMembers{id});
  AcDbObject* gone = nullptr;
  EXPECT_EQ(acdbOpenAcDbObject(gone, automatic, AcDb::kForRead), Acad::eWasErased);

  {
    Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
    UndoRunning undo;
    EXPECT_EQ(truss->setStartNode(b, true), Acad::eOk);
    EXPECT_EQ(truss->getStartNodeId(), a);
  }
  // Replacing a node the element uses at both ends replaces only the start.
  const AcDbObjectId c = addNode(AcGePoint3d(0, 3, 0));
  {
    Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
    truss->setStartNode(b, true);
    truss->replaceReferencesToNode(b, c);
    EXPECT_EQ(truss->getStartNodeId(), c);
    EXPECT_EQ(truss->getEndNodeId(), b);
  }
  EXPECT_TRUE(membersOf(a).empty());
}

TEST_F(LineNodes, LocalSystemKeepsAUnitNormalPerpendicularToTheAxis)
{
  // A normal along the axis gives way to a perpendicular of it.
  const AcDbObjectId vertical = addElement<KRV_CQuilmarCable>(AcGePoint3d(1, 1, 0), AcGePoint3d(1, 1, 5));
  const Axes v = axesOf(vertical);
  EXPECT_TRUE(v.origin.isEqualTo(AcGePoint3d(1, 1, 0)));
  EXPECT_TRUE(same(v.x, AcGeVector3d::kZAxis));
  EXPECT_TRUE(v.z.isPerpendicularTo(v.x));
  EXPECT_NEAR(v.z.length(), 1.0, 1e-12);
  EXPECT_TRUE(same(v.y, v.z.crossProduct(v.x)));
  {
    Opened<KRV_CQuilmarLinear> e(vertical, AcDb::kForRead);
    EXPECT_TRUE(e->normal().isPerpendicularTo(AcGeVector3d::kZAxis));
    EXPECT_TRUE(e->getPointOnLine(0.5).isEqualTo(AcGePoint3d(1, 1, 2.5)));
  }

  // A slanted element keeps the part of its normal across the axis.
  const AcDbObjectId slanted = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(3, 0, 4));
  const Axes s = axesOf(slanted);
  EXPECT_TRUE(same(s.x, AcGeVector3d(0.6, 0, 0.8)));
  EXPECT_TRUE(same(s.z, AcGeVector3d(-0.8, 0, 0.6)));
  EXPECT_TRUE(same(s.y, AcGeVector3d(0, 1, 0)));

  // Start equal to end, or a node missing: the normal stays.
  PlainLinear lone;
  lone.setNormal(AcGeVector3d(0, 1, 1).normal());
  lone.updateLocalCoordinateSystem();
  EXPECT_TRUE(same(lone.normal(), AcGeVector3d(0, 1, 1).normal()));
}

TEST_F(LineNodes, TurnAroundFlipsZInAPlanarSystemElseY)
{
  struct Case {
    int iprob;
    AcGeVector3d y, z;
  };
  for (const Case& c : {Case{10, AcGeVector3d(0, 1, 0), AcGeVector3d(0, 0, -1)},
                        Case{35, AcGeVector3d(0, -1, 0), AcGeVector3d(0, 0, 1)}}) {
    SCOPED_TRACE(c.iprob);
    setSystemType(c.iprob);
    const AcDbObjectId a = addNode(AcGePoint3d(0, 0, 0));
    const AcDbObjectId b = addNode(AcGePoint3d(5, 0, 0));
    const AcDbObjectId id = addElement<KRV_CQuilmarTruss>(a, b);
    {
      Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
      EXPECT_EQ(truss->turnAround(), Acad::eOk);
      EXPECT_EQ(truss->getStartNodeId(), b);
      EXPECT_TRUE(truss->getStartPoint().isEqualTo(AcGePoint3d(5, 0, 0)));
    }
    const Axes t = axesOf(id);
    EXPECT_TRUE(same(t.x, -AcGeVector3d::kXAxis));
    EXPECT_TRUE(same(t.y, c.y));
    EXPECT_TRUE(same(t.z, c.z));
    EXPECT_EQ(membersOf(a), KRV_CWzqNode::ConMembers{id});
    EXPECT_EQ(membersOf(b), KRV_CWzqNode::ConMembers{id});
    TearDown();
    SetUp();
  }

  // Without a structural system nothing turns.
  KRV_CQuilmarTruss loose;
  EXPECT_EQ(loose.turnAround(), Acad::eInvalidInput);
  EXPECT_EQ(raised(L"system"), 1);
}

TEST_F(LineNodes, RotationTurnsYAndZAboutTheAxis)
{
  const AcDbObjectId id = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(2, 0, 0));
  {
    Opened<KRV_CQuilmarTruss> truss(id, AcDb::kForWrite);
    EXPECT_EQ(truss->rotateAboutLocalXAxis(M_PI / 2), Acad::eOk);
  }
  const Axes t = axesOf(id);
  EXPECT_TRUE(same(t.y, AcGeVector3d(0, 0, 1)));
  EXPECT_TRUE(same(t.z, AcGeVector3d(0, -1, 0)));
}

TEST_F(LineNodes, BatchOperationsOrientEachLineElement)
{
  const AcDbObjectId id = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  const AcDbObjectId other = addPoint();
  auto normal = [&] {
    Opened<KRV_CQuilmarLinear> e(id, AcDb::kForRead);
    return e->normal();
  };
  const AcArray<AcDbObjectId> ids = idsOf({other, id});

  EXPECT_EQ(KRV_CQuilmarLinear::invertY(AcArray<AcDbObjectId>()), Acad::eOk);
  EXPECT_EQ(KRV_CQuilmarLinear::invertY(ids), Acad::eOk);
  EXPECT_TRUE(same(normal(), -AcGeVector3d::kZAxis));
  EXPECT_EQ(KRV_CQuilmarLinear::invertZ(ids), Acad::eOk);
  EXPECT_TRUE(same(normal(), AcGeVector3d::kZAxis));

  EXPECT_EQ(KRV_CQuilmarLinear::setYDirection(ids, AcGeVector3d(0, 0, 3)), Acad::eOk);
  EXPECT_TRUE(same(normal(), AcGeVector3d(0, -1, 0)));
  EXPECT_EQ(KRV_CQuilmarLinear::setZDirection(ids, AcGeVector3d(1, 0, 1)), Acad::eOk);
  EXPECT_TRUE(same(normal(), AcGeVector3d::kZAxis));
  EXPECT_EQ(KRV_CQuilmarLinear::setYDirectionTowardsPoint(ids, AcGePoint3d(2, 5, 0)), Acad::eOk);
  EXPECT_TRUE(same(normal(), AcGeVector3d::kZAxis));
  EXPECT_EQ(KRV_CQuilmarLinear::setZDirectionTowardsPoint(ids, AcGePoint3d(2, 5, 0)), Acad::eOk);
  EXPECT_TRUE(same(normal(), AcGeVector3d(0, 1, 0)));

  // Points at the midpoint or on the axis past it leave the element as it is;
  // so does a direction along the axis, which would give no normal.
  recorder.raised().clear();
  EXPECT_EQ(KRV_CQuilmarLinear::setYDirectionTowardsPoint(ids, AcGePoint3d(2, 0.00005, 0)), Acad::eOk);
  EXPECT_EQ(KRV_CQuilmarLinear::setZDirectionTowardsPoint(ids, AcGePoint3d(9, 0, 0)), Acad::eOk);
  EXPECT_TRUE(recorder.raised().empty());
  EXPECT_EQ(KRV_CQuilmarLinear::setYDirection(ids, AcGeVector3d(-2, 0, 0)), Acad::eOk);
  EXPECT_EQ(KRV_CQuilmarLinear::setZDirection(ids, AcGeVector3d(3, 0, 0)), Acad::eOk);
  EXPECT_EQ(KRV_CQuilmarLinear::setZDirectionTowardsPoint(ids, AcGePoint3d(-9, 0, 0)), Acad::eOk);
  EXPECT_EQ(raised(L"!normal.isZeroLength()"), 3);
  EXPECT_TRUE(same(normal(), AcGeVector3d(0, 1, 0)));
  EXPECT_EQ(KRV_CQuilmarLinear::setZDirection(ids, AcGeVector3d()), Acad::eOk);
  EXPECT_EQ(raised(L"zDir.isZeroLength() == Adesk::kFalse"), 1);

  EXPECT_EQ(KRV_CQuilmarLinear::rotateAboutLocalXAxis(ids, M_PI), Acad::eOk);
  EXPECT_TRUE(same(normal(), AcGeVector3d(0, -1, 0)));
  setSystemType(35);
  EXPECT_EQ(KRV_CQuilmarLinear::invertX(ids), Acad::eOk);
  Opened<KRV_CQuilmarLinear> e(id, AcDb::kForRead);
  EXPECT_TRUE(e->getStartPoint().isEqualTo(AcGePoint3d(4, 0, 0)));
}

TEST_F(LineNodes, PointsOnTheLineAndIdenticalElements)
{
  KRV_CQuilmarTruss a;
  a.setStartPoint(AcGePoint3d(0, 0, 0));
  a.setEndPoint(AcGePoint3d(2, 0, 0));
  EXPECT_TRUE(a.getPointOnLine(2).isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(recorder.raised().empty());
  EXPECT_TRUE(a.getPointOnLine(-0.5).isEqualTo(AcGePoint3d(-1, 0, 0)));
  ASSERT_EQ(raised(L"ratio >= 0 && (1. - ratio) <= 1e7"), 1);
  EXPECT_EQ(recorder.raised().back().values.count(L"ratio"), 1u);

  KRV_CQuilmarCable b;
  b.setStartPoint(AcGePoint3d(2.001, 0, 0));
  b.setEndPoint(AcGePoint3d(0, 0, 0));
  EXPECT_TRUE(a.isGeometricallyIdenticalTo(&b, 0.01));
  EXPECT_FALSE(a.isGeometricallyIdenticalTo(&b, 0.0001));
  b.setEndPoint(AcGePoint3d(0, 1, 0));
  EXPECT_FALSE(a.isGeometricallyIdenticalTo(&b, 0.01));
}

TEST_F(LineNodes, SplitPieceTakesTheSourcesNormalAndRodValues)
{
  const AcDbObjectId source = addElement<KRV_CQuilmarTruss>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  const AcDbObjectId cable = addElement<KRV_CQuilmarCable>(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 0, 0));
  auto setUp = [](KRV_CQuilmarRod& rod) {
    rod.setNormal(AcGeVector3d(0, 1, 1).normal());
    rod.setCrossSectionIndex(7);
    rod.setPrestressForce(3.5);
  };
  setUp(*Opened<KRV_CQuilmarTruss>(source, AcDb::kForWrite));
  setUp(*Opened<KRV_CQuilmarCable>(cable, AcDb::kForWrite));
  struct SplitProbe : KRV_CQuilmarTruss {
    using KRV_CQuilmarTruss::onHasBeenSplit;
  };
  SplitProbe piece;
  piece.setStartPoint(AcGePoint3d(0, 0, 0));
  piece.setEndPoint(AcGePoint3d(0, 0, 2));
  // Along the piece the source's normal would vanish: orientToGravity, which
  // without an extension changes nothing.
  EXPECT_EQ(piece.onHasBeenSplit(source, AcGePoint3d()), Acad::eOk);
  EXPECT_EQ(piece.getCrossSectionIndex(), 7u);
  EXPECT_EQ(piece.getPrestressForce(), 3.5);
  piece.setEndPoint(AcGePoint3d(2, 0, 0));
  EXPECT_EQ(piece.onHasBeenSplit(source, AcGePoint3d()), Acad::eOk);
  EXPECT_TRUE(same(piece.normal(), AcGeVector3d(0, 1, 1).normal()));

  SplitProbe other;
  other.setStartPoint(AcGePoint3d(0, 0, 0));
  other.setEndPoint(AcGePoint3d(2, 0, 0));
  EXPECT_EQ(other.onHasBeenSplit(cable, AcGePoint3d()), Acad::eInvalidInput);
  EXPECT_EQ(other.getCrossSectionIndex(), 1u);
  EXPECT_TRUE(same(other.normal(), AcGeVector3d(0, 1, 1).normal()));
  EXPECT_EQ(other.onHasBeenSplit(addPoint(), AcGePoint3d()), Acad::eInvalidInput);

  // Copies take the values of the same class only, after the link.
  KRV_CQuilmarTruss target;
  {
    Opened<KRV_CQuilmarCable> from(cable, AcDb::kForRead);
    EXPECT_EQ(target.copyPropertiesFrom(*from, 0), Acad::eInvalidInput);
  }
  EXPECT_EQ(target.getCrossSectionIndex(), 1u);
  {
    Opened<KRV_CQuilmarTruss> from(source, AcDb::kForRead);
    EXPECT_EQ(target.copyPropertiesFrom(*from, 0), Acad::eOk);
    EXPECT_EQ(target.getCrossSectionIndex(), 7u);
    target.setCrossSectionIndex(2);
    UndoRunning undo;
    EXPECT_EQ(target.copyPropertiesFrom(*from, 0), Acad::eOk);
    EXPECT_EQ(target.getCrossSectionIndex(), 2u);
  }
}
