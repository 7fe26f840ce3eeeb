/*
 * Checks how the application names of a drawing's classes are found in a file before it is read in
 * full. Tests write small DXF or binary drawings into a temporary folder and pass the path to
 * inspect(), which leaves format, names and error in the fixture. Unsound contents still count as
 * success with whatever names could be found, while a path that can't be opened as a regular file
 * is a failure.
 */
#include "drawingclasses.h"

#include "filer/itemstream.h"
#include "io/drawingfile.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using cadhost::HostDocument;

namespace {

class DrawingClasses : public ::testing::Test {
protected:
  void SetUp() override
  {
    dir = fs::temp_directory_path() / ("cadhost_classes_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  // Runs after each test, so names such as "a.dxf" can be used again by the next one.
  void TearDown() override { fs::remove_all(dir); }

  std::string write(const std::string& name, const std::string& bytes)
  {
    const fs::path p = dir / name;
    // The unnamed stream is closed at the end of this statement, so the bytes are in the file
    // before its path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  bool inspect(const std::string& path)
  {
    // Cleared here because one test calls inspect() several times, and names left from the call
    // before would hide an empty result.
    apps.clear();
    error.clear();
    return cadhost::drawingClassApplications(path, format, apps, error);
  }

  fs::path dir;
  HostDocument::Format format = HostDocument::Format::Binary;
  std::vector<std::wstring> apps;
  std::string error;
};

// Lowest byte first: 0x0103 becomes the bytes 03 01 00 00.
std::string le32(std::uint32_t v)
{
  return std::string{char(v & 0xFF), char((v >> 8) & 0xFF), char((v >> 16) & 0xFF), char(v >> 24)};
}

// A binary drawing up to its class record: per class name, DXF name, app.
std::string binaryDrawing(const std::vector<std::array<const wchar_t*, 3>>& classes, int claimedCount = -1,
                          std::size_t cut = 0)
{
  plat::ItemStream header;
  header.putUInt16(31);
  plat::ItemStream table;
  // A negative claimedCount stands for the true number. Another value lets the record promise more
  // classes than follow.
  table.putInt32(claimedCount >= 0 ? claimedCount : static_cast<std::int32_t>(classes.size()));
  for (const auto& c : classes) {
    table.putString(c[0]);
    table.putString(c[1]);
    table.putString(c[2]);
    table.putInt32(0);
    table.putInt32(1);
    table.putBool(true);
    table.putBool(false);
  }
  std::string record(table.bytes().begin(), table.bytes().end());
  // Cut before the size field is computed, so the file still agrees with itself and only the last
  // class inside the record is incomplete.
  if (cut != 0)
    record.resize(record.size() - cut);
  return std::string(plat::kBinaryDrawingMagic, sizeof plat::kBinaryDrawingMagic) + le32(1) +
         le32(static_cast<std::uint32_t>(header.bytes().size())) +
         std::string(header.bytes().begin(), header.bytes().end()) + le32(static_cast<std::uint32_t>(record.size())) +
         record + le32(0);
}

// Names TEKORALB_DBX twice, which must give one entry, and ends one name with a carriage return
// that must not become part of it. The text section has a group 3 as well, which must not be taken
// for an application.
const char* const kDxf =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1027\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nCLASSES\n"
    "  0\nCLASS\n  1\nKRV_BAR\n  2\nKrvBar\n  3\nTEKORALB_DBX\n 90\n0\n"
    "  0\nCLASS\n  1\nKRV_MESH\n  2\nKrvMesh\n  3\nKRVIBASE_DBX\r\n 90\n0\n"
    "  0\nCLASS\n  1\nKRV_LAYING\n  2\nKrvLaying\n  3\nTEKORALB_DBX\n 90\n0\n"
    "  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n  3\nNOT_A_CLASS\n  0\nENDSEC\n  0\nEOF\n";

}  // namespace

TEST_F(DrawingClasses, ApplicationsOfTheDxfClassSectionEachOnce)
{
  ASSERT_TRUE(inspect(write("a.dxf", kDxf))) << error;
  EXPECT_EQ(format, HostDocument::Format::Dxf);
  EXPECT_EQ(apps, (std::vector<std::wstring>{L"TEKORALB_DBX", L"KRVIBASE_DBX"}));

  // No class section: nothing, and no reading past the tables.
  ASSERT_TRUE(inspect(write("b.dxf", "  0\nSECTION\n  2\nTABLES\n  0\nCLASS\n  3\nLATE\n  0\nENDSEC\n  0\nEOF\n")));
  EXPECT_TRUE(apps.empty());
  // Not DXF at all, or cut short: nothing either; reading reports it.
  ASSERT_TRUE(inspect(write("c.dxf", "garbage")));
  EXPECT_TRUE(apps.empty());
  // The first 150 characters end just after the second CLASS line, so the first class is whole and
  // the second has no application yet.
  ASSERT_TRUE(inspect(write("d.dxf", std::string(kDxf).substr(0, 150))));
  EXPECT_EQ(apps, std::vector<std::wstring>{L"TEKORALB_DBX"});
}

TEST_F(DrawingClasses, ApplicationsOfTheBinaryClassRecord)
{
  const std::vector<std::array<const wchar_t*, 3>> classes = {
      {L"KrvBar", L"KRV_BAR", L"TEKORALB_DBX"}, {L"AcDbLine", L"LINE", L""}, {L"KrvAxis", L"KRV_AXIS", L"KRVIAXIS_DBX"}};
  ASSERT_TRUE(inspect(write("a.krvdwg", binaryDrawing(classes)))) << error;
  EXPECT_EQ(format, HostDocument::Format::Binary);
  EXPECT_EQ(apps, (std::vector<std::wstring>{L"TEKORALB_DBX", L"KRVIAXIS_DBX"}));

  // A record cut inside or claiming more classes than it holds: what was
  // sound; a record size beyond the file: nothing.
  ASSERT_TRUE(inspect(write("b.krvdwg", binaryDrawing(classes, 7))));
  EXPECT_EQ(apps.size(), 2u);
  // Losing 20 bytes spoils the third class and its KRVIAXIS_DBX. The second class names no
  // application, so one name is left.
  ASSERT_TRUE(inspect(write("c.krvdwg", binaryDrawing(classes, -1, 20))));
  EXPECT_EQ(apps, (std::vector<std::wstring>{L"TEKORALB_DBX"}));
  std::string oversized = binaryDrawing(classes);
  // The last 10 bytes are the closing 4-byte number and 6 bytes of the record, so the stated
  // record size runs 6 bytes past the end of the file.
  oversized.resize(oversized.size() - 10);
  ASSERT_TRUE(inspect(write("d.krvdwg", oversized)));
  EXPECT_TRUE(apps.empty());
  ASSERT_TRUE(inspect(write("e.krvdwg", std::string(plat::kBinaryDrawingMagic, 8) + "\x01")));
  EXPECT_TRUE(apps.empty());
}

TEST_F(DrawingClasses, FilesThatCannotBeOpened)
{
  const std::string missing = (dir / "none.dxf").string();
  EXPECT_FALSE(inspect(missing));
  EXPECT_EQ(error, missing + ": cannot open the file: No such file or directory");
  // A folder exists but holds no drawing, so it gets a message of its own instead of the system's
  // reason.
  EXPECT_FALSE(inspect(dir.string()));
  EXPECT_EQ(error, dir.string() + ": not a regular file");
}
