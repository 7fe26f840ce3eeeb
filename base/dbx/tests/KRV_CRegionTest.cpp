// Regions: labels, placement, the inside test, stretching, drawing and the
// edits that go to the region bridge.
#include "RegionTestSupport.h"

#include "KRV_CGripAppData.h"
#include "krv_basecheck.h"
#include "krvibase_module.h"

#include "ap/language.h"
#include "ap/messagesink.h"

#include "db/dbsimple.h"
#include "gi/girecorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

using RegionTest = RegionDbTest;

class NotingRegionBridge : public KRV_CRegion2ARX {
public:
  Acad::ErrorStatus subErase(const AcDbObject* object, Adesk::Boolean erasing) override
  {
    calls += L"erase ";
    seen = object;
    return erasing ? Acad::eOk : Acad::eInvalidInput;
  }
  Acad::ErrorStatus explode(const AcDbEntity* entity, AcDbVoidPtrArray&) override
  {
    calls += L"explode ";
    seen = entity;
    return Acad::eOk;
  }
  Acad::ErrorStatus transformBy(AcDbEntity* entity, const AcGeMatrix3d& xform) override
  {
    calls += L"transform ";
    // What a companion does: the region's own transformation.
    return static_cast<KRV_CRegion*>(entity)->transformby(xform);
  }
  Acad::ErrorStatus getGripPoints(const AcDbEntity*, AcDbGripDataPtrArray&, const double, const int,
                                  const AcGeVector3d&, const int) override
  {
    calls += L"grips ";
    return Acad::eOk;
  }
  Acad::ErrorStatus moveGripPointsAt(AcDbEntity*, const AcDbIntArray& indices, const AcGeVector3d&, const int,
                                     const AcDbVoidPtrArray&) override
  {
    calls += L"move ";
    movedIndices = indices;
    return Acad::eOk;
  }
  void lockDocument(const AcDbDatabase*) override {}
  void lockCurrentDocument() override {}
  void unlockDocument() override {}
  CString currentCommandName() override { return CString(); }

  std::wstring calls;
  const AcRxObject* seen = nullptr;
  AcDbIntArray movedIndices;
};

// Installs a bridge for the scope of a test.
struct BridgeScope {
  explicit BridgeScope(KRV_CRegion2ARX* bridge) { KRV_CRegion::setProtExt(bridge); }
  ~BridgeScope() { KRV_CRegion::setProtExt(nullptr); }
};

std::unique_ptr<KRV_CRegion> rectangle()
{
  auto region = std::make_unique<KRV_CRegion>();
  region->setRect(AcGePoint2d(0, 0), AcGePoint2d(4, 2), 0);
  return region;
}

}  // namespace

TEST_F(RegionTest, NewRegionsCarryTheirLabels)
{
  KRV_CRegion region;
  EXPECT_EQ(std::wstring(region.getText().GetString()), L"  0.00");
  EXPECT_DOUBLE_EQ(region.getTextWidth(), 0.8);
  EXPECT_DOUBLE_EQ(region.getTextHeight(), 0.0);
  EXPECT_EQ(region.isRectangle(), 0);
  EXPECT_TRUE(region.getTextPt().isEqualTo(AcGePoint3d::kOrigin));

  KRV_CMultiplArea area(AcGePoint2d(0, 0), AcGePoint2d(4, 2), 3, 0);
  EXPECT_EQ(std::wstring(area.getText().GetString()), L"3 X");
  EXPECT_EQ(area.getMultiplier(), 3);
  EXPECT_EQ(area.isRectangle(), 1);
  EXPECT_TRUE(area.isClosed());
  area.setMultiplier(5);
  EXPECT_EQ(std::wstring(area.getText().GetString()), L"3 X");

  KRV_CSecondaryScale scale(points({{0, 0}, {4, 0}, {2, 3}}), 50.0, 0);
  EXPECT_EQ(std::wstring(scale.getText().GetString()), L" 50.00");
  EXPECT_DOUBLE_EQ(scale.getScaleFactor(), 50.0);
  EXPECT_EQ(scale.isRectangle(), 0);
  EXPECT_EQ(scale.numVerts(), 3u);
  EXPECT_TRUE(scale.isClosed());
  EXPECT_TRUE(samePoints(vertices(scale), {{0, 0}, {4, 0}, {2, 3}}));

  EXPECT_TRUE(KRV_CRegion::desc()->isDerivedFrom(AcDbPolyline::desc()));
  EXPECT_TRUE(KRV_CSecondaryScale::desc()->isDerivedFrom(KRV_CRegion::desc()));
  EXPECT_EQ(std::wstring(KRV_CMultiplArea::desc()->dxfName()), L"KRV_MULTIPLAREALWPOLYLINE");
}

TEST_F(RegionTest, LabelSitsInTheUpperRightCornerAndFollowsIt)
{
  KRV_CMultiplArea area(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 3, 0);
  area.setTextHeight(1.0);
  // "3 X" is 0.6 x height wide per character, at the width factor 0.8.
  EXPECT_TRUE(area.getTextPt().isEqualTo(AcGePoint3d(10 - 0.6 * 3 * 0.8, 4, 0)));
  AcGePoint3d lo, hi;
  area.boundingBox(lo, hi);
  EXPECT_TRUE(lo.isEqualTo(AcGePoint3d(0, 0, 0)));
  EXPECT_TRUE(hi.isEqualTo(AcGePoint3d(10, 5, 0)));

  // The right edge moved by 2: the label goes with the corner.
  AcDbIntArray indices;
  indices.append(1);
  ASSERT_EQ(area.moveStretchPointsAt(indices, AcGeVector3d(2, 0, 0)), Acad::eOk);
  EXPECT_TRUE(area.getTextPt().isEqualTo(AcGePoint3d(12 - 1.44, 4, 0)));

  // A free polygon stretched at a vertex keeps its label where it was.
  KRV_CSecondaryScale scale(points({{0, 0}, {10, 0}, {10, 5}, {0, 5}}), 50.0, 0);
  scale.setTextPt(AcGePoint3d(3, 3, 0));
  scale.setPtOffset();
  AcDbIntArray vertex;
  vertex.append(2);
  ASSERT_EQ(scale.moveStretchPointsAt(vertex, AcGeVector3d(5, 5, 0)), Acad::eOk);
  EXPECT_TRUE(samePoints(vertices(scale), {{0, 0}, {10, 0}, {15, 10}, {0, 5}}));
  EXPECT_TRUE(scale.calcTextPt2().isEqualTo(AcGePoint3d(3, 3, 0)));
}

TEST_F(RegionTest, StretchingARectangleMovesWholeEdges)
{
  struct Case {
    std::vector<int> indices;
    AcGeVector3d offset;
    std::initializer_list<AcGePoint2d> expected;
  };
  const Case cases[] = {
      {{0}, AcGeVector3d(0, -1, 0), {{4, 2}, {0, 2}, {0, -1}, {4, -1}}},
      {{4}, AcGeVector3d(0, -1, 0), {{0, 0}, {4, 0}, {4, 2}, {0, 2}}},
      // Bottom and right edge; only the part across an edge moves it.
      {{1, 0}, AcGeVector3d(1, -1, 0), {{0, 2}, {0, -1}, {5, -1}, {5, 2}}},
  };
  for (const Case& c : cases) {
    auto region = rectangle();
    AcDbIntArray indices;
    for (int i : c.indices) indices.append(i);
    EXPECT_EQ(region->moveStretchPointsAt(indices, c.offset), Acad::eOk);
    EXPECT_TRUE(samePoints(vertices(*region), c.expected)) << c.indices.size();
    EXPECT_EQ(region->isRectangle(), 1);
  }

  // Stretch points: the edge midpoints, then the text point.
  auto region = rectangle();
  region->setTextPt(AcGePoint3d(3, 1, 0));
  AcGePoint3dArray stretch;
  ASSERT_EQ(region->getStretchPoints(stretch), Acad::eOk);
  ASSERT_EQ(stretch.length(), 5);
  EXPECT_TRUE(stretch[0].isEqualTo(AcGePoint3d(2, 0, 0)));
  EXPECT_TRUE(stretch[1].isEqualTo(AcGePoint3d(4, 1, 0)));
  EXPECT_TRUE(stretch[3].isEqualTo(AcGePoint3d(0, 1, 0)));
  EXPECT_TRUE(stretch[4].isEqualTo(AcGePoint3d(3, 1, 0)));
}

TEST_F(RegionTest, RectangleFromACornerADirectionAndTheOppositeCorner)
{
  KRV_CRegion region;
  ASSERT_EQ(region.set3pDir(AcGePoint2d(0, 0), AcGePoint2d(-1, -1), AcGePoint2d(0, 2), 0), 1);
  // Sides along (1, 1) and (-1, 1), starting at the first corner.
  EXPECT_TRUE(samePoints(vertices(region), {{0, 0}, {1, 1}, {0, 2}, {-1, 1}}));
  EXPECT_EQ(region.isRectangle(), 1);

  KRV_CRegion degenerate;
  EXPECT_EQ(degenerate.set3pDir(AcGePoint2d(0, 0), AcGePoint2d(0, 0), AcGePoint2d(1, 1), 0), 0);
  EXPECT_EQ(degenerate.numVerts(), 0u);
}

TEST_F(RegionTest, PointInsideTestCountsTheBoundary)
{
  auto* shape = new KRV_CSecondaryScale(points({{0, 0}, {4, 0}, {4, 2}, {2, 2}, {2, 4}, {0, 4}}), 20.0, 0);
  const AcDbObjectId id = append(shape);
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
  auto* region = KRV_CRegion::cast(entity);
  struct Case {
    AcGePoint3d point;
    short expected;
  };
  for (Case c : {Case{AcGePoint3d(1, 3, 0), 1}, Case{AcGePoint3d(3, 1.3, 0), 1}, Case{AcGePoint3d(4, 1, 0), 1},
                 Case{AcGePoint3d(3, 3, 0), 0}, Case{AcGePoint3d(5, 1, 0), 0}, Case{AcGePoint3d(1, 3, 7), 1}})
    EXPECT_EQ(region->isPointInside(c.point), c.expected) << c.point.x << "," << c.point.y;
  entity->close();

  auto loose = rectangle();
  AcGePoint3d inside(1, 1, 0), outside(9, 9, 0);
  EXPECT_EQ(loose->isPointInside(inside), -1);
  EXPECT_EQ(loose->isPointInside(outside), 0);
}

TEST_F(RegionTest, WithoutABridgeEditsAreRefusedOrIgnored)
{
  const AcDbObjectId id = append(rectangle().release());
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(entity->erase(), Acad::eCannotBeErasedByCaller);
  EXPECT_FALSE(entity->isErased());
  EXPECT_EQ(entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_TRUE(samePoints(vertices(*AcDbPolyline::cast(entity)), {{0, 0}, {4, 0}, {4, 2}, {0, 2}}));
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(entity->explode(pieces), Acad::eCannotExplodeEntity);
  EXPECT_TRUE(pieces.isEmpty());
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(entity->getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eNotApplicable);
  EXPECT_TRUE(grips.isEmpty());
  AcDbVoidPtrArray appData;
  EXPECT_EQ(entity->moveGripPointsAt(appData, AcGeVector3d(1, 0, 0), 0), Acad::eNotApplicable);
  // The region's own transformation moves it.
  EXPECT_EQ(KRV_CRegion::cast(entity)->transformby(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_TRUE(samePoints(vertices(*AcDbPolyline::cast(entity)), {{5, 0}, {9, 0}, {9, 2}, {5, 2}}));
  entity->close();
}

TEST_F(RegionTest, EditsGoToTheBridge)
{
  NotingRegionBridge bridge;
  BridgeScope scope(&bridge);
  const AcDbObjectId id = append(rectangle().release());
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
  EXPECT_EQ(entity->transformBy(AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))), Acad::eOk);
  EXPECT_TRUE(samePoints(vertices(*AcDbPolyline::cast(entity)), {{5, 0}, {9, 0}, {9, 2}, {5, 2}}));
  AcDbVoidPtrArray pieces;
  EXPECT_EQ(entity->explode(pieces), Acad::eOk);
  AcDbGripDataPtrArray grips;
  EXPECT_EQ(entity->getGripPoints(grips, 1.0, 3, AcGeVector3d::kZAxis, 0), Acad::eOk);
  KRV_CGripAppData second(2), fourth(4);
  AcDbVoidPtrArray appData;
  appData.append(&fourth);
  appData.append(&second);
  EXPECT_EQ(entity->moveGripPointsAt(appData, AcGeVector3d(1, 0, 0), 0), Acad::eOk);
  ASSERT_EQ(bridge.movedIndices.length(), 2);
  EXPECT_EQ(bridge.movedIndices[0], 4);
  EXPECT_EQ(bridge.movedIndices[1], 2);
  EXPECT_EQ(entity->erase(), Acad::eOk);
  EXPECT_EQ(bridge.seen, entity);
  entity->close();
  EXPECT_EQ(bridge.calls, L"transform explode grips move erase ");
}

TEST_F(RegionTest, ViewportDrawingShowsTheLabel)
{
  auto* area = new KRV_CMultiplArea(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 3, 0);
  area->setTextHeight(1.0);
  const AcDbObjectId id = append(area);
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);

  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {plat::gi::ViewportSpec()});
  EXPECT_FALSE(entity->worldDraw(&recorder.worldDraw()));
  recorder.draw(entity);
  const plat::gi::Text* label = nullptr;
  for (const auto& e : recorder.displayList())
    if (const auto* t = std::get_if<plat::gi::Text>(&e.primitive)) label = t;
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, L"3 X");
  EXPECT_TRUE(label->position.isEqualTo(AcGePoint3d(10 - 1.44, 4, 0)));
  EXPECT_DOUBLE_EQ(label->style.textSize(), 1.0);
  EXPECT_DOUBLE_EQ(label->style.xScale(), 0.8);

  plat::gi::RecorderOptions proxy;
  proxy.regenType = kAcGiSaveWorldForProxy;
  plat::gi::Recorder forProxy(proxy);
  EXPECT_TRUE(entity->worldDraw(&forProxy.worldDraw()));
  entity->close();
}

TEST_F(RegionTest, ProxyGraphicsDrawTheOutlineAndTheLabel)
{
  auto region = rectangle();
  region->setBulgeAt(3, 1.0);  // a half circle closes the outline
  region->setText(L"P");
  plat::gi::Recorder recorder;

  db->setSaveproxygraphics(0);
  region->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
  EXPECT_TRUE(recorder.displayList().empty());

  db->setSaveproxygraphics(1);
  region->saveAs(&recorder.worldDraw(), AcDb::kR13Save);
  int lines = 0, texts = 0;
  const plat::gi::Arc* arc = nullptr;
  for (const auto& e : recorder.displayList()) {
    if (std::holds_alternative<plat::gi::Polyline>(e.primitive)) ++lines;
    if (std::holds_alternative<plat::gi::Text>(e.primitive)) ++texts;
    if (const auto* a = std::get_if<plat::gi::Arc>(&e.primitive)) arc = a;
  }
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(texts, 1);
  ASSERT_NE(arc, nullptr);
  EXPECT_TRUE(arc->center.isEqualTo(AcGePoint3d(0, 1, 0)));
  EXPECT_NEAR(arc->major.length(), 1.0, 1e-9);
  EXPECT_TRUE(arc->pointAt(arc->start + arc->sweep / 2).isEqualTo(AcGePoint3d(-1, 1, 0)));
}

TEST_F(RegionTest, RegionsMadeFromAPolyline)
{
  auto* source = new AcDbPolyline();
  source->addVertexAt(0, AcGePoint2d(0, 0), 0.0, 0.1, 0.2);
  source->addVertexAt(1, AcGePoint2d(4, 0), 0.5);
  source->addVertexAt(2, AcGePoint2d(4, 3));
  source->setElevation(2.0);
  source->setColorIndex(3);
  const AcDbObjectId first = append(source);

  {
    KRV_CMultiplArea area(first, 4);
    EXPECT_EQ(std::wstring(area.getText().GetString()), L"4 X");
    EXPECT_TRUE(samePoints(vertices(area), {{0, 0}, {4, 0}, {4, 3}}));
    EXPECT_TRUE(area.isClosed());
    EXPECT_DOUBLE_EQ(area.elevation(), 2.0);
    EXPECT_EQ(area.colorIndex(), 3);
    double bulge = 0, start = 0, end = 0;
    area.getBulgeAt(1, bulge);
    area.getWidthsAt(0, start, end);
    EXPECT_DOUBLE_EQ(bulge, 0.5);
    EXPECT_DOUBLE_EQ(end, 0.2);
  }
  AcDbEntity* still = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(still, first, AcDb::kForRead), Acad::eOk);
  still->close();

  KRV_CSecondaryScale scale(first, 25.0);
  EXPECT_EQ(std::wstring(scale.getText().GetString()), L" 25.00");
  EXPECT_EQ(scale.numVerts(), 3u);
  AcDbEntity* erased = nullptr;
  EXPECT_EQ(acdbOpenAcDbEntity(erased, first, AcDb::kForRead), Acad::eWasErased);

  // Anything but a polyline gives no vertices.
  const AcDbObjectId point = addPoint();
  KRV_CSecondaryScale fromPoint(point, 25.0);
  KRV_CMultiplArea areaFromPoint(point, 2);
  EXPECT_EQ(fromPoint.numVerts(), 0u);
  EXPECT_EQ(areaFromPoint.numVerts(), 0u);
  AcDbEntity* kept = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(kept, point, AcDb::kForRead), Acad::eOk);
  kept->close();
}

TEST_F(RegionTest, ListingNamesTheValueAndTheStringTableHoldsTheRegionNames)
{
  plat::messageSink().clear();
  const AcDbObjectId id = append(new KRV_CMultiplArea(AcGePoint2d(0, 0), AcGePoint2d(4, 2), 3, 0));
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForRead), Acad::eOk);
  entity->list();
  entity->close();
  const std::wstring listed = plat::messageSink().commandLineText();
  EXPECT_NE(listed.find(L"KRV_CMultiplArea"), std::wstring::npos);
  EXPECT_NE(listed.find(L": 3"), std::wstring::npos);
  plat::messageSink().clear();

  EXPECT_EQ(krv_loadResString(1, L""), CString(L"Multiplier Area"));
  EXPECT_EQ(krv_loadResString(2, L""), CString(L"Secondary Scale S=1:%d"));
  EXPECT_EQ(krv_loadResString(3, L""), CString(L"Multiplier"));
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  EXPECT_EQ(krv_loadResString(2, L""), CString(L"Nebenma\u00dfstabsbereich  M=1:%d"));
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
}

TEST_F(RegionTest, SnapPointsOnlyForASelectedPart)
{
  auto region = rectangle();
  AcGePoint3dArray snaps;
  AcDbIntArray geomIds;
  EXPECT_EQ(region->getOsnapPoints(AcDb::kOsModeEnd, 0, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0),
                                   AcGeMatrix3d::kIdentity, snaps, geomIds),
            Acad::eOk);
  EXPECT_TRUE(snaps.isEmpty());
  EXPECT_EQ(region->getOsnapPoints(AcDb::kOsModeEnd, 1, AcGePoint3d(0, 0, 0), AcGePoint3d(0, 0, 0),
                                   AcGeMatrix3d::kIdentity, snaps, geomIds),
            Acad::eOk);
  EXPECT_FALSE(snaps.isEmpty());
}

TEST_F(RegionTest, AFailingBridgeIsReportedOnceAndAnsweredWithStatus2)
{
  struct ThrowingBridge : AllowingRegionBridge {
    Acad::ErrorStatus transformBy(AcDbEntity*, const AcGeMatrix3d&) override { throw std::runtime_error("bridge"); }
  } bridge;
  BridgeScope scope(&bridge);
  plat::messageSink().clear();
  auto region = rectangle();
  const AcGeMatrix3d shift = AcGeMatrix3d::translation(AcGeVector3d(1, 0, 0));
  EXPECT_EQ(region->transformBy(shift), Acad::eNotApplicable);
  EXPECT_EQ(region->transformBy(shift), Acad::eNotApplicable);
  const std::wstring text = plat::messageSink().commandLineText();
  const std::wstring critical = krv::base::kCriticalErrorText;
  const std::size_t first = text.find(critical);
  ASSERT_NE(first, std::wstring::npos);
  EXPECT_EQ(text.find(critical, first + 1), std::wstring::npos);
  plat::messageSink().clear();
}
