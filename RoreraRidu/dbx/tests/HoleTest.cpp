// Holes: the real border in its own linetype whatever the hole gets, the
// offset on its side, the layer flags as filed, and pieces of a split hole.
#include "KRV_CHoleObject.h"
#include "RecordTestSupport.h"
#include "RoreraRiduTestSupport.h"

#include "dbextents.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

namespace {

// The tests build holes from small polylines, either beside a `rrtest::Bridge` or without one, and
// compare the hole with its two polylines: `polyline()`, the outline, and `getOffsetPoly()`, the
// real border.
class HoleTest : public RoreraRiduTest {
protected:
  // Measures along x only, from the extents, so it equals the side length just for outlines
  // parallel to the axes, such as the squares below.
  static double width(const AcDbPolyline& pl)
  {
    AcDbExtents e;
    EXPECT_EQ(pl.getGeomExtents(e), Acad::eOk);
    return e.maxPoint().x - e.minPoint().x;
  }
};

TEST_F(HoleTest, TheRealBorderKeepsItsLinetype)
{
  const AcDbObjectId dashed = addLinetype(L"STRICHLINIE");
  const AcDbObjectId other = addLinetype(L"OTHER");
  auto outline = rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  {
    // The bridge has to stand before the hole is built, since the constructor is where the border
    // gets its linetype.
    rrtest::Bridge bridge;
    bridge.linetypes[L"STRICHLINIE"] = dashed;
    KRV_CHoleObject hole(*outline, 0.0);
    EXPECT_EQ(hole.realBorderLinetypeId(), dashed);
    // Without a second argument the new linetype reaches the hole and its outline, while the
    // border keeps the one from the bridge.
    EXPECT_EQ(hole.setLinetype(other), Acad::eOk);
    EXPECT_EQ(hole.linetypeId(), other);
    EXPECT_EQ(hole.polyline().linetypeId(), other);
    EXPECT_EQ(hole.getOffsetPoly().linetypeId(), dashed);
    hole.setPropertiesToSubobjects();
    EXPECT_EQ(hole.getOffsetPoly().linetypeId(), dashed);
  }
  // The end of the scope destroys the bridge but does not unregister it, so it is cleared here
  // before the next hole is built.
  rrtest::Bridge::clear();
  // Without a bridge at construction the border follows the hole the next
  // time it takes the hole's properties.
  KRV_CHoleObject plain(*outline, 0.0);
  EXPECT_TRUE(plain.realBorderLinetypeId().isNull());
  const AcDbObjectId before = plain.getOffsetPoly().linetypeId();
  plain.setLinetype(other);
  EXPECT_EQ(plain.getOffsetPoly().linetypeId(), before);
  plain.setPropertiesToSubobjects();
  EXPECT_EQ(plain.getOffsetPoly().linetypeId(), other);

  // The colour reaches the outline and the border only with the flag.
  plain.setColorIndex(3, false);
  EXPECT_EQ(plain.colorIndex(), 3);
  EXPECT_NE(plain.getOffsetPoly().colorIndex(), 3);
  plain.setColorIndex(4, true);
  EXPECT_EQ(plain.polyline().colorIndex(), 4);
  EXPECT_EQ(plain.getOffsetPoly().colorIndex(), 4);
}

TEST_F(HoleTest, TheOffsetWidensOrNarrowsTheOpeningInTheDrawingsUnits)
{
  db->setInsunits(AcDb::kUnitsMillimeters);
  // The same square in both directions: the sign of the offset must mean wider or narrower
  // whichever way the outline runs.
  auto ccw = rrtest::polyline({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  auto cw = rrtest::polyline({{0, 0}, {0, 1000}, {1000, 1000}, {1000, 0}});
  for (const AcDbPolyline* outline : {ccw.get(), cw.get()}) {
    // The offset is given in metres and applies on both sides: 0.05 is 50 mm here, so 1000 + 2 *
    // 50 = 1100, and -0.05 gives 1000 - 2 * 50 = 900.
    EXPECT_NEAR(width(KRV_CHoleObject(*outline, 0.05).getOffsetPoly()), 1100.0, 1e-6);
    EXPECT_NEAR(width(KRV_CHoleObject(*outline, -0.05).getOffsetPoly()), 900.0, 1e-6);
    EXPECT_NEAR(width(KRV_CHoleObject(*outline, 0.0).getOffsetPoly()), 1000.0, 1e-6);
  }
  EXPECT_EQ(KRV_CHoleObject().getOffsetPoly().numVerts(), 0u);
}

TEST_F(HoleTest, LayerFlagsReadAsFiled)
{
  KRV_CHoleObject hole(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}}), 0.0);
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(hole.dwgOutFields(&dwg), Acad::eOk);
  // The flags are the two items before the end marker.
  const std::size_t count = dwg.stream().itemCount();
  plat::ItemStream flags;
  flags.putBoolean(2);
  flags.putBoolean(1);
  plat::MemoryDwgFiler crafted;
  // Replaces the items at count - 3 and count - 2 and keeps the marker at count - 1; of 20 items
  // these would be 17 and 18.
  crafted.stream() = rrtest::spliceDwg(dwg.stream(), count - 3, count - 1, flags);
  crafted.rewind();
  KRV_CHoleObject fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&crafted), Acad::eOk);
  // In the binary form 2 reads as off although it is not zero, and 1 reads as on.
  EXPECT_FALSE(fromDwg.activeUpper());
  EXPECT_TRUE(fromDwg.activeLower());

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(hole.dxfOutFields(&dxf), Acad::eOk);
  std::vector<plat::DxfItem> items = dxf.takeItems();
  // The DXF items end with the two flags themselves, upper before lower. Here 7 reads as on,
  // unlike the 2 in the binary form.
  items[items.size() - 2].value.integer = 7;
  items[items.size() - 1].value.integer = 0;
  plat::MemoryDxfFiler in;
  in.setItems(items);
  KRV_CHoleObject fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&in), Acad::eOk);
  EXPECT_TRUE(fromDxf.activeUpper());
  EXPECT_FALSE(fromDxf.activeLower());
}

TEST_F(HoleTest, PiecesOfASplitHoleCutBothLayersWithTheSameOffset)
{
  KRV_CHoleObject hole(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 0.02);
  // Switched off on the source so that the pieces show they do not inherit it: they come back with
  // both layers on.
  hole.activeLower(false);
  AcGeDoubleArray params;
  // Parameters of a polyline count its vertices, so 2.0 splits at (10, 10).
  params.append(2.0);
  AcDbVoidPtrArray pieces;
  ASSERT_EQ(hole.getSplitCurves(params, pieces), Acad::eOk);
  ASSERT_GE(pieces.length(), 1);
  for (int i = 0; i < pieces.length(); ++i) {
    auto* piece = KRV_CHoleObject::cast(static_cast<AcRxObject*>(pieces[i]));
    ASSERT_TRUE(piece);
    EXPECT_TRUE(piece->activeUpper());
    EXPECT_TRUE(piece->activeLower());
    EXPECT_EQ(piece->offset(), 0.02);
    // Starts at 1 so that a call that leaves it unset fails the check below.
    double bulge = 1.0;
    piece->polyline().getBulgeAt(piece->polyline().numVerts() - 1, bulge);
    EXPECT_EQ(bulge, 0.0);
    // The pieces belong to the caller, and the array of plain pointers frees nothing.
    delete piece;
  }
}

}  // namespace
