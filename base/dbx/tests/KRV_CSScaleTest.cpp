// The multiplier and the secondary scale at a point, lookup records and
// points against viewports.
#include "KRV_CSScale.h"

#include "KRV_CObjSetup.h"
#include "RegionTestSupport.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvrxuti_dbx.h"

#include "db/dbcircle.h"
#include "db/dbregion.h"
#include "db/dbsimple.h"
#include "db/dbviewport.h"
#include "filer/resbuf.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// The drawing scale is not set here; the tests that check ratios set it to 100 themselves. Records
// are tested both through the lists, by ratioAt and multiplierAt, and directly, by making a
// KRV_CSScale from an id.
class SecondaryScaleLookupTest : public RegionDbTest {
protected:
  void SetUp() override
  {
    RegionDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    // The rescale list is static and one test counts its entries, so it is emptied before and
    // after each test.
    KRV_CSScRescaleList::deleteRescaleList();
  }
  void TearDown() override
  {
    KRV_CSScRescaleList::deleteRescaleList();
    RegionDbTest::TearDown();
  }

  // A multiplier area entered into the working drawing's list.
  AcDbObjectId addArea(AcGePoint2d lo, AcGePoint2d hi, int multiplier, AcDbObjectId block = AcDbObjectId::kNull)
  {
    // The area joins the end of the list; with overlaps the last one that holds the point gives
    // the multiplier.
    const AcDbObjectId id = append(new KRV_CMultiplArea(lo, hi, multiplier, 0), block);
    get_MultiplList().append(id);
    return id;
  }

  AcDbObjectId addScale(AcGePoint2d lo, AcGePoint2d hi, double factor, AcDbObjectId block = AcDbObjectId::kNull)
  {
    // Listed in the order of the calls, where the earliest region that holds a point decides.
    const AcDbObjectId id = append(new KRV_CSecondaryScale(lo, hi, factor, 0), block);
    get_SecScaleList().append(id);
    return id;
  }

  // A 100 x 100 viewport in paper space with its lower left corner at the origin.
  AcDbObjectId addViewport(double customScale)
  {
    auto* viewport = new AcDbViewport();
    viewport->setDatabaseDefaults(db);
    viewport->setCenterPoint(AcGePoint3d(50, 50, 0));
    viewport->setWidth(100.0);
    viewport->setHeight(100.0);
    EXPECT_EQ(viewport->setCustomScale(customScale), Acad::eOk);
    // The viewport is not entered into the scale list. The tests use its id to make a record or to
    // open it.
    return append(viewport, db->paperSpaceId());
  }

  template <class Body>
  void withViewport(AcDbObjectId id, Body body)
  {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    // An ASSERT that fails inside a lambda body returns from the lambda only, so the close below
    // still takes place.
    body(AcDbViewport::cast(entity));
    entity->close();
  }

  static double ratioAt(double x, double y, const AcDbEntity* entity = nullptr)
  {
    // The point functions take a plain array of three doubles; z is 0 throughout.
    const double point[3] = {x, y, 0};
    return krv_nm_checkEnt(point, 0, entity);
  }

  static int multiplierAt(double x, double y, const AcDbEntity* entity = nullptr)
  {
    const double point[3] = {x, y, 0};
    // Both entry points get tested: PvmuChk knows the point alone, PvmuChkEnt also the entity
    // whose block counts.
    return entity ? PvmuChkEnt(point, entity) : PvmuChk(point);
  }
};

}  // namespace

TEST_F(SecondaryScaleLookupTest, MultiplierOfTheLastAreaThatHoldsThePoint)
{
  EXPECT_EQ(multiplierAt(1, 1), 1);
  addArea(AcGePoint2d(0, 0), AcGePoint2d(10, 10), 2);
  addArea(AcGePoint2d(5, 5), AcGePoint2d(20, 20), 3);
  EXPECT_EQ(multiplierAt(1, 1), 2);
  EXPECT_EQ(multiplierAt(7, 7), 3);
  // The point is the upper right corner of the first area and lies within the second. Edges belong
  // to an area, and the later one wins.
  EXPECT_EQ(multiplierAt(10, 10), 3);
  EXPECT_EQ(multiplierAt(30, 30), 1);

  // An erased area stays listed but cannot be opened: it does not count.
  const AcDbObjectId gone = addArea(AcGePoint2d(0, 0), AcGePoint2d(3, 3), 9);
  // The new area is the last listed, so its 9 hides the 2 of the first area until it is erased.
  EXPECT_EQ(multiplierAt(1, 1), 9);
  eraseRegion(gone);
  EXPECT_EQ(multiplierAt(1, 1), 2);
}

TEST_F(SecondaryScaleLookupTest, SecondaryScaleRatioToTheDrawingScale)
{
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
  // With no region listed the ratio is 1, the same answer as for a point outside all regions.
  EXPECT_DOUBLE_EQ(ratioAt(1, 1), 1.0);
  addScale(AcGePoint2d(0, 0), AcGePoint2d(10, 10), 50.0);
  addScale(AcGePoint2d(5, 5), AcGePoint2d(20, 20), 25.0);
  // A factor equal to the drawing scale gives 1.0 as well, so the ratio alone does not tell
  // whether a region holds the point.
  addScale(AcGePoint2d(30, 30), AcGePoint2d(40, 40), 100.0);
  EXPECT_DOUBLE_EQ(ratioAt(1, 1), 0.5);
  EXPECT_DOUBLE_EQ(ratioAt(7, 7), 0.5);  // the earlier region decides
  EXPECT_DOUBLE_EQ(ratioAt(15, 15), 0.25);
  EXPECT_DOUBLE_EQ(ratioAt(35, 35), 1.0);
  EXPECT_DOUBLE_EQ(ratioAt(50, 50), 1.0);
}

TEST_F(SecondaryScaleLookupTest, RegionsCountOnlyInTheirOwnBlock)
{
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
  addScale(AcGePoint2d(0, 0), AcGePoint2d(10, 10), 50.0, db->paperSpaceId());
  addArea(AcGePoint2d(0, 0), AcGePoint2d(10, 10), 4, db->paperSpaceId());
  // Model space is the active layout.
  EXPECT_DOUBLE_EQ(ratioAt(1, 1), 1.0);
  EXPECT_EQ(multiplierAt(1, 1), 1);

  const AcDbObjectId inPaper = addPoint(L"0", db->paperSpaceId());
  const AcDbObjectId inModel = addPoint();
  AcDbEntity* paperEntity = nullptr;
  AcDbEntity* modelEntity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(paperEntity, inPaper, AcDb::kForRead), Acad::eOk);
  ASSERT_EQ(acdbOpenAcDbEntity(modelEntity, inModel, AcDb::kForRead), Acad::eOk);
  // The entity's block replaces the active layout in the choice of regions: the paper-space factor
  // 50 gives 50 / 100 = 0.5 although model space is active. The model-space entity finds no region
  // of its own block and gets 1.
  EXPECT_DOUBLE_EQ(ratioAt(1, 1, paperEntity), 0.5);
  EXPECT_EQ(multiplierAt(1, 1, paperEntity), 4);
  EXPECT_DOUBLE_EQ(ratioAt(1, 1, modelEntity), 1.0);
  EXPECT_EQ(multiplierAt(1, 1, modelEntity), 1);
  paperEntity->close();
  modelEntity->close();
}

TEST_F(SecondaryScaleLookupTest, RecordsByKindOfObject)
{
  ASSERT_EQ(krv_setDwgScaleToSetup(100.0), Acad::eOk);
  const AcDbObjectId scale = addScale(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 50.0);
  const KRV_CSScale fromScale(scale);
  EXPECT_EQ(fromScale.objectId(), scale);
  EXPECT_EQ(fromScale.blockId(), db->modelSpaceId());
  // The record holds the region's own factor; the division by the drawing scale comes with the
  // query at a point.
  EXPECT_DOUBLE_EQ(fromScale.nmst(), 50.0);
  EXPECT_EQ(fromScale.isSSC(), 1);

  const AcDbObjectId area = addArea(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 6);
  const KRV_CSScale fromArea(area);
  EXPECT_EQ(fromArea.getMultiplier(), 6);
  EXPECT_EQ(fromArea.isSSC(), 0);

  // A custom scale of 1 makes no scale record: the record stays empty, with a null id and a scale
  // of 0.
  const KRV_CSScale plain(addViewport(1.0));
  EXPECT_TRUE(plain.objectId().isNull());
  EXPECT_DOUBLE_EQ(plain.nmst(), 0.0);
  EXPECT_EQ(plain.isSSC(), 0);

  const AcDbObjectId scaled = addViewport(0.5);
  const KRV_CSScale fromViewport(scaled);
  EXPECT_EQ(fromViewport.objectId(), scaled);
  EXPECT_EQ(fromViewport.blockId(), db->paperSpaceId());
  // For a viewport the scale is derived from the drawing scale: 100 / 0.5 = 200.
  EXPECT_DOUBLE_EQ(fromViewport.nmst(), 200.0);
  EXPECT_EQ(fromViewport.isSSC(), 1);

  // A block reference counts when it carries "KRVI_NM" with a real.
  auto* reference = new AcDbBlockReference(AcGePoint3d(0, 0, 0), db->modelSpaceId());
  const AcDbObjectId unmarked = append(new AcDbBlockReference(AcGePoint3d(0, 0, 0), db->modelSpaceId()));
  // The chain holds the application name, a string and the real that becomes the scale; the final
  // 0 ends the argument list. The test frees the chain itself once the data is set on the
  // reference.
  resbuf* data = acutBuildList(1001, L"KRVI_NM", 1000, L"x", 1040, 75.0, 0);
  ASSERT_EQ(reference->setXData(data), Acad::eOk);
  acutRelRb(data);
  const AcDbObjectId marked = append(reference);
  const KRV_CSScale fromMarked(marked);
  EXPECT_EQ(fromMarked.objectId(), marked);
  // The real is taken as it stands, 75, without the division used for viewports.
  EXPECT_DOUBLE_EQ(fromMarked.nmst(), 75.0);
  EXPECT_EQ(fromMarked.isSSC(), 1);
  EXPECT_TRUE(KRV_CSScale(unmarked).objectId().isNull());

  // Other kinds of object and a null id give an empty record rather than an error.
  EXPECT_TRUE(KRV_CSScale(addPoint()).objectId().isNull());
  EXPECT_TRUE(KRV_CSScale(AcDbObjectId::kNull).objectId().isNull());
  // An empty record holds no point, so the caller needs no check of its own before asking.
  EXPECT_EQ(KRV_CSScale().isPointInside(AcGePoint3d(0, 0, 0), nullptr), 0);
}

TEST_F(SecondaryScaleLookupTest, RefreshReadsTheObjectAgainAndListsRescaledOnes)
{
  const AcDbObjectId scale = addScale(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 50.0);
  const AcDbObjectId area = addArea(AcGePoint2d(0, 0), AcGePoint2d(10, 5), 6);
  // Both records are made before the change and so hold 50 and 6 along with the old boxes.
  KRV_CSScale scaleRecord(scale);
  KRV_CSScale areaRecord(area);
  for (AcDbObjectId id : {scale, area}) {
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenAcDbEntity(entity, id, AcDb::kForWrite), Acad::eOk);
    // The cast gives null for the other kind of region, so each object takes just one of the two
    // changes. The translation below applies to both and moves the boxes to x 100..110.
    if (auto* s = KRV_CSecondaryScale::cast(entity)) s->setScaleFactor(20.0);
    if (auto* m = KRV_CMultiplArea::cast(entity)) m->setMultiplier(8);
    KRV_CRegion::cast(entity)->transformby(AcGeMatrix3d::translation(AcGeVector3d(100, 0, 0)));
    entity->close();
  }
  // Until modified() is called the record does not find the point in the region's new place.
  EXPECT_EQ(scaleRecord.isPointInside(AcGePoint3d(101, 1, 0), nullptr), 0);
  EXPECT_EQ(scaleRecord.modified(), Acad::eOk);
  // The second call must not list the region twice: the rescale list below holds one entry. The
  // multiplier area's refresh adds none.
  EXPECT_EQ(scaleRecord.modified(), Acad::eOk);
  EXPECT_EQ(areaRecord.modified(), Acad::eOk);
  EXPECT_DOUBLE_EQ(scaleRecord.nmst(), 20.0);
  EXPECT_EQ(areaRecord.getMultiplier(), 8);
  EXPECT_EQ(scaleRecord.isPointInside(AcGePoint3d(101, 1, 0), nullptr), 1);
  ASSERT_EQ(KRV_CSScRescaleList::getRescaleList().length(), 1);
  EXPECT_EQ(KRV_CSScRescaleList::getRescaleList()[0], scale);

  KRV_CSScRescaleList::addToRescaleList(area);
  // Adding an id that is already listed changes nothing, so the length goes from 1 to 2 and not to
  // 3.
  KRV_CSScRescaleList::addToRescaleList(area);
  EXPECT_EQ(KRV_CSScRescaleList::getRescaleList().length(), 2);
  KRV_CSScRescaleList::deleteRescaleList();
  EXPECT_TRUE(KRV_CSScRescaleList::getRescaleList().isEmpty());

  // With no object id there is nothing to read again, and the call reports that.
  EXPECT_EQ(KRV_CSScale().modified(), Acad::eNullObjectId);
}

TEST_F(SecondaryScaleLookupTest, PointsAgainstViewports)
{
  const AcDbObjectId viewportId = addViewport(0.5);
  withViewport(viewportId, [](AcDbViewport* viewport) {
    // The right edge, x = 100, still belongs to the viewport; 101 does not.
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(100, 50, 0), viewport), 1);
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(101, 50, 0), viewport), 0);
    // A box left of the viewport counts, one above and right of it does not.
    EXPECT_TRUE(krv_arePointsInsideViewPort({AcGePoint3d(-30, 160, 0), AcGePoint3d(-20, 170, 0)}, viewport));
    EXPECT_FALSE(krv_arePointsInsideViewPort({AcGePoint3d(130, 160, 0), AcGePoint3d(140, 170, 0)}, viewport));
    // This box covers 90..140 by 90..170 and overlaps the viewport's upper right corner.
    EXPECT_TRUE(krv_arePointsInsideViewPort({AcGePoint3d(90, 90, 0), AcGePoint3d(140, 170, 0)}, viewport));
  });

  // Clipped by a circle outside its rectangle.
  auto* circle = new AcDbCircle(AcGePoint3d(150, 50, 0), AcGeVector3d::kZAxis, 20.0);
  const AcDbObjectId clip = append(circle, db->paperSpaceId());
  withViewport(viewportId, [&](AcDbViewport* viewport) {
    ASSERT_EQ(viewport->setNonRectClipEntityId(clip), Acad::eOk);
    ASSERT_EQ(viewport->setNonRectClipOn(), Acad::eOk);
  });
  withViewport(viewportId, [](AcDbViewport* viewport) {
    // With the clip on, the circle alone decides: its centre is inside though it lies off the
    // rectangle, and the centre of the rectangle is outside.
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(150, 50, 0), viewport), 1);
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(50, 50, 0), viewport), 0);
  });
  // The record first asks for the viewport's extents.
  const AcDbObjectId inPaper = addPoint(L"0", db->paperSpaceId());
  AcDbEntity* paperEntity = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(paperEntity, inPaper, AcDb::kForRead), Acad::eOk);
  const KRV_CSScale record(viewportId);
  // The record needs both outlines. The first point fails on the extents, the second passes them
  // but lies outside the circle, so each gives 0.
  EXPECT_EQ(record.isPointInside(AcGePoint3d(150, 50, 0), paperEntity), 0);
  EXPECT_EQ(record.isPointInside(AcGePoint3d(50, 50, 0), paperEntity), 0);
  paperEntity->close();

  // A clip that cannot be opened cannot tell.
  AcDbEntity* gone = nullptr;
  ASSERT_EQ(acdbOpenAcDbEntity(gone, clip, AcDb::kForWrite), Acad::eOk);
  gone->erase();
  gone->close();
  withViewport(viewportId, [](AcDbViewport* viewport) {
    // The answer has three values: 1 inside, 0 outside and -1 when the clip cannot be read. A test
    // for non-zero would take -1 as inside.
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(150, 50, 0), viewport), -1);
  });
}

TEST_F(SecondaryScaleLookupTest, ARegionClipAsksTheDocumentBridge)
{
  struct RegionBridge : KRV_CSimpleDocLock2ARX {
    void lockDocument(const AcDbDatabase*) override {}
    void unlockDocument() override {}
    int isViewportMaximized(int, int) override { return 0; }
    double drawingUnitsPerMeter() override { return 1000.0; }
    int isPointInRegion(AcDbRegion*, const AcGePoint3d& point) override
    {
      ++asked;
      // The answer depends on x alone and not on the region's shape, so the test can tell the
      // bridge's answer from a geometric one.
      return point.x < 50 ? 1 : 0;
    }
    int asked = 0;
  } bridge;

  // The outline is a local object used just to build the region and is not added to the drawing.
  // The region made from it is appended and serves as the clip.
  AcDbCircle outline(AcGePoint3d(50, 50, 0), AcGeVector3d::kZAxis, 30.0);
  AcDbVoidPtrArray curves, regions;
  curves.append(&outline);
  ASSERT_EQ(AcDbRegion::createFromCurves(curves, regions), Acad::eOk);
  ASSERT_EQ(regions.length(), 1);
  const AcDbObjectId clip = append(static_cast<AcDbRegion*>(regions[0]), db->paperSpaceId());
  const AcDbObjectId viewportId = addViewport(0.5);
  withViewport(viewportId, [&](AcDbViewport* viewport) {
    ASSERT_EQ(viewport->setNonRectClipEntityId(clip), Acad::eOk);
    ASSERT_EQ(viewport->setNonRectClipOn(), Acad::eOk);
  });
  withViewport(viewportId, [&](AcDbViewport* viewport) {
    // Without the bridge a region clip holds every point.
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(99, 99, 0), viewport), 1);
    KRV_CProtExtBase::setProtExt(&bridge);
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(40, 50, 0), viewport), 1);
    // The point is within the circle, 10 from its centre, yet the result is 0: the bridge's word
    // is taken as it is.
    EXPECT_EQ(krv_isPointInsideViewPort(AcGePoint3d(60, 50, 0), viewport), 0);
    KRV_CProtExtBase::setProtExt(nullptr);
  });
  // One call for each query made while the bridge was set; the query before that did not reach it.
  EXPECT_EQ(bridge.asked, 2);
}

TEST_F(SecondaryScaleLookupTest, OpeningForWriteDuringUndoIsReported)
{
  const AcDbObjectId id = addPoint();
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"UNDO");
  AcDbEntity* entity = nullptr;
  // Opening for read while the undo flag is set raises no report.
  EXPECT_EQ(krvOpenEntity(entity, id, AcDb::kForRead, false), Acad::eOk);
  entity->close();
  EXPECT_EQ(raisedCount(L"!( KRV_VUVTransactionManager::getUndoRedoActive ( ) && mode != AcDb::kForRead )", 1930), 0);
  // The open for write still succeeds; the report comes in addition and does not refuse it.
  EXPECT_EQ(krvOpenEntity(entity, id, AcDb::kForWrite, false), Acad::eOk);
  entity->close();
  // A null name clears the flag, which is shared state that would otherwise stay set for later
  // tests.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  EXPECT_EQ(raisedCount(L"!( KRV_VUVTransactionManager::getUndoRedoActive ( ) && mode != AcDb::kForRead )", 1930), 1);
}

TEST_F(SecondaryScaleLookupTest, InfoEditGoesToTheScaleBridge)
{
  struct EditBridge : KRV_CSecondaryScale2ARX {
    void infoEdit(AcDbEntity* entity) override
    {
      // The entity is noted before the throw, so even a failing call leaves its trace in the
      // field.
      edited = entity;
      if (!entity) throw std::runtime_error("no entity");
    }
    AcDbEntity* edited = nullptr;
  } bridge;
  KRV_CSecondaryScale region(AcGePoint2d(0, 0), AcGePoint2d(1, 1), 10.0, 0);
  // No bridge is set yet, so the call has no effect on it and the field stays null.
  region.infoEdit(&region);
  EXPECT_EQ(bridge.edited, nullptr);
  KRV_CSecondaryScale::setProtExt(&bridge);
  region.infoEdit(&region);
  EXPECT_EQ(bridge.edited, &region);
  // The bridge throws on a null entity. The exception must end inside infoEdit, since one that
  // came out would fail the test.
  region.infoEdit(nullptr);  // swallowed
  // The bridge is a local object, so the static pointer is cleared before it goes out of scope.
  KRV_CSecondaryScale::setProtExt(nullptr);
}
