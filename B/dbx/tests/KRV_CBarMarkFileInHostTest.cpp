// Barmarks in drawing files: written with the module, read and saved again
// by the host program with and without it, and a newer record kept as it is.
#include "ModuleClassTestSupport.h"
#include "CadHostRunSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CBarMark.h"
#include "KRV_CHookBarEnd.h"
#include "DIZAZAVU_ZAR.h"

#include "db/dbassocpersubent.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbsimple.h"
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
// This name finds the record in a drawing's DXF text, while KRV_CBarMark is the subclass marker
// inside the record and the name in the host's listing.
const char* const kDxfName = "KRV_B_VODIVE_BARMARK";

// Each saving test writes its drawing in this process and hands it to separate runs of the host
// program, so a run knows the barmark only from the file and, when asked to load it, the module.
class BarMarkInHost : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    host.open("krv_barmark_host_");
    dir = host.dir;
  }
  void TearDown() override
  {
    RcParamDbTest::TearDown();
    host.close();
  }

  // File names in the arguments are relative to the test folder: what a test writes as dir /
  // "bm.dxf" is passed as bm.dxf.
  HostRun run(const std::string& args) { return host.runAndRead(args); }

  // The database owns the entity once it is appended, and it is closed here, so callers go on with
  // the returned id and leave the pointer alone.
  AcDbObjectId append(AcDbEntity* entity)
  {
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    entity->close();
    space->close();
    return id;
  }

  // A drawing with one barmark (and the polyline its view list names), written
  // as DXF with the module loaded in this process.
  void writeBarMarkDrawing(const fs::path& path)
  {
    AcRxDynamicLinker* linker = acrxDynamicLinker;
    ASSERT_TRUE(linker->loadModule(krv::reinf::kModuleFileName, false, false));
    params()->init(db);
    params()->setVEOptimizeNew();
    // The polyline goes in first because the barmark's view list needs its id.
    const AcDbObjectId view = append(new AcDbPolyline());
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::kB2);
    KRV_CBarEndDefAcad ends;
    ends.setEnd(std::make_unique<KRV_C180HookBarEnd>(KRV_CBarEnd::kLeft, 0.25));
    auto* barMark = new KRV_CBarMark(geo, KRV_CExDimAdds(), ends, 0.75, L"B500B", L"note", 2,
                                     KRV_CNBEnums::kNoBlock, nullptr, 1.5, 2.5);
    // The label is what the tests look for in the DXF text, as a group 1 line followed by 12.
    barMark->getLabelNc() = L"12";
    barMark->getViewIdsNc().append(view);
    barMark->setIsLocked(1);
    append(barMark);
    ASSERT_EQ(plat::writeDrawingFile(db, path.wstring().c_str(), plat::DrawingFormat::Dxf), Acad::eOk)
        << plat::lastIoError().text().c_str();
    // The drawing is closed first (the module stays while objects of its
    // classes are open); an empty one follows.
    destroyDatabase(db);
    EXPECT_TRUE(linker->unloadModule(krv::reinf::kModuleFileName, false));
    // Only the base set-up is repeated, to get a new empty drawing; the fixture's own SetUp would
    // open the host folder a second time.
    RcParamDbTest::SetUp();
  }

  hostrun::Folder host;
  fs::path dir;
};

}  // namespace

TEST_F(BarMarkInHost, ABarmarkIsSavedAndReopenedInBothFormats)
{
  writeBarMarkDrawing(dir / "bm.dxf");
  const std::string record = dxfObject(slurp(dir / "bm.dxf"), kDxfName);
  // The line breaks on both sides make this match a whole line, not a part of a longer name.
  ASSERT_NE(record.find("\nKRV_CBarMark\n"), std::string::npos) << record;
  ASSERT_NE(record.find("\n  1\n12\n"), std::string::npos) << record;

  const HostRun first = run(std::string(kLoad) + "--list --save a.krvdwg bm.dxf");
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.err, "");
  // A tab follows the name of a real barmark, whereas a proxy is listed as the name and "(proxy)",
  // so this search cannot hit a proxy.
  EXPECT_NE(first.out.find("\tKRV_CBarMark\t"), std::string::npos) << first.out;
  EXPECT_EQ(first.out.find("(proxy)"), std::string::npos) << first.out;

  const HostRun binary = run(std::string(kLoad) + "--list --save b.dxf a.krvdwg");
  ASSERT_EQ(binary.status, 0) << binary.err;
  EXPECT_EQ(binary.err, "");
  EXPECT_EQ(binary.out.find("(proxy)"), std::string::npos) << binary.out;
  // The text has gone from DXF to binary and back by now, so an equal record means that neither
  // format dropped or changed a value.
  EXPECT_EQ(dxfObject(slurp(dir / "b.dxf"), kDxfName), record);
}

// The first run gets no load argument, so the host meets a class it does not know and has to carry
// the data along unread.
TEST_F(BarMarkInHost, WithoutTheModuleTheBarmarkIsAProxyWrittenBackUnchanged)
{
  writeBarMarkDrawing(dir / "bm.dxf");
  const std::string record = dxfObject(slurp(dir / "bm.dxf"), kDxfName);
  const HostRun alone = run("--list --save p.krvdwg bm.dxf");
  ASSERT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.out.find("KRV_CBarMark (proxy)"), std::string::npos) << alone.out;
  // The module reads what the proxy kept.
  const HostRun loaded = run(std::string(kLoad) + "--list --save q.dxf p.krvdwg");
  ASSERT_EQ(loaded.status, 0) << loaded.err;
  EXPECT_EQ(loaded.out.find("(proxy)"), std::string::npos) << loaded.out;
  EXPECT_EQ(dxfObject(slurp(dir / "q.dxf"), kDxfName), record);
}

TEST_F(BarMarkInHost, ANewerBarmarkStaysAProxyAndIsSavedBackUnchanged)
{
  writeBarMarkDrawing(dir / "bm.dxf");
  std::string dxf = slurp(dir / "bm.dxf");
  ASSERT_TRUE(makeDxfRecordNewer(dxf, "KRV_CBarMark"));
  // The temporary stream is closed at the end of this statement, so the text is complete on disk
  // before the host opens it.
  std::ofstream(dir / "newer.dxf") << dxf;
  // The reference is cut out after the version was raised; taken earlier it would differ from the
  // saved record in that number.
  const std::string record = dxfObject(dxf, kDxfName);

  const HostRun r = run(std::string(kLoad) + "--list --save n.krvdwg newer.dxf");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("KRV_CBarMark (proxy)"), std::string::npos) << r.out;
  // A second run reads the binary file, so the proxy data must survive that format as well as DXF.
  ASSERT_EQ(run(std::string(kLoad) + "--save n.dxf n.krvdwg").status, 0);
  EXPECT_EQ(dxfObject(slurp(dir / "n.dxf"), kDxfName), record);
}

TEST_F(BarMarkInHost, TheLoadedModuleRegistersTheBarmarkWithItsSubentityIds)
{
  expectModuleRegistersWithSubentityIds({
      {&KRV_CBarMark::desc, L"KRV_CBarMark", L"KRV_B_VODIVE_BARMARK", AcDbEntity::desc()},
  });
}
