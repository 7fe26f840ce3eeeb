// The bending symbol drawn through its barmark: on every original and stage
// view, and gone from views of other kinds where the companion edits.
#include "CommandBridgeTestSupport.h"
#include "KRV_CAdditionsTestSupport.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CRcBending.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "RcStyleTestSupport.h"
#include "KRV_CRegion.h"

#include "KRV_VUVTransactionManager.h"
#include "KRV_CObjOpenPtr.h"

#include "gi/girecorder.h"

#include <cmath>
#include <variant>
#include <vector>

namespace {

using VO = KRV_CViewObject;

// Draws bending symbols whose views belong to a bar mark in the database, and checks on how many
// views the circle appears, when the symbol erases itself, and when the roll centre moves out by
// one bar diameter. The helper barMarkWith creates the views and attaches them to a new mark; draw
// then records a symbol and reports both its circles and its erased state. Several outcomes depend
// on extension objects set on the classes as static state, which the tests install and TearDown
// clears.
class BendingViewsDrawTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    // The class must be registered before the hierarchy is built, and both before a symbol is
    // created in the database.
    KRV_CRcBending::rxInit();
    acrxBuildClassHierarchy();
  }
  void TearDown() override
  {
    // These extensions are static and may point to objects local to a test, so they are reset
    // before the next test can use them.
    KRV_CRegion::setProtExt(nullptr);
    KRV_CAdditions::setProtExt(nullptr);
    BMViewDbTest::TearDown();
  }

  // A barmark with views of these kinds, all through the same L-shaped bar;
  // the view ids in order.
  std::vector<AcDbObjectId> barMarkWith(const std::vector<VO::ViewType>& types)
  {
    std::vector<AcDbObjectId> views;
    for (VO::ViewType type : types) {
      KRV_CRcBMView* view = newView({{0, 0}, {4, 0}, {4, 3}}, type);
      // The id is stored while the view is still open; the view is closed before the transaction
      // below opens it again for write.
      views.push_back(append(view));
      view->close();
    }
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::kX1);
    geo.m_StDiam = 12.0;
    const AcDbObjectId id = append(new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"",
                                                    0, KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0));
    // Mark and views are open for write together only within this manager's scope, which ends when
    // the function returns, so callers can open the views again.
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* barMark = krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite);
    for (const AcDbObjectId& view : views)
      barMark->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, view, AcDb::kForWrite));
    return views;
  }

  // Circles the symbol draws; whether it is erased afterwards.
  int draw(AcDbObjectId symbol, bool& erased)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, symbol, AcDb::kForRead), Acad::eOk);
    plat::gi::RecorderOptions options;
    options.database = db;
    plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
    recorder.draw(static_cast<AcDbEntity*>(obj));
    // Closed before the second open, so that the erased state is read from a fresh open after
    // drawing.
    obj->close();
    // Each arc in the display list counts as one circle; the test adds 0 or 1 per entry.
    int circles = 0;
    for (const plat::gi::DisplayEntry& entry : recorder.displayList())
      circles += std::holds_alternative<plat::gi::Arc>(entry.primitive);
    // The last argument also opens erased objects; without it a symbol that erased itself could
    // not be examined.
    EXPECT_EQ(acdbOpenAcDbObject(obj, symbol, AcDb::kForRead, true), Acad::eOk);
    erased = obj->isErased();
    obj->close();
    return circles;
  }
};

}  // namespace

TEST_F(BendingViewsDrawTest, TheSymbolShowsOnEveryOriginalAndStageViewOfItsBarmark)
{
  const std::vector<AcDbObjectId> views = barMarkWith({VO::kOrig_BM, VO::kCopy_BM, VO::kSoC_BM, VO::kFormwork_BM});
  // The symbol is attached to the first view alone, yet it must appear twice: on the kOrig_BM and
  // the kSoC_BM view, but not on the kCopy_BM or kFormwork_BM view.
  const AcDbObjectId symbol = append(new KRV_CRcBending(views[0], 1, AcGePoint3d(), 0.0, 4.0));
  bool erased = true;
  EXPECT_EQ(draw(symbol, erased), 2);
  EXPECT_FALSE(erased);
}

TEST_F(BendingViewsDrawTest, OnAViewOfAnotherKindTheSymbolGoesWhereTheCompanionEdits)
{
  const std::vector<AcDbObjectId> views = barMarkWith({VO::kOrig_BM, VO::kCopy_BM});
  struct Case {
    const char* name;
    bool companion;
    const wchar_t* command;
    // The expected outcome. It also fixes the number of circles: 0 when the symbol is erased,
    // otherwise 1 on the original view.
    bool erased;
  };
  const Case cases[] = {
      {"without the companion it stays and draws on the original", false, L"", false},
      {"while a block is written it stays", true, L"WBLOCK", false},
      {"the companion's drawing loses it", true, L"", true},
  };
  ViewCompanion companion;
  RecordingAdditionExt additions;
  CommandBridge bridge;
  KRV_CRegion::setProtExt(&bridge);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both extensions are switched together, so a case runs either with the full companion or with
    // none.
    KRV_CViewObject::setProtExt(c.companion ? &companion : nullptr);
    KRV_CAdditions::setProtExt(c.companion ? &additions : nullptr);
    bridge.command = c.command;
    // A new symbol for each case, attached to the copy and not to the original. It cannot be
    // reused, since drawing may erase it.
    const AcDbObjectId symbol = append(new KRV_CRcBending(views[1], 1, AcGePoint3d(), 0.0, 4.0));
    bool erased = false;
    EXPECT_EQ(draw(symbol, erased), c.erased ? 0 : 1);
    EXPECT_EQ(erased, c.erased);
  }
}

TEST_F(BendingViewsDrawTest, AnOutlineOrAnAcuteBendOfShapes8And39PutsTheRollCentreOneBarFurtherOut)
{
  KRV_CRcStyle::rxInit();
  acrxBuildClassHierarchy();
  auto* always = new KRV_CRcStyle();
  // With this setting the style makes the view draw outlines, which is what the last case needs.
  always->setAlways(1);
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", always), Acad::eOk);
  const AcDbObjectId outlineStyle = get_RcStyleObj(L"STANDARD", db)->objectId();
  const double kPi = 3.141592653589793;
  struct Bend {
    AcGePoint2d end;
    // The legs run from (4,0) to (0,0) and to the end point. For the end (1,3) the directions are
    // (-1,0) and (-3,3), 45 degrees apart, so the half angle is pi/8; (7,3) gives 135 degrees and
    // (4,3) gives 90.
    double halfAngle;  // half the angle between the legs at (4, 0)
  };
  const Bend acute{{1, 3}, kPi / 8};
  const Bend obtuse{{7, 3}, 3 * kPi / 8};
  const Bend square{{4, 3}, kPi / 4};
  struct Case {
    const char* name;
    int shape;
    Bend bend;
    int acuteSetting;
    bool outline;
    // Whether the centre is expected one real bar diameter further out. That takes an outline, or
    // all three of an acute bend, shape 8 or 39, and the setting; a right angle does not count as
    // acute.
    bool further;
  };
  const Case cases[] = {
      {"shape 8, acute", KRV_CNBEnums::kX1, acute, 1, false, true},
      {"shape 39, acute", KRV_CNBEnums::k99, acute, 1, false, true},
      {"shape 10, acute", KRV_CNBEnums::kNoShape, acute, 1, false, false},
      {"shape 8, obtuse", KRV_CNBEnums::kX1, obtuse, 1, false, false},
      {"shape 8, square", KRV_CNBEnums::kX1, square, 1, false, false},
      {"shape 8, acute, setting off", KRV_CNBEnums::kX1, acute, 0, false, false},
      {"shape 10, obtuse, outline drawn", KRV_CNBEnums::kNoShape, obtuse, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KRV_CRcParam::instanceNc(db)->setDim4AcuteAngle(c.acuteSetting);
    KRV_CRcBMView* view = newView({{0, 0}, {4, 0}, c.bend.end});
    // Correction and scale are both 1, so neither affects the measured radius.
    view->setNmCorrect(1.0);
    view->setScaleFactor(1.0);
    if (c.outline) view->setRcStyleId(outlineStyle);
    const AcDbObjectId viewId = append(view);
    view->close();
    KRV_CExGeoAdds geo;
    geo.setShape(static_cast<KRV_CNBEnums::ShapeForm>(c.shape));
    geo.m_StDiam = 12.0;
    const AcDbObjectId markId = append(new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B",
                                                        L"", 0, KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0));
    double realDiameter = 0.0;
    {
      // The block ends the transaction before the symbol queries the view, so mark and view are no
      // longer held open for write.
      KRV_VUVTransactionManager trans(db);
      KRV_CBarMark* mark = krvGetObject<KRV_CBarMark>(trans, markId, AcDb::kForWrite);
      mark->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite));
      realDiameter = mark->getRealDiameter() / 1000.0;
    }
    // With a real diameter of zero the two expected outcomes would be the same and the cases would
    // prove nothing.
    ASSERT_GT(realDiameter, 0.0);
    // Factor 4 on a bar of 12 mm: a roll radius of 0.024.
    KRV_CRcBending bending(viewId, 1, AcGePoint3d(), 0.0, 4.0);
    AcGePoint3d vertex;
    const AcGePoint3d centre = bending.getPtMiddle(nullptr, vertex, nullptr);
    EXPECT_TRUE(vertex.isEqualTo(AcGePoint3d(4, 0, 0)));
    // The centre lies on the bisector at radius / sin(half angle) from the corner, so multiplying
    // by the sine gives the radius back. For the square bend the distance is about 0.0339, and
    // 0.0339 * sin(45 degrees) = 0.024.
    const double radius = centre.distanceTo(vertex) * std::sin(c.bend.halfAngle);
    EXPECT_NEAR(radius, 0.024 + (c.further ? realDiameter : 0.0), 1e-9);
  }
}
