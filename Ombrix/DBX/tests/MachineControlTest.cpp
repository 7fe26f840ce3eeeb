// The machine-control file: its records, the carpet line with its cut
// fields, the element records, the bar lines row by row, the bars left out
// with their notices, and the questions that let the user stop.
#include "BarTestSupport.h"

#include "KRV_COMBRIX_AdresseInfo.h"

#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "win/files.h"
#include "win/localdate.h"
#include "win/messagebox.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Info = KRV_COMBRIX_AdresseInfo;

// Texts by id as the bar tests have them, the layer letters the carpet
// names are made of, and the title block holding project and building.
class MachineBridge : public bartest::BarBridge {
public:
  CString getString(int id) override
  {
    if (id == 1036) return L"U";
    if (id == 1037) return L"O";
    if (id == 1199) return L"%s: pos %d from %.3f,%.3f,%.3f to %.3f,%.3f,%.3f";
    return Bridge::getString(id);
  }
  AcDbObjectId findTitleBlock(AcDbBlockTableRecord*, const CString&, bool) override { return titleBlock; }
  AcDbObjectId titleBlock;
};

// Where a field of the carpet line stands, and its width.
constexpr std::size_t kFieldStart[] = {1, 12, 33, 50, 61, 72, 83, 94, 105, 116};
constexpr std::size_t kFieldWidth[] = {10, 20, 16, 10, 10, 10, 10, 10, 10, 10};
constexpr std::size_t kCarpetLine = 50;

class MachineControlTest : public BarTest {
protected:
  void SetUp() override
  {
    BarTest::SetUp();
    folder = fs::temp_directory_path() /
             ("krv-machine-control-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
    plat::setLocalDateSource([] { return plat::LocalDate{2026, 3, 7}; });
    for (int k = 0; k < Info::kSetCount; ++k) {
      Info::DataSet set;
      set.name1.Format(L"Name %d", k);
      set.eMail = L"m\u00fcller@example.org";
      Info::instance().setDataSet(static_cast<Info::SetDescriptor>(k), set);
    }
    ASSERT_DOUBLE_EQ(properties().beltDistance(), 1.55);
    // A lower xsi carpet of 10 mm bars in a slab of 250 mm, belts at 0.5,
    // 2.05 and 3.6.
    carpet->setSlabWidth(0.25);
    carpet->getArea().setBasicLayingParams(true, true, 10, 0.15);
    carpet->getArea().setBasicLayingParams(true, false, 12, 0.15);
    setBeltStart(0.5);
    realisation().setCarpetWeight(123.9);
  }
  void TearDown() override
  {
    for (int k = 0; k < Info::kSetCount; ++k) Info::instance().setDataSet(static_cast<Info::SetDescriptor>(k), {});
    plat::setLocalDateSource({});
    fs::remove_all(folder);
    BarTest::TearDown();
  }

  void setBeltStart(double start)
  {
    carpet->getDefinition().setStartOfInterconnects(start);
    carpet->getDefinition().calculateInterconnects(AcGeMatrix3d());
  }

  // A realised bar from x = a to x = b at y = across in the slot, entered
  // into the positions with the length; its descriptor.
  unsigned long addBar(double a, double b, double across, std::uint32_t slot, double length, double diameter = 10)
  {
    KRV_COMBRIX_SteelbarRealisation bar;
    bar.setPoints(AcGePoint2d(a, across), AcGePoint2d(b, across));
    bar.setDiameter(diameter);
    const unsigned long d = realisation().addBar(bar, slot);
    realisation().getPositionManagement()->addPosition(std::fabs(diameter), length, d, 0);
    return d;
  }

  // A title block in model space with the project and the building.
  void titleBlock(const wchar_t* project, const wchar_t* building)
  {
    auto* reference = new AcDbBlockReference(AcGePoint3d(), db->modelSpaceId());
    bridge->titleBlock = addToModelSpace(reference);
    for (const auto& [tag, text] : {std::pair{L"PROJ", project}, std::pair{L"BAUV", building}}) {
      auto* attribute = new AcDbAttribute(AcGePoint3d(), text, tag);
      AcDbObjectId id;
      EXPECT_EQ(reference->appendAttribute(id, attribute), Acad::eOk);
      attribute->close();
    }
    reference->close();
  }

  CString path(const char* name = "E1.mcf") const { return CString(plat::fromUtf8((folder / name).string()).c_str()); }

  static std::string contents(const CString& file)
  {
    std::ifstream in(plat::fileSystemPath(static_cast<const wchar_t*>(file)), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  // The file's lines; each must end in CR LF.
  std::vector<std::string> write()
  {
    carpet->writeMachineControlFile(path());
    const std::string text = contents(path());
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2)
      lines.push_back(text.substr(from, end - from));
    EXPECT_EQ(from, text.size()) << "the file does not end with CR LF";
    for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << line;
    return lines;
  }

  static std::string field(const std::vector<std::string>& lines, int k)
  {
    return lines.size() > kCarpetLine ? lines[kCarpetLine].substr(kFieldStart[k], kFieldWidth[k]) : "";
  }

  std::unique_ptr<MachineBridge> bridge = std::make_unique<MachineBridge>();
  fs::path folder;
};

std::string padded(const std::string& text, std::size_t width = 60) { return text + std::string(width - text.size(), ' '); }
std::string right(const std::string& text, std::size_t width = 10) { return std::string(width - text.size(), ' ') + text; }
std::string barLine(int start, int across, int length, int diameter, int position)
{
  std::string line;
  for (int value : {start, across, length, diameter, position}) line += " " + right(std::to_string(value));
  return line + "     ";
}

TEST_F(MachineControlTest, WritesHeaderAddressesElementCarpetLineAndBarLinesInCrLfLines)
{
  carpet->setSteelMaterials(L"B500A-STAB12", L"B500B");  // cut to 10 without a word
  // Belts at 0.526, 1.526, 2.526 and 3.526: the 1550 mm of the belt start do
  // not follow the belt distance.
  properties().setBeltLayout(1.0, 0.06, 0.525);
  setBeltStart(0.526);
  // Row 1 holds its bars against their order of starts; row 2 begins at the
  // left edge. Positions of 2.34 m and 1.10 m keep their whole centimetres.
  addBar(2.0, 3.9, 0.15, 1, 2.34);
  addBar(0.1, 1.9, 0.15, 1, 1.10);
  addBar(0.0, 3.0, 0.3, 2, 3.0, 12);
  const std::vector<std::string> lines = write();

  std::vector<std::string> expected = {
      "$00 1" + std::string(59, ' '),
      "$01 5" + std::string(59, ' '),
      "$02 " + padded("Tekoral OMBRIX 20.1"),
      "$03 " + padded("9017"),
  };
  const char* titles[] = {"; Teppichproduzent / Carpet Producer:", "; Teppichbesteller / Carpet ordered by:",
                          "; Baustelle / Building Site:", "; Ingenieurbuero / Planning Office:"};
  for (int k = 0; k < 4; ++k) {
    expected.push_back(titles[k]);
    const int first = 10 * (k + 1);
    expected.push_back("$" + std::to_string(first) + " " + padded("Name " + std::to_string(k)));
    for (int f = 1; f < 7; ++f) expected.push_back("$" + std::to_string(first + f) + " " + padded(""));
    expected.push_back("$" + std::to_string(first + 7) + " " + padded("m\xfcller@example.org"));
  }
  expected.push_back("; Element:");
  for (const auto& [tag, value] : {std::pair{"$50", "1"}, {"$51", "XSI"}, {"$52", "U"}, {"$53", "+"},
                                   {"$54", "6000"}, {"$55", "0"}, {"$56", "35"}, {"$57", "250"}})
    expected.push_back(std::string(tag) + " " + right(value));
  expected.push_back("; Teppichbeschreibung / Carpet Data:");
  // Without a title block the project is "0" and the building "Nothing";
  // the belts start 0.526 - 1.55 m before the left edge.
  expected.push_back(" " + right("0") + " " + padded("Nothing", 20) + " " + padded("U E.1 XSI", 16) + " " +
                     right("6000") + " " + right("4000") + " " + right("123") + " " + padded("B500A-STAB", 10) +
                     " " + padded("07.03.2026", 10) + " " + right("-1024") + " " + right("4"));
  expected.push_back(barLine(100, 5850, 1100, 10, 2));
  expected.push_back(barLine(2000, 5850, 2340, 10, 1));
  expected.push_back(barLine(0, 5700, 3000, 12, 3));
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(plat::messageSink().commandLineText(), L"");

  // Another day gives another check number; the same day the same.
  plat::setLocalDateSource([] { return plat::LocalDate{2026, 3, 8}; });
  const std::vector<std::string> nextDay = write();
  ASSERT_GT(nextDay.size(), 3u);
  EXPECT_EQ(nextDay[3], "$03 " + padded("16936"));
  EXPECT_EQ(field(nextDay, 7), "08.03.2026");
  plat::setLocalDateSource([] { return plat::LocalDate{2026, 3, 7}; });
  EXPECT_EQ(write(), expected);
}

TEST_F(MachineControlTest, TheBeltStartBeyond525MillimetresCountsFromTheBeltBefore)
{
  const struct {
    double start;
    const char* field;
  } cases[] = {{0.526, "     -1024"}, {0.525, "       525"}, {0.0, "         0"}, {1.5, "       -50"}};
  for (const auto& c : cases) {
    setBeltStart(c.start);
    EXPECT_EQ(field(write(), 8), c.field) << c.start;
  }
}

TEST_F(MachineControlTest, ElementRecordsFollowLayerDirectionAndRollSense)
{
  const double justPast = 3 * M_PI / 2 + 1e-9;  // from (0, 1), beyond the tolerance
  const struct {
    bool lower, xsi;
    AcGeVector2d roll;
    std::vector<std::string> records;  // $51 to $57
  } cases[] = {
      {true, true, {0, 1}, {"XSI", "U", "+", "6000", "0", "35", "250"}},
      {true, true, {0, -1}, {"XSI", "U", "-", "0", "4000", "35", "250"}},
      {true, true, {1, 0}, {"XSI", "U", "-", "0", "4000", "35", "250"}},  // 3pi/2 from (0, 1)
      {true, true, {-std::sin(justPast), std::cos(justPast)}, {"XSI", "U", "+", "6000", "0", "35", "250"}},
      // An upper eta carpet lies on the 10 mm xsi bars: 250 - 6 - 10 - 30.
      {false, false, {1, 0}, {"ETA", "O", "+", "4000", "6000", "204", "250"}},
      {false, false, {-1, 0}, {"ETA", "O", "-", "0", "0", "204", "250"}},
      {true, false, {0, 1}, {"ETA", "U", "+", "4000", "6000", "46", "250"}},  // 6 + 10 + 30
  };
  for (const auto& c : cases) {
    carpet.reset(carpettest::makeCarpet());
    carpet->setSlabWidth(0.25);
    carpet->setLayerAndDirection(c.lower, c.xsi);
    for (bool lower : {true, false}) {
      carpet->getArea().setBasicLayingParams(lower, true, 10, 0.15);
      carpet->getArea().setBasicLayingParams(lower, false, 12, 0.15);
    }
    KRV_COMBRIX_CarpetDefinition& definition = carpet->getDefinition();
    // The roll direction is the definition's own; the length stays 6 m.
    KRV_COMBRIX_CarpetDefinition turned(definition.getArea(), new KRV_COMBRIX_CarpetNameOmbrix(L"E"), c.roll);
    turned.setParameters(definition.baseLine(), definition.definitionPoint(), definition.definitionDirection(), 0.0,
                         4.0);
    turned.setEdges(0.0, 4.0);
    carpet->setDefinition(turned);
    const std::vector<std::string> lines = write();
    ASSERT_GT(lines.size(), 48u);
    std::vector<std::string> records;
    for (std::size_t k = 42; k <= 48; ++k) records.push_back(lines[k].substr(4));
    for (std::string& r : records) r = r.substr(r.find_first_not_of(' '));
    const std::string length = field(lines, 3).substr(field(lines, 3).find_first_not_of(' '));
    std::vector<std::string> wanted = c.records;
    for (std::string& w : wanted)
      if (w == "6000") w = length;
    EXPECT_EQ(records, wanted) << c.lower << c.xsi << " " << c.roll.x << "," << c.roll.y;
  }
}

TEST_F(MachineControlTest, FieldsTooLongAreToldOnTheCommandLineAndCut)
{
  const struct {
    const wchar_t* project;
    const wchar_t* building;
    const wchar_t* element;
    const wchar_t* told;
    std::string project10, building20, name16;
  } cases[] = {
      {L"P-2026-00017", L"Hall", L"E", L"text 1094\ntext 1095\n", "P-2026-000", "Hall                ",
       "U E.1 XSI       "},
      {L"4711", L"Extension of the school", L"E", L"text 1094\ntext 1096\n", "      4711", "Extension of the sch",
       "U E.1 XSI       "},
      {L"4711", L"", L"Wall-North-17", L"text 1094\ntext 1097\n", "      4711", std::string(20, ' '),
       "U Wall-North-17."},
  };
  for (const auto& c : cases) {
    plat::messageSink().clear();
    carpet.reset(carpettest::makeCarpet(4.0, 6.0, c.element));
    titleBlock(c.project, c.building);
    const std::vector<std::string> lines = write();
    EXPECT_EQ(plat::messageSink().commandLineText(), c.told) << c.project;
    EXPECT_EQ(field(lines, 0), c.project10);
    EXPECT_EQ(field(lines, 1), c.building20);
    EXPECT_EQ(field(lines, 2), c.name16);
    // The line keeps its columns: the length follows the cut name.
    EXPECT_EQ(field(lines, 3), "      6000");
  }
}

TEST_F(MachineControlTest, BarsThatCannotBeProducedAreLeftOutAndEachNoticeIsShownOnce)
{
  addBar(0.6, 1.9, 0.15, 1, 1.3);   // on one belt only
  addBar(2.1, 3.5, 0.15, 1, 1.4);   // on one belt only
  addBar(0.0, 3.0, 0.9, 6, 3.0);    // too close to the next,
  addBar(0.0, 3.0, 0.905, 7, 3.0);  // and that to it
  addBar(-0.06, 3.0, 1.5, 10, 3.06);  // before the left edge, twice
  addBar(-0.06, 3.0, 1.65, 11, 3.06);
  const unsigned long skew = addBar(0.0, 3.0, 1.8, 12, 3.0);
  realisation().bar(skew).setPoints(AcGePoint2d(0.0, 1.8), AcGePoint2d(3.0, 1.81));
  // The report gives world points; the file stays in the carpet's plane.
  carpet->setCoordSystem(AcGeMatrix3d::translation(AcGeVector3d(10, 20, 3)));
  const std::vector<std::string> lines = write();

  EXPECT_EQ(boxes(), (std::vector<std::wstring>{L"U E.1 XSI: text 1177", L"U E.1 XSI: text 1206",
                                                L"U E.1 XSI: text 1194", L"U E.1 XSI: text 1195"}));
  const std::wstring told = plat::messageSink().commandLineText();
  EXPECT_EQ(told, L"text 1196: pos 1 from 10.600,20.150,3.000 to 11.900,20.150,3.000\n"
                  L"text 1196: pos 2 from 12.100,20.150,3.000 to 13.500,20.150,3.000\n"
                  L"text 1196: pos 3 from 10.000,20.900,3.000 to 13.000,20.900,3.000\n"
                  L"text 1196: pos 3 from 10.000,20.905,3.000 to 13.000,20.905,3.000\n");
  // -59.5 cut toward zero; the skew bar is written all the same.
  const std::vector<std::string> bars(lines.begin() + kCarpetLine + 1, lines.end());
  EXPECT_EQ(bars, (std::vector<std::string>{barLine(-59, 4500, 3060, 10, 4), barLine(-59, 4350, 3060, 10, 4),
                                            barLine(0, 4200, 3000, 10, 3)}));
}

TEST_F(MachineControlTest, TheUserStopsBeforeTheFileIsTouched)
{
  const std::string existing = "kept\r\n";
  const struct {
    const char* what;
    int answer;  // 0: nobody answers
    std::wstring box;
    UINT style;
    bool written;
  } cases[] = {
      {"invalid bar", IDNO, L"U E.1 XSI: text 1190", MB_YESNO | MB_ICONWARNING, false},
      {"invalid bar", IDYES, L"U E.1 XSI: text 1190", MB_YESNO | MB_ICONWARNING, true},
      {"too broad", 0, L"U E.1 XSI: text 1103\ntext 1104", MB_YESNO | MB_DEFBUTTON2, false},
      {"too broad", IDYES, L"U E.1 XSI: text 1103\ntext 1104", MB_YESNO | MB_DEFBUTTON2, true},
      {"too heavy", IDNO, L"U E.1 XSI: text 1105\ntext 1104", MB_YESNO | MB_DEFBUTTON2, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    carpet.reset(carpettest::makeCarpet());
    carpet->getDefinition().setStartOfInterconnects(0.5);
    carpet->getDefinition().calculateInterconnects(AcGeMatrix3d());
    properties().setMaximalCarpetWidth(15.0);
    properties().setMaximalCarpetWeight(1.5);
    const std::string what = c.what;
    if (what == "invalid bar") addBar(0.0, 3.0, 0.15, 1, 3.0, -12);
    if (what == "too broad") properties().setMaximalCarpetWidth(3.999);
    if (what == "too heavy") realisation().setCarpetWeight(1501.0);
    std::ofstream(plat::fileSystemPath(static_cast<const wchar_t*>(path())), std::ios::binary) << existing;
    plat::messageSink().clear();
    if (c.answer) plat::messageSink().scriptAnswer(c.answer);
    carpet->writeMachineControlFile(path());
    ASSERT_EQ(plat::messageSink().messages().size() - (what == "invalid bar" ? 1 : 0), 1u);
    const plat::Message& box = plat::messageSink().messages().back();
    EXPECT_EQ(box.kind, plat::MessageKind::MessageBox);
    EXPECT_EQ(box.text, c.box);
    EXPECT_EQ(box.flags, c.style);
    EXPECT_EQ(contents(path()) != existing, c.written);
  }
  properties().setMaximalCarpetWidth(15.0);
}

TEST_F(MachineControlTest, AFileThatCannotBeCreatedIsToldAndNothingIsLeft)
{
  const CString missing = path("no-such-folder/E1.mcf");
  carpet->writeMachineControlFile(missing);
  EXPECT_EQ(boxes(), std::vector<std::wstring>{L"U E.1 XSI: text 1207"});
  EXPECT_FALSE(fs::exists(folder / "no-such-folder"));
}

// A write that fails part way (here at the file-size limit) leaves the old
// file as it was and nothing beside it.
TEST_F(MachineControlTest, AFailedWriteLeavesTheOldFileAsItWas)
{
  const std::string existing = "kept\r\n";
  std::ofstream(plat::fileSystemPath(static_cast<const wchar_t*>(path())), std::ios::binary) << existing;
  plat::messageSink().clear();
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{64, before.rlim_max};
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  carpet->writeMachineControlFile(path());
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldSignal);
  EXPECT_EQ(boxes(), std::vector<std::wstring>{L"U E.1 XSI: text 1207"});
  EXPECT_EQ(contents(path()), existing);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"E1.mcf"});
}

}  // namespace
