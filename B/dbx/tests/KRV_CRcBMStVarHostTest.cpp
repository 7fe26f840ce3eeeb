// Variable-length tables in drawing files: written with the module, read
// and saved again by the host program with and without it, and a newer
// record kept as it is.
#include "CadHostRunSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CRcBMStVar.h"
#include "DIZAZAVU_ZAR.h"

#include "db/dbassocpersubent.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

using HostRun = hostrun::Folder::Result;
using hostrun::dxfObject;
using hostrun::slurp;

using hostrun::kLoad;
// The record is looked up in DXF text by this name, while the host's listing shows the same table
// by its class name, KRV_CRcBMStVar.
const char* const kDxfName = "KRV_B_VODIVE_BARMARK_STVAR";

class StVarInHost : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    host.open("krv_stvar_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    RcParamDbTest::TearDown();
    host.close();
  }

  HostRun run(const std::string& args) { return host.runAndRead(args); }

  // A drawing with a barmark and its table of two bar groups, written as
  // DXF with the module loaded in this process.
  void writeTableDrawing(const fs::path& path)
  {
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    // A failed ASSERT here leaves this helper alone, not the test that called it; the test then
    // goes on to its own checks of the file.
    ASSERT_TRUE(linker->loadModule(krv::reinf::kModuleFileName, false, false));
    params()->init(db);
    auto* table = new KRV_CRcBMStVar(nullptr, 2, AcGePoint3d(4, 5, 0));
    KRV_CStVarLeg column(1, 0.5, 1.5);
    AcArray<double> lengths;
    lengths.append(0.5);
    lengths.append(1.5);
    column.setLeg(lengths);
    // Two lengths for a table of two rows: row 0 takes 0.5 for leg 1, row 1 takes 1.5.
    table->getColumnsNc().push_back(column);
    table->getNumRowNc(1).setNumAdds(3);
    table->setAngle(0.5);
    const AcDbObjectId tableId = appendEntity(db, table);
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::kB2);
    AcDbObject* opened = nullptr;
    // Table and barmark refer to each other. The barmark's constructor takes the opened table, and
    // the table can be given the barmark's id only after the barmark has been appended, so the
    // table stays open for writing until both links are set.
    ASSERT_EQ(acdbOpenAcDbObject(opened, tableId, AcDb::kForWrite), Acad::eOk);
    auto* barMark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.75, L"B500B", L"", 0,
                                     KRV_CNBEnums::kNoBlock, static_cast<KRV_CRcBMStVar*>(opened), 1.5, 2.5);
    barMark->getLabelNc() = L"12";
    const AcDbObjectId barMarkId = appendEntity(db, barMark);
    static_cast<KRV_CRcBMStVar*>(opened)->setBarMarkId(barMarkId);
    opened->close();
    ASSERT_EQ(plat::writeDrawingFile(db, path.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk)
        << plat::lastIoError().text().c_str();
    // The drawing is closed first (the module stays while objects of its
    // classes are open); an empty one follows.
    destroyDatabase(db);
    EXPECT_TRUE(linker->unloadModule(krv::reinf::kModuleFileName, false));
    // The base set-up runs a second time so that its TearDown again finds a database in place of
    // the destroyed one.
    RcParamDbTest::SetUp();
  }

  hostrun::Folder host;
  fs::path dir;
};

}  // namespace

TEST_F(StVarInHost, ATableIsSavedAndReopenedInBothFormats)
{
  writeTableDrawing(dir / "t.dxf");
  const std::string record = dxfObject(slurp(dir / "t.dxf"), kDxfName);
  // Guards the comparison at the end: if the record were missing on both sides, two empty texts
  // would compare equal and prove nothing.
  ASSERT_NE(record.find("\nKRV_CRcBMStVar\n"), std::string::npos) << record;

  const HostRun first = run(std::string(kLoad) + "--list --save a.krvdwg t.dxf");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  EXPECT_NE(first.out.find("\tKRV_CRcBMStVar\t"), std::string::npos) << first.out;
  // The table's own entry was matched above; this also rules out a proxy for the barmark that was
  // written with it.
  EXPECT_EQ(first.out.find("(proxy)"), std::string::npos) << first.out;

  const HostRun binary = run(std::string(kLoad) + "--list --save b.dxf a.krvdwg");
  ASSERT_EQ(binary.status, 0) << binary.err;
  EXPECT_EQ(binary.out.find("(proxy)"), std::string::npos) << binary.out;
  // The record has now gone from DXF to the binary format and back, so a value lost in either
  // direction shows as a difference in the text.
  EXPECT_EQ(dxfObject(slurp(dir / "b.dxf"), kDxfName), record);
}

TEST_F(StVarInHost, WithoutTheModuleTheTableIsAProxyWrittenBackUnchanged)
{
  writeTableDrawing(dir / "t.dxf");
  const std::string record = dxfObject(slurp(dir / "t.dxf"), kDxfName);
  // Run without kLoad, so the host has no class for the record and must carry its data through
  // p.krvdwg as it came.
  const HostRun alone = run("--list --save p.krvdwg t.dxf");
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.out.find("KRV_CRcBMStVar (proxy)"), std::string::npos) << alone.out;
  const HostRun loaded = run(std::string(kLoad) + "--list --save q.dxf p.krvdwg");
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  // With the module loaded the proxy from the binary file becomes a table again, and the record it
  // writes must equal the one from before the detour.
  EXPECT_EQ(loaded.out.find("(proxy)"), std::string::npos) << loaded.out;
  EXPECT_EQ(dxfObject(slurp(dir / "q.dxf"), kDxfName), record);
}

TEST_F(StVarInHost, ANewerTableStaysAProxyAndIsSavedBackUnchanged)
{
  writeTableDrawing(dir / "t.dxf");
  std::string dxf = slurp(dir / "t.dxf");
  ASSERT_TRUE(makeDxfRecordNewer(dxf, "KRV_CRcBMStVar"));
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the host reads it.
  std::ofstream(dir / "newer.dxf") << dxf;
  // The reference is taken from the edited text, since the newer record is what has to survive.
  const std::string record = dxfObject(dxf, kDxfName);

  const HostRun r = run(std::string(kLoad) + "--list --save n.krvdwg newer.dxf");
  ASSERT_EQ(r.status, 0) << r.err;
  // The module is loaded here, so it is the record's newer state and not a missing class that
  // keeps it a proxy.
  EXPECT_NE(r.out.find("KRV_CRcBMStVar (proxy)"), std::string::npos) << r.out;
  ASSERT_EQ(run(std::string(kLoad) + "--save n.dxf n.krvdwg").status, 0);
  EXPECT_EQ(dxfObject(slurp(dir / "n.dxf"), kDxfName), record);
}
