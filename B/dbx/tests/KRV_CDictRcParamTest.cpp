// The parameters' holder in drawings written and read by the platform.
#include "RcParamTestSupport.h"

#include "KRV_CDictRcParam.h"
#include "DIZAZAVU_ZAR.h"

#include "db/dbdict.h"
#include "filer/dxfitem.h"
#include "io/drawingfile.h"
#include "rx/rxclass.h"
#include "rx/rxdlinkr.h"
#include "rx/rxentry.h"
#include "win/modules.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class HolderTest : public RcParamDbTest {
protected:
  void SetUp() override
  {
    RcParamDbTest::SetUp();
    KRV_CDictRcParam::rxInit();
  }

  // The entry "KRV_RCPARAMETERS", opened for read; null when missing.
  static AcDbObject* openHolder(AcDbDatabase* database)
  {
    AcDbDictionary* nod = nullptr;
    if (database->getNamedObjectsDictionary(nod, AcDb::kForRead) != Acad::eOk) return nullptr;
    AcDbObject* dictObj = nullptr;
    nod->getAt(kKrvRcParamDict, dictObj, AcDb::kForRead);
    nod->close();
    AcDbObject* holder = nullptr;
    if (AcDbDictionary* dict = AcDbDictionary::cast(dictObj)) dict->getAt(kKrvRcParameters, holder, AcDb::kForRead);
    if (dictObj) dictObj->close();
    return holder;
  }

  static AcDbObjectId holderId(AcDbDatabase* database)
  {
    AcDbObject* holder = openHolder(database);
    if (!holder) return AcDbObjectId::kNull;
    const AcDbObjectId id = holder->objectId();
    holder->close();
    return id;
  }

  // Where the parameters' record starts in a binary drawing: version, marker.
  static std::vector<std::uint8_t>::iterator findRecord(std::vector<std::uint8_t>& bytes, std::uint8_t low)
  {
    const std::uint8_t pattern[] = {5, low, 0x04, 0, 0, 5, 0x3F, 0x61, 0xBC, 0x00};
    return std::search(bytes.begin(), bytes.end(), std::begin(pattern), std::end(pattern));
  }

  // A drawing read from bytes or DXF text, made the working database.
  AcDbDatabase* readDrawing(const std::vector<std::uint8_t>* bytes, const std::string* dxf)
  {
    AcDbDatabase* read = new AcDbDatabase(false, true);
    acdbHostApplicationServices()->setWorkingDatabase(read);
    const Acad::ErrorStatus status =
        bytes ? plat::readBinaryDrawing(read, *bytes, L"params.bin") : plat::readDxf(read, *dxf, L"params.dxf");
    EXPECT_EQ(status, Acad::eOk) << plat::lastIoError().text().c_str();
    return read;
  }
};

}  // namespace

TEST_F(HolderTest, InitAddsTheHolderOnce)
{
  EXPECT_TRUE(holderId(db).isNull());
  params()->init(nullptr);
  EXPECT_EQ(params()->getInitDone(), 1);
  const AcDbObjectId first = holderId(db);
  ASSERT_FALSE(first.isNull());
  params()->init(db);
  EXPECT_EQ(holderId(db), first);
}

TEST_F(HolderTest, DrawingsKeepTheParameters)
{
  params()->init(db);
  params()->setPrefix(L"POS");
  params()->getSTLIinDWG().getRealDiameter(28);
  params()->setHookAngle(1.1);
  params()->getDrawAllBars(KRV_CRcEnums::kHarp);
  params()->getSoCListNc()->add(L"S", 2);
  params()->setCPRMSupplyLength(12.5);
  params()->setB1ShowHookDim(true);
  params()->setStVarTolLengthInM(0.125);
  plat::MemoryDxfFiler record;
  ASSERT_EQ(params()->dxfOutFields(&record), Acad::eOk);
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  for (int form = 0; form < 2; ++form) {
    AcDbDatabase* read = readDrawing(form == 0 ? &bytes : nullptr, form == 0 ? nullptr : &dxf);
    const KRV_CRcParam* p = KRV_CRcParam::instance(read);
    EXPECT_EQ(p->getPrefix(), CString(L"POS")) << form;
    EXPECT_EQ(p->getInitDone(), 1);
    plat::MemoryDxfFiler again;
    ASSERT_EQ(p->dxfOutFields(&again), Acad::eOk);
    ASSERT_EQ(again.items().size(), record.items().size()) << form;
    for (std::size_t i = 0; i < again.items().size(); ++i) {
      EXPECT_EQ(again.items()[i].code, record.items()[i].code) << form << " " << i;
      EXPECT_EQ(plat::dxfValueText(again.items()[i].value), plat::dxfValueText(record.items()[i].value))
          << form << " " << i;
    }
    AcDbObject* holder = openHolder(read);
    ASSERT_NE(holder, nullptr);
    EXPECT_NE(KRV_CDictRcParam::cast(holder), nullptr);
    holder->close();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
}

// An erased holder, which a binary file files and a DXF file does not,
// leaves the drawing read from either with the parameters of a drawing
// without it.
TEST_F(HolderTest, AnErasedHoldersRecordLeavesTheParametersAsItsDxfCopyHasThem)
{
  params()->init(db);
  params()->setPrefix(L"POS");
  AcDbObject* holder = openHolder(db);
  ASSERT_NE(holder, nullptr);
  ASSERT_EQ(holder->upgradeOpen(), Acad::eOk);
  ASSERT_EQ(holder->erase(), Acad::eOk);
  holder->close();
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);

  CString prefix[2];
  for (int form = 0; form < 2; ++form) {
    AcDbDatabase* read = readDrawing(form == 0 ? &bytes : nullptr, form == 0 ? nullptr : &dxf);
    prefix[form] = KRV_CRcParam::instance(read)->getPrefix();
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(read);
  }
  EXPECT_NE(prefix[0], CString(L"POS"));
  EXPECT_EQ(prefix[0], prefix[1]);
}

TEST_F(HolderTest, ReadingADrawingFileMakesItTheWorkingDrawingOfADatabaseOnlyHost)
{
  params()->init(db);
  params()->setPrefix(L"FILE");
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  params()->setPrefix(L"MINE");

  AcDbDatabase* read = new AcDbDatabase(false, true);
  ASSERT_EQ(plat::readBinaryDrawing(read, bytes, L"params.bin"), Acad::eOk);
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), read);
  EXPECT_EQ(KRV_CRcParam::instance(read)->getPrefix(), CString(L"FILE"));
  EXPECT_EQ(KRV_CRcParam::instance(db)->getPrefix(), CString(L"MINE"));

  // Copying a holder is no file read: the working drawing stays.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  AcDbObject* holder = openHolder(read);
  ASSERT_NE(holder, nullptr);
  plat::MemoryDwgFiler copy(AcDb::kCopyFiler, read);
  ASSERT_EQ(holder->dwgOutFields(&copy), Acad::eOk);
  ASSERT_EQ(holder->upgradeOpen(), Acad::eOk);
  copy.rewind();
  EXPECT_EQ(holder->dwgInFields(&copy), Acad::eOk);
  holder->close();
  EXPECT_EQ(acdbHostApplicationServices()->workingDatabase(), db);
  EXPECT_EQ(KRV_CRcParam::instance(read)->getPrefix(), CString(L"FILE"));
  destroyDatabase(read);
}

TEST_F(HolderTest, NewerHolderStaysAProxyThroughInitAndSave)
{
  params()->init(db);
  params()->setPrefix(L"NEW");
  std::vector<std::uint8_t> bytes;
  ASSERT_EQ(plat::writeBinaryDrawing(db, bytes), Acad::eOk);
  auto at = findRecord(bytes, 0xB0);
  ASSERT_NE(at, bytes.end());
  at[1] = 0xB1;  // version 1201

  AcDbDatabase* read = readDrawing(&bytes, nullptr);
  AcDbObject* holder = openHolder(read);
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->isAProxy());
  holder->close();
  KRV_CRcParam* p = KRV_CRcParam::instanceNc(read);
  EXPECT_EQ(p->getPrefix(), CString(L""));
  p->init(read);
  holder = openHolder(read);
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->isAProxy());
  holder->close();

  std::vector<std::uint8_t> again;
  ASSERT_EQ(plat::writeBinaryDrawing(read, again), Acad::eOk);
  EXPECT_NE(findRecord(again, 0xB1), again.end());
  EXPECT_EQ(findRecord(again, 0xB0), again.end());
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}

TEST_F(HolderTest, NewerDxfRecordIsKeptAndNotOverwritten)
{
  params()->init(db);
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  const std::string marker = "KRV_CDictRcParam\n 90\n1200\n";
  const std::size_t at = dxf.find(marker);
  ASSERT_NE(at, std::string::npos) << dxf.substr(0, 200);
  dxf.replace(at, marker.size(), "KRV_CDictRcParam\n 90\n1201\n");

  AcDbDatabase* read = readDrawing(nullptr, &dxf);
  AcDbObject* holder = openHolder(read);
  ASSERT_NE(holder, nullptr);
  EXPECT_TRUE(holder->isAProxy());
  holder->close();
  std::string again;
  ASSERT_EQ(plat::writeDxf(read, again), Acad::eOk);
  EXPECT_NE(again.find("\n1201\n"), std::string::npos);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}

// A holder record without its subclass marker leaves the parameters as
// they were made, and the drawing reader passes over its groups and reads on.
TEST_F(HolderTest, AHolderRecordWithoutItsMarkerLeavesTheParametersAndTheDrawingReads)
{
  params()->init(db);
  params()->setPrefix(L"POS");
  std::string dxf;
  ASSERT_EQ(plat::writeDxf(db, dxf), Acad::eOk);
  ASSERT_TRUE(dropDxfSubclassMarker(dxf, "KRV_CDictRcParam"));

  AcDbDatabase* read = readDrawing(nullptr, &dxf);
  AcDbObject* holder = openHolder(read);
  ASSERT_NE(holder, nullptr);
  EXPECT_FALSE(holder->isAProxy());
  holder->close();
  EXPECT_NE(KRV_CRcParam::instance(read)->getPrefix(), CString(L"POS"));
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(read);
}

TEST_F(HolderTest, DestroyDropsOnlyTheWorkingDrawingsParameters)
{
  AcDbDatabase* other = new AcDbDatabase(true, true);
  KRV_CRcParam::instanceNc(other)->setPrefix(L"O");
  params()->setPrefix(L"W");
  KRV_CRcParam::destroy();
  KRV_CRcParam::destroy();
  EXPECT_EQ(params()->getPrefix(), CString(L""));
  EXPECT_EQ(KRV_CRcParam::instance(other)->getPrefix(), CString(L"O"));
  destroyDatabase(other);
}

TEST_F(HolderTest, DrawingLoadedWorkSwitchesDistributionBarOptimisationOn)
{
  EXPECT_EQ(KRV_CRcParam::instance(nullptr)->getVEOptimizeNew(), 0);
  using EntryPoint = AcRx::AppRetCode (*)(AcRx::AppMsgCode, void*);
  auto entry = reinterpret_cast<EntryPoint>(
      GetProcAddress(GetModuleHandleW(krv::reinf::kModuleFileName), "acrxEntryPoint"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(AcRx::kLoadDwgMsg, nullptr), AcRx::kRetOK);
  EXPECT_EQ(KRV_CRcParam::instance(nullptr)->getVEOptimizeNew(), 1);
}

TEST(HolderClass, RegisteredByTheModuleWithItsDxfAndApplicationNames)
{
  AcRxDynamicLinker* linker = acrxDynamicLinker;
  ASSERT_NE(linker, nullptr);
  ASSERT_TRUE(linker->loadModule(krv::reinf::kModuleFileName, false, false));
  AcRxClass* cls = plat::rxFindClass(L"KRV_CDictRcParam");
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, KRV_CDictRcParam::desc());
  EXPECT_EQ(std::wstring(cls->dxfName()), L"KRV_CDictRcParam");
  EXPECT_EQ(std::wstring(cls->appName()), L"DIZAZAVU_ZAR");
  EXPECT_EQ(std::wstring(cls->myParent()->name()), L"AcDbObject");
  int dwgVersion = 0;
  int maintenance = 0;
  cls->getClassVersion(dwgVersion, maintenance);
  EXPECT_EQ(dwgVersion, 31);
  EXPECT_EQ(maintenance, 81);
  EXPECT_EQ(cls->proxyFlags(), 0);
  EXPECT_TRUE(linker->unloadModule(krv::reinf::kModuleFileName, false));
}

TEST_F(HolderTest, DxfOfOldReleasesGetsOnlyTheObjectPart)
{
  params()->init(db);
  AcDbObject* holder = openHolder(db);
  ASSERT_NE(holder, nullptr);
  auto hasRecord = [holder](AcDb::AcDbDwgVersion version) {
    plat::MemoryDxfFiler dxf;
    dxf.setDwgVersion(version, AcDb::kMReleaseCurrent);
    EXPECT_EQ(holder->dxfOutFields(&dxf), Acad::eOk);
    for (const auto& item : dxf.items())
      if (item.code == 100 && item.value.string == L"KRV_CDictRcParam") return true;
    return false;
  };
  EXPECT_FALSE(hasRecord(AcDb::kDHL_1012));
  EXPECT_TRUE(hasRecord(AcDb::kDHL_1013));
  holder->close();
}
