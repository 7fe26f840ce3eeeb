// The rules every module's record is read by, over the records of every
// module class the building holds, with every module loaded: a record with
// an item left after its last field is refused; one whose entity part is
// refused is refused whatever its own reader does next; a version below
// zero is newer wherever the largest version is.
#include "attackchecks.h"
#include "binaryrecords.h"

#include "hostdocument.h"
#include "krv_bindir.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbobject.h"
#include "db/dbopen.h"
#include "filer/itemstream.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

std::vector<std::uint8_t> building()
{
  const char* sourceDir = std::getenv("KRV_SOURCE_DIR");
  const std::string path = std::string(sourceDir ? sourceDir : KRV_SOURCE_DIR_DEFAULT) + "/samples/building.krvdwg";
  std::ifstream in(path, std::ios::binary);
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// How a changed drawing read: refused at the record (its message naming
// the record's handle, the drawing refused or the object kept as a proxy),
// or read with the object a proxy without a word, as a newer record is.
struct Reading {
  bool opened = false;
  bool proxy = false;  // the object of the handle
  std::string message;
};

Reading readChanged(const std::vector<std::uint8_t>& file, std::uint64_t handle)
{
  Reading r;
  plat::messageSink().clear();
  {
    // Read as the host reads a drawing it opens: the working one.
    cadhost::HostDocument document(std::make_unique<AcDbDatabase>(false), L"rules");
    document.opened();
    AcDbDatabase* db = document.database();
    r.opened = plat::readBinaryDrawing(db, file, L"rules.krvdwg") == Acad::eOk;
    // What the read told: its fault, or each record it kept as read.
    const plat::IoError& error = plat::lastIoError();
    r.message = plat::toUtf8(error.message);
    for (std::size_t i = 0; i < error.kept.size(); ++i) r.message += "\n" + plat::toUtf8(error.keptText(i));
    AcDbObjectId id;
    AcDbObject* object = nullptr;
    if (db->getAcDbObjectId(id, false, AcDbHandle(handle)) == Acad::eOk &&
        acdbOpenObject(object, id, AcDb::kForRead, true) == Acad::eOk) {
      r.proxy = object->isAProxy();
      object->close();
    }
    document.close();
  }
  plat::messageSink().clear();
  return r;
}

std::string hex(std::uint64_t value)
{
  char text[32];
  std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(value));
  return text;
}

// The file with the items [first, last) of the record of `handle` replaced
// by `items`; false where the file does not change.
bool changed(std::vector<std::uint8_t>& file, std::uint64_t handle, std::size_t first, std::size_t last,
             const plat::ItemStream& items)
{
  return krvfuzz::changeBinaryRecords(file, [&](std::vector<std::uint8_t>& v1) {
    krvfuzz::BinaryScan scan;
    if (!krvfuzz::scanBinary(v1, scan)) return false;
    for (const krvfuzz::BinaryRecord& record : scan.records)
      if (record.handle == handle) {
        krvfuzz::replaceRecordItems(v1, record, first, last, items);
        return true;
      }
    return false;
  });
}

class RecordRules : public ::testing::Test {
protected:
  static void SetUpTestSuite()
  {
    krvfuzz::prepareChecks(plat::fromUtf8(krv::test::binDir()));
    s_file = new std::vector<std::uint8_t>(building());
    std::vector<std::uint8_t> v1 = *s_file;
    krvfuzz::changeBinaryRecords(v1, [](std::vector<std::uint8_t>& laidOut) {
      s_v1 = new std::vector<std::uint8_t>(laidOut);
      return false;
    });
    ASSERT_NE(s_v1, nullptr);
    s_scan = new krvfuzz::BinaryScan;
    ASSERT_TRUE(krvfuzz::scanBinary(*s_v1, *s_scan));
  }

  // The first record of every module class, by class name.
  static std::map<std::wstring, krvfuzz::BinaryRecord> firstOfEveryModuleClass(bool entitiesOnly)
  {
    std::map<std::wstring, krvfuzz::BinaryRecord> first;
    for (const krvfuzz::BinaryRecord& record : s_scan->records)
      if (s_scan->isModule(record) && (!entitiesOnly || s_scan->isEntity(record)))
        first.emplace(s_scan->classOf(record)->name, record);
    return first;
  }

  static std::vector<std::uint8_t>* s_file;
  static std::vector<std::uint8_t>* s_v1;
  static krvfuzz::BinaryScan* s_scan;
};

std::vector<std::uint8_t>* RecordRules::s_file = nullptr;
std::vector<std::uint8_t>* RecordRules::s_v1 = nullptr;
krvfuzz::BinaryScan* RecordRules::s_scan = nullptr;

TEST_F(RecordRules, ARecordWithAnItemAfterItsLastFieldIsRefused)
{
  const auto classes = firstOfEveryModuleClass(false);
  ASSERT_GT(classes.size(), 80u);
  std::vector<std::string> read;
  for (const auto& [name, record] : classes) {
    plat::ItemStream extra;
    extra.putInt32(7);
    std::vector<std::uint8_t> file = *s_file;
    ASSERT_TRUE(changed(file, record.handle, record.items, record.items, extra)) << plat::toUtf8(name);
    const Reading r = readChanged(file, record.handle);
    const bool refused = (!r.opened || r.proxy) && r.message.find(hex(record.handle)) != std::string::npos &&
                         r.message.find("is left after the record's last field") != std::string::npos;
    if (!refused) read.push_back(plat::toUtf8(name) + " (" + r.message + ")");
  }
  EXPECT_TRUE(read.empty()) << read.size() << " classes read an item left after their last field, e.g. "
                            << read.front();
}

TEST_F(RecordRules, AnEntityWhoseEntityPartIsRefusedIsRefused)
{
  // The entity part follows the object's (its extended data among it):
  // its layer, then its colour.
  const auto classes = firstOfEveryModuleClass(true);
  std::vector<std::string> read;
  std::size_t tried = 0;
  for (const auto& [name, record] : classes) {
    const std::size_t from = krvfuzz::ownFieldsOf(*s_v1, record);
    std::size_t colour = 0;
    plat::ItemTag last = plat::ItemTag::Int8;
    krvfuzz::forEachItem(*s_v1, record, from, [&](std::size_t item, plat::ItemTag t, plat::ItemStream&) {
      if (colour == 0 && last == plat::ItemTag::HardPointerId && t == plat::ItemTag::UInt32) colour = item;
      last = t;
    });
    if (colour == 0) continue;
    ++tried;
    plat::ItemStream noColour;
    noColour.putUInt32(0xFFFFFFFFu);
    std::vector<std::uint8_t> file = *s_file;
    ASSERT_TRUE(changed(file, record.handle, colour, colour + 1, noColour)) << plat::toUtf8(name);
    const Reading r = readChanged(file, record.handle);
    if (r.opened && !r.proxy) read.push_back(plat::toUtf8(name));
  }
  EXPECT_GT(tried, 60u);
  EXPECT_TRUE(read.empty()) << read.size() << " entity classes read on after their entity part was refused, e.g. "
                            << read.front();
}

TEST_F(RecordRules, AVersionBelowZeroIsNewerWhereverTheLargestIs)
{
  // Among the first signed integers of each class's own fields, those whose
  // largest value makes the record a proxy without a word are versions:
  // each of them below zero does the same.
  constexpr std::size_t kItemsLooked = 12;
  const auto classes = firstOfEveryModuleClass(false);
  std::vector<std::string> older;
  std::set<std::wstring> versioned;
  for (const auto& [name, record] : classes) {
    const std::size_t from = krvfuzz::ownFieldsOf(*s_v1, record);
    std::vector<std::pair<std::size_t, plat::ItemTag>> integers;
    krvfuzz::forEachItem(*s_v1, record, from, [&](std::size_t item, plat::ItemTag tag, plat::ItemStream&) {
      if (item < from + kItemsLooked && (tag == plat::ItemTag::Int16 || tag == plat::ItemTag::Int32))
        integers.emplace_back(item, tag);
    });
    for (const auto& [item, tag] : integers) {
      const auto readWith = [&](std::int64_t value) {
        plat::ItemStream one;
        if (tag == plat::ItemTag::Int16)
          one.putInt16(static_cast<std::int16_t>(value));
        else
          one.putInt32(static_cast<std::int32_t>(value));
        std::vector<std::uint8_t> file = *s_file;
        EXPECT_TRUE(changed(file, record.handle, item, item + 1, one));
        return readChanged(file, record.handle);
      };
      const Reading largest = readWith(tag == plat::ItemTag::Int16 ? 0x7FFF : 0x7FFFFFFF);
      if (!largest.opened || !largest.proxy || !largest.message.empty()) continue;
      versioned.insert(name);
      const Reading negative = readWith(-1);
      if (!negative.opened || !negative.proxy || !negative.message.empty())
        older.push_back(plat::toUtf8(name) + " item " + std::to_string(item) +
                        (negative.message.empty() ? std::string() : " (" + negative.message + ")"));
    }
  }
  EXPECT_GT(versioned.size(), 40u);
  EXPECT_TRUE(older.empty()) << older.size() << " versions read a version below zero as older, e.g. "
                             << older.front();
}

}  // namespace
