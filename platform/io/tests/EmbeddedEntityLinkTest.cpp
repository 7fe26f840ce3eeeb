// The links of an entity a record keeps as its own (an outline: in no
// drawing) are taken as an entity's own once the file is read: a material
// naming no live material (another object, an erased one, a handle the file
// lacks) is the ByLayer material, told, in both formats, and the saves of
// what was read reopen alike. A part the record's reader reads and drops
// takes its links with it.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "db/dbmaterial.h"
#include "db/dbpline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/memorydxffiler.h"
#include "rx/rxboiler.h"

// Keeps an outline as its own, and files a second polyline that its reader
// reads into a part of its own and drops.
class KrvIoOutlined : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoOutlined);
  AcDbPolyline outline;
  AcDbPolyline dropped;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es == Acad::eOk)
      es = outline.dwgOutFields(filer);
    if (es == Acad::eOk)
      es = dropped.dwgOutFields(filer);
    return es != Acad::eOk ? es : filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es == Acad::eOk)
      es = outline.dwgInFields(filer);
    if (es == Acad::eOk)
      es = AcDbPolyline().dwgInFields(filer);
    return es != Acad::eOk ? es : filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoOutlined");
    if ((es = outline.dxfOutFields(filer)) == Acad::eOk)
      es = dropped.dxfOutFields(filer);
    return es != Acad::eOk ? es : filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk)
      return es;
    if (!filer->atSubclassData(L"KrvIoOutlined"))
      return Acad::eBadDxfSequence;
    if ((es = outline.dxfInFields(filer)) != Acad::eOk)
      return es;
    outline.setOwnerId(AcDbObjectId::kNull);
    if ((es = AcDbPolyline().dxfInFields(filer)) != Acad::eOk)
      return es;
    return filer->filerStatus();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoOutlined, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOOUTLINED,
                        KrvIoTests)

namespace {

// Gives a polyline a material id as a copy would: no check of its kind.
void nameMaterial(AcDbPolyline& polyline, AcDbDatabase& db, AcDbObjectId material)
{
  plat::MemoryDxfFiler groups(AcDb::kFileFiler, &db);
  ASSERT_EQ(polyline.dxfOutFields(&groups), Acad::eOk);
  std::vector<plat::DxfItem> items = groups.items();
  bool named = false;
  for (std::size_t at = 0; at < items.size() && !named; ++at)
    if (items[at].code == 100 && items[at].value.string == L"AcDbPolyline") {
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), plat::makeDxfItem(347, plat::DxfValue::ofId(material)));
      named = true;
    }
  ASSERT_TRUE(named);
  plat::MemoryDxfFiler in(AcDb::kCopyFiler, &db);
  in.setItems(items);
  ASSERT_EQ(polyline.dxfInFields(&in), Acad::eOk);
  ASSERT_EQ(polyline.materialId(), material);
}

AcDbObjectId addMaterial(AcDbDatabase& db, const ACHAR* name)
{
  AcDbDictionary* materials = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(materials, db.materialDictionaryId(), AcDb::kForWrite) != Acad::eOk)
    return id;
  auto* material = new AcDbMaterial();
  material->setName(name);
  if (materials->setAt(name, material, id) == Acad::eOk)
    material->close();
  else
    delete material;
  materials->close();
  return id;
}

AcDbObjectId addToNamedObjects(AcDbDatabase& db, AcDbObject* object, const ACHAR* key = L"KRV_OUTLINED")
{
  AcDbDictionary* nod = nullptr;
  AcDbObjectId id;
  if (db.getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
    return id;
  if (nod->setAt(key, object, id) == Acad::eOk)
    object->close();
  nod->close();
  return id;
}

// The material of the outline of the record at handle.
AcDbObjectId outlineMaterial(AcDbDatabase* db, std::uint64_t handle)
{
  KrvIoOutlined* record = nullptr;
  AcDbObjectId material;
  if (acdbOpenObject(record, idOf(db, handle), AcDb::kForRead) != Acad::eOk)
    return material;
  material = record->outline.materialId();
  record->close();
  return material;
}

}  // namespace

TEST_F(IoTest, AnOutlinesMaterialNamingNoLiveMaterialIsTheByLayerMaterialFromEitherFormat)
{
  KrvIoOutlined::rxInit();
  enum class Names { Dictionary, Erased, Lacking };
  struct Case {
    const char* what;
    Names names;
    bool dxf;
  };
  const Case cases[] = {
      {"a dictionary, in DXF", Names::Dictionary, true},
      {"a dictionary, in the binary format", Names::Dictionary, false},
      {"an erased material, in the binary format", Names::Erased, false},
      {"a handle the file lacks, in DXF", Names::Lacking, true},
      {"a handle the file lacks, in the binary format", Names::Lacking, false},
  };
  constexpr std::uint64_t kLacking = 0xFFFF0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase source(true);
    const AcDbObjectId steel = addMaterial(source, L"KRV_STEEL");
    ASSERT_FALSE(steel.isNull());
    auto* record = new KrvIoOutlined();
    for (AcDbPolyline* polyline : {&record->outline, &record->dropped}) {
      polyline->addVertexAt(0, AcGePoint2d(0, 0));
      polyline->addVertexAt(1, AcGePoint2d(4, 0));
      nameMaterial(*polyline, source,
                   c.names == Names::Dictionary ? source.namedObjectsDictionaryId() : steel);
    }
    const AcDbObjectId recordId = addToNamedObjects(source, record);
    ASSERT_FALSE(recordId.isNull());
    if (c.names == Names::Erased) {
      AcDbObject* gone = nullptr;
      ASSERT_EQ(acdbOpenObject(gone, steel, AcDb::kForWrite), Acad::eOk);
      ASSERT_EQ(gone->erase(), Acad::eOk);
      gone->close();
    }
    std::string text;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(c.dxf ? plat::writeDxf(&source, text) : plat::writeBinaryDrawing(&source, bytes, 1), Acad::eOk);
    if (c.names == Names::Lacking) {
      if (c.dxf) {
        const std::string named = "347\n" + hexHandle(steel) + "\n";
        text = replaced(replaced(text, named, "347\nFFFF0\n"), named, "347\nFFFF0\n");
      } else {
        renameInBinary(bytes, steel.handle().value(), kLacking);
      }
    }

    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(readEither(&read, c.dxf, text, bytes), Acad::eOk) << errorText();
    const std::string told = readingTold();
    EXPECT_NE(told.find("whose material named"), std::string::npos) << told;
    EXPECT_EQ(outlineMaterial(&read, recordId.handle().value()), read.byLayerMaterial());
    expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) {
      EXPECT_EQ(outlineMaterial(copy, recordId.handle().value()), copy->byLayerMaterial());
    });
  }
}

// An outline made in memory holds no linetype and no material: its binary
// record files them null and its DXF record leaves their groups out, and
// either reads them back as none; one holding ByLayer ones reads them back
// as ByLayer.
TEST_F(IoTest, AnOutlinesLinetypeAndMaterialReadBackAsFiledFromEitherFormat)
{
  KrvIoOutlined::rxInit();
  for (const bool byLayer : {false, true}) {
    for (const bool dxf : {true, false}) {
      SCOPED_TRACE(std::string(byLayer ? "ByLayer" : "none") + (dxf ? ", in DXF" : ", in the binary format"));
      AcDbDatabase source(true);
      auto* record = new KrvIoOutlined();
      for (AcDbPolyline* polyline : {&record->outline, &record->dropped}) {
        polyline->addVertexAt(0, AcGePoint2d(0, 0));
        polyline->addVertexAt(1, AcGePoint2d(4, 0));
      }
      if (byLayer) {
        ASSERT_EQ(record->outline.setLinetype(source.byLayerLinetype()), Acad::eOk);
        ASSERT_EQ(record->outline.setMaterial(source.byLayerMaterial()), Acad::eOk);
      }
      ASSERT_TRUE(record->outline.linetypeId().isNull() != byLayer);
      const AcDbObjectId recordId = addToNamedObjects(source, record);
      ASSERT_FALSE(recordId.isNull());
      std::string text;
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(dxf ? plat::writeDxf(&source, text) : plat::writeBinaryDrawing(&source, bytes, 1), Acad::eOk);

      const auto expectAsFiled = [&](AcDbDatabase* db) {
        KrvIoOutlined* read = nullptr;
        ASSERT_EQ(acdbOpenObject(read, idOf(db, recordId.handle().value()), AcDb::kForRead), Acad::eOk);
        EXPECT_EQ(read->outline.linetypeId(), byLayer ? db->byLayerLinetype() : AcDbObjectId::kNull);
        EXPECT_EQ(read->outline.materialId(), byLayer ? db->byLayerMaterial() : AcDbObjectId::kNull);
        read->close();
      };
      AcDbDatabase read(false);
      ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
      expectAsFiled(&read);
      expectCopiesReadAlike(&read, expectAsFiled);
    }
  }
}

namespace {

// Gives a polyline an extension dictionary link as a copy would.
void nameExtensionDictionary(AcDbPolyline& polyline, AcDbDatabase& db, AcDbObjectId dictionary)
{
  plat::MemoryDxfFiler groups(AcDb::kFileFiler, &db);
  ASSERT_EQ(polyline.dxfOutFields(&groups), Acad::eOk);
  std::vector<plat::DxfItem> items = groups.items();
  const std::vector<plat::DxfItem> link = {plat::makeDxfItem(102, plat::DxfValue::ofString(L"{ACAD_XDICTIONARY")),
                                           plat::makeDxfItem(360, plat::DxfValue::ofId(dictionary)),
                                           plat::makeDxfItem(102, plat::DxfValue::ofString(L"}"))};
  items.insert(items.begin(), link.begin(), link.end());
  plat::MemoryDxfFiler in(AcDb::kCopyFiler, &db);
  in.setItems(items);
  ASSERT_EQ(polyline.dxfInFields(&in), Acad::eOk);
}

}  // namespace

// An entity a record keeps as its own is in no drawing, so it holds no
// extension dictionary: a link read for it is cleared, told with the record
// that keeps it, and its record claims nothing by it (here a dictionary a
// record kept as a proxy holds, which a live record's claim would take).
TEST_F(IoTest, AnOutlinesExtensionDictionaryLinkIsClearedInEitherFormat)
{
  KrvIoOutlined::rxInit();
  for (const bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    AcDbDatabase source(true);
    auto* holder = new KrvIoSample();
    holder->version = KrvIoSample::kVersion + 1;
    const AcDbObjectId holderId = addToNamedObjects(source, holder, L"KRV_HOLDER");
    auto* dictionary = new AcDbDictionary();
    AcDbObjectId held;
    ASSERT_EQ(source.addAcDbObject(held, dictionary), Acad::eOk);
    dictionary->setOwnerId(holderId);
    dictionary->close();
    ASSERT_EQ(acdbOpenObject(holder, holderId, AcDb::kForWrite), Acad::eOk);
    holder->owned = held;
    holder->close();
    auto* record = new KrvIoOutlined();
    record->outline.addVertexAt(0, AcGePoint2d(0, 0));
    record->outline.addVertexAt(1, AcGePoint2d(4, 0));
    nameExtensionDictionary(record->outline, source, held);
    const AcDbObjectId recordId = addToNamedObjects(source, record);
    ASSERT_FALSE(recordId.isNull());
    const auto holds = [](AcDbObjectId holder, AcDbObjectId member) {
      const std::vector<AcDbObjectId> owned = plat::idsOwnedBy(holder);
      return std::find(owned.begin(), owned.end(), member) != owned.end();
    };
    ASSERT_TRUE(holds(recordId, held));
    std::string text;
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(dxf ? plat::writeDxf(&source, text) : plat::writeBinaryDrawing(&source, bytes, 1), Acad::eOk);

    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
    const std::string told = readingTold();
    EXPECT_NE(told.find("(KrvIoOutlined), whose extension dictionary named"), std::string::npos) << told;
    const auto check = [&](AcDbDatabase* db) {
      const AcDbObjectId dictionaryRead = idOf(db, held.handle().value());
      EXPECT_EQ(plat::ownerOf(dictionaryRead), idOf(db, holderId.handle().value()));
      EXPECT_FALSE(holds(idOf(db, recordId.handle().value()), dictionaryRead));
      std::string saved;
      ASSERT_EQ(plat::writeDxf(db, saved), Acad::eOk);
      EXPECT_EQ(saved.find("{ACAD_XDICTIONARY"), std::string::npos);
    };
    check(&read);
    expectCopiesReadAlike(&read, check);
  }
}
