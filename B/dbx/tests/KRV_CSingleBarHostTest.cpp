// Single bars, sets of bars and set lists of older drawings in the host
// program: cadhost, with the reinforcement module loaded by name, converts
// them while it reads the drawing, so that the saved drawing holds the
// laying views alone; without the module they stay proxies written back
// unchanged.
#include "CadHostRunSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CSetList.h"
#include "KRV_CSetOfBars.h"
#include "KRV_CSingleBar.h"

#include "io/drawingfile.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using hostrun::slurp;
using VO = KRV_CViewObject;

class LegacySingleBarInHost : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    KRV_CSingleBar::rxInit();
    KRV_CSetOfBars::rxInit();
    KRV_CSetList::rxInit();
    acrxBuildClassHierarchy();
    // The old bar objects are written as an older program wrote them:
    // without proxy graphics (an old bar object that is drawn erases itself).
    db->setSaveproxygraphics(0);
    host.open("krv_legacybar_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    LayingViewDbTest::TearDown();
    releaseClasses<KRV_CSetList, KRV_CSetOfBars, KRV_CSingleBar>();
    host.close();
  }

  int run(const std::string& args) { return host.run(args); }

  // The DXF lines of a group: its code right-aligned in three places, then
  // its value.
  static std::string group(int code, const std::string& value)
  {
    std::string c = std::to_string(code);
    return std::string(3 - c.size(), ' ') + c + "\n" + value + "\n";
  }
  // The handle of the first object of the DXF name.
  static std::string handleOf(const std::string& drawing, const std::string& dxfName)
  {
    const std::string object = hostrun::dxfObject(drawing, dxfName);
    const std::size_t at = object.find("  5\n") + 4;
    return object.substr(at, object.find('\n', at) - at);
  }
  // Writes the drawing with the bare record of the old object of that DXF
  // name (its writer writes nothing) completed by hand: owner, entity part,
  // the base part of a current record listing the view, then own; answers
  // the record.
  static std::string completeOld(std::string& drawing, const std::string& dxfName, const std::string& marker,
                                 const std::string& viewDxfName, const std::string& own)
  {
    const std::string bare = hostrun::dxfObject(drawing, dxfName);
    const std::string view = hostrun::dxfObject(drawing, viewDxfName);
    const std::size_t owner = view.find("330\n");
    const std::string record = bare + view.substr(owner, view.find('\n', owner + 4) + 1 - owner) +
                               group(100, "AcDbEntity") + group(8, "0") + group(100, marker) + group(90, "1200") +
                               group(90, "0") + group(90, "0") + group(90, "1") +
                               group(330, handleOf(drawing, viewDxfName)) + group(310, "00") +
                               group(90, "48664173") + own;
    drawing.replace(drawing.find(bare), bare.size(), record);
    return record;
  }

  // The DXF text of a drawing holding a single-bar view in cut and an old
  // single bar listing it, whose bare record is still to be completed;
  // empty where it cannot be written.
  std::string drawingWithOldBar()
  {
    auto* bar = new KRV_CRcSBView(VO::kOrig_SB, AcGePoint3d(3, 2, 0));
    setVertices(*bar, {AcGePoint3d(3, 2, 0)});
    const AcDbObjectId barView = append(bar);
    auto* legacy = new KRV_CSingleBar();
    legacy->getViewIdsNc().append(barView);
    append(legacy);
    if (plat::writeDrawingFile(db, (dir / "plain.dxf").wstring().c_str(), plat::DrawingFormat::Dxf) != Acad::eOk)
      return std::string();
    return slurp(dir / "plain.dxf");
  }

  hostrun::Folder host;
  fs::path dir;
};

const std::string kLoadArg = hostrun::kLoad;

}  // namespace

// A drawing holding a single-bar view in cut and an old single bar that
// lists it, with a bundle of two: the old record is written into the
// drawing's text by hand, as no writer of it exists.
TEST_F(LegacySingleBarInHost, TheModuleConvertsTheBarWhileReadingAndTheSavedDrawingLacksIt)
{
  std::string drawing = drawingWithOldBar();
  ASSERT_FALSE(drawing.empty());
  const std::string view = hostrun::dxfObject(drawing, "KRV_B_VODIVE_SINGLEBAR_VIEW");
  ASSERT_FALSE(view.empty());
  const std::size_t owner = view.find("330\n");
  ASSERT_NE(owner, std::string::npos);
  const std::string ownerLine = view.substr(owner, view.find('\n', owner + 4) + 1 - owner);
  const std::string handle = view.substr(view.find("  5\n") + 4, view.find('\n', view.find("  5\n") + 4) + 1 -
                                                                     (view.find("  5\n") + 4));
  const std::string bare = hostrun::dxfObject(drawing, "KRV_B_VODIVE_SINGLEBAR");
  ASSERT_FALSE(bare.empty());
  const std::string record = bare + ownerLine + "100\nAcDbEntity\n  8\n0\n100\nKRV_CSingleBar\n 90\n1200\n 90\n0\n 90\n0\n"
                             " 90\n1\n330\n" + handle + "310\n00\n 90\n48664173\n 70\n2\n310\n00\n 90\n48664173\n";
  drawing.replace(drawing.find(bare), bare.size(), record);
  std::ofstream(dir / "old.dxf") << drawing;

  ASSERT_EQ(run(kLoadArg + "--save a.dxf old.dxf"), 0) << host.err();
  const std::string saved = slurp(dir / "a.dxf");
  EXPECT_TRUE(hostrun::dxfObject(saved, "KRV_B_VODIVE_SINGLEBAR").empty());
  const std::string convertedView = hostrun::dxfObject(saved, "KRV_B_VODIVE_SINGLEBAR_VIEW");
  EXPECT_NE(convertedView.find(" 70\n2\n310\n"), std::string::npos) << convertedView;

  // Without the module the old bar stays, written back as it was read.
  ASSERT_EQ(run("--save p.dxf old.dxf"), 0) << host.err();
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "p.dxf"), "KRV_B_VODIVE_SINGLEBAR"), record);
}

TEST_F(LegacySingleBarInHost, SetsOfBarsAndSetListsAreConvertedAsWell)
{
  auto* line = new KRV_CRcSLView(VO::kOrig_SL, AcGePoint3d(0, 0, 0), 0.0, nullptr, KRV_CNBEnums::kNoBlock, 0.0);
  setVertices(*line, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  const AcDbObjectId lineView = append(line);
  auto* list = new KRV_CSetList();
  list->getViewIdsNc().append(lineView);
  append(list);
  auto* sob = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(0, 0, 0));
  setVertices(*sob, {AcGePoint3d(0, 0, 0), AcGePoint3d(10, 0, 0)});
  const AcDbObjectId sobView = append(sob);
  auto* set = new KRV_CSetOfBars();
  set->getViewIdsNc().append(sobView);
  append(set);
  ASSERT_EQ(plat::writeDrawingFile(db, (dir / "plain.dxf").wstring().c_str(), plat::DrawingFormat::Dxf),
            Acad::eOk);
  std::string drawing = slurp(dir / "plain.dxf");
  const std::string setRecord =
      completeOld(drawing, "KRV_B_VODIVE_SETOFBARS", "KRV_CSetOfBars", "KRV_B_VODIVE_SETOFBARS_VIEW",
                  group(40, "2.5") + group(40, "0.125") + group(310, "00") + group(90, "48664173"));
  const std::string listRecord =
      completeOld(drawing, "KRV_B_VODIVE_SETLIST", "KRV_CSetList", "KRV_B_VODIVE_SETLIST_VIEW",
                  group(40, "16.0") + group(90, "3") + group(1, "B500") + group(1, "7") + group(1, "T") +
                      group(90, "5") + group(70, "1") + group(330, "0") + group(310, "00") + group(90, "48664173"));
  std::ofstream(dir / "old.dxf") << drawing;

  ASSERT_EQ(run(kLoadArg + "--save a.dxf old.dxf"), 0) << host.err();
  const std::string saved = slurp(dir / "a.dxf");
  EXPECT_TRUE(hostrun::dxfObject(saved, "KRV_B_VODIVE_SETOFBARS").empty());
  EXPECT_TRUE(hostrun::dxfObject(saved, "KRV_B_VODIVE_SETLIST").empty());
  const std::string setView = hostrun::dxfObject(saved, "KRV_B_VODIVE_SETOFBARS_VIEW");
  EXPECT_NE(setView.find("\n2.5\n"), std::string::npos) << setView;
  EXPECT_NE(setView.find("\n0.125\n"), std::string::npos) << setView;
  const std::string convertedLine = hostrun::dxfObject(saved, "KRV_B_VODIVE_SETLIST_VIEW");
  EXPECT_NE(convertedLine.find("\n16.0\n"), std::string::npos) << convertedLine;
  EXPECT_NE(convertedLine.find("\nB500\n"), std::string::npos) << convertedLine;

  ASSERT_EQ(run("--save p.dxf old.dxf"), 0) << host.err();
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "p.dxf"), "KRV_B_VODIVE_SETOFBARS"), setRecord);
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "p.dxf"), "KRV_B_VODIVE_SETLIST"), listRecord);
}

// An old single bar naming the layout dictionary as its extension
// dictionary, the dictionary's owner group naming the bar back while the
// named-object dictionary lists it: the bar's conversion leaves the layout
// dictionary and its layouts in the drawing.
TEST_F(LegacySingleBarInHost, TheConversionLeavesTheLayoutDictionaryTheBarNamesAsItsOwn)
{
  std::string drawing = drawingWithOldBar();
  ASSERT_FALSE(drawing.empty());
  const std::string bare = hostrun::dxfObject(drawing, "KRV_B_VODIVE_SINGLEBAR");
  ASSERT_FALSE(bare.empty());
  const std::size_t entry = drawing.find("  3\nACAD_LAYOUT\n350\n");
  ASSERT_NE(entry, std::string::npos);
  const std::string layouts = drawing.substr(entry + 20, drawing.find('\n', entry + 20) - entry - 20);
  const std::string barHandle = handleOf(drawing, "KRV_B_VODIVE_SINGLEBAR");
  const std::string dictionary = "  0\nDICTIONARY\n  5\n" + layouts + "\n330\n";
  const std::size_t owner = drawing.find(dictionary);
  ASSERT_NE(owner, std::string::npos);
  const std::size_t value = owner + dictionary.size();
  drawing.replace(value, drawing.find('\n', value) - value, barHandle);
  completeOld(drawing, "KRV_B_VODIVE_SINGLEBAR", "KRV_CSingleBar", "KRV_B_VODIVE_SINGLEBAR_VIEW",
              group(70, "1") + group(310, "00") + group(90, "48664173"));
  drawing.insert(drawing.find(bare) + bare.size(), group(102, "{ACAD_XDICTIONARY") + group(360, layouts) + group(102, "}"));
  std::ofstream(dir / "old.dxf") << drawing;

  ASSERT_EQ(run(kLoadArg + "--save a.dxf old.dxf"), 0) << host.err();
  const std::string saved = slurp(dir / "a.dxf");
  EXPECT_TRUE(hostrun::dxfObject(saved, "KRV_B_VODIVE_SINGLEBAR").empty());
  EXPECT_NE(saved.find("  3\nACAD_LAYOUT\n350\n" + layouts + "\n"), std::string::npos);
  EXPECT_NE(saved.find("  0\nDICTIONARY\n  5\n" + layouts + "\n"), std::string::npos);
  EXPECT_NE(saved.find("\nAcDbLayout\n  1\nLayout1\n"), std::string::npos);
}
