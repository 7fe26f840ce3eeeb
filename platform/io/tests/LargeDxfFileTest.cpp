// A DXF file of more than a megabyte read from disk: its text is given back as
// its records are read, and what the reader makes of it, and the places its
// messages name, stay those of the same text read from memory.
#include "IoTestSupport.h"

#include "../ioimpl.h"

#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kFiller = 24000;  // lines of about 65 bytes: more than a megabyte

std::string lineEntity(int handle, const std::string& layer)
{
  char hex[32];
  std::snprintf(hex, sizeof hex, "%X", handle);
  return std::string("0\nLINE\n5\n") + hex + "\n8\n" + layer + "\n10\n" + std::to_string(handle % 500) +
         "\n20\n1.5\n30\n0\n11\n2\n21\n3\n31\n0\n";
}

// A header, many lines, then `tail` (more entities), closed.
std::string largeText(const std::string& tail)
{
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n";
  for (int i = 0; i < kFiller; ++i)
    text += lineEntity(0x100 + i, i % 2 ? "Walls" : "0");
  return text + tail + "0\nENDSEC\n0\nEOF\n";
}

// The line (from 1) at which `part` starts in text.
std::size_t lineOfPart(const std::string& text, const std::string& part)
{
  const std::size_t at = text.rfind(part);
  return static_cast<std::size_t>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1;
}

void writeFile(const std::string& path, const std::string& text)
{
  std::ofstream(path, std::ios::binary) << text;
}

std::string errorText()
{
  return plat::toUtf8(plat::lastIoError().text());
}

bool hasLayer(AcDbDatabase& db, const ACHAR* name)
{
  AcDbLayerTable* layers = nullptr;
  if (db.getLayerTable(layers) != Acad::eOk)
    return false;
  const bool has = layers->has(name);
  layers->close();
  return has;
}

}  // namespace

TEST_F(IoTest, FileBytesGiveBackTheirPagesBeforeAPlace)
{
  const std::string path = tempPath("bytes.bin");
  std::string content(5 << 20, '\0');
  for (std::size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>('a' + i % 26);
  writeFile(path, content);
  plat::io::FileBytes bytes;
  std::wstring why;
  ASSERT_TRUE(plat::io::readWholeFile(plat::fromUtf8(path), bytes, why));
  ASSERT_EQ(bytes.size(), content.size());
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const auto resident = [&](std::size_t from, std::size_t to) {
    std::vector<unsigned char> pages((to - from + page - 1) / page);
    ::mincore(const_cast<std::uint8_t*>(bytes.data()) + from, to - from, pages.data());
    return static_cast<std::size_t>(std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return p & 1; }));
  };
  bytes.letGoBefore((3 << 20) + 100);  // whole megabytes: the first three go
  EXPECT_EQ(resident(0, 3 << 20), 0u);
  EXPECT_EQ(resident(3 << 20, 4 << 20), (1u << 20) / page);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + (3 << 20), 1 << 20),
            content.substr(3 << 20, 1 << 20));
  bytes.letGoBefore(1 << 20);  // behind what went: nothing changes
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + (3 << 20), 100), content.substr(3 << 20, 100));
}

TEST_F(IoTest, ALargeDxfFileReadsAsItsTextFromMemory)
{
  const std::string text = largeText(lineEntity(0x20000, "Last"));
  const std::string path = tempPath("large.dxf");
  writeFile(path, text);
  AcDbDatabase fromFile(false), fromMemory(false);
  ASSERT_EQ(plat::readDrawingFile(&fromFile, plat::fromUtf8(path).c_str()), Acad::eOk) << errorText();
  ASSERT_EQ(plat::readDxf(&fromMemory, text, L"large.dxf"), Acad::eOk) << errorText();
  // The header is applied once the entities are read, after their text went.
  EXPECT_EQ(fromFile.insunits(), AcDb::kUnitsMillimeters);
  EXPECT_TRUE(hasLayer(fromFile, L"Last"));
  std::string written, expected;
  ASSERT_EQ(plat::writeDxf(&fromFile, written), Acad::eOk);
  ASSERT_EQ(plat::writeDxf(&fromMemory, expected), Acad::eOk);
  EXPECT_EQ(written, expected);
}

TEST_F(IoTest, FaultsAtTheEndOfALargeDxfFileNameTheirLines)
{
  const std::string wrongReal = "0\nLINE\n5\n20001\n8\n0\n10\nabc\n20\n0\n";
  const std::string noY = "0\nLINE\n5\n20001\n8\n0\n10\n1.0\n11\n0\n";
  // Handle 100 again: the later record is dropped, with the layer only it names.
  const std::string twice = "0\nLINE\n5\n100\n8\nOnlyDropped\n" + lineEntity(0x20002, "OnlyKept");
  struct Case {
    const char* what;
    std::string tail;
    std::string mark;  // the part whose first line the message names
    std::string message;
  };
  const std::vector<Case> cases = {
      {"wrong real", wrongReal, "10\nabc\n", "group 10 expects a real, found \"abc\""},
      {"no y", noY, "10\n1.0\n11\n", "group 10 is not followed by its y coordinate"},
      {"twice", twice, "0\nLINE\n5\n100\n8\nOnlyDropped\n",
       "handle 100 is used twice (first at line " + std::to_string(lineOfPart(largeText(""), "0\nLINE\n5\n100\n")) +
           ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = largeText(c.tail);
    const std::string path = tempPath("damaged.dxf");
    writeFile(path, text);
    const std::string expected = "line " + std::to_string(lineOfPart(text, c.mark)) + ": " + c.message;
    AcDbDatabase fromFile(false);
    EXPECT_EQ(plat::readDrawingFile(&fromFile, plat::fromUtf8(path).c_str()), Acad::eDxfReadFailed);
    EXPECT_NE(errorText().find(expected), std::string::npos) << errorText();
    AcDbDatabase fromMemory(false);
    EXPECT_EQ(plat::readDxf(&fromMemory, text, L"damaged.dxf"), Acad::eDxfReadFailed);
    EXPECT_NE(errorText().find(expected), std::string::npos) << errorText();
    if (c.tail == twice) {
      EXPECT_TRUE(hasLayer(fromFile, L"OnlyKept"));
      EXPECT_FALSE(hasLayer(fromFile, L"OnlyDropped"));
    }
  }
}
