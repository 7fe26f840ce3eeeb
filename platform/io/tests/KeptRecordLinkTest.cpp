// The links of a record its reader refuses, kept as read: one naming an
// erased object reads as none from either format, one naming a handle the
// file lacks never names an object made later, and what the record names as
// its own that another holds, or none may hold, it loses with its line. The
// saves of what was read reopen alike in both formats.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"
#include "rx/rxboiler.h"

// Files a link and an id it holds as its own; its reader refuses every
// record it reads.
class KrvIoKeptLinks : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoKeptLinks);
  AcDbObjectId link;  // 340
  AcDbObjectId held;  // 360

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeHardPointerId(link);
    filer->writeHardOwnershipId(held);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    AcDbHardPointerId l;
    AcDbHardOwnershipId h;
    filer->readHardPointerId(&l);
    filer->readHardOwnershipId(&h);
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : Acad::eInvalidDxfCode;
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoKeptLinks");
    filer->writeObjectId(AcDb::kDxfHardPointerId, link);
    filer->writeObjectId(AcDb::kDxfHardOwnershipId, held);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    return es != Acad::eOk ? es : Acad::eInvalidDxfCode;
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoKeptLinks, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOKEPTLINKS,
                        KrvIoTests)

namespace {

// The ids a kept record names among its items or its DXF groups.
std::vector<AcDbObjectId> keptIds(AcDbObjectId id)
{
  std::vector<AcDbObjectId> ids;
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
    return ids;
  if (const auto* proxy = AcDbProxyObject::cast(object)) {
    for (const plat::db::ProxyItem& item : proxy->proxyData().items)
      if (!item.id.isNull())
        ids.push_back(item.id);
    for (const plat::DxfItem& item : proxy->proxyData().dxfItems)
      if (item.value.type == plat::DxfValueType::ObjectId && !item.value.id.isNull())
        ids.push_back(item.value.id);
  }
  object->close();
  return ids;
}

AcDbObjectId addDictionary(AcDbDatabase& db, const ACHAR* key)
{
  AcDbDictionary* nod = nullptr;
  AcDbObjectId id;
  if (db.getNamedObjectsDictionary(nod, AcDb::kForWrite) != Acad::eOk)
    return id;
  auto* dict = new AcDbDictionary();
  if (nod->setAt(key, dict, id) == Acad::eOk)
    dict->close();
  else
    delete dict;
  nod->close();
  return id;
}

}  // namespace

TEST_F(IoTest, AKeptRecordsLinksNameNoObjectTheFileLacksAndClaimNothingAnotherHoldsInBothFormats)
{
  KrvIoKeptLinks::rxInit();
  enum class Names { Erased, NamedObjects, Listed };
  struct Case {
    const char* what;
    Names names;
    const char* told;  // what the reading tells of the record read
  };
  const Case cases[] = {
      {"a link to an erased object", Names::Erased, "which is erased"},
      {"the named-object dictionary held as its own", Names::NamedObjects, "lost that link"},
      {"a dictionary the named-object dictionary lists, held as its own", Names::Listed, "lost that link"},
  };
  for (const Case& c : cases) {
    for (const bool dxf : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (dxf ? " in DXF" : " in the binary format"));
      AcDbDatabase source(true);
      const AcDbObjectId named = addDictionary(source, L"KRV_NAMED");
      auto* kept = new KrvIoKeptLinks();
      if (c.names == Names::Erased)
        kept->link = named;
      else
        kept->held = c.names == Names::NamedObjects ? source.namedObjectsDictionaryId() : named;
      AcDbDictionary* nod = nullptr;
      ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
      AcDbObjectId keptId;
      ASSERT_EQ(nod->setAt(L"KRV_KEPT", kept, keptId), Acad::eOk);
      kept->close();
      nod->close();
      if (c.names == Names::Erased) {
        AcDbObject* gone = nullptr;
        ASSERT_EQ(acdbOpenObject(gone, named, AcDb::kForWrite), Acad::eOk);
        ASSERT_EQ(gone->erase(), Acad::eOk);
        gone->close();
      }
      std::string text;
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(dxf ? plat::writeDxf(&source, text) : plat::writeBinaryDrawing(&source, bytes), Acad::eOk);

      AcDbDatabase read(false);
      readingTold();
      ASSERT_EQ(dxf ? plat::readDxf(&read, text, L"kept.dxf") : plat::readBinaryDrawing(&read, bytes, L"kept.krvdwg"),
                Acad::eOk)
          << errorText();
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      const std::string told = readingTold();
      // DXF holds no erased object: its record names none from the start.
      if (c.names != Names::Erased || !dxf) {
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
      }
      const AcDbObjectId keptRead = idOf(&read, keptId.handle().value());
      ASSERT_TRUE(keptRead.objectClass()->isDerivedFrom(AcDbProxyObject::desc()));
      // Whatever the record names is a live object of the drawing, and no
      // dictionary the drawing holds otherwise.
      for (const AcDbObjectId& id : keptIds(keptRead)) {
        EXPECT_TRUE(id.isValid() && !id.isErased()) << hexHandle(id);
        EXPECT_NE(id, read.namedObjectsDictionaryId());
        EXPECT_NE(id.handle(), named.handle());
      }
      EXPECT_TRUE(plat::ownerOf(read.namedObjectsDictionaryId()).isNull());
      if (c.names == Names::Listed) {
        EXPECT_EQ(plat::ownerOf(idOf(&read, named.handle().value())), read.namedObjectsDictionaryId());
      }

      // A later step makes an object: it takes a handle none of the kept
      // record's links names, and the saves reopen alike.
      const AcDbObjectId made = addDictionary(read, L"KRV_MADE");
      ASSERT_FALSE(made.isNull());
      EXPECT_GE(made.handle().value(), source.handseed().value());
      expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) {
        for (const AcDbObjectId& id : keptIds(idOf(copy, keptId.handle().value()))) {
          EXPECT_TRUE(id.isValid() && !id.isErased()) << hexHandle(id);
        }
      });
    }
  }
}

// A kept record whose persistent reactor names an erased object: the
// binary save holds the erased object and the reactor, a DXF save neither;
// the record a DXF save carries files no such reactor, so the DXF save of
// the binary copy is the DXF copy's.
TEST_F(IoTest, AKeptRecordsReactorOnAnErasedObjectIsFiledForDxfAsADxfSaveHoldsIt)
{
  KrvIoKeptLinks::rxInit();
  auto* kept = new KrvIoKeptLinks();
  const AcDbObjectId keptId = addToNod(kept, L"KRV_KEPT");
  auto* gone = new KrvIoSample();
  const AcDbObjectId goneId = addToNod(gone, L"KRV_GONE");
  AcDbObject* object = nullptr;
  ASSERT_EQ(acdbOpenObject(object, keptId, AcDb::kForWrite), Acad::eOk);
  object->addPersistentReactor(goneId);
  object->close();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"kept.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(acdbOpenObject(object, idOf(&read, goneId.handle().value()), AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(object->erase(), Acad::eOk);
  object->close();
  readingTold();

  std::string text, fromDxf, fromBinary;
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk);
  ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk);
  AcDbDatabase dxfCopy(false), binaryCopy(false);
  ASSERT_EQ(plat::readDxf(&dxfCopy, text, L"kept.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::readBinaryDrawing(&binaryCopy, binary, L"kept.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::writeDxf(&dxfCopy, fromDxf), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(&binaryCopy, fromBinary), Acad::eOk);
  const auto recordOf = [&](const std::string& dxf) {
    const std::size_t at = dxf.find("\n  5\n" + hexHandle(keptId) + "\n");
    return at == std::string::npos ? std::string() : dxf.substr(at, dxf.find("\n  0\n", at) - at);
  };
  ASSERT_FALSE(recordOf(fromBinary).empty());
  EXPECT_EQ(recordOf(fromBinary), recordOf(fromDxf));
  EXPECT_EQ(recordOf(fromBinary), recordOf(text));
}
