// Outlines and real borders inside the DXF records of slabs and holes are
// the polyline's own groups, entity part included; the slab's directions
// are filed as 2D vectors under 11 each.
#include "EmbeddedPolylineSupport.h"
#include "KRV_CHoleObject.h"
#include "KRV_CLinearObject.h"
#include "KRV_CSlabObject.h"
#include "RecordTestSupport.h"
#include "RoreraRiduTestSupport.h"

#include "db/dbopen.h"
#include "filer/memorydwgfiler.h"

#include <memory>
#include <vector>

namespace {

using embedtest::groupsOf;

class EmbeddedPolylineTest : public RoreraRiduTest {
protected:
  std::size_t itemsOf(const AcDbPolyline& pl)
  {
    return groupsOf([&](AcDbDxfFiler* f) { pl.dxfOutFields(f); }, db).size();
  }
  std::vector<plat::DxfItem> recordOf(const AcDbObject& object)
  {
    return groupsOf([&](AcDbDxfFiler* f) { EXPECT_EQ(object.dxfOutFields(f), Acad::eOk); }, db);
  }
  // Where the outline starts in an area object's record: after the entity
  // part, the subclass marker and the version.
  std::size_t outlineAt(const KRV_CAreaObject& object)
  {
    return groupsOf([&](AcDbDxfFiler* f) { object.AcDbEntity::dxfOutFields(f); }, db).size() + 2;
  }
  std::size_t areaPart(const KRV_CAreaObject& object)
  {
    return groupsOf([&](AcDbDxfFiler* f) { object.KRV_CAreaObject::dxfOutFields(f); }, db).size();
  }
  // The record with both embedded polylines replaced by one that files
  // every optional group.
  std::vector<plat::DxfItem> withEveryGroup(const KRV_CAreaObject& object, std::size_t borderAt,
                                            const AcDbPolyline& border)
  {
    const std::unique_ptr<AcDbPolyline> full = embedtest::everyGroup(db);
    const std::vector<plat::DxfItem> groups = groupsOf([&](AcDbDxfFiler* f) { full->dxfOutFields(f); }, db);
    std::vector<plat::DxfItem> record = embedtest::spliced(recordOf(object), borderAt, itemsOf(border), groups);
    return embedtest::spliced(record, outlineAt(object), itemsOf(object.polyline()), groups);
  }
};

TEST_F(EmbeddedPolylineTest, EveryGroupOfTheOutlineAndTheRealBorderReadsBackAsFiled)
{
  KRV_CSlabObject slab(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 0.02, 0.25);
  slab.setDatabaseDefaults(db);
  slab.concreteGrade(L"C30/37");
  // The real border comes last in the slab's record.
  const std::size_t slabBorder = recordOf(slab).size() - itemsOf(slab.getOffsetPoly());
  KRV_CSlabObject readSlab;
  embedtest::expectSameRecord(readSlab, withEveryGroup(slab, slabBorder, slab.getOffsetPoly()), db);
  EXPECT_EQ(readSlab.concreteGrade(), L"C30/37");

  KRV_CHoleObject hole(*rrtest::polyline({{0, 0}, {4, 0}, {4, 4}}), 0.01);
  hole.setDatabaseDefaults(db);
  hole.activeUpper(false);
  // After the area part: subclass marker, version and offset.
  KRV_CHoleObject readHole;
  embedtest::expectSameRecord(readHole, withEveryGroup(hole, areaPart(hole) + 3, hole.getOffsetPoly()), db);
  EXPECT_FALSE(readHole.activeUpper());
  EXPECT_TRUE(readHole.activeLower());

  // What was read is kept, entity properties included.
  const std::unique_ptr<AcDbPolyline> full = embedtest::everyGroup(db);
  for (const AcDbPolyline* read : {&readSlab.polyline(), &readSlab.getOffsetPoly(), &readHole.polyline(),
                                   &readHole.getOffsetPoly()}) {
    EXPECT_EQ(read->layerId(), full->layerId());
    EXPECT_EQ(read->linetypeId(), full->linetypeId());
    EXPECT_EQ(read->color(), full->color());
    EXPECT_EQ(read->lineWeight(), AcDb::kLnWt035);
    EXPECT_EQ(read->numVerts(), 4u);
    EXPECT_EQ(read->normal(), AcGeVector3d(0, 0, -1));
  }
}

TEST_F(EmbeddedPolylineTest, TheSlabsDirectionsAreVectorsUnderElevenAndOlderCodesStillRead)
{
  KRV_CSlabObject slab(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 0.0, 0.25);
  slab.reinfMainDir(AcGeVector3d(1, 0, 0));
  slab.reinfCrossDir(AcGeVector3d(0, 2, 0));
  slab.reinfThirdDir(AcGeVector3d(3, 4, 0));
  std::vector<plat::DxfItem> record = recordOf(slab);
  // After the area part: subclass marker, version, cover, linetype, width.
  const std::size_t first = areaPart(slab) + 5;
  for (std::size_t i = first; i < first + 3; ++i) {
    EXPECT_EQ(record[i].code, 11);
    EXPECT_EQ(record[i].value.type, plat::DxfValueType::Point);
    EXPECT_EQ(record[i].value.dimension, 2);
  }
  // A record that filed the cross and third directions under 12 and 13.
  record[first + 1] = plat::makeDxfItem(12, record[first + 1].value);
  record[first + 2] = plat::makeDxfItem(13, record[first + 2].value);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  filer.setItems(record);
  KRV_CSlabObject back;
  ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.reinfMainDir(), slab.reinfMainDir());
  EXPECT_EQ(back.reinfCrossDir(), slab.reinfCrossDir());
  EXPECT_EQ(back.reinfThirdDir(), slab.reinfThirdDir());
  EXPECT_EQ(back.getOffsetPoly().numVerts(), 4u);
}

TEST_F(EmbeddedPolylineTest, TheRealBorderKeepsItsOwnLinetypeThroughDxf)
{
  const AcDbObjectId solid =
      krvtest::addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, L"AUSGEZOGEN");
  const AcDbObjectId other =
      krvtest::addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, L"OTHER");
  rrtest::Bridge bridge;
  bridge.linetypes[L"AUSGEZOGEN"] = solid;
  KRV_CSlabObject slab(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 0.02, 0.25);
  ASSERT_EQ(slab.setLinetype(other), Acad::eOk);
  ASSERT_EQ(slab.getOffsetPoly().linetypeId(), solid);

  plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
  filer.setItems(recordOf(slab));
  KRV_CSlabObject back;
  ASSERT_EQ(back.dxfInFields(&filer), Acad::eOk);
  EXPECT_EQ(back.realBorderLinetypeId(), solid);
  EXPECT_EQ(back.getOffsetPoly().linetypeId(), solid);
  EXPECT_EQ(back.polyline().linetypeId(), other);
}

// An outline or a real border naming an erased layer and linetype reads
// from its binary record as from DXF, which files names its reader does not
// find: the copies of either format file and draw the same polylines.
TEST_F(EmbeddedPolylineTest, AnEmbeddedPolylineOfErasedLayerAndLinetypeReadsAlikeFromEitherFormat)
{
  const AcDbObjectId layer = krvtest::addTableRecord<AcDbLayerTableRecord>(db, &AcDbDatabase::getLayerTable, L"GONE");
  const AcDbObjectId linetype =
      krvtest::addTableRecord<AcDbLinetypeTableRecord>(db, &AcDbDatabase::getLinetypeTable, L"GONE");
  KRV_CSlabObject slab(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 0.02, 0.25);
  KRV_CHoleObject hole(*rrtest::polyline({{0, 0}, {4, 0}, {4, 4}}), 0.01);
  KRV_CLinearObject edge(*rrtest::polyline({{0, 0}, {10, 0}}, false));
  const std::vector<KRV_CPolyCurve*> objects = {&slab, &hole, &edge};
  for (KRV_CPolyCurve* object : objects) {
    object->setDatabaseDefaults(db);
    // The outline takes the object's layer and linetype.
    ASSERT_EQ(object->setLayer(layer), Acad::eOk);
    ASSERT_EQ(object->setLinetype(linetype), Acad::eOk);
    object->setPropertiesToSubobjects();
  }
  for (const AcDbObjectId& id : {layer, linetype}) {
    AcDbObject* record = nullptr;
    ASSERT_EQ(acdbOpenObject(record, id, AcDb::kForWrite), Acad::eOk);
    record->erase();
    record->close();
  }
  for (KRV_CPolyCurve* object : objects) {
    SCOPED_TRACE(plat::toUtf8(object->isA()->name()));
    ASSERT_EQ(object->polyline().layerId(), layer);
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    ASSERT_EQ(object->dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    std::unique_ptr<KRV_CPolyCurve> fromDwg(static_cast<KRV_CPolyCurve*>(object->isA()->create()));
    ASSERT_EQ(fromDwg->dwgInFields(&dwg), Acad::eOk);
    plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
    dxf.setItems(recordOf(*object));
    std::unique_ptr<KRV_CPolyCurve> fromDxf(static_cast<KRV_CPolyCurve*>(object->isA()->create()));
    ASSERT_EQ(fromDxf->dxfInFields(&dxf), Acad::eOk);
    // The outline's own groups (the object's entity part keeps its links
    // until a file's reading mends them).
    EXPECT_EQ(embedtest::lines(recordOf(fromDwg->polyline())), embedtest::lines(recordOf(fromDxf->polyline())));
    EXPECT_EQ(fromDwg->polyline().layerId(), db->layerZero());
    EXPECT_EQ(fromDwg->polyline().linetypeId(), db->byLayerLinetype());
  }
}

}  // namespace

// An outline or a real border read from DXF has no owner, as one read from
// the binary record: the owner its groups name is not kept.
TEST_F(EmbeddedPolylineTest, AnEmbeddedPolylineKeepsNoOwnerItsGroupsName)
{
  KRV_CSlabObject slab(*rrtest::polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), 0.02, 0.25);
  slab.setDatabaseDefaults(db);
  KRV_CHoleObject hole(*rrtest::polyline({{0, 0}, {4, 0}, {4, 4}}), 0.01);
  hole.setDatabaseDefaults(db);
  for (KRV_CAreaObject* object : {static_cast<KRV_CAreaObject*>(&slab), static_cast<KRV_CAreaObject*>(&hole)}) {
    std::vector<plat::DxfItem> record = recordOf(*object);
    // Every owner group after the entity part is one of an embedded polyline.
    const std::size_t entity = outlineAt(*object) - 2;
    int owners = 0;
    for (std::size_t i = entity; i < record.size(); ++i)
      if (record[i].code == 330) {
        record[i].value.id = db->modelSpaceId();
        ++owners;
      }
    ASSERT_EQ(owners, 2);
    plat::MemoryDxfFiler filer(AcDb::kFileFiler, db);
    filer.setItems(record);
    std::unique_ptr<KRV_CAreaObject> fromDxf(static_cast<KRV_CAreaObject*>(object->isA()->create()));
    ASSERT_EQ(fromDxf->dxfInFields(&filer), Acad::eOk);
    EXPECT_TRUE(fromDxf->polyline().ownerId().isNull());
    plat::MemoryDwgFiler dwg(AcDb::kFileFiler, db);
    ASSERT_EQ(fromDxf->dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    std::unique_ptr<KRV_CAreaObject> fromDwg(static_cast<KRV_CAreaObject*>(object->isA()->create()));
    ASSERT_EQ(fromDwg->dwgInFields(&dwg), Acad::eOk);
    EXPECT_EQ(embedtest::lines(recordOf(*fromDwg)), embedtest::lines(recordOf(*fromDxf)));
  }
}
