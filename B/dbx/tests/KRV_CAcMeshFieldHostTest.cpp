// Mesh fields in the host program: cadhost, with the reinforcement module
// loaded by name, reads and writes drawings holding a field in both
// formats; without the module, and for a newer record, the field stays a
// proxy written back unchanged.
#include "ModuleClassTestSupport.h"
#include "CadHostRunSupport.h"
#include "krvb_loadedpositions.h"
#include "KRV_CAcMeshFieldFileTestSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CMeshStyle.h"
#include "DIZAZAVU_ZAR.h"

#include "db/dbassocpersubent.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

const char* const kDxfName = "KRV_B_REINFORCEMENT_MESH";

class MeshFieldInHost : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    KRV_CAcMeshField::rxInit();
    KRV_CMeshStyle::rxInit();
    acrxBuildClassHierarchy();
    host.open("krv_meshfield_host_");
  }
  void TearDown() override
  {
    host.close();
    RcParamDbTest::TearDown();
  }

  // A drawing holding one mesh field of stage "EG" with the drawing's
  // standard mesh style, written as DXF; the field's DXF text.
  std::string writeFieldDrawing(const std::string& name)
  {
    init_MeshStyle(db);
    const int stage = params()->getSoCListNc()->add(L"EG", 1);
    const CString type(L"Q335A");
    auto* field = new KRV_CAcMeshField(&type);
    field->setMeshStyle(get_MeshStyleObj(L"STANDARD", db, nullptr));
    field->addVertexAt(2, AcGePoint2d(4.0, 3.0));
    // A placed mesh of a real size, which the DWG reader keeps.
    KRV_CAcMeshFieldFileTestAccess::setFirstMesh(*field, L"", 4.0, 3.0);
    // What reading gives every field.
    EXPECT_EQ(field->setLinetype(L"CONTINUOUS"), Acad::eOk);
    AcDbObject* space = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(space, db->modelSpaceId(), AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(AcDbBlockTableRecord::cast(space)->appendAcDbEntity(id, field), Acad::eOk);
    field->close();
    space->close();
    EXPECT_GE(stage, 0);
    // Its position entered as the host enters it once the drawing is loaded
    // (which settles the label kind of a mesh without a label).
    krv::reinf::enterLoadedPositions();
    const std::wstring path = (host.dir / name).wstring();
    // Without proxy graphics: the field's record is compared with the host's
    // copies, and the graphics drawn here are not the host's.
    db->setSaveproxygraphics(0);
    EXPECT_EQ(plat::writeDrawingFile(db, path.c_str(), plat::DrawingFormat::Dxf), Acad::eOk);
    return hostrun::dxfObject(host.file(name), kDxfName);
  }

  hostrun::Folder host;
};

}  // namespace

TEST_F(MeshFieldInHost, TheModuleReadsAndSavesTheFieldInBothFormats)
{
  const std::string record = writeFieldDrawing("field.dxf");
  ASSERT_NE(record.find("\n100\nKRV_CAcMeshField\n 90\n1200\n"), std::string::npos) << record;
  ASSERT_NE(record.find("\n  1\nEG\n"), std::string::npos) << record;
  ASSERT_NE(record.find("\n  6\nContinuous\n"), std::string::npos) << record;

  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--list --save a.dxf field.dxf"), 0) << host.err();
  EXPECT_NE(host.out().find("KRV_CAcMeshField\tKRV_B_REINFORCEMENT_MESH\tDIZAZAVU_ZAR"), std::string::npos)
      << host.out();
  EXPECT_EQ(host.out().find("KRV_CAcMeshField (proxy)"), std::string::npos) << host.out();
  EXPECT_EQ(hostrun::dxfObject(host.file("a.dxf"), kDxfName), record);

  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--save a.krvdwg a.dxf"), 0) << host.err();
  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--save b.dxf a.krvdwg"), 0) << host.err();
  EXPECT_EQ(hostrun::dxfObject(host.file("b.dxf"), kDxfName), record);
}

TEST_F(MeshFieldInHost, WithoutTheModuleOrForANewerRecordTheFieldStaysAProxy)
{
  const std::string record = writeFieldDrawing("field.dxf");
  ASSERT_EQ(host.run("--list --save p.dxf field.dxf"), 0) << host.err();
  EXPECT_NE(host.out().find("KRV_CAcMeshField (proxy)"), std::string::npos) << host.out();
  EXPECT_EQ(hostrun::dxfObject(host.file("p.dxf"), kDxfName), record);

  std::string newer = host.file("field.dxf");
  const std::string version = "\n100\nKRV_CAcMeshField\n 90\n1200\n";
  const std::size_t at = newer.find(version);
  ASSERT_NE(at, std::string::npos);
  newer.replace(at, version.size(), "\n100\nKRV_CAcMeshField\n 90\n1201\n");
  std::ofstream(host.dir / "newer.dxf") << newer;
  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--list --save n.krvdwg newer.dxf"), 0) << host.err();
  EXPECT_NE(host.out().find("KRV_CAcMeshField (proxy)"), std::string::npos) << host.out();
  ASSERT_EQ(host.run(std::string(hostrun::kLoad) + "--save n.dxf n.krvdwg"), 0) << host.err();
  EXPECT_EQ(hostrun::dxfObject(host.file("n.dxf"), kDxfName), hostrun::dxfObject(newer, kDxfName));
}

TEST_F(RcParamDbTest, TheLoadedModuleRegistersTheMeshFieldWithItsSubentityIds)
{
  expectModuleRegistersWithSubentityIds({
      {&KRV_CAcMeshField::desc, L"KRV_CAcMeshField", L"KRV_B_REINFORCEMENT_MESH", AcDbPolyline::desc()},
  });
}
