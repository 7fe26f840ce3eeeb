// The normal and the direction of texts read from DXF: what neither reader
// can make a unit vector of is refused with its line by both, the record
// kept as read, what it can is kept by both, so that every save opens
// again.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "db/dbmtext.h"
#include "db/dbtext.h"
#include "win/codepage.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

// The text with the values of group `code` and its two followers (code +
// 10 and code + 20) of the first record of kind `kind` set to x, y and z.
std::string withVector(const std::string& dxf, const std::string& kind, int code, const std::string& x,
                       const std::string& y, const std::string& z)
{
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < dxf.size();) {
    const std::size_t end = dxf.find('\n', at);
    lines.push_back(dxf.substr(at, end - at));
    at = end == std::string::npos ? dxf.size() : end + 1;
  }
  const auto trimmed = [](const std::string& line) {
    const std::size_t b = line.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : line.substr(b);
  };
  std::size_t at = 0;
  while (at + 1 < lines.size() && !(trimmed(lines[at]) == "0" && lines[at + 1] == kind)) at += 2;
  const std::string values[] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    while (at + 1 < lines.size() && trimmed(lines[at]) != std::to_string(code + 10 * i)) at += 2;
    if (at + 1 >= lines.size()) {
      ADD_FAILURE() << "no group " << code + 10 * i << " in " << kind;
      break;
    }
    lines[at + 1] = values[i];
  }
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

}  // namespace

TEST_F(IoTest, TextVectorsNoReaderCanMakeUnitAreKeptAsReadAndTheRestReopensInBothFormats)
{
  auto* mtext = new AcDbMText();
  mtext->setContents(L"abc");
  mtext->setDirection(AcGeVector3d(1, 1, 0));  // written as group 11
  addToModelSpace(mtext);
  addToModelSpace(new AcDbText(AcGePoint3d(1, 2, 0), L"t", db->textstyle(), 0.35, 0.0));
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  struct Case {
    const char* kind;
    int code;  // 210 normal, 11 direction
    const char* x;
    const char* y;
    const char* z;
    bool kept;
  };
  const Case cases[] = {
      {"MTEXT", 210, "0", "0", "inf", false},     {"MTEXT", 210, "nan", "0", "1", false},
      {"MTEXT", 210, "-inf", "0", "0", false},    {"MTEXT", 11, "inf", "0", "0", false},
      {"MTEXT", 11, "nan", "nan", "nan", false},  {"MTEXT", 210, "1e308", "1e308", "1e308", true},
      {"MTEXT", 210, "0", "0", "1e308", true},    {"MTEXT", 11, "1e308", "-1e308", "0", true},
      {"MTEXT", 210, "1e-320", "0", "1", true},   {"TEXT", 210, "inf", "0", "1", false},
      {"TEXT", 210, "0", "nan", "1", false},      {"TEXT", 210, "1e308", "1e308", "1e308", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << " " << c.code << " (" << c.x << ", " << c.y << ", " << c.z << ")");
    const std::string text = withVector(dxf, c.kind, c.code, c.x, c.y, c.z);
    AcDbDatabase read(false);
    const Acad::ErrorStatus es = plat::readDxf(&read, text, L"v.dxf");
    ASSERT_EQ(es, Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    ASSERT_EQ(plat::lastIoError().kept.size(), c.kept ? 0u : 1u);
    if (!c.kept) {
      EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0)).find(": line "), std::string::npos)
          << plat::toUtf8(plat::lastIoError().keptText(0));
      // Kept as read, in both formats.
      std::vector<std::uint8_t> binary;
      std::string again;
      ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk);
      ASSERT_EQ(plat::writeDxf(&read, again), Acad::eOk);
      AcDbDatabase fromBinary(false), fromDxf(false);
      EXPECT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"v.krvdwg"), Acad::eOk);
      EXPECT_EQ(plat::lastIoError().kept.size(), 1u);
      EXPECT_EQ(plat::readDxf(&fromDxf, again, L"again.dxf"), Acad::eOk);
      EXPECT_EQ(plat::lastIoError().kept.size(), 1u);
      continue;
    }
    std::vector<std::uint8_t> binary;
    std::string again;
    ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk);
    ASSERT_EQ(plat::writeDxf(&read, again), Acad::eOk);
    AcDbDatabase fromBinary(false), fromDxf(false);
    EXPECT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"v.krvdwg"), Acad::eOk)
        << plat::toUtf8(plat::lastIoError().text());
    EXPECT_EQ(plat::readDxf(&fromDxf, again, L"again.dxf"), Acad::eOk) << plat::toUtf8(plat::lastIoError().text());
    EXPECT_EQ(again.find("nan\n"), std::string::npos);
    EXPECT_EQ(again.find("inf\n"), std::string::npos);
  }
}
