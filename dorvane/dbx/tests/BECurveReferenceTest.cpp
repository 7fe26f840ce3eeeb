// The structural line's reference geometry: cut from an area contour or an
// axis, following the area, its notifications and its local system.
#include "CurveTestSupport.h"
#include "ReportSource.h"
#include "SystemDbTest.h"
#include "beArea.h"
#include "beAreaEdges.h"
#include "beCurve.h"
#include "beElementProperties.h"
#include "bePluginLinkElement.h"

#include "KRV_VUVTransactionManager.h"
#include "geomAxis.h"

#include "db/dbopen.h"

#include <gtest/gtest.h>

#include <boost/make_shared.hpp>

#include <vector>

namespace {

using krv::ParameterOnCurve;
using krv::be::KRV_BEArea;
using krv::be::KRV_BECurve;
using curvetest::lineSegment;

class TestLine : public KRV_BECurve {
public:
  using KRV_BECurve::getCSParameter;
  using KRV_BECurve::isDisplayCS;
};

// Records the line's normal at the moment it is told of a change.
class RecordingLinkSource : public krv::be::BEPlugin_ElementLinkSource {
public:
  std::vector<AcGeVector3d> normalsSeen;

protected:
  // Reads the normal inside the callback, so normalsSeen gets the value the line still holds at
  // that moment. The reference cast throws std::bad_cast for an owner that is no line.
  void onOwnerChanged(krv::elem::ElementBase& owner, unsigned int) override
  {
    normalsSeen.push_back(dynamic_cast<KRV_BECurve&>(owner).normal());
  }
};

void expectPoint(const AcGePoint3d& actual, const AcGePoint3d& expected, double tol = 1e-9)
{
  EXPECT_LT(actual.distanceTo(expected), tol) << actual.x << " " << actual.y << " " << actual.z;
}

class BECurveReferenceTest : public SystemDbTest {
protected:
  static void SetUpTestSuite()
  {
    SystemDbTest::SetUpTestSuite();
    curvetest::startModule();
    krv::geom::KRV_GeomAxis::rxInit();
    acrxBuildClassHierarchy();
  }

  // The closed contour (0,0)-(3,0)-(3,2)-(0,2)-(0,0) of length 10, or with
  // a vertex at (1,-1) on its first side.
  static void contour(KRV_BEArea& area, bool extraVertex)
  {
    // Clearing first lets a test re-cut an area that is already in the database with the same
    // helper.
    area.clear();
    // The extra vertex replaces the first side of length 3 by two of sqrt(2) and sqrt(5), about
    // 3.650 together. Positions from (3,0) onwards thereby grow by about 0.650, while their points
    // stay where they are.
    if (extraVertex) {
      ASSERT_TRUE(area.appendSegment(lineSegment({0, 0, 0}, {1, -1, 0}), 0));
      ASSERT_TRUE(area.appendSegment(lineSegment({1, -1, 0}, {3, 0, 0}), 0));
    } else {
      ASSERT_TRUE(area.appendSegment(lineSegment({0, 0, 0}, {3, 0, 0}), 0));
    }
    ASSERT_TRUE(area.appendSegment(lineSegment({3, 0, 0}, {3, 2, 0}), 0));
    ASSERT_TRUE(area.appendSegment(lineSegment({3, 2, 0}, {0, 2, 0}), 0));
    // This side ends on the chain's first point, which is why it carries AF_ALLOW_CLOSED while the
    // others pass 0.
    ASSERT_TRUE(area.appendSegment(lineSegment({0, 2, 0}, {0, 0, 0}), KRV_BEArea::AF_ALLOW_CLOSED));
  }
  AcDbObjectId addArea()
  {
    auto* area = new KRV_BEArea;
    contour(*area, false);
    const AcDbObjectId id = append(area);
    area->close();
    return id;
  }
  AcDbObjectId addAxis()
  {
    auto axis = krv::geom::KRV_GeomAxis::create();
    axis->setGeomPoints({{AcGePoint3d(0, 0, 0)}, {AcGePoint3d(20, 0, 0)}});
    axis->common().setData("A", 0.0, 20.0, 20.0, AcGeVector3d::kZAxis, 0);
    const AcDbObjectId id = append(axis.get());
    // release() gives up the smart pointer's hold, since the database now owns the axis, and the
    // object is closed through the raw pointer.
    axis.release()->close();
    return id;
  }
  // A line in the database referencing the element; open for write.
  KRV_BECurve* addLine(KRV_BECurve::ReferenceMode mode, const AcDbObjectId& ref,
                       ParameterOnCurve::Mode paramMode = ParameterOnCurve::M_ABSOLUTE)
  {
    auto* line = new KRV_BECurve;
    append(line);
    line->setReferenceMode(mode);
    line->setReferenceParameterMode(paramMode);
    line->setRefElement(ref);
    return line;
  }
};

// A first position behind the second makes the line run through the contour's start. From 6.5 to 1
// it goes (1.5,2), (0,2), (0,0), (1,0): 1.5 + 2 + 1 = 4.5 in three segments, not the 5.5 of the
// way back.
TEST_F(BECurveReferenceTest, AnAreaLineIsCutFromTheContourBetweenItsPositions)
{
  struct Case {
    ParameterOnCurve::Mode mode;
    double p1, p2;
    AcGePoint3d start, end;
    double length;
    size_t segments;
  };
  // Relative positions are contour parameters, on this contour the
  // distances themselves.
  const Case cases[] = {
      {ParameterOnCurve::M_ABSOLUTE, 2, 5, {2, 0, 0}, {3, 2, 0}, 3, 2},
      {ParameterOnCurve::M_ABSOLUTE, 8, 3, {0, 2, 0}, {3, 0, 0}, 5, 2},
      {ParameterOnCurve::M_RELATIVE, 2, 5, {2, 0, 0}, {3, 2, 0}, 3, 2},
      {ParameterOnCurve::M_RELATIVE, 6.5, 1, {1.5, 2, 0}, {1, 0, 0}, 4.5, 3},
  };
  const AcDbObjectId area = addArea();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.p1 << " " << c.p2);
    KRV_BECurve* line = addLine(KRV_BECurve::REF_AREA, area, c.mode);
    line->setRefParameters(c.p1, c.p2);
    ASSERT_EQ(line->getSegmentCount(), c.segments);
    expectPoint(line->startPoint(), c.start);
    expectPoint(line->endPoint(), c.end);
    EXPECT_NEAR(line->length(), c.length, 1e-9);
    const KRV_BECurve::ReferenceData& r = line->getReferenceData();
    // The lowest flag bit goes together with the remembered end points checked next; the other
    // bits are left open.
    EXPECT_EQ(r.flags & 1u, 1u);
    expectPoint(r.startPoint, c.start);
    expectPoint(r.endPoint, c.end);
    line->close();
  }
}

// Position 4 is 3 along the first side and 1 up the second, so (3,1); position 7 is 2 along the
// third side, so (1,2). Both lie behind the side that changes, so the points must stay and the
// parameters must grow.
TEST_F(BECurveReferenceTest, AnAreaLineKeepsItsPlaceWhenTheContourChanges)
{
  const AcDbObjectId areaId = addArea();
  KRV_BECurve* line = addLine(KRV_BECurve::REF_AREA, areaId);
  line->setRefParameters(4, 7);
  expectPoint(line->startPoint(), {3, 1, 0});
  expectPoint(line->endPoint(), {1, 2, 0});
  const AcDbObjectId lineId = line->objectId();
  // The line is opened for write again below, which fails while it is still open here.
  line->close();

  // A vertex before the line, and the area tells its edge lines.
  {
    KRV_VUVTransactionManager tm(db);
    AcDbObject* object = nullptr;
    ASSERT_EQ(tm.getObject(object, areaId, AcDb::kForWrite, false, false), Acad::eOk);
    KRV_BEArea* area = KRV_BEArea::cast(object);
    ASSERT_TRUE(area);
    contour(*area, true);
    const auto edges = boost::make_shared<krv::be::BEPlugin_AreaEdgeProperties>();
    area->addPlugin(edges);
    edges->add(lineId);
    // Comes after the contour is changed and the line is listed among the edges, so the
    // notification reaches the line with the new contour in place.
    krv::elem::Plugin_ConnectedElements::triggerOwnerChanged(*area, 1);
  }

  // 1.414 + 2.236 - 3 = 0.650, so the parameters become about 4.650 and 7.650.
  const double shift = std::sqrt(2.0) + std::sqrt(5.0) - 3.0;
  ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
  expectPoint(line->startPoint(), {3, 1, 0});
  expectPoint(line->endPoint(), {1, 2, 0});
  EXPECT_NEAR(line->getRefParameter1(), 4 + shift, 1e-9);
  EXPECT_NEAR(line->getRefParameter2(), 7 + shift, 1e-9);

  // With the ends remembered a new parameter gives way to the remembered end.
  line->setRefParameter1(1.0);
  EXPECT_NEAR(line->getRefParameter1(), 4 + shift, 1e-9);
  expectPoint(line->startPoint(), {3, 1, 0});
  line->close();
}

TEST_F(BECurveReferenceTest, AnAxisLineSpansTheClampedStationsAndRefusesAnEmptyRange)
{
  const AcDbObjectId axis = addAxis();
  KRV_BECurve* line = addLine(KRV_BECurve::REF_AXIS, axis);
  // The axis runs from 0 to 20, so -5 is taken as 0 and 30 as 20.
  line->setRefParameters(-5, 30);
  ASSERT_EQ(line->getSegmentCount(), 1u);
  // The axis finds its stations to a millimetre.
  expectPoint(line->startPoint(), {0, 0, 0}, 2e-3);
  expectPoint(line->endPoint(), {20, 0, 0}, 2e-3);

  // Equal parameters fail the strict param2 > param1: the assertion is recorded and the line cut
  // before, about 20 long, stays. The length tolerance is twice that of one end.
  line->setRefParameters(4, 4);
  EXPECT_EQ(curvetest::assertionsNamed(L"m_refData.param2>m_refData.param1"), 1u);
  EXPECT_EQ(lastSourceFile(L"m_refData.param2>m_refData.param1"), "dorvane/dbx/beCurve");
  EXPECT_NEAR(line->length(), 20.0, 4e-3);
  line->close();
}

TEST_F(BECurveReferenceTest, AWrongReferenceLeavesTheSegments)
{
  const AcDbObjectId axis = addAxis();
  // The mode says area while the id names an axis, so no area is found: one assertion, the
  // hand-made segment kept, and flags 0 because no ends were remembered.
  KRV_BECurve* line = addLine(KRV_BECurve::REF_AREA, axis);
  ASSERT_TRUE(line->appendSegment(lineSegment({0, 0, 0}, {1, 0, 0}), 0));
  line->setRefParameters(1, 2);
  EXPECT_EQ(curvetest::assertionsNamed(L"area"), 1u);
  EXPECT_EQ(line->getSegmentCount(), 1u);
  EXPECT_EQ(line->getReferenceData().flags, 0u);
  line->close();
}

TEST_F(BECurveReferenceTest, TheNormalIsPassedOnToTheLinksBeforeItIsStored)
{
  KRV_BECurve line;
  const auto source = boost::make_shared<RecordingLinkSource>();
  line.addPlugin(source);
  line.setNormal(AcGeVector3d(0, 1, 0));
  line.setNormal(AcGeVector3d(0, 0, 2));
  // The first call shows the default normal (0,0,-1), the second the (0,1,0) set before it. The
  // stored vector keeps its length: (0,0,2) is not normalised.
  ASSERT_EQ(source->normalsSeen.size(), 2u);
  EXPECT_EQ(source->normalsSeen[0], AcGeVector3d(0, 0, -1));
  EXPECT_EQ(source->normalsSeen[1], AcGeVector3d(0, 1, 0));
  EXPECT_EQ(line.normal(), AcGeVector3d(0, 0, 2));
}

TEST_F(BECurveReferenceTest, TheLocalSystemSitsAtFortyNinePercent)
{
  auto* line = new TestLine;
  ASSERT_TRUE(line->appendSegment(lineSegment({0, 0, 0}, {10, 0, 0}), 0));
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 0.0;
  // Without a structural system there is none.
  EXPECT_FALSE(line->getCSParameter(origin, x, y, z, size));
  EXPECT_FALSE(line->isDisplayCS());

  link(*line);
  append(line);
  ASSERT_TRUE(line->getCSParameter(origin, x, y, z, size));
  // 49 percent of 10 is 4.9. x follows the line, z is the default normal and y is z cross x:
  // (0,0,-1) x (1,0,0) = (0,-1,0).
  expectPoint(origin, {4.9, 0, 0});
  EXPECT_TRUE(x.isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(y.isEqualTo(AcGeVector3d(0, -1, 0)));
  EXPECT_TRUE(z.isEqualTo(AcGeVector3d(0, 0, -1)));
  krv::settings::Settings& settings = systemOf(*line).visSettings();
  EXPECT_EQ(size, settings.getSize(6));

  settings.setSwitch(1, 0);
  settings.setSwitch(5, 1);
  EXPECT_FALSE(line->isDisplayCS());
  // With these two switches the system is hidden until the line is highlighted, so the property
  // alone turns the answer.
  line->setProperties().setValue<bool>(krv::be::PropId_Highlighted, true);
  EXPECT_TRUE(line->isDisplayCS());
  line->close();
}

}  // namespace
