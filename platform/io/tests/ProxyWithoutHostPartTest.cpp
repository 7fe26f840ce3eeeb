#include "IoTestSupport.h"
#include "../filefiler.h"
#include "../ioimpl.h"

#include "io/drawingfile.h"

#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dwgfiler.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <algorithm>
#include <map>
#include <memory>

// Classes that file none of what every object (and entity) files, only
// fields of their own: a version, a flag, a point, a reference, a real and
// an end marker; or nothing at all.
struct KrvIoBareFields {
  bool shown = true;
  AcGePoint3d point{4.0, 3.0, 0.0};
  AcDbObjectId other;
  double angle = 0.25;

  Acad::ErrorStatus out(AcDbDwgFiler* filer) const
  {
    filer->writeInt32(1);
    filer->writeBool(shown);
    filer->writePoint3d(point);
    filer->writeSoftPointerId(other);
    filer->writeDouble(angle);
    filer->writeInt32(123456789);
    return filer->filerStatus();
  }
  Acad::ErrorStatus in(AcDbDwgFiler* filer)
  {
    Adesk::Int32 version = 0, marker = 0;
    AcDbSoftPointerId id;
    filer->readInt32(&version);
    filer->readBool(&shown);
    filer->readPoint3d(&point);
    filer->readSoftPointerId(&id);
    filer->readDouble(&angle);
    filer->readInt32(&marker);
    other = id;
    return filer->filerStatus();
  }
};

class KrvIoBare : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoBare);
  KrvIoBareFields fields;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return fields.out(filer); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override { return fields.in(filer); }
};

class KrvIoBareMark : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoBareMark);
  KrvIoBareFields fields;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return fields.out(filer); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override { return fields.in(filer); }
};

// Its record begins as the common part would (no reactor, an extension
// dictionary) and goes on otherwise.
class KrvIoBareOwner : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoBareOwner);
  AcDbObjectId owned;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    filer->writeInt32(0);
    filer->writeHardOwnershipId(owned);
    filer->writeBool(true);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Adesk::Int32 count = 0;
    AcDbHardOwnershipId id;
    bool flag = false;
    filer->readInt32(&count);
    filer->readHardOwnershipId(&id);
    filer->readBool(&flag);
    owned = id;
    return filer->filerStatus();
  }
};

class KrvIoBareNone : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoBareNone);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override { return filer->filerStatus(); }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override { return filer->filerStatus(); }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoBare, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOBARE, KrvIoTests)
ACRX_DXF_DEFINE_MEMBERS(KrvIoBareMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOBAREMARK,
                        KrvIoTests)
ACRX_DXF_DEFINE_MEMBERS(KrvIoBareOwner, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOBAREOWNER,
                        KrvIoTests)
ACRX_DXF_DEFINE_MEMBERS(KrvIoBareNone, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOBARENONE,
                        KrvIoTests)

namespace {

template <class Bytes>
void replaceAll(Bytes& bytes, const Bytes& from, const Bytes& to)
{
  auto at = bytes.begin();
  while ((at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end())
    at = std::copy(to.begin(), to.end(), at);
}

std::vector<std::uint8_t> utf16(const std::wstring& text)
{
  std::vector<std::uint8_t> bytes;
  for (wchar_t c : text) {
    bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
    bytes.push_back(static_cast<std::uint8_t>(c >> 8));
  }
  return bytes;
}

// The class names (and DXF names) of the fixtures in a file, turned into
// names no class has (away) or back.
void rename(std::vector<std::uint8_t>& bytes, bool away)
{
  const std::wstring names[2] = {L"KrvIoBare", L"KrvIoGon3"};
  replaceAll(bytes, utf16(names[away ? 0 : 1]), utf16(names[away ? 1 : 0]));
  const std::wstring dxfNames[2] = {L"KRV_IOBARE", L"KRV_IOGON3"};
  replaceAll(bytes, utf16(dxfNames[away ? 0 : 1]), utf16(dxfNames[away ? 1 : 0]));
}

void rename(std::string& text, bool away)
{
  const std::string names[2] = {"KrvIoBare", "KrvIoGon3"};
  replaceAll(text, names[away ? 0 : 1], names[away ? 1 : 0]);
  const std::string dxfNames[2] = {"KRV_IOBARE", "KRV_IOGON3"};
  replaceAll(text, dxfNames[away ? 0 : 1], dxfNames[away ? 1 : 0]);
}

// The records of the fixtures' objects in db as a file holds them, by
// class name (a proxy's original class, named back); proxies counts those
// that are proxies.
std::map<std::wstring, std::vector<std::uint8_t>> fixtureRecords(AcDbDatabase* db, int& proxies)
{
  std::map<std::wstring, std::vector<std::uint8_t>> records;
  proxies = 0;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    std::wstring name = plat::io::classEntryOf(object).className;
    if (name.rfind(L"KrvIoGon3", 0) == 0)
      name.replace(0, 9, L"KrvIoBare");
    if (name.rfind(L"KrvIoBare", 0) == 0) {
      plat::io::FileDwgFiler filer(db);
      EXPECT_EQ(object->dwgOutFields(&filer), Acad::eOk);
      records[name] = filer.stream().bytes();
      proxies += object->isAProxy() ? 1 : 0;
    }
    object->close();
  }
  return records;
}

std::string ioError()
{
  return plat::toUtf8(plat::lastIoError().text());
}

class ProxyWithoutHostPartTest : public IoTest {
protected:
  void SetUp() override
  {
    IoTest::SetUp();
    KrvIoBare::rxInit();
    KrvIoBareMark::rxInit();
    KrvIoBareOwner::rxInit();
    KrvIoBareNone::rxInit();
    buildSampleDrawing();
    auto* mark = new KrvIoBareMark();
    mark->fields.point = AcGePoint3d(6.0, 5.0, 0.0);
    const AcDbObjectId markId = addToModelSpace(mark);
    auto* bare = new KrvIoBare();
    bare->fields.other = markId;
    bare->fields.shown = false;
    addToNod(bare, L"KRV_BARE");
    addToNod(new KrvIoBareNone(), L"KRV_BARE_NONE");
    // The owner holds an object of its own, which names it back.
    auto* owner = new KrvIoBareOwner();
    const AcDbObjectId ownerId = addToNod(owner, L"KRV_BARE_OWNER");
    auto* held = new KrvIoSample();
    AcDbObjectId heldId;
    ASSERT_EQ(db->addAcDbObject(heldId, held), Acad::eOk);
    held->setOwnerId(ownerId);
    held->close();
    ASSERT_EQ(acdbOpenObject(owner, ownerId, AcDb::kForWrite), Acad::eOk);
    owner->owned = heldId;
    owner->close();
    original = dumpOfLiveObjects(db);
    ASSERT_EQ(plat::writeBinaryDrawing(db, file), Acad::eOk);
    foreignFile = file;
    rename(foreignFile, true);
  }

  // Reads a binary drawing with the fixtures' classes there: they are whole
  // and the drawing is the original.
  void expectOriginal(std::vector<std::uint8_t> bytes, const char* what)
  {
    SCOPED_TRACE(what);
    rename(bytes, false);
    AcDbDatabase home(false);
    ASSERT_EQ(plat::readBinaryDrawing(&home, bytes, L"home.krvdwg"), Acad::eOk) << ioError();
    int proxies = -1;
    EXPECT_EQ(fixtureRecords(&home, proxies).size(), 4u);
    EXPECT_EQ(proxies, 0);
    forgetDxfFraming(&home);
    EXPECT_EQ(dumpOfLiveObjects(&home), original);
  }

  std::string original;
  std::vector<std::uint8_t> file;
  std::vector<std::uint8_t> foreignFile;  // the fixtures' classes unknown
};

}  // namespace

// A record of a class not loaded that holds no common part opens as a proxy
// keeping every item, and saves back exactly the record read.
TEST_F(ProxyWithoutHostPartTest, BinaryRecordsAreKeptWholeAndWrittenBackUnchanged)
{
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, foreignFile, L"foreign.krvdwg"), Acad::eOk) << ioError();
  int proxies = 0;
  const auto records = fixtureRecords(&foreign, proxies);
  EXPECT_EQ(proxies, 4);
  // Each proxy's record is the original's, byte for byte.
  EXPECT_EQ(records, fixtureRecords(db, proxies));
  EXPECT_EQ(records.size(), 4u);
  // A start that read as the common part does not stay behind in the proxy.
  for (const AcDbObjectId& id : plat::objectIds(&foreign)) {
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead, true), Acad::eOk);
    if (object->isAProxy()) {
      EXPECT_TRUE(object->extensionDictionary().isNull());
    }
    object->close();
  }
  // The entity's proxy is one of an entity, in model space.
  int entities = 0;
  for (const AcDbObjectId& id : plat::objectIds(&foreign)) {
    AcDbProxyEntity* proxy = nullptr;
    if (acdbOpenObject(proxy, id, AcDb::kForRead) != Acad::eOk)
      continue;
    EXPECT_STREQ(proxy->originalClassName(), L"KrvIoGon3Mark");
    EXPECT_EQ(proxy->ownerId(), foreign.modelSpaceId());
    // Its entity properties are those the class's object would take.
    EXPECT_EQ(proxy->layerId(), foreign.clayer());
    EXPECT_EQ(proxy->linetypeId(), foreign.celtype());
    // A copy (through a filer that is no file) keeps the record too.
    std::unique_ptr<AcDbProxyEntity> copy(static_cast<AcDbProxyEntity*>(proxy->clone()));
    proxy->close();
    ASSERT_NE(copy, nullptr);
    plat::io::FileDwgFiler filer(&foreign);
    EXPECT_EQ(copy->dwgOutFields(&filer), Acad::eOk);
    EXPECT_EQ(filer.stream().bytes(), records.at(L"KrvIoBareMark"));
    ++entities;
  }
  EXPECT_EQ(entities, 1);

  std::vector<std::uint8_t> saved;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, saved), Acad::eOk);
  expectOriginal(saved, "saved without the classes");
}

// Through DXF the proxies carry their binary records: read with the classes
// the objects are whole; read without them they stay proxies that save the
// same records in the binary format.
TEST_F(ProxyWithoutHostPartTest, BinaryRecordsGoThroughDxf)
{
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, foreignFile, L"foreign.krvdwg"), Acad::eOk) << ioError();
  std::string foreignText;
  ASSERT_EQ(plat::writeDxf(&foreign, foreignText), Acad::eOk);
  // The record that holds nothing says so: no byte, no 310 group.
  EXPECT_NE(foreignText.find("100\nKrvBinaryRecord\n  1\nKrvIoGon3None\n 90\n0\n"), std::string::npos);

  std::string homeText = foreignText;
  rename(homeText, false);
  AcDbDatabase homeFromDxf(false);
  ASSERT_EQ(plat::readDxf(&homeFromDxf, homeText, L"home.dxf"), Acad::eOk) << ioError();
  int proxies = -1;
  EXPECT_EQ(fixtureRecords(&homeFromDxf, proxies).size(), 4u);
  EXPECT_EQ(proxies, 0);
  forgetDxfFraming(&homeFromDxf);
  EXPECT_EQ(dumpOfLiveObjects(&homeFromDxf), original);

  AcDbDatabase foreignFromDxf(false);
  ASSERT_EQ(plat::readDxf(&foreignFromDxf, foreignText, L"foreign.dxf"), Acad::eOk) << ioError();
  int kept = 0;
  EXPECT_EQ(fixtureRecords(&foreignFromDxf, kept), fixtureRecords(&foreign, proxies));
  EXPECT_EQ(kept, 4);
  std::vector<std::uint8_t> saved;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreignFromDxf, saved), Acad::eOk);
  expectOriginal(saved, "through DXF without the classes");
}

// A record of fields alone that is damaged is kept whole, not cut short:
// its sound items, and the bytes after them as they are, filed back byte
// for byte.
TEST_F(ProxyWithoutHostPartTest, DamagedRecordsAreKeptWhole)
{
  plat::io::FileDwgFiler out(db);
  ASSERT_EQ(KrvIoBareFields().out(&out), Acad::eOk);
  std::vector<std::uint8_t> bytes = out.stream().bytes();
  for (const bool damaged : {false, true}) {
    SCOPED_TRACE(damaged ? "damaged" : "sound");
    std::vector<std::uint8_t> record = bytes;
    if (damaged)
      record.push_back(0xEE);  // no item has this tag
    AcDbProxyObject proxy;
    plat::io::FileDwgFiler in(db);
    in.stream() = plat::ItemStream(record);
    ASSERT_EQ(proxy.dwgInFields(&in), Acad::eOk);
    EXPECT_EQ(proxy.proxyData().items.size(), 6u);
    EXPECT_EQ(proxy.proxyData().damaged, damaged ? std::vector<std::uint8_t>{0xEE} : std::vector<std::uint8_t>());
    plat::io::FileDwgFiler back(db);
    ASSERT_EQ(proxy.dwgOutFields(&back), Acad::eOk);
    EXPECT_EQ(back.stream().bytes(), record);
  }
}
