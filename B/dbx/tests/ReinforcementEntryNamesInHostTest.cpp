// The line and text entries of the reinforcement records in the host
// program: a drawing whose styles, frames, layings and grids name no text
// style and a linetype the drawing lacks keeps those names when it is read
// from DXF and saved as DXF. Its binary copy, read, takes the replacements
// (a missing name reported once for each run of entries), and from then on
// the binary format changes nothing.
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
// The owners whose records hold line entries, each record one run of them.
const char* const kLineOwners[] = {"KRV_B_VODIVE_RCSTYLE", "KRV_CMeshStyle", "KRV_B_CPRMLAYING"};

void replaceAll(std::string& text, const std::string& what, const std::string& with)
{
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

int count(const std::string& text, const std::string& part)
{
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The records of the owner in a DXF text, each from its "  0" line to the
// next, without the proxy graphics that are drawn from them (byte count 92
// or 160 and the 310 chunks).
std::vector<std::string> ownerRecords(const std::string& dxf, const std::string& owner)
{
  std::vector<std::string> records;
  for (std::size_t at = dxf.find("  0\n" + owner + "\n"); at != std::string::npos;
       at = dxf.find("  0\n" + owner + "\n", at + 1)) {
    const std::size_t end = dxf.find("\n  0\n", at + 4);
    std::string record;
    std::size_t line = at;
    while (line < end) {
      const std::size_t codeEnd = dxf.find('\n', line);
      const std::size_t valueEnd = dxf.find('\n', codeEnd + 1);
      const std::string code = dxf.substr(line, codeEnd - line);
      if (code != "310" && code != " 92" && code != "160") record += dxf.substr(line, valueEnd + 1 - line);
      line = valueEnd + 1;
    }
    records.push_back(record);
  }
  return records;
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

TEST_F(ReinforcementEntryNamesInHost, DxfKeepsTheNamesItReadsAndTheBinaryCopyTakesTheReplacementsOnce)
{
  const std::string sample = slurp(fs::path(KRV_SAMPLES_DIR) / "reinforcement.dxf");
  const std::string unnamed = unnamedEntries();
  const std::vector<std::pair<const char*, std::string>> drawings = {
      {"with its text styles", unnamed}, {"without text style table", withoutTextStyles(unnamed)}};
  for (const auto& [what, dxf] : drawings) {
    SCOPED_TRACE(what);
    ASSERT_FALSE(dxf.empty());
    std::ofstream(host.dir / "in.dxf", std::ios::binary) << dxf;
    std::string said;
    for (const char* args : {"--save a.dxf in.dxf", "--save a.krvdwg in.dxf", "--save b.dxf a.krvdwg",
                             "--save b.krvdwg a.krvdwg", "--save c.krvdwg b.krvdwg"}) {
      ASSERT_EQ(host.run(kLoad + std::string(args)), 0) << args << host.err();
      said += std::string("[") + args + "]\n" + host.out() + host.err();
    }
    const std::string first = host.file("a.dxf");
    const std::string throughBinary = host.file("b.dxf");
    int runsWithMissingLinetype = 0;
    for (const std::string owner : kEntryOwners) {
      SCOPED_TRACE(owner);
      const std::vector<std::string> read = ownerRecords(dxf, owner);
      ASSERT_FALSE(read.empty());
      EXPECT_GT(count(read.front(), "\n  1\n\n"), 0) << "an empty text style name";
      // Read from DXF and saved as DXF, the records keep every name.
      EXPECT_EQ(ownerRecords(first, owner), read);
      // Through the binary format the names are the drawing's: the missing
      // linetype replaced, no text style replaced by the current one.
      const std::vector<std::string> resolved = ownerRecords(throughBinary, owner);
      const std::vector<std::string> original = ownerRecords(sample, owner);
      ASSERT_EQ(resolved.size(), original.size());
      for (std::size_t i = 0; i < resolved.size(); ++i) {
        EXPECT_EQ(count(resolved[i], "\n  1\nGONE\n"), 0) << "record " << i;
        EXPECT_EQ(count(resolved[i], "\n  1\nStandard\n"), count(original[i], "\n  1\nStandard\n")) << "record " << i;
      }
      for (const char* lineOwner : kLineOwners)
        if (owner == lineOwner)
          for (const std::string& record : read) runsWithMissingLinetype += count(record, "\n  1\nGONE\n") > 0;
    }
    ASSERT_GT(runsWithMissingLinetype, 0);
    // Only the binary reads look the names up: the first, of the names as
    // DXF kept them, reports each run of a missing name once; the second
    // finds what the first took.
    EXPECT_EQ(count(said, "Use 'GONE' instead of"), 2 * runsWithMissingLinetype) << said;
    EXPECT_EQ(count(said.substr(0, said.find("[--save b.dxf a.krvdwg]")), "not found"), 0) << said;
    EXPECT_EQ(count(said.substr(said.find("[--save c.krvdwg b.krvdwg]")), "not found"), 0) << said;
    EXPECT_TRUE(host.file("b.krvdwg") == host.file("c.krvdwg")) << "the second trip through the binary format changed it";
  }
}

}  // namespace
