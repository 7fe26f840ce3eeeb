// The links of the alignment records take the class they name, in both
// formats: a cross section's region, a region's standard cross section, and
// the axes and solids of a region and of the bands, which are entities.
// Any other object, an erased one or one the file lacks leaves none.
#include "AlignmentTestSupport.h"
#include "LinkFieldTable.h"

#include "KRV_CV164CrSect.h"
#include "KRV_CV164StCrSect.h"
#include "KRV_CVGrad.h"
#include "KRV_CVQnb.h"
#include "KRV_CVRegion.h"

#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

namespace {

// The companion application's interface of the region, letting it be
// erased.
class ErasableRegions : public KRV_CVRegion_PE_Impl {
public:
  // Registration lasts as long as the object. The destructor clears the pointer without looking at
  // what it holds, so two of these must not overlap.
  ErasableRegions() { KRV_CVRegion::setProtExt(this); }
  ~ErasableRegions() override { KRV_CVRegion::setProtExt(nullptr); }
  Acad::ErrorStatus transformBy(KRV_CVRegion*, const AcGeMatrix3d&) override { return Acad::eOk; }
  Acad::ErrorStatus reserved(KRV_CVRegion*) override { return Acad::eOk; }
  Acad::ErrorStatus erase(KRV_CVRegion*, Adesk::Boolean) override { return Acad::eOk; }
  void list(const KRV_CVRegion*) override {}
};

class AlignmentLinks : public AlignmentTest {
protected:
  // Hands a new entity to the database, closes it and returns its id. Arguments are evaluated
  // before the call, so nested uses such as addEntity(new ... addLine()) have closed model space
  // again before the outer call opens it for write.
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

  // A standard cross section is no entity and cannot go into model space, so it lives in the named
  // objects dictionary. The key is fixed, so a second call on the same drawing sets the same entry
  // again.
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

  AcDbObjectId addLine() { return addEntity(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0))); }

  // A region whose axis, solid and axes by name each name a line of their
  // own.
  AcDbObjectId addRegionWithAxes()
  {
    // Four separate lines, so a reader that swaps two of the links returns a wrong id instead of
    // one that happens to match. The standard cross section stays null, as addRegion covers that
    // link. A line also serves as the solid, because this link accepts an entity of whatever
    // class.
    auto* region = new KRV_CVRegion(AcDbSoftPointerId(addLine()), AcDbObjectId());
    region->set3dSolidIdVec({addLine()});
    region->horAxes()[L"H1"] = AcDbSoftPointerId(addLine());
    region->vertAxes()[L"V1"] = AcDbSoftPointerId(addLine());
    return addEntity(region);
  }

  // Makes the new drawing the working database as well, a setting for the whole process that lasts
  // beyond this call. The caller receives the pointer.
  static AcDbDatabase* newDrawing()
  {
    auto* drawing = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    return drawing;
  }
};

TEST_F(AlignmentLinks, EveryLinkTakesTheClassItNamesInBothFormats)
{
  // Has to outlive the run over the table, since erasing a region needs the interface to agree.
  ErasableRegions regions;
  // A row has a label, a function that builds the object with its link and returns the object's
  // id, and one that reads the link back. The makers ignore their database argument and build in
  // the fixture's `db`. The readers return a null id when the cast fails, so a wrong class shows
  // as a lost link and not as a crash.
  const linkfields::Field fields[] = {
      {"a cross section's region",
       [this](AcDbDatabase&) {
         // Builds a chain: the cross section names a region, which in turn names a standard cross
         // section. The inner objects are finished and closed before the outer one is appended.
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
      {"a region's axis", [this](AcDbDatabase&) { return addRegionWithAxes(); },
       [](AcDbObject& o) {
         auto* region = KRV_CVRegion::cast(&o);
         return region ? region->getAssAxisId() : AcDbObjectId();
       }},
      {"a region's solid", [this](AcDbDatabase&) { return addRegionWithAxes(); },
       [](AcDbObject& o) {
         const auto* region = KRV_CVRegion::cast(&o);
         // A link that is dropped may leave the list empty, and front() on an empty vector is
         // undefined. An empty list therefore counts as no link.
         return region && !region->get3dSolidIdVec().empty() ? region->get3dSolidIdVec().front() : AcDbObjectId();
       }},
      {"a region's horizontal axis", [this](AcDbDatabase&) { return addRegionWithAxes(); },
       [](AcDbObject& o) {
         const auto* region = KRV_CVRegion::cast(&o);
         // The same guard for the map: begin() of an empty one must not be dereferenced. With a
         // single entry, begin() is the axis "H1".
         return region && !region->getAssHorAxesMap().empty() ? AcDbObjectId(region->getAssHorAxesMap().begin()->second)
                                                              : AcDbObjectId();
       }},
      {"a region's vertical axis", [this](AcDbDatabase&) { return addRegionWithAxes(); },
       [](AcDbObject& o) {
         const auto* region = KRV_CVRegion::cast(&o);
         return region && !region->getAssVertAxesMap().empty()
                    ? AcDbObjectId(region->getAssVertAxesMap().begin()->second)
                    : AcDbObjectId();
       }},
      {"a gradient band's axis",
       [this](AcDbDatabase&) {
         auto* band = new KRV_CVGrad();
         // The setter takes the line's id while the band is still outside the database; addEntity
         // appends it afterwards.
         band->setAssAxisId(addLine());
         return addEntity(band);
       },
       [](AcDbObject& o) {
         const auto* band = KRV_CVGrad::cast(&o);
         return band ? band->getAssAxisId() : AcDbObjectId();
       }},
      {"a cross-fall band's axis",
       [this](AcDbDatabase&) {
         auto* band = new KRV_CVQnb();
         band->setAssAxisId(addLine());
         return addEntity(band);
       },
       [](AcDbObject& o) {
         auto* band = KRV_CVQnb::cast(&o);
         return band ? band->getAssAxisId() : AcDbObjectId();
       }},
  };
  linkfields::expectEveryField(fields, db, newDrawing);
}

}  // namespace
