// The graphics chunks of a record kept as read that are no hexadecimal
// bytes: every one is saved back with the byte count and the chunks around
// it, in the order the file held them, by both formats alike.
#include "IoTestSupport.h"

#include "io/drawingfile.h"

#include "win/codepage.h"

#include <vector>

namespace {

// The values of the groups of `code` in the record of `handle`, in order.
std::vector<std::string> groupsOf(const std::string& dxf, const std::string& handle, const std::string& code)
{
  std::vector<std::string> values;
  const std::size_t start = dxf.find("\n  5\n" + handle + "\n");
  if (start == std::string::npos)
    return values;
  const std::size_t end = dxf.find("\n  0\n", start);
  const std::string padded = std::string(code.size() < 3 ? 3 - code.size() : 0, ' ') + code;
  for (std::size_t at = dxf.find("\n" + padded + "\n", start); at < end;
       at = dxf.find("\n" + padded + "\n", at + 1)) {
    const std::size_t value = at + padded.size() + 2;
    values.push_back(dxf.substr(value, dxf.find('\n', value) - value));
  }
  return values;
}

}  // namespace

TEST_F(IoTest, EveryGraphicsChunkKeptAsItsTextIsSavedInItsPlaceInBothFormats)
{
  // Chunks of odd length and of other characters among the good ones of a
  // line's graphics.
  const std::string bad[] = {"0000000015000A0", "00A0St5ctypeIcEBF", "3F00 0000"};
  const std::string good = "0800000000000000";
  const std::string dxf = "0\nSECTION\n2\nENTITIES\n0\nLINE\n5\n20\n100\nAcDbEntity\n8\n0\n92\n8\n310\n" + good +
                          "\n310\n" + bad[0] + "\n310\n" + good + "\n310\n" + bad[1] + "\n310\n" + bad[2] +
                          "\n100\nAcDbLine\n10\n0.0\n20\n0.0\n30\n0.0\n11\n2.0\n21\n0.0\n31\n0.0\n"
                          "0\nENDSEC\n0\nEOF\n";
  AcDbDatabase read(false);
  ASSERT_EQ(plat::readDxf(&read, dxf, L"chunks.dxf"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  const std::string said = plat::toUtf8(plat::lastIoError().keptText(0));
  EXPECT_NE(said.find("line 17: LINE 20 was not read: group 310 expects hexadecimal bytes"), std::string::npos)
      << said;

  std::string saved;
  ASSERT_EQ(plat::writeDxf(&read, saved), Acad::eOk) << errorText();
  const std::vector<std::string> chunks = {good, bad[0], good, bad[1], bad[2]};
  EXPECT_EQ(groupsOf(saved, "20", "310"), chunks);
  EXPECT_EQ(groupsOf(saved, "20", "92"), std::vector<std::string>{"8"});
  EXPECT_NE(saved.find(" 92\n8\n310\n" + good + "\n310\n" + bad[0] + "\n"), std::string::npos) << saved;

  std::vector<std::uint8_t> binary;
  ASSERT_EQ(plat::writeBinaryDrawing(&read, binary), Acad::eOk) << errorText();
  AcDbDatabase fromBinary(false);
  ASSERT_EQ(plat::readBinaryDrawing(&fromBinary, binary, L"chunks.krvdwg"), Acad::eOk) << errorText();
  ASSERT_EQ(plat::lastIoError().kept.size(), 1u);
  EXPECT_NE(plat::toUtf8(plat::lastIoError().keptText(0))
                .find("group 310 expects hexadecimal bytes, found \"" + bad[0] + "\""),
            std::string::npos)
      << plat::toUtf8(plat::lastIoError().keptText(0));
  std::string savedAgain;
  ASSERT_EQ(plat::writeDxf(&fromBinary, savedAgain), Acad::eOk) << errorText();
  EXPECT_EQ(savedAgain, saved);

  // Read again from its own save, the record saves as it did.
  AcDbDatabase reread(false);
  ASSERT_EQ(plat::readDxf(&reread, saved, L"saved.dxf"), Acad::eOk) << errorText();
  std::string savedThird;
  ASSERT_EQ(plat::writeDxf(&reread, savedThird), Acad::eOk) << errorText();
  EXPECT_EQ(savedThird, saved);
}
