// The reinforcement areas, holes and basic values of a carpet's area, and
// how the area follows its slab object, the edge modifiers, hole and
// reinforcement-area objects, or the area entity it comes from.
#include "AreaTestAccess.h"
#include "CarpetTestSupport.h"
#include "DrawingCopies.h"

#include "KRV_COMBRIX_AreaSpec.h"
#include "KRV_COMBRIX_FEA_Output.h"
#include "KRV_COMBRIX_PartitionEdgePlugin.h"
#include "KRV_COMBRIX_SlabPlugin.h"
#include "KRV_CEdgeModifier.h"
#include "KRV_CHoleObject.h"
#include "KRV_CReinfAreaObject.h"
#include "KRV_CSlabObject.h"

#include "db/dbaudit.h"
#include "db/dbpline.h"
#include "gi/girecorder.h"
#include "rx/rxregsvc.h"
#include "win/codepage.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using Area = KRV_COMBRIX_Area;
using RA = KRV_COMBRIX_Area::ReinforcementArea;

// Drawing units per metre of the working drawing: drawing objects are made
// in metres times this.
double drawingScale() { return KRV_COMBRIX_Properties::instance().scale(); }

// Takes points in metres and builds the polyline in drawing units, the form in which the drawing
// objects below expect their outlines.
std::unique_ptr<AcDbPolyline> polylineOf(const std::vector<AcGePoint2d>& points, bool closed)
{
  auto polyline = std::make_unique<AcDbPolyline>();
  unsigned int i = 0;
  for (const AcGePoint2d& p : points) polyline->addVertexAt(i++, AcGePoint2d(p.x * drawingScale(), p.y * drawingScale()));
  polyline->setClosed(closed ? Adesk::kTrue : Adesk::kFalse);
  return polyline;
}

// Returns a reference, so the polyline must outlive the call. The static list keeps each one until
// the program ends, and as it holds pointers, its growth does not move polylines that were handed
// out earlier.
const AcDbPolyline& closedPolyline(const std::vector<AcGePoint2d>& points)
{
  static std::vector<std::unique_ptr<AcDbPolyline>> kept;
  kept.push_back(polylineOf(points, true));
  return *kept.back();
}

// Kind 0 carries required steel, kind 1 comes from finite-element results, kind 2 is type B and
// kind 3 lies in between. Entry 0 of requiredAs is the upper layer in the xsi direction. The entry
// number is 2 for the lower layer plus 1 for the other direction.
RA areaOfKind(int kind, const Area::Polygon& polygon, double upperXsi = 0.0)
{
  RA a;
  a.kind = kind;
  a.polygon = polygon;
  a.requiredAs[0] = upperXsi;
  return a;
}

// The kinds in list order. Position i in the result is the area that deleteArea knows as 30000 +
// i.
std::vector<int> kinds(const Area& area)
{
  std::vector<int> result;
  for (const RA& a : area.reinforcementAreas()) result.push_back(a.kind);
  return result;
}

// Receives an export and keeps the holes with their bulges. Boundaries, areas and single bars are
// ignored.
struct Holes : KRV_COMBRIX_FEA_Output {
  Holes() : KRV_COMBRIX_FEA_Output(L"B500B", L"C30/37", false, AcGeVector2d(1, 0), AcGeMatrix3d()) {}
  void addHole(const std::vector<AcGePoint2d>& p, const std::vector<double>& b) override { holes.emplace_back(p, b); }
  void addBoundary(double, double, double, const std::vector<AcGePoint2d>&, const std::vector<double>&) override {}
  void addArea(double, double, double, const std::vector<AcGePoint2d>&, const std::vector<double>&) override {}
  void addSingleBar(double, double, double, const AcGePoint2d&, const AcGePoint2d&, const AcGeVector2d&) override {}
  std::vector<std::pair<std::vector<AcGePoint2d>, std::vector<double>>> holes;
};

// Puts slabs, edge modifiers and area entities into the database of the test, and builds carpets
// whose area is linked to them.
class AreaLinksTest : public CarpetTest {
protected:
  static void SetUpTestSuite()
  {
    // The base class registers its classes first. The class hierarchy is built last, since it has
    // to take in the classes registered just before it.
    CarpetTest::SetUpTestSuite();
    KRV_COMBRIX_SlabPlugin::rxInit();
    KRV_COMBRIX_PartitionEdgePlugin::rxInit();
    KRV_CReinfAreaObject::rxInit();
    acrxBuildClassHierarchy();
  }

  // A slab of the outline with the carpet plugin (basic pairs as new).
  AcDbObjectId addSlab(const AcDbPolyline& outline, bool withPlugin = true)
  {
    auto* slab = new KRV_CSlabObject(outline, 0.0, 0.25);
    // The slab joins the database before the plugin is attached, and it stays open until the
    // plugin is on it.
    const AcDbObjectId id = addToModelSpace(slab);
    if (withPlugin) slab->addPlugin(L"OMBRIX", std::make_unique<KRV_COMBRIX_SlabPlugin>());
    slab->close();
    return id;
  }

  // The stagger is held by the plugin, not by the modifier itself. An area takes notice of the
  // modifier once its id is in the object list for OMBRIX, which the test has to set.
  AcDbObjectId addEdgeModifier(const AcDbPolyline& line, double stagger)
  {
    auto* modifier = new KRV_CEdgeModifier(line);
    const AcDbObjectId id = addToModelSpace(modifier);
    modifier->addPlugin(L"OMBRIX", std::make_unique<KRV_COMBRIX_PartitionEdgePlugin>(stagger));
    modifier->close();
    return id;
  }

  AcDbObjectId addSpec(const Area& held)
  {
    auto* spec = new KRV_COMBRIX_AreaSpec(L"C45/55", true);
    // The assignment replaces the whole area of the entity, including its concrete. The entity
    // therefore holds a copy, and later changes to held do not reach it.
    spec->area() = held;
    const AcDbObjectId id = addToModelSpace(spec);
    spec->close();
    return id;
  }

  // Finds the plugin through its slab and opens it in the given mode. The slab is closed again
  // here, but the caller must close the plugin before anything else opens it for write.
  KRV_COMBRIX_SlabPlugin* openPlugin(AcDbObjectId slabId, AcDb::OpenMode mode)
  {
    KRV_CSlabObject* slab = nullptr;
    EXPECT_EQ(acdbOpenObject(slab, slabId, AcDb::kForRead), Acad::eOk);
    const AcDbObjectId pluginId = slab->getPlugin(L"OMBRIX");
    slab->close();
    KRV_COMBRIX_SlabPlugin* plugin = nullptr;
    EXPECT_EQ(acdbOpenObject(plugin, pluginId, mode), Acad::eOk);
    return plugin;
  }

  // A carpet whose area is given; the carpet uses old areas when asked.
  KRV_COMBRIX_Area& carpetWith(const Area& area, bool oldAreas)
  {
    // Destroys the carpet of an earlier call, so a reference returned by that call must not be
    // used any more.
    carpet.reset(carpettest::makeCarpet());
    carpet->setLayingFlags(false, oldAreas);
    carpet->getDefinition().setArea(area);
    // The area inside the carpet, not the one passed in. Tests have to work on this one, because
    // it can ask its carpet about layer, direction and old areas.
    return carpet->getArea();
  }

  // Owns the carpet, which is not in the database. It must live as long as the reference that
  // carpetWith returned is in use.
  std::unique_ptr<KRV_COMBRIX_Carpet> carpet;
};

TEST_F(AreaLinksTest, AddingAndDeletingReinforcementAreas)
{
  Area& area = carpetWith(areatest::areaOf(areatest::square(0, 0, 10)), true);
  area.setBasicErfAs(false, true, 1.5);
  // Two points make no area, so the call is refused with -1 and the list stays empty.
  EXPECT_EQ(area.addArea({AcGePoint2d(0, 0), AcGePoint2d(1, 0)}, 1, 2, 3, 4, false, 0, false), -1);
  EXPECT_TRUE(area.reinforcementAreas().empty());
  // Works on a copy, so that the attempts with the basic flag leave the area of the carpet alone.
  Area basic = area;
  EXPECT_EQ(basic.addArea({AcGePoint2d(0, 0), AcGePoint2d(1, 0)}, 1, 2, 3, 4, true, 0, false), -1);
  // The refused outline still replaces the old one: the ten-metre square is gone, while the basic
  // value of 1.5 stays.
  EXPECT_TRUE(basic.boundary().empty());
  EXPECT_EQ(basic.getBasicErfAs(false, true), 1.5);
  // With the basic flag the points become the outline and the four numbers the basic values. The
  // result is -1 here too, as no entry joins the list, so it does not tell success from refusal.
  EXPECT_EQ(basic.addArea({AcGePoint2d(0, 0), AcGePoint2d(2, 0), AcGePoint2d(0, 2)}, 1, 2, 3, 4, true, 0, false), -1);
  EXPECT_EQ(basic.boundary().size(), 3u);
  EXPECT_EQ(basic.getBasicErfAs(true, false), 4.0);

  // Each new area returns its index. The first value, the tag and the exclusive flag vary with i,
  // so that the areas can be told apart after one is deleted.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(area.addArea({AcGePoint2d(i, 0), AcGePoint2d(i + 1, 0), AcGePoint2d(i, 1)}, i, 0, 0, 0, false, 90u + i,
                           i == 2),
              i);
  // 29999 lies below the first marker and 30003 just past the last of three areas. Both are
  // refused. 30001 removes the middle one, and the area with value 2 and tag 92 moves from index 2
  // to index 1.
  EXPECT_FALSE(area.deleteArea(29999));
  EXPECT_FALSE(area.deleteArea(30003));
  EXPECT_TRUE(area.deleteArea(30001));
  ASSERT_EQ(area.reinforcementAreas().size(), 2u);
  unsigned long tag = 0;
  EXPECT_EQ(area.getErfAs(1, false, true, tag), 2.0);
  EXPECT_EQ(tag, 92u);
  EXPECT_TRUE(area.addAreaUsesErfAs(1));
  // The two areas left require 0 and 2 in the upper layer and xsi direction, so the larger is 2.
  // In the other direction both have 0.
  EXPECT_EQ(area.getMaxErfAsFromFE(false, true), 2.0);
  EXPECT_EQ(area.getMaxErfAsFromFE(false, false), 0.0);
  area.changeExclusive(1, true);
  EXPECT_TRUE(area.isExclusive(1));
  EXPECT_FALSE(area.containsAnchorage(1));

  area.setHoles({areatest::square(1, 1, 1), areatest::square(5, 5, 1)});
  Holes out;
  area.exportFEAHoles(out);
  ASSERT_EQ(out.holes.size(), 2u);
  EXPECT_EQ(out.holes[1].first.front(), AcGePoint2d(5, 5));
  // Removes the first hole, after which the one at (5, 5) is number 0. 29005 points past the end
  // and changes nothing.
  area.deleteHole(29000);
  area.deleteHole(29005);
  ASSERT_EQ(area.holes().size(), 1u);
  EXPECT_EQ(area.holes().front().front().point, AcGePoint2d(5, 5));
}

TEST_F(AreaLinksTest, AreasOfOneLayerAndDirectionSortedByTheirSteel)
{
  RA typeB = areaOfKind(2, areatest::square(1, 1, 1));
  typeB.upperLayer = typeB.xsiDirection = true;
  RA between = areaOfKind(3, areatest::square(2, 2, 1));
  between.xsiDirection = true;
  Area& area = carpetWith(areatest::areaOf(areatest::square(0, 0, 10)), true);
  area.setReinforcementAreas({areaOfKind(0, areatest::square(0, 0, 1), 5.0), typeB,
                              areaOfKind(0, areatest::square(3, 3, 1), 2.5), between});
  // Area 1 is type B without required steel and comes first, then area 2 with 2.5 and area 0 with
  // 5.0. Area 3 is in the lower layer and appears in the other query alone.
  EXPECT_EQ(area.getDescriptorsForAdditionalAeras(false, true), (std::vector<int>{1, 2, 0}));
  EXPECT_EQ(area.getDescriptorsForAdditionalAeras(true, true), (std::vector<int>{3}));
  EXPECT_TRUE(area.addAreaIsTypeB(1));
  EXPECT_TRUE(area.addAreaIsInbetween(3));
  // The basic value counts in the maximum: 6.0 beats the 5.0 of area 0, whereas 1.0 below does
  // not.
  area.setBasicErfAs(false, true, 6.0);
  EXPECT_EQ(area.getMaxErfAs(false, true), 6.0);
  area.setBasicErfAs(false, true, 1.0);
  EXPECT_EQ(area.getMaxErfAs(false, true), 5.0);
}

TEST_F(AreaLinksTest, BasicLayingIsWrittenThroughToTheSlabPlugin)
{
  const AcDbObjectId slab = addSlab(closedPolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
  KRV_COMBRIX_SlabPlugin* plugin = openPlugin(slab, AcDb::kForRead);
  // The value fits diameter 8 at spacing 0.25: 8 * 8 * pi / 400 / 0.25 = 2.0106.
  EXPECT_NEAR(plugin->erfAs(true, true), 2.0106, 1e-4);
  // The plugin must be closed before the area writes to it, since an object open for read cannot
  // be opened for write.
  plugin->close();
  Area area = areatest::areaOf(areatest::square(0, 0, 1));
  area.setBaseAreaObject(slab);
  area.setBasicLayingParams(true, false, 10, 0.15);
  plugin = openPlugin(slab, AcDb::kForRead);
  double d = 0, s = 0;
  // The flags of the plugin run opposite to those of the area. What the area sets as (true,
  // false), lower layer and other direction, is read here as (false, true).
  plugin->getReinfPara(false, true, d, s);
  EXPECT_EQ(d, 10.0);
  EXPECT_EQ(s, 0.15);
  plugin->getReinfPara(true, true, d, s);
  EXPECT_EQ(d, 8.0);
  plugin->close();
  // Read back through the slab: entry 3 is the lower layer, other direction.
  area.getBasicLayingParams(true, false, d, s);
  EXPECT_EQ(d, 10.0);
  EXPECT_NEAR(area.getBasicErfAs(true, false), 10 * 10 * 3.141592653589793 / 400 / 0.15, 1e-9);
  // The outline comes from the slab as well. Four points alone would also fit the area's own
  // square, so the corner (4, 3) is checked, in metres and not in drawing units.
  EXPECT_EQ(area.boundary().size(), 4u);
  EXPECT_EQ(area.boundary()[2].point, AcGePoint2d(4, 3));
}

TEST_F(AreaLinksTest, AnErasedSlabDropsTheLinkAndTheOutlineStays)
{
  const AcDbObjectId slab = addSlab(closedPolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}), false);
  Area area = areatest::areaOf(areatest::square(0, 0, 1));
  area.setBasicErfAs(false, true, 4.5);
  area.setBaseAreaObject(slab);
  AcDbAuditInfo info;
  // The audit makes the area take the outline of the slab, so its second point moves from (1, 0)
  // to (4, 0). This is the outline that has to survive the erasing.
  area.audit(&info);
  EXPECT_EQ(area.boundary()[1].point, AcGePoint2d(4, 0));
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, slab, AcDb::kForWrite), Acad::eOk);
  object->erase();
  object->close();
  // Clears what was recorded so far, so that the check at the end sees just the asserts raised by
  // the queries on the erased slab.
  carpettest::asserts().clear();
  // The next query finds the slab gone: the link goes, the area's own
  // values stay.
  EXPECT_TRUE(area.getBaseAreaObject().isValid());
  EXPECT_EQ(area.getBasicErfAs(false, true), 4.5);
  EXPECT_FALSE(area.getBaseAreaObject().isValid());
  EXPECT_EQ(area.boundary()[1].point, AcGePoint2d(4, 0));
  EXPECT_TRUE(carpettest::asserts().empty());
}

TEST_F(AreaLinksTest, EdgesOnAnEdgeModifierAreStaggered)
{
  carpettest::Bridge bridge;
  const AcDbObjectId slab = addSlab(closedPolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
  // Points and staggers run in parallel: stagger i belongs to the edge from point i to the next
  // one.
  struct Case {
    std::vector<AcGePoint2d> modifier;
    std::vector<AcGePoint2d> points;
    std::vector<double> staggers;
  };
  // The modifier covers in turn a whole edge in reverse, the start of an edge, its end and its
  // middle. An edge covered in part is split. In the last case the top edge runs from (4, 3) to
  // (0, 3), so (3, 3) and (1, 3) are inserted in that order and the stagger sits at (3, 3).
  const Case cases[] = {
      {{{4, 0}, {0, 0}}, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}, {0.4, 0, 0, 0}},
      {{{0, 0}, {2, 0}}, {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, {0.4, 0, 0, 0, 0}},
      {{{2, 0}, {4, 0}}, {{0, 0}, {2, 0}, {4, 0}, {4, 3}, {0, 3}}, {0, 0.4, 0, 0, 0}},
      {{{1, 3}, {3, 3}}, {{0, 0}, {4, 0}, {4, 3}, {3, 3}, {1, 3}, {0, 3}}, {0, 0, 0, 0.4, 0, 0}},
  };
  for (const Case& c : cases) {
    const AcDbObjectId modifier = addEdgeModifier(*polylineOf(c.modifier, false), 0.4);
    // Sets the list to this one modifier. Those of earlier rounds stay in the drawing but are no
    // longer listed.
    KRV_CEdgeModifier::m_objCache.get(db).setListOfObject(L"OMBRIX", {modifier});
    Area& area = carpetWith(Area(L"", AcDbObjectId()), false);
    carpet->setCoordSystem(AcGeMatrix3d::scaling(drawingScale()));
    area.setBaseAreaObject(slab);
    // The area was given no outline, so a true answer means that the query itself fetched the
    // slab's outline and matched it with the modifier.
    EXPECT_TRUE(area.isStaggered());
    std::vector<AcGePoint2d> points;
    std::vector<double> staggers;
    for (const areatest::CP& cp : area.boundary()) {
      points.push_back(cp.point);
      staggers.push_back(cp.stagger);
    }
    EXPECT_EQ(points, c.points) << &c - cases;
    EXPECT_EQ(staggers, c.staggers) << &c - cases;
  }
}

TEST_F(AreaLinksTest, ReinforcementAreaObjectsBecomeReinforcementAreas)
{
  Area area = areatest::areaOf(areatest::square(0, 0, 10));
  area.setReinforcementAreas({areaOfKind(0, areatest::square(0, 0, 1), 2.0), areaOfKind(1, areatest::square(1, 1, 1)),
                              areaOfKind(2, areatest::square(2, 2, 1))});
  // Without the bridge only the areas from finite-element results stay.
  EXPECT_EQ(area.getMaxErfAsFromFE(false, true), 0.0);
  EXPECT_EQ(kinds(area), (std::vector<int>{1}));

  carpettest::Bridge bridge;
  auto* upper = new KRV_CReinfAreaObject(closedPolyline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}));
  const AcDbObjectId upperId = addToModelSpace(upper);
  // Required steel and laying on one object give two reinforcement areas: kind 0 with the 3.5 and
  // kind 2 with diameter 10 and spacing 0.15.
  upper->setReqAs(true, 3.5, 0.0);
  upper->setDistDiam(true, false, 10, 0.15);
  upper->setFlags(false, true, true, true);
  upper->close();
  auto* lower = new KRV_CReinfAreaObject(closedPolyline({{3, 3}, {5, 3}, {5, 5}, {3, 5}}));
  const AcDbObjectId lowerId = addToModelSpace(lower);
  // Diameter 12 with a count of 4 bars becomes an area of kind 3, in the lower layer and the xsi
  // direction.
  lower->setDiamCount(false, true, 12, 4);
  lower->close();
  KRV_CReinfAreaObject::m_objCache.get(db).setListOfObject(L"OMBRIX", {upperId, lowerId});

  // Without a carpet every layer and direction is wanted.
  EXPECT_EQ(kinds(area), (std::vector<int>{1}));
  // Called for its effect, not its result: the query brings the list of areas up to date, whereas
  // kinds just reads it.
  area.getMaxErfAsFromFE(false, true);
  EXPECT_EQ(kinds(area), (std::vector<int>{1, 0, 2, 3}));
  // Skips the finite-element area, which keeps its place at the front. The areas made from objects
  // follow in the order of the object list.
  auto it = std::next(area.reinforcementAreas().begin());
  EXPECT_EQ(it->requiredAs[0], 3.5);
  EXPECT_EQ(it->requiredAs[2], 0.0);
  ++it;
  EXPECT_EQ(it->parameter1, 10.0);
  EXPECT_EQ(it->parameter2, 0.15);
  EXPECT_TRUE(it->upperLayer);
  EXPECT_FALSE(it->xsiDirection);
  EXPECT_TRUE(it->anchorage);
  EXPECT_TRUE(it->exclusive);
  ++it;
  EXPECT_EQ(it->parameter1, 12.0);
  EXPECT_EQ(it->barCount, 4);
  EXPECT_FALSE(it->upperLayer);
  EXPECT_TRUE(it->xsiDirection);
  // An unchanged list leaves the areas alone.
  area.deleteArea(30001);
  // The area of kind 0 deleted above does not come back, although its object still exists and is
  // listed.
  area.getMaxErfAsFromFE(false, true);
  EXPECT_EQ(kinds(area), (std::vector<int>{1, 2, 3}));

  // A carpet on the lower layer in the xsi direction takes only the lower object.
  Area& carpetArea = carpetWith(areatest::areaOf(areatest::square(0, 0, 10)), false);
  carpet->setLayerAndDirection(true, true);
  carpetArea.getMaxErfAsFromFE(true, true);
  EXPECT_EQ(kinds(carpetArea), (std::vector<int>{3}));
}

TEST_F(AreaLinksTest, HolesFollowTheHoleObjectsOfTheCarpetsLayer)
{
  carpettest::Bridge bridge;
  const AcDbObjectId spec = addSpec(areatest::areaOf(areatest::square(0, 0, 10)));
  // The two hole objects differ in their layers: this one is switched off for the lower layer, the
  // other applies to both.
  auto* upperOnly = new KRV_CHoleObject(closedPolyline({{1, 1}, {2, 1}, {2, 2}, {1, 2}}), 0.0);
  upperOnly->activeLower(false);
  const AcDbObjectId upperId = addToModelSpace(upperOnly);
  upperOnly->close();
  auto* both = new KRV_CHoleObject(closedPolyline({{5, 5}, {6, 5}, {6, 6}, {5, 6}}), 0.0);
  const AcDbObjectId bothId = addToModelSpace(both);
  both->close();
  KRV_CHoleObject::m_objCache.get(db).setListOfObject(L"OMBRIX", {upperId, bothId});

  Area& area = carpetWith(Area(L"", spec), false);
  area.setBoundary(areatest::square(0, 0, 10));
  carpet->setLayerAndDirection(true, true);
  AcGePoint2d origin;
  AcGeVector2d direction;
  std::vector<double> parameters;
  // The line at y = 5.5 enters the outline at 0, passes the hole from 5 to 6 and leaves at 10. The
  // query also brings the holes up to date.
  area.getIntersectionPoints(AcGeLine2d(AcGePoint2d(0, 5.5), AcGeVector2d(1, 0)), origin, direction, parameters, true);
  EXPECT_EQ(parameters, (std::vector<double>{0, 5, 6, 10}));
  // The line misses the hole at (1, 1) in any case, so the intersections cannot show that it was
  // left out. The number of holes does.
  ASSERT_EQ(area.holes().size(), 1u);
  // The list did not change: the next pass keeps what the area holds.
  area.setHoles({});
  area.getIntersectionPoints(AcGeLine2d(AcGePoint2d(0, 5.5), AcGeVector2d(1, 0)), origin, direction, parameters, true);
  EXPECT_TRUE(area.holes().empty());
  // An area without a carpet has no layer and keeps its holes.
  Area free(L"", spec);
  free.setBoundary(areatest::square(0, 0, 10));
  free.setHoles({areatest::square(7, 7, 1)});
  // The list differs from the one before, which would make a carpet's area take its holes anew.
  // The hole at (7, 7) set by hand still cuts the line below.
  KRV_CHoleObject::m_objCache.get(db).setListOfObject(L"OMBRIX", {upperId});
  free.getIntersectionPoints(AcGeLine2d(AcGePoint2d(0, 7.5), AcGeVector2d(1, 0)), origin, direction, parameters, true);
  EXPECT_EQ(parameters, (std::vector<double>{0, 7, 8, 10}));
}

TEST_F(AreaLinksTest, OldAreasComeFromTheAreaEntity)
{
  Area held = areatest::areaOf(areatest::polygon({{0, 0}, {8, 0}, {8, 6}, {0, 6}}));
  held.setBasicErfAs(true, true, 4.5);
  held.setHoles({areatest::square(1, 1, 1)});
  held.setReinforcementAreas({areaOfKind(1, areatest::square(2, 2, 1)), areaOfKind(1, areatest::square(20, 20, 1)),
                              areaOfKind(0, areatest::square(3, 3, 1))});
  const AcDbObjectId spec = addSpec(held);
  // The area passed in has no outline and no values of its own, so what the following queries
  // return comes from the entity.
  Area& area = carpetWith(Area(L"", spec), true);
  EXPECT_EQ(std::wstring(area.concreteMaterial().GetString()), L"C30/37");  // the held area's
  EXPECT_EQ(area.getBasicErfAs(true, true), 4.5);
  EXPECT_EQ(area.boundary().size(), 4u);
  AcGePoint2d origin;
  AcGeVector2d direction;
  std::vector<double> parameters;
  area.getIntersectionPoints(AcGeLine2d(AcGePoint2d(0, 1.5), AcGeVector2d(1, 0)), origin, direction, parameters, true);
  // The outline is cut at 0 and 8, the hole from the entity at 1 and 2.
  EXPECT_EQ(parameters, (std::vector<double>{0, 1, 2, 8}));
  // Areas that meet the outline's extents, once.
  EXPECT_EQ(kinds(area), (std::vector<int>{}));
  area.getMaxErfAsFromFE(false, true);
  // Of the entity's three areas the square at (20, 20) lies outside the 8 by 6 outline and is left
  // out. The second call finds the same two and adds nothing.
  EXPECT_EQ(kinds(area), (std::vector<int>{1, 0}));
  area.getMaxErfAsFromFE(false, true);
  EXPECT_EQ(kinds(area), (std::vector<int>{1, 0}));

  // Deleting through the area entity.
  EXPECT_FALSE(area.deleteArea(30001));  // kind 0 stays here, goes in the entity
  EXPECT_EQ(kinds(area), (std::vector<int>{1, 0}));
  EXPECT_TRUE(area.deleteFEArea(30000));
  EXPECT_EQ(kinds(area), (std::vector<int>{0}));
  {
    // Opened just for this check and closed at once, because the deletions below need the entity
    // open for write.
    KRV_COMBRIX_AreaSpec* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, spec, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(kinds(entity->area()), (std::vector<int>{1, 1}));
    entity->close();
  }
  // The finite-element area deleted from the carpet was still in the entity, so copying brings it
  // back, now behind the area of kind 0. The one outside the outline stays away again.
  area.copyFEAData();
  EXPECT_EQ(kinds(area), (std::vector<int>{0, 1}));
  area.deleteHole(29000);
  {
    KRV_COMBRIX_AreaSpec* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, spec, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(entity->area().holes().empty());
    entity->close();
  }
}

TEST_F(AreaLinksTest, NewAreasCopyTheEntitysAreasFromFiniteElementResultsOnce)
{
  Area held = areatest::areaOf(areatest::square(0, 0, 8));
  held.setReinforcementAreas({areaOfKind(1, areatest::square(2, 2, 1)), areaOfKind(1, areatest::square(20, 20, 1)),
                              areaOfKind(0, areatest::square(3, 3, 1))});
  const AcDbObjectId spec = addSpec(held);
  Area area(L"", spec);
  area.setBoundary(areatest::square(0, 0, 8));
  area.setReinforcementAreas({areaOfKind(0, areatest::square(1, 1, 1))});
  ASSERT_TRUE(area.feAreasPending());
  // Index 0 held the area's own square at (1, 1) until now. The query first takes over the
  // finite-element areas, which drops the area of kind 0, and then answers with the copied square
  // at (2, 2).
  EXPECT_EQ(area.getAreaPoints(0).front(), AcGePoint2d(2, 2));
  EXPECT_EQ(kinds(area), (std::vector<int>{1}));
  EXPECT_FALSE(area.feAreasPending());
  AcGePoint2d lo, hi;
  area.getInnerExtents(0, lo, hi);
  EXPECT_EQ(hi, AcGePoint2d(3, 3));
  // Copying a second time adds no duplicate.
  area.copyFEAData();
  EXPECT_EQ(kinds(area), (std::vector<int>{1}));
  // With its own finite-element area the entity's areas are not copied.
  area.useOwnFEArea(true);
  // The list is emptied first, so that any area found afterwards would have to come from the
  // copying.
  area.deleteAreasCreatedByFE();
  area.copyFEAData();
  EXPECT_TRUE(area.reinforcementAreas().empty());
}

TEST_F(AreaLinksTest, BaseAreaOfTheEntityVisibilityAndClones)
{
  const AcDbObjectId slab = addSlab(closedPolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
  Area held(L"", AcDbObjectId());
  held.setBaseAreaObject(slab);
  const AcDbObjectId spec = addSpec(held);
  Area area(L"", spec);
  // The area finds the slab through its entity, while its own link stays empty. The two queries
  // must be kept apart.
  EXPECT_EQ(area.getEffectiveBaseAreaObject(), slab);
  EXPECT_FALSE(area.getBaseAreaObject().isValid());

  // Goes through the slab link of held to the plugin, where exactly entry 2 of the four is then
  // visible.
  held.setBaseAreaVisibility(false, true);
  KRV_COMBRIX_SlabPlugin* plugin = openPlugin(slab, AcDb::kForRead);
  EXPECT_EQ(std::vector<bool>({plugin->visibility(0), plugin->visibility(1), plugin->visibility(2),
                               plugin->visibility(3)}),
            std::vector<bool>({false, false, true, false}));
  plugin->close();

  // Its own finite-element area gives the area a copy of the slab.
  AcDbObjectId owner = db->modelSpaceId();
  area.cloneBaseArea(slab, closedPolyline({{0, 0}, {2, 0}, {2, 2}, {0, 2}}), owner, true);
  ASSERT_TRUE(area.getBaseAreaObject().isValid());
  // The area now links to a slab of its own. The original slab remains and is used again below.
  EXPECT_NE(area.getBaseAreaObject(), slab);
  KRV_CSlabObject* copy = nullptr;
  ASSERT_EQ(acdbOpenObject(copy, area.getBaseAreaObject(), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(copy->coverage(), 0.0);
  EXPECT_EQ(copy->polyline().numVerts(), 4u);
  copy->close();
  // Taking the slab again: its outline changes, and its basic values are
  // the area's.
  plugin = openPlugin(slab, AcDb::kForWrite);
  // Given to the original slab while the area is linked to the copy, so the value can reach the
  // area only when it takes the slab again. It is 12 * 12 * pi / 400 / 0.1, about 11.31.
  plugin->setReinfPara(true, false, 12, 0.1);
  const double slabValue = plugin->erfAs(true, false);
  plugin->close();
  ASSERT_NEAR(slabValue, 12 * 12 * 3.141592653589793 / 400 / 0.1, 1e-9);
  area.useAndChangeBaseArea(slab, closedPolyline({{0, 0}, {5, 0}, {5, 5}, {0, 5}}), false);
  EXPECT_EQ(area.getBaseAreaObject(), slab);
  // Asked with opposite flags, the area returns the value the plugin gave for (true, false).
  EXPECT_EQ(area.getBasicErfAs(false, true), slabValue);
  EXPECT_EQ(area.boundary()[2].point, AcGePoint2d(5, 5));
}

// A carpet whose outline is an area entity's, that outline holding a point
// on the next one: whichever of the two the audit takes first, the point
// goes from the entity's outline, with one line naming the entity, and the
// carpet takes the mended outline; the next audit finds nothing. A
// checking audit only counts it.
TEST_F(AreaLinksTest, AnOutlineTakenFromAnAreaEntityIsMendedInTheEntityOnce)
{
  for (const bool carpetFirst : {true, false}) {
    SCOPED_TRACE(carpetFirst);
    // The last two points differ by 7.4e-309 in x. An exact comparison would call them different,
    // but the audit has to treat them as one point.
    const AcDbObjectId spec =
        addSpec(areatest::areaOf(areatest::polygon({{0, 0}, {4, 0}, {7.4e-309, 3}, {0, 3}})));
    KRV_COMBRIX_Carpet* made = carpettest::makeCarpet();
    // The carpet's area gets the link to the entity and no outline of its own.
    made->getDefinition().setArea(Area(L"", spec));
    const AcDbObjectId carpetId = addToModelSpace(made);
    made->close();
    struct Audited {
      int errors, fixes;
      std::size_t specPoints, carpetPoints;
    };
    // Audits both objects in the chosen order with one shared info, so the counts are sums over
    // the two. A point reported for entity and carpet alike would show as 2 errors. The outlines
    // are measured after both audits.
    auto audit = [&](bool fix) {
      AcDbAuditInfo info;
      info.setFixErrors(fix);
      for (const AcDbObjectId& id : carpetFirst ? std::vector<AcDbObjectId>{carpetId, spec}
                                                : std::vector<AcDbObjectId>{spec, carpetId}) {
        AcDbObject* object = nullptr;
        EXPECT_EQ(acdbOpenObject(object, id, AcDb::kForWrite), Acad::eOk);
        // Run on an object open for write, since a fixing audit may change it.
        EXPECT_EQ(object->audit(&info), Acad::eOk);
        object->close();
      }
      Audited done{info.numErrors(), info.numFixes(), 0, 0};
      KRV_COMBRIX_AreaSpec* entity = nullptr;
      EXPECT_EQ(acdbOpenObject(entity, spec, AcDb::kForRead), Acad::eOk);
      done.specPoints = entity->area().boundary().size();
      entity->close();
      KRV_COMBRIX_Carpet* carpet = nullptr;
      EXPECT_EQ(acdbOpenObject(carpet, carpetId, AcDb::kForRead), Acad::eOk);
      done.carpetPoints = carpet->getArea().boundary().size();
      carpet->close();
      return done;
    };
    const Audited checked = audit(false);
    EXPECT_EQ(checked.errors, 1);
    EXPECT_EQ(checked.fixes, 0);
    EXPECT_EQ(checked.specPoints, 4u);
    // Keeps the output of the checking audit out of the report examined below.
    plat::messageSink().clear();
    const Audited fixed = audit(true);
    EXPECT_EQ(fixed.errors, 1);
    EXPECT_EQ(fixed.fixes, 1);
    EXPECT_EQ(fixed.specPoints, 3u);
    EXPECT_EQ(fixed.carpetPoints, 3u);
    const std::string report = plat::toUtf8(plat::messageSink().commandLineText());
    EXPECT_NE(report.find("outline point 2 on the next one"), std::string::npos) << report;
    // The handle in brackets is the entity's, which shows that the line names the entity even when
    // the carpet was audited first.
    EXPECT_NE(report.find("(" + plat::toUtf8(plat::db::auditHandle(spec)) + ")"), std::string::npos) << report;
    const Audited again = audit(true);
    EXPECT_EQ(again.errors, 0);
    EXPECT_EQ(again.carpetPoints, 3u);
  }
}

// Area entities whose areas name one another round in a circle of two or
// three, in either copy of the drawing, and a carpet made from the first:
// the walks along the links stop, and the carpet answers, audits, draws
// and saves.
TEST_F(AreaLinksTest, AreaEntitiesLinkedInACircleAreWalkedOnce)
{
  for (const int size : {2, 3}) {
    SCOPED_TRACE(size);
    std::vector<AcDbObjectId> specs;
    // All entities have to exist before they can be linked, because the last one needs the id of
    // the first.
    for (int i = 0; i < size; ++i) specs.push_back(addSpec(areatest::areaOf(areatest::square(0, 0, 8))));
    for (int i = 0; i < size; ++i) {
      // With three entities the links run 0 to 1, 1 to 2 and 2 back to 0. Following them without
      // remembering where the walk has been would never end.
      Area linked(L"C30/37", specs[(i + 1) % size]);
      linked.setBoundary(areatest::square(0, 0, 8));
      linked.setHoles({areatest::square(1, 1, 1)});
      KRV_COMBRIX_AreaSpec* spec = nullptr;
      ASSERT_EQ(acdbOpenObject(spec, specs[i], AcDb::kForWrite), Acad::eOk);
      spec->area() = linked;
      spec->close();
    }
    KRV_COMBRIX_Carpet* made = carpettest::makeCarpet();
    made->setLayingFlags(false, true);
    made->getDefinition().setArea(Area(L"", specs[0]));
    const AcDbObjectId carpetId = addToModelSpace(made);
    made->close();

    for (const drawingcopies::Format format : drawingcopies::kFormats) {
      SCOPED_TRACE(drawingcopies::formatName(format));
      std::unique_ptr<TestDatabase> copy = drawingcopies::reopened(*db, format);
      // Set back to db at the end of each round, before the copy is destroyed, so that the working
      // database does not point to a deleted object.
      acdbHostApplicationServices()->setWorkingDatabase(copy.get());
      const AcDbObjectId id = drawingcopies::idIn(*copy, carpetId);
      KRV_COMBRIX_Carpet* carpet = nullptr;
      ASSERT_EQ(acdbOpenObject(carpet, id, AcDb::kForWrite), Acad::eOk);
      KRV_COMBRIX_Area& area = carpet->getArea();
      // No entity in the circle has a slab, so the walk must end with an invalid id, and the basic
      // value with 0.
      EXPECT_FALSE(area.getEffectiveBaseAreaObject().isValid());
      EXPECT_EQ(area.getBasicErfAs(true, true), 0.0);
      EXPECT_EQ(area.boundary().size(), 4u);
      area.deleteHole(29000);
      AcDbAuditInfo fix;
      fix.setFixErrors(true);
      EXPECT_EQ(carpet->audit(&fix), Acad::eOk);
      // Closed here because the carpet is opened again for drawing below.
      carpet->close();
      for (int i = 0; i < size; ++i) {
        KRV_COMBRIX_AreaSpec* entity = nullptr;
        ASSERT_EQ(acdbOpenObject(entity, drawingcopies::idIn(*copy, specs[i]), AcDb::kForWrite), Acad::eOk);
        // The link still leads to the next entity after saving, reopening and the audit of the
        // carpet. The circle is not cut open, so each walk has to cope with it.
        EXPECT_EQ(entity->area().areaSpecId(), drawingcopies::idIn(*copy, specs[(i + 1) % size]));
        EXPECT_FALSE(entity->area().getEffectiveBaseAreaObject().isValid());
        entity->area().getBasicErfAs(false, false);
        entity->deleteHole(29000);
        entity->close();
      }
      plat::gi::RecorderOptions options;
      options.database = copy.get();
      plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
      AcDbEntity* drawn = nullptr;
      ASSERT_EQ(acdbOpenAcDbEntity(drawn, id, AcDb::kForRead), Acad::eOk);
      recorder.draw(drawn);
      drawn->close();
      // Saves and reads the copy once more in each format. The result is dropped, as the point is
      // that the circle does not keep this from finishing.
      for (const drawingcopies::Format again : drawingcopies::kFormats) drawingcopies::reopened(*copy, again);
      acdbHostApplicationServices()->setWorkingDatabase(db);
    }
  }
}

}  // namespace
