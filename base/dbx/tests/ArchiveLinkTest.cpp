// Links filed through the archives: each read takes the class the reader
// names for it, in both formats, as the holder's own link.
#include "BaseTestSupport.h"
#include "LinkFieldTable.h"
#include "TableRecordSupport.h"
#include "acadserialization.h"
#include "krv_archivelink.h"

#include "db/dbdict.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/rxboiler.h"

// An object whose two links, a layer (hard) and a linetype (soft), go
// through the archives.
class ArchiveLinkObject : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(ArchiveLinkObject);

  AcDbHardPointerId layer;
  AcDbSoftPointerId linetype;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    AcDbObject::dwgOutFields(filer);
    krv::serialization::AcadDWGIOutArchive ar(*filer);
    ar & krv::linkOf(layer, AcDbLayerTableRecord::desc()) & krv::linkOf(linetype, AcDbLinetypeTableRecord::desc());
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    AcDbObject::dwgInFields(filer);
    krv::serialization::AcadDWGIInArchive ar(*filer, this);
    ar & krv::linkOf(layer, AcDbLayerTableRecord::desc()) & krv::linkOf(linetype, AcDbLinetypeTableRecord::desc());
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    AcDbObject::dxfOutFields(filer);
    filer->writeString(AcDb::kDxfSubclass, L"ArchiveLinkObject");
    krv::serialization::AcadDXFIOutArchive ar(*filer);
    ar & krv::linkOf(layer, AcDbLayerTableRecord::desc()) & krv::linkOf(linetype, AcDbLinetypeTableRecord::desc());
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    const Acad::ErrorStatus base = AcDbObject::dxfInFields(filer);
    if (base != Acad::eOk) return base;
    if (!filer->atSubclassData(L"ArchiveLinkObject")) return Acad::eBadDxfSequence;
    krv::serialization::AcadDXFIInArchive ar(*filer, this);
    ar & krv::linkOf(layer, AcDbLayerTableRecord::desc()) & krv::linkOf(linetype, AcDbLinetypeTableRecord::desc());
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(ArchiveLinkObject, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0,
                        KRV_ARCHIVELINKOBJECT, KrvBaseTests)

namespace {

class ArchiveLinkTest : public BaseDbTest {
protected:
  static void SetUpTestSuite()
  {
    ArchiveLinkObject::rxInit();
    acrxBuildClassHierarchy();
  }
  static void TearDownTestSuite() { deleteAcRxClass(ArchiveLinkObject::desc()); }
};

TEST_F(ArchiveLinkTest, ALinkReadThroughAnArchiveTakesTheClassItsReaderNames)
{
  const auto made = [](AcDbDatabase& drawing) {
    auto* object = new ArchiveLinkObject;
    object->layer = krvtest::addTableRecord<AcDbLayerTableRecord>(&drawing, &AcDbDatabase::getLayerTable, L"Walls");
    object->linetype =
        krvtest::addTableRecord<AcDbLinetypeTableRecord>(&drawing, &AcDbDatabase::getLinetypeTable, L"Dashed");
    AcDbDictionary* named = nullptr;
    EXPECT_EQ(drawing.getNamedObjectsDictionary(named, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(named->setAt(L"LINKS", object, id), Acad::eOk);
    named->close();
    object->close();
    return id;
  };
  const linkfields::Field fields[] = {
      {"a hard link", made, [](AcDbObject& o) { return AcDbObjectId(ArchiveLinkObject::cast(&o)->layer); }},
      {"a soft link", made, [](AcDbObject& o) { return AcDbObjectId(ArchiveLinkObject::cast(&o)->linetype); }},
  };
  linkfields::expectEveryField(fields, db, [] { return new AcDbDatabase(true, true); });
}

}  // namespace
