#include "DbTestClasses.h"
#include "EntityFiling.h"

#include "db/dbobjcontext.h"
#include "db/dbsimple.h"
#include "db/dbviewport.h"
#include "dbextents.h"
#include "ge/gemat3d.h"

#include <cmath>

using namespace entfiling;
using plat::gi::Polyline;

namespace {

// A viewport with a value in every field that differs from the default.
void fill(AcDbViewport& vp)
{
  vp.setCenterPoint(AcGePoint3d(150, 100, 0));
  vp.setWidth(200);
  vp.setHeight(120);
  plat::setViewportNumber(&vp, 3);
  vp.setViewCenter(AcGePoint2d(12.5, -4));
  vp.setViewDirection(AcGeVector3d(1, -1, 1));
  vp.setViewTarget(AcGePoint3d(5, 6, 7));
  vp.setTwistAngle(0.5);
  vp.setViewHeight(2400);
  vp.setLensLength(35);
  vp.setFrontClipDistance(2);
  vp.setBackClipDistance(-3);
  vp.setPerspectiveOn();
  vp.setUcs(AcGePoint3d(1, 2, 3), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0));
}

void expectFilled(const AcDbViewport& vp)
{
  EXPECT_EQ(vp.centerPoint(), AcGePoint3d(150, 100, 0));
  EXPECT_EQ(vp.width(), 200.0);
  EXPECT_EQ(vp.height(), 120.0);
  EXPECT_EQ(vp.number(), 3);
  EXPECT_EQ(vp.viewCenter(), AcGePoint2d(12.5, -4));
  EXPECT_EQ(vp.viewDirection(), AcGeVector3d(1, -1, 1));
  EXPECT_EQ(vp.viewTarget(), AcGePoint3d(5, 6, 7));
  EXPECT_EQ(vp.twistAngle(), 0.5);
  EXPECT_EQ(vp.viewHeight(), 2400.0);
  EXPECT_EQ(vp.customScale(), 0.05);
  EXPECT_EQ(vp.lensLength(), 35.0);
  EXPECT_EQ(vp.frontClipDistance(), 2.0);
  EXPECT_EQ(vp.backClipDistance(), -3.0);
  EXPECT_TRUE(vp.isPerspectiveOn());
  EXPECT_TRUE(vp.isUcsSavedWithViewport());
  AcGePoint3d origin;
  AcGeVector3d x, y;
  ASSERT_EQ(vp.getUcs(origin, x, y), Acad::eOk);
  EXPECT_EQ(origin, AcGePoint3d(1, 2, 3));
  EXPECT_EQ(x, AcGeVector3d(0, 1, 0));
  EXPECT_EQ(y, AcGeVector3d(-1, 0, 0));
}

}  // namespace

TEST(ViewportTest, ValuesRoundTripThroughDwgAndDxf)
{
  AcDbViewport vp;
  fill(vp);
  expectFilled(vp);
  expectFilled(*dwgCopy(vp));
  expectFilled(*dxfCopy(vp));

  const auto own = itemsFrom(dxfItems(vp), L"AcDbViewport");
  EXPECT_EQ(codes(own), (std::vector<int>{100, 10, 40, 41, 68, 69, 12, 16, 17, 42, 43, 44, 45, 51, 90, 71, 110, 111,
                                          112}));
  EXPECT_EQ(own[14].value.integer, 0x8001);  // perspective

  // Off: number -1, flag 0x20000 and status 0.
  vp.setOff();
  EXPECT_EQ(vp.number(), -1);
  const auto off = itemsFrom(dxfItems(vp), L"AcDbViewport");
  EXPECT_EQ(off[4].value.integer, 0);
  EXPECT_EQ(off[14].value.integer, 0x28001);
  EXPECT_FALSE(dxfCopy(vp)->isOn());
  EXPECT_FALSE(dwgCopy(vp)->isOn());
}

TEST(ViewportTest, ReadsForeignGroupsAndRepairsUnusableValues)
{
  AcDbViewport vp;
  fill(vp);
  auto items = dxfItems(vp);
  // Groups the viewport does not keep (snap base, circle zoom) are passed over.
  items.insert(items.end() - 3, plat::makeDxfItem(13, plat::DxfValue::ofPoint(1, 1, 0, 2)));
  items.insert(items.end() - 3, plat::makeDxfItem(72, plat::DxfValue::ofInteger(plat::DxfValueType::Int16, 1000)));
  AcDbViewport read;
  ASSERT_EQ(dxfRead(items, read), Acad::eOk);
  expectFilled(read);

  // Zero view height and direction, a negative width: defaults.
  for (auto& item : items) {
    if (item.code == 45)
      item.value.coords[0] = 0.0;
    if (item.code == 16)
      item.value.coords[0] = item.value.coords[1] = item.value.coords[2] = 0.0;
    if (item.code == 40)
      item.value.coords[0] = -5.0;
  }
  ASSERT_EQ(dxfRead(items, read), Acad::eOk);
  EXPECT_EQ(read.viewHeight(), 1.0);
  EXPECT_EQ(read.viewDirection(), AcGeVector3d::kZAxis);
  EXPECT_EQ(read.width(), 0.0);

  EXPECT_EQ(vp.setViewHeight(0), Acad::eInvalidInput);
  EXPECT_EQ(vp.setWidth(-1), Acad::eInvalidInput);
  EXPECT_EQ(vp.setLensLength(0), Acad::eInvalidInput);
  EXPECT_EQ(vp.setViewDirection(AcGeVector3d(0, 0, 0)), Acad::eInvalidInput);
  EXPECT_EQ(vp.setCustomScale(0), Acad::eInvalidInput);
  EXPECT_EQ(vp.setUcs(AcGePoint3d(), AcGeVector3d(1, 0, 0), AcGeVector3d(1, 1, 0)), Acad::eInvalidInput);
  EXPECT_EQ(plat::setViewportNumber(&vp, -2), Acad::eInvalidInput);
  expectFilled(vp);

  // A negative count of frozen layers is a damaged record.
  AcDbViewport source;
  plat::MemoryDwgFiler bad;
  source.AcDbEntity::dwgOutFields(&bad);
  bad.writeInt16(1);  // class version
  bad.writePoint3d(AcGePoint3d());
  for (int i = 0; i < 2; ++i)
    bad.writeDouble(1);
  bad.writeInt16(1);
  bad.writeBool(true);
  bad.writePoint2d(AcGePoint2d());
  bad.writeVector3d(AcGeVector3d::kZAxis);
  bad.writePoint3d(AcGePoint3d());
  for (int i = 0; i < 5; ++i)
    bad.writeDouble(1);
  bad.writeBool(false);
  bad.writeBool(false);
  bad.writeHardPointerId(AcDbObjectId());
  bad.writeInt32(-1);
  bad.rewind();
  read.setViewHeight(7);
  EXPECT_EQ(read.dwgInFields(&bad), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(read.viewHeight(), 7.0);  // unchanged
}

// Endless or undefined numbers in a record, which no setter takes, read as
// zero or the origin; the rest of the record is read as it stands.
TEST(ViewportTest, EndlessAndUndefinedNumbersReadAsNone)
{
  AcDbViewport vp;
  fill(vp);
  for (const double bad : {HUGE_VAL, -HUGE_VAL, std::nan("")}) {
    auto items = dxfItems(vp);
    for (auto& item : items)
      if (item.code == 10 || item.code == 40 || item.code == 41 || item.code == 12 || item.code == 17 ||
          item.code == 43 || item.code == 44 || item.code == 51 || item.code == 110)
        item.value.coords[0] = bad;
    AcDbViewport read;
    ASSERT_EQ(dxfRead(items, read), Acad::eOk);
    EXPECT_EQ(read.centerPoint(), AcGePoint3d::kOrigin) << bad;
    EXPECT_EQ(read.width(), 0.0) << bad;
    EXPECT_EQ(read.height(), 0.0) << bad;
    EXPECT_EQ(read.viewCenter(), AcGePoint2d(0, -4)) << bad;
    EXPECT_EQ(read.viewTarget(), AcGePoint3d::kOrigin) << bad;
    EXPECT_EQ(read.frontClipDistance(), 0.0) << bad;
    EXPECT_EQ(read.backClipDistance(), 0.0) << bad;
    EXPECT_EQ(read.twistAngle(), 0.0) << bad;
    AcGePoint3d origin;
    AcGeVector3d x, y;
    ASSERT_EQ(read.getUcs(origin, x, y), Acad::eOk);
    EXPECT_EQ(origin, AcGePoint3d::kOrigin) << bad;
    EXPECT_EQ(read.viewHeight(), 2400.0) << bad;
    EXPECT_EQ(read.viewDirection(), AcGeVector3d(1, -1, 1)) << bad;
  }
}

TEST(ViewportTest, NewerAndCutRecordsAreRefused)
{
  expectNewerVersionRefused<AcDbViewport>();
  AcDbViewport vp;
  fill(vp);
  expectCutRecordsFail(vp);
}

TEST(ViewportTest, CustomScaleDrawingTransformAndExtents)
{
  AcDbViewport vp;
  vp.setCenterPoint(AcGePoint3d(10, 20, 0));
  vp.setWidth(40);
  vp.setHeight(30);
  ASSERT_EQ(vp.setCustomScale(0.01), Acad::eOk);
  EXPECT_NEAR(vp.viewHeight(), 3000.0, 1e-9);

  const auto list = drawn(&vp);
  ASSERT_EQ(list.size(), 1u);
  const Polyline& border = as<Polyline>(list[0]);
  EXPECT_TRUE(border.closed);
  EXPECT_EQ(border.points, (std::vector<AcGePoint3d>{AcGePoint3d(-10, 5, 0), AcGePoint3d(30, 5, 0),
                                                     AcGePoint3d(30, 35, 0), AcGePoint3d(-10, 35, 0)}));

  // Moved and doubled: the rectangle grows, the view stays, so the scale doubles.
  ASSERT_EQ(vp.transformBy(AcGeMatrix3d::scaling(2.0, AcGePoint3d(10, 20, 0)) *
                           AcGeMatrix3d::translation(AcGeVector3d(5, 0, 0))),
            Acad::eOk);
  EXPECT_EQ(vp.centerPoint(), AcGePoint3d(20, 20, 0));
  EXPECT_EQ(vp.width(), 80.0);
  EXPECT_NEAR(vp.customScale(), 0.02, 1e-15);
  AcDbExtents ext;
  ASSERT_EQ(vp.getGeomExtents(ext), Acad::eOk);
  EXPECT_EQ(ext.minPoint(), AcGePoint3d(-20, -10, 0));
  EXPECT_EQ(ext.maxPoint(), AcGePoint3d(60, 50, 0));
  // Turning or squeezing a viewport is refused.
  EXPECT_EQ(vp.transformBy(AcGeMatrix3d::rotation(0.3, AcGeVector3d::kZAxis)), Acad::eNotApplicable);
  AcGeMatrix3d squeeze;
  squeeze.entry[1][1] = 0.5;
  EXPECT_EQ(vp.transformBy(squeeze), Acad::eNotApplicable);
  EXPECT_EQ(vp.width(), 80.0);
}

using ViewportDbTest = DbTest;

TEST_F(ViewportDbTest, AnnotationScaleClipEntityAndFrozenLayers)
{
  AcDbObjectContextCollection* scales =
      db->objectContextManager()->contextCollection(ACDB_ANNOTATIONSCALES_COLLECTION);
  ASSERT_NE(scales, nullptr);
  std::unique_ptr<AcDbObjectContext> context(scales->getContext(AcString(L"1:50")));
  ASSERT_NE(context, nullptr);

  auto* vp = new AcDbViewport();
  EXPECT_EQ(vp->annotationScale(), nullptr);
  ASSERT_EQ(vp->setAnnotationScale(static_cast<AcDbAnnotationScale*>(context.get())), Acad::eOk);
  AcDbAnnotationScale freeScale;
  EXPECT_EQ(vp->setAnnotationScale(&freeScale), Acad::eInvalidInput);
  EXPECT_EQ(vp->setAnnotationScale(nullptr), Acad::eNullObjectPointer);

  const AcDbObjectId clip = addToModelSpace(new AcDbPoint(AcGePoint3d(1, 1, 0)));
  ASSERT_EQ(vp->setNonRectClipEntityId(clip), Acad::eOk);
  vp->setNonRectClipOn();
  EXPECT_EQ(vp->setNonRectClipEntityId(db->layerZero()), Acad::eInvalidInput);  // not an entity

  AcDbObjectIdArray layers;
  layers.append(db->layerZero());
  layers.append(db->layerZero());
  ASSERT_EQ(vp->freezeLayersInViewport(layers), Acad::eOk);
  layers.append(AcDbObjectId());
  EXPECT_EQ(vp->freezeLayersInViewport(layers), Acad::eNullObjectId);

  for (const auto& copy : {dwgCopy(*vp), dxfCopy(*vp)}) {
    std::unique_ptr<AcDbAnnotationScale> scale(copy->annotationScale());
    ASSERT_NE(scale, nullptr);
    AcString name;
    scale->getName(name);
    EXPECT_EQ(std::wstring(name.kwszPtr()), L"1:50");
    double factor = 0;
    scale->getScale(factor);
    EXPECT_EQ(factor, 0.02);
    EXPECT_TRUE(copy->isNonRectClipOn());
    EXPECT_EQ(copy->nonRectClipEntityId(), clip);
    AcDbObjectIdArray frozen;
    copy->getFrozenLayerList(frozen);
    ASSERT_EQ(frozen.length(), 1);
    EXPECT_TRUE(copy->isLayerFrozenInViewport(db->layerZero()));
  }
  const auto own = itemsFrom(dxfItems(*vp), L"AcDbViewport");
  const auto c = codes(own);
  EXPECT_EQ(std::count(c.begin(), c.end(), 331), 1);
  EXPECT_EQ(std::count(c.begin(), c.end(), 340), 1);
  EXPECT_EQ(c.back(), 335);

  // A clipped viewport leaves its border to the clip entity.
  EXPECT_TRUE(drawn(vp).empty());
  vp->thawAllLayersInViewport();
  EXPECT_FALSE(vp->isLayerFrozenInViewport(db->layerZero()));
  delete vp;
}
