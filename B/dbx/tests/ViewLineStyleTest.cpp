// The bar line of a view by its kind, from a reinforcement style or a mesh
// style, and the bending-shape view drawing its bar with it.
#include "KRV_CRcBMViewDrawTestSupport.h"

#include "KRV_CGiWorldDraw.h"
#include "KRV_CMeshStyle.h"

#include <gtest/gtest.h>

namespace {

using VO = KRV_CViewObject;

// None of the colours the tests give a style line is 200, so reading 200 back shows that the call
// set no colour.
constexpr Adesk::UInt16 kUntouched = 200;

KRV_CStyleLine lineOfColour(Adesk::Int16 colour)
{
  KRV_CStyleLine line;
  line.m_Color = colour;
  return line;
}

// The colour a fresh draw context has after applying the line style.
Adesk::UInt16 colourSet(const KRV_CRcStyle* rc, const KRV_CMeshStyle* mesh, VO::ViewType type)
{
  KRV_CGiWorldDraw draw;
  // The colour is seeded before the call, so a kind that sets nothing returns 200 and not whatever
  // a new context starts with.
  draw.subEntityTraits().setColor(kUntouched);
  krvSetViewLineStyle(rc, mesh, &draw, nullptr, type);
  return draw.subEntityTraits().color();
}

class ViewLineStyleTest : public BMViewDrawTest {
protected:
  void SetUp() override
  {
    BMViewDrawTest::SetUp();
    // The mesh style class has to be registered before acrxBuildClassHierarchy runs, because that
    // call links the classes registered so far into the runtime class tree.
    KRV_CMeshStyle::rxInit();
    acrxBuildClassHierarchy();
  }
};

}  // namespace

TEST_F(ViewLineStyleTest, EachKindOfViewTakesItsBarLine)
{
  // Each line gets its own colour, so the colour that comes back tells which line was chosen.
  KRV_CRcStyle rc;
  rc.setRcLine(KRV_CRcEnums::kLnBar0, lineOfColour(10));
  rc.setRcLine(KRV_CRcEnums::kLnBar1, lineOfColour(12));
  rc.setRcLine(KRV_CRcEnums::kLnBar2, lineOfColour(21));
  rc.setRcLine(KRV_CRcEnums::kLnSingleBar, lineOfColour(23));
  KRV_CMeshStyle mesh;
  mesh.setMSLine(KRV_CMSEnums::kLnViewBar1, lineOfColour(37));
  mesh.setMSLine(KRV_CMSEnums::kLnViewBar, lineOfColour(38));

  // The two styles group the kinds differently: kCopy_BM takes kLnBar2 (21) from the reinforcement
  // style but shares kLnViewBar (38) with kOrig_BM in the mesh style, while kOrig_SB has a line
  // (23) only in the reinforcement style.
  const struct {
    VO::ViewType type;
    Adesk::UInt16 fromRc;
    Adesk::UInt16 fromMesh;
  } cases[] = {
      {VO::kOrig_BM, 10, 38},          {VO::kVE_BM, 10, 38},           {VO::kSoC_BM, 10, 38},
      {VO::kVE_BMSoC, 10, 38},         {VO::kFormwork_BM, 12, 37},     {VO::kCopy_BM, 21, 38},
      {VO::kOrig_SB, 23, kUntouched},  {VO::kOrig_SL, kUntouched, kUntouched},
      {VO::kOrig_SoB, kUntouched, kUntouched}, {VO::kSpiral, kUntouched, kUntouched},
      {VO::kUndefined, kUntouched, kUntouched},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(colourSet(&rc, nullptr, c.type), c.fromRc) << c.type;
    EXPECT_EQ(colourSet(nullptr, &mesh, c.type), c.fromMesh) << c.type;
    // The reinforcement style comes first.
    EXPECT_EQ(colourSet(&rc, &mesh, c.type), c.fromRc) << c.type;
    EXPECT_EQ(colourSet(nullptr, nullptr, c.type), kUntouched) << c.type;
  }
  // Without a draw context nothing happens.
  krvSetViewLineStyle(&rc, &mesh, nullptr, nullptr, VO::kOrig_BM);
}

TEST_F(ViewLineStyleTest, TheBendingShapeViewDrawsItsBarWithTheLineOfItsKind)
{
  KRV_CRcStyle* style = addStyle();
  style->setRcLine(KRV_CRcEnums::kLnBar0, lineOfColour(3));
  style->setRcLine(KRV_CRcEnums::kLnBar2, lineOfColour(4));
  // The style is closed before any drawing, as an object open for write cannot be opened for read
  // elsewhere.
  style->close();

  for (const auto& [type, colour] : {std::make_pair(VO::kOrig_BM, 3), std::make_pair(VO::kCopy_BM, 4)}) {
    const AcDbObjectId id = addView({{0, 0}, {10, 0}, {10, -5}}, 3, {}, type);
    KRV_CRcBMView* view = openObj(id);
    view->setRcStyleId(styleId);
    view->close();

    view = openObj(id, AcDb::kForRead);
    plat::gi::Recorder recorder(options(), {plat::gi::ViewportSpec()});
    recorder.draw(view);
    view->close();

    // The bar's first leg starts at the first vertex.
    const AcGeMatrix3d toModel = KRV_CDrawScaler::getScaleMatrixInverse();
    // Counts the polylines checked; without it the test would pass if the view drew no bar at all.
    int legs = 0;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList()) {
      const auto* line = std::get_if<plat::gi::Polyline>(&entry.primitive);
      if (!line || line->points.empty()) continue;
      AcGePoint3d start = line->points.front();
      // Recorded points carry the draw scaling, so the inverse matrix brings them back to the
      // units of the vertices given to addView.
      start.transformBy(toModel);
      // Polylines that start elsewhere are skipped, since their colour need not be the bar's.
      if (start.distanceTo(AcGePoint3d(0, 0, 0)) > 1e-9) continue;
      ++legs;
      EXPECT_EQ(entry.traits.color.colorIndex(), colour) << type;
    }
    EXPECT_GT(legs, 0) << type;
  }
}
