// Laying-line views in the host program: cadhost, with the reinforcement
// module loaded by name, reads and writes drawings holding a view; without
// the module, and for a newer record, the view stays a proxy written back
// unchanged.
#include "ModuleClassTestSupport.h"
#include "CadHostRunSupport.h"
#include "KRV_CRcSLViewTestSupport.h"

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

// Only the view's own record is compared, so differences elsewhere in a drawing, such as in its
// header, do not matter to these tests.
std::string slObject(const std::string& dxf) { return hostrun::dxfObject(dxf, "KRV_B_VODIVE_SETLIST_VIEW"); }

class SLViewInHost : public SLViewDbTest {
protected:
  void SetUp() override
  {
    // The database has to exist before a drawing can be written from it, and dir can be taken only
    // once the host's folder is open.
    SLViewDbTest::SetUp();
    host.open("krv_slview_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    SLViewDbTest::TearDown();
    host.close();
  }

  int run(const std::string& args) { return host.run(args); }
  std::string out() const { return host.out(); }

  // A drawing holding a laying-line view with one child slot, written as
  // DXF; the view's record.
  std::string writeDrawing(const fs::path& path)
  {
    KRV_CRcSLView* view = newSL({{0, 0}, {10, 0}}, L"4", KRV_CRcEnums::kLT_BV2);
    // A plain polyline fills the child slot. It gives the record a real object id to carry through
    // each reading and writing, without a set-of-bars view being needed.
    view->getChildIdListNc().append(append(new AcDbPolyline()));
    append(view);
    EXPECT_EQ(plat::writeDrawingFile(db, path.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk);
    return slObject(slurp(path));
  }

  hostrun::Folder host;
  fs::path dir;
};

const std::string kLoad = hostrun::kLoad;

}  // namespace

TEST_F(SLViewInHost, TheModuleReadsAndSavesTheViewInBothFormats)
{
  const std::string record = writeDrawing(dir / "sl.dxf");
  // Guards the comparisons below: two empty records would also be equal. The steel grade under
  // group code 1 shows that the view's own fields were written.
  ASSERT_NE(record.find("\n  1\nB500B\n"), std::string::npos) << record;

  ASSERT_EQ(run(kLoad + "--list --save a.dxf sl.dxf"), 0) << slurp(dir / "err.txt");
  EXPECT_NE(out().find("KRV_CRcSLView\tKRV_B_VODIVE_SETLIST_VIEW\tDIZAZAVU_ZAR"), std::string::npos) << out();
  // The class name is also part of a proxy's entry in the list, so the absence of the proxy form
  // is checked separately.
  EXPECT_EQ(out().find("KRV_CRcSLView (proxy)"), std::string::npos) << out();
  EXPECT_EQ(slObject(slurp(dir / "a.dxf")), record);

  // The binary format is checked by way of DXF: a.dxf, already equal to the record, goes to
  // a.krvdwg and back to b.dxf. A field lost in either direction shows up as a difference in the
  // text.
  ASSERT_EQ(run(kLoad + "--save a.krvdwg a.dxf"), 0);
  ASSERT_EQ(run(kLoad + "--save b.dxf a.krvdwg"), 0);
  EXPECT_EQ(slObject(slurp(dir / "b.dxf")), record);
}

TEST_F(SLViewInHost, WithoutTheModuleOrForANewerRecordTheViewStaysAProxy)
{
  const std::string record = writeDrawing(dir / "sl.dxf");
  ASSERT_EQ(run("--list --save p.dxf sl.dxf"), 0);
  EXPECT_NE(out().find("KRV_CRcSLView (proxy)"), std::string::npos) << out();
  EXPECT_EQ(slObject(slurp(dir / "p.dxf")), record);

  std::string newer = slurp(dir / "sl.dxf");
  ASSERT_TRUE(makeDxfRecordNewer(newer, "KRV_CRcSLView"));
  // The stream is a temporary that closes at the end of this statement, so the file is complete
  // before the host reads it.
  std::ofstream(dir / "newer.dxf") << newer;
  // The module is loaded here, so it is the record's version and not a missing class that keeps
  // the view a proxy. The proxy then has to survive both formats.
  ASSERT_EQ(run(kLoad + "--list --save n.krvdwg newer.dxf"), 0);
  EXPECT_NE(out().find("KRV_CRcSLView (proxy)"), std::string::npos) << out();
  ASSERT_EQ(run(kLoad + "--save n.dxf n.krvdwg"), 0);
  EXPECT_EQ(slObject(slurp(dir / "n.dxf")), slObject(newer));
}

// Runs on the plain database fixture, in this process and without the host program.
TEST_F(SLViewDbTest, TheLoadedModuleRegistersTheViewWithItsSubentityIds)
{
  expectModuleRegistersWithSubentityIds({
      {&KRV_CRcSLView::desc, L"KRV_CRcSLView", L"KRV_B_VODIVE_SETLIST_VIEW", AcDbPolyline::desc()},
  });
}
