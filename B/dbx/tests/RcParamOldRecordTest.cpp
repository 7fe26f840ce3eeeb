// Records written by earlier versions of the module.
#include "RcParamOldRecord.h"
#include "RcParamTestSupport.h"

#include "ap/messagesink.h"
#include "ap/settings.h"
#include "win/modules.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

// Both helpers write a record, read it into the current parameters and check that the reader
// consumed all of it.
class OldRecordTest : public RcParamDbTest {
protected:
  Acad::ErrorStatus readDxf(const OldRecord& r)
  {
    plat::MemoryDxfFiler f;
    DxfOut out{f};
    // The last argument selects the DXF layout; the adapter alone would change the group codes but
    // not which fields are present.
    writeOld(out, r, true);
    f.rewindFiler();
    const Acad::ErrorStatus status = params()->dxfInFields(&f);
    EXPECT_EQ(f.position(), f.items().size());
    return status;
  }

  Acad::ErrorStatus read(const OldRecord& r)
  {
    plat::MemoryDwgFiler f;
    writeOld(f, r);
    f.rewind();
    const Acad::ErrorStatus status = params()->dwgInFields(&f);
    // A failed reading stops part of the way, so the position is compared only after success.
    if (status == Acad::eOk) {
      EXPECT_EQ(static_cast<std::size_t>(f.tell()), f.stream().itemCount());
    }
    return status;
  }
};

}  // namespace

TEST_F(OldRecordTest, Version1099TakesHookSettingsFromTheExtensionRecord)
{
  // Set to the opposite first, so that the true value below shows that the reading changed it.
  params()->setUpperCaseForPartLength(false);
  ASSERT_EQ(read({1099, 0, {L"A", L"B"}}), Acad::eOk);
  KRV_CRcParam* p = params();
  EXPECT_EQ(p->getHookLenInputExtension(), 1);
  EXPECT_EQ(p->getMinimumDisplayHookLength(), 0.0);
  EXPECT_TRUE(p->useUpperCaseForPartLength());
  EXPECT_EQ(p->getHookLenCalcType(), KRV_CBarEndParameters::kHookLenCalcOld);
  EXPECT_EQ(p->getSoCList()->getMultiplier(0), 1);
  // The last name of the list is also written as the current one.
  EXPECT_EQ(p->getSoCList()->getCurrentSoCName(), CString(L"B"));
  // The record stores 0.5, and the parameters return pi less that amount.
  EXPECT_EQ(p->getHookAngle(), 3.141592653589793 - 0.5);
  EXPECT_EQ(p->getText4CPRM(), CString(L"T"));
  EXPECT_EQ(p->getSTLIinDWG().getBarNumber(10), CString(L"#10"));
  EXPECT_EQ(p->getInitDone(), 1);
}

TEST_F(OldRecordTest, Version1103KeepsTheHookCalculationType)
{
  // A record of 1103 does not carry this setting, and the value set here must survive. A record of
  // 1099 resets it to the old type instead.
  params()->setHookLenCalcType(KRV_CBarEndParameters::kHookLenCalc1);
  ASSERT_EQ(read({1103}), Acad::eOk);
  EXPECT_EQ(params()->getHookLenCalcType(), KRV_CBarEndParameters::kHookLenCalc1);
  EXPECT_EQ(params()->getDimPreSuffix(), CString(L"="));
}

TEST_F(OldRecordTest, Version500EntersOneBarRuleForFourLayingTypes)
{
  // The access alone enters a rule for this laying type. The old record then fills in its counts
  // 3, 4 and 5 only where no rule exists, so this type keeps its 2.
  params()->getDrawAllBars(KRV_CRcEnums::kArrow);  // present before: kept
  ASSERT_EQ(read({500}), Acad::eOk);
  KRV_CRcParam* p = params();
  const KRV_CRcParam::BarsDispl kept = p->getNrBarsDispl(KRV_CRcEnums::kArrow);
  EXPECT_EQ(kept.drawAllBars, 1);
  EXPECT_EQ(kept.nrBarsDispl[0], 2);
  for (auto type : {KRV_CRcEnums::kSlash, KRV_CRcEnums::kHarp, KRV_CRcEnums::kLinearSection}) {
    const KRV_CRcParam::BarsDispl rule = p->getNrBarsDispl(type);
    EXPECT_EQ(rule.drawAllBars, 0);
    EXPECT_EQ(rule.drawNoBars, 0);
    EXPECT_EQ(rule.nrBarsDispl[0], 3);
    EXPECT_EQ(rule.nrBarsDispl[2], 5);
  }
  EXPECT_EQ(p->getLinLay2Inside(), 0);
  EXPECT_EQ(p->getLinLay2InsideCut(), 0);
  EXPECT_EQ(p->getNoPlotMult_0(), 0);
  EXPECT_TRUE(p->getSTLIinDWG().entries().empty());
  // The angle is stored from 603 on, so this is the fallback value; the bar length of 12.0 below
  // is already in the record.
  EXPECT_EQ(p->getHookAngle(), 2.356194490589793);
  EXPECT_EQ(p->getEqualEnd(), 1.0);
  EXPECT_EQ(p->getMaxBarLength(), 12.0);
  EXPECT_EQ(p->getDIN1045(), KRV_CRcParam::kDIN1045New);
  EXPECT_EQ(p->getDim4AcuteAngle(), 0);
  EXPECT_FALSE(p->getNewLengthRoundMode());
}

TEST_F(OldRecordTest, Version112HasNoStagesGridsOrDesignCode)
{
  // The last argument cuts the extension record to one byte, so none of its switches can be taken
  // from the record.
  ASSERT_EQ(read({112, 0, {}, 0, 1, 1}), Acad::eOk);
  const KRV_CRcParam* p = params();
  EXPECT_EQ(p->getMaxBarLength(), 18.0);
  EXPECT_EQ(p->getDIN1045(), KRV_CRcParam::kDIN1045Old);
  EXPECT_EQ(p->getBMGridLayer(), CString(L"T__STST"));
  EXPECT_EQ(p->get152Display(), 1);
  EXPECT_EQ(p->getSimEnd(), 6.0);
  EXPECT_EQ(p->getLayDist(), 0.75);
}

TEST_F(OldRecordTest, Version350ReadsStagesByName)
{
  // Present before the reading with a multiplier of 4. The old record gives only names, so this
  // stage must be found by name and neither be doubled nor lose its multiplier.
  params()->getSoCListNc()->add(L"B", 4);
  ASSERT_EQ(read({350, 0, {L"A", L"B", L"C"}}), Acad::eOk);
  const KRV_CSoCList* list = params()->getSoCList();
  EXPECT_EQ(list->getList().size(), 3u);
  EXPECT_EQ(list->getMultiplier(list->getId(L"B")), 4);
  EXPECT_EQ(list->getMultiplier(list->getId(L"C")), 1);
  EXPECT_EQ(list->getCurrentSoCName(), CString(L"C"));
}

TEST_F(OldRecordTest, ShortExtensionChunkKeepsTheDisplayFlag)
{
  // The flag sits at byte 80, so a chunk of 80 bytes ends just before it and the result is 1. The
  // full chunk below does hold the flag, as 0, and that value is taken.
  ASSERT_EQ(read({399, 0, {}, 0, 1, 80}), Acad::eOk);
  EXPECT_EQ(params()->get152Display(), 1);
  ASSERT_EQ(read({399, 0, {}, 0, 1, 144, 0}), Acad::eOk);
  EXPECT_EQ(params()->get152Display(), 0);
}

TEST_F(OldRecordTest, MarkersAreNotCompared)
{
  OldRecord record(1200);
  // Replaces the number at both ends of the record; the reading must still succeed.
  record.marker = 7;
  ASSERT_EQ(read(record), Acad::eOk);
  EXPECT_EQ(params()->getShowB1HookDim(), true);
  EXPECT_EQ(params()->getInitDone(), 1);
  ASSERT_EQ(readDxf(record), Acad::eOk);
}

TEST_F(OldRecordTest, NegativeCountFailsTheRead)
{
  // The count is the number of bar-count entries. The failed reading must also leave the
  // parameters marked as not initialised.
  EXPECT_EQ(read({1200, -5}), Acad::eDwgObjectImproperlyRead);
  EXPECT_EQ(params()->getInitDone(), 0);
}

TEST_F(OldRecordTest, WholeNumberSettingShowsTheNoticeOncePerDrawing)
{
  plat::messageSink().clear();
  auto dialogs = [] {
    int n = 0;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::Dialog && m.text.find(L"Ganze St\u00fcckzahl") != std::wstring::npos) ++n;
    return n;
  };
  ASSERT_EQ(read({1099, 0, {}, 1}), Acad::eOk);
  ASSERT_EQ(read({1099, 0, {}, 1}), Acad::eOk);
  // Two readings into the same drawing give one dialog; the record of 1100 that follows adds none.
  EXPECT_EQ(dialogs(), 1);
  ASSERT_EQ(read({1100, 0, {}, 1}), Acad::eOk);
  EXPECT_EQ(dialogs(), 1);

  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  // Dialogs are switched off while the second drawing is read, so the count stays at 1 even though
  // that drawing has not been warned before.
  plat::setHostCmdDia(0);
  plat::MemoryDwgFiler f;
  writeOld(f, {1099, 0, {}, 1});
  f.rewind();
  KRV_CRcParam::instanceNc(other)->dwgInFields(&f);
  plat::setHostCmdDia(1);
  EXPECT_EQ(dialogs(), 1);
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
}

TEST_F(OldRecordTest, DxfRecordsOfEarlierVersions)
{
  ASSERT_EQ(readDxf({500}), Acad::eOk);
  EXPECT_EQ(params()->getNrBarsDispl(KRV_CRcEnums::kLinearSection).nrBarsDispl[1], 4);
  EXPECT_EQ(params()->getLinLay2InsideCut(), 0);
  EXPECT_TRUE(params()->getSTLIinDWG().entries().empty());

  // Includes the flag that DXF records have from 900 on; with the limit of the DWG layout the
  // record would be one item short.
  ASSERT_EQ(readDxf({950}), Acad::eOk);
  EXPECT_EQ(params()->getExactIsoNorm(), 1);
  EXPECT_EQ(params()->getNewPosOnEqual(), 1);

  // Stages are neither in records of 1000 to 1099 nor taken from them.
  ASSERT_EQ(readDxf({1050, 0, {L"X"}}), Acad::eOk);
  // The name is passed in, but the writer leaves it out for this version; -1 means that the list
  // has no such stage.
  EXPECT_EQ(params()->getSoCList()->getId(L"X"), -1);
  // Stays 0 although the extension record has its centimetre switch on; the DWG reading of 1099
  // gives 1 for the same switch.
  EXPECT_EQ(params()->getHookLenInputExtension(), 0);
  EXPECT_EQ(params()->getHookLenCalcType(), KRV_CBarEndParameters::kHookLenCalcOld);
  EXPECT_EQ(params()->getInitDone(), 1);
}

TEST_F(OldRecordTest, SilentHostsStillMarkTheDrawingAsWarned)
{
  auto dialogs = [] {
    int n = 0;
    for (const auto& m : plat::messageSink().messages())
      if (m.kind == plat::MessageKind::Dialog && m.text.find(L"Ganze St\u00fcckzahl") != std::wstring::npos) ++n;
    return n;
  };
  // Kept so that the usual product can be put back after the first pass of each case.
  const std::wstring product = plat::product();
  const struct {
    const wchar_t* product;
    int cmdDia;
  } silent[] = {{plat::viewerProductName().c_str(), 1}, {product.c_str(), 0}};
  // Either condition alone must suppress the dialog: the viewer with dialogs on, and the usual
  // product with dialogs off.
  for (const auto& c : silent) {
    // A new drawing for each case, because the mark is kept per drawing.
    AcDbDatabase* other = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(other);
    plat::messageSink().clear();
    plat::setProduct(c.product);
    plat::setHostCmdDia(c.cmdDia);
    // The first pass is silent and the second could show the notice. No dialog after both means
    // that the silent pass has marked the drawing.
    for (int pass = 0; pass < 2; ++pass) {
      plat::MemoryDwgFiler f;
      writeOld(f, {1099, 0, {}, 1});
      f.rewind();
      EXPECT_EQ(KRV_CRcParam::instanceNc(other)->dwgInFields(&f), Acad::eOk);
      // The second reading runs in a host that would show it.
      plat::setProduct(product);
      plat::setHostCmdDia(1);
    }
    EXPECT_EQ(dialogs(), 0) << c.product << " " << c.cmdDia;
    acdbHostApplicationServices()->setWorkingDatabase(db);
    destroyDatabase(other);
  }
}

TEST_F(OldRecordTest, LapLengthRecordAndDesignCodeFromVersion402)
{
  const struct {
    int version;
    double dbl1;
    KRV_CRcParam::DIN1045 code;
  } cases[] = {{401, 500.0, KRV_CRcParam::kDIN1045Old}, {402, 400.0, KRV_CRcParam::DIN1045(1)}};
  for (const auto& c : cases) {
    // Discards the parameters of the previous case; otherwise its values could pass for fallbacks
    // of this one.
    KRV_CRcParam::destroy();
    ASSERT_EQ(read({c.version}), Acad::eOk) << c.version;
    // Version 401 has no lap-length record, so 500.0 is the fallback, while 402 brings its own
    // 400.0.
    EXPECT_EQ(params()->getLolue1045().m_Dbl1, c.dbl1) << c.version;
    EXPECT_EQ(params()->getDIN1045(), c.code) << c.version;
    EXPECT_EQ(params()->getBMGridLayer(), CString(L"L")) << c.version;
  }
}

TEST_F(OldRecordTest, EveryVersionBoundaryReadsTheWholeRecord)
{
  // read() also checks that nothing is left over.
  for (int version : {112, 114, 115, 116, 299, 300, 399, 400, 401, 402, 500, 501, 599, 600, 601, 602, 603, 699, 700,
                      703, 704, 705, 706, 707, 708, 709, 710, 711, 712, 799, 800, 803, 804, 806, 807, 899, 900, 902,
                      903, 999, 1000, 1003, 1004, 1005, 1099, 1100, 1105, 1106, 1199, 1200}) {
    // Starting afresh each time keeps the versions independent. The one stage makes sure that the
    // list of names is not empty where it is stored.
    KRV_CRcParam::destroy();
    ASSERT_EQ(read({version, 0, {L"A"}}), Acad::eOk) << version;
  }
}

TEST_F(OldRecordTest, ValuesAroundTheMiddleVersions)
{
  const struct {
    int version;
    double addition;  // 30.0 stored from 807; 20.0 kept before
    int cut;          // linLay2InsideCut: stored from 804, else that of linLay2Inside
    double lapDbl3;   // lap-length record: 3.0 stored from 709
    double supply;    // 6.0 stored from 700
  } cases[] = {{706, 20.0, 1, 0.0, 6.0}, {709, 20.0, 1, 3.0, 6.0}, {806, 20.0, 1, 3.0, 6.0}, {807, 30.0, 1, 3.0, 6.0},
               {699, 20.0, 1, 0.0, 0.0}};
  for (const auto& c : cases) {
    KRV_CRcParam::destroy();
    // Set to 0 beforehand so that the expected 1 must come from the reading: from the record at
    // 807, from the neighbouring switch in the earlier versions.
    params()->setLinLay2InsideCut(0);
    ASSERT_EQ(read({c.version}), Acad::eOk) << c.version;
    const KRV_CRcParam* p = params();
    // At 806 the record holds 99.0 in this place, yet the 20.0 stays; at 807 the stored 30.0 is
    // taken.
    EXPECT_EQ(p->getCPRMAddition(), c.addition) << c.version;
    EXPECT_EQ(p->getLinLay2InsideCut(), c.cut) << c.version;
    EXPECT_EQ(p->getLolue1045().m_Dbl3, c.lapDbl3) << c.version;
    EXPECT_EQ(p->getCPRMSupplyLength(), c.supply) << c.version;
    // All cases lie above 603, so each record supplies the 0.5 itself.
    EXPECT_EQ(p->getHookAngle(), 3.141592653589793 - 0.5) << c.version;
  }
}
