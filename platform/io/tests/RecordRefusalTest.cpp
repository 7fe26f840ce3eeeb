// A record is refused whatever its reader does after a part of it was
// refused, and a binary record is read to its end, as a DXF one is: items
// left after its reader returns refuse it. A record refused for damaged
// data keeps that data as it was, so that every copy refuses it alike.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/cmcolor.h"
#include "db/dbline.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "filer/itemstream.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

#include <memory>

namespace {

constexpr Adesk::UInt32 kNoPackedColour = 0xFFFFFFFFu;

std::uint32_t wordAt(const std::vector<std::uint8_t>& file, std::size_t at)
{
  return static_cast<std::uint32_t>(file[at] | file[at + 1] << 8 | file[at + 2] << 16 |
                                    static_cast<std::uint32_t>(file[at + 3]) << 24);
}

void putWord(std::vector<std::uint8_t>& file, std::size_t at, std::uint32_t word)
{
  for (int k = 0; k < 4; ++k)
    file[at + k] = static_cast<std::uint8_t>(word >> (8 * k));
}

// The place of the record of `handle` (its length, then its items, the
// first a Handle item of its handle) in a drawing of format version 1 (its
// records one after the other); npos where no record has it.
std::size_t recordAt(const std::vector<std::uint8_t>& file, std::uint64_t handle)
{
  std::size_t at = 12;
  at += 4 + wordAt(file, at);  // the header
  at += 4 + wordAt(file, at);  // the classes
  const std::uint32_t records = wordAt(file, at);
  at += 4;
  for (std::uint32_t i = 0; i < records && at + 13 <= file.size(); ++i) {
    std::uint64_t first = 0;
    for (int k = 0; k < 8; ++k)
      first |= static_cast<std::uint64_t>(file[at + 5 + k]) << (8 * k);
    if (file[at + 4] == static_cast<std::uint8_t>(plat::ItemTag::Handle) && first == handle)
      return at;
    at += 4 + wordAt(file, at);
  }
  return std::string::npos;
}

// The bytes of the record of `handle` after its length; empty where no
// record has it.
std::vector<std::uint8_t> recordOf(const std::vector<std::uint8_t>& file, std::uint64_t handle)
{
  const std::size_t at = recordAt(file, handle);
  if (at == std::string::npos)
    return {};
  const auto begin = file.begin() + static_cast<std::ptrdiff_t>(at + 4);
  return std::vector<std::uint8_t>(begin, begin + wordAt(file, at));
}

// The last `cut` bytes of the record of `handle` replaced by `bytes`;
// false where no record has it.
bool changeRecordEnd(std::vector<std::uint8_t>& file, std::uint64_t handle, std::size_t cut,
                     const std::vector<std::uint8_t>& bytes)
{
  const std::size_t at = recordAt(file, handle);
  if (at == std::string::npos)
    return false;
  const std::uint32_t length = wordAt(file, at);
  const auto end = file.begin() + static_cast<std::ptrdiff_t>(at + 4 + length);
  file.insert(file.erase(end - static_cast<std::ptrdiff_t>(cut), end), bytes.begin(), bytes.end());
  putWord(file, at, static_cast<std::uint32_t>(length - cut + bytes.size()));
  return true;
}

// An Int32 item appended to the record of `handle` in a drawing of format
// version 1; false where no record has it.
bool appendItemToRecord(std::vector<std::uint8_t>& file, std::uint64_t handle)
{
  return changeRecordEnd(file, handle, 0, {static_cast<std::uint8_t>(plat::ItemTag::Int32), 99, 0, 0, 0});
}

}  // namespace

// An entity whose reader reads on whatever its entity part answers, as a
// careless module's reader does, and answers eOk. Its writer can file its
// entity part with a colour that is no packed colour, and one item more
// after its own value.
class KrvIoReadsOn : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoReadsOn);
  Adesk::Int32 value = 7;
  bool badColour = false;
  bool extraItem = false;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    if (!badColour) {
      AcDbEntity::dwgOutFields(filer);
    } else {
      // The entity part as it is filed, its colour changed.
      AcDbObject::dwgOutFields(filer);
      filer->writeHardPointerId(layerId());
      filer->writeUInt32(kNoPackedColour);
      filer->writeHardPointerId(linetypeId());
      filer->writeDouble(1.0);
      filer->writeInt16(static_cast<Adesk::Int16>(AcDb::kLnWtByLayer));
      filer->writeInt16(0);
      filer->writeHardPointerId(materialId());
    }
    filer->writeInt32(value);
    if (extraItem)
      filer->writeInt32(99);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    AcDbEntity::dwgInFields(filer);  // its answer left unheard
    filer->readInt32(&value);
    return Acad::eOk;
  }
};

ACRX_DXF_DEFINE_MEMBERS(KrvIoReadsOn, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOREADSON,
                        KrvIoTests)

TEST_F(IoTest, ARecordWhosePartWasRefusedOrThatHasItemsLeftIsRefused)
{
  KrvIoReadsOn::rxInit();
  ASSERT_FALSE(plat::isPackedColor(kNoPackedColour));
  struct Case {
    const char* what;
    bool badColour;
    bool extraItem;
    bool line;  // a host line with an item after its fields instead
    const char* message;
  };
  const Case cases[] = {
      {"its entity part refused for its colour", true, false, false, "its reader refused it"},
      {"an item after its last field", false, true, false, "(Int32) is left after the record's last field"},
      {"a line with an item after its last field", false, false, true, "(Int32) is left after the record's last field"},
      {"whole", false, false, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase source(true);
    AcDbObjectId id;
    AcDbHandle handle;
    {
      AcDbBlockTable* blocks = nullptr;
      ASSERT_EQ(source.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
      AcDbBlockTableRecord* space = nullptr;
      ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
      blocks->close();
      auto* entity = new KrvIoReadsOn();
      entity->badColour = c.badColour;
      entity->extraItem = c.extraItem;
      ASSERT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
      entity->close();
      space->close();
      handle = id.handle();
    }
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&source, binary), Acad::eOk);
    if (c.line) {
      // A drawing of a line whose record holds one item more.
      AcDbDatabase withLine(true);
      AcDbObjectId lineId;
      {
        AcDbBlockTable* blocks = nullptr;
        ASSERT_EQ(withLine.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        ASSERT_EQ(blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
        blocks->close();
        auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 2, 0));
        ASSERT_EQ(space->appendAcDbEntity(lineId, line), Acad::eOk);
        line->close();
        space->close();
      }
      ASSERT_EQ(plat::writeBinaryDrawing(&withLine, binary), Acad::eOk);
      handle = lineId.handle();
      ASSERT_TRUE(appendItemToRecord(binary, handle.value()));
    }
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readBinaryDrawing(&read, binary, L"refusal.krvdwg");
    if (c.message == nullptr) {
      EXPECT_EQ(es, Acad::eOk) << errorText();
      continue;
    }
    // Refused, naming the object and why, and kept as read: the drawing
    // opens, and the object is no longer of its class (a proxy keeps the
    // record).
    ASSERT_EQ(es, Acad::eOk) << errorText();
    const plat::IoError& error = plat::lastIoError();
    ASSERT_EQ(error.kept.size(), 1u);
    const std::string kept = plat::toUtf8(error.keptText(0));
    ACHAR hex[32] = {};
    handle.getIntoAsciiBuffer(hex);
    EXPECT_NE(kept.find("object " + plat::toUtf8(hex) + " ("), std::string::npos) << kept;
    EXPECT_NE(kept.find(c.message), std::string::npos) << kept;
    AcDbObjectId readId;
    ASSERT_EQ(read.getAcDbObjectId(readId, false, handle), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, readId, AcDb::kForRead, true), Acad::eOk);
    EXPECT_TRUE(object->isAProxy());
    object->close();
  }
}

namespace {

// Why the reader kept the object of `handle` as read; "(none)" for an
// object read by its class or not there.
std::string refusalOf(AcDbDatabase& db, AcDbHandle handle)
{
  AcDbObjectId id;
  AcDbObject* object = nullptr;
  if (db.getAcDbObjectId(id, false, handle) != Acad::eOk || acdbOpenObject(object, id, AcDb::kForRead, true) != Acad::eOk)
    return "(none)";
  const plat::db::ProxyData* data = plat::db::proxyDataOf(object);
  const std::string refused = data != nullptr ? plat::toUtf8(data->refused) : "(none)";
  object->close();
  return refused;
}

// The text with the number of each item it names left out: a DXF copy
// carries the record without the items that frame it in a binary file, so
// that its items are counted from the record's own fields.
std::string withoutItemNumbers(std::string text)
{
  for (std::size_t at = text.find("item "); at != std::string::npos; at = text.find("item ", at + 5)) {
    std::size_t end = at + 5;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9')
      ++end;
    text.replace(at + 5, end - at - 5, "N");
  }
  return text;
}

}  // namespace

// A record refused for bytes its reader could not read, or left after its
// last field, keeps them as they were: its copy in either format, and the
// binary record a DXF copy carries, reopen to the same refusal, and every
// save writes the record's bytes back as they were.
TEST_F(IoTest, ARecordRefusedForDamagedItemsKeepsThemSoThatEveryCopyRefusesItAlike)
{
  KrvIoReadsOn::rxInit();
  const auto tag = [](plat::ItemTag t) { return static_cast<std::uint8_t>(t); };
  struct Case {
    const char* what;
    std::size_t cut;  // bytes taken off the record's end
    std::vector<std::uint8_t> end;
    const char* message;
    std::size_t keep = 0;  // else the record's first bytes kept, the rest cut
  };
  // The items that frame a record (handle, owner, class, erased, kept DXF
  // groups) and the first of what every object files (its reactor count).
  constexpr std::size_t kFramingAndOneItem = 9 + 9 + 5 + 2 + 5 + 5;
  const Case cases[] = {
      {"an item of no kind after its last field", 0, {0xEE, 1, 2, 3},
       "(damaged data) is left after the record's last field"},
      {"a text counted past the record's end after its last field", 0, {tag(plat::ItemTag::String), 0x10, 0, 0, 0, 'a', 0},
       "(damaged data) is left after the record's last field"},
      {"its last field cut short", 5, {tag(plat::ItemTag::Int32), 7, 0}, "expected Int32, found damaged data"},
      // No place of the record then holds what every object files: the
      // record is kept whole as its items and the bytes after them.
      {"an item of no kind inside what every object files", 0, {0xEE, 1, 2, 3}, "found damaged data",
       kFramingAndOneItem},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase source(true);
    AcDbHandle handle;
    {
      AcDbBlockTableRecord* space = nullptr;
      ASSERT_EQ(acdbOpenObject(space, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
      AcDbObjectId id;
      auto* entity = new KrvIoReadsOn();
      ASSERT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
      entity->close();
      space->close();
      handle = id.handle();
    }
    std::vector<std::uint8_t> damaged;
    ASSERT_EQ(plat::writeBinaryDrawing(&source, damaged), Acad::eOk);
    const std::size_t cut = c.keep != 0 ? recordOf(damaged, handle.value()).size() - c.keep : c.cut;
    ASSERT_TRUE(changeRecordEnd(damaged, handle.value(), cut, c.end));
    const std::vector<std::uint8_t> record = recordOf(damaged, handle.value());

    AcDbDatabase first(false);
    ASSERT_EQ(plat::readBinaryDrawing(&first, damaged, L"damaged.krvdwg"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    const std::string refusal = refusalOf(first, handle);
    EXPECT_NE(refusal.find(c.message), std::string::npos) << refusal;
    {
      // A copy made in memory carries the damage too.
      AcDbObjectId id;
      AcDbObject* kept = nullptr;
      ASSERT_EQ(first.getAcDbObjectId(id, false, handle), Acad::eOk);
      ASSERT_EQ(acdbOpenObject(kept, id, AcDb::kForRead, true), Acad::eOk);
      std::unique_ptr<AcRxObject> copied(kept->clone());
      const plat::db::ProxyData* data = plat::db::proxyDataOf(kept);
      const plat::db::ProxyData* copy = plat::db::proxyDataOf(AcDbObject::cast(copied.get()));
      ASSERT_NE(data, nullptr);
      ASSERT_NE(copy, nullptr);
      EXPECT_FALSE(data->damaged.empty());
      EXPECT_EQ(copy->damaged, data->damaged);
      kept->close();
    }

    for (const bool dxf : {true, false}) {
      SCOPED_TRACE(dxf ? "its DXF copy" : "its binary copy");
      std::string text;
      std::vector<std::uint8_t> bytes;
      ASSERT_EQ(dxf ? plat::writeDxf(&first, text) : plat::writeBinaryDrawing(&first, bytes), Acad::eOk);
      AcDbDatabase copy(false);
      ASSERT_EQ(dxf ? plat::readDxf(&copy, text, L"copy.dxf") : plat::readBinaryDrawing(&copy, bytes, L"copy.krvdwg"),
                Acad::eOk)
          << errorText();
      ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
      const std::string line = withoutItemNumbers(plat::toUtf8(plat::lastIoError().keptText(0)));
      EXPECT_NE(line.find("was not read: " + withoutItemNumbers(refusal) + "; kept as read"), std::string::npos)
          << line;
      if (dxf)
        EXPECT_EQ(withoutItemNumbers(refusalOf(copy, handle)), withoutItemNumbers(refusal));
      else
        EXPECT_EQ(refusalOf(copy, handle), refusal);
      std::vector<std::uint8_t> saved;
      ASSERT_EQ(plat::writeBinaryDrawing(&copy, saved), Acad::eOk);
      EXPECT_EQ(recordOf(saved, handle.value()), record);
    }
  }
}

// An entity whose readers leave work for the rest of the drawing, as an
// older record that its reader turns into other objects does: each read
// that leaves it counts once the work runs.
class KrvIoConverts : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KrvIoConverts);
  static int conversions;
  Adesk::Int32 value = 7;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    AcDbEntity::dwgOutFields(filer);
    filer->writeInt32(value);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    AcDbEntity::dwgInFields(filer);
    filer->readInt32(&value);
    if (filer->filerStatus() == Acad::eOk)
      plat::whenRecordIsTaken(this, [] { ++conversions; });
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    AcDbEntity::dxfOutFields(filer);
    filer->writeInt32(AcDb::kDxfInt32, value);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    AcDbEntity::dxfInFields(filer);
    resbuf rb;
    if (filer->readResBuf(&rb) != Acad::eOk || rb.restype != AcDb::kDxfInt32)
      return filer->setError(Acad::eDxfReadFailed, L"no value");
    value = rb.resval.rlong;
    plat::whenRecordIsTaken(this, [] { ++conversions; });
    return filer->filerStatus();
  }
};

int KrvIoConverts::conversions = 0;

ACRX_DXF_DEFINE_MEMBERS(KrvIoConverts, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, KRV_IOCONVERTS,
                        KrvIoTests)

// The work a record's reader leaves for other objects runs once the reading
// takes the record, and never for one it refuses and keeps as read for an
// item or a group left after its last field (found once the reader has
// returned), in either format; outside a reading it runs at once.
TEST_F(IoTest, WorkAReaderLeavesForOtherObjectsRunsOnlyForARecordTakenWhole)
{
  KrvIoConverts::rxInit();
  AcDbDatabase source(true);
  AcDbHandle handle;
  {
    AcDbBlockTableRecord* space = nullptr;
    ASSERT_EQ(acdbOpenObject(space, source.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* entity = new KrvIoConverts();
    ASSERT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    handle = id.handle();
  }
  std::vector<std::uint8_t> whole, itemLeft;
  ASSERT_EQ(plat::writeBinaryDrawing(&source, whole), Acad::eOk);
  itemLeft = whole;
  ASSERT_TRUE(appendItemToRecord(itemLeft, handle.value()));
  std::string dxf, groupLeft;
  ASSERT_EQ(plat::writeDxf(&source, dxf), Acad::eOk);
  {
    // A group after the record's value, its last.
    const std::size_t record = dxf.find("\nKRV_IOCONVERTS\n", dxf.find("\nENTITIES\n"));
    ASSERT_NE(record, std::string::npos);
    const std::size_t value = dxf.find("\n 90\n", record);
    ASSERT_NE(value, std::string::npos);
    const std::size_t after = dxf.find('\n', value + 5);
    groupLeft = dxf;
    groupLeft.insert(after + 1, " 90\n99\n");
  }
  struct Case {
    const char* what;
    std::function<Acad::ErrorStatus(AcDbDatabase*)> read;
    bool taken;
  };
  const Case cases[] = {
      {"binary, whole", [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, whole, L"whole.krvdwg"); }, true},
      {"binary, an item left", [&](AcDbDatabase* d) { return plat::readBinaryDrawing(d, itemLeft, L"left.krvdwg"); },
       false},
      {"DXF, whole", [&](AcDbDatabase* d) { return plat::readDxf(d, dxf, L"whole.dxf"); }, true},
      {"DXF, a group left", [&](AcDbDatabase* d) { return plat::readDxf(d, groupLeft, L"left.dxf"); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KrvIoConverts::conversions = 0;
    AcDbDatabase read(false);
    ASSERT_EQ(c.read(&read), Acad::eOk) << errorText();
    EXPECT_EQ(KrvIoConverts::conversions, c.taken ? 1 : 0);
    EXPECT_EQ(refusalOf(read, handle) == "(none)", c.taken) << refusalOf(read, handle);
  }

  // A copy made in memory is read by no file reader: its work runs at once.
  KrvIoConverts::conversions = 0;
  AcDbObjectId id;
  AcDbObject* object = nullptr;
  ASSERT_EQ(source.getAcDbObjectId(id, false, handle), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
  std::unique_ptr<AcRxObject> copied(object->clone());
  object->close();
  EXPECT_EQ(KrvIoConverts::conversions, 1);
}
