// The geometry loads hand to exports: their own values along the curve, at
// most 63 points with both ends kept, and the covered piece of the element
// curve for a projected line load.
#include "LoadTestSupport.h"

#include "geomSegmentedCurve.h"

#include "db/dbline.h"
#include "io/drawingfile.h"
#include "rx/rxdlinkr.h"
#include "rx/rxregsvc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using namespace loadtest;

// The document sample: a drawing with the structural system "VAVAZ".
class LoadExportTest : public BaseDbTest {
protected:
  void SetUp() override
  {
    BaseDbTest::SetUp();
    // The database made by the base class goes first, because db is pointed at a new one below.
    destroyDatabase(db);
    // The module and the classes are registered before the drawing is read, since objects of an
    // unregistered class would come in as proxies. The class hierarchy is built after the last
    // rxInit so that it takes in the new classes.
    ASSERT_TRUE(acrxDynamicLinker->loadModule(L"zodazav201_x64.dbx", false, false));
    krv::geom::KRV_GeomCurve::rxInit();
    krv::geom::KRV_SegmentedCurve::rxInit();
    KRV_TestLoadElement::rxInit();
    acrxBuildClassHierarchy();
    const char* sourceDir = std::getenv("KRV_SOURCE_DIR");
    const std::string sample =
        std::string(sourceDir ? sourceDir : KRV_SOURCE_DIR_DEFAULT) + "/samples/document.krvdwg";
    // Built without default contents and without a document, as a database must be that a drawing
    // file is read into.
    db = new AcDbDatabase(false, true);
    ASSERT_EQ(plat::readDrawingFile(db, std::wstring(sample.begin(), sample.end()).c_str()), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }

  // An element of the system carrying the load, in model space.
  AcDbObjectId addElement(krv::elem::ElementBase::IPlugin* load)
  {
    auto* ent = new KRV_TestLoadElement;
    ent->setDatabaseDefaults(db);
    // The name ties the element to the system in the sample drawing. Without a system a load
    // exports nothing, as the last test shows.
    ent->setNodDatabaseId(AcDbObjectId::kNull, L"VAVAZ");
    ent->addPlugin(load);
    return addToModelSpace(db, ent);
  }
  // Load selects the plugin by its class. The vertices are returned by value, so they stay valid
  // after the element is closed again.
  template <class Load>
  krv::elem::GenericLoad::Vertices exported(const AcDbObjectId& id)
  {
    Opened<KRV_TestLoadElement> open(id, AcDb::kForRead);
    return open->getPlugin<Load>()->getVerticesForExport();
  }
};

// The factor 1 + i % 3 stretches x by 1, 2, 3 in turn, so the points are unevenly spaced. Of the
// 100 points 37 have to go, but never the first or the last.
TEST_F(LoadExportTest, AtMost63PointsWithBothEnds)
{
  auto* area = new AreaLoad;
  krv::elem::GenericLoad::Vertices vertices;
  // 100 corners: an approximation of 100 points (the closing one is not repeated).
  for (int i = 0; i < 100; ++i)
    vertices.push_back(vertex(AcGePoint3d(std::cos(i * M_PI / 50) * (1 + i % 3), std::sin(i * M_PI / 50), 0), 7));
  area->setVertices(vertices);
  area->onUpdateVisualisationGeometry();
  const AcDbObjectId id = addElement(area);
  const krv::elem::GenericLoad::Vertices out = exported<AreaLoad>(id);
  EXPECT_TRUE(AssertionRecorder::raised().empty());
  ASSERT_EQ(out.size(), 63u);
  EXPECT_TRUE(out.front().pt.isEqualTo(vertices.front().pt));
  EXPECT_TRUE(out.back().pt.isEqualTo(vertices.back().pt));
  for (const auto& v : out) {
    EXPECT_EQ(v.value, 7.0);  // the load's own value, never scaled
    // The exported points are marked as plain points and carry no text, whatever the load's own
    // vertices hold.
    EXPECT_EQ(v.posSource, krv::elem::GenericLoad::PS_POINT);
    EXPECT_TRUE(v.text.empty());
  }
}

TEST_F(LoadExportTest, OfEquallyShortPairsTheEarlierLosesItsLaterPoint)
{
  // 64 corners one unit apart around a square of 16: one point too many.
  krv::elem::GenericLoad::Vertices vertices;
  // Point i lies on side i / 16 at step i % 16: i = 17 gives (16, 1, 0). The last one, i = 63, is
  // (0, 1, 0), so the closing distance is one unit as well and no pair is shorter than another.
  for (int i = 0; i < 64; ++i) {
    const int side = i / 16, step = i % 16;
    const AcGePoint3d corners[4] = {{0, 0, 0}, {16, 0, 0}, {16, 16, 0}, {0, 16, 0}};
    const AcGeVector3d along[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}};
    vertices.push_back(vertex(corners[side] + step * along[side], 1));
  }
  auto* area = new AreaLoad;
  area->setVertices(vertices);
  area->onUpdateVisualisationGeometry();
  const krv::elem::GenericLoad::Vertices out = exported<AreaLoad>(addElement(area));
  ASSERT_EQ(out.size(), 63u);
  EXPECT_TRUE(out[0].pt.isEqualTo(vertices[0].pt));
  // The first pair, points 0 and 1, is chosen among the equals and loses point 1. Point 2
  // therefore moves up to index 1.
  EXPECT_TRUE(out[1].pt.isEqualTo(vertices[2].pt));
  EXPECT_TRUE(out.back().pt.isEqualTo(vertices.back().pt));
}

// The element runs along y = 0 and the load along y = 5, so the expected points can only come from
// the element's curve.
TEST_F(LoadExportTest, AProjectedLoadExportsTheCoveredPieceOfItsElement)
{
  auto* curve = new krv::geom::KRV_SegmentedCurve;
  curve->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(
                           boost::shared_ptr<AcDbCurve>(new AcDbLine({0, 0, 0}, {8, 0, 0}))),
                       0);
  const AcDbObjectId element = addToModelSpace(db, curve);
  const struct {
    double first, second;
    AcGePoint3d from, to;
  } cases[] = {{0.25, 0.75, {2, 0, 0}, {6, 0, 0}}, {-0.5, 1.5, {0, 0, 0}, {8, 0, 0}}};
  for (const auto& c : cases) {
    auto* load = new LineLoad;
    load->setType(17);
    load->setVertices({vertex({0, 5, 0}, 3), vertex({1, 5, 0}, 3)});
    // The positions are set on the load's own vertices after setVertices, which would replace
    // them.
    load->getVerticesForWrite()[0].param.s = c.first;
    load->getVerticesForWrite()[1].param.s = c.second;
    load->onUpdateVisualisationGeometry();
    load->setElement(element);
    const krv::elem::GenericLoad::Vertices out = exported<LineLoad>(addElement(load));
    ASSERT_EQ(out.size(), 2u) << c.first;
    EXPECT_TRUE(out.front().pt.isEqualTo(c.from)) << c.first;
    EXPECT_TRUE(out.back().pt.isEqualTo(c.to)) << c.first;
    EXPECT_EQ(out.front().value, 3.0);
  }
  // An element that is no segmented curve: the load's own curve.
  auto* load = new LineLoad;
  load->setType(17);
  load->setVertices({vertex({0, 5, 0}, 3), vertex({1, 5, 0}, 3)});
  load->onUpdateVisualisationGeometry();
  // The bound object is a load element, not a curve, so the export reports it and falls back on
  // the load's own line.
  load->setElement(addElement(new PointLoad));
  const krv::elem::GenericLoad::Vertices out = exported<LineLoad>(addElement(load));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_TRUE(out.back().pt.isEqualTo(AcGePoint3d(1, 5, 0)));
  // The counts cover the whole test, so they also show that the two projected cases above reported
  // nothing.
  EXPECT_EQ(countRaised(L"refCrv"), 1);
  EXPECT_EQ(countRaised(L"tempCurveForProjectedLoads.get()"), 1);
}

TEST_F(LoadExportTest, NothingForPointLoadsOrWithoutSystem)
{
  // This load is in the system, so its empty result comes from being a point load, not from a
  // missing system.
  auto* point = new PointLoad;
  point->setVertices({vertex({0, 0, 0}, 1)});
  EXPECT_TRUE(exported<PointLoad>(addElement(point)).empty());
  // This element is neither added to a database nor given a system name; the export reports that
  // once and returns nothing.
  KRV_TestLoadElement alone;
  auto* line = new LineLoad;
  alone.addPlugin(line);
  line->setVertices({vertex({0, 0, 0}, 1), vertex({1, 0, 0}, 1)});
  line->onUpdateVisualisationGeometry();
  EXPECT_TRUE(line->getVerticesForExport().empty());
  EXPECT_EQ(countRaised(L"system"), 1);
}

}  // namespace
