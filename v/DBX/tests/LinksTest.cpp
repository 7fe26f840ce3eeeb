// The links of the alignment records take the class they name, in both
// formats: a cross section's region and a region's standard cross section.
// Any other object, an erased one or one the file lacks leaves none.
#include "AlignmentTestSupport.h"
#include "LinkFieldTable.h"

#include "KRV_CV164CrSect.h"
#include "KRV_CV164StCrSect.h"
#include "KRV_CVRegion.h"

#include "db/dbdict.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

namespace {

// The companion application's interface of the region, letting it be
// erased.
class ErasableRegions : public KRV_CVRegion_PE_Impl {
public:
  ErasableRegions() { KRV_CVRegion::setProtExt(this); }
  ~ErasableRegions() override { KRV_CVRegion::setProtExt(nullptr); }
  Acad::ErrorStatus transformBy(KRV_CVRegion*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus reserved(KRV_CVRegion*) override { return Acad::eOk; }
  Acad::ErrorStatus erase(KRV_CVRegion*, Adesk::Boolean) override { return Acad::eOk; }
  void list(const KRV_CVRegion*) override {}
};

class AlignmentLinks : public AlignmentTest {
protected:
  AcDbObjectId addEntity(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* ms = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(ms, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    entity->setDatabaseDefaults(db);
    EXPECT_EQ(ms->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    ms->close();
    return id;
  }

  AcDbObjectId addStandardCrossSection()
  {
    AcDbDictionary* named = nullptr;
    AcDbObjectId id;
    EXPECT_EQ(acdbOpenObject(named, db->namedObjectsDictionaryId(), AcDb::kForWrite), Acad::eOk);
    auto* standard = new KRV_CV164StCrSect();
    EXPECT_EQ(named->setAt(L"STCS_0001", standard, id), Acad::eOk);
    standard->close();
    named->close();
    return id;
  }

  AcDbObjectId addRegion()
  {
    return addEntity(new KRV_CVRegion(AcDbSoftPointerId(), addStandardCrossSection()));
  }

  static AcDbDatabase* newDrawing()
  {
    auto* drawing = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    return drawing;
  }
};

TEST_F(AlignmentLinks, EveryLinkTakesTheClassItNamesInBothFormats)
{
  ErasableRegions regions;
  const linkfields::Field fields[] = {
      {"a cross section's region",
       [this](AcDbDatabase&) {
         return addEntity(new KRV_CV164CrSect(AcGePoint3d(1, 2, 0), AcGeVector3d::kYAxis, 0.02, 0.025, addRegion(),
                                              AcDbObjectId(), 0.0));
       },
       [](AcDbObject& o) {
         const auto* section = KRV_CV164CrSect::cast(&o);
         return section ? section->getRegionId() : AcDbObjectId();
       }},
      {"a region's standard cross section", [this](AcDbDatabase&) { return addRegion(); },
       [](AcDbObject& o) {
         auto* region = KRV_CVRegion::cast(&o);
         return region ? region->getStcsId() : AcDbObjectId();
       }},
  };
  linkfields::expectEveryField(fields, db, newDrawing);
}

}  // namespace
