// The system parameters object through both filers, its older records and
// the system codes of the system types; the system manager's examination of
// a drawing, with the fallback to the system parameters of older drawings.
#include "DocTestSupport.h"

#include "KRV_CCSysPar.h"
#include "system.h"
#include "ztbcopy.h"

#include "filer/dxfitem.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <cstring>

namespace {

class SystemParametersTest : public DocDbTest {
protected:
  static void SetUpTestSuite()
  {
    DocDbTest::SetUpTestSuite();
    KRV_CCSysPar::rxInit();
  }

  static ccsys sample()
  {
    ccsys d;
    std::wcscpy(d.projectName, L"Bridge");
    d.system = krv::SYSTEM_3;
    d.iachs = 2;
    d.anzkn = 12;
    d.igdiv = 500;
    d.norm = 1;
    std::strcpy(d.codeName, "EC_2");
    std::strcpy(d.codeCategory, "steel");
    d.codeNation = 4;
    d.versionWritten = std::wstring(200, L'v');
    d.option5 = 1;
    d.mode = 1;
    return d;
  }
};

TEST_F(SystemParametersTest, ARecordKeepsItsBlockThroughBothFilers)
{
  KRV_CCSysPar par(sample());
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(par.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CCSysPar back;
  ASSERT_EQ(back.dwgInFields(&dwg), Acad::eOk);
  ccsys d;
  back.getData(d);
  EXPECT_STREQ(d.projectName, L"Bridge");
  EXPECT_EQ(d.igdiv, 500);
  EXPECT_STREQ(d.codeName, "EC_2");
  EXPECT_STREQ(d.codeCategory, "steel");
  EXPECT_EQ(d.codeNation, 4);
  EXPECT_EQ(d.option5, 1);
  EXPECT_EQ(d.versionRead, std::wstring(132, L'v'));

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(par.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CCSysPar fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  fromDxf.getData(d);
  EXPECT_EQ(d.versionRead, std::wstring(200, L'v'));
  EXPECT_EQ(d.anzkn, 12);
  EXPECT_STREQ(d.codeCategory, "steel");
}

TEST_F(SystemParametersTest, OlderAndNewerRecords)
{
  // The first form: 16 items and no extended part.
  ccsys block = sample();
  block.norm = 3;
  plat::MemoryDwgFiler first;
  KRV_CCSysPar probe;
  probe.AcDbObject::dwgOutFields(&first);
  first.writeString(L"");
  first.writeString(L"Old");
  for (Adesk::Int32 v : {3, 0, 1, 2, -3, 100, 0, 3})
    first.writeInt32(v);
  first.writeDouble(0);
  first.writeBoolean(0);
  first.writeBoolean(0);
  first.writeDouble(0);
  first.writeBoolean(0);
  first.writeInt32(0);
  first.rewind();
  KRV_CCSysPar old;
  ASSERT_EQ(old.dwgInFields(&first), Acad::eOk);
  ccsys d;
  old.getData(d);
  EXPECT_EQ(d.mode, 1);
  EXPECT_STREQ(d.codeName, "OEN_4700");
  EXPECT_STREQ(d.codeCategory, "");

  // An extended part of version 8 is refused.
  KRV_CCSysPar par(sample());
  plat::MemoryDwgFiler out;
  par.dwgOutFields(&out);
  out.rewind();
  std::vector<plat::ItemTag> unused;
  plat::MemoryDwgFiler newer;
  probe.AcDbObject::dwgOutFields(&newer);
  const std::size_t base = newer.stream().itemCount();
  out.seek(static_cast<Adesk::Int64>(base), AcDb::kSeekFromStart);
  // Copy items 1 to 17, then a version of 8.
  AcString text;
  out.readString(text);
  newer.writeString(text);
  out.readString(text);
  newer.writeString(text);
  for (int i = 0; i < 8; ++i) {
    Adesk::Int32 v;
    out.readInt32(&v);
    newer.writeInt32(v);
  }
  newer.writeDouble(0);
  newer.writeBoolean(0);
  newer.writeBoolean(0);
  newer.writeDouble(0);
  newer.writeBoolean(0);
  newer.writeInt32(0);
  newer.writeInt32(KRV_CCSysPar::kMarker);
  newer.writeInt32(8);
  newer.rewind();
  KRV_CCSysPar refused;
  EXPECT_EQ(refused.dwgInFields(&newer), Acad::eMakeMeProxy);
}

TEST_F(SystemParametersTest, ADxfItemOfAnotherKindRefusesTheRecord)
{
  KRV_CCSysPar par(sample());
  plat::MemoryDxfFiler dxf;
  par.dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.items();
  // The first integer item (the system type) becomes a text.
  for (auto& item : items)
    if (item.code == 90) {
      item = plat::makeDxfItem(1, plat::DxfValue::ofString(L"three"));
      break;
    }
  plat::MemoryDxfFiler bad;
  bad.setItems(items);
  KRV_CCSysPar refused;
  EXPECT_EQ(refused.dxfInFields(&bad), Acad::eMakeMeProxy);
}

TEST_F(SystemParametersTest, SystemCodesOfTheSystemTypes)
{
  EXPECT_EQ(KRV_CCSysPar::get_igres(krv::RAUM), 127);
  EXPECT_EQ(KRV_CCSysPar::get_igres(static_cast<krv::SYSTEM>(2)), 0);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::SYSTEM_1, static_cast<krv::ZUSTAND>(9), 0), 14);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::SYSTEM_1, static_cast<krv::ZUSTAND>(2), 0), 16);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::SYSTEM_3, krv::ZUSTAND_0, 1), 35);
  EXPECT_EQ(KRV_CCSysPar::get_iprob(krv::RAUM, krv::ZUSTAND_0, 1), 0);
}

TEST_F(SystemParametersTest, AnOlderDrawingGetsItsSystemRecordFromTheParameters)
{
  const AcDbObjectId nameDict = makeProjectDatabase(L"VAVAZ");
  makeProjectDatabase(L"$Marvexon");
  const AcDbObjectId systemDict = krv::acad::get_subDict_id(nameDict, L"SYSTEM", true, db);
  AcDbObject* obj = nullptr;
  ASSERT_EQ(acdbOpenAcDbObject(obj, systemDict, AcDb::kForWrite), Acad::eOk);
  ccsys block = sample();
  block.versionRead = L"20/1";
  auto* par = new KRV_CCSysPar(block);
  AcDbObjectId parId;
  ASSERT_EQ(AcDbDictionary::cast(obj)->setAt(L"SYST", par, parId), Acad::eOk);
  par->close();
  obj->close();

  krv::SystemManager& manager = krv::SystemManager::instance();
  manager.initFromDatabase(db);
  EXPECT_TRUE(manager.wasDatabaseCheckedAtLeastOnce(db));
  auto system = manager.getSystemByName(db, L"VAVAZ");
  ASSERT_TRUE(system);
  EXPECT_FALSE(manager.getSystemByName(db, L"$Marvexon"));
  EXPECT_EQ(system->properties().getValue<std::wstring>("project.name", L""), L"Bridge");
  EXPECT_EQ(system->properties().getValue<std::wstring>("designcode.name", L""), L"EC_2");
  EXPECT_EQ(system->properties().getValue<int>("designcode.nation", 0), 4);
  EXPECT_EQ(system->properties().getValue<std::wstring>("designcode.category", L""), L"steel");

  krv::ztb::NodZtb ztb(db);
  ASSERT_EQ(ztb.open(L"VAVAZ", krv::ztb::kSharedLocking), ZT_ERR_NONE);
  const krv::Blob record = krv::ztb::readBlob(ztb, 10, 0, krv::ztb::kFirstRecord);
  ASSERT_EQ(record.len, 352u);
  krv::tagZTB_SYST syst;
  std::memcpy(&syst, record.data, sizeof syst);
  EXPECT_EQ(syst.iprob, 35);
  EXPECT_EQ(syst.iachs, -3);
  EXPECT_EQ(syst.boxMin[0], 1e8f);
  EXPECT_EQ(syst.boxMax[2], -1e8f);
  std::wstring version;
  EXPECT_TRUE(krv::acad::nod_readGeneralData(L"$Marvexon", L"version_string", version));
  EXPECT_EQ(version, L"20/1");

  // A second examination makes new systems; the old one lives on with its holder.
  manager.initFromDatabase(db);
  EXPECT_NE(manager.getSystemByName(db, L"VAVAZ"), system);
}

}  // namespace
