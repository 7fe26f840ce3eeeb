// The mesh parameters: creation, grades per layout space, defaults, and
// their DWG and DXF records of every version.
#include "KRV_CMeshParamRecord.h"
#include "RcParamTestSupport.h"

#include "KRV_CDictParam.h"
#include "KRV_CMeshParam.h"
#include "KRV_CStliTab.h"
#include "KRV_CVpDepData.h"
#include "krvb_companion.h"
#include "KRV_CAcMeshField.h"
#include "krvb_meshfieldstatics.h"

#include "db/dbsymtb.h"
#include "db/dblayout.h"
#include "filer/dxfitem.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

namespace {

using namespace meshparamrecord;

class MeshCompanion : public KRV_CMeshField2ARX, public KRV_CViewObject2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return -1; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }

  void assertMeshParamWriteEnabled() override { ++writeEnabled; }
  void notifyTab2IniConversion() override { ++tabConversions; }
  void getDefaultMeshGrade(CString& grade, int kind) override { grade.Format(L"M%d", kind); }
  void getDefaultConcreteGrade(CString& grade, int kind) override { grade.Format(L"C%d", kind); }
  void getDefaultSteelGrade(CString& grade, int kind) override { grade.Format(L"S%d", kind); }
  void initMeshParam(KRV_CMeshParam* param, AcDbDatabase* db) override
  {
    inits.push_back(db);
    param->setPrefix(L"INIT");
  }

  int writeEnabled = 0;
  int tabConversions = 0;
  std::vector<AcDbDatabase*> inits;
};

class MeshParamTest : public RcParamDbTest {
protected:
  void TearDown() override
  {
    krv::reinf::CompanionExtensions::meshField = nullptr;
    krv::reinf::CompanionExtensions::viewObject = nullptr;
    RcParamDbTest::TearDown();
  }

  void install(MeshCompanion& companion)
  {
    krv::reinf::CompanionExtensions::meshField = &companion;
    krv::reinf::CompanionExtensions::viewObject = &companion;
  }

  KRV_CMeshParam* mesh() { return KRV_CMeshParam::instanceNc(db); }

  AcDbObjectId spaceId(const ACHAR* name)
  {
    AcDbBlockTable* table = nullptr;
    EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    table->getAt(name, id);
    table->close();
    return id;
  }

  static std::vector<std::string> dxfTexts(const KRV_CMeshParam* p)
  {
    plat::MemoryDxfFiler out;
    EXPECT_EQ(p->dxfOutFields(&out), Acad::eOk);
    std::vector<std::string> texts;
    for (const plat::DxfItem& item : out.items())
      texts.push_back(std::to_string(item.code) + ":" + plat::dxfValueText(item.value));
    return texts;
  }
};

}  // namespace

TEST_F(MeshParamTest, NewParametersHaveTheirDefaultsAndAreNeverNull)
{
  const KRV_CMeshParam* p = krv_getMeshParam();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p, KRV_CMeshParam::instance(db));
  EXPECT_EQ(p, krv_getMeshParamNc());
  EXPECT_EQ(p->getUsedNorm(), CString(L"DIN_1045.INI"));
  EXPECT_EQ(p->getUsedStandardSettings(), -1);
  EXPECT_EQ(p->getCountVar(), CString(L"1"));
  EXPECT_EQ(p->getTolEqLong(), 1.0);
  EXPECT_EQ(p->getTolSimCross(), 5.0);
  EXPECT_EQ(p->getUseLike4Poly(), 1);
  EXPECT_EQ(p->getTbPerVp(), 0);
  EXPECT_EQ(p->getLengthFac(), 1);
  EXPECT_EQ(p->getConcreteLapLength(), -3.4028234663852886e38);
  EXPECT_EQ(p->getBfeInfluenceFactor(0), 0.25);
  EXPECT_EQ(p->getBfeInfluenceFactor(1), 0.5);
  EXPECT_EQ(p->getZiDScale(), 25.0);
  EXPECT_EQ(p->getInitDone(), 0);
  EXPECT_EQ(p->steelGrades().size(), 1u);
  EXPECT_EQ(p->steelGrades().begin()->first, spaceId(ACDB_MODEL_SPACE));

  // Arrays of the parameters or of their holder cannot be made.
  EXPECT_THROW(delete[] new KRV_CDictParam[2], std::bad_alloc);
  EXPECT_THROW((void)KRV_CMeshParam::operator new[](2 * sizeof(KRV_CMeshParam)), std::bad_alloc);

  // Each drawing has its own; they go with their drawing.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  KRV_CMeshParam::instanceNc(other)->setPrefix(L"O");
  EXPECT_NE(KRV_CMeshParam::instance(other), p);
  EXPECT_EQ(p->getPrefix(), CString(L""));
  destroyDatabase(other);
}

TEST_F(MeshParamTest, TheCompanionInitialisesNewParametersAndIsToldOfChanges)
{
  MeshCompanion companion;
  install(companion);
  const KRV_CMeshParam* p = KRV_CMeshParam::instance(db);
  const std::vector<AcDbDatabase*> twice = {db, nullptr};
  EXPECT_EQ(companion.inits, twice);
  EXPECT_EQ(p->getUsedNorm(), CString(L""));  // the companion's business now
  EXPECT_EQ(p->getPrefix(), CString(L"INIT"));
  KRV_CMeshParam::instance(db);
  EXPECT_EQ(companion.inits.size(), 3u);  // asked until the parameters were read
  const_cast<KRV_CMeshParam*>(p)->setInitDone();
  KRV_CMeshParam::instance(db);
  EXPECT_EQ(companion.inits.size(), 3u);

  companion.writeEnabled = 0;
  KRV_CMeshParam::instanceNc(nullptr);
  KRV_CMeshParam::instanceNc(db);
  EXPECT_EQ(companion.writeEnabled, 2);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  KRV_CMeshParam::instanceNc(other);
  EXPECT_EQ(companion.writeEnabled, 2);
  destroyDatabase(other);
  const_cast<KRV_CMeshParam*>(p)->initDefaultValuesDBX();
  EXPECT_EQ(companion.writeEnabled, 5);
}

TEST_F(MeshParamTest, DefaultValuesAndTheGeneralNameOfTheDesignCode)
{
  KRV_CMeshParam* p = mesh();
  p->initDefaultValuesDBX();
  EXPECT_EQ(p->getSteelGrade(db), CString(L"B500B"));
  EXPECT_EQ(p->getMeshGrade(db), CString(L"B500A"));
  EXPECT_EQ(p->getConcreteGrade(db), CString(L"C20/25"));
  EXPECT_EQ(p->getConcreteLapLength(), 3.0);

  const struct {
    const wchar_t* norm;
    const wchar_t* general;
  } cases[] = {{L"DIN_1045.INI", L"DIN.INI"}, {L"sia_262.ini", L"sia.INI"}, {L"NORM.INI", L"NORM.INI"},
               {L"_X.INI", L"_X.INI"}, {L"", L""}};
  for (const auto& c : cases) {
    p->setUsedNorm(c.norm);
    EXPECT_EQ(p->getUsedNormFallBack(), CString(c.general)) << c.norm;
  }
}

TEST_F(MeshParamTest, GradesAreKeptPerLayoutSpaceAndFilledInWhenMissingOnlyByTheCompanion)
{
  KRV_CMeshParam* p = mesh();
  p->setSteelGrade(L"MODEL");
  EXPECT_EQ(p->getSteelGrade(db), CString(L"MODEL"));
  AcDbLayoutManager* layouts = acdbHostApplicationServices()->layoutManager();
  ASSERT_EQ(layouts->setCurrentLayout(L"Layout1", db), Acad::eOk);
  const AcDbObjectId paper = KRV_CMeshParam::currentSpaceKey();
  EXPECT_EQ(paper, spaceId(ACDB_PAPER_SPACE));
  // Without the companion a missing grade is the first entry's, looked at
  // and not stored: a draw in the layout leaves the parameters as filed.
  EXPECT_EQ(p->getSteelGrade(db), CString(L"MODEL"));
  EXPECT_EQ(p->steelGrades().size(), 1u);
  p->setSteelGrade(L"PAPER");
  EXPECT_EQ(p->getSteelGrade(db), CString(L"PAPER"));
  EXPECT_EQ(p->steelGrades().size(), 2u);
  EXPECT_EQ(p->getMeshGrade(db), CString(L""));

  // Another drawing is given the first entry.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  EXPECT_EQ(p->getSteelGrade(other), p->steelGrades().begin()->second);

  // With the companion missing grades are asked of it; the mesh and
  // concrete grades only when both of its extensions are there.
  MeshCompanion companion;
  krv::reinf::CompanionExtensions::viewObject = &companion;
  EXPECT_EQ(p->getMeshGrade(db), CString(L""));
  install(companion);
  EXPECT_EQ(p->getMeshGrade(db), CString(L"M1"));
  EXPECT_EQ(p->getConcreteGrade(db), CString(L"C1"));
  EXPECT_EQ(p->getSteelGrade(db), CString(L"PAPER"));

  // A grade filled in for another drawing is not filed with it: that
  // drawing's ids do not name the working drawing's layouts.
  const KRV_CMeshParam* foreign = KRV_CMeshParam::instance(other);
  EXPECT_EQ(foreign->getConcreteGrade(other), CString(L"C1"));
  EXPECT_EQ(foreign->concreteGrades().begin()->first, AcDbObjectId::kNull);
  for (const std::string& item : dxfTexts(foreign)) EXPECT_NE(item, "1:C1");
  destroyDatabase(other);
}

TEST_F(MeshParamTest, RecordsRoundTripThroughDwgAndDxf)
{
  KRV_CMeshParam* p = mesh();
  p->setUsedNorm(L"SIA_262.INI");
  p->setUsedStandardSettings(static_cast<StdDepReinfSettings::ReinfSettingsType>(3));
  p->setOldDvbFileName(L"krvbsusr_43.dvb");
  p->setCountMode(KRV_CParamEnums::CountMode(1));
  p->setPrefix(L"M");
  p->setCountVar(L"A");
  p->setSuffix(L"-");
  p->setTolEqLong(0.5);
  p->setTolEqCross(0.75);
  p->setTolSimLong(3.0);
  p->setTolSimCross(4.0);
  p->setUseLike4Poly(0);
  p->setTbPerVp(1);
  p->setLengthFac(2);
  p->setSteelGrade(L"B500B");
  p->setMeshGrade(L"B500A");
  p->setConcreteGrade(L"C30/37");
  p->setConcreteLapLength(2.5);
  p->setBfeInfluenceFactor(0, 0.125);
  p->setBfeInfluenceFactor(1, 0.875);
  p->setZiDScale(0.1);
  KRV_CStliTab::instance()->setIniName(L"sia_262.ini");
  const std::vector<std::string> written = dxfTexts(p);

  for (int form = 0; form < 2; ++form) {
    AcDbDatabase* other = new AcDbDatabase(true, true);
    KRV_CMeshParam* read = KRV_CMeshParam::instanceNc(other);
    if (form == 0) {
      plat::MemoryDwgFiler filer;
      ASSERT_EQ(p->dwgOutFields(&filer), Acad::eOk);
      filer.rewind();
      ASSERT_EQ(read->dwgInFields(&filer, other), Acad::eOk);
    } else {
      plat::MemoryDxfFiler filer;
      ASSERT_EQ(p->dxfOutFields(&filer), Acad::eOk);
      filer.rewindFiler();
      ASSERT_EQ(read->dxfInFields(&filer), Acad::eOk);
    }
    EXPECT_EQ(read->getInitDone(), 1);
    EXPECT_EQ(read->getZiDScale(), 0.1);
    EXPECT_EQ(dxfTexts(read), written) << form;
    destroyDatabase(other);
  }
  // The first items: version, marker, design code.
  ASSERT_GE(written.size(), 3u);
  EXPECT_EQ(written[0], "90:1200");
  EXPECT_EQ(written[1], "90:12345663");
  EXPECT_EQ(written[2], "1:SIA_262.INI");
}

TEST_F(MeshParamTest, EveryRecordVersionIsReadByItsLayout)
{
  const AcDbObjectId model = spaceId(ACDB_MODEL_SPACE);
  for (long version : {22L, 99L, 150L, 300L, 450L, 500L, 650L, 750L, 850L, 901L, 902L, 1050L, 1103L, 1200L}) {
    for (int form = 0; form < 2; ++form) {
      SCOPED_TRACE(testing::Message() << "version " << version << " form " << form);
      KRV_CStliTab::instance()->setIniName(L"");
      AcDbDatabase* other = new AcDbDatabase(true, true);
      KRV_CMeshParam* p = KRV_CMeshParam::instanceNc(other);
      plat::MemoryDwgFiler dwg;
      plat::MemoryDxfFiler dxf;
      Adesk::Int32 after = 0;
      if (form == 0) {
        writeRecord(Writer{&dwg, nullptr}, version, model);
        dwg.rewind();
        ASSERT_EQ(p->dwgInFields(&dwg, other), Acad::eOk);
        dwg.readInt32(&after);
      } else {
        writeRecord(Writer{nullptr, &dxf}, version, model);
        dxf.rewindFiler();
        ASSERT_EQ(p->dxfInFields(&dxf), Acad::eOk);
        resbuf rb{};
        dxf.readResBuf(&rb);
        after = rb.resval.rlong;
      }
      EXPECT_EQ(after, 4711);  // the whole record was read, nothing more
      EXPECT_EQ(p->getInitDone(), 1);
      EXPECT_EQ(p->getCountMode(), 1);
      EXPECT_EQ(p->getPrefix() + p->getCountVar() + p->getSuffix(), CString(L"P7S"));
      EXPECT_EQ(p->getTolSimCross(), 7.5);

      const CString norm = version >= 900 ? L"MY_CODE.INI" : version >= 600 ? L"sia_262.ini" : L"DIN_1045.INI";
      EXPECT_EQ(p->getUsedNorm(), norm);
      EXPECT_EQ(p->getOldDvbFileName(), CString(version >= 600 ? L"old.dvb" : L"krvbsusr_43.dvb"));
      EXPECT_EQ(p->getUsedStandardSettings(), version >= (form == 0 ? 1103 : 1003) ? 7 : -1);
      EXPECT_EQ(KRV_CStliTab::instance()->getIniName(), CString(version >= 902 ? L"sfs_en1992-2004.ini" : L""));
      EXPECT_EQ(p->getUseLike4Poly(), version >= 700 ? 0 : 1);
      EXPECT_EQ(p->getTbPerVp(), version >= 800 ? 1 : 0);
      EXPECT_EQ(p->getLengthFac(), version >= 200 ? 3 : 1);
      const bool stored = version >= 400;
      EXPECT_EQ(p->getSteelGrade(other), CString(stored ? L"ST" : L"B500B"));
      EXPECT_EQ(p->getMeshGrade(other), CString(stored ? L"ME" : L"B500A"));
      EXPECT_EQ(p->getConcreteGrade(other), CString(stored ? L"CO" : L"C20/25"));
      EXPECT_EQ(p->getConcreteLapLength(), stored ? 4.5 : 3.0);
      EXPECT_EQ(p->getBfeInfluenceFactor(1), version >= 800 ? 0.6 : 0.5);
      EXPECT_EQ(p->getZiDScale(), version >= 100 ? 12.0 : 25.0);
      destroyDatabase(other);
    }
  }
}

TEST_F(MeshParamTest, RecordsOutsideTheVersionRangeAreRefusedUnread)
{
  for (long version : {21L, 1201L}) {
    for (int form = 0; form < 2; ++form) {
      KRV_CMeshParam* p = mesh();
      p->setPrefix(L"KEEP");
      plat::MemoryDwgFiler dwg;
      plat::MemoryDxfFiler dxf;
      Adesk::Int32 next = 0;
      if (form == 0) {
        writeRecord(Writer{&dwg, nullptr}, version, AcDbObjectId::kNull);
        dwg.rewind();
        EXPECT_EQ(p->dwgInFields(&dwg, db), Acad::eMakeMeProxy);
        dwg.readInt32(&next);
      } else {
        writeRecord(Writer{nullptr, &dxf}, version, AcDbObjectId::kNull);
        dxf.rewindFiler();
        EXPECT_EQ(p->dxfInFields(&dxf), Acad::eMakeMeProxy);
        resbuf rb{};
        dxf.readResBuf(&rb);
        next = rb.resval.rlong;
      }
      EXPECT_EQ(next, 12345663) << version << " " << form;
      EXPECT_EQ(p->getPrefix(), CString(L"KEEP"));
      EXPECT_EQ(p->getInitDone(), 0);
    }
  }
}

TEST_F(MeshParamTest, ATableNameReadFromAFileIsRecordedAndTheCompanionTold)
{
  using krv::reinf::MeshFieldStatics;
  KRV_CAcMeshField::ms_Tab2Ini.get(nullptr) = {};
  for (AcDb::FilerType type : {AcDb::kCopyFiler, AcDb::kFileFiler}) {
    plat::MemoryDwgFiler dwg(type, db);
    writeRecord(Writer{&dwg, nullptr}, 650, AcDbObjectId::kNull);
    dwg.rewind();
    ASSERT_EQ(mesh()->dwgInFields(&dwg, db), Acad::eOk);
    const std::pair<CString, CString> expected =
        type == AcDb::kFileFiler ? std::make_pair(CString(L"krvstli_41.tab"), CString(L"sia_262.ini"))
                                 : std::pair<CString, CString>();
    EXPECT_EQ(MeshFieldStatics::getTab2IniStrs(), expected) << type;
  }
  MeshCompanion companion;
  install(companion);
  plat::MemoryDxfFiler dxf(AcDb::kFileFiler, db);
  writeRecord(Writer{nullptr, &dxf}, 850, AcDbObjectId::kNull);
  dxf.rewindFiler();
  ASSERT_EQ(mesh()->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(companion.tabConversions, 1);
}

TEST_F(MeshParamTest, RecordsPerViewportFollowTheWorkingDrawingsSwitch)
{
  EXPECT_EQ(krv::reinf::textBlocksPerViewport(), 0);
  mesh()->setTbPerVp(1);
  EXPECT_EQ(krv::reinf::textBlocksPerViewport(), 1);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(krv::reinf::textBlocksPerViewport(), 0);
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  EXPECT_EQ(krv::reinf::textBlocksPerViewport(), 0);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
}

// A grade whose id names no layout space (a layout that is gone, an erased
// one, which no DXF copy holds, or an object of another class) is dropped
// by either reader: what a drawing read from DXF saves in DWG reads back to
// the same grades.
TEST_F(MeshParamTest, GradesOfNoLayoutSpaceAreDroppedByBothReaders)
{
  AcDbObjectId gone;
  ASSERT_EQ(db->getAcDbObjectId(gone, true, AcDbHandle(0x7FFFF0)), Acad::eOk);
  ASSERT_FALSE(gone.isValid());
  const AcDbObjectId dictionary = db->namedObjectsDictionaryId();
  ASSERT_TRUE(dictionary.isValid());
  AcDbObjectId erased;
  {
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(db->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* sheet = new AcDbBlockTableRecord();
    sheet->setName(L"*Paper_Space7");
    ASSERT_EQ(blocks->add(erased, sheet), Acad::eOk);
    ASSERT_EQ(sheet->erase(), Acad::eOk);
    sheet->close();
    blocks->close();
  }
  for (const AcDbObjectId& key : {gone, dictionary, erased}) {
    for (int form = 0; form < 2; ++form) {
      SCOPED_TRACE(std::string(form == 0 ? "DWG" : "DXF") +
                   (key == gone ? ", layout gone" : key == erased ? ", layout erased" : ", a dictionary"));
      AcDbDatabase* other = new AcDbDatabase(true, true);
      KRV_CMeshParam* p = KRV_CMeshParam::instanceNc(other);
      plat::MemoryDwgFiler dwg;
      plat::MemoryDxfFiler dxf;
      if (form == 0) {
        writeRecord(Writer{&dwg, nullptr}, 1200, key);
        dwg.rewind();
        ASSERT_EQ(p->dwgInFields(&dwg, other), Acad::eOk);
      } else {
        writeRecord(Writer{nullptr, &dxf}, 1200, key);
        dxf.rewindFiler();
        ASSERT_EQ(p->dxfInFields(&dxf), Acad::eOk);
      }
      EXPECT_EQ(p->steelGrades().count(key), 0u);
      EXPECT_EQ(p->meshGrades().count(key), 0u);
      EXPECT_EQ(p->concreteGrades().count(key), 0u);
      plat::MemoryDwgFiler filed;
      ASSERT_EQ(p->dwgOutFields(&filed), Acad::eOk);
      filed.rewind();
      AcDbDatabase* again = new AcDbDatabase(true, true);
      KRV_CMeshParam* back = KRV_CMeshParam::instanceNc(again);
      ASSERT_EQ(back->dwgInFields(&filed, again), Acad::eOk);
      EXPECT_EQ(back->steelGrades().size(), p->steelGrades().size());
      EXPECT_EQ(back->meshGrades().size(), p->meshGrades().size());
      EXPECT_EQ(back->concreteGrades().size(), p->concreteGrades().size());
      destroyDatabase(again);
      destroyDatabase(other);
    }
  }
}

TEST_F(MeshParamTest, GradesAnOlderRecordHoldsWithoutTheirSpaceAreFiledWithTheDrawingRead)
{
  // The drawing read is not the working one: its grades go under its own
  // model space, not under a key that is never filed.
  for (long version : {255L, 450L}) {
    for (int form = 0; form < 2; ++form) {
      SCOPED_TRACE(testing::Message() << "version " << version << " form " << form);
      AcDbDatabase* other = new AcDbDatabase(true, true);
      KRV_CMeshParam* p = KRV_CMeshParam::instanceNc(other);
      plat::MemoryDwgFiler dwg;
      plat::MemoryDxfFiler dxf;
      dxf.setDatabase(other);
      if (form == 0) {
        writeRecord(Writer{&dwg, nullptr}, version, other->modelSpaceId());
        dwg.rewind();
        ASSERT_EQ(p->dwgInFields(&dwg, other), Acad::eOk);
      } else {
        writeRecord(Writer{nullptr, &dxf}, version, other->modelSpaceId());
        dxf.rewindFiler();
        ASSERT_EQ(p->dxfInFields(&dxf), Acad::eOk);
      }
      const CString steel = version >= 400 ? L"ST" : L"B500B";
      const CString meshGrade = version >= 400 ? L"ME" : L"B500A";
      ASSERT_EQ(p->steelGrades().count(other->modelSpaceId()), 1u);
      EXPECT_EQ(p->steelGrades().at(other->modelSpaceId()), steel);
      EXPECT_EQ(p->meshGrades().at(other->modelSpaceId()), meshGrade);
      EXPECT_EQ(p->steelGrades().count(AcDbObjectId::kNull), 0u);
      // Filed, and read back so.
      plat::MemoryDwgFiler out;
      out.setDatabase(other);
      ASSERT_EQ(p->dwgOutFields(&out), Acad::eOk);
      out.rewind();
      AcDbDatabase* again = new AcDbDatabase(true, true);
      KRV_CMeshParam* back = KRV_CMeshParam::instanceNc(again);
      ASSERT_EQ(back->dwgInFields(&out, other), Acad::eOk);
      EXPECT_EQ(back->getSteelGrade(again), steel);
      destroyDatabase(again);
      destroyDatabase(other);
    }
  }
}

TEST_F(MeshParamTest, GradesReadBeforeTheDrawingsSpacesGoToItsCurrentSpaceOnceLoaded)
{
  // A drawing whose spaces are not there yet (as while its file is read)
  // gives the grades no space: they wait under the null id.
  AcDbDatabase* unread = new AcDbDatabase(false, true);
  KRV_CMeshParam* p = mesh();
  plat::MemoryDxfFiler dxf;
  dxf.setDatabase(unread);
  writeRecord(Writer{nullptr, &dxf}, 255, AcDbObjectId::kNull);
  dxf.rewindFiler();
  ASSERT_EQ(p->dxfInFields(&dxf), Acad::eOk);
  EXPECT_EQ(p->steelGrades().count(AcDbObjectId::kNull), 1u);
  destroyDatabase(unread);

  KRV_CMeshParam::fileGradesReadWithoutSpace(db);
  const AcDbObjectId model = spaceId(ACDB_MODEL_SPACE);
  EXPECT_EQ(p->steelGrades().count(AcDbObjectId::kNull), 0u);
  EXPECT_EQ(p->steelGrades().at(model), CString(L"B500B"));
  EXPECT_EQ(p->meshGrades().at(model), CString(L"B500A"));
  EXPECT_EQ(p->concreteGrades().at(model), CString(L"C20/25"));
  const std::vector<std::string> filed = dxfTexts(p);
  EXPECT_NE(std::find(filed.begin(), filed.end(), std::string("1:B500B")), filed.end());
}
