// A record is refused whatever its reader does after a part of it was
// refused, and a binary record is read to its end, as a DXF one is: items
// left after its reader returns refuse it.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/cmcolor.h"
#include "db/dbline.h"
#include "db/dbsymtb.h"
#include "filer/dwgfiler.h"
#include "filer/itemstream.h"
#include "rx/rxboiler.h"
#include "win/codepage.h"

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

// An Int32 item appended to the record of `handle` in a drawing of format
// version 1 (its records one after the other, each a length and its items,
// the first a Handle item of its handle); false where no record has it.
bool appendItemToRecord(std::vector<std::uint8_t>& file, std::uint64_t handle)
{
  std::size_t at = 12;
  at += 4 + wordAt(file, at);  // the header
  at += 4 + wordAt(file, at);  // the classes
  const std::uint32_t records = wordAt(file, at);
  at += 4;
  for (std::uint32_t i = 0; i < records && at + 4 <= file.size(); ++i) {
    const std::uint32_t length = wordAt(file, at);
    std::uint64_t first = 0;
    for (int k = 0; k < 8; ++k)
      first |= static_cast<std::uint64_t>(file[at + 5 + k]) << (8 * k);
    if (file[at + 4] == static_cast<std::uint8_t>(plat::ItemTag::Handle) && first == handle) {
      const std::uint8_t item[] = {static_cast<std::uint8_t>(plat::ItemTag::Int32), 99, 0, 0, 0};
      file.insert(file.begin() + static_cast<std::ptrdiff_t>(at + 4 + length), std::begin(item), std::end(item));
      putWord(file, at, length + sizeof item);
      return true;
    }
    at += 4 + length;
  }
  return false;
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
