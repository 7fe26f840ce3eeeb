// What a reader takes, its writers write so that it reads it back: the DXF
// groups a proxy keeps, the class a binary record names, handles up to
// the limit with the seed after them. What could not be so is refused
// where it stands.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbdict.h"
#include "db/dbplat.h"
#include "db/dbproxy.h"
#include "filer/dxfitem.h"
#include "filer/itemstream.h"
#include "win/codepage.h"

#include <algorithm>

namespace {

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
  for (std::size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
}

// The text of a name as a binary file holds it.
std::string wideBytes(const std::string& name)
{
  std::string wide;
  for (char ch : name)
    wide += std::string(1, ch) + '\0';
  return wide;
}

// Saved in both formats, each file reads back; the binary copy of the DXF
// copy saves to the bytes of the first binary copy.
void expectBothFormatsReopen(AcDbDatabase* db)
{
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(db, binary), Acad::eOk) << errorText();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk) << errorText();
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(dumpDatabase(&fromBinary, DumpKind::Binary), dumpDatabase(db, DumpKind::Binary));
  AcDbDatabase fromDxf(false);
  ASSERT_EQ(plat::readDxf(&fromDxf, text, L"saved.dxf"), Acad::eOk) << errorText();
  EXPECT_EQ(dumpDatabase(&fromDxf, DumpKind::Dxf, true, true), dumpDatabase(db, DumpKind::Dxf, true, true));
}

// The proxies of a DXF file whose sample objects' class is not loaded.
void readWithProxies(AcDbDatabase* into, AcDbDatabase* sample)
{
  std::string text;
  ASSERT_EQ(plat::writeDxf(sample, text), Acad::eOk);
  replaceAll(text, "KrvIoSample", "KrvIoGone01");
  replaceAll(text, "KRV_IOSAMPLE", "KRV_IOGONE01");
  ASSERT_EQ(plat::readDxf(into, text, L"foreign.dxf"), Acad::eOk) << errorText();
}

// The DXF copy of a binary file whose sample objects' class is not loaded:
// their records are binary ones, naming that class.
void writeWithBinaryProxies(AcDbDatabase* sample, std::string& text)
{
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(sample, bytes), Acad::eOk);
  std::string asText(bytes.begin(), bytes.end());
  replaceAll(asText, wideBytes("KrvIoSample"), wideBytes("KrvIoGone01"));
  AcDbDatabase foreign(false);
  ASSERT_EQ(plat::readBinaryDrawing(&foreign, std::vector<std::uint8_t>(asText.begin(), asText.end()), L"f.krvdwg"),
            Acad::eOk)
      << errorText();
  ASSERT_EQ(plat::writeDxf(&foreign, text), Acad::eOk);
}

// The DXF groups the first proxy object of db keeps.
std::vector<plat::DxfItem>* keptGroups(AcDbDatabase* db, AcDbObjectId& id)
{
  for (const AcDbObjectId& candidate : plat::objectIds(db)) {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, candidate, AcDb::kForRead) != Acad::eOk)
      continue;
    auto* proxy = AcDbProxyObject::cast(object);
    object->close();
    if (proxy != nullptr && !proxy->proxyData().dxfItems.empty()) {
      id = candidate;
      return &proxy->proxyData().dxfItems;
    }
  }
  return nullptr;
}

}  // namespace

// A binary file holds the DXF groups of a proxy read from DXF: those a DXF
// record cannot hold (a code that starts a record, a comment, an 8-bit
// value beyond 8 bits) keep the record as read, told, whether its class is
// loaded or not; the drawing reads on. Extended data among them where the
// record files what every object files, which holds it, is refused.
TEST_F(IoTest, KeptDxfGroupsOfABinaryProxyAreThoseADxfRecordHolds)
{
  buildSampleDrawing();
  struct Case {
    const char* what;
    int code;
    std::int64_t value;  // integer groups; a text for the others
    const char* expected;  // empty: read, and both copies reopen
    bool refused;  // the drawing, where the record is not kept
  };
  const Case cases[] = {
      {"a record's start", 0, 0, "group code 0 cannot stand among a record's DXF groups", false},
      {"a comment", 999, 0, "group code 999 cannot stand among a record's DXF groups", false},
      {"extended data", 1001, 0,
       "group code 1001 cannot stand among the DXF groups of a record that files what every object files", true},
      {"an 8-bit value of 300", 280, 300, "group 280 holds 300, out of its 8-bit range", false},
      {"an 8-bit value of -129", 280, -129, "group 280 holds -129, out of its 8-bit range", false},
      {"an 8-bit value of 200", 280, 200, "", false},
      {"a 16-bit value", 70, -300, "", false},
  };
  for (const Case& c : cases)
    for (const bool loaded : {false, true}) {
      if (loaded && *c.expected == 0)
        continue;
      SCOPED_TRACE(std::string(c.what) + (loaded ? ", class loaded" : ""));
      AcDbDatabase foreign(false);
      readWithProxies(&foreign, db);
      AcDbObjectId id;
      std::vector<plat::DxfItem>* groups = keptGroups(&foreign, id);
      ASSERT_NE(groups, nullptr);
      const plat::DxfValueType type = plat::dxfValueType(c.code);
      groups->push_back(plat::DxfItem{static_cast<std::int16_t>(c.code), type == plat::DxfValueType::String
                                                  ? plat::DxfValue::ofString(L"text")
                                                  : plat::DxfValue::ofInteger(type, c.value)});
      std::vector<std::uint8_t> binary;
      ASSERT_EQ(plat::writeBinaryDrawing(&foreign, binary), Acad::eOk) << errorText();
      if (loaded) {
        std::string asText(binary.begin(), binary.end());
        replaceAll(asText, wideBytes("KrvIoGone01"), wideBytes("KrvIoSample"));
        replaceAll(asText, wideBytes("KRV_IOGONE01"), wideBytes("KRV_IOSAMPLE"));
        binary.assign(asText.begin(), asText.end());
      }
      AcDbDatabase read(false);
      const Acad::ErrorStatus es = plat::readBinaryDrawing(&read, binary, L"kept.krvdwg");
      if (c.refused) {
        EXPECT_NE(es, Acad::eOk);
        EXPECT_NE(errorText().find(c.expected), std::string::npos) << errorText();
        EXPECT_FALSE(plat::lastIoError().place.empty());
        continue;
      }
      ASSERT_EQ(es, Acad::eOk) << errorText();
      if (*c.expected != 0) {
        ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
        const std::string kept = plat::toUtf8(plat::lastIoError().keptText(0));
        EXPECT_NE(kept.find(std::string("was not read: its DXF groups do not read: ") + c.expected), std::string::npos)
            << kept;
        EXPECT_NE(kept.find(loaded ? "(KrvIoSample) was" : "(KrvIoGone01) was"), std::string::npos) << kept;
        EXPECT_NE(kept.find("kept.krvdwg: byte "), std::string::npos) << kept;
      }
      expectBothFormatsReopen(&read);
    }
}

// A binary record in DXF names its class: one of its kind whose DXF name is
// another would make an object of that class under another kind's name;
// one of the other kind (an entity's for an object) never reads it, and the
// record stays a proxy of its own kind, as the binary reader keeps it.
TEST_F(IoTest, ABinaryRecordNamingALoadedClassOfAnotherDxfNameIsRefused)
{
  buildSampleDrawing();
  std::string text;
  writeWithBinaryProxies(db, text);
  const std::string section = "100\nKrvBinaryRecord\n  1\nKrvIoGone01\n";
  struct Case {
    const char* className;
    const char* expected;  // empty: read, and both copies reopen
  };
  const Case cases[] = {
      {"AcDbDictionary", "its binary record names class AcDbDictionary, whose DXF name is DICTIONARY"},
      {"KrvIoMark", ""},
      {"KrvIoGone01", ""},
      {"KrvIoNotKnown", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.className);
    const std::string changed = replaced(text, section, "100\nKrvBinaryRecord\n  1\n" + std::string(c.className) + "\n");
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readDxf(&read, changed, L"named.dxf");
    if (*c.expected != 0) {
      EXPECT_NE(es, Acad::eOk);
      EXPECT_NE(errorText().find(c.expected), std::string::npos) << errorText();
      EXPECT_FALSE(plat::lastIoError().place.empty());
      continue;
    }
    ASSERT_EQ(es, Acad::eOk) << errorText();
    expectBothFormatsReopen(&read);
  }
}

// A class no module loads stays a proxy under each DXF name its records
// give, as a binary class table lists it under each, whatever class CLASSES
// lists for that name: the copies, and the copies of the binary copy, reopen.
TEST_F(IoTest, AClassNoModuleLoadsIsAProxyUnderEveryDxfNameItsRecordsGive)
{
  buildSampleDrawing();
  std::string text;
  writeWithBinaryProxies(db, text);
  // Gives the record of handle h a DXF name and the class its section names.
  const auto recordOf = [](std::string& drawing, const std::string& h, const std::string& type,
                           const std::string& className) {
    const std::string start = "  0\nKRV_IOSAMPLE\n  5\n" + h + "\n";
    const std::size_t at = drawing.find(start);
    ASSERT_NE(at, std::string::npos) << h;
    drawing.replace(at, start.size(), "  0\n" + type + "\n  5\n" + h + "\n");
    const std::size_t name = drawing.find("  1\nKrvIoGone01\n", at);
    ASSERT_NE(name, std::string::npos) << h;
    drawing.replace(name, 16, "  1\n" + className + "\n");
  };
  // Named by records of two DXF names, neither listed.
  std::string twoRecords = text;
  recordOf(twoRecords, "24", "KRV_IOSAMPLE", "KrvIoNotKnown");
  recordOf(twoRecords, "28", "KRV_IOOTHER", "KrvIoNotKnown");
  // Listed under two DXF names, the second also that of another class,
  // whose record comes first: a save lists that one for the second name.
  std::string twoListed = text;
  const std::string listed = "  0\nCLASS\n  1\nKRV_IOSAMPLE\n  2\nKrvIoGone01\n";
  const std::size_t at = twoListed.find(listed);
  ASSERT_NE(at, std::string::npos);
  twoListed.insert(at, "  0\nCLASS\n  1\nKRV_IOGONE02\n  2\nKrvIoGone01\n  3\nKrvIoTests\n 90\n129\n 91\n1\n280\n1\n281\n0\n");
  recordOf(twoListed, "24", "KRV_IOGONE02", "KrvIoNotKnown");
  recordOf(twoListed, "28", "KRV_IOGONE02", "KrvIoGone01");
  for (const std::string* drawing : {&twoRecords, &twoListed}) {
    SCOPED_TRACE(drawing == &twoRecords ? "named by records" : "listed");
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, *drawing, L"named.dxf"), Acad::eOk) << errorText();
    expectBothFormatsReopen(&read);
    std::vector<std::uint8_t> binary;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
    AcDbDatabase fromBinary(false);
    ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
    expectBothFormatsReopen(&fromBinary);
  }
}

// The handle seed follows the highest handle: a handle whose seed would be
// out of range is refused, in both formats; the highest one taken reopens,
// and so does a drawing whose seed is the limit itself. What is made after
// the reading and what a save gives handles to takes free handles below
// the limit; a reading whose own additions find none there is refused.
TEST_F(IoTest, HandlesUpToTheLimitReopenAndTheOneAtItIsRefused)
{
  // A whole drawing, so that reading it adds no record of its own.
  std::string base;
  ASSERT_EQ(plat::writeDxf(db, base), Acad::eOk);
  const auto drawing = [&base](const std::string& handle) {
    const std::string group = handle.empty() ? std::string() : "  5\n" + handle + "\n";
    return replaced(base, "  2\nENTITIES\n",
                    "  2\nENTITIES\n  0\nLINE\n" + group +
                        "100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n");
  };
  AcDbDatabase highest(false);
  ASSERT_EQ(plat::readDxf(&highest, drawing("3FFFFFFFFFFFFFFE"), L"highest.dxf"), Acad::eOk) << errorText();
  expectBothFormatsReopen(&highest);

  AcDbDatabase refused(false);
  EXPECT_NE(plat::readDxf(&refused, drawing("3FFFFFFFFFFFFFFF"), L"limit.dxf"), Acad::eOk);
  EXPECT_NE(errorText().find("is not a valid handle"), std::string::npos) << errorText();

  // The binary copy with the line's handle one higher (its record's own
  // handle item, not model space's entry for it).
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&highest, binary), Acad::eOk);
  const std::vector<std::uint8_t> handle = {static_cast<std::uint8_t>(plat::ItemTag::Handle),
                                            0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F};
  auto at = std::search(binary.begin(), binary.end(), handle.begin(), handle.end());
  ASSERT_NE(at, binary.end());
  at[1] = 0xFF;
  AcDbDatabase refusedBinary(false);
  EXPECT_NE(plat::readBinaryDrawing(&refusedBinary, binary, L"limit.krvdwg"), Acad::eOk);
  EXPECT_NE(errorText().find("object 3FFFFFFFFFFFFFFF: handle out of range"), std::string::npos) << errorText();

  // Records without a handle take those above the seed a file gives: none
  // is left above the highest.
  std::string seeded = drawing("");
  const std::size_t seed = seeded.find("$HANDSEED\n  5\n") + 14;
  seeded.replace(seed, seeded.find('\n', seed) - seed, "3FFFFFFFFFFFFFFF");
  AcDbDatabase noneLeft(false);
  EXPECT_NE(plat::readDxf(&noneLeft, seeded, L"seeded.dxf"), Acad::eOk);
  EXPECT_NE(errorText().find("no handles are left"), std::string::npos) << errorText();

  // A drawing of a line alone, to which the reading adds the tables, the
  // blocks and the dictionaries a drawing has, and whose DXF save gives
  // their framing records handles.
  const auto lineAlone = [](const std::string& header, const std::string& handle) {
    return "  0\nSECTION\n  2\nHEADER\n" + header + "  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  5\n" +
           handle + "\n  8\n0\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n1\n 31\n0\n  0\nENDSEC\n  0\nEOF\n";
  };
  // With the seed at the limit, those handles are the lowest free ones;
  // the binary copy keeps that seed, as the DXF copy does.
  AcDbDatabase atLimit(false);
  ASSERT_EQ(plat::readDxf(&atLimit, lineAlone("  9\n$HANDSEED\n  5\n3FFFFFFFFFFFFFFF\n", "20"), L"seed.dxf"),
            Acad::eOk)
      << errorText();
  expectBothFormatsReopen(&atLimit);
  std::string atLimitText;
  ASSERT_EQ(plat::writeDxf(&atLimit, atLimitText), Acad::eOk);
  EXPECT_NE(atLimitText.find("$HANDSEED\n  5\n3FFFFFFFFFFFFFFF\n"), std::string::npos);
  std::vector<std::uint8_t> atLimitBinary;
  ASSERT_EQ(plat::writeBinaryDrawing(&atLimit, atLimitBinary), Acad::eOk);
  AcDbDatabase atLimitAgain(false);
  ASSERT_EQ(plat::readBinaryDrawing(&atLimitAgain, atLimitBinary, L"seed.krvdwg"), Acad::eOk) << errorText();
  EXPECT_EQ(atLimitAgain.handseed().value(), 0x3FFFFFFFFFFFFFFFu);
  // A line of the highest handle leaves none for what the reading adds
  // (whose handles stay above every record's, some still to be read).
  AcDbDatabase highestAlone(false);
  EXPECT_NE(plat::readDxf(&highestAlone, lineAlone("", "3FFFFFFFFFFFFFFE"), L"highest.dxf"), Acad::eOk);
  EXPECT_NE(errorText().find("no handles are left below the limit for the objects the reading adds"),
            std::string::npos)
      << errorText();
}

// A binary record naming its class without the count of its bytes is kept
// with its groups as they stand, under the class it names: where the
// drawing gives its DXF name another class, its copies add the class after
// those groups, and every copy reads back to the same record.
TEST_F(IoTest, ABinaryRecordNamingItsClassWithoutItsCountSavesAlikeFromEveryCopy)
{
  buildSampleDrawing();
  std::string text;
  writeWithBinaryProxies(db, text);
  const std::string section = "100\nKrvBinaryRecord\n  1\nKrvIoGone01\n 90\n";
  const std::size_t at = text.find(section);
  ASSERT_NE(at, std::string::npos) << text;
  ASSERT_NE(text.find(section, at + 1), std::string::npos) << "the DXF name is to have another record";
  const std::size_t countEnd = text.find('\n', at + section.size());
  text.replace(at, countEnd + 1 - at, "100\nKrvBinaryRecord\n  1\nKrvIoNotKnown\n");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"uncounted.dxf"), Acad::eOk) << errorText();
  std::string saved;
  ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk);
  AcDbDatabase again(false);
  ASSERT_EQ(plat::readDxf(&again, saved, L"saved.dxf"), Acad::eOk) << errorText();
  std::string savedAgain;
  ASSERT_EQ(plat::writeDxf(&again, savedAgain), Acad::eOk);
  EXPECT_EQ(savedAgain, saved);
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&again, binary), Acad::eOk) << errorText();
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"saved.krvdwg"), Acad::eOk) << errorText();
  std::string back;
  ASSERT_EQ(plat::writeDxf(&fromBinary, back), Acad::eOk);
  EXPECT_EQ(back, saved);
  expectBothFormatsReopen(&read);
}

// A loaded object class's record among the entities (here an entity's
// common part alone) is kept as read, told, with its binary record in every copy:
// a DXF copy of its binary copy holds that record, which its reading keeps
// and tells alike, and saves again.
TEST_F(IoTest, AnObjectsRecordAmongTheEntitiesKeepsItsBinaryRecordThroughEveryCopy)
{
  buildSampleDrawing();
  std::string text;
  ASSERT_EQ(plat::writeDxf(db, text), Acad::eOk);
  const std::size_t from = text.find("\n  0\nKRV_IOSAMPLE\n");
  ASSERT_NE(from, std::string::npos);
  std::string record = text.substr(from, text.find("\n  0\n", from + 1) - from);
  text.erase(from, record.size());
  // Its handle and owner, then an entity's common part alone.
  const std::size_t marker = record.find("\n100\n");
  ASSERT_NE(marker, std::string::npos);
  record.erase(marker);
  record += "\n100\nAcDbEntity\n  8\n0";
  const std::size_t entities = text.find("  2\nENTITIES\n");
  ASSERT_NE(entities, std::string::npos);
  text.insert(text.find("\n  0\nENDSEC\n", entities), record);
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"moved.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"moved.krvdwg"), Acad::eOk) << errorText();
  std::string copy;
  ASSERT_EQ(plat::writeDxf(&fromBinary, copy), Acad::eOk);
  ASSERT_NE(copy.find("100\nKrvBinaryRecord\n"), std::string::npos);
  AcDbDatabase fromCopy(false);
  ASSERT_EQ(plat::readDxf(&fromCopy, copy, L"copy.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find("an object's record stands among the entities"),
            std::string::npos)
      << plat::toUtf8(plat::lastIoError().keptText(0));
  std::string again;
  ASSERT_EQ(plat::writeDxf(&fromCopy, again), Acad::eOk);
  EXPECT_EQ(again, copy);
}
