// Where an addition stands on a view's bar: the corner point, the bar
// direction and its perpendicular, the outline's end edges, the scale pair,
// and the leader kept before the point.
#include "KRV_CAdditionsTestSupport.h"

#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"

#include "filer/memorydxffiler.h"

#include <cstring>
#include <memory>

namespace {

// The base's placement helpers, open to the tests.
template <class Element>
struct Placed : Element {
  using Element::Element;
  using KRV_CAdditions::anchorLeader;
  using KRV_CAdditions::placeSymbol;
};

// An open polyline through the points, in the XY plane.
std::unique_ptr<AcDbPolyline> polyline(std::initializer_list<AcGePoint2d> points)
{
  auto result = std::make_unique<AcDbPolyline>();
  unsigned i = 0;
  for (const AcGePoint2d& p : points) result->addVertexAt(i++, p);
  return result;
}

struct Placement {
  AcGePoint3d point;
  AcGeVector3d dir, perp;
  double f1 = 1.0, f2 = 1.0;
};

template <class Element>
Placement place(const Placed<Element>& element, const AcDbPolyline& bar, const AcDbPolyline& outline, int mode,
                double f1 = 1.0, double f2 = 1.0)
{
  Placement p;
  p.f1 = f1;
  p.f2 = f2;
  EXPECT_TRUE(element.placeSymbol(bar, outline, mode, p.f1, p.f2, p.point, p.dir, p.perp));
  return p;
}

class AdditionsPlaceTest : public AdditionsDbTest {};

}  // namespace

TEST_F(AdditionsPlaceTest, TheSymbolStandsAtItsCornerAlongTheBar)
{
  // An L-shaped bar: (0,0) - (4,0) - (4,3).
  const auto bar = polyline({{0, 0}, {4, 0}, {4, 3}});
  const struct {
    Adesk::Int16 corner;
    AcGePoint3d point;
    AcGeVector3d dir;
  } cases[] = {
      {0, {0, 0, 0}, {1, 0, 0}},
      {1, {4, 0, 0}, {0, 1, 0}},
      // The last vertex points back into the bar.
      {2, {4, 3, 0}, {0, -1, 0}},
      // Beyond the last vertex: drawn at the last one, not turned back.
      {7, {4, 3, 0}, {0, 1, 0}},
  };
  for (const auto& c : cases) {
    const Placed<KRV_CRcThread> thread(AcDbObjectId::kNull, c.corner);
    const Placement p = place(thread, *bar, *bar, 0);
    EXPECT_TRUE(p.point.isEqualTo(c.point)) << c.corner;
    EXPECT_TRUE(p.dir.isEqualTo(c.dir)) << c.corner;
    EXPECT_EQ(thread.getVertex(), c.corner);
  }
  // The perpendicular is the direction turned left.
  const Placed<KRV_CRcCoupling> coupling(AcDbObjectId::kNull, 0);
  const Placement p = place(coupling, *bar, *bar, 0, 0.12, 0.025);
  EXPECT_TRUE(p.dir.isEqualTo(AcGeVector3d(1, 0, 0)));
  EXPECT_TRUE(p.perp.isEqualTo(AcGeVector3d(0, 0.025, 0)));

  AcDbPolyline empty;
  Placement none;
  EXPECT_FALSE(coupling.placeSymbol(empty, empty, 0, none.f1, none.f2, none.point, none.dir, none.perp));
}

TEST_F(AdditionsPlaceTest, OnAnOutlineTheSymbolStandsOnTheEndEdge)
{
  // A straight bar and its outline 0.2 wide, closed by its first point.
  const auto bar = polyline({{0, 0}, {4, 0}});
  const auto outline = polyline({{0, 0.1}, {4, 0.1}, {4, -0.1}, {0, -0.1}, {0, 0.1}});
  const Placed<KRV_CRcNut> start(AcDbObjectId::kNull, 0);
  Placement p = place(start, *bar, *outline, 1);
  EXPECT_TRUE(p.point.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(p.dir.isEqualTo(AcGeVector3d(0.5, 0, 0)));

  // At the far end the direction runs back into the bar.
  const Placed<KRV_CRcNut> end(AcDbObjectId::kNull, 1);
  p = place(end, *bar, *outline, 1);
  EXPECT_TRUE(p.point.isEqualTo(AcGePoint3d(4, 0, 0)));
  EXPECT_TRUE(p.dir.isEqualTo(AcGeVector3d(-0.5, 0, 0)));

  // A two-vertex outline: the middle of its two vertices.
  const auto line = polyline({{0, 1}, {0, -1}});
  p = place(start, *bar, *line, 1);
  EXPECT_TRUE(p.point.isEqualTo(AcGePoint3d(0, 0, 0)));

  // A view's outline ends with the bar's first point twice, the inner face
  // being closed onto it: the start still stands on the middle of its edge.
  const auto ring = polyline({{0, 0.1}, {4, 0.1}, {4, 0.1}, {4, -0.1}, {0, -0.1}, {0, 0.1}, {0, 0.1}});
  p = place(start, *bar, *ring, 1);
  EXPECT_TRUE(p.point.isEqualTo(AcGePoint3d(0, 0, 0))) << p.point.x << " " << p.point.y;

  // An outline of one point has no end edge: the symbol stands on it.
  const auto point = polyline({{2, 0.5}});
  p = place(start, *bar, *point, 1);
  EXPECT_TRUE(p.point.isEqualTo(AcGePoint3d(2, 0.5, 0))) << p.point.x << " " << p.point.y;
}

TEST_F(AdditionsPlaceTest, TheScalePairScalesTheFactors)
{
  // A nut read with the scale pair (2, 3).
  Placed<KRV_CRcNut> nut(AcDbObjectId::kNull, 0);
  {
    KRV_CRcNut written;
    plat::MemoryDxfFiler f;
    ASSERT_EQ(written.dxfOutFields(&f), Acad::eOk);
    std::vector<plat::DxfItem> items = f.items();
    plat::MemoryDxfFiler polylinePart;
    written.AcDbPolyline::dxfOutFields(&polylinePart);
    std::vector<std::uint8_t> bytes(16);
    const double scale[2] = {2.0, 3.0};
    std::memcpy(bytes.data(), scale, 16);
    items[polylinePart.items().size() + 9].value = plat::DxfValue::ofBinary(bytes);
    f.setItems(items);
    ASSERT_EQ(nut.dxfInFields(&f), Acad::eOk);
  }
  const auto bar = polyline({{0, 0}, {4, 0}});
  const Placement p = place(nut, *bar, *bar, 0, 0.025, 0.025);
  EXPECT_DOUBLE_EQ(p.f1, 0.05);
  EXPECT_DOUBLE_EQ(p.f2, 0.075);
  // The nut is turned by its length only: twice as long and twice as wide.
  EXPECT_TRUE(p.dir.isEqualTo(AcGeVector3d(0.025, 0, 0)));
  EXPECT_TRUE(p.perp.isEqualTo(AcGeVector3d(0, 0.05, 0)));
}

TEST_F(AdditionsPlaceTest, TheLeaderStartsBeforeThePoint)
{
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  auto* coupling = new Placed<KRV_CRcCoupling>(AcDbObjectId::kNull, 0, AcGePoint3d(9, 9, 0));
  coupling->addVertexAt(0, AcGePoint2d(0, 0));
  coupling->addVertexAt(1, AcGePoint2d(9, 9));

  // Not yet in a drawing: left alone.
  coupling->anchorLeader(AcGePoint3d(5, 5, 0), 0.5, AcGeVector3d(1, 0, 0));
  AcGePoint3d first;
  coupling->getPointAt(0, first);
  EXPECT_EQ(first, AcGePoint3d(0, 0, 0));

  const AcDbObjectId id = append(coupling);
  // Opened for read as while drawing.
  auto* drawn = static_cast<Placed<KRV_CRcCoupling>*>(openAs<KRV_CRcCoupling>(id));
  ASSERT_NE(drawn, nullptr);
  bridge.command = L"3DORBIT";
  drawn->anchorLeader(AcGePoint3d(5, 5, 0), 0.5, AcGeVector3d(1, 0, 0));
  drawn->getPointAt(0, first);
  EXPECT_EQ(first, AcGePoint3d(0, 0, 0));

  bridge.command = L"";
  drawn->anchorLeader(AcGePoint3d(5, 5, 0), 0.5, AcGeVector3d(1, 0, 0));
  drawn->getPointAt(0, first);
  EXPECT_TRUE(first.isEqualTo(AcGePoint3d(4.5, 5, 0)));
  EXPECT_TRUE(drawn->isReadEnabled());
  EXPECT_FALSE(drawn->isWriteEnabled());
  drawn->getPointAt(1, first);
  EXPECT_EQ(first, AcGePoint3d(9, 9, 0));
  drawn->close();
}
