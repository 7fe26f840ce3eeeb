#include "IoTestSupport.h"

#include "db/dbproxy.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <cstdio>
#include <limits>

namespace {

std::string group(int code, const std::string& value)
{
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d\n", code);
  return buf + value + "\n";
}

}  // namespace

// Every group code the modules file, in a record of a class nobody has:
// read into a proxy and written back, each group comes back with its text.
TEST_F(IoTest, EveryGroupCodeKeepsItsTypeAndValueThroughAProxy)
{
  std::string record;
  record += group(330, "A");
  record += group(100, "KrvAllCodes");
  for (int code : {1, 2, 3, 300, 301})
    record += group(code, "text " + std::to_string(code) + " ÄÖÜ");
  for (int code : {10, 11, 12, 13, 14, 15, 16, 17, 210, 211}) {
    record += group(code, "1.5");
    record += group(code + 10, "-2.25");
    record += group(code + 20, "1e+300");
  }
  for (int code : {40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 140, 141, 142, 143, 144, 145, 146, 147, 148, 149, 220, 230})
    record += group(code, "0.1");
  for (int code : {70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 170, 171, 178, 179, 370, 371, 372, 373, 374})
    record += group(code, std::to_string(code - 32000));
  record += group(90, "-2147483648");
  record += group(91, "4000000");
  record += group(160, "-5000000000");
  record += group(280, "-128");
  for (int code : {290, 291, 292, 293, 294, 295})
    record += group(code, code % 2 ? "1" : "0");
  record += group(290, "26");  // a Boolean under a flag keeps its value
  record += group(310, "0001FEFF");
  // Every byte value, in pieces of lengths that do and do not fill whole
  // runs of sixteen.
  std::string hex;
  for (int b = 0; b < 256; ++b) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02X", b);
    hex += pair;
  }
  std::size_t from = 0;
  for (std::size_t length : {127, 16, 33, 1, 79}) {
    record += group(310, hex.substr(2 * from, 2 * length));
    from += length;
  }
  for (int code : {331, 340, 341, 342, 343})
    record += group(code, "A");
  // What the record holds as its own names the record its owner.
  for (int code : {350, 360})
    record += group(code, "C");
  record += group(1001, "KRV_APP");
  record += group(1000, "xdata");
  record += group(1005, "A");
  record += group(1040, "2.5");
  record += group(1070, "-7");
  record += group(1071, "70000");

  const std::string text = group(0, "SECTION") + group(2, "OBJECTS") + group(0, "DICTIONARY") + group(5, "A") +
                           group(330, "0") + group(100, "AcDbDictionary") + group(280, "0") + group(3, "KRV_ALL") +
                           group(350, "B") + group(0, "KRV_ALLCODES") + group(5, "B") + record + group(0, "DICTIONARY") +
                           group(5, "C") + group(330, "B") + group(100, "AcDbDictionary") + group(280, "0") +
                           group(0, "ENDSEC") +
                           group(0, "EOF");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"codes.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  std::string written;
  ASSERT_EQ(plat::writeDxf(&read, written), Acad::eOk);
  const std::string start = group(0, "KRV_ALLCODES") + group(5, "B");
  const std::size_t at = written.find(start);
  ASSERT_NE(at, std::string::npos);
  const std::size_t end = written.find("  0\n", at + start.size());
  EXPECT_EQ(written.substr(at + start.size(), end - at - start.size()), record);

  // Out of range for its code, a value is never cut: the record keeps it
  // as its text and writes it back so.
  for (const char* value : {" 90\n4294967296\n", " 90\nabc\n"}) {
    SCOPED_TRACE(value);
    std::string wide = text;
    wide.replace(wide.find(" 90\n-2147483648\n"), 16, value);
    AcDbDatabase kept(false);
    ASSERT_EQ(plat::readDxf(&kept, wide, L"codes.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    std::string again;
    ASSERT_EQ(plat::writeDxf(&kept, again), Acad::eOk);
    std::string expected = record;
    expected.replace(expected.find(" 90\n-2147483648\n"), 16, value);
    const std::size_t from = again.find(start);
    ASSERT_NE(from, std::string::npos);
    EXPECT_EQ(again.substr(from + start.size(), again.find("  0\n", from + start.size()) - from - start.size()),
              expected);
  }
}

// An integer group is taken from the lowest signed value of its code's
// width up to the highest unsigned one, kept as the signed value of that
// width, but a 16-bit group only within its signed range; a value past
// either end is kept as its text.
TEST_F(IoTest, IntegerGroupsAreTakenWithinTheirWidthAndKeptAsTheirTextBeyondIt)
{
  struct Case {
    int code;
    const char* text;
    bool taken;
    std::int64_t kept;
  };
  const Case cases[] = {
      {280, "-129", false, 0},
      {280, "-128", true, -128},
      {280, "127", true, 127},
      {280, "128", true, -128},
      {280, "255", true, -1},
      {280, "256", false, 0},
      {70, "-32769", false, 0},
      {70, "-32768", true, -32768},
      {70, "32767", true, 32767},
      {70, "32768", false, 0},
      {70, "40000", false, 0},
      {70, "65535", false, 0},
      {90, "-2147483649", false, 0},
      {90, "-2147483648", true, -2147483648LL},
      {90, "2147483648", true, -2147483648LL},
      {90, "4294967295", true, -1},
      {90, "4294967296", false, 0},
      {290, "4294967295", true, -1},
      {290, "4294967296", false, 0},
      {160, "-9223372036854775808", true, std::numeric_limits<std::int64_t>::min()},
      {160, "9223372036854775807", true, std::numeric_limits<std::int64_t>::max()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.code) + " " + c.text);
    const std::string text = group(0, "SECTION") + group(2, "OBJECTS") + group(0, "DICTIONARY") + group(5, "A") +
                             group(330, "0") + group(100, "AcDbDictionary") + group(280, "0") + group(3, "KRV_INT") +
                             group(350, "B") + group(0, "KRV_INTEGER") + group(5, "B") + group(330, "A") +
                             group(100, "KrvInteger") + group(c.code, c.text) + group(0, "ENDSEC") + group(0, "EOF");
    AcDbDatabase read(false);
    ASSERT_EQ(plat::readDxf(&read, text, L"integer.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    AcDbObjectId id;
    ASSERT_EQ(read.getAcDbObjectId(id, false, AcDbHandle(0xB)), Acad::eOk);
    AcDbObject* object = nullptr;
    ASSERT_EQ(acdbOpenObject(object, id, AcDb::kForRead), Acad::eOk);
    const auto* proxy = AcDbProxyObject::cast(object);
    ASSERT_NE(proxy, nullptr);
    const std::vector<plat::DxfItem>& items = proxy->proxyData().dxfItems;
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items.back().code, c.code);
    if (c.taken) {
      EXPECT_EQ(items.back().value.type, plat::dxfValueType(c.code));
      EXPECT_EQ(items.back().value.integer, c.kept);
    } else {
      EXPECT_EQ(items.back().value.type, plat::DxfValueType::String);
      EXPECT_EQ(items.back().value.string, plat::fromUtf8(c.text));
    }
    object->close();
  }
}

// Records read one after the other reuse the storage of the items before:
// a piece shorter or longer than the one before at its place comes back as
// it was written, with no byte of the other.
TEST_F(IoTest, BinaryPiecesOfRecordsInTurnKeepTheirOwnBytes)
{
  auto hexOf = [](std::size_t length, int first) {
    std::string hex;
    for (std::size_t k = 0; k < length; ++k) {
      char pair[3];
      std::snprintf(pair, sizeof pair, "%02X", static_cast<int>((first + 7 * k) % 256));
      hex += pair;
    }
    return hex;
  };
  const std::vector<std::vector<std::size_t>> pieces = {{127, 127, 40}, {3, 127, 1}, {127, 16, 100, 127}, {1}, {2049, 31, 4101}};
  std::string dictionary = group(0, "DICTIONARY") + group(5, "A") + group(330, "0") + group(100, "AcDbDictionary") +
                           group(280, "0");
  std::vector<std::string> records;
  std::string objects;
  for (std::size_t r = 0; r < pieces.size(); ++r) {
    const std::string handle(1, static_cast<char>('B' + r));
    dictionary += group(3, "KRV_PIECES_" + handle) + group(350, handle);
    std::string record = group(330, "A") + group(100, "KrvPieces");
    for (std::size_t p = 0; p < pieces[r].size(); ++p)
      record += group(310, hexOf(pieces[r][p], static_cast<int>(31 * r + p)));
    records.push_back(record);
    objects += group(0, "KRV_PIECES") + group(5, handle) + record;
  }
  const std::string text =
      group(0, "SECTION") + group(2, "OBJECTS") + dictionary + objects + group(0, "ENDSEC") + group(0, "EOF");
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, text, L"pieces.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
  std::string written;
  ASSERT_EQ(plat::writeDxf(&read, written), Acad::eOk);
  for (std::size_t r = 0; r < records.size(); ++r) {
    const std::string start = group(0, "KRV_PIECES") + group(5, std::string(1, static_cast<char>('B' + r)));
    const std::size_t at = written.find(start);
    ASSERT_NE(at, std::string::npos) << r;
    const std::size_t end = written.find("  0\n", at + start.size());
    EXPECT_EQ(written.substr(at + start.size(), end - at - start.size()), records[r]) << r;
  }
}
