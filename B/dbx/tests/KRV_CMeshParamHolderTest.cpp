// The mesh parameters' holder in drawings written and read by the platform,
// and the list meshes found through the working drawing's parameters.
#include "RcParamTestSupport.h"

#include "DIZAZAVU_ZAR.h"
#include "KRV_CBMListenMatte.h"
#include "KRV_CDictParam.h"
#include "KRV_CMeshParam.h"
#include "KRV_CMeshStyle.h"

#include "db/dbdict.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"

#include <string>
#include <vector>

namespace {

// The companion application places the holder; these tests put it here.
constexpr const wchar_t* kHolderKey = L"KRV_MESHPARAMS";

class MeshHolderTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    KRV_CDictParam::rxInit();
    AcDbDictionary* nod = nullptr;
    ASSERT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
    AcDbObjectId id;
    auto* holder = new KRV_CDictParam();
    ASSERT_EQ(nod->setAt(kHolderKey, holder, id), Acad::eOk);
    holder->close();
    nod->close();
  }

  static AcDbObject* openHolder(AcDbDatabase* database)
  {
    AcDbDictionary* nod = nullptr;
    if (database->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObject* holder = nullptr;
    nod->getAt(kHolderKey, holder, AcDb::kForRead);
    nod->close();
    return holder;
  }

  AcDbDatabase* readDrawing(const std::vector<std::uint8_t>* bytes, const std::string* dxf)
  {
    AcDbDatabase* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    const Acad::ErrorStatus status =
        bytes ? plat::readBinaryDrawing(read, *bytes, L"mesh.bin") : plat::readDxf(read, *dxf, L"mesh.dxf");
    EXPECT_EQ(status, Acad::eOk) << plat::lastIoError().text().c_str();
    return read;
  }

  bool holderIsProxy(AcDbDatabase* database)
  {
    AcDbObject* holder = openHolder(database);
    EXPECT_NE(holder, nullptr);
    if (!holder) return false;
    const bool proxy = holder->isAProxy();
    holder->close();
    return proxy;
  }
};

}  // namespace

TEST_F(MeshHolderTest, DrawingsKeepTheMeshParameters)
{
  KRV_CMeshParam* p = KRV_CMeshParam::instanceNc(db);
  p->setPrefix(L"MP");
  p->setTbPerVp(1);
  p->setMeshGrade(L"B500A");
  p->setZiDScale(50.0);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  EXPECT_NE(dxf.find("KRV_CDictParam\n 90\n1200\n"), std::string::npos);

  for (int form = 0; form < 2; ++form) {
    AcDbDatabase* read = readDrawing(form == 0 ? &bytes : nullptr, form == 0 ? nullptr : &dxf);
    const KRV_CMeshParam* q = KRV_CMeshParam::instance(read);
    EXPECT_EQ(q->getPrefix(), CString(L"MP")) << form;
    EXPECT_EQ(q->getTbPerVp(), 1);
    EXPECT_EQ(q->getZiDScale(), 50.0);
    EXPECT_EQ(q->getInitDone(), 1);
    EXPECT_EQ(q->getMeshGrade(read), CString(L"B500A"));
    EXPECT_FALSE(holderIsProxy(read));
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
}

// An erased holder, which a binary file files and a DXF file does not,
// leaves the drawing read from either with the parameters of a drawing
// without it.
TEST_F(MeshHolderTest, AnErasedHoldersRecordLeavesTheParametersAsItsDxfCopyHasThem)
{
  KRV_CMeshParam* p = KRV_CMeshParam::instanceNc(db);
  p->setPrefix(L"MP");
  p->setMeshGrade(L"B500A");
  AcDbObject* holder = openHolder(db);
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(holder->erase(), Acad::eOk);
  holder->close();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  ASSERT_EQ(dxf.find("KRV_CDictParam\n 90"), std::string::npos);

  CString prefix[2], grade[2];
  for (int form = 0; form < 2; ++form) {
    AcDbDatabase* read = readDrawing(form == 0 ? &bytes : nullptr, form == 0 ? nullptr : &dxf);
    prefix[form] = KRV_CMeshParam::instance(read)->getPrefix();
    grade[form] = KRV_CMeshParam::instance(read)->getMeshGrade(read);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
  EXPECT_EQ(prefix[0], CString(L""));
  EXPECT_EQ(prefix[0], prefix[1]);
  EXPECT_EQ(grade[0], grade[1]);
}

TEST_F(MeshHolderTest, NewerRecordsStayWithAProxyHolderAndAreSavedBackUnchanged)
{
  KRV_CMeshParam::instanceNc(db)->setPrefix(L"NEW");
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  ASSERT_TRUE(makeDxfRecordNewer(dxf, "KRV_CDictParam"));

  AcDbDatabase* read = readDrawing(nullptr, &dxf);
  EXPECT_TRUE(holderIsProxy(read));
  EXPECT_EQ(KRV_CMeshParam::instance(read)->getPrefix(), CString(L""));
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(read, bytes), Acad::eOk);
  std::string again;
  ASSERT_EQ(plat::writeDxf(read, again), Acad::eOk);
  EXPECT_NE(again.find("\n1201\n"), std::string::npos);
  EXPECT_NE(again.find("\nNEW\n"), std::string::npos);

  // The binary drawing of the proxy, read again, still holds the newer record.
  AcDbDatabase* binary = readDrawing(&bytes, nullptr);
  EXPECT_TRUE(holderIsProxy(binary));
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(binary);
  destroyDatabase(read);
}

// A holder record without its subclass marker leaves the parameters as
// they were made, and the drawing reader passes over its groups and reads on.
TEST_F(MeshHolderTest, AHolderRecordWithoutItsMarkerLeavesTheParametersAndTheDrawingReads)
{
  KRV_CMeshParam::instanceNc(db)->setPrefix(L"NEW");
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  ASSERT_TRUE(dropDxfSubclassMarker(dxf, "KRV_CDictParam"));

  AcDbDatabase* read = readDrawing(nullptr, &dxf);
  EXPECT_FALSE(holderIsProxy(read));
  EXPECT_EQ(KRV_CMeshParam::instance(read)->getPrefix(), CString(L""));
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}

TEST(MeshClasses, RegisteredByTheModuleWithTheirDxfAndApplicationNames)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_NE(linker, nullptr);
  ASSERT_TRUE(linker->loadModule(krv::reinf::kModuleFileName, false, false));
  EXPECT_EQ(plat::rxFindClass(L"KRV_CDictParam"), KRV_CDictParam::desc());
  EXPECT_EQ(plat::rxFindClass(L"KRV_CMeshStyle"), KRV_CMeshStyle::desc());
  for (const wchar_t* name : {L"KRV_CDictParam", L"KRV_CMeshStyle"}) {
    AcRxClass* cls = plat::rxFindClass(name);
    ASSERT_NE(cls, nullptr) << name;
    EXPECT_EQ(std::wstring(cls->dxfName()), name);
    EXPECT_EQ(std::wstring(cls->appName()), L"DIZAZAVU_ZAR");
    EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbObject");
    int dwgVersion = 0;
    int maintenance = 0;
    cls->getClassVersion(dwgVersion, maintenance);
    EXPECT_EQ(dwgVersion, 31);
    EXPECT_EQ(maintenance, 81);
    EXPECT_EQ(cls->proxyFlags(), 0);
  }
  EXPECT_TRUE(linker->unloadModule(krv::reinf::kModuleFileName, false));
}

TEST_F(MeshHolderTest, ListMeshesComeFromTheWorkingDrawingsStore)
{
  MATTEN m;
  m.m_Name = L"LM7";
  m.m_LengthL = 5.0;
  m.m_LengthQ = 2.0;
  EXPECT_EQ(KRV_CBMListenMatte(m, 1.0).IsValid(), 0);
  KRV_CLimaData data;
  data.setName(L"LM7");
  data.m_LengthL = 5.0;
  data.m_SpacingL = 0.1;
  data.m_DiameterL = 0.01;
  data.m_LengthQ = 2.0;
  data.m_SpacingQ = 0.2;
  data.m_DiameterQ = 0.008;
  KRV_CMeshParam::instanceNc(nullptr)->getAllLimaNc().listMeshes()[L"LM7"] = data;
  const KRV_CBMListenMatte found(m, 1.0);
  EXPECT_EQ(found.IsValid(), 1);
  EXPECT_DOUBLE_EQ(found.LaengsAbstand(), 0.1);
}
