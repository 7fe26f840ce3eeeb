// The custom arrangements of reinforcement and mesh styles in DXF drawings:
// a count above the entries the record holds refuses the record at its line,
// naming the count and the entries found, before any entry is made; a count
// of the entries it holds reads them.
#include "RcStyleTestSupport.h"

#include "KRV_CMeshStyle.h"

#include "io/drawingfile.h"
#include "win/codepage.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// A DXF text as its code and value lines.
struct Group {
  std::string code, value;
};

std::string trimmed(const std::string& text)
{
  const std::size_t first = text.find_first_not_of(" \r");
  const std::size_t last = text.find_last_not_of(" \r");
  return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::vector<Group> groupsOf(const std::string& text)
{
  std::vector<Group> groups;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t codeEnd = text.find('\n', at);
    const std::size_t valueEnd = text.find('\n', codeEnd + 1);
    groups.push_back({text.substr(at, codeEnd - at), text.substr(codeEnd + 1, valueEnd - codeEnd - 1)});
    at = valueEnd + 1;
  }
  return groups;
}

std::string textOf(const std::vector<Group>& groups)
{
  std::string text;
  for (const Group& g : groups) text += g.code + "\n" + g.value + "\n";
  return text;
}

std::size_t indexOf(const std::vector<Group>& groups, const std::string& code, const std::string& value,
                    std::size_t from = 0)
{
  for (std::size_t i = from; i < groups.size(); ++i)
    if (trimmed(groups[i].code) == code && (value.empty() || trimmed(groups[i].value) == value)) return i;
  return groups.size();
}

// A style kind: how a drawing gets a style of it, with its five arrangements,
// and the flags of the arrangements a read drawing's style holds ({-1}
// without a style).
struct StyleKind {
  const char* name;
  const char* marker;       // the subclass marker its own groups follow
  std::size_t groupsEach;   // the text groups of one entry of its list (a vector is three)
  std::size_t atLeast;      // the arrangements a style keeps however few it reads
  std::function<void(AcDbDatabase*)> add;
  std::function<std::vector<int>(AcDbDatabase*)> flags;
};

std::vector<int> meshStyleFlags(AcDbDatabase* drawing)
{
  AcDbDictionary* nod = nullptr;
  if (drawing->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return {-1};
  AcDbObject* dict = nullptr;
  const Acad::ErrorStatus es = nod->getAt(kKrvMeshStyleDict, dict, AcDb::kForRead);
  nod->close();
  if (es != Acad::eOk) return {-1};
  AcDbObject* entry = nullptr;
  AcDbDictionary::cast(dict)->getAt(L"STANDARD", entry, AcDb::kForRead);
  dict->close();
  std::vector<int> flags{-1};
  if (const KRV_CMeshStyle* style = KRV_CMeshStyle::cast(entry)) {
    flags.clear();
    for (std::size_t i = 0; i < style->customArrangementCount(); ++i) flags.push_back(style->isCustomArranged(int(i)));
  }
  if (entry) entry->close();
  return flags;
}

std::vector<int> rcStyleFlags(AcDbDatabase* drawing)
{
  const KRV_CRcStyle* style = get_RcStyleObj(L"STANDARD", drawing);
  if (!style) return {-1};
  std::vector<int> flags;
  for (int i = 0; i < style->customArrangementCount(); ++i) flags.push_back(style->isCustomArranged(i));
  return flags;
}

void addMeshStyle(AcDbDatabase* drawing)
{
  AcDbDictionary* nod = nullptr;
  ASSERT_EQ(drawing->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  auto* styles = new AcDbDictionary();
  AcDbObjectId id;
  ASSERT_EQ(nod->setAt(kKrvMeshStyleDict, styles, id), Acad::eOk);
  nod->close();
  auto* style = new KRV_CMeshStyle(0);
  ASSERT_EQ(style->customArrangementCount(), 5u);
  ASSERT_EQ(styles->setAt(L"STANDARD", style, id), Acad::eOk);
  style->close();
  styles->close();
}

class StyleArrangementCountTest : public RcStyleDbTest {
protected:
  void SetUp() override
  {
    RcStyleDbTest::SetUp();
    KRV_CMeshStyle::rxInit();
  }
};

}  // namespace

TEST_F(StyleArrangementCountTest, ACountAboveTheEntriesRefusesTheRecordAtItsLineAndAnExactOneReadsThem)
{
  const std::vector<StyleKind> kinds = {
      {"reinforcement style", "KRV_CRcStyle", 16, 5,
       [](AcDbDatabase* d) { ASSERT_EQ(addStyleDictionary(d, L"STANDARD", new KRV_CRcStyle()), Acad::eOk); },
       rcStyleFlags},
        // Each entry is followed by its location distance.
      {"mesh style", "KRV_CMeshStyle", 17, 0, addMeshStyle, meshStyleFlags},
  };
  struct Case {
    int count;            // filed as the arrangements' count
    int kept;             // of the five entries written, their flags 1 to 5
    const char* refusal;  // the record's refusal; null for a read record
  };
  const std::vector<Case> cases = {
      {6, 5, "a count of 6 runs past its list of 5 entries"},
      {32767, 5, "a count of 32767 runs past its list of 5 entries"},
      {3, 3, nullptr},
  };
  for (const StyleKind& kind : kinds) {
    AcDbDatabase* drawing = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    kind.add(drawing);
    std::string dxf;
    ASSERT_EQ(plat::writeDxf(drawing, dxf), Acad::eOk);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    plat::fireDatabaseToBeDestroyed(drawing);
    delete drawing;
    const std::vector<Group> written = groupsOf(dxf);
    ASSERT_EQ(textOf(written), dxf);

    // The record's first line, its count (before the first entry's flag and
    // vector) and the flag of every entry.
    const std::size_t marker = indexOf(written, "100", kind.marker);
    ASSERT_LT(marker, written.size()) << kind.name;
    std::size_t recordStart = marker;
    while (recordStart > 0 && trimmed(written[recordStart].code) != "0") --recordStart;
    const std::string recordLine = "line " + std::to_string(2 * recordStart + 1) + ": ";
    const std::size_t count = indexOf(written, "210", "", marker) - 2;
    ASSERT_EQ(trimmed(written[count].code), "70") << kind.name;
    ASSERT_EQ(trimmed(written[count].value), "5") << kind.name;

    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << kind.name << ", a count of " << c.count << " over " << c.kept << " entries");
      std::vector<Group> groups = written;
      groups[count].value = std::to_string(c.count);
      for (int i = 0; i < 5; ++i) {
        const std::size_t flag = count + 1 + std::size_t(i) * kind.groupsEach;
        ASSERT_EQ(trimmed(groups[flag].code), "70");
        groups[flag].value = std::to_string(i + 1);
      }
      const auto firstDropped = groups.begin() + long(count + 1 + std::size_t(c.kept) * kind.groupsEach);
      groups.erase(firstDropped, firstDropped + long(std::size_t(5 - c.kept) * kind.groupsEach));

      AcDbDatabase* read = new AcDbDatabase(false, true);
      acdbHostApplicationServices()->setWorkingDatabase(read);
      const Acad::ErrorStatus es = plat::readDxf(read, textOf(groups), L"style.dxf");
      const plat::IoError& said = plat::lastIoError();
      const std::string error = plat::toUtf8(said.kept.empty() ? said.text() : said.keptText(0));
      if (c.refusal) {
        // Refused at its line, the record kept as read.
        EXPECT_EQ(es, Acad::eOk) << error;
        EXPECT_EQ(said.kept.size(), 1u) << error;
        EXPECT_NE(error.find(recordLine), std::string::npos) << error;
        EXPECT_NE(error.find(c.refusal), std::string::npos) << error;
      } else {
        EXPECT_EQ(es, Acad::eOk) << error;
        std::vector<int> flags;
        for (int i = 1; i <= c.kept; ++i) flags.push_back(i);
        flags.resize(std::max(flags.size(), kind.atLeast), 0);
        EXPECT_EQ(kind.flags(read), flags);
      }
      acdbHostApplicationServices()->setWorkingDatabase(db);
      plat::fireDatabaseToBeDestroyed(read);
      delete read;
    }
  }
}
