// A record its reader refuses, with a status or an exception, does not end
// the open in either format: it is kept as a proxy holding the record as
// read, which says why, the other objects are read, the read succeeds and
// names the record and its place; a save writes the record back as read
// and the reading of that refuses it again alike.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "db/dbline.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/itemstream.h"
#include "filer/memorydxffiler.h"
#include "filer/resbuf.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>

// Files how its reader answers (0 reads it) and a value.
class KrvIoRefuses : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(KrvIoRefuses);
  enum Answer : Adesk::Int16 { kReads = 0, kStatus = 1, kThrows = 2 };
  Adesk::Int16 answer = kReads;
  Adesk::Int32 value = 7;

  Acad::ErrorStatus refuse()
  {
    if (answer == kThrows)
      throw std::runtime_error("the record makes no sense");
    return answer == kStatus ? Acad::eInvalidDxfCode : Acad::eOk;
  }
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeInt16(answer);
    filer->writeInt32(value);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->readInt16(&answer);
    filer->readInt32(&value);
    return filer->filerStatus() != Acad::eOk ? filer->filerStatus() : refuse();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
      return es;
    filer->writeItem(AcDb::kDxfSubclass, L"KrvIoRefuses");
    filer->writeInt16(AcDb::kDxfInt16, answer);
    filer->writeInt32(AcDb::kDxfInt32, value);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk || !filer->atSubclassData(L"KrvIoRefuses"))
      return es != Acad::eOk ? es : Acad::eBadDxfSequence;
    resbuf rb;
    if (filer->readItem(&rb) != Acad::eOk || rb.restype != 70)
      return Acad::eBadDxfSequence;
    answer = rb.resval.rint;
    if (filer->readItem(&rb) != Acad::eOk || rb.restype != 90)
      return Acad::eBadDxfSequence;
    value = rb.resval.rlong;
    return refuse();
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoRefuses, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOREFUSES,
                        KrvIoTests)

namespace {

// The text of the record of handle in a DXF text, from its type on.
std::string dxfRecord(const std::string& text, const std::string& handle)
{
  std::istringstream in(text);
  std::string code, value, record, current;
  bool found = false;
  while (std::getline(in, code) && std::getline(in, value)) {
    if (std::stoi(code) == 0) {
      if (found)
        return record;
      record.clear();
    }
    record += code + "\n" + value + "\n";
    if (std::stoi(code) == 5 && value == handle)
      found = true;
  }
  return found ? record : std::string();
}

// The bytes of the record of handle in a binary drawing of version 1.
std::vector<std::uint8_t> binaryRecord(const std::vector<std::uint8_t>& file, AcDbHandle handle)
{
  const auto u32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    if (at + 4 <= file.size())
      std::memcpy(&v, file.data() + at, 4);
    return v;
  };
  std::size_t at = 12;
  at += 4 + u32(at);  // the header
  at += 4 + u32(at);  // the class table
  const std::uint32_t count = u32(at);
  at += 4;
  for (std::uint32_t i = 0; i < count && at + 4 <= file.size(); ++i) {
    const std::uint32_t length = u32(at);
    plat::ItemStream items = plat::ItemStream::view(file.data() + at + 4, length);
    std::uint64_t h = 0;
    if (items.getWord(plat::ItemTag::Handle, h) == plat::ItemError::None && h == handle.value())
      return std::vector<std::uint8_t>(file.begin() + static_cast<std::ptrdiff_t>(at + 4),
                                       file.begin() + static_cast<std::ptrdiff_t>(at + 4 + length));
    at += 4 + length;
  }
  return {};
}

std::string refusalOf(AcDbDatabase& db, AcDbHandle handle)
{
  AcDbObjectId id;
  AcDbObject* object = nullptr;
  if (db.getAcDbObjectId(id, false, handle) != Acad::eOk || acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
    return "(none)";
  const auto* proxy = AcDbProxyObject::cast(object);
  const std::string refused = proxy != nullptr ? plat::toUtf8(proxy->proxyData().refused) : "(no proxy)";
  object->close();
  return refused;
}

// Takes out of a DXF text the record that starts with head (from the line
// break before its type on) and answers it; empty where there is none.
std::string cutRecord(std::string& text, const std::string& head)
{
  const std::size_t from = text.find(head);
  if (from == std::string::npos)
    return {};
  const std::string record = text.substr(from, text.find("\n  0\n", from + 1) - from);
  text.erase(from, record.size());
  return record;
}

// The extended data of the object at id, as DXF writes it: a group a line.
std::string extendedDataOf(AcDbObjectId id)
{
  AcDbObject* object = nullptr;
  if (acdbOpenObject(object, id, AcDb::kForRead) != Acad::eOk)
    return "(no object)";
  resbuf* xdata = object->xData();
  object->close();
  plat::MemoryDxfFiler groups(AcDb::kFileFiler, id.database());
  for (const resbuf* rb = xdata; rb != nullptr; rb = rb->rbnext)
    groups.writeResBuf(*rb);
  acutRelRb(xdata);
  std::ostringstream out;
  for (const plat::DxfItem& item : groups.items())
    for (const auto& line : plat::dxfItemLines(item))
      out << line.first << " " << line.second << "\n";
  return out.str();
}

// Each binary copy of read, of every format version, read and checked.
void expectEveryBinaryVersionReads(AcDbDatabase* read, const std::function<void(AcDbDatabase*)>& check)
{
  for (std::uint32_t version = 1; version <= plat::kBinaryDrawingFormatVersion; ++version) {
    SCOPED_TRACE(version);
    std::vector<std::uint8_t> bytes;
    ASSERT_EQ(plat::writeBinaryDrawing(read, bytes, version), Acad::eOk) << errorText();
    AcDbDatabase copy(false);
    ASSERT_EQ(plat::readBinaryDrawing(&copy, bytes, L"copy.krvdwg"), Acad::eOk) << errorText();
    check(&copy);
  }
}

// The record of the object at id in a DXF text, from its handle to the
// next record; empty where the text has none.
std::string recordText(const std::string& dxf, AcDbObjectId id)
{
  const std::size_t at = dxf.find("\n  5\n" + hexHandle(id) + "\n");
  return at == std::string::npos ? std::string() : dxf.substr(at, dxf.find("\n  0\n", at) - at);
}

// Reads dxf into db, which keeps one record as read, told with `told`.
void readKeepingOne(AcDbDatabase* db, const std::string& dxf, const std::string& told)
{
  ASSERT_EQ(plat::readDxf(db, dxf, L"kept.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
  EXPECT_NE(said.find(told), std::string::npos) << said;
}

// The layer of handle `layer` kept as read in no table of in, its name
// free, and the line of handle `line` on layer "0".
void expectLayerKept(AcDbDatabase* in, std::uint64_t layer, const ACHAR* name, std::uint64_t line)
{
  const AcDbObjectId kept = idOf(in, layer);
  ASSERT_NE(kept.objectClass(), nullptr);
  EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyObject::desc()));
  AcDbLayerTable* table = nullptr;
  ASSERT_EQ(in->getLayerTable(table, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(table->has(kept));
  EXPECT_FALSE(table->has(name));
  table->close();
  AcDbEntity* entity = nullptr;
  ASSERT_EQ(acdbOpenObject(entity, idOf(in, line), AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(entity->layerId(), in->layerZero());
  entity->close();
}

// The block "B" of the tests of a block's record: placed at (1.5, 7.25,
// 3.5), holding the one line `line`, which names its record as its owner.
void expectBlockB(AcDbDatabase* in, AcDbObjectId line)
{
  AcDbBlockTable* blocks = nullptr;
  ASSERT_EQ(in->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
  AcDbObjectId made;
  EXPECT_EQ(blocks->getAt(L"B", made), Acad::eOk);
  blocks->close();
  AcDbBlockTableRecord* record = nullptr;
  ASSERT_EQ(acdbOpenObject(record, made, AcDb::kForRead), Acad::eOk);
  EXPECT_EQ(record->origin(), AcGePoint3d(1.5, 7.25, 3.5));
  const std::vector<AcDbObjectId> held = record->entityIds();
  record->close();
  ASSERT_EQ(held.size(), 1u);
  EXPECT_EQ(held.front().handle(), line.handle());
  EXPECT_EQ(plat::ownerOf(held.front()), made);
}

// Reads the damaged DXF text of the block "B" of `line`: the reading tells
// `told` (with `more`, where there is one), the block is read so, and so it
// is in both copies and every binary version; `also` checks the read
// drawing further.
void expectBlockBRead(const std::string& damaged, AcDbObjectId line, const std::string& told,
                      const std::string& more = {}, const std::function<void(AcDbDatabase*)>& also = {})
{
  AcDbDatabase read(false);
  readingTold();
  ASSERT_EQ(plat::readDxf(&read, damaged, L"read.dxf"), Acad::eOk) << errorText();
  const std::string said = readingTold();
  EXPECT_NE(said.find(told), std::string::npos) << said;
  if (!more.empty()) {
    EXPECT_NE(said.find(more), std::string::npos) << said;
  }
  const auto expectBlock = [&](AcDbDatabase* in) { expectBlockB(in, line); };
  expectBlock(&read);
  if (also)
    also(&read);
  expectCopiesReadAlike(&read, expectBlock);
  expectEveryBinaryVersionReads(&read, expectBlock);
}

// A layer of that name (and colour, where given) added to db; none where
// it cannot be added.
AcDbObjectId addLayer(AcDbDatabase* db, const ACHAR* name, const AcCmColor* color = nullptr)
{
  AcDbLayerTable* layers = nullptr;
  AcDbObjectId id;
  EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  if (layers == nullptr)
    return id;
  auto* layer = new AcDbLayerTableRecord;
  layer->setName(name);
  if (color != nullptr)
    layer->setColor(*color);
  EXPECT_EQ(layers->add(id, layer), Acad::eOk);
  layer->close();
  layers->close();
  return id;
}

}  // namespace

TEST_F(IoTest, ARecordItsReaderRefusesWithAStatusOrAnExceptionIsKeptAsReadInBothFormats)
{
  KrvIoRefuses::rxInit();
  struct Case {
    const char* what;
    KrvIoRefuses::Answer answer;
    const char* reason;
  };
  const Case cases[] = {{"a status", KrvIoRefuses::kStatus, "eInvalidDxfCode"},
                        {"an exception", KrvIoRefuses::kThrows, "exception: the record makes no sense"}};
  for (const Case& c : cases) {
    for (const bool dxf : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (dxf ? " in DXF" : " in the binary format"));
      AcDbDatabase source(true);
      auto* object = new KrvIoRefuses();
      object->answer = c.answer;
      AcDbDictionary* nod = nullptr;
      ASSERT_EQ(source.getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
      AcDbObjectId id;
      ASSERT_EQ(nod->setAt(L"KRV_REFUSES", object, id), Acad::eOk);
      object->close();
      nod->close();
      const AcDbHandle handle = id.handle();
      const std::string hex = hexHandle(id);
      AcDbObjectId lineId;
      {
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(acdbOpenObject(space, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(4, 2, 0));
        space->appendAcDbEntity(lineId, line);
        line->close();
        space->close();
      }
      std::string text;
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(dxf ? plat::writeDxf(&source, text) : plat::writeBinaryDrawing(&source, bytes), Acad::eOk);
      const auto read = [&](AcDbDatabase& into, const std::string& t, const std::vector<std::uint8_t>& b) {
        return dxf ? plat::readDxf(&into, t, L"refused.dxf") : plat::readBinaryDrawing(&into, b, L"refused.krvdwg");
      };

      AcDbDatabase first(false);
      ASSERT_EQ(read(first, text, bytes), Acad::eOk) << errorText();
      const plat::IoError& said = plat::lastIoError();
      ASSERT_EQ(said.kept.size(), 1u);
      const std::string line = plat::toUtf8(said.keptText(0));
      const std::string expected = dxf ? "refused.dxf: line " : "refused.krvdwg: byte ";
      EXPECT_EQ(line.rfind(expected, 0), 0u) << line;
      EXPECT_NE(line.find(std::string(dxf ? "KRV_IOREFUSES " : "object ") + hex +
                          (dxf ? "" : " (KrvIoRefuses)") + " was not read: " + c.reason + "; kept as read"),
                std::string::npos)
          << line;
      EXPECT_EQ(refusalOf(first, handle), c.reason);
      AcDbObjectId readLine;
      ASSERT_EQ(first.getAcDbObjectId(readLine, false, lineId.handle()), Acad::eOk);
      EXPECT_EQ(readLine.objectClass(), AcDbLine::desc());

      // Saved in the format read: the record as read, refused again alike.
      std::string savedText;
      std::vector<std::uint8_t> savedBytes;
      ASSERT_EQ(dxf ? plat::writeDxf(&first, savedText) : plat::writeBinaryDrawing(&first, savedBytes), Acad::eOk);
      if (dxf)
        EXPECT_EQ(dxfRecord(savedText, hex),
                  dxfRecord(text, hex));
      else
        EXPECT_EQ(binaryRecord(savedBytes, handle), binaryRecord(bytes, handle));
      AcDbDatabase again(false);
      ASSERT_EQ(read(again, savedText, savedBytes), Acad::eOk) << errorText();
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      EXPECT_EQ(plat::toUtf8(plat::lastIoError().keptText(0)), line);
    }
  }
}

// A table record its reader refuses (here a layer whose colour is no
// packed colour) is kept as read in no table, as a DXF reading keeps it:
// the binary reader drops the table's entry naming it, told once, and the
// drawing opens, what was on that layer on layer 0; the copies read alike.
// A binary block record refused still refuses the drawing: it holds the
// list of its entities, which no DXF copy of a record kept as read holds.
TEST_F(IoTest, ATableRecordItsReaderRefusesIsKeptAsReadInNoTable)
{
  AcCmColor color;
  color.setColorIndex(123);
  const AcDbObjectId layerId = addLayer(db, L"L", &color);
  auto* line = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0));
  line->setLayer(layerId);
  const AcDbObjectId lineId = addToModelSpace(line);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk) << errorText();
  // The layer's colour item, made no packed colour.
  const Adesk::UInt32 packed = color.color();
  std::uint8_t pattern[5] = {static_cast<std::uint8_t>(plat::ItemTag::UInt32)};
  std::memcpy(pattern + 1, &packed, 4);
  const auto item = std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(item, bytes.end());
  const Adesk::UInt32 damagedColor = 0x01020304;
  std::memcpy(&bytes[static_cast<std::size_t>(item - bytes.begin()) + 1], &damagedColor, 4);

  AcDbDatabase read(false);
  readingTold();
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"read.krvdwg"), Acad::eOk) << errorText();
  const std::string told = readingTold();
  EXPECT_NE(told.find("Reading: 1 table entry dropped, naming a record kept as read (the first: object " +
                      hexHandle(read.layerTableId()) + " (AcDbLayerTable), whose entry named " + hexHandle(layerId) +
                      " (AcDbProxyObject) (its record was refused: "),
            std::string::npos)
      << told;
  const auto expectKept = [&](AcDbDatabase* in) {
    expectLayerKept(in, layerId.handle().value(), L"L", lineId.handle().value());
  };
  expectKept(&read);
  expectCopiesReadAlike(&read, expectKept);
}

// A binary block record its reader refuses (its base point's tag swapped,
// a framing handle beyond the limit) is kept as read in no table, as any
// table record is: its entities go to model space, as those of no block
// do, and a space's record is made anew. A block table refused so (an
// entry's tag swapped) is kept as read, and its records join the block
// table made instead. Told, and the copies read alike.
TEST_F(IoTest, ABinaryBlockRecordOrTableItsReaderRefusesIsKeptAsRead)
{
  AcDbObjectId lineId;
  const AcDbObjectId blockId =
      addBlock(L"B", AcGePoint3d(1.5, 7.25, 3.5),
               new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0)), &lineId);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk) << errorText();
  const auto tagged = [](plat::ItemTag tag, const void* value, std::size_t size) {
    std::vector<std::uint8_t> item(1, static_cast<std::uint8_t>(tag));
    item.insert(item.end(), static_cast<const std::uint8_t*>(value), static_cast<const std::uint8_t*>(value) + size);
    return item;
  };
  // The first item of bytes that is `item`, its tag made `tag`, its last
  // byte `last` where given.
  const auto damaged = [&bytes](const std::vector<std::uint8_t>& item, plat::ItemTag tag, int last = -1) {
    std::vector<std::uint8_t> out = bytes;
    const auto at = std::search(out.begin(), out.end(), item.begin(), item.end());
    EXPECT_NE(at, out.end());
    if (at != out.end()) {
      *at = static_cast<std::uint8_t>(tag);
      if (last >= 0)
        at[static_cast<std::ptrdiff_t>(item.size()) - 1] = static_cast<std::uint8_t>(last);
    }
    return out;
  };
  const double origin[3] = {1.5, 7.25, 3.5};
  const Adesk::UInt64 none = 0, block = blockId.handle().value(), space = db->modelSpaceId().handle().value();
  std::vector<std::uint8_t> nullHandles = tagged(plat::ItemTag::Handle, &none, 8);
  const std::vector<std::uint8_t> second = nullHandles;
  nullHandles.insert(nullHandles.end(), second.begin(), second.end());
  const auto inModelSpace = [&](AcDbDatabase* in) {
    AcDbEntity* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, idOf(in, lineId.handle().value()), AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(line->ownerId(), in->modelSpaceId());
    line->close();
  };
  struct Case {
    const char* what;
    std::vector<std::uint8_t> file;
    std::uint64_t kept;
    std::string told;
    std::function<void(AcDbDatabase*)> check;
  };
  const std::vector<Case> cases = {
      {"a block's base point read as a vector", damaged(tagged(plat::ItemTag::Point3d, origin, sizeof origin),
                                                          plat::ItemTag::Vector3d),
       block, "table entry dropped, naming a record kept as read", inModelSpace},
      {"model space's framing handle beyond the limit", damaged(nullHandles, plat::ItemTag::Handle, 0x7F), space,
       "table entry dropped, naming a record kept as read", [&](AcDbDatabase* in) { expectBlockB(in, lineId); }},
      {"model space's entry read as a soft one", damaged(tagged(plat::ItemTag::HardOwnershipId, &space, 8),
                                                          plat::ItemTag::SoftOwnershipId),
       db->blockTableId().handle().value(), "records its table did not list joined it",
       [&](AcDbDatabase* in) { expectBlockB(in, lineId); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(plat::readBinaryDrawing(&read, c.file, L"read.krvdwg"), Acad::eOk) << errorText();
    EXPECT_NE(readingTold().find(c.told), std::string::npos);
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const auto expectKept = [&](AcDbDatabase* in) {
      const AcDbObjectId kept = idOf(in, c.kept);
      ASSERT_NE(kept.objectClass(), nullptr);
      EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyObject::desc()));
      EXPECT_NE(in->blockTableId(), kept);
      AcDbBlockTable* blocks = nullptr;
      ASSERT_EQ(in->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
      EXPECT_FALSE(blocks->has(kept));
      EXPECT_TRUE(blocks->has(in->modelSpaceId()));
      blocks->close();
      c.check(in);
    };
    expectKept(&read);
    expectCopiesReadAlike(&read, expectKept);
  }
}

// A symbol table its reader refuses (a binary entry's tag swapped, a DXF
// table's count that is no number or its subclass marker wrong) is kept as
// read, and its records join the table the reading makes instead: what
// stands on a layer stays on it. Told, and the copies read alike.
TEST_F(IoTest, ATableItsReaderRefusesIsKeptAsReadAndItsRecordsJoinTheOneMade)
{
  const AcDbObjectId layerId = addLayer(db, L"L");
  auto* line = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0));
  line->setLayer(layerId);
  const AcDbObjectId lineId = addToModelSpace(line);
  const std::uint64_t layerTable = db->layerTableId().handle().value();
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(db, binary, 1), Acad::eOk) << errorText();
  const Adesk::UInt64 entry = layerId.handle().value();
  std::vector<std::uint8_t> item(1, static_cast<std::uint8_t>(plat::ItemTag::HardOwnershipId));
  item.insert(item.end(), reinterpret_cast<const std::uint8_t*>(&entry),
              reinterpret_cast<const std::uint8_t*>(&entry) + sizeof entry);
  const auto at = std::search(binary.begin(), binary.end(), item.begin(), item.end());
  ASSERT_NE(at, binary.end());
  *at = static_cast<std::uint8_t>(plat::ItemTag::SoftOwnershipId);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string table = "  0\nTABLE\n  2\nLAYER\n";
  const std::size_t head = text.find(table);
  ASSERT_NE(head, std::string::npos);
  const std::size_t count = text.find(" 70\n", head);
  const std::string noCount = text.substr(0, count + 4) + "x" + text.substr(text.find('\n', count + 4));
  const std::size_t marker = text.find("100\nAcDbSymbolTable\n", head);
  const std::string wrongMarker = text.substr(0, marker) + "100\nAcDbSymbolTablX\n" + text.substr(marker + 20);
  struct Case {
    const char* what;
    std::string dxf;  // the binary copy where empty
    const char* told;
  };
  const Case cases[] = {
      {"a binary entry read as a soft one", "", "expected HardOwnershipId, found SoftOwnershipId"},
      {"a DXF count that is no number", noCount, "group 70 expects an integer"},
      {"a DXF subclass marker wrong", wrongMarker, "expected subclass marker AcDbSymbolTable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(c.dxf.empty() ? plat::readBinaryDrawing(&read, binary, L"read.krvdwg")
                            : plat::readDxf(&read, c.dxf, L"read.dxf"),
              Acad::eOk)
        << errorText();
    if (c.dxf.empty()) {
      const std::string told = readingTold();
      EXPECT_NE(told.find("records its table did not list joined it"), std::string::npos) << told;
    }
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find(c.told), std::string::npos)
        << plat::toUtf8(plat::lastIoError().keptText(0));
    const auto expectJoined = [&](AcDbDatabase* in) {
      const AcDbObjectId kept = idOf(in, layerTable);
      ASSERT_NE(kept.objectClass(), nullptr);
      EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyObject::desc()));
      EXPECT_NE(in->layerTableId(), kept);
      AcDbLayerTable* made = nullptr;
      ASSERT_EQ(in->getLayerTable(made, AcDb::kForRead), Acad::eOk);
      AcDbObjectId named;
      EXPECT_EQ(made->getAt(L"L", named), Acad::eOk);
      made->close();
      EXPECT_EQ(named.handle(), layerId.handle());
      EXPECT_EQ(plat::ownerOf(named), in->layerTableId());
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(acdbOpenObject(entity, idOf(in, lineId.handle().value()), AcDb::kForRead), Acad::eOk);
      EXPECT_EQ(entity->layerId(), named);
      entity->close();
    };
    expectJoined(&read);
    expectCopiesReadAlike(&read, expectJoined);
  }
}

// Two layers added to db, in turn.
void addLayers(AcDbDatabase* db, const ACHAR* firstName, AcDbObjectId& first, const ACHAR* secondName,
               AcDbObjectId& second)
{
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  for (const auto& [name, id] : {std::pair<const ACHAR*, AcDbObjectId*>{firstName, &first}, {secondName, &second}}) {
    auto* layer = new AcDbLayerTableRecord;
    layer->setName(name);
    ASSERT_EQ(layers->add(*id, layer), Acad::eOk);
    layer->close();
  }
  layers->close();
}

// A table record whose name a record of its table read before it has (in
// any letter case), or that has no name, is kept as read in no table, as
// a record its reader refuses, and the drawing opens: the first record of
// the name stays the table's, and the copies read alike.
TEST_F(IoTest, ATableRecordOfATakenNameOrOfNoneIsKeptAsReadInNoTable)
{
  AcDbObjectId first, second;
  addLayers(db, L"LayerA1", first, L"LayerB1", second);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk) << errorText();
  // The second name's UTF-16 text in the binary file, made the first's.
  std::vector<std::uint8_t> taken = bytes;
  const std::string from = plat::toUtf8(L"LayerB1");
  std::vector<std::uint8_t> wideFrom, wideTo;
  for (char ch : from) {
    wideFrom.insert(wideFrom.end(), {static_cast<std::uint8_t>(ch), 0});
    wideTo.insert(wideTo.end(), {static_cast<std::uint8_t>(ch == 'B' ? 'A' : ch), 0});
  }
  const auto name = std::search(taken.begin(), taken.end(), wideFrom.begin(), wideFrom.end());
  ASSERT_NE(name, taken.end());
  std::copy(wideTo.begin(), wideTo.end(), name);
  struct Case {
    const char* what;
    bool dxf;
    std::string text;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"a taken name in DXF", true, replaced(text, "  2\nLayerB1\n", "  2\nlayera1\n"), {},
       "its table has a record of its name"},
      {"no name in DXF", true, replaced(text, "  2\nLayerB1\n", ""), {}, "a table record without a name"},
      {"a taken name in the binary format", false, "", taken, "its table has a record of its name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto expectKept = [&](AcDbDatabase* in) {
      AcDbLayerTable* table = nullptr;
      ASSERT_EQ(in->getLayerTable(table, AcDb::kForRead), Acad::eOk);
      AcDbObjectId named;
      EXPECT_EQ(table->getAt(L"LayerA1", named), Acad::eOk);
      EXPECT_EQ(named.handle(), first.handle());
      const AcDbObjectId kept = idOf(in, second.handle().value());
      ASSERT_NE(kept.objectClass(), nullptr);
      EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyObject::desc()));
      EXPECT_FALSE(table->has(kept));
      table->close();
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
      EXPECT_NE(said.find(std::string(c.reason) + "; kept as read"), std::string::npos) << said;
    };
    AcDbDatabase read(false);
    ASSERT_EQ(readEither(&read, c.dxf, c.text, c.bytes), Acad::eOk) << errorText();
    expectKept(&read);
    expectCopiesReadAlike(&read, expectKept);
  }
}

// The record of a name that a DXF file gives first keeps it, even where the
// record kept has the lower handle: the binary copies of every version read
// the records their tables list before those kept in no table, so that
// each keeps the same record.
TEST_F(IoTest, ARecordKeptForItsNameStaysKeptInEveryBinaryVersion)
{
  AcDbObjectId lower, higher;
  addLayers(db, L"First", lower, L"Second", higher);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  // The first record in the file takes the higher handle, and the second
  // its name.
  const std::string low = "  5\n" + hexHandle(lower) + "\n", high = "  5\n" + hexHandle(higher) + "\n";
  text = replaced(replaced(replaced(text, low, "  5\nSWAP\n"), high, low), "  5\nSWAP\n", high);
  text = replaced(text, "  2\nSecond\n", "  2\nFirst\n");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"swapped.dxf"), Acad::eOk) << errorText();
  const auto expectKept = [&](AcDbDatabase* in) {
    AcDbLayerTable* table = nullptr;
    ASSERT_EQ(in->getLayerTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId named;
    EXPECT_EQ(table->getAt(L"First", named), Acad::eOk);
    table->close();
    EXPECT_EQ(named.handle(), higher.handle());
    const AcRxClass* kept = idOf(in, lower.handle().value()).objectClass();
    ASSERT_NE(kept, nullptr);
    EXPECT_TRUE(kept->isDerivedFrom(AcDbProxyObject::desc()));
  };
  expectKept(&read);
  expectEveryBinaryVersionReads(&read, expectKept);
}

// An object's record that stands among a table's records (a file whose
// objects run into its tables) is read as the objects section reads it:
// a dictionary there is a dictionary, listed where it was, and its copies,
// which hold it among the objects, read alike.
TEST_F(IoTest, AnObjectsRecordAmongATablesIsReadAsAnObject)
{
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId outerId, innerId;
  auto* outer = new AcDbDictionary;
  ASSERT_EQ(nod->setAt(L"OUTER", outer, outerId), Acad::eOk);
  nod->close();
  auto* inner = new AcDbDictionary;
  ASSERT_EQ(outer->setAt(L"INNER", inner, innerId), Acad::eOk);
  inner->close();
  outer->close();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string record = cutRecord(text, "\n  0\nDICTIONARY\n  5\n" + hexHandle(innerId) + "\n");
  ASSERT_FALSE(record.empty());
  const std::size_t layers = text.find("  2\nLAYER\n");
  ASSERT_NE(layers, std::string::npos);
  text.insert(text.find("\n  0\nENDTAB\n", layers), record);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"moved.dxf"), Acad::eOk) << errorText();
  EXPECT_TRUE(plat::lastIoError().kept.empty()) << plat::toUtf8(plat::lastIoError().keptText(0));
  const auto expectRead = [&](AcDbDatabase* in) {
    const AcDbObjectId readInner = idOf(in, innerId.handle().value());
    EXPECT_EQ(readInner.objectClass(), AcDbDictionary::desc());
    EXPECT_TRUE(dictionaryLists(idOf(in, outerId.handle().value()), readInner));
  };
  expectRead(&read);
  expectCopiesReadAlike(&read, expectRead);
}

// An object's record among the entities, which holds no entity's part, is
// kept whole as read, in the block it stands in, whatever its owner group
// names: a dictionary the named-object dictionary lists, and an entity's
// extension dictionary, which the entity holds. Neither holder keeps it,
// and every copy reads it alike.
TEST_F(IoTest, AnObjectsRecordAmongTheEntitiesIsKeptInItsBlock)
{
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId listed;
  auto* outer = new AcDbDictionary;
  ASSERT_EQ(nod->setAt(L"OUTER", outer, listed), Acad::eOk);
  outer->close();
  nod->close();
  auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
  const AcDbObjectId lineId = addToModelSpace(line);
  ASSERT_EQ(acdbOpenObject(line, lineId, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
  const AcDbObjectId extension = line->extensionDictionary();
  line->close();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  struct Case {
    const char* what;
    AcDbObjectId moved;
  };
  for (const Case& c : {Case{"a dictionary the named-object dictionary lists", listed},
                        Case{"an entity's extension dictionary", extension}}) {
    SCOPED_TRACE(c.what);
    std::string dxf = text;
    const std::string record = cutRecord(dxf, "\n  0\nDICTIONARY\n  5\n" + hexHandle(c.moved) + "\n");
    ASSERT_FALSE(record.empty());
    const std::size_t entities = dxf.find("  2\nENTITIES\n");
    ASSERT_NE(entities, std::string::npos);
    dxf.insert(dxf.find("\n  0\nENDSEC\n", entities), record);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, dxf, L"moved.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
    EXPECT_NE(said.find("DICTIONARY " + hexHandle(c.moved) +
                        " was not read: an object's record stands among the entities; kept as read"),
              std::string::npos)
        << said;
    const auto expectKept = [&](AcDbDatabase* in) {
      const AcDbObjectId kept = idOf(in, c.moved.handle().value());
      EXPECT_EQ(kept.objectClass(), AcDbProxyEntity::desc());
      EXPECT_EQ(listingBlock(in, kept), in->modelSpaceId());
      EXPECT_EQ(plat::ownerOf(kept), in->modelSpaceId());
      EXPECT_FALSE(dictionaryLists(in->namedObjectsDictionaryId(), kept));
      AcDbEntity* entity = nullptr;
      ASSERT_EQ(acdbOpenObject(entity, idOf(in, lineId.handle().value()), AcDb::kForRead), Acad::eOk);
      EXPECT_NE(entity->extensionDictionary(), kept);
      entity->close();
    };
    expectKept(&read);
    expectCopiesReadAlike(&read, expectKept);
  }
}

// The named-object dictionary's record among the entities, where layer 0,
// which the kept record stands on, is locked: the first object's record is
// the drawing's dictionary then, and the kept record loses its link to it,
// as on any other layer, in the binary copy and the DXF copy alike.
TEST_F(IoTest, ARecordKeptOnALockedLayerLosesWhatItMayNotHold)
{
  AcDbLayerTableRecord* layer = nullptr;
  ASSERT_EQ(acdbOpenObject(layer, db->layerZero(), AcDb::kForWrite), Acad::eOk);
  layer->setIsLocked(true);
  layer->close();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const AcDbObjectId nod = db->namedObjectsDictionaryId();
  const std::string record = cutRecord(text, "\n  0\nDICTIONARY\n  5\n" + hexHandle(nod) + "\n");
  ASSERT_FALSE(record.empty());
  const std::size_t entities = text.find("  2\nENTITIES\n");
  ASSERT_NE(entities, std::string::npos);
  text.insert(text.find("\n  0\nENDSEC\n", entities), record);
  AcDbDatabase read(false);
  readingTold();
  ASSERT_EQ(plat::readDxf(&read, text, L"locked.dxf"), Acad::eOk) << errorText();
  const std::string told = readingTold();
  EXPECT_NE(told.find("held what another holds or none may hold and lost that link"), std::string::npos) << told;
  const auto expectNothingHeld = [&](AcDbDatabase* in) {
    const AcDbObjectId kept = idOf(in, nod.handle().value());
    ASSERT_EQ(kept.objectClass(), AcDbProxyEntity::desc());
    AcDbObject* proxy = nullptr;
    ASSERT_EQ(acdbOpenObject(proxy, kept, AcDb::kForRead), Acad::eOk);
    for (const plat::DxfItem& item : plat::db::proxyDataOf(proxy)->dxfItems)
      if (item.value.type == plat::DxfValueType::ObjectId) {
        EXPECT_NE(item.value.id, in->namedObjectsDictionaryId());
      }
    proxy->close();
    EXPECT_TRUE(plat::ownerOf(in->namedObjectsDictionaryId()).isNull());
  };
  expectNothingHeld(&read);
  expectCopiesReadAlike(&read, expectNothingHeld);
}

// A table record that stands where no table of its kind holds it (among
// another table's records, or among the objects) joins the table its owner
// group names where that table is of its kind; else it is kept as read in
// no table and the drawing opens. Either way every copy, the binary ones
// of each version too, reads it alike.
TEST_F(IoTest, ATableRecordWhereNoTableOfItsKindHoldsItJoinsTheOneItNamesOrIsKept)
{
  AcDbObjectId moved, other;
  addLayers(db, L"Moved", moved, L"Stays", other);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string record =
      cutRecord(text, "\n  0\nLAYER\n  5\n" + hexHandle(moved) + "\n330\n" + hexHandle(db->layerTableId()) + "\n");
  ASSERT_FALSE(record.empty());
  const std::string layerOwner = "330\n" + hexHandle(db->layerTableId()) + "\n";
  const std::string linetypes = "  2\nLTYPE\n", objects = "  2\nOBJECTS\n";
  struct Case {
    const char* what;
    const std::string* section;
    std::string owner;  // the record's owner group
    bool joins;
  };
  const Case cases[] = {
      {"among the linetypes, naming the layer table", &linetypes, layerOwner, true},
      {"among the linetypes, naming the linetype table", &linetypes,
       "330\n" + hexHandle(db->linetypeTableId()) + "\n", false},
      {"among the linetypes, naming no owner", &linetypes, "", false},
      {"among the objects, naming the layer table", &objects, layerOwner, true},
      {"among the objects, naming the linetype table", &objects, "330\n" + hexHandle(db->linetypeTableId()) + "\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string moving = text;
    const std::size_t section = moving.find(*c.section);
    ASSERT_NE(section, std::string::npos);
    const std::size_t at = c.section == &objects ? section + c.section->size() - 1
                                                 : moving.find("\n  0\nENDTAB\n", section);
    moving.insert(at, replaced(record, layerOwner, c.owner));
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, moving, L"moved.dxf"), Acad::eOk) << errorText();
    const auto expectPlaced = [&](AcDbDatabase* in) {
      AcDbLayerTable* table = nullptr;
      ASSERT_EQ(in->getLayerTable(table, AcDb::kForRead), Acad::eOk);
      const AcDbObjectId record = idOf(in, moved.handle().value());
      AcDbObjectId named;
      EXPECT_EQ(table->getAt(L"Moved", named) == Acad::eOk, c.joins);
      EXPECT_EQ(table->has(record), c.joins);
      EXPECT_TRUE(table->has(idOf(in, other.handle().value())));
      table->close();
      ASSERT_NE(record.objectClass(), nullptr);
      EXPECT_EQ(record.objectClass()->isDerivedFrom(AcDbProxyObject::desc()), !c.joins);
    };
    expectPlaced(&read);
    ASSERT_EQ(plat::lastIoError().kept.size(), c.joins ? 0u : 1u);
    if (!c.joins) {
      EXPECT_EQ(refusalOf(read, moved.handle()), "no table of its kind holds it");
    }
    expectCopiesReadAlike(&read, expectPlaced);
    expectEveryBinaryVersionReads(&read, expectPlaced);
  }
}

// db saved in the binary format of version 1 with the record at `record`
// out of its table's list (the entry names a handle the file lacks) and
// naming `owner` as its owner.
std::vector<std::uint8_t> unlistedRecord(AcDbDatabase* db, AcDbObjectId record, AcDbObjectId table, AcDbObjectId owner)
{
  std::vector<std::uint8_t> bytes;
  EXPECT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk) << errorText();
  // The place of a record in the file.
  const auto recordAt = [&](AcDbObjectId id) {
    const std::vector<std::uint8_t> found = binaryRecord(bytes, id.handle());
    const auto at = std::search(bytes.begin(), bytes.end(), found.begin(), found.end());
    return found.empty() || at == bytes.end() ? std::size_t(0) : static_cast<std::size_t>(at - bytes.begin());
  };
  const std::size_t at = recordAt(record), tableAt = recordAt(table);
  // The record's owner item follows its handle item.
  std::uint64_t filed = 0;
  if (at == 0 || tableAt == 0 || bytes[at + 9] != static_cast<std::uint8_t>(plat::ItemTag::Handle) ||
      (std::memcpy(&filed, &bytes[at + 10], 8), filed != table.handle().value())) {
    ADD_FAILURE() << "no record of " << hexHandle(record) << " owned by " << hexHandle(table);
    return {};
  }
  std::vector<std::uint8_t> tableRecord = binaryRecord(bytes, table.handle());
  const std::vector<std::uint8_t> listing = tableRecord;
  renameInBinary(tableRecord, record.handle().value(), 0xFFFF0);
  EXPECT_NE(tableRecord, listing);
  std::copy(tableRecord.begin(), tableRecord.end(), bytes.begin() + static_cast<std::ptrdiff_t>(tableAt));
  const std::uint64_t handle = owner.handle().value();
  std::memcpy(&bytes[at + 10], &handle, 8);
  return bytes;
}

// A binary table record read with its table part that the table of its
// kind neither lists nor owns (its owner a table of another kind, or an
// entity) is kept as read in no table, as a DXF reading keeps such a
// record among the objects; the drawing opens and its copies read alike.
TEST_F(IoTest, ABinaryTableRecordThatNoTableOfItsKindHoldsIsKeptAsRead)
{
  AcDbObjectId moved, other;
  addLayers(db, L"Moved", moved, L"Stays", other);
  auto* line = new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0));
  line->setLayer(moved);
  const AcDbObjectId lineId = addToModelSpace(line);
  struct Case {
    const char* what;
    AcDbObjectId owner;
  };
  const Case cases[] = {
      {"its owner the linetype table", db->linetypeTableId()},
      {"its owner a line", lineId},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<std::uint8_t> damaged = unlistedRecord(db, moved, db->layerTableId(), c.owner);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, damaged, L"read.krvdwg"), Acad::eOk) << errorText();
    EXPECT_EQ(refusalOf(read, moved.handle()), "no table of its kind holds it");
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const auto expectKept = [&](AcDbDatabase* in) {
      expectLayerKept(in, moved.handle().value(), L"Moved", lineId.handle().value());
      AcDbLayerTable* layers = nullptr;
      ASSERT_EQ(in->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
      EXPECT_TRUE(layers->has(idOf(in, other.handle().value())));
      layers->close();
    };
    expectKept(&read);
    expectCopiesReadAlike(&read, expectKept);
    expectEveryBinaryVersionReads(&read, expectKept);
  }
}

// A dimension style read after a text style that no table holds, naming
// it: the text style is kept as read before the dimension style links to
// it, so that its link gets its default in the reading as in every copy.
TEST_F(IoTest, ALinkToABinaryTableRecordKeptAsReadGetsItsDefaultInEveryCopy)
{
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* style = new AcDbTextStyleTableRecord;
  style->setName(L"Moved");
  AcDbObjectId styleId;
  ASSERT_EQ(styles->add(styleId, style), Acad::eOk);
  style->close();
  styles->close();
  AcDbDimStyleTable* dimensions = nullptr;
  ASSERT_EQ(db->getDimStyleTable(dimensions, AcDb::kForWrite), Acad::eOk);
  auto* dimension = new AcDbDimStyleTableRecord;
  dimension->setName(L"Naming");
  ASSERT_EQ(dimension->setDimtxsty(styleId), Acad::eOk);
  AcDbObjectId dimensionId;
  ASSERT_EQ(dimensions->add(dimensionId, dimension), Acad::eOk);
  dimension->close();
  dimensions->close();
  ASSERT_GT(dimensionId.handle().value(), styleId.handle().value());
  const std::vector<std::uint8_t> damaged = unlistedRecord(db, styleId, db->textStyleTableId(), db->layerTableId());
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, damaged, L"read.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(refusalOf(read, styleId.handle()), "no table of its kind holds it");
  const auto expectDefault = [&](AcDbDatabase* in) {
    AcDbDimStyleTableRecord* named = nullptr;
    ASSERT_EQ(acdbOpenObject(named, idOf(in, dimensionId.handle().value()), AcDb::kForRead), Acad::eOk);
    EXPECT_NE(named->dimtxsty(), idOf(in, styleId.handle().value()));
    named->close();
  };
  expectDefault(&read);
  expectCopiesReadAlike(&read, expectDefault);
  expectEveryBinaryVersionReads(&read, expectDefault);
}

// A DXF block whose record its reader refused (its flags no number, its
// record of no kind a table holds, its name taken or none) gets a new one,
// as the blocks of a file without block records do: named and placed as
// the block says, holding the block's entities, told once; the refused
// record is kept as read in no table, and the copies read alike.
TEST_F(IoTest, ADxfBlockWhoseRecordIsRefusedGetsANewOne)
{
  AcDbObjectId lineId;
  const AcDbObjectId blockId = addBlock(L"B", AcGePoint3d(1.5, 7.25, 3.5),
                                        new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0)), &lineId);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  // The record's groups up to its flags (the first "B" is the record's, in
  // the tables).
  const std::string record = "BLOCK_RECORD\n  5\n" + hexHandle(blockId) + "\n";
  const std::string flags = "\n  2\nB\n 70\n0\n";
  ASSERT_LT(text.find(flags), text.find("BLOCKS"));
  struct Case {
    const char* what;
    std::string from, to;
    std::string refusal;
  };
  const Case cases[] = {
      {"flags", flags, "\n  2\nB\n 70\nq1\n", "group 70 expects an integer"},
      {"record type", record, "BLOCK'_RECORD\n  5\n" + hexHandle(blockId) + "\n", "a record of no kind a table holds"},
      {"a name a record read before has", flags, "\n  2\n*model_space\n 70\n0\n", "its table has a record of its name"},
      {"no name", flags, "\n 70\n0\n", "a table record without a name"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string damaged = text;
    const std::size_t at = damaged.find(c.from);
    ASSERT_NE(at, std::string::npos);
    damaged.replace(at, c.from.size(), c.to);
    expectBlockBRead(damaged, lineId, "Reading: 1 block whose record was refused got a new one (the first: block ",
                     hexHandle(blockId) + " (AcDbProxyObject) (its record was refused: " + c.refusal,
                     [&](AcDbDatabase* read) {
                       const AcDbObjectId kept = idOf(read, blockId.handle().value());
                       ASSERT_NE(kept.objectClass(), nullptr);
                       EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyObject::desc()));
                     });
  }
}

// So does a space whose record its reader refuses: the space's block gets
// a live record of the space's name, holding the block's entities, and
// the drawing is read.
TEST_F(IoTest, ASpaceWhoseRecordIsRefusedGetsANewOne)
{
  const AcDbObjectId lineId = addToModelSpace(new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0)));
  AcDbObjectId paperLine;
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  auto* onPaper = new AcDbLine(AcGePoint3d(0.0, 1.0, 0.0), AcGePoint3d(1.0, 1.0, 0.0));
  ASSERT_EQ(paper->appendAcDbEntity(paperLine, onPaper), Acad::eOk);
  onPaper->close();
  paper->close();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  for (const char* space : {"*Model_Space", "*Paper_Space"}) {
    SCOPED_TRACE(space);
    const std::string flags = std::string("\n  2\n") + space + "\n 70\n0\n";
    const std::size_t at = text.find(flags);
    ASSERT_NE(at, std::string::npos);
    std::string damaged = text;
    damaged.replace(at, flags.size(), std::string("\n  2\n") + space + "\n 70\n32768\n");
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(plat::readDxf(&read, damaged, L"read.dxf"), Acad::eOk) << errorText();
    const std::string said = readingTold();
    EXPECT_NE(said.find("Reading: 1 block whose record was refused got a new one"), std::string::npos) << said;
    const auto expectSpaces = [&](AcDbDatabase* in) {
      EXPECT_EQ(plat::ownerOf(idOf(in, lineId.handle().value())), in->modelSpaceId());
      EXPECT_EQ(plat::ownerOf(idOf(in, paperLine.handle().value())), in->paperSpaceId());
    };
    expectSpaces(&read);
    expectCopiesReadAlike(&read, expectSpaces);
  }
}

// A DXF block whose record the file lacks (its record left out, or the
// whole table of block records under another name) gets one, as the blocks
// of a file without block records do: named and placed as the block says,
// holding the block's entities, told once, and the copies read alike.
TEST_F(IoTest, ADxfBlockWhoseRecordTheFileLacksGetsOne)
{
  AcDbObjectId lineId;
  const AcDbObjectId blockId = addBlock(L"B", AcGePoint3d(1.5, 7.25, 3.5),
                                        new AcDbLine(AcGePoint3d(0.0, 0.0, 0.0), AcGePoint3d(1.0, 0.0, 0.0)), &lineId);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::size_t record = text.find("  0\nBLOCK_RECORD\n  5\n" + hexHandle(blockId) + "\n");
  ASSERT_NE(record, std::string::npos);
  std::string withoutRecord = text;
  withoutRecord.erase(record, text.find("  0\n", record + 1) - record);
  std::string otherTable = text;
  const std::string blockRecords = "  0\nTABLE\n  2\nBLOCK_RECORD\n";
  const std::size_t table = otherTable.find(blockRecords);
  ASSERT_NE(table, std::string::npos);
  otherTable.replace(table, blockRecords.size(), "  0\nTABLE\n  2\nKRV_RECORDS\n");
  for (const auto& [what, damaged] : {std::make_pair("record left out", withoutRecord),
                                      std::make_pair("table of another name", otherTable)}) {
    SCOPED_TRACE(what);
    expectBlockBRead(damaged, lineId, "Reading: 1 block without a record in the file got one (the first: block ");
  }
}

// A DXF record of which what every entity files does not read (here a
// mark whose AcDbEntity marker is gone), which no proxy could hold as its
// common part and fields: it is kept whole, every group as read, in model or paper space as its record
// says, told, and the drawing opens; the DXF copy files the groups back as
// read and every copy refuses them alike. Its extended data, which the
// object takes as from any record, stays with it in every copy.
TEST_F(IoTest, ADxfRecordWhoseCommonPartDoesNotReadIsKeptWhole)
{
  auto* mark = new KrvIoMark();
  mark->label = L"in paper space";
  AcDbBlockTableRecord* paper = nullptr;
  ASSERT_EQ(acdbOpenObject(paper, db->paperSpaceId(), AcDb::kForWrite), Acad::eOk);
  AcDbObjectId paperMark;
  ASSERT_EQ(paper->appendAcDbEntity(paperMark, mark), Acad::eOk);
  mark->close();
  paper->close();
  auto* modelMark = new KrvIoMark();
  modelMark->label = L"in model space";
  const double at[3] = {1.0, 2.0, 3.0};
  resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"KRV_APP", AcDb::kDxfXdAsciiString, L"Wert",
                                AcDb::kDxfXdWorldXCoord, at, AcDb::kDxfXdInteger32, 70000,
                                AcDb::kDxfRegAppName, L"KRV_OTHER", AcDb::kDxfXdInteger16, 7, 0);
  ASSERT_EQ(modelMark->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  const AcDbObjectId markId = addToModelSpace(modelMark);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const auto withoutMarker = [&text](AcDbObjectId id) {
    const std::size_t at = text.find("  5\n" + hexHandle(id) + "\n");
    const std::size_t marker = text.find("100\nAcDbEntity\n", at);
    EXPECT_NE(marker, std::string::npos);
    std::string changed = text;
    changed.erase(marker, std::strlen("100\nAcDbEntity\n"));
    return changed;
  };
  struct Case {
    const char* what;
    std::string dxf;
    AcDbObjectId id;
    AcDbObjectId space;
    std::string told;
  };
  const Case cases[] = {
      {"model space", withoutMarker(markId), markId, db->modelSpaceId(),
       "KRV_IOMARK " + hexHandle(markId) + " was not read: Error: expected subclass marker AcDbEntity; kept as read"},
      {"paper space", withoutMarker(paperMark), paperMark, db->paperSpaceId(),
       "KRV_IOMARK " + hexHandle(paperMark) + " was not read: Error: expected subclass marker AcDbEntity; kept as read"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    ASSERT_NO_FATAL_FAILURE(readKeepingOne(&read, c.dxf, c.told));
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
    EXPECT_EQ(recordText(saved, c.id), recordText(c.dxf, c.id));
    const auto expectKept = [&](AcDbDatabase* in) {
      const AcDbObjectId kept = idOf(in, c.id.handle().value());
      ASSERT_NE(kept.objectClass(), nullptr);
      EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyEntity::desc()));
      EXPECT_EQ(plat::ownerOf(kept), c.space == db->modelSpaceId() ? in->modelSpaceId() : in->paperSpaceId());
      EXPECT_EQ(extendedDataOf(kept), c.id == markId ? extendedDataOf(markId) : "");
    };
    expectKept(&read);
    expectCopiesReadAlike(&read, expectKept);
    expectEveryBinaryVersionReads(&read, expectKept);
  }
  // A record kept with no groups at all, its handle and its extended data
  // alone: every copy carries the data all the same, the DXF copies of its
  // binary copies too.
  std::string bare = text;
  const std::string handle = "  5\n" + hexHandle(markId) + "\n";
  const std::size_t from = bare.find(handle) + handle.size();
  bare.erase(from, bare.find("1001\nKRV_APP\n", from) - from);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, bare, L"bare.dxf"), Acad::eOk) << errorText();
  const auto keepsData = [&](AcDbDatabase* in) {
    EXPECT_EQ(extendedDataOf(idOf(in, markId.handle().value())), extendedDataOf(markId));
  };
  expectCopiesReadAlike(&read, keepsData);
  expectEveryBinaryVersionReads(&read, [&](AcDbDatabase* in) {
    keepsData(in);
    expectCopiesReadAlike(in, keepsData);
  });
}

// A record whose extended data no object could hold (a brace that is none,
// a value kept as its text) is kept whole as read, that data among its
// groups, whatever else it holds: its whole record, one kept whole already,
// one of no groups (filed to DXF as a binary record of no bytes, the data
// after it). Every copy keeps it so, and the drawing is read on.
TEST_F(IoTest, ARecordWhoseExtendedDataNoObjectCouldHoldIsKeptWhole)
{
  auto* mark = new KrvIoMark();
  mark->label = L"with data";
  resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"KRV_APP", AcDb::kDxfXdAsciiString, L"Wert",
                                AcDb::kDxfXdInteger16, 7, 0);
  ASSERT_EQ(mark->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  const AcDbObjectId markId = addToModelSpace(mark);
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string handle = "  5\n" + hexHandle(markId) + "\n";
  const std::size_t record = text.find(handle) + handle.size();
  const std::string good = "1070\n7\n";
  ASSERT_NE(text.find(good, record), std::string::npos);
  std::string whole = text;
  whole.erase(whole.find("100\nAcDbEntity\n", record), std::strlen("100\nAcDbEntity\n"));
  std::string bare = text;
  bare.erase(record, bare.find("1001\nKRV_APP\n", record) - record);
  const std::string brace = good + "1002\n(\n";
  const std::string said = "KRV_IOMARK " + hexHandle(markId) + " was not read: ";
  struct Case {
    const char* what;
    std::string dxf;
    std::string told;
  };
  const Case cases[] = {
      {"its whole record", replaced(text, good, brace), said + "its extended data does not read; kept as read"},
      {"kept whole", replaced(whole, good, brace), said + "Error: expected subclass marker AcDbEntity; kept as read"},
      {"a value kept as its text", replaced(text, good, "1070\nseven\n"), "group 1070 expects"},
      {"of no groups", replaced(bare, good, brace), said + "Error: expected subclass marker AcDbEntity; kept as read"},
  };
  const auto recordOf = [&](const std::string& dxf) { return recordText(dxf, markId); };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    ASSERT_NO_FATAL_FAILURE(readKeepingOne(&read, c.dxf, c.told));
    // Kept as read: its DXF copy's record is the one read, whichever copy
    // it is made from.
    const auto expectKept = [&](AcDbDatabase* in) {
      const AcDbObjectId kept = idOf(in, markId.handle().value());
      ASSERT_NE(kept.objectClass(), nullptr);
      EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyEntity::desc()));
      EXPECT_EQ(plat::ownerOf(kept), in->modelSpaceId());
      EXPECT_EQ(extendedDataOf(kept), "");
      std::string saved;
      ASSERT_EQ(plat::writeDxf(in, saved), Acad::eOk);
      EXPECT_EQ(recordOf(saved), recordOf(c.dxf));
    };
    expectKept(&read);
    expectCopiesReadAlike(&read, expectKept);
    expectEveryBinaryVersionReads(&read, [&](AcDbDatabase* in) {
      expectKept(in);
      expectCopiesReadAlike(in, expectKept);
    });
  }
  // A record of no groups whose data reads is filed to DXF as a binary
  // record of no bytes, the data after it: that data made one no object
  // could hold is kept as the record's groups, which its copies keep.
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, bare, L"bare.dxf"), Acad::eOk) << errorText();
  std::string saved;
  ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
  ASSERT_NE(recordOf(saved).find("KrvBinaryRecord"), std::string::npos) << recordOf(saved);
  AcDbDatabase again(false);
  ASSERT_EQ(plat::readDxf(&again, replaced(saved, good, brace), L"again.dxf"), Acad::eOk) << errorText();
  std::string first;
  ASSERT_EQ(plat::writeDxf(&again, first), Acad::eOk);
  EXPECT_NE(recordOf(first).find("1002\n("), std::string::npos) << recordOf(first);
  const auto keptAsFirst = [&](AcDbDatabase* in) {
    EXPECT_EQ(extendedDataOf(idOf(in, markId.handle().value())), "");
    std::string saved;
    ASSERT_EQ(plat::writeDxf(in, saved), Acad::eOk);
    EXPECT_EQ(recordOf(saved), recordOf(first));
  };
  keptAsFirst(&again);
  expectCopiesReadAlike(&again, keptAsFirst);
  expectEveryBinaryVersionReads(&again, [&](AcDbDatabase* in) {
    keptAsFirst(in);
    expectCopiesReadAlike(in, keptAsFirst);
  });
}

// A binary record's extended data under an application without a name is
// none an object could hold, as a DXF record's is: the record is kept as
// read and told, the drawing is read on, and every copy keeps it so.
TEST_F(IoTest, ABinaryRecordsExtendedDataOfAnApplicationWithoutANameIsKeptAsRead)
{
  auto* mark = new KrvIoMark();
  mark->label = L"with data";
  resbuf* xdata = acutBuildList(AcDb::kDxfRegAppName, L"KRV_APP", AcDb::kDxfXdAsciiString, L"Wert", 0);
  ASSERT_EQ(mark->setXData(xdata), Acad::eOk);
  acutRelRb(xdata);
  const AcDbObjectId markId = addToModelSpace(mark);
  const AcDbObjectId lineId = addToModelSpace(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0)));
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  // The name's first unit made a null: the name read is empty.
  const std::uint8_t name[] = {17, 7, 0, 0, 0, 'K', 0, 'R', 0, 'V', 0, '_', 0};
  const auto at = std::search(bytes.begin(), bytes.end(), std::begin(name), std::end(name));
  ASSERT_NE(at, bytes.end());
  at[5] = 0;
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bytes, L"apps.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("object " + hexHandle(markId) + " (KrvIoMark)"),
            std::string::npos);
  const auto expectKept = [&](AcDbDatabase* in) {
    const AcDbObjectId kept = idOf(in, markId.handle().value());
    ASSERT_NE(kept.objectClass(), nullptr);
    EXPECT_TRUE(kept.objectClass()->isDerivedFrom(AcDbProxyEntity::desc()));
    EXPECT_EQ(plat::ownerOf(kept), in->modelSpaceId());
    EXPECT_FALSE(idOf(in, lineId.handle().value()).isNull());
  };
  expectKept(&read);
  expectCopiesReadAlike(&read, expectKept);
}
