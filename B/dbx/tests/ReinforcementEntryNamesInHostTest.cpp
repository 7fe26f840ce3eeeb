// The line and text entries of the reinforcement records in the host
// program: a drawing whose styles, frames, layings and grids name linetypes
// and text styles it does not hold reads from DXF to the names its binary
// copy reads to, so both formats save what they opened.
#include "CadHostRunSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using hostrun::kLoad;
using hostrun::slurp;

const char* const kEntryOwners[] = {"KRV_B_VODIVE_RCSTYLE", "KRV_CMeshStyle", "KRV_B_CPRMFRAME", "KRV_B_CPRMLAYING",
                                    "KRV_B_BARMARK_GRID"};

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The sample drawing with every entry of the owners above naming no text
// style and a linetype the drawing lacks.
std::string unnamedEntries()
{
  std::string dxf = slurp(fs::path(KRV_SAMPLES_DIR) / "reinforcement.dxf");
  for (const std::string owner : kEntryOwners) {
    for (std::size_t at = dxf.find("  0\n" + owner + "\n"); at != std::string::npos;
         at = dxf.find("  0\n" + owner + "\n", at + 1)) {
      const std::size_t end = dxf.find("\n  0\n", at + 4);
      std::string record = dxf.substr(at, end - at);
      replaceAll(record, "\n  1\nStandard\n", "\n  1\n\n");
      replaceAll(record, "\n  1\nContinuous\n", "\n  1\nGONE\n");
      replaceAll(record, "\n  1\nCONTINUOUS\n", "\n  1\nGONE\n");
      dxf.replace(at, end - at, record);
    }
  }
  return dxf;
}

// The drawing without its text style table and current text style: both
// are made only once the drawing is read.
std::string withoutTextStyles(std::string dxf)
{
  const std::size_t table = dxf.find("  0\nTABLE\n  2\nSTYLE\n");
  const std::string endtab = "  0\nENDTAB\n";
  const std::size_t end = dxf.find(endtab, table);
  if (table == std::string::npos || end == std::string::npos) return std::string();
  dxf.erase(table, end + endtab.size() - table);
  const std::string current = "  9\n$TEXTSTYLE\n  7\nStandard\n";
  const std::size_t at = dxf.find(current);
  if (at == std::string::npos) return std::string();
  dxf.erase(at, current.size());
  return dxf;
}

class ReinforcementEntryNamesInHost : public ::testing::Test {
protected:
  void SetUp() override { host.open("krv_entry_names_"); }
  void TearDown() override { host.close(); }

  hostrun::Folder host;
};

TEST_F(ReinforcementEntryNamesInHost, EntriesReadFromDxfTakeTheNamesTheBinaryCopyTakes)
{
  const std::string unnamed = unnamedEntries();
  ASSERT_NE(unnamed.find("\n  1\nGONE\n"), std::string::npos);
  const std::vector<std::pair<const char*, std::string>> drawings = {
      {"with its text styles", unnamed}, {"without text style table", withoutTextStyles(unnamed)}};
  for (const auto& [what, dxf] : drawings) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(dxf.empty());
    std::ofstream(host.dir / "in.dxf", std::ios::binary) << dxf;
    for (const char* args :
         {"--save a.dxf in.dxf", "--save a.krvdwg in.dxf", "--save b.krvdwg a.krvdwg", "--save b.dxf a.krvdwg"}) {
      ASSERT_EQ(host.run(kLoad + std::string(args)), 0) << args << host.err();
    }
    const std::string first = host.file("a.dxf");
    // Read from DXF, the entries already name what the drawing holds.
    EXPECT_EQ(first.find("\n  1\nGONE\n"), std::string::npos);
    EXPECT_TRUE(first == host.file("b.dxf")) << "the DXF saved from the binary copy differs";
    EXPECT_TRUE(host.file("a.krvdwg") == host.file("b.krvdwg")) << "the binary copy saves other bytes";
  }
}

}  // namespace
