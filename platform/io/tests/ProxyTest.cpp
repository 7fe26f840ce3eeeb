#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dwgfiler.h"
#include "filer/itemstream.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

// Classes that file a version of their own before the common part of every
// object (and entity).
class KrvIoAhead : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoAhead);
  std::wstring text;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    filer->writeInt32(3);
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es == Acad::eOk)
      filer->writeString(text.c_str());
    return es == Acad::eOk ? filer->filerStatus() : es;
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Adesk::Int32 version = 0;
    filer->readInt32(&version);
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    AcString read;
    if (es == Acad::eOk && (es = filer->readString(read)) == Acad::eOk)
      text = read.kwszPtr();
    return es;
  }
};

class KrvIoAheadMark : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoAheadMark);
  AcGePoint3d position;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    filer->writeInt16(2);
    filer->writeBool(true);
    Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
    if (es == Acad::eOk)
      filer->writePoint3d(position);
    return es == Acad::eOk ? filer->filerStatus() : es;
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Adesk::Int16 version = 0;
    bool flag = false;
    filer->readInt16(&version);
    filer->readBool(&flag);
    Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
    return es == Acad::eOk ? filer->readPoint3d(&position) : es;
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoAhead, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOAHEAD, KrvIoTests)
ACRX_DXF_DEFINE_MEMBERS(KrvIoAheadMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOAHEADMARK,
                        KrvIoTests)

namespace {

// Replaces every occurrence of from by to (of the same length) in bytes.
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

int countProxies(AcDbDatabase* database, const std::wstring& className)
{
  int n = 0;
  for (const AcDbObjectId& id : plat::objectIds(database)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    if (auto* proxy = AcDbProxyObject::cast(object))
      n += className == proxy->originalClassName() ? 1 : 0;
    if (auto* proxy = AcDbProxyEntity::cast(object))
      n += className == proxy->originalClassName() ? 1 : 0;
    object->close();
  }
  return n;
}

// A version 1 binary file whose class table lists the class `className`
// twice, the copy at its end with the flags `flags` and its application name
// replaced by `app` (as long): the last record of that class names the copy.
std::vector<std::uint8_t> withSecondClassEntry(std::vector<std::uint8_t> file, const std::wstring& className,
                                               std::int32_t flags, const std::wstring& app)
{
  const auto u32 = [&file](std::size_t at) {
    std::uint32_t v = 0;
    std::memcpy(&v, file.data() + at, 4);
    return v;
  };
  const auto put = [&file](std::size_t at, std::uint32_t v) { std::memcpy(file.data() + at, &v, 4); };
  std::size_t at = sizeof plat::kBinaryDrawingMagic + 4;
  at += 4 + u32(at);  // the header
  const std::size_t table = at, length = u32(at);
  plat::ItemStream items = plat::ItemStream::view(file.data() + table + 4, length);
  std::int32_t count = 0;
  items.getInt32(count);
  std::size_t start = 0, flagsAt = 0, end = 0;
  std::int32_t index = -1;
  std::wstring entryApp;
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t begins = items.byteOffsetOfPosition();
    std::wstring name, dxfName, appName;
    std::int32_t value = 0;
    bool flag = false;
    items.getString(name);
    items.getString(dxfName);
    items.getString(appName);
    const std::size_t flagsItem = items.byteOffsetOfPosition();
    items.getInt32(value);
    items.getInt32(value);
    items.getBool(flag);
    items.getBool(flag);
    if (name == className && index < 0) {
      start = begins;
      flagsAt = flagsItem - begins + 1;  // the value follows its tag
      end = items.byteOffsetOfPosition();
      index = i;
      entryApp = appName;
    }
  }
  EXPECT_GE(index, 0);
  std::vector<std::uint8_t> entry(file.begin() + table + 4 + start, file.begin() + table + 4 + end);
  std::memcpy(entry.data() + flagsAt, &flags, 4);
  EXPECT_EQ(app.size(), entryApp.size());
  replaceAll(entry, utf16(entryApp), utf16(app));
  const std::size_t tableEnd = table + 4 + length;
  file.insert(file.begin() + tableEnd, entry.begin(), entry.end());
  put(table, static_cast<std::uint32_t>(length + entry.size()));
  put(table + 4 + 1, static_cast<std::uint32_t>(count + 1));
  // The records after the table: the last of the class names the copy.
  at = tableEnd + entry.size();
  const std::uint32_t records = u32(at);
  at += 4;
  std::size_t classItem = 0;
  for (std::uint32_t i = 0; i < records; ++i) {
    plat::ItemStream record = plat::ItemStream::view(file.data() + at + 4, u32(at));
    std::uint64_t handle = 0;
    std::uint32_t cls = 0;
    record.getWord(plat::ItemTag::Handle, handle);
    record.getWord(plat::ItemTag::Handle, handle);
    const std::size_t item = record.byteOffsetOfPosition();
    record.getUInt32(cls);
    if (cls == static_cast<std::uint32_t>(index))
      classItem = at + 4 + item + 1;
    at += 4 + u32(at);
  }
  EXPECT_NE(classItem, 0u);
  put(classItem, static_cast<std::uint32_t>(count));
  return file;
}

// The application name and flags of each proxy of db, by handle.
std::map<std::uint64_t, std::pair<std::wstring, int>> proxyFacts(AcDbDatabase* db)
{
  std::map<std::uint64_t, std::pair<std::wstring, int>> facts;
  for (const AcDbObjectId& id : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
      continue;
    if (const plat::db::ProxyData* data = plat::db::proxyDataOf(object))
      facts[id.handle().value()] = {data->appName, data->proxyFlags};
    object->close();
  }
  return facts;
}

}  // namespace

// A class the reading program does not have: the file names another class
// of the same length.
TEST_F(IoTest, ObjectsOfClassesNotLoadedStayProxiesAndAreWrittenBackUnchanged)
{
  buildSampleDrawing();
  const std::string expected = dumpDatabase(db, DumpKind::Binary);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  replaceAll(bytes, utf16(L"KrvIoSample"), utf16(L"KrvIoGone01"));
  replaceAll(bytes, utf16(L"KrvIoMark"), utf16(L"KrvIoGone"));
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, bytes, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&foreign, L"KrvIoGone01"), 3);
  EXPECT_EQ(countProxies(&foreign, L"KrvIoGone"), 3);
  // Saved as DXF, the binary records go along: read with the classes there,
  // the objects are whole.
  std::string foreignText;
  ASSERT_EQ(plat::writeDxf(&foreign, foreignText), Acad::eOk);
  EXPECT_NE(foreignText.find("100\nKrvBinaryRecord\n  1\nKrvIoGone01\n 90\n"), std::string::npos);
  std::string homeText = foreignText;
  replaceAll(homeText, std::string("KrvIoGone01"), std::string("KrvIoSample"));
  replaceAll(homeText, std::string("KrvIoGone"), std::string("KrvIoMark"));
  AcDbDatabase homeFromDxf(false);
  ASSERT_EQ(plat::readDxf(&homeFromDxf, homeText, L"home.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&homeFromDxf, L"KrvIoSample"), 0);
  forgetDxfFraming(&homeFromDxf);
  EXPECT_EQ(dumpOfLiveObjects(&homeFromDxf), dumpOfLiveObjects(db));
  // Without them, DXF to DXF and back to binary keeps the records too.
  AcDbDatabase foreignAgain(false);
  ASSERT_EQ(plat::readDxf(&foreignAgain, foreignText, L"foreign.dxf"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&foreignAgain, L"KrvIoGone01"), 3);
  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreignAgain, again), Acad::eOk);
  replaceAll(again, utf16(L"KrvIoGone01"), utf16(L"KrvIoSample"));
  replaceAll(again, utf16(L"KrvIoGone"), utf16(L"KrvIoMark"));
  AcDbDatabase homeAgain(false);
  ASSERT_EQ(plat::readBinaryDrawing(&homeAgain, again, L"again.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  forgetDxfFraming(&homeAgain);
  EXPECT_EQ(dumpOfLiveObjects(&homeAgain), dumpOfLiveObjects(db));

  std::vector<std::uint8_t> back;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, back), Acad::eOk);
  // With the class there again, the objects are whole.
  replaceAll(back, utf16(L"KrvIoGone01"), utf16(L"KrvIoSample"));
  replaceAll(back, utf16(L"KrvIoGone"), utf16(L"KrvIoMark"));
  AcDbDatabase home(false);
  ASSERT_EQ(plat::readBinaryDrawing(&home, back, L"home.krvdwg"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&home, L"KrvIoSample"), 0);
  EXPECT_EQ(dumpDatabase(&home, DumpKind::Binary), expected);

  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string expectedDxf = dumpDatabase(db, DumpKind::Dxf, true);
  for (auto names : {std::make_pair(std::string("KrvIoSample"), std::string("KrvIoGone01")),
                     std::make_pair(std::string("KRV_IOSAMPLE"), std::string("KRV_IOGONE01"))})
    replaceAll(text, names.first, names.second);
  AcDbDatabase foreignDxf(false);
  ASSERT_EQ(plat::readDxf(&foreignDxf, text, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&foreignDxf, L"KrvIoGone01"), 3);
  // Through the binary format and back, the proxies keep their groups.
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreignDxf, binary), Acad::eOk);
  AcDbDatabase viaBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&viaBinary, binary, L"via.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  std::string backText;
  ASSERT_EQ(plat::writeDxf(&viaBinary, backText), Acad::eOk);
  EXPECT_NE(backText.find("  1\nKRV_IOGONE01\n  2\nKrvIoGone01\n  3\nKrvIoTests\n 90\n129\n 91\n3\n280\n1\n"),
            std::string::npos);  // the class is marked as one that was a proxy
  replaceAll(backText, std::string("KrvIoGone01"), std::string("KrvIoSample"));
  replaceAll(backText, std::string("KRV_IOGONE01"), std::string("KRV_IOSAMPLE"));
  AcDbDatabase homeDxf(false);
  ASSERT_EQ(plat::readDxf(&homeDxf, backText, L"home.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&homeDxf, L"KrvIoSample"), 0);
  EXPECT_EQ(dumpDatabase(&homeDxf, DumpKind::Dxf, true, true), expectedDxf);
}

// Records whose binary record's section names no class beside one naming
// its own: under a DXF name no CLASS lists and no module loads, they are
// proxies of no name; under a loaded class's DXF name, records of that
// class, as a class table's entry without a name is read. Every copy keeps
// which is which.
TEST_F(IoTest, RecordsOfAClassWithoutANameKeepItBesideANamedOneInEveryCopy)
{
  struct Case {
    const char* what;
    bool loadedName;  // the DXF name stays that of the loaded sample class
    int unnamed, loaded;  // proxies of no name, loaded objects
  };
  const Case cases[] = {{"a DXF name no CLASS lists", false, 2, 0}, {"a loaded class's DXF name", true, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    SetUp();
    buildSampleDrawing();
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
    replaceAll(bytes, utf16(L"KrvIoSample"), utf16(L"KrvIoGone01"));
    if (!c.loadedName)
      replaceAll(bytes, utf16(L"KRV_IOSAMPLE"), utf16(L"KRV_IOGONE01"));
    AcDbDatabase foreign(false);
    ASSERT_EQ(plat::readBinaryDrawing(&foreign, bytes, L"foreign.krvdwg"), Acad::eOk);
    std::string text;
    ASSERT_EQ(plat::writeDxf(&foreign, text), Acad::eOk);
    if (!c.loadedName) {
      const std::string entry = "  0\nCLASS\n  1\nKRV_IOGONE01\n";
      const std::size_t listed = text.find(entry);
      ASSERT_NE(listed, std::string::npos);
      text.erase(listed, text.find("  0\n", listed + entry.size()) - listed);
    }
    // Two records name no class: without the group, or with it empty.
    const std::string named = "  1\nKrvIoGone01\n";
    for (int unnamed = 0; unnamed < 2; ++unnamed) {
      const std::size_t at = text.find(named);
      ASSERT_NE(at, std::string::npos);
      text.replace(at, named.size(), c.loadedName ? "  1\n\n" : "");
    }
    const auto expectKept = [&](AcDbDatabase* in) {
      EXPECT_EQ(countProxies(in, L""), c.unnamed);
      EXPECT_EQ(countProxies(in, L"KrvIoGone01"), 1);
      int loaded = 0;
      for (const AcDbObjectId& id : plat::objectIds(in))
        loaded += id.objectClass() == KrvIoSample::desc() ? 1 : 0;
      EXPECT_EQ(loaded, c.loaded);
    };
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"unnamed.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    expectKept(&read);
    // DXF, binary, then DXF of the binary and binary of the DXF copy.
    std::vector<std::unique_ptr<AcDbDatabase>> copies;
    AcDbDatabase* from = &read;
    for (int i = 0; i < 4; ++i) {
      SCOPED_TRACE("copy " + std::to_string(i));
      copies.push_back(std::make_unique<AcDbDatabase>(false));
      AcDbDatabase* copy = copies.back().get();
      if (i % 2 == 0) {
        std::string saved;
        ASSERT_EQ(plat::writeDxf(from, saved), Acad::eOk);
        ASSERT_EQ(plat::readDxf(copy, saved, L"copy.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
      } else {
        std::vector<std::uint8_t> saved;
        ASSERT_EQ(plat::writeBinaryDrawing(from, saved), Acad::eOk);
        ASSERT_EQ(plat::readBinaryDrawing(copy, saved, L"copy.krvdwg"), Acad::eOk);
      }
      expectKept(copy);
      from = i == 1 ? copies[0].get() : copy;
    }
  }
}

TEST_F(IoTest, RecordsRefusedWith301StayProxiesAndAreWrittenBackUnchanged)
{
  auto* newer = new KrvIoSample();
  newer->version = KrvIoSample::kVersion + 1;
  newer->name = L"from a later version";
  addToNod(newer, L"KRV_NEWER");

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"newer.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&read, L"KrvIoSample"), 1);
  EXPECT_EQ(dumpDatabase(&read, DumpKind::Binary), dumpDatabase(db, DumpKind::Binary));

  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  AcDbDatabase readDxf(false);
  ASSERT_EQ(plat::readDxf(&readDxf, text, L"newer.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&readDxf, L"KrvIoSample"), 1);
  EXPECT_EQ(dumpDatabase(&readDxf, DumpKind::Dxf, true, true), dumpDatabase(db, DumpKind::Dxf, true));
}

// Proxies read from DXF keep their fields as DXF groups; saved in the binary
// format and read with the class loaded, the objects read those groups.
TEST_F(IoTest, ProxiesFromDxfSavedAsBinaryAreWholeWhenTheClassIsLoaded)
{
  buildSampleDrawing();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string expected = dumpDatabase(db, DumpKind::Dxf, true);
  replaceAll(text, std::string("KrvIoSample"), std::string("KrvIoGone01"));
  replaceAll(text, std::string("KRV_IOSAMPLE"), std::string("KRV_IOGONE01"));
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readDxf(&foreign, text, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  ASSERT_EQ(countProxies(&foreign, L"KrvIoGone01"), 3);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, bytes), Acad::eOk);
  replaceAll(bytes, utf16(L"KrvIoGone01"), utf16(L"KrvIoSample"));
  replaceAll(bytes, utf16(L"KRV_IOGONE01"), utf16(L"KRV_IOSAMPLE"));
  AcDbDatabase home(false);
  ASSERT_EQ(plat::readBinaryDrawing(&home, bytes, L"home.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&home, L"KrvIoSample"), 0);
  EXPECT_EQ(dumpDatabase(&home, DumpKind::Dxf, true, true), expected);
}

// A proxy read from DXF keeps its fields as groups, and its binary record
// holds what every object files besides them and nothing more: a record
// whose group count leaves a group among its items, or reads its items as
// groups, or whose extended-data count claims what is not there, holds
// what its DXF copy could not keep. It is kept as read from its group
// count on, told with the object's name, and every copy reads again.
TEST_F(IoTest, AProxysRecordHoldingItemsBesideItsGroupsIsKeptAsRead)
{
  auto* sample = new KrvIoSample;
  addToNod(sample, L"ONE");
  sample->close();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  replaceAll(text, std::string("KrvIoSample"), std::string("KrvIoGone01"));
  replaceAll(text, std::string("KRV_IOSAMPLE"), std::string("KRV_IOGONE01"));
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readDxf(&foreign, text, L"foreign.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(countProxies(&foreign, L"KrvIoGone01"), 1);
  std::uint64_t handle = 0;
  for (const AcDbObjectId& id : plat::objectIds(&foreign)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (AcDbProxyObject::cast(object) != nullptr)
      handle = id.handle().value();
    object->close();
  }
  ASSERT_NE(handle, 0u);
  std::vector<std::uint8_t> sound;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, sound, 1), Acad::eOk);
  // The record: its length, then the handle item (tag 20).
  std::vector<std::uint8_t> own{20};
  for (int i = 0; i < 8; ++i)
    own.push_back(static_cast<std::uint8_t>(handle >> (8 * i)));
  const std::size_t at = std::search(sound.begin(), sound.end(), own.begin(), own.end()) - sound.begin();
  ASSERT_LT(at, sound.size());
  const std::size_t start = at - 4;
  const std::size_t end = at + (sound[start] | sound[start + 1] << 8 | sound[start + 2] << 16 | sound[start + 3] << 24);
  // Handle, owner handle, class index and erase flag, then the group count.
  const std::size_t groups = at + 9 + 9 + 5 + 2 + 1;
  ASSERT_EQ(sound[groups - 1], 5);  // Int32

  enum class Damage { None, OneGroupLess, OneGroupMore, ExtendedDataCount };
  for (const Damage damage : {Damage::None, Damage::OneGroupLess, Damage::OneGroupMore, Damage::ExtendedDataCount}) {
    SCOPED_TRACE(int(damage));
    std::vector<std::uint8_t> bytes = sound;
    if (damage == Damage::OneGroupLess)
      --bytes[groups];
    if (damage == Damage::OneGroupMore)
      ++bytes[groups];
    if (damage == Damage::ExtendedDataCount) {
      // The record ends with the extended data's application count.
      for (std::size_t i = end - 4; i < end; ++i)
        bytes[i] = 0xFF;
      bytes[end - 1] = 0x7F;
    }
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readBinaryDrawing(&read, bytes, L"proxy.krvdwg");
    if (damage == Damage::None) {
      EXPECT_EQ(es, Acad::eOk) << errorText();
      continue;
    }
    ASSERT_EQ(es, Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
    EXPECT_NE(kept.find("object " + hexHandle(idOf(&foreign, handle)) + " (KrvIoGone01) was not read: its DXF groups "),
              std::string::npos)
        << kept;
    // Saved, each copy reads again: the binary one as the same record.
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
    AcDbDatabase again(false);
    ASSERT_EQ(plat::readBinaryDrawing(&again, binary, L"again.krvdwg"), Acad::eOk) << errorText();
    EXPECT_EQ(dumpDatabase(&again, DumpKind::Binary), dumpDatabase(&read, DumpKind::Binary));
    std::string dxf;
    ASSERT_EQ(plat::writeDxf(&read, dxf), Acad::eOk) << errorText();
    AcDbDatabase fromDxf(false);
    EXPECT_EQ(plat::readDxf(&fromDxf, dxf, L"again.dxf"), Acad::eOk) << errorText();
  }
}

// A text group of a proxy read from DXF keeps a NUL and what follows it
// through the binary format, as its DXF copy does.
TEST_F(IoTest, AProxysTextWithANulIsKeptWholeByTheBinaryFormat)
{
  buildSampleDrawing();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  replaceAll(text, std::string("KrvIoSample"), std::string("KrvIoGone01"));
  replaceAll(text, std::string("KRV_IOSAMPLE"), std::string("KRV_IOGONE01"));
  const std::size_t child = text.find("\nchild\n");
  ASSERT_NE(child, std::string::npos);
  text.replace(child, 7, "\nch^@ild^@\n");
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readDxf(&foreign, text, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  std::string dxfCopy;
  ASSERT_EQ(plat::writeDxf(&foreign, dxfCopy), Acad::eOk);
  EXPECT_NE(dxfCopy.find("\nch^@ild^@\n"), std::string::npos);

  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, bytes), Acad::eOk);
  AcDbDatabase viaBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&viaBinary, bytes, L"via.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  std::string binaryCopy;
  ASSERT_EQ(plat::writeDxf(&viaBinary, binaryCopy), Acad::eOk);
  EXPECT_NE(binaryCopy.find("\nch^@ild^@\n"), std::string::npos);
}

// A class the reader does not have that files items before the common part:
// the proxy keeps the record whole, in its order, through both formats.
TEST_F(IoTest, RecordsWithItemsBeforeTheCommonPartStayWholeProxies)
{
  KrvIoAhead::rxInit();
  KrvIoAheadMark::rxInit();
  auto* ahead = new KrvIoAhead();
  ahead->text = L"kept";
  addToNod(ahead, L"KRV_AHEAD");
  auto* mark = new KrvIoAheadMark();
  mark->position = AcGePoint3d(1, 2, 3);
  mark->setColorIndex(3);
  addToModelSpace(mark);
  const std::string original = dumpOfLiveObjects(db);

  const auto rename = [](auto& bytes, bool away) {
    const std::wstring names[2] = {L"KrvIoAhead", L"KrvIoGone2"};
    replaceAll(bytes, utf16(names[away ? 0 : 1]), utf16(names[away ? 1 : 0]));
  };
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  rename(bytes, true);
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, bytes, L"foreign.krvdwg"), Acad::eOk)
      << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&foreign, L"KrvIoGone2"), 1);
  EXPECT_EQ(countProxies(&foreign, L"KrvIoGone2Mark"), 1);

  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreign, binary), Acad::eOk);
  std::string text;
  ASSERT_EQ(plat::writeDxf(&foreign, text), Acad::eOk);
  AcDbDatabase foreignDxf(false);
  ASSERT_EQ(plat::readDxf(&foreignDxf, text, L"foreign.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  EXPECT_EQ(countProxies(&foreignDxf, L"KrvIoGone2Mark"), 1);
  std::vector<std::uint8_t> viaDxf;
  ASSERT_EQ(plat::writeBinaryDrawing(&foreignDxf, viaDxf), Acad::eOk);

  for (std::vector<std::uint8_t>* saved : {&binary, &viaDxf}) {
    rename(*saved, false);
    AcDbDatabase home(false);
    ASSERT_EQ(plat::readBinaryDrawing(&home, *saved, L"home.krvdwg"), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    EXPECT_EQ(countProxies(&home, L"KrvIoAhead") + countProxies(&home, L"KrvIoAheadMark"), 0);
    forgetDxfFraming(&home);
    EXPECT_EQ(dumpOfLiveObjects(&home), original);
  }
}

// Proxies of one class whose class table entries give other applications or
// flags keep each theirs through the binary save, which lists each entry.
TEST_F(IoTest, ProxiesOfAClassListedWithOtherFlagsKeepThemThroughTheBinarySave)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk) << errorText();
  replaceAll(bytes, utf16(L"KrvIoSample"), utf16(L"KrvIoGone01"));
  const std::vector<std::uint8_t> file = withSecondClassEntry(bytes, L"KrvIoGone01", 131, L"KrvIoOther");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, file, L"two.krvdwg"), Acad::eOk) << errorText();
  const auto facts = proxyFacts(&read);
  ASSERT_EQ(facts.size(), 3u);
  EXPECT_EQ(facts.rbegin()->second, std::make_pair(std::wstring(L"KrvIoOther"), 131));
  EXPECT_EQ(facts.begin()->second, std::make_pair(std::wstring(L"KrvIoTests"), 129));
  std::vector<std::uint8_t> saved, again;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, saved), Acad::eOk) << errorText();
  AcDbDatabase reopened(false);
  ASSERT_EQ(plat::readBinaryDrawing(&reopened, saved, L"saved.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(proxyFacts(&reopened), facts);
  ASSERT_EQ(plat::writeBinaryDrawing(&reopened, again), Acad::eOk) << errorText();
  EXPECT_EQ(again, saved);
}
