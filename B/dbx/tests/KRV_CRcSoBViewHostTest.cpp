// Set-of-bars and single-bar views in the host program: cadhost, with the
// reinforcement module loaded by name, reads and writes drawings holding
// them; without the module, and for a newer record, they stay proxies
// written back unchanged.
#include "ModuleClassTestSupport.h"
#include "CadHostRunSupport.h"
#include "KRV_CRcSoBViewTestSupport.h"

#include "DIZAZAVU_ZAR.h"

#include "db/dbassocpersubent.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using hostrun::slurp;
using VO = KRV_CViewObject;

// DXF record names, used to pick one object's text out of a drawing. They differ from the class
// names KRV_CRcSoBView and KRV_CRcSBView, which the proxy lists and makeDxfRecordNewer work with.
const char* const kSoB = "KRV_B_VODIVE_SETOFBARS_VIEW";
const char* const kSB = "KRV_B_VODIVE_SINGLEBAR_VIEW";

// Joins a drawing database in the test with a folder the host runs in: a test writes a file from
// the database, lets the host read and save it, and compares the record texts.
class LayingViewsInHost : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    host.open("krv_sobview_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    LayingViewDbTest::TearDown();
    host.close();
  }

  int run(const std::string& args) { return host.run(args); }
  std::string out() const { return host.out(); }

  // A drawing holding a set-of-bars view with an arrow and its single-bar
  // view, written as DXF.
  void writeDrawing(const fs::path& path)
  {
    auto* setOfBars = new KRV_CRcSoBView(VO::kOrig_SoB, AcGePoint3d(1, 2, 0), 0.0, 3.0);
    setVertices(*setOfBars, {AcGePoint3d(1, 2, 0), AcGePoint3d(6, 2, 0)});
    setOfBars->addArrow(AcGeVector3d(0, 2, 0), -1);
    setOfBars->getBV3CutMarksNc()[0].push_back(BV3CutMark{1, AcGePoint3d(2, 2, 0)});
    // The set of bars is appended first because the bar needs its id as parent id; addChild below
    // then sets the link in the other direction.
    const AcDbObjectId sobId = append(setOfBars);
    auto* bar = new KRV_CRcSBView(VO::kOrig_SB, AcGePoint3d(3, 2, 0));
    setVertices(*bar, {AcGePoint3d(3, 2, 0), AcGePoint3d(3, 2, 0)});
    bar->setParentIdDBX(sobId);
    bar->setNr4BarBundles(2);
    addChild(sobId, append(bar));
    // A failing ASSERT returns from this helper alone; the calling test carries on with its next
    // statement.
    ASSERT_EQ(plat::writeDrawingFile(db, path.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk);
  }

  hostrun::Folder host;
  fs::path dir;
};

const std::string kLoad = hostrun::kLoad;

}  // namespace

TEST_F(LayingViewsInHost, TheModuleReadsAndSavesTheViewsInBothFormats)
{
  writeDrawing(dir / "views.dxf");
  const std::string drawing = slurp(dir / "views.dxf");
  const std::string sob = hostrun::dxfObject(drawing, kSoB);
  const std::string sb = hostrun::dxfObject(drawing, kSB);
  // Both texts must be found before they serve as the reference, since two empty strings would
  // also compare equal below.
  ASSERT_FALSE(sob.empty());
  ASSERT_FALSE(sb.empty());

  ASSERT_EQ(run(kLoad + "--list --save a.dxf views.dxf"), 0) << slurp(dir / "err.txt");
  EXPECT_NE(out().find("KRV_CRcSoBView\tKRV_B_VODIVE_SETOFBARS_VIEW\tDIZAZAVU_ZAR"), std::string::npos) << out();
  EXPECT_NE(out().find("KRV_CRcSBView\tKRV_B_VODIVE_SINGLEBAR_VIEW\tDIZAZAVU_ZAR"), std::string::npos) << out();
  // The host marks an object whose class it could not resolve with "(proxy)", so one such mark
  // means the module did not supply a class.
  EXPECT_EQ(out().find("(proxy)"), std::string::npos) << out();
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "a.dxf"), kSoB), sob);
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "a.dxf"), kSB), sb);

  // Goes from DXF to the binary format and back in two separate runs, then compares with the first
  // drawing's text, so a field lost by either format shows up.
  ASSERT_EQ(run(kLoad + "--save a.krvdwg a.dxf"), 0);
  ASSERT_EQ(run(kLoad + "--save b.dxf a.krvdwg"), 0);
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "b.dxf"), kSoB), sob);
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "b.dxf"), kSB), sb);
}

TEST_F(LayingViewsInHost, WithoutTheModuleOrForANewerRecordTheViewsStayProxies)
{
  writeDrawing(dir / "views.dxf");
  const std::string drawing = slurp(dir / "views.dxf");
  // Run without kLoad, so no class is registered for the two records.
  ASSERT_EQ(run("--list --save p.dxf views.dxf"), 0);
  EXPECT_NE(out().find("KRV_CRcSoBView (proxy)"), std::string::npos) << out();
  EXPECT_NE(out().find("KRV_CRcSBView (proxy)"), std::string::npos) << out();
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "p.dxf"), kSoB), hostrun::dxfObject(drawing, kSoB));
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "p.dxf"), kSB), hostrun::dxfObject(drawing, kSB));

  std::string newer = drawing;
  // Each call changes the text in place; the results are compared with this changed text, not with
  // the first drawing.
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CRcSoBView"));
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CRcSBView"));
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // host reads it.
  std::ofstream(dir / "newer.dxf") << newer;
  ASSERT_EQ(run(kLoad + "--list --save n.krvdwg newer.dxf"), 0);
  EXPECT_NE(out().find("KRV_CRcSoBView (proxy)"), std::string::npos) << out();
  EXPECT_NE(out().find("KRV_CRcSBView (proxy)"), std::string::npos) << out();
  // The module is loaded here too, yet the newer records must come back from the binary file as
  // they went in.
  ASSERT_EQ(run(kLoad + "--save n.dxf n.krvdwg"), 0);
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "n.dxf"), kSoB), hostrun::dxfObject(newer, kSoB));
  EXPECT_EQ(hostrun::dxfObject(slurp(dir / "n.dxf"), kSB), hostrun::dxfObject(newer, kSB));
}

TEST_F(RcParamDbTest, TheLoadedModuleRegistersTheLayingViewsWithTheirSubentityIds)
{
  // Each row gives the class descriptor, class name, DXF name and registered parent, which is the
  // polyline for both views.
  expectModuleRegistersWithSubentityIds({
      {&KRV_CRcSoBView::desc, L"KRV_CRcSoBView", L"KRV_B_VODIVE_SETOFBARS_VIEW", AcDbPolyline::desc()},
      {&KRV_CRcSBView::desc, L"KRV_CRcSBView", L"KRV_B_VODIVE_SINGLEBAR_VIEW", AcDbPolyline::desc()},
  });
}
