// The entity and layer tools and the record reader of drawing dictionaries.
#include "DocTestSupport.h"

#include "tools.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbdict.h"
#include "db/dbentname.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks layer collection, opening entities by id and by name, conversion between user and world
// coordinates, and reading record bytes, against the drawing database db. The tests that open
// entities prepare the drawing first and then hand a local KRV_VUVTransactionManager to the tool.
// For some failing calls the reports in AssertionRecorder show which check stopped them, with the
// latest report at the back.
class ToolsTest : public DocDbTest {};

TEST_F(ToolsTest, OnlyLayersWithACapitalXAreCollected)
{
  addLayer(L"1a", false);
  addLayer(L"Xa", true);
  addLayer(L"xb", false);
  KRV_VUVTransactionManager tm(db);
  // The set starts with one stale entry, the address of tm posing as a layer. A final size of 1
  // therefore proves that the set is emptied before collecting. The entry must not be
  // dereferenced.
  std::set<AcDbLayerTableRecord*> layers{reinterpret_cast<AcDbLayerTableRecord*>(&tm)};
  krv::openAllMarvexonLayers(tm, AcDb::kForRead, layers);
  ASSERT_EQ(layers.size(), 1u);
  EXPECT_STREQ((*layers.begin())->getName(), L"Xa");
}

TEST_F(ToolsTest, EntitiesByIdWithTheirChecks)
{
  const AcDbObjectId point = addPoint();
  KRV_VUVTransactionManager tm(db);
  EXPECT_NE(krvGetEntity(tm, point, AcDb::kForRead, false), nullptr);
  // A dictionary opens as an object but is no AcDbEntity, so the call fails at the entity check,
  // which is the last report.
  EXPECT_EQ(krvGetEntity(tm, db->namedObjectsDictionaryId(), AcDb::kForRead, false), nullptr);
  ASSERT_FALSE(AssertionRecorder::raised().empty());
  EXPECT_EQ(AssertionRecorder::raised().back().expression, L"ent");
}

TEST_F(ToolsTest, ErasedEntitiesOpenOnlyWhenAskedFor)
{
  const AcDbObjectId point = addPoint();
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, point, AcDb::kForWrite), Acad::eOk);
  obj->erase();
  // The point must be closed before the tool opens it, because an object open for write refuses a
  // second opening for read.
  obj->close();
  KRV_VUVTransactionManager tm(db);
  EXPECT_EQ(krvGetEntity(tm, point, AcDb::kForRead, false), nullptr);
  EXPECT_NE(krvGetEntity(tm, point, AcDb::kForRead, true), nullptr);
}

TEST_F(ToolsTest, CoordinatesUnderTheWorldSystem)
{
  EXPECT_EQ(krv::ucs2wcs(AcGePoint3d(1, 2, 3)), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(krv::wcs2ucs(AcGeVector3d(0, 1, 0)), AcGeVector3d(0, 1, 0));
}

TEST_F(ToolsTest, CoordinatesUnderAMovedAndRotatedSystem)
{
  // Origin (10, 20, 0), x along world y: a point takes origin and rotation,
  // a vector the rotation only, and each conversion undoes the other.
  ASSERT_EQ(db->setUcs(AcGePoint3d(10, 20, 0), AcGeVector3d(0, 1, 0), AcGeVector3d(-1, 0, 0)), Acad::eOk);
  // With x along world y and y along world -x, (1, 2, 3) turns into (-2, 1, 3); adding the origin
  // (10, 20, 0) gives (8, 21, 3).
  EXPECT_TRUE(krv::ucs2wcs(AcGePoint3d(1, 2, 3)).isEqualTo(AcGePoint3d(8, 21, 3)));
  EXPECT_TRUE(krv::ucs2wcs(AcGeVector3d(1, 2, 3)).isEqualTo(AcGeVector3d(-2, 1, 3)));
  EXPECT_TRUE(krv::wcs2ucs(AcGePoint3d(8, 21, 3)).isEqualTo(AcGePoint3d(1, 2, 3)));
  EXPECT_TRUE(krv::wcs2ucs(AcGeVector3d(-2, 1, 3)).isEqualTo(AcGeVector3d(1, 2, 3)));
  const AcGePoint3d p(-4.5, 7.25, 1);
  EXPECT_TRUE(krv::wcs2ucs(krv::ucs2wcs(p)).isEqualTo(p));
}

TEST_F(ToolsTest, EntitiesByNameAsById)
{
  const AcDbObjectId point = addPoint();
  ads_name name{};
  ASSERT_EQ(acdbGetAdsName(name, point), Acad::eOk);
  KRV_VUVTransactionManager tm(db);
  AcDbEntity* entity = krvGetEntity(tm, name, AcDb::kForRead, false);
  ASSERT_NE(entity, nullptr);
  EXPECT_EQ(entity->objectId(), point);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // A name that names nothing goes on as the null id: the id form's checks.
  const ads_name none{};
  EXPECT_EQ(krvGetEntity(tm, none, AcDb::kForRead, false), nullptr);
  // Two reports are needed before size() - 2 is a valid index: the failed conversion of the name,
  // then the object that did not open.
  ASSERT_GE(AssertionRecorder::raised().size(), 2u);
  const auto& raised = AssertionRecorder::raised();
  EXPECT_EQ(raised[raised.size() - 2].expression, L"es == Acad::eOk");
  EXPECT_EQ(raised.back().expression, L"obj");
}

TEST_F(ToolsTest, ARecordGivesAtMostItsOwnBytes)
{
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  const unsigned char bytes[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  auto* record = new KRV_CObjZtbRecord(bytes, 12);
  AcDbObjectId recordId;
  ASSERT_EQ(nod->setAt(L"R", record, recordId), Acad::eOk);
  record->close();
  nod->close();
  unsigned char out[16] = {};
  // Sixteen bytes are asked of a record with twelve, so the call fails. out[0] is still 0, where
  // the record holds 1, so copying did not start.
  EXPECT_FALSE(krv::acad::nod_readRecordData(db->namedObjectsDictionaryId(), L"R", out, 16));
  EXPECT_EQ(out[0], 0);
  EXPECT_TRUE(krv::acad::nod_readRecordData(db->namedObjectsDictionaryId(), L"R", out, 12));
  EXPECT_EQ(std::memcmp(out, bytes, 12), 0);
  EXPECT_FALSE(krv::acad::nod_readRecordData(db->namedObjectsDictionaryId(), L"missing", out, 4));
}

}  // namespace
