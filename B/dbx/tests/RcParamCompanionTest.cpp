// The parameters with the companion application's extensions registered.
#include "RcParamTestSupport.h"

#include "KRV_CDictRcParam.h"
#include "krvb_companion.h"

#include "db/dbdict.h"

namespace {

// Stands in for the application's bar mark extension. Only initRcParam() has an effect; the other
// overrides do nothing or return neutral values.
class BarMarkDouble : public KRV_CBarMark2ARX {
public:
  // Chooses whether the application completes the initialisation or merely sets a prefix, which
  // leaves the parameters uninitialised.
  bool callsInit = false;
  int initCalls = 0;
  CString getRcStyleLayer(const KRV_CRcStyle*) override { return CString(); }
  Acad::ErrorStatus audit(KRV_CBarMark*, AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus subErase(KRV_CBarMark*, Adesk::Boolean) override { return Acad::eOk; }
  void labelChangedByUndo(KRV_CBarMark*, int, int) override {}
  int likeMeshPlaced(const KRV_CBarMark*, const KRV_CMeshPlaced*, bool) override { return 0; }
  int likeBarMark(const KRV_CBarMark*, const KRV_CBarMark*, bool) override { return 0; }
  void initRcStyle(KRV_CRcStyle*, int) override {}
  void initRcParam(KRV_CRcParam* param, AcDbDatabase* db) override
  {
    ++initCalls;
    param->setPrefix(L"APP");
    // Calling back into init() is what marks the parameters as initialised, so that later accesses
    // stop asking.
    if (callsInit) param->init(db);
  }
  int beforeRcStyleAccess() override { return 0; }
};

// Counts each kind of notice separately; the two text callbacks return the running count.
class ViewObjectDouble : public KRV_CViewObject2ARX {
public:
  int asserts = 0;
  int reads = 0;
  int writes = 0;
  void assertRcParamWriteEnabled() override { ++asserts; }
  int onRcParamTextsRead() override { return ++reads; }
  int onRcParamTextsWrite() override { return ++writes; }
};

class CompanionTest : public RcParamDbTest {
protected:
  void TearDown() override
  {
    // The registered pointers refer to members of this fixture. They are cleared before the base
    // class tears the drawing down, so that nothing done there reaches the doubles.
    krv::reinf::CompanionExtensions::barMark = nullptr;
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    RcParamDbTest::TearDown();
  }
  BarMarkDouble barMark;
  ViewObjectDouble viewObject;
};

}  // namespace

TEST_F(CompanionTest, NewParametersAreAskedOfTheApplicationUntilInitialised)
{
  krv::reinf::CompanionExtensions::barMark = &barMark;
  EXPECT_EQ(KRV_CRcParam::instance(db)->getPrefix(), CString(L"APP"));
  // One access to new parameters asks twice, and the next access asks again, because this double
  // has not called init() so far.
  EXPECT_EQ(barMark.initCalls, 2);
  KRV_CRcParam::instance(nullptr);
  EXPECT_EQ(barMark.initCalls, 3);

  AcDbDatabase* other = new AcDbDatabase(true, true);
  // From here on the first request completes the initialisation, so two accesses to the new
  // drawing lead to a single call.
  barMark.callsInit = true;
  barMark.initCalls = 0;
  EXPECT_EQ(KRV_CRcParam::instance(other)->getInitDone(), 1);
  KRV_CRcParam::instance(other);
  EXPECT_EQ(barMark.initCalls, 1);
  destroyDatabase(other);
}

TEST_F(CompanionTest, ViewObjectExtensionIsToldOfChangesAndTexts)
{
  krv::reinf::CompanionExtensions::viewObject = &viewObject;
  KRV_CRcParam::instanceNc(nullptr);
  KRV_CRcParam::instanceNc(db);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  KRV_CRcParam::instanceNc(other);
  // Three write accesses but two notices: the null database and the test's own drawing count, the
  // other drawing does not.
  EXPECT_EQ(viewObject.asserts, 2);
  destroyDatabase(other);

  plat::MemoryDwgFiler dwg;
  KRV_CRcParam::instance(db)->dwgOutFields(&dwg);
  EXPECT_EQ(viewObject.writes, 0);  // no text of the application chosen
  plat::MemoryDxfFiler dxf;
  KRV_CRcParam::instance(db)->dxfOutFields(&dxf);
  // The DXF writer gives the notice although no text is chosen, unlike the DWG writer above.
  EXPECT_EQ(viewObject.writes, 1);
  dxf.rewindFiler();
  ASSERT_EQ(params()->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(viewObject.reads, 1);
}

TEST_F(CompanionTest, HolderReadsTellTheViewObjectExtensionOnlyForTheWorkingDrawing)
{
  // Registers the holder's class with the runtime before any holder is used.
  KRV_CDictRcParam::rxInit();
  krv::reinf::CompanionExtensions::viewObject = &viewObject;
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // Reads the holder of a drawing back from a copy of its record and counts
  // the extension's notices.
  auto noticesOfReading = [this](AcDbDatabase* database) {
    KRV_CRcParam::instanceNc(database)->init(database);
    AcDbDictionary* nod = nullptr;
    EXPECT_EQ(database->getNamedObjectsDictionary(nod, AcDb::kForRead), Acad::eOk);
    AcDbObject* dictObj = nullptr;
    nod->getAt(kKrvRcParamDict, dictObj, AcDb::kForRead);
    // Every object opened here is closed again as soon as the next one has been obtained.
    nod->close();
    AcDbObject* holder = nullptr;
    // Opened for write because the holder is read into below.
    AcDbDictionary::cast(dictObj)->getAt(kKrvRcParameters, holder, AcDb::kForWrite);
    dictObj->close();
    EXPECT_NE(holder, nullptr);
    // A count of -1 matches neither expected result, so a missing holder fails the test without a
    // null pointer being used.
    if (!holder) return -1;
    plat::MemoryDwgFiler copy(AcDb::kCopyFiler, database);
    holder->dwgOutFields(&copy);
    copy.rewind();
    // Taken after instanceNc() above, which raises the count by itself, so that the difference
    // covers only what follows.
    const int before = viewObject.asserts;
    EXPECT_EQ(holder->dwgInFields(&copy), Acad::eOk);
    plat::MemoryDxfFiler dxf(AcDb::kCopyFiler, database);
    holder->dxfOutFields(&dxf);
    dxf.rewindFiler();
    EXPECT_EQ(holder->dxfInFields(&dxf), Acad::eOk);
    holder->close();
    return viewObject.asserts - before;
  };
  // One notice for the DWG reading and one for the DXF reading of the working drawing.
  EXPECT_EQ(noticesOfReading(db), 2);
  EXPECT_EQ(noticesOfReading(other), 0);
  destroyDatabase(other);
}
