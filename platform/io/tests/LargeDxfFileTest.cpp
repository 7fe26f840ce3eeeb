// A DXF file of some megabytes read from disk: it is read a piece at a time,
// the pieces of its entities' text given back once cut and read again for
// each entity, and what the reader makes of it, and the places its messages
// name, stay those of the same text read from memory.
#include "IoTestSupport.h"

#include "../ioimpl.h"

#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "win/codepage.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kFiller = 52000;  // lines of about 65 bytes: some blocks of text

std::string lineEntity(int handle, const std::string& layer)
{
  char hex[32];
  std::snprintf(hex, sizeof hex, "%X", handle);
  return std::string("0\nLINE\n5\n") + hex + "\n8\n" + layer + "\n10\n" + std::to_string(handle % 500) +
         "\n20\n1.5\n30\n0\n11\n2\n21\n3\n31\n0\n";
}

// A header, then `head` (entities), many lines, then `tail` (more
// entities), closed; then the sections `after`.
std::string largeText(const std::string& tail, const std::string& head = "", const std::string& after = "",
                      int filler = kFiller)
{
  std::string text = "0\nSECTION\n2\nHEADER\n9\n$INSUNITS\n70\n4\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + head;
  for (int i = 0; i < filler; ++i)
    text += lineEntity(0x100 + i, i % 2 ? "Walls" : "0");
  return text + tail + "0\nENDSEC\n" + after + "0\nEOF\n";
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

TEST_F(IoTest, FileTextIsReadGivenBackAndBroughtBackByBlocks)
{
  using plat::io::FileText;
  constexpr std::size_t kBlock = FileText::kBlock;
  const std::string path = tempPath("text.bin");
  std::string content(6 * kBlock + 123, '\0');
  for (std::size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>('a' + i % 26);
  writeFile(path, content);
  FileText text;
  std::wstring why;
  ASSERT_TRUE(text.open(plat::fromUtf8(path), why));
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const auto resident = [&](std::size_t from, std::size_t to) {
    std::vector<unsigned char> pages((to - from + page - 1) / page);
    ::mincore(const_cast<char*>(text.data()) + from, to - from, pages.data());
    return static_cast<std::size_t>(std::count_if(pages.begin(), pages.end(), [](unsigned char p) { return p & 1; }));
  };
  const auto same = [&](std::size_t from, std::size_t n) {
    return std::string(text.data() + from, n) == content.substr(from, n);
  };
  // Read on a block at least at a time, to the end and no further.
  ASSERT_TRUE(text.fillTo(10));
  EXPECT_EQ(text.filled(), kBlock);
  EXPECT_EQ(resident(kBlock, 2 * kBlock), 0u);
  ASSERT_TRUE(text.fillTo(content.size() + 5));
  EXPECT_EQ(text.filled(), content.size());
  EXPECT_TRUE(text.atEnd());
  EXPECT_FALSE(text.fillTo(content.size() + 5));
  EXPECT_TRUE(same(0, content.size()));
  // Whole blocks only go.
  text.letGo(100, 3 * kBlock + 100);
  text.letGo(5 * kBlock - 1, content.size());
  EXPECT_EQ(resident(kBlock, 3 * kBlock), 0u);
  EXPECT_EQ(resident(3 * kBlock, 5 * kBlock), 2 * kBlock / page);
  EXPECT_EQ(resident(6 * kBlock, content.size()), (content.size() - 6 * kBlock + page - 1) / page);
  EXPECT_TRUE(same(0, kBlock));
  EXPECT_TRUE(same(3 * kBlock, 2 * kBlock));
  EXPECT_TRUE(same(6 * kBlock, 123));
  text.letGo(3 * kBlock, 6 * kBlock);
  EXPECT_EQ(resident(3 * kBlock, 6 * kBlock), 0u);
  // Brought back where asked, a block at a time, the others left given
  // back; a block brought back goes again.
  ASSERT_TRUE(text.bringBack(2 * kBlock - 2, 2 * kBlock + 9));
  EXPECT_TRUE(same(kBlock, 2 * kBlock));
  ASSERT_TRUE(text.bringBack(4 * kBlock + 7, 5 * kBlock));
  EXPECT_TRUE(same(4 * kBlock, kBlock));
  EXPECT_EQ(resident(3 * kBlock, 4 * kBlock), 0u);
  EXPECT_EQ(resident(5 * kBlock, 6 * kBlock), 0u);
  text.letGo(2 * kBlock, 3 * kBlock);
  EXPECT_EQ(resident(kBlock, 2 * kBlock), kBlock / page);
  EXPECT_EQ(resident(2 * kBlock, 3 * kBlock), 0u);
  ASSERT_TRUE(text.bringBack(0, content.size()));
  EXPECT_TRUE(same(0, content.size()));
  EXPECT_TRUE(text.why().empty());
}

// The pages of a block let go serve the next block read, as first read or
// brought back: they are not faulted in again.
TEST_F(IoTest, FileTextTakesThePagesOfTheBlockLetGoForTheNext)
{
  using plat::io::FileText;
  constexpr std::size_t kBlock = FileText::kBlock;
  const std::string path = tempPath("pages.bin");
  std::string content(5 * kBlock, '\0');
  for (std::size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>('A' + i % 23);
  writeFile(path, content);
  FileText text;
  std::wstring why;
  ASSERT_TRUE(text.open(plat::fromUtf8(path), why));
  const auto faults = [] {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
  };
  const long pages = static_cast<long>(kBlock / static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
  const auto same = [&](std::size_t from, std::size_t n) {
    return std::string(text.data() + from, n) == content.substr(from, n);
  };
  ASSERT_TRUE(text.fillTo(2 * kBlock));
  for (std::size_t block = 2; block < 5; ++block) {
    text.letGo(block - 2, (block - 1) * kBlock);
    const long before = faults();
    ASSERT_TRUE(text.fillTo((block + 1) * kBlock));
    EXPECT_LT(faults() - before, pages / 4) << "block " << block;
    EXPECT_TRUE(same(block * kBlock, kBlock));
  }
  ASSERT_TRUE(text.atEnd());
  // Back in file order, each let go once read.
  text.letGo(3 * kBlock, 5 * kBlock);
  for (std::size_t block = 0; block < 5; ++block) {
    const long before = faults();
    ASSERT_TRUE(text.bringBack(block * kBlock, (block + 1) * kBlock));
    EXPECT_LT(faults() - before, pages / 4) << "block " << block;
    EXPECT_TRUE(same(block * kBlock, kBlock)) << "block " << block;
    text.letGo(block * kBlock, (block + 1) * kBlock);
  }
  EXPECT_TRUE(text.why().empty());
}

// A file cut short while it is read is read as far as it goes, the pages
// of a block let go before serving the block read last.
TEST_F(IoTest, FileTextOfAFileCutShortWhileReadEndsWhereTheFileDoes)
{
  using plat::io::FileText;
  constexpr std::size_t kBlock = FileText::kBlock;
  const std::string path = tempPath("cut.bin");
  std::string content(4 * kBlock + 99, '\0');
  for (std::size_t i = 0; i < content.size(); ++i)
    content[i] = static_cast<char>('a' + i % 19);
  writeFile(path, content);
  FileText text;
  std::wstring why;
  ASSERT_TRUE(text.open(plat::fromUtf8(path), why));
  ASSERT_TRUE(text.fillTo(kBlock));
  text.letGo(0, kBlock);
  const std::size_t cut = 2 * kBlock + 7;
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(cut)), 0);
  ASSERT_TRUE(text.fillTo(3 * kBlock));
  while (text.fillTo(text.filled() + 1)) {
  }
  EXPECT_TRUE(text.atEnd());
  EXPECT_TRUE(text.why().empty());
  ASSERT_EQ(text.filled(), cut);
  EXPECT_EQ(std::string(text.data() + kBlock, cut - kBlock), content.substr(kBlock, cut - kBlock));
  ASSERT_TRUE(text.bringBack(0, cut));
  EXPECT_EQ(std::string(text.data(), cut), content.substr(0, cut));
}

TEST_F(IoTest, PagedArrayGivesBackTheRoomOfTheValuesBeforeAndKeepsTheRest)
{
  plat::io::PagedArray<std::uint32_t> values;
  constexpr std::uint32_t kCount = 200000, kKept = 150000;
  for (std::uint32_t i = 0; i < kCount; ++i)
    values.push_back(i);
  for (std::uint32_t i = 0; i <= kKept; i += 1000)
    values.giveBackBefore(i);
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t pages = 400000 / page;  // well before the last one given back
  std::vector<unsigned char> in(pages);
  ASSERT_EQ(::mincore(values.begin(), pages * page, in.data()), 0);
  EXPECT_EQ(std::count_if(in.begin(), in.end(), [](unsigned char p) { return p & 1; }), 0);
  for (std::uint32_t i = kKept; i < kCount; ++i)
    ASSERT_EQ(values[i], i);
  values.push_back(kCount);
  EXPECT_EQ(values[kCount], kCount);
  EXPECT_EQ(values[kKept], kKept);
}

TEST_F(IoTest, FileTextOfFewBytesOrOneBlock)
{
  using plat::io::FileText;
  for (const std::size_t size : {std::size_t(0), std::size_t(1), FileText::kBlock, FileText::kBlock + 1}) {
    SCOPED_TRACE(size);
    const std::string path = tempPath("few.bin");
    std::string content(size, 'x');
    if (size > 0)
      content.back() = 'y';
    writeFile(path, content);
    FileText text;
    std::wstring why;
    ASSERT_TRUE(text.open(plat::fromUtf8(path), why));
    EXPECT_EQ(text.fillTo(FileText::kBlock), size != 0);
    EXPECT_EQ(text.filled(), std::min(size, FileText::kBlock));
    while (text.fillTo(text.filled() + 1)) {
    }
    ASSERT_TRUE(text.atEnd());
    text.letGo(0, size);
    ASSERT_TRUE(text.bringBack(0, size));
    EXPECT_EQ(std::string(text.data(), text.filled()), content);
    EXPECT_TRUE(text.why().empty());
  }
}

TEST_F(IoTest, ALargeDxfFileReadsAsItsTextFromMemory)
{
  // Entities span blocks and large pages, some of which are given back
  // whole and brought back a block at a time.
  const std::string text = largeText(lineEntity(0x40000, "Last"), "", "", 3 * kFiller);
  ASSERT_GT(text.size(), 6 * plat::io::FileText::kBlock);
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

TEST_F(IoTest, ShortDxfFilesReadAsTheirTextFromMemory)
{
  // Empty, one byte, and a drawing of exactly a block (comments fill it).
  const std::string head = "0\nSECTION\n2\nENTITIES\n" + lineEntity(0x100, "L"), end = "0\nENDSEC\n0\nEOF\n";
  std::string block = head;
  std::size_t left = plat::io::FileText::kBlock - head.size() - end.size();
  for (; left > 70; left -= 65)
    block += "999\n" + std::string(60, 'c') + "\n";
  block += "999\n" + std::string(left - 5, 'c') + "\n" + end;
  ASSERT_EQ(block.size(), plat::io::FileText::kBlock);
  for (const std::string& text : {std::string(), std::string("0"), block}) {
    SCOPED_TRACE(text.size());
    const std::string path = tempPath("short.dxf");
    writeFile(path, text);
    AcDbDatabase fromFile(false), fromMemory(false);
    const Acad::ErrorStatus es = plat::readDrawingFile(&fromFile, plat::fromUtf8(path).c_str());
    EXPECT_EQ(plat::readDxf(&fromMemory, text, L"short.dxf"), es);
    EXPECT_EQ(es == Acad::eOk, text == block) << errorText();
    if (es != Acad::eOk)
      continue;
    std::string written, expected;
    ASSERT_EQ(plat::writeDxf(&fromFile, written), Acad::eOk);
    ASSERT_EQ(plat::writeDxf(&fromMemory, expected), Acad::eOk);
    EXPECT_EQ(written, expected);
  }
}

TEST_F(IoTest, FaultsAtTheEndOfALargeDxfFileNameTheirLines)
{
  const std::string wrongReal = "0\nLINE\n5\n20001\n8\n0\n10\nabc\n20\n0\n";
  const std::string noY = "0\nLINE\n5\n20001\n8\n0\n10\n1.0\n11\n0\n";
  // Handle 100 again: the later record is dropped, with the layer only it names.
  const std::string twice = "0\nLINE\n5\n100\n8\nOnlyDropped\n" + lineEntity(0x20002, "OnlyKept");
  // A table after the entities: its lines are counted past their text.
  const std::string lateTable =
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nLate\n70\n0\n62\nabc\n0\nENDTAB\n0\nENDSEC\n";
  struct Case {
    const char* what;
    std::string tail;
    std::string mark;  // the part whose first line the message names
    std::string message;
    std::string head = "";
    std::string after = "";
    // A fault in a value costs its record, kept as read and told at the
    // group's line; the others the drawing.
    bool kept = false;
  };
  const std::vector<Case> cases = {
      {"wrong real", wrongReal, "10\nabc\n", "group 10 expects a real, found \"abc\"", "", "", true},
      {"no y", noY, "10\n1.0\n11\n", "group 10 is not followed by its y coordinate", "", "", true},
      {"twice", twice, "0\nLINE\n5\n100\n8\nOnlyDropped\n",
       "handle 100 is used twice (first at line " + std::to_string(lineOfPart(largeText(""), "0\nLINE\n5\n100\n")) +
           ")"},
      {"a bad handle before the others", "", "5\nQQ\n", "handle \"QQ\" is not a valid handle", "0\nLINE\n5\nQQ\n8\n0\n"},
      {"a table after the entities", "", "62\nabc\n", "group 62 expects an integer", "", lateTable, true},
      {"a table between entities", "", "62\nabc\n", "group 62 expects an integer", "",
       lateTable + "0\nSECTION\n2\nENTITIES\n" + lineEntity(0x20003, "0") + "0\nENDSEC\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string text = largeText(c.tail, c.head, c.after);
    const std::string path = tempPath("damaged.dxf");
    writeFile(path, text);
    const std::string expected = "line " + std::to_string(lineOfPart(text, c.mark)) + ": " + c.message;
    const auto told = [&] {
      if (!c.kept) return errorText();
      std::string all;
      for (std::size_t k = 0; k < plat::lastIoError().kept.size(); ++k)
        all += plat::toUtf8(plat::lastIoError().keptText(k)) + "\n";
      return all;
    };
    const std::string place = "line " + std::to_string(lineOfPart(text, c.mark)) + ": ";
    const Acad::ErrorStatus status = c.kept ? Acad::eOk : Acad::eDxfReadFailed;
    AcDbDatabase fromFile(false);
    EXPECT_EQ(plat::readDrawingFile(&fromFile, plat::fromUtf8(path).c_str()), status);
    EXPECT_NE(told().find(c.kept ? place : expected), std::string::npos) << told();
    EXPECT_NE(told().find(c.message), std::string::npos) << told();
    AcDbDatabase fromMemory(false);
    EXPECT_EQ(plat::readDxf(&fromMemory, text, L"damaged.dxf"), status);
    EXPECT_NE(told().find(c.kept ? place : expected), std::string::npos) << told();
    EXPECT_NE(told().find(c.message), std::string::npos) << told();
    if (c.tail == twice) {
      EXPECT_TRUE(hasLayer(fromFile, L"OnlyKept"));
      EXPECT_FALSE(hasLayer(fromFile, L"OnlyDropped"));
    }
  }
}
