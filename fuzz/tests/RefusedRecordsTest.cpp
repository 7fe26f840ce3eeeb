// A record its module's reader refuses, of every class the modules of the
// loader's list register, in a drawing holding other objects: in both
// formats the drawing opens with the record kept as read (a proxy that says
// why), every other object read, and a save writes the record back as it
// was read, which a reading with the module refuses again alike.
#include "everymodule.h"
#include "hostdocument.h"

#include "krv_bindir.h"

#include "db/dbcircle.h"
#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbobjiter.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/itemstream.h"
#include "filer/memorydwgfiler.h"
#include "io/drawingfile.h"
#include "ap/messagesink.h"
#include "rx/rxclass.h"
#include "rx/rxdict.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string hexText(std::uint64_t value)
{
  std::ostringstream out;
  out << std::uppercase << std::hex << value;
  return out.str();
}

// ---- DXF records

struct Group {
  int code = 0;
  std::string value;
};

// The groups of a DXF text, each its code and value line.
std::vector<Group> groupsOf(const std::string& text)
{
  std::vector<Group> out;
  std::istringstream in(text);
  std::string code, value;
  while (std::getline(in, code) && std::getline(in, value))
    out.push_back(Group{std::stoi(code), value});
  return out;
}

// The text of groups as the DXF writer writes them.
std::string textOf(const std::vector<Group>& groups, std::size_t from, std::size_t to)
{
  std::ostringstream out;
  for (std::size_t i = from; i < to; ++i) {
    const std::string code = std::to_string(groups[i].code);
    out << std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') << code << '\n' << groups[i].value << '\n';
  }
  return out.str();
}

// The first and past the last group of the record of handle; {0, 0} where
// none has it.
std::pair<std::size_t, std::size_t> recordAt(const std::vector<Group>& groups, std::uint64_t handle)
{
  const std::string wanted = hexText(handle);
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i].code != 0)
      continue;
    std::size_t end = i + 1;
    while (end < groups.size() && groups[end].code != 0)
      ++end;
    for (std::size_t k = i + 1; k < end; ++k)
      if ((groups[k].code == 5 || groups[k].code == 105) && groups[k].value == wanted)
        return {i, end};
  }
  return {0, 0};
}

// The text of the record of handle in a DXF text, empty where none has it.
std::string dxfRecord(const std::string& text, std::uint64_t handle)
{
  const std::vector<Group> groups = groupsOf(text);
  const auto [from, to] = recordAt(groups, handle);
  return textOf(groups, from, to);
}

// The ways a DXF record is made unreadable: its own groups cut off after
// its last subclass marker, its first own group made one of another kind,
// a group of a code no record has put after the marker, the marker named
// otherwise.
enum class DxfDamage { Cut, OtherKind, ExtraGroup, OtherMarker };

// The DXF text with the record of handle damaged so; empty where the
// record has no own part to damage.
std::string damagedDxf(const std::string& text, std::uint64_t handle, DxfDamage damage)
{
  std::vector<Group> groups = groupsOf(text);
  const auto [from, to] = recordAt(groups, handle);
  std::size_t marker = 0, end = to;
  for (std::size_t k = from; k < to; ++k) {
    if (groups[k].code == 1001) {
      end = k;
      break;
    }
    if (groups[k].code == 100)
      marker = k;
  }
  // Only a record with a marker of its own class: the entity's part is
  // left whole.
  if (marker == 0 || groups[marker].value == "AcDbEntity")
    return std::string();
  const auto at = groups.begin() + static_cast<std::ptrdiff_t>(marker + 1);
  switch (damage) {
  case DxfDamage::Cut:
    if (marker + 1 == end)
      return std::string();
    groups.erase(at, groups.begin() + static_cast<std::ptrdiff_t>(end));
    break;
  case DxfDamage::OtherKind: {
    if (marker + 1 == end)
      return std::string();
    const int code = at->code;
    const bool text = (code >= 1 && code <= 9) || code == 100 || code == 102 || (code >= 300 && code <= 309) ||
                      (code >= 410 && code <= 419) || (code >= 430 && code <= 439) || (code >= 470 && code <= 479) ||
                      code == 999 || (code >= 1000 && code <= 1009);
    *at = text ? Group{40, "1.5"} : Group{1, "?"};
    break;
  }
  case DxfDamage::ExtraGroup:
    groups.insert(at, Group{1071, "7"});
    break;
  case DxfDamage::OtherMarker:
    groups[marker].value = "KrvNoSuchSubclass";
    break;
  }
  return textOf(groups, 0, groups.size());
}

// ---- binary records (version 1: each record stands at its place)

// The place and length of the record of handle; false where none has it.
bool binaryRecordAt(const std::vector<std::uint8_t>& file, std::uint64_t handle, std::size_t& at, std::uint32_t& length)
{
  const auto u32 = [&](std::size_t offset) {
    std::uint32_t v = 0;
    if (offset + 4 <= file.size())
      std::memcpy(&v, file.data() + offset, 4);
    return v;
  };
  at = 12;
  at += 4 + u32(at);  // the header
  at += 4 + u32(at);  // the class table
  const std::uint32_t count = u32(at);
  at += 4;
  for (std::uint32_t i = 0; i < count && at + 4 <= file.size(); ++i) {
    length = u32(at);
    plat::ItemStream items = plat::ItemStream::view(file.data() + at + 4, std::min<std::size_t>(length, file.size() - at - 4));
    std::uint64_t h = 0;
    if (items.getWord(plat::ItemTag::Handle, h) == plat::ItemError::None && h == handle)
      return true;
    at += 4 + length;
  }
  return false;
}

std::vector<std::uint8_t> binaryRecord(const std::vector<std::uint8_t>& file, std::uint64_t handle)
{
  std::size_t at = 0;
  std::uint32_t length = 0;
  if (!binaryRecordAt(file, handle, at, length))
    return {};
  return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                   file.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
}

// The items of what every object (and entity) files.
std::size_t commonItems(const AcDbObject* object)
{
  plat::MemoryDwgFiler f;
  if (const auto* entity = AcDbEntity::cast(object))
    entity->AcDbEntity::dwgOutFields(&f);
  else
    object->AcDbObject::dwgOutFields(&f);
  return static_cast<std::size_t>(f.tell());
}

// The ways a binary record is made unreadable: cut short after what every
// object files, its first own item made a text.
enum class BinaryDamage { Cut, OtherKind };

// The file with the record of handle damaged so; empty where it has no own
// items to damage.
std::vector<std::uint8_t> damagedBinary(const std::vector<std::uint8_t>& file, std::uint64_t handle,
                                        std::size_t common, bool entity, BinaryDamage damage)
{
  std::size_t at = 0;
  std::uint32_t length = 0;
  if (!binaryRecordAt(file, handle, at, length))
    return {};
  // Handle, owner, class, erase flag, the count of DXF groups (none).
  constexpr std::size_t kFraming = 5;
  plat::ItemStream items = plat::ItemStream::view(file.data() + at + 4, length);
  std::size_t own = kFraming + common;
  // An entity's graphics follow its part.
  plat::ItemTag tag{};
  if (entity && items.seek(own) && items.peekTag(tag) && tag == plat::ItemTag::Bytes)
    ++own;
  if (own >= items.itemCount())
    return {};
  std::vector<std::uint8_t> record(file.data() + at + 4, file.data() + at + 4 + items.byteOffset(own));
  if (damage == BinaryDamage::OtherKind) {
    plat::ItemStream text;
    text.putString(L"?");
    record.insert(record.end(), text.bytes().begin(), text.bytes().end());
    record.insert(record.end(), file.data() + at + 4 + items.byteOffset(own + 1), file.data() + at + 4 + length);
  }
  const auto size = static_cast<std::uint32_t>(record.size());
  std::vector<std::uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(at));
  out.insert(out.end(), reinterpret_cast<const std::uint8_t*>(&size), reinterpret_cast<const std::uint8_t*>(&size) + 4);
  out.insert(out.end(), record.begin(), record.end());
  out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(at + 4 + length), file.end());
  return out;
}

// ---- drawings

// The drawing the modules work in, as the host's document makes it while
// it is made, read or saved.
class Working {
public:
  explicit Working(AcDbDatabase* db) : m_before(acdbHostApplicationServices()->workingDatabase())
  {
    acdbHostApplicationServices()->setWorkingDatabase(db);
  }
  ~Working() { acdbHostApplicationServices()->setWorkingDatabase(m_before); }
  Working(const Working&) = delete;
  Working& operator=(const Working&) = delete;

private:
  AcDbDatabase* m_before;
};

// A drawing as the host opens it: its modules hear it open and close, so
// that what they keep for it goes with it.
class Document {
public:
  explicit Document(bool standard = false)
      : m_document(std::make_unique<AcDbDatabase>(standard), L"refused")
  {
    m_document.opened();
  }
  ~Document() { m_document.close(); }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;
  AcDbDatabase& db() { return *m_document.database(); }

private:
  cadhost::HostDocument m_document;
};

Acad::ErrorStatus readDxf(AcDbDatabase& db, const std::string& text, const wchar_t* name)
{
  Working working(&db);
  return plat::readDxf(&db, text, name);
}

Acad::ErrorStatus readBinary(AcDbDatabase& db, const std::vector<std::uint8_t>& bytes, const wchar_t* name)
{
  Working working(&db);
  return plat::readBinaryDrawing(&db, bytes, name);
}

Acad::ErrorStatus writeDxf(AcDbDatabase& db, std::string& text)
{
  Working working(&db);
  return plat::writeDxf(&db, text);
}

Acad::ErrorStatus writeBinary(AcDbDatabase& db, std::vector<std::uint8_t>& bytes)
{
  Working working(&db);
  return plat::writeBinaryDrawing(&db, bytes);
}

// A drawing of a line, a circle and one object of a class (in model space
// or the named-object dictionary), and that object's handle.
struct Drawing {
  std::unique_ptr<Document> document;
  AcDbDatabase* db = nullptr;
  std::uint64_t handle = 0;
  std::size_t common = 0;
  bool entity = false;
};

bool makeDrawing(AcRxClass* cls, Drawing& drawing)
{
  drawing.document = std::make_unique<Document>(true);
  drawing.db = &drawing.document->db();
  AcDbDatabase* db = drawing.db;
  Working working(db);
  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk)
    return false;
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(10, 5, 0));
  auto* circle = new AcDbCircle(AcGePoint3d(3, 3, 0), AcGeVector3d::kZAxis, 2.0);
  space->appendAcDbEntity(line);
  space->appendAcDbEntity(circle);
  line->close();
  circle->close();
  AcRxObject* made = cls->create();
  auto* object = AcDbObject::cast(made);
  if (object == nullptr) {
    delete made;
    space->close();
    return false;
  }
  AcDbObjectId id;
  Acad::ErrorStatus es = Acad::eOk;
  if (auto* entity = AcDbEntity::cast(object)) {
    es = space->appendAcDbEntity(id, entity);
  } else {
    AcDbDictionary* nod = nullptr;
    es = db->getNamedObjectsDictionary(nod, AcDb::kForWrite);
    if (es == Acad::eOk) {
      es = nod->setAt(L"KRV_REFUSED_RECORD", object, id);
      nod->close();
    }
  }
  space->close();
  if (es != Acad::eOk) {
    delete object;
    return false;
  }
  drawing.handle = id.handle().value();
  drawing.common = commonItems(object);
  drawing.entity = AcDbEntity::cast(object) != nullptr;
  object->close();
  return true;
}

// The classes and handles of a drawing's objects, proxies by the class they
// stand for.
std::vector<std::string> objectsOf(AcDbDatabase* db, std::uint64_t but)
{
  std::vector<std::string> out;
  for (AcDbObjectId id : plat::objectIds(db)) {
    if (id.handle().value() == but)
      continue;
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
      continue;
    std::string name = plat::toUtf8(object->isA()->name());
    if (const auto* proxy = AcDbProxyObject::cast(object))
      name = plat::toUtf8(proxy->originalClassName()) + " (proxy)";
    else if (const auto* proxy = AcDbProxyEntity::cast(object))
      name = plat::toUtf8(proxy->originalClassName()) + " (proxy)";
    out.push_back(hexText(id.handle().value()) + " " + name);
    object->close();
  }
  return out;
}

// What two lists of objects do not share, for a message.
std::string apart(const std::vector<std::string>& a, const std::vector<std::string>& b)
{
  std::string out;
  for (const std::string& x : a)
    if (std::find(b.begin(), b.end(), x) == b.end())
      out += " -" + x;
  for (const std::string& x : b)
    if (std::find(a.begin(), a.end(), x) == a.end())
      out += " +" + x;
  return out;
}

// Why the object of handle, a proxy, was not read; "(no proxy)" for any
// other object.
std::string refusalOf(AcDbDatabase* db, std::uint64_t handle)
{
  AcDbObjectId id;
  AcDbObject* object = nullptr;
  if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) != Acad::eOk ||
      acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
    return "(none)";
  std::string refused = "(no proxy)";
  if (const auto* proxy = AcDbProxyObject::cast(object))
    refused = plat::toUtf8(proxy->proxyData().refused);
  else if (const auto* proxy = AcDbProxyEntity::cast(object))
    refused = plat::toUtf8(proxy->proxyData().refused);
  object->close();
  return refused;
}

// What a read kept: the messages of its kept records.
std::vector<std::string> keptMessages()
{
  std::vector<std::string> out;
  for (const plat::IoError::KeptRecord& kept : plat::lastIoError().kept)
    out.push_back(plat::toUtf8(kept.message));
  return out;
}

std::string errorText() { return plat::toUtf8(plat::lastIoError().text()); }

class RefusedRecordTest : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    static const bool loaded = [] {
      krvfuzz::loadEveryModule(plat::fromUtf8(krv::test::binDir()));
      plat::messageSink().setEcho(false);
      return true;
    }();
    (void)loaded;
  }

  // The loaded modules' classes of persistent objects.
  static std::vector<AcRxClass*> moduleClasses()
  {
    std::vector<AcRxClass*> out;
    std::unique_ptr<AcRxDictionaryIterator> it(acrxClassDictionary->newIterator());
    for (; !it->done(); it->next()) {
      auto* cls = AcRxClass::cast(it->object());
      if (cls != nullptr && !plat::isPlatformClass(cls) && cls->isDerivedFrom(AcDbObject::desc()))
        out.push_back(cls);
    }
    return out;
  }
};


// Makes a record of cls unreadable in both formats and checks that each is
// kept as read; counts the records kept, names the classes of which no
// record could be made or refused.
void checkClass(AcRxClass* cls, const std::string& name, std::size_t& dxfKept, std::size_t& binaryKept,
                std::vector<std::string>& notMade, std::vector<std::string>& notDamaged)
{
    Drawing drawing;
    std::string dxf;
    std::vector<std::uint8_t> binary;
    // Only a record of a class whose new object saves and reads back whole
    // can be made unreadable.
    bool sound = makeDrawing(cls, drawing) && writeDxf(*drawing.db, dxf) == Acad::eOk &&
                 writeBinary(*drawing.db, binary) == Acad::eOk;
    // The other objects as each format reads them (DXF makes the tables it
    // lacks).
    std::vector<std::string> objects[2];
    for (int format = 0; sound && format < 2; ++format) {
      Document read;
      sound = (format == 0 ? readDxf(read.db(), dxf, L"sound.dxf") : readBinary(read.db(), binary, L"sound.krvdwg")) ==
                  Acad::eOk &&
              plat::lastIoError().kept.empty() && refusalOf(&read.db(), drawing.handle) == "(no proxy)";
      objects[format] = objectsOf(&read.db(), drawing.handle);
    }
    if (!sound) {
      notMade.push_back(name);
      return;
    }
    const std::string handle = hexText(drawing.handle);

    // DXF: the first damage its reader refuses.
    bool refused = false;
    for (DxfDamage damage : {DxfDamage::Cut, DxfDamage::OtherKind, DxfDamage::ExtraGroup, DxfDamage::OtherMarker}) {
      const std::string damaged = damagedDxf(dxf, drawing.handle, damage);
      if (damaged.empty())
        continue;
      Document read;
      ASSERT_EQ(readDxf(read.db(), damaged, L"refused.dxf"), Acad::eOk) << errorText();
      if (plat::lastIoError().kept.empty())
        continue;
      refused = true;
      ++dxfKept;
      const std::vector<std::string> kept = keptMessages();
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_NE(kept[0].find(" " + handle + " was not read: "), std::string::npos) << kept[0];
      EXPECT_EQ(plat::lastIoError().kept[0].place.rfind(L"line ", 0), 0u);
      EXPECT_NE(refusalOf(&read.db(), drawing.handle), "(no proxy)");
      EXPECT_EQ(apart(objects[0], objectsOf(&read.db(), drawing.handle)), "");
      // Saved as DXF: the record byte for byte; read again, refused alike.
      std::string saved;
      ASSERT_EQ(writeDxf(read.db(), saved), Acad::eOk) << errorText();
      EXPECT_EQ(dxfRecord(saved, drawing.handle), dxfRecord(damaged, drawing.handle));
      Document again;
      ASSERT_EQ(readDxf(again.db(), saved, L"refused.dxf"), Acad::eOk) << errorText();
      EXPECT_EQ(keptMessages(), kept);
      EXPECT_EQ(apart(objects[0], objectsOf(&again.db(), drawing.handle)), "");
      // Through the binary format: refused again, and its DXF the same.
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(writeBinary(read.db(), bytes), Acad::eOk) << errorText();
      Document fromBinary;
      ASSERT_EQ(readBinary(fromBinary.db(), bytes, L"refused.krvdwg"), Acad::eOk) << errorText();
      EXPECT_EQ(plat::lastIoError().kept.size(), 1u) << kept[0] << " damage " << static_cast<int>(damage);
      EXPECT_NE(refusalOf(&fromBinary.db(), drawing.handle), "(no proxy)");
      EXPECT_EQ(apart(objects[0], objectsOf(&fromBinary.db(), drawing.handle)), "");
      std::string dxfAgain;
      ASSERT_EQ(writeDxf(fromBinary.db(), dxfAgain), Acad::eOk) << errorText();
      EXPECT_EQ(dxfRecord(dxfAgain, drawing.handle), dxfRecord(damaged, drawing.handle));
      break;
    }
    if (!refused)
      notDamaged.push_back(name + " (DXF)");

    // Binary: the first damage its reader refuses.
    refused = false;
    for (BinaryDamage damage : {BinaryDamage::Cut, BinaryDamage::OtherKind}) {
      const std::vector<std::uint8_t> damaged =
          damagedBinary(binary, drawing.handle, drawing.common, drawing.entity, damage);
      if (damaged.empty())
        continue;
      Document read;
      ASSERT_EQ(readBinary(read.db(), damaged, L"refused.krvdwg"), Acad::eOk) << errorText();
      if (plat::lastIoError().kept.empty())
        continue;
      refused = true;
      ++binaryKept;
      const std::vector<std::string> kept = keptMessages();
      ASSERT_EQ(kept.size(), 1u);
      EXPECT_NE(kept[0].find("object " + handle + " (" + name + ") was not read: "), std::string::npos) << kept[0];
      EXPECT_EQ(plat::lastIoError().kept[0].place.rfind(L"byte ", 0), 0u);
      EXPECT_NE(refusalOf(&read.db(), drawing.handle), "(no proxy)");
      EXPECT_EQ(apart(objects[1], objectsOf(&read.db(), drawing.handle)), "");
      // Saved: the record as read; read again, refused alike.
      std::vector<std::uint8_t> saved;
      ASSERT_EQ(writeBinary(read.db(), saved), Acad::eOk) << errorText();
      EXPECT_EQ(binaryRecord(saved, drawing.handle), binaryRecord(damaged, drawing.handle));
      Document again;
      ASSERT_EQ(readBinary(again.db(), saved, L"refused.krvdwg"), Acad::eOk) << errorText();
      EXPECT_EQ(keptMessages(), kept);
      EXPECT_EQ(apart(objects[1], objectsOf(&again.db(), drawing.handle)), "");
      // Through DXF: refused again, and its binary record the same.
      std::string text;
      ASSERT_EQ(writeDxf(read.db(), text), Acad::eOk) << errorText();
      Document fromDxf;
      ASSERT_EQ(readDxf(fromDxf.db(), text, L"refused.dxf"), Acad::eOk) << errorText();
      EXPECT_EQ(plat::lastIoError().kept.size(), 1u);
      EXPECT_EQ(apart(objects[0], objectsOf(&fromDxf.db(), drawing.handle)), "");
      std::vector<std::uint8_t> bytesAgain;
      ASSERT_EQ(writeBinary(fromDxf.db(), bytesAgain), Acad::eOk) << errorText();
      EXPECT_EQ(binaryRecord(bytesAgain, drawing.handle), binaryRecord(damaged, drawing.handle));
      break;
    }
    if (!refused)
      notDamaged.push_back(name + " (binary)");
  }

TEST_F(RefusedRecordTest, ARecordOfEveryModuleClassThatItsReaderRefusesIsKeptAsReadInBothFormats)
{
  const std::vector<AcRxClass*> classes = moduleClasses();
  ASSERT_GT(classes.size(), 50u);
  std::size_t dxfKept = 0, binaryKept = 0;
  std::vector<std::string> notMade, notDamaged;
  for (AcRxClass* cls : classes) {
    const std::string name = plat::toUtf8(cls->name());
    SCOPED_TRACE(name);
    try {
      checkClass(cls, name, dxfKept, binaryKept, notMade, notDamaged);
    } catch (...) {
      ADD_FAILURE() << name << ": an exception left the module";
    }
  }
  std::string left;
  for (const std::string& name : notMade)
    left += " " + name;
  std::string undamaged;
  for (const std::string& name : notDamaged)
    undamaged += " " + name;
  std::printf("%zu module classes: kept %zu refused DXF records and %zu binary ones; not made:%s; not refused:%s\n",
              classes.size(), dxfKept, binaryKept, left.c_str(), undamaged.c_str());
  EXPECT_GT(dxfKept, classes.size() / 2);
  EXPECT_GT(binaryKept, classes.size() / 2);
}

}  // namespace
