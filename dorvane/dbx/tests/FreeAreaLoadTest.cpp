// The free area load: values of the outline vertices from the defining
// ones, the value plane on the logarithmic scale, its records, the element
// information, the text form inside a structural area and the labels and
// corners of the drawn value surface.
#include "FreeLoadTestSupport.h"
#include "ReportSource.h"
#include "beArea.h"
#include "beElementLoads.h"
#include "freeAreaLoad.h"

#include "doc.h"
#include "geomUtils.h"
#include "keyvalue_storage.h"

#include "db/dbline.h"

#include <boost/make_shared.hpp>

#include <cmath>

namespace {

using namespace freeloadtest;
using krv::elem::FreeAreaLoad;
using AreaLoad = Open<FreeAreaLoad>;

// The corners run counter-clockwise in the plane z = 0, and corner i of the outline belongs to
// vertex i of the load.
const std::vector<AcGePoint3d> kUnitSquare{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};

// A free area load of the given distribution on an area with that outline.
AreaLoad* addLoad(krv::be::KRV_BEArea& area, const std::vector<AcGePoint3d>& corners,
                  const krv::elem::GenericLoad::Vertices& vertices, int distribution)
{
  // The outline supplies the positions of the vertices, so callers may pass vertices with an empty
  // point and get the corners filled in when the load is updated.
  outline(area, corners);
  auto* load = new AreaLoad;
  // The area receives the raw pointer and no test deletes the load, so the returned pointer is to
  // be used only while the area is alive.
  area.addPlugin(load);
  load->setDistribution(krv::elem::LD_AREA);
  // Callers pass 0 for a uniform and 1 for a planar load.
  load->setAreaLoadDistribution(static_cast<krv::elem::AreaLoadDistribution>(distribution));
  load->setVertices(vertices);
  return load;
}

class FreeAreaLoadTest : public FreeLoadTest {};

// The first three vertices define the load. In a planar load the later ones are computed from the
// plane through those three, in a uniform one they copy vertex 0.
TEST_F(FreeAreaLoadTest, LaterVerticesFollowTheDefiningOnes)
{
  // Planar on the unit square: the value field is 1 + x + y.
  krv::be::KRV_BEArea planar;
  // The values 1, 2 and 3 at (0,0), (1,0) and (1,1) fix the plane 1 + x + y. At the fourth corner
  // (0,1) it gives 2, so the 9 passed in must be overwritten.
  AreaLoad* load = addLoad(planar, kUnitSquare,
                           {vertex({}, 1), vertex({}, 2), vertex({}, 3), vertex({}, 9, L"9.25 kN/m2")}, 1);
  ASSERT_TRUE(load->onUpdateVisualisationGeometry());
  EXPECT_EQ(load->getVertices()[2].pt, AcGePoint3d(1, 1, 0));
  EXPECT_NEAR(load->getVertices()[3].value, 2.0, 1e-12);
  // Every run of digits becomes the value, the unit's too.
  EXPECT_EQ(load->getVertices()[3].text, L"2 kN/m2");

  // Uniform with five corners: vertices 3 and 4 take vertex 0's value.
  krv::be::KRV_BEArea uniform;
  load = addLoad(uniform, {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {2, 5, 0}, {0, 3, 0}},
                 {vertex({}, 1.0 / 3.0), vertex({}, 2), vertex({}, 3), vertex({}, 4, L"-4 kN"), vertex({}, 5, L"q")},
                 0);
  ASSERT_TRUE(load->onUpdateVisualisationGeometry());
  // The comparison is exact because the value is copied from vertex 0, not computed from a plane.
  EXPECT_EQ(load->getVertices()[3].value, 1.0 / 3.0);
  // The minus sign belongs to the number that is replaced, so "-4" becomes "0.333333", written
  // with six digits.
  EXPECT_EQ(load->getVertices()[3].text, L"0.333333 kN");
  EXPECT_EQ(load->getVertices()[4].value, 1.0 / 3.0);
  // A text without digits has nothing to replace and stays as it is.
  EXPECT_EQ(load->getVertices()[4].text, L"q");
  // Vertex 1 is a defining vertex and keeps its own 2, although the load is uniform.
  EXPECT_EQ(load->getVertices()[1].value, 2.0);
}

TEST_F(FreeAreaLoadTest, CollinearDefiningVerticesGiveNoPlane)
{
  // The three defining points lie on the x axis, so infinitely many planes pass through them. The
  // fourth point lies off that line and would need a plane to get a value.
  krv::elem::GenericLoad::Vertices vertices{vertex({0, 0, 0}, 1), vertex({1, 0, 0}, 2), vertex({3, 0, 0}, 3),
                                            vertex({5, 5, 0}, 7, L"7")};
  // The result 0 goes with vertex 3 keeping its 7: without a plane nothing is written.
  EXPECT_EQ(FreeAreaLoad::calcLoadValues(system, 10, vertices, 3), 0);
  EXPECT_EQ(vertices[3].value, 7.0);
  AcGePlane geometry, values;
  EXPECT_FALSE(FreeAreaLoad::setupValuePlane(system, 10, vertices, geometry, values, false));
  vertices.resize(2);
  EXPECT_FALSE(FreeAreaLoad::setupValuePlane(system, 10, vertices, geometry, values, false));
  // The count of 1 comes from the call with two vertices. The collinear call also returns false,
  // but does so without raising this assertion.
  EXPECT_EQ(raised(L"vertices.size() >= 3"), 1);

  // Drawn uniform with vertex 0's value.
  krv::be::KRV_BEArea area;
  AreaLoad* load = addLoad(area, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {1, 1, 0}},
                           {vertex({0, 0, 0}, 1), vertex({1, 0, 0}, 2), vertex({3, 0, 0}, 3), vertex({1, 1, 0}, 4)}, 1);
  krv::elem::detail::LoadVisualizationData data;
  // Without a plane the interpolation is still configured, as a constant. At (1,1,0) it gives 1,
  // the value of vertex 0, and not the 4 stored for that corner.
  ASSERT_TRUE(load->configureLoadInterpolation(system, data));
  EXPECT_EQ(data.getValueAtPosFn(AcGePoint3d(1, 1, 0)), 1.0);
}

TEST_F(FreeAreaLoadTest, LogarithmicScaleKeepsTheRatiosAndZeroValuesGiveAZeroPlane)
{
  // Switch 151 turns the logarithmic scale on, so it has to be set before the value plane is
  // built.
  system.visSettings().setSwitch(151, 1);
  AcGePlane geometry, values;
  krv::elem::GenericLoad::Vertices vertices{vertex({0, 0, 0}, 1), vertex({1, 0, 0}, 2), vertex({0, 1, 0}, 4)};
  ASSERT_TRUE(FreeAreaLoad::setupValuePlane(system, 10, vertices, geometry, values, true));
  // Only the largest value, 4, goes through the display scale. The others are drawn in proportion
  // to it, so the value 1 at the origin shows as a quarter of that height and not as its own
  // logarithm.
  const double largest = krv::elem::scaleLoadValueForDisplay(system, 10, 4);
  EXPECT_NEAR(krv::geom::getValueOnGeomAndValuePlanes(geometry, values, AcGePoint3d(0, 1, 0)), largest, 1e-9);
  EXPECT_NEAR(krv::geom::getValueOnGeomAndValuePlanes(geometry, values, AcGePoint3d(0, 0, 0)), largest / 4, 1e-9);

  // With zeros there is no ratio to keep. The call still succeeds and must give a flat plane
  // through the origin.
  for (auto& v : vertices) v.value = 0.0;
  ASSERT_TRUE(FreeAreaLoad::setupValuePlane(system, 10, vertices, geometry, values, true));
  const double inside = krv::geom::getValueOnGeomAndValuePlanes(geometry, values, AcGePoint3d(0.3, 0.3, 0));
  EXPECT_EQ(inside, 0.0);
  AcGePoint3d origin;
  AcGeVector3d u, v;
  values.getCoordSystem(origin, u, v);
  EXPECT_EQ(origin, AcGePoint3d::kOrigin);
  // A division of zero by zero would show up here as a NaN in the axes of the plane.
  EXPECT_TRUE(std::isfinite(u.z) && std::isfinite(v.z));
  // The zero value is reported once through the assertion even though the call returns true.
  EXPECT_EQ(raised(L"value_0 != 0."), 1);
}

TEST_F(FreeAreaLoadTest, RecordsOfEveryVersion)
{
  AreaLoad source;
  source.setAreaLoadDistribution(krv::elem::ALD_PLANAR);
  krv::serialization::BinaryOutArchive out;
  ASSERT_TRUE(source.onSave(out));
  {
    Reader reader(out);
    AreaLoad copy;
    EXPECT_TRUE(copy.onLoad(reader.in, 1));
    EXPECT_EQ(copy.getAreaLoadDistribution(), krv::elem::ALD_PLANAR);
    // Nothing may be left over, which shows that loading consumes exactly what saving wrote.
    EXPECT_EQ(reader.in.remaining(), 0u);
  }
  // The own part is the last 12 bytes: version, distribution, marker.
  const struct {
    // Three fields of four bytes each make up the 12 bytes. Records of versions 0 and 1 have no
    // distribution field, so their own part is only 8 bytes long.
    unsigned int version;
    bool distribution;
    unsigned int magic;
    bool ok;
    krv::elem::AreaLoadDistribution read;
  } cases[] = {{1, false, FreeAreaLoad::kMagic, true, krv::elem::ALD_UNIFORM},
               {0, false, FreeAreaLoad::kMagic, true, krv::elem::ALD_UNIFORM},
               {3, true, FreeAreaLoad::kMagic, false, krv::elem::ALD_PLANAR},
               {2, true, 0x12345678u, false, krv::elem::ALD_PLANAR}};
  for (const auto& c : cases) {
    // The recorder keeps assertions across loads, so it is emptied for each case to make the
    // counts below belong to that case alone.
    AssertionRecorder::raised().clear();
    krv::serialization::BinaryOutArchive tail;
    tail & c.version;
    if (c.distribution) tail & 1;
    tail & c.magic;
    PatchedRecord record(out, 12, tail);
    AreaLoad copy;
    // The copy starts as planar, so ALD_UNIFORM after reading version 0 or 1 shows that loading
    // set it and did not just leave it alone.
    copy.setAreaLoadDistribution(krv::elem::ALD_PLANAR);
    EXPECT_EQ(copy.onLoad(record.in, 1), c.ok) << c.version;
    EXPECT_EQ(copy.getAreaLoadDistribution(), c.read) << c.version;
    EXPECT_EQ(raised(L"version <= kVersion"), c.version > 2 ? 1 : 0);
    EXPECT_EQ(raised(L"magic == kMagic"), c.magic != FreeAreaLoad::kMagic ? 1 : 0);
    if (c.magic != FreeAreaLoad::kMagic) {
      EXPECT_EQ(lastSourceFile(L"magic == kMagic"), "dorvane/dbx/plugins/AreaLoad");
    }
  }

  krv::KeyValueStorage kv;
  source.setDistribution(krv::elem::LD_AREA);
  EXPECT_TRUE(source.onSave(kv));
  // The stored number is 1 for planar. The default of -1 would show that the key was not written.
  EXPECT_EQ(kv.getValue<int>("load/area/free/area_load_distribution_type", -1), 1);
}

TEST_F(FreeAreaLoadTest, ElementInformation)
{
  krv::be::KRV_BEArea owner;
  auto* plugin = new AreaLoad;
  owner.addPlugin(plugin);
  AreaLoad& load = *plugin;
  // Without vertices the long form consists of the heading alone, with no line break after it.
  EXPECT_EQ(infoOf(load, false), L"Free Area Load");
  // The cases are set as 3, 1 and printed in ascending order as 1,3.
  load.setLoadCases({3, 1});
  load.setVertices({vertex({1, 2.5, 3}, 5, L"5 kN")});
  EXPECT_EQ(infoOf(load, false), L"Free Area Load\n  Type: ?\n  Load Case(s): 1,3\n  5 kN at Point3d(1, 2.5, 3)\n");
  EXPECT_EQ(infoOf(load, true), L"Free Area Load LC 1,3, 5 kN\n");

  // An AcDbLine is not a structural area, so the text says "unknown". The empty KRV_BEArea set
  // next has the right class but is reported as INVALID.
  load.setElement(addToModelSpace(db, new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0))));
  EXPECT_EQ(infoOf(load, true), L"Load on unknown Structural Area LC 1,3, 5 kN\n");
  load.setElement(addToModelSpace(db, new krv::be::KRV_BEArea));
  EXPECT_EQ(infoOf(load, true), L"Load on Structural Area INVALID LC 1,3, 5 kN\n");
}

TEST_F(FreeAreaLoadTest, InsideAStructuralAreaTheLoadIsOneTextLine)
{
  krv::be::KRV_BEArea owner;
  AreaLoad* load = addLoad(owner, kUnitSquare,
                           {vertex({}, 5, L"5 kN"), vertex({}, 6, L"6 kN"), vertex({}, 7, L"7 kN"), vertex({}, 8)}, 1);
  load->setLoadCases({2, 1});
  load->setElement(addToModelSpace(db, new krv::be::KRV_BEArea));
  system.visSettings().setSwitch(115, 1);
  // Switch 115 is on, but the load has not been given a place for its text yet, so it draws
  // nothing at all.
  draw(owner);
  EXPECT_EQ(rec.displayList().size(), 0u);

  // Not an entity: nothing is kept.
  AreaLoad detached;
  detached.setDrawAsTextData(FreeAreaLoad::DrawAsTextData());
  EXPECT_FALSE(detached.drawAsTextData());

  FreeAreaLoad::DrawAsTextData data;
  data.position = AcGePoint3d(1, 2, 0);
  data.direction = AcGeVector3d::kXAxis;
  data.normal = AcGeVector3d::kZAxis;
  data.textSize = 0.5;
  data.attachment = AcDbMText::kTopLeft;
  load->setDrawAsTextData(data);
  draw(owner);
  // The line holds the sorted load cases and the texts of the three defining vertices. The fourth
  // vertex is left out.
  EXPECT_EQ(textsOf(rec, -1), std::vector<std::wstring>{L"LC1,2 5 kN - 6 kN - 7 kN"});
  EXPECT_EQ(entriesOf(rec, 0), 0u);
  const auto* text = std::get_if<plat::gi::Text>(&rec.displayList().back().primitive);
  // get_if gives null when the last primitive is not a text, so this has to stop the test before
  // the pointer is used.
  ASSERT_TRUE(text);
  EXPECT_EQ(text->xAxis.normal(), AcGeVector3d::kXAxis);
  EXPECT_EQ(text->normal, AcGeVector3d::kZAxis);
}

TEST_F(FreeAreaLoadTest, TheAreasOwnLoadsTakeTheirPlacesInItsTextColumn)
{
  auto* area = new krv::be::KRV_BEArea;
  outline(*area, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
  area->addPlugin(boost::make_shared<krv::be::BEPlugin_ElementLoads2>());
  const AcDbObjectId areaId = addToModelSpace(db, area);
  const AcDbObjectId other = addToModelSpace(db, new krv::be::KRV_BEArea);
  std::vector<AcDbObjectId> loads;
  // Loads 0 and 2 act on the area under test and load 1 on the other one. All three are added to
  // the list of the first area, so drawing has to tell them apart by their element.
  for (const AcDbObjectId& on : {areaId, other, areaId}) {
    auto* entity = new krv::be::KRV_BEArea;
    addLoad(*entity, kUnitSquare, {vertex({}, 5), vertex({}, 6), vertex({}, 7)}, 1)->setElement(on);
    loads.push_back(addToModelSpace(db, entity));
  }
  krv::be::KRV_BEArea* open = nullptr;
  ASSERT_EQ(acdbOpenObject(open, areaId, AcDb::kForWrite), Acad::eOk);
  for (const AcDbObjectId& id : loads)
    open->getPlugin<krv::be::BEPlugin_ElementLoads2>()->add(id);
  // The area is closed here because drawArea opens it again by its id.
  open->close();
  const auto placeOf = [](const AcDbObjectId& id) {
    krv::be::KRV_BEArea* entity = nullptr;
    // ASSERT macros need a function that returns void, so this lambda, which returns a value, uses
    // EXPECT. drawArea returns nothing and can use ASSERT.
    EXPECT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    const boost::optional<FreeAreaLoad::DrawAsTextData> data = entity->getPlugin<FreeAreaLoad>()->drawAsTextData();
    entity->close();
    return data;
  };
  const auto drawArea = [&] {
    ASSERT_EQ(acdbOpenObject(open, areaId, AcDb::kForRead), Acad::eOk);
    draw(*open);
    open->close();
  };

  // Switched off: no load is placed.
  system.visSettings().setSwitch(115, 0);
  drawArea();
  EXPECT_FALSE(placeOf(loads[0]));

  // Size 4 of 0.25: c = 0.125; from the centre 2c along x and 4.5c down,
  // each further own load 1.5c lower; the other element's load is left.
  system.visSettings().setSwitch(115, 1);
  // Drawing the area is what gives its loads their places; the loads themselves are not drawn
  // here.
  drawArea();
  const auto first = placeOf(loads[0]), second = placeOf(loads[2]);
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_FALSE(placeOf(loads[1]));
  EXPECT_TRUE(first->position.isEqualTo(AcGePoint3d(5.25, 5 - 0.5625, 0))) << first->position.y;
  // With c = 0.125 the first load is at y = 4.4375 and the next at 4.4375 - 0.1875 = 4.25. Load 1
  // takes up no row; otherwise this load would be at 4.0625.
  EXPECT_TRUE(second->position.isEqualTo(AcGePoint3d(5.25, 5 - 0.75, 0))) << second->position.y;
  EXPECT_TRUE(first->direction.isEqualTo(AcGeVector3d::kXAxis));
  EXPECT_TRUE(first->normal.isEqualTo(AcGeVector3d::kZAxis));
  EXPECT_EQ(first->textSize, 0.125);
  // The value 1 is AcDbMText::kTopLeft.
  EXPECT_EQ(first->attachment, 1);
}

TEST_F(FreeAreaLoadTest, DrawnSurfaceCarriesTheCornersAndTheLabels)
{
  system.visSettings().setSize(3, 3.0);
  krv::be::KRV_BEArea owner;
  AreaLoad* load = addLoad(owner, {{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}},
                           {vertex({}, 1, L"1"), vertex({}, 2, L"2"), vertex({}, 3, L"3"), vertex({}, 0, L"0")}, 1);
  // The update replaces the 0 of vertex 3 before drawing: the plane is 1 + x/2 + y/2, which is 2
  // at (0,2). That is why the last label below reads "2".
  ASSERT_TRUE(load->onUpdateVisualisationGeometry());
  draw(owner);
  ASSERT_TRUE(load->vis());
  std::vector<double> dists;
  for (const auto& v : load->vis()->vertices) dists.push_back(v.dist);
  // Four corners and a closing sample: the distances run along the outline as 0, 2, 4 and 6, and
  // end at 8, the full perimeter.
  ASSERT_EQ(dists.size(), 5u);
  for (size_t i = 0; i < dists.size(); ++i) EXPECT_NEAR(dists[i], 2.0 * i, 1e-9);
  EXPECT_TRUE(load->vis()->vertices[1].drawArrow);
  EXPECT_NEAR(load->vis()->vertices[1].value, 2.0, 1e-9);
  // Only the three defining vertices carry a P prefix; the computed one shows its bare text.
  EXPECT_EQ(textsOf(rec, 0), (std::vector<std::wstring>{L"P=1", L"P2=2", L"P3=3", L"2"}));

  // Uniform: one label at the centre.
  rec.clear();
  load->setAreaLoadDistribution(krv::elem::ALD_UNIFORM);
  draw(owner);
  EXPECT_EQ(textsOf(rec, 0), std::vector<std::wstring>{L"1"});
}

}  // namespace
