#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbaudit.h"
#include "db/dbdict.h"
#include "db/dbopen.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "win/codepage.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Offsets of the length fields of the records of a binary drawing.
struct Layout {
  std::size_t count = 0;  // of the object count
  std::vector<std::size_t> records;
};

std::uint32_t load32(const std::vector<std::uint8_t>& b, std::size_t at)
{
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

void store32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

Layout layoutOf(const std::vector<std::uint8_t>& b)
{
  Layout l;
  std::size_t at = 12;
  at += 4 + load32(b, at);  // header
  at += 4 + load32(b, at);  // classes
  l.count = at;
  const std::uint32_t n = load32(b, at);
  at += 4;
  for (std::uint32_t i = 0; i < n; ++i) {
    l.records.push_back(at);
    at += 4 + load32(b, at);
  }
  return l;
}

// Record items: the handle at +5 (after the length and the tag), the owner
// at +14, the class index at +23.
std::uint64_t load64(const std::vector<std::uint8_t>& b, std::size_t at)
{
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i)
    v |= static_cast<std::uint64_t>(b[at + i]) << (8 * i);
  return v;
}

void store64(std::vector<std::uint8_t>& b, std::size_t at, std::uint64_t v)
{
  for (int i = 0; i < 8; ++i)
    b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

TEST_F(IoTest, DamagedBinaryFilesGiveOneErrorNamingTheFileAndTheByte)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> good;
  ASSERT_EQ(plat::writeBinaryDrawing(db, good), Acad::eOk);
  const Layout layout = layoutOf(good);
  ASSERT_GT(layout.records.size(), 10u);
  const std::size_t first = layout.records[0];
  const std::size_t second = layout.records[1];

  struct Case {
    const char* what;
    std::function<void(std::vector<std::uint8_t>&)> damage;
    std::string expected;  // part of the error text
  };
  const std::vector<Case> cases = {
      {"magic", [](auto& b) { b[0] = 'X'; }, "bad.krvdwg: byte 0: not a binary drawing file"},
      {"newer format", [](auto& b) { b[8] = 4; }, "byte 8: format version 4 is not one this program reads"},
      {"huge object count", [&](auto& b) { store32(b, layout.count, 0xFFFFFFFFu); },
       "byte " + std::to_string(layout.count) + ": object count 4294967295 exceeds"},
      {"record past the end", [&](auto& b) { store32(b, second, 0x7FFFFFFFu); },
       "byte " + std::to_string(second) + ": an object record of 2147483647 bytes runs past the end"},
      {"duplicate handle", [&](auto& b) { store64(b, second + 5, load64(b, first + 5)); },
       "byte " + std::to_string(second) + ": object 1: the handle is used twice"},
      // After a handle above all others, the rest come out of order.
      {"duplicate handle out of order",
       [&](auto& b) {
         store64(b, first + 5, 0xFFFFFF);
         store64(b, layout.records[3] + 5, load64(b, layout.records[2] + 5));
       },
       [&] {
         std::ostringstream text;
         text << "byte " << layout.records[3] << ": object " << std::uppercase << std::hex
              << load64(good, layout.records[2] + 5) << ": the handle is used twice";
         return text.str();
       }()},
      // Every record below the one before: the handles seen are kept in
      // runs, then past the runs kept in a set, and the last is found there.
      {"duplicate handle after many out of order",
       [&](auto& b) {
         for (std::size_t i = 0; i < 10; ++i)
           store64(b, layout.records[i] + 5, 0xFFFFFF - i);
         store64(b, layout.records[10] + 5, 0xFFFFFF - 9);
       },
       "byte " + std::to_string(layout.records[10]) + ": object FFFFF6: the handle is used twice"},
      {"class not in the table", [&](auto& b) { store32(b, first + 23, 999); }, "class 999 is not in the class table"},
      {"trailing data", [](auto& b) { b.push_back(0); }, "data after the last object"},
      {"drawing version", [](auto& b) { b[21] = 0xFF; }, "byte 16: header: drawing version 31.65361 is out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::uint8_t> bad = good;
    c.damage(bad);
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readBinaryDrawing(&read, bad, L"bad.krvdwg"), Acad::eDwgObjectImproperlyRead);
    EXPECT_NE(errorText().find(c.expected), std::string::npos) << errorText();
    EXPECT_EQ(errorText().rfind("bad.krvdwg: ", 0), 0u) << errorText();
  }
}

// A table belongs to nothing, and the named-object dictionary, the file's
// first dictionary its owner does not hold, neither: an owner either names
// is cut, told in one line, and the drawing is what it was, alike in both
// formats. Where they own each other, the loop is cut where it closes and
// the table's owner by the check.
TEST_F(IoTest, ATableAndTheNamedObjectDictionaryNamingAnOwnerBelongToNothing)
{
  buildSampleDrawing();
  const AcDbObjectId nod = db->namedObjectsDictionaryId(), blocks = db->blockTableId(), layers = db->layerTableId();
  std::string good;
  ASSERT_EQ(plat::writeDxf(db, good), Acad::eOk);
  std::vector<std::uint8_t> goodBytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, goodBytes, 1), Acad::eOk);
  // What the file saves as, read before its damage.
  const auto savedAs = [](bool dxf, const std::string& text, const std::vector<std::uint8_t>& bytes) {
    AcDbDatabase read(false);
    std::pair<std::string, std::vector<std::uint8_t>> saved;
    EXPECT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
    EXPECT_EQ(plat::writeDxf(&read, saved.first), Acad::eOk);
    EXPECT_EQ(plat::writeBinaryDrawing(&read, saved.second, 1), Acad::eOk);
    return saved;
  };
  const auto goodSaves = std::make_pair(savedAs(true, good, {}), savedAs(false, "", goodBytes));
  const auto ownedBy = [&](AcDbObjectId id, AcDbObjectId owner) {
    const std::string named = "\n  5\n" + hexHandle(id) + "\n330\n0\n";
    EXPECT_NE(good.find(named), std::string::npos) << named;
    return replaced(good, named, "\n  5\n" + hexHandle(id) + "\n330\n" + hexHandle(owner) + "\n");
  };
  const auto ownedInBinary = [&](std::vector<std::pair<AcDbObjectId, AcDbObjectId>> owners) {
    std::vector<std::uint8_t> bytes = goodBytes;
    for (std::size_t record : layoutOf(bytes).records)
      for (const auto& [id, owner] : owners)
        if (load64(bytes, record + 5) == id.handle().value())
          store64(bytes, record + 14, owner.handle().value());
    EXPECT_NE(bytes, goodBytes);
    return bytes;
  };
  struct Case {
    const char* what;
    std::string dxf;
    std::vector<std::uint8_t> binary;
    AcDbObjectId first;  // the object told first
    std::string named;   // it, and the owner it named
  };
  const std::string nodNamingLayers = "(AcDbDictionary), which named " + hexHandle(layers) + " (AcDbLayerTable)";
  const std::string layersNamingNod = "(AcDbLayerTable), which named " + hexHandle(nod) + " (AcDbDictionary)";
  const std::string blocksNamingNod = "(AcDbBlockTable), which named " + hexHandle(nod) + " (AcDbDictionary)";
  const Case cases[] = {
      {"DXF table", ownedBy(layers, nod), {}, layers, layersNamingNod},
      {"binary table", "", ownedInBinary({{layers, nod}}), layers, layersNamingNod},
      {"DXF dictionary", ownedBy(nod, layers), {}, nod, nodNamingLayers},
      {"binary dictionary", "", ownedInBinary({{nod, layers}}), nod, nodNamingLayers},
      {"binary loop of the two", "", ownedInBinary({{nod, blocks}, {blocks, nod}}), blocks, blocksNamingNod},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool dxf = !c.dxf.empty();
    AcDbDatabase read(false);
    readingTold();
    if (readEither(&read, dxf, c.dxf, c.binary) != Acad::eOk) {
      ADD_FAILURE() << errorText();
      continue;
    }
    const std::string told = readingTold();
    EXPECT_NE(told.find("got the one that does (the first: object " + hexHandle(c.first) + " " + c.named + ")"),
              std::string::npos)
        << told;
    EXPECT_EQ(read.namedObjectsDictionaryId().handle(), nod.handle());
    EXPECT_TRUE(plat::ownerOf(read.namedObjectsDictionaryId()).isNull());
    EXPECT_TRUE(plat::ownerOf(read.layerTableId()).isNull());
    EXPECT_TRUE(plat::ownerOf(read.blockTableId()).isNull());
    // Saved, it is the drawing the file was before its damage.
    const auto& before = dxf ? goodSaves.first : goodSaves.second;
    const auto after = savedAs(dxf, c.dxf, c.binary);
    EXPECT_TRUE(after.first == before.first);
    EXPECT_TRUE(after.second == before.second);
  }
}

// The named-object dictionary whose owner group names a handle no object
// of the file has (none, or a block's framing record) stays the drawing's,
// in both formats, beside a dictionary whose owner does not hold it; so it
// does in the copies of either, whose DXF files that owner as none.
TEST_F(IoTest, TheNamedObjectDictionaryNamingAnAbsentOwnerStaysTheDrawingsInEveryCopy)
{
  buildSampleDrawing();
  const AcDbObjectId nod = db->namedObjectsDictionaryId(), layouts = db->layoutDictionaryId(),
                     layers = db->layerTableId();
  std::string good;
  ASSERT_EQ(plat::writeDxf(db, good), Acad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  const std::uint64_t absent = 0xFFFFFF;
  const auto ownedBy = [&](const std::string& owner) {
    const std::string text = replaced(good, "\n  5\n" + hexHandle(nod) + "\n330\n0\n",
                                      "\n  5\n" + hexHandle(nod) + "\n330\n" + owner + "\n");
    return replaced(text, "\n  5\n" + hexHandle(layouts) + "\n330\n" + hexHandle(nod) + "\n",
                    "\n  5\n" + hexHandle(layouts) + "\n330\n" + hexHandle(layers) + "\n");
  };
  const std::size_t block = good.find("  0\nBLOCK\n  5\n");
  ASSERT_NE(block, std::string::npos);
  const std::size_t blockHandle = block + std::string("  0\nBLOCK\n  5\n").size();
  const std::string framing = good.substr(blockHandle, good.find('\n', blockHandle) - blockHandle);
  for (std::size_t record : layoutOf(bytes).records) {
    const std::uint64_t handle = load64(bytes, record + 5);
    if (handle == nod.handle().value())
      store64(bytes, record + 14, absent);
    else if (handle == layouts.handle().value())
      store64(bytes, record + 14, layers.handle().value());
  }
  // The drawing read from the file as it stands, or from its saves.
  const auto readsTheFilesDictionaries = [&](AcDbDatabase& read, bool fromDxf, const std::string& text,
                                             const std::vector<std::uint8_t>& binary) {
    if (readEither(&read, fromDxf, text, binary) != Acad::eOk)
      return ::testing::AssertionFailure() << errorText();
    if (read.namedObjectsDictionaryId().handle() != nod.handle() ||
        read.layoutDictionaryId().handle() != layouts.handle())
      return ::testing::AssertionFailure() << "its dictionaries are " << hexHandle(read.namedObjectsDictionaryId())
                                           << " and " << hexHandle(read.layoutDictionaryId());
    return ::testing::AssertionSuccess();
  };
  const struct {
    const char* what;
    bool dxf;
    std::string text;
  } cases[] = {
      {"DXF, a handle the file lacks", true, ownedBy("FFFFFF")},
      {"DXF, a block's framing record", true, ownedBy(framing)},
      {"binary, a handle the file lacks", false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    ASSERT_TRUE(readsTheFilesDictionaries(read, c.dxf, c.text, bytes));
    std::string savedText;
    std::vector<std::uint8_t> savedBytes;
    ASSERT_EQ(plat::writeDxf(&read, savedText), Acad::eOk);
    ASSERT_EQ(plat::writeBinaryDrawing(&read, savedBytes, 1), Acad::eOk);
    for (const bool copyDxf : {true, false}) {
      AcDbDatabase copy(false);
      EXPECT_TRUE(readsTheFilesDictionaries(copy, copyDxf, savedText, savedBytes))
          << (copyDxf ? "its DXF copy" : "its binary copy");
    }
  }
}

// A loop of owners the file holds costs the drawing nothing: the object
// whose owner closes the loop loses that owner, told in one line, and the
// check of the drawing gives it what holds it (here the dictionary of the
// layouts, named by the named-object dictionary, naming as its owner the
// layout it lists), alike in both formats; the audit finds nothing and the
// copies read back the owners given.
TEST_F(IoTest, ALoopOfOwnersTheFileHoldsIsCutAndItsObjectGetsItsHolder)
{
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(db->getLayoutDictionary(dict, AcDb::kForRead), Acad::eOk);
  const AcDbObjectId layouts = dict->objectId();
  AcDbObjectId model;
  ASSERT_EQ(dict->getAt(L"Model", model), Acad::eOk);
  dict->close();
  const std::uint64_t layoutsHandle = layouts.handle().value(), modelHandle = model.handle().value();

  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::string named = "\n  5\n" + hexHandle(layouts) + "\n330\n" + hexHandle(db->namedObjectsDictionaryId()) + "\n";
  ASSERT_NE(text.find(named), std::string::npos);
  text = replaced(text, named, "\n  5\n" + hexHandle(layouts) + "\n330\n" + hexHandle(model) + "\n");
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes, 1), Acad::eOk);
  bool patched = false;
  for (std::size_t record : layoutOf(bytes).records)
    if (load64(bytes, record + 5) == layoutsHandle) {
      store64(bytes, record + 14, modelHandle);
      patched = true;
    }
  ASSERT_TRUE(patched);

  const auto expectHeld = [&](AcDbDatabase* read) {
    EXPECT_EQ(plat::ownerOf(idOf(read, layoutsHandle)), read->namedObjectsDictionaryId());
    EXPECT_EQ(plat::ownerOf(idOf(read, modelHandle)), idOf(read, layoutsHandle));
    AcDbAuditInfo info(false);
    read->audit(&info);
    EXPECT_EQ(info.numErrors(), 0);
  };
  for (const bool dxf : {true, false}) {
    SCOPED_TRACE(dxf ? "DXF" : "binary");
    AcDbDatabase read(false);
    readingTold();
    ASSERT_EQ(readEither(&read, dxf, text, bytes), Acad::eOk) << errorText();
    const std::string told = readingTold();
    EXPECT_NE(told.find("Reading: 1 object in a loop of owners lost the owner named (the first: object "),
              std::string::npos)
        << told;
    expectHeld(&read);
    expectCopiesReadAlike(&read, [&](AcDbDatabase* copy) {
      EXPECT_EQ(readingTold(), "");
      expectHeld(copy);
    });
  }
}

TEST_F(IoTest, AWrongItemInARecordKeepsTheRecordAsAProxyAndEverythingElse)
{
  auto* sample = new KrvIoSample();
  addToNod(sample, L"KRV_SAMPLE");
  std::vector<std::uint8_t> good;
  ASSERT_EQ(plat::writeBinaryDrawing(db, good), Acad::eOk);
  const Layout layout = layoutOf(good);
  // The sample is the last object; its version (Int16, tag 3) follows the
  // five items of the record and the three every object files.
  const std::size_t record = layout.records.back();
  std::size_t at = record + 4;
  // handle, owner, class, erased, kept DXF groups; reactors, dictionary, xdata
  const std::uint8_t sizes[] = {9, 9, 5, 2, 5, 5, 9, 5};
  for (std::uint8_t s : sizes)
    at += s;
  ASSERT_EQ(good[at], 3);  // Int16
  std::vector<std::uint8_t> bad = good;
  bad[at] = 5;  // Int32 of the same payload size
  bad.insert(bad.begin() + static_cast<std::ptrdiff_t>(at + 3), {0, 0});
  store32(bad, record, load32(bad, record) + 2);
  AcDbDatabase read(false);
  EXPECT_EQ(plat::readBinaryDrawing(&read, bad, L"bad.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
  EXPECT_NE(kept.find("byte " + std::to_string(at) + ": object "), std::string::npos) << kept << " " << at;
  EXPECT_NE(kept.find("(KrvIoSample) was not read: item 8: expected Int16, found Int32; kept as read"), std::string::npos)
      << kept;
  // Written back, the record is what was read.
  std::vector<std::uint8_t> back;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, back), Acad::eOk);
  EXPECT_EQ(back.size(), bad.size());
  EXPECT_FALSE(read.layerZero().isNull());
}

// A handle beyond those a drawing holds, in any item that names one,
// refuses the record, as a coordinate that is not finite does: it is kept
// as read, the handle as it stands, and told; every copy keeps it so.
TEST_F(IoTest, AHandleBeyondTheLimitKeepsItsRecordAsReadThroughEveryCopy)
{
  auto* sample = new KrvIoSample();
  sample->hard = db->layerZero();
  addToNod(sample, L"KRV_SAMPLE");
  std::vector<std::uint8_t> good;
  ASSERT_EQ(plat::writeBinaryDrawing(db, good), Acad::eOk);
  // The sample's hard pointer (tag 23) to layer 0, made one no drawing holds.
  std::vector<std::uint8_t> link{23};
  std::vector<std::uint8_t> far{23, 0, 0, 0, 0, 0, 0, 0, 0x7F};
  const std::uint64_t layer = db->layerZero().handle().value();
  for (int i = 0; i < 8; ++i)
    link.push_back(static_cast<std::uint8_t>(layer >> (8 * i)));
  // (The header names layer 0 too: the sample is the last object.)
  const auto at = std::find_end(good.begin(), good.end(), link.begin(), link.end());
  ASSERT_NE(at, good.end());
  std::vector<std::uint8_t> bad = good;
  std::copy(far.begin(), far.end(), bad.begin() + (at - good.begin()));
  const auto holdsFar = [&far](const std::vector<std::uint8_t>& bytes) {
    return std::search(bytes.begin(), bytes.end(), far.begin(), far.end()) != bytes.end();
  };
  const std::string told =
      "(KrvIoSample) was not read: item 22 (HardPointerId) names handle 7F00000000000000, beyond the handles a drawing "
      "holds; kept as read";
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readBinaryDrawing(&read, bad, L"far.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find(told), std::string::npos)
      << plat::toUtf8(plat::lastIoError().keptText(0));
  // Each copy holds the handle again and tells it again.
  std::vector<std::uint8_t> back;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, back), Acad::eOk) << errorText();
  EXPECT_TRUE(holdsFar(back));
  std::string text;
  ASSERT_EQ(plat::writeDxf(&read, text), Acad::eOk) << errorText();
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"far.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("names handle 7F00000000000000"), std::string::npos)
      << plat::toUtf8(plat::lastIoError().keptText(0));
  std::vector<std::uint8_t> viaDxf;
  ASSERT_EQ(plat::writeBinaryDrawing(&fromDxf, viaDxf), Acad::eOk) << errorText();
  EXPECT_TRUE(holdsFar(viaDxf));
}

TEST_F(IoTest, NoTruncationOrFlippedByteOfABinaryFileCrashes)
{
  buildSampleDrawing();
  std::vector<std::uint8_t> good;
  ASSERT_EQ(plat::writeBinaryDrawing(db, good), Acad::eOk);
  for (std::size_t n = 0; n < good.size(); n += 7) {
    std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, cut, L"cut.krvdwg"), Acad::eDwgObjectImproperlyRead) << n;
    ASSERT_FALSE(plat::lastIoError().place.empty()) << n;
  }
  for (std::size_t i = 12; i < good.size(); i += 5) {
    std::vector<std::uint8_t> flipped = good;
    flipped[i] ^= 0xA5;
    AcDbDatabase read(false);
    plat::readBinaryDrawing(&read, flipped, L"flipped.krvdwg");  // any status, but no crash
  }
}

// A named value of the binary header filed as an item of another kind is
// passed over, as a DXF header value under another group is: the drawing
// reads with that variable at its default and saves as such a drawing does.
TEST_F(IoTest, AHeaderValueOfAnotherKindIsPassedOverAndKeepsItsDefault)
{
  buildSampleDrawing();
  db->setInsunits(AcDb::kUnitsMeters);
  db->setLtscale(2.5);
  db->setUcs(AcGePoint3d(1, 2, 3), AcGeVector3d::kXAxis, AcGeVector3d::kYAxis);
  const auto layerNamed = [](AcDbDatabase& d, const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    AcDbObjectId id;
    if (d.getLayerTable(layers, AcDb::kForRead) == Acad::eOk) {
      layers->getAt(name, id);
      layers->close();
    }
    return id;
  };
  {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(L"KRV_CURRENT");
    AcDbObjectId id;
    ASSERT_EQ(layers->add(id, layer), Acad::eOk);
    layer->close();
    layers->close();
    ASSERT_EQ(db->setClayer(id), Acad::eOk);
  }
  std::vector<std::uint8_t> good;
  ASSERT_EQ(plat::writeBinaryDrawing(db, good), Acad::eOk);
  const AcDbDatabase fresh(true);
  // The header with the value item after `name` (of `size` bytes, its tag
  // included) replaced by a Bool item.
  const auto withBool = [&](const std::wstring& name, std::size_t size) {
    std::vector<std::uint8_t> key{17};
    for (int i = 0; i < 4; ++i) key.push_back(static_cast<std::uint8_t>(name.size() >> (8 * i)));
    for (wchar_t c : name) key.insert(key.end(), {static_cast<std::uint8_t>(c), 0});
    std::vector<std::uint8_t> b = good;
    const auto at = std::search(b.begin() + 16, b.begin() + 16 + load32(b, 12), key.begin(), key.end());
    EXPECT_NE(at, b.begin() + 16 + load32(b, 12));
    const std::size_t value = static_cast<std::size_t>(at - b.begin()) + key.size();
    b.erase(b.begin() + value, b.begin() + value + size);
    b.insert(b.begin() + value, {9, 1});
    store32(b, 12, load32(b, 12) + 2 - static_cast<std::uint32_t>(size));
    return b;
  };
  struct Case {
    const wchar_t* name;
    std::size_t size;
    std::function<bool(AcDbDatabase&)> atDefault;
  };
  const Case cases[] = {
      {L"INSUNITS", 3, [&](AcDbDatabase& d) { return d.insunits() == fresh.insunits(); }},
      {L"LTSCALE", 9, [&](AcDbDatabase& d) { return d.ltscale() == fresh.ltscale(); }},
      {L"UCSORG", 25, [&](AcDbDatabase& d) { return d.ucsorg() == fresh.ucsorg(); }},
      {L"CLAYER", 9, [&](AcDbDatabase& d) { return d.clayer() == layerNamed(d, L"0"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(plat::toUtf8(c.name));
    const std::vector<std::uint8_t> bad = withBool(c.name, c.size);
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readBinaryDrawing(&read, bad, L"kind.krvdwg"), Acad::eOk) << errorText();
    EXPECT_TRUE(c.atDefault(read));
    EXPECT_EQ(read.insunits() == AcDb::kUnitsMeters, c.name != std::wstring(L"INSUNITS"));
    std::vector<std::uint8_t> saved, again;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, saved), Acad::eOk);
    AcDbDatabase reopened(false);
    ASSERT_EQ(plat::readBinaryDrawing(&reopened, saved, L"saved.krvdwg"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::writeBinaryDrawing(&reopened, again), Acad::eOk);
    EXPECT_EQ(again, saved);
  }
}

// The drawing ends at its EOF: what a file holds past it, be it lines that
// are no groups, the zeros a crash can leave or a whole section, is not
// read, and the drawing opens.
TEST_F(IoTest, WhatADxfFileHoldsPastItsEofIsNotRead)
{
  const std::string head = "0\nSECTION\n2\nENTITIES\n";
  const std::string tail = "0\nENDSEC\n0\nEOF\n";
  const std::string drawing = head + "0\nLINE\n5\n20\n8\n0\n" + tail;
  std::string alone;
  {
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, drawing, L"alone.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::writeDxf(&read, alone), Acad::eOk);
  }
  for (const std::string& past : {std::string("abc\n"), std::string(4096, '\0'), std::string("0\nSECTION\n2"),
                                  head + "0\nLINE\n5\n2000\n8\n0\n" + tail}) {
    SCOPED_TRACE(past.substr(0, 12));
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, drawing + past, L"trailed.dxf"), Acad::eOk) << errorText();
    AcDbObjectId id;
    EXPECT_EQ(read.getAcDbObjectId(id, false, AcDbHandle(0x20)), Acad::eOk);
    EXPECT_NE(read.getAcDbObjectId(id, false, AcDbHandle(0x2000)), Acad::eOk);
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
    EXPECT_EQ(saved, alone);
  }
}

TEST_F(IoTest, DamagedDxfFilesGiveOneErrorNamingTheFileAndTheLine)
{
  const auto crlf = [](const std::string& text) {
    std::string out;
    for (char c : text)
      out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
  };
  const std::string head = "0\nSECTION\n2\nENTITIES\n";
  const std::string tail = "0\nENDSEC\n0\nEOF\n";
  const std::string line = "0\nLINE\n5\n20\n8\n0\n";  // lines 5 to 10
  struct Case {
    const char* what;
    std::string text;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"empty", "", "no DXF section found"},
      {"not a code", "0\nSECTION\nabc\nX\n", "line 3: a group code was expected, found \"abc\""},
      {"no value", "0\nSECTION\n2", "line 3: the file ends after group code 2"},
      {"no ENDSEC", head + line, "section ENTITIES (from line 1) is not closed by ENDSEC"},
      {"no EOF", head + "0\nENDSEC\n", "the file ends without EOF"},
      {"bad handle", head + "0\nLINE\n5\nQQ\n" + tail, "line 7: handle \"QQ\" is not a valid handle"},
      {"twice", head + line + line + tail, "line 11: handle 20 is used twice (first at line 5)"},
      {"three times", head + line + line + line + tail, "line 11: handle 20 is used twice (first at line 5)"},
      {"twice, then a bad handle", head + line + line + "0\nLINE\n5\nQQ\n" + tail, "line 11: handle 20 is used twice"},
      {"a bad handle, then twice", head + "0\nLINE\n5\nQQ\n" + line + line + tail, "line 7: handle \"QQ\""},
      {"not a section", "0\nLINE\n" + tail, "line 1: SECTION was expected, found \"LINE\""},
      {"binary DXF", std::string("PRODUCT Binary DXF\r\n\x1a\0", 22), "binary DXF is not read"},
      // A record of a class no module loads, which the file lists as an
      // object's, among the entities without an entity's common part.
      {"unloaded object among entities",
       "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nKRV_THING\n2\nKrvThing\n3\nx\n90\n0\n91\n1\n280\n0\n281\n0\n0\nENDSEC\n" +
           head + "0\nKRV_THING\n5\n20\n330\n0\n100\nKrvThing\n" + tail,
       "line 27: KRV_THING 20 was not read: an object's record stands among the entities"},
      {"record type holding NUL", head + "0\nVERTEX" + std::string(2, '\0') + "\n5\n20\n8\n0\n" + tail,
       "line 5: record type \"VERTEX\" is followed by a NUL character"},
      {"class name holding NUL",
       "0\nSECTION\n2\nCLASSES\n0\nCLASS\n1\nKRV_MARK\n2\nKrvIoMark" + std::string(1, '\0') +
           "X\n3\nx\n90\n0\n91\n1\n280\n0\n281\n1\n0\nENDSEC\n" + head + "0\nKRV_MARK\n5\n20\n" + tail,
       "line 5: a CLASS name holds a NUL character"},
      {"unknown code", head + line + "200\ntext\n" + tail, "line 11: group code 200 is not one of DXF"},
      {"negative code", head + line + "-3\ntext\n" + tail, "line 11: group code -3 is not one of DXF"},
      // A fault in the groups is the one named, wherever it stands.
      {"bad code after a misplaced group", head + "5\n20\n" + tail + "abc\nX\n",
       "line 11: a group code was expected, found \"abc\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readDxf(&read, c.text, L"bad.dxf"), Acad::eDxfReadFailed);
    EXPECT_NE(errorText().find(c.expected), std::string::npos) << errorText();
    EXPECT_EQ(errorText().rfind("bad.dxf: ", 0), 0u) << errorText();
  }
  // A value not of its group's kind, beyond its group's width or a
  // coordinate that is not finite costs its record, never the drawing: the
  // record is kept as read, with the group's line, and saved back as read.
  const std::vector<Case> kept = {
      {"wrong real", head + line + "10\nabc\n20\n0\n" + tail, "group 10 expects a real, found \"abc\""},
      {"two points", head + line + "10\n1.2.3\n20\n0\n" + tail, "group 10 expects a real, found \"1.2.3\""},
      {"a sign alone", head + line + "40\n-\n" + tail, "group 40 expects a real, found \"-\""},
      {"a point alone", head + line + "40\n.\n" + tail, "group 40 expects a real, found \".\""},
      {"no y", head + line + "10\n1.0\n11\n0\n" + tail, "group 10 is not followed by its y coordinate"},
      {"integer range", head + line + "62\n99999\n" + tail, "group 62 expects an integer in its range"},
      {"fraction", head + line + "62\n1.5\n" + tail, "group 62 expects an integer"},
      {"bad hex", head + line + "310\nXYZ1\n" + tail, "group 310 expects hexadecimal bytes"},
      {"bad owner", head + line + "330\n1G\n" + tail, "group 330 expects a handle in range, found \"1G\""},
      {"bad pointer", head + line + "340\nFFFFFFFFFFFFFFFFFFFF\n" + tail, "group 340 expects a handle in range"},
      {"lines ending CR LF", crlf(head + line + "10\nabc\n20\n0\n" + tail),
       "group 10 expects a real, found \"abc\""},
  };
  for (const Case& c : kept) {
    SCOPED_TRACE(c.what);
    AcDbDatabase read(false);
    EXPECT_EQ(plat::readDxf(&read, c.text, L"bad.dxf"), Acad::eOk) << errorText();
    if (plat::lastIoError().kept.size() != 1u) {
      ADD_FAILURE() << "kept " << plat::lastIoError().kept.size();
      continue;
    }
    const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
    const std::string told = "LINE 20 was not read: " + c.expected;
    EXPECT_EQ(said.rfind("bad.dxf: line 11: " + told, 0), 0u) << said;
    // Its groups go back as the file held them, and are refused alike.
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
    AcDbDatabase again(false);
    EXPECT_EQ(plat::readDxf(&again, saved, L"saved.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find(told), std::string::npos)
        << plat::toUtf8(plat::lastIoError().keptText(0));
    // And through the binary format: kept, refused alike, saved back to the
    // same DXF groups.
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
    AcDbDatabase fromBinary(false);
    EXPECT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find(c.expected), std::string::npos)
        << plat::toUtf8(plat::lastIoError().keptText(0));
    std::string savedAgain;
    ASSERT_EQ(plat::writeDxf(&fromBinary, savedAgain), Acad::eOk);
    EXPECT_EQ(savedAgain, saved);
  }
  // A binary record its class's reader refuses is kept as read.
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, head + line + "100\nKrvBinaryRecord\n90\n2\n310\n0102\n" + tail, L"bad.dxf"),
            Acad::eOk)
      << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_EQ(plat::toUtf8(plat::lastIoError().keptText(0)),
            "bad.dxf: line 5: LINE 20: its binary record was not read: item 0: expected Int32, found Int8; kept as read");
  // A binary record without the bytes its count gives costs its record
  // alone: kept as read, its groups as they stand, and refused alike by
  // every copy.
  {
    const std::string shortRecord = head + line + "100\nKrvBinaryRecord\n90\n5\n310\n0102\n" + tail;
    const std::string told = "LINE 20 was not read: its binary record does not have the bytes it counts; kept as read";
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, shortRecord, L"bad.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_EQ(plat::toUtf8(plat::lastIoError().keptText(0)), "bad.dxf: line 5: " + told);
    std::string saved;
    ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
    EXPECT_NE(saved.find("100\nKrvBinaryRecord\n 90\n5\n310\n0102\n"), std::string::npos) << saved;
    AcDbDatabase again(false);
    EXPECT_EQ(plat::readDxf(&again, saved, L"saved.dxf"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find(told), std::string::npos);
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
    AcDbDatabase fromBinary(false);
    EXPECT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
    ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
    // By the reader's own rule, whatever a module's reader makes of the
    // groups.
    EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("does not have the bytes it counts"), std::string::npos)
        << plat::toUtf8(plat::lastIoError().keptText(0));
    std::string back;
    ASSERT_EQ(plat::writeDxf(&fromBinary, back), Acad::eOk);
    EXPECT_NE(back.find("100\nKrvBinaryRecord\n 90\n5\n310\n0102\n"), std::string::npos) << back;
  }
}

// An owner group kept as its text beside a persistent reactor goes back in
// the owner's place, not the reactor's, from either format.
TEST_F(IoTest, AnOwnersTextKeptBesideAReactorIsSavedInTheOwnersPlace)
{
  const std::string points = "10\n0\n20\n0\n30\n0\n11\n1\n21\n0\n31\n0\n";
  const std::string text = "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n21\n8\n0\n" + points +
                           "0\nLINE\n5\n20\n102\n{ACAD_REACTORS\n330\n21\n102\n}\n330\n1G\n8\n0\n" + points +
                           "0\nENDSEC\n0\nEOF\n";
  const std::string held = "102\n{ACAD_REACTORS\n330\n21\n102\n}\n330\n1G\n";
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"owner.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  std::string saved;
  ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
  EXPECT_NE(saved.find(held), std::string::npos) << saved;
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"owner.krvdwg"), Acad::eOk) << errorText();
  std::string fromBinarySaved;
  ASSERT_EQ(plat::writeDxf(&fromBinary, fromBinarySaved), Acad::eOk);
  EXPECT_NE(fromBinarySaved.find(held), std::string::npos) << fromBinarySaved;
}

// A record whose reactor section another section opens before it closes
// ("102 {X" in place of "102 }") reads to no owner group in its framing and
// in its own fields alike: it is kept as read, given the dictionary that
// lists it, and the drawing opens; its copies read alike.
TEST_F(IoTest, AReactorSectionOpenedAgainBeforeItClosesKeepsItsRecordAsRead)
{
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::size_t material = text.find("  0\nMATERIAL\n  5\n");
  ASSERT_NE(material, std::string::npos);
  const std::size_t owner = text.find("\n", material + 17) + 1;
  const std::string dictionary = hexHandle(db->materialDictionaryId());
  ASSERT_EQ(text.substr(owner, 5 + dictionary.size()), "330\n" + dictionary + "\n");
  text.insert(owner, "102\n{ACAD_REACTORS\n330\n" + dictionary + "\n102\n{X\n");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"reactors.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("MATERIAL"), std::string::npos)
      << plat::toUtf8(plat::lastIoError().keptText(0));
  expectCopiesReadAlike(&read, [](AcDbDatabase* in) {
    AcDbDictionary* materials = nullptr;
    ASSERT_EQ(acdbOpenObject(materials, in->materialDictionaryId(), AcDb::kForRead), Acad::eOk);
    std::vector<AcDbObjectId> kept;
    for (const auto& entry : materials->entries()) {
      const AcRxClass* cls = entry.second.id.objectClass();
      if (cls != nullptr && cls->isDerivedFrom(AcDbProxyObject::desc()))
        kept.push_back(entry.second.id);
    }
    materials->close();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(plat::ownerOf(kept.front()), in->materialDictionaryId());
  });
}

TEST_F(IoTest, NoTruncationOfADxfFileCrashesAndWhatCameBeforeStays)
{
  buildSampleDrawing();
  std::string good;
  ASSERT_EQ(plat::writeDxf(db, good), Acad::eOk);
  std::size_t lines = 0;
  for (std::size_t at = good.find('\n'); at != std::string::npos; at = good.find('\n', at + 1)) {
    if (++lines % 3 != 0 && at + 1 != good.size())
      continue;
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readDxf(&read, good.substr(0, at + 1), L"cut.dxf");
    ASSERT_EQ(es, at + 1 == good.size() ? Acad::eOk : Acad::eDxfReadFailed) << lines;
  }
  // Cut inside the entities: the tables read before are there.
  const std::size_t entities = good.find("ENTITIES\n");
  ASSERT_NE(entities, std::string::npos);
  AcDbDatabase read(false);
  EXPECT_EQ(plat::readDxf(&read, good.substr(0, entities + 9), L"cut.dxf"), Acad::eDxfReadFailed);
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(read.getLayerTable(layers), Acad::eOk);
  EXPECT_TRUE(layers->has(L"Bewehrung"));
  layers->close();
}

TEST_F(IoTest, AFailedSaveLeavesThePreviousFileAndNoTemporaryFile)
{
  buildSampleDrawing();
  const std::string path = tempPath("kept.krvdwg");
  ASSERT_EQ(db->saveAs(plat::fromUtf8(path).c_str()), Acad::eOk);
  std::ifstream in(path, std::ios::binary);
  const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

  // An object open for write cannot be saved.
  AcDbLayerTable* layers = nullptr;
  ASSERT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
  for (plat::DrawingFormat format : {plat::DrawingFormat::Binary, plat::DrawingFormat::Dxf}) {
    EXPECT_NE(plat::writeDrawingFile(db, plat::fromUtf8(path).c_str(), format), Acad::eOk);
    EXPECT_EQ(errorText().rfind(path + ": ", 0), 0u) << errorText();
    EXPECT_NE(errorText().find("cannot be read for saving: "), std::string::npos) << errorText();
  }
  layers->close();
  std::ifstream again(path, std::ios::binary);
  const std::string after((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>());
  EXPECT_EQ(after, before);

  // A folder that is not there: nothing is written.
  EXPECT_EQ(db->saveAs(plat::fromUtf8(tempPath("missing/x.krvdwg")).c_str()), Acad::eInvalidInput);
  EXPECT_NE(errorText().find("cannot create the temporary file"), std::string::npos) << errorText();
  DIR* dir = ::opendir(tempDir.c_str());
  ASSERT_NE(dir, nullptr);
  int entries = 0;
  while (const dirent* entry = ::readdir(dir))
    entries += entry->d_name[0] != '.' ? 1 : 0;
  ::closedir(dir);
  EXPECT_EQ(entries, 1);

  AcDbDatabase read(false);
  EXPECT_EQ(read.readDwgFile(plat::fromUtf8(tempPath("none.krvdwg")).c_str()), Acad::eInvalidInput);
  EXPECT_NE(errorText().find("none.krvdwg: cannot open the file: No such file or directory"), std::string::npos)
      << errorText();
  EXPECT_EQ(read.readDwgFile(plat::fromUtf8(path).c_str()), Acad::eOk);
  AcDbDatabase full;
  EXPECT_EQ(full.readDwgFile(plat::fromUtf8(path).c_str()), Acad::eInvalidInput);
  EXPECT_NE(errorText().find("the database to read into is not empty"), std::string::npos);
}

// A pipe named as a drawing, or a link to one, is refused at once: no read
// waits for a writer at its other end.
TEST_F(IoTest, APipeNamedAsADrawingIsRefusedWithoutWaitingForAWriter)
{
  const std::string pipe = tempPath("pipe.dxf");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(::symlink("pipe.dxf", tempPath("link.krvdwg").c_str()), 0);
  struct Case {
    const char* what;
    std::string path;
    std::function<Acad::ErrorStatus(const std::wstring&)> read;
  };
  const Case cases[] = {
      {"read", pipe, [](const std::wstring& p) { AcDbDatabase read(false); return plat::readDrawingFile(&read, p.c_str()); }},
      {"read through a link", tempPath("link.krvdwg"),
       [](const std::wstring& p) { AcDbDatabase read(false); return read.readDwgFile(p.c_str()); }},
      {"inspect", pipe,
       [](const std::wstring& p) {
         plat::DrawingFileInfo info;
         return plat::inspectDrawingFile(p.c_str(), info);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto done = std::async(std::launch::async, [&c] {
      const Acad::ErrorStatus es = c.read(plat::fromUtf8(c.path));
      return std::make_pair(es, errorText());
    });
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      // A writer that comes and goes lets the waiting read on.
      const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
      if (writer >= 0) ::close(writer);
      ADD_FAILURE() << "the read waits for a writer";
    }
    const auto [es, error] = done.get();
    EXPECT_EQ(es, Acad::eInvalidInput);
    EXPECT_EQ(error, c.path + ": not a regular file");
  }
}

TEST_F(IoTest, ALongChainOfOwnedEntitiesIsWrittenAndReadBack)
{
  // Each entity owned by the one before, as a hostile file may have it.
  AcDbObjectId previous = addToModelSpace(new KrvIoMark());
  const int depth = 20000;
  for (int i = 0; i < depth; ++i) {
    auto* mark = new KrvIoMark();
    AcDbObjectId id;
    ASSERT_EQ(db->addAcDbObject(id, mark), Acad::eOk);
    mark->setOwnerId(previous);
    mark->close();
    previous = id;
  }
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"chain.dxf"), Acad::eOk) << errorText();
  AcDbObject* last = nullptr;
  AcDbObjectId lastId;
  ASSERT_EQ(read.getAcDbObjectId(lastId, false, previous.handle()), Acad::eOk);
  ASSERT_EQ(acdbOpenObject(last, lastId, AcDb::kForRead), Acad::eOk);
  EXPECT_FALSE(last->ownerId().isNull());
  last->close();
}
