// Records written by earlier versions of the module.
#include "RcParamTestSupport.h"

#include "ap/messagesink.h"
#include "ap/settings.h"
#include "win/modules.h"

#include <cstring>
#include <utility>
#include <vector>

namespace {

struct OldRecord {
  int version;
  Adesk::Int32 barCount;               // version 1200: entries of the bar-count table
  std::vector<const wchar_t*> stages;  // old form: names, the last one current
  int veUseNr;
  int hookLenInCM;
  std::size_t chunkLength;             // bytes of the extension record stored
  int display152;
  Adesk::Int32 marker = 12345663;      // both markers

  OldRecord(int v, Adesk::Int32 bars = 0, std::vector<const wchar_t*> names = {}, int ve = 0, int cm = 1,
            std::size_t length = 144, int d152 = 0)
      : version(v), barCount(bars), stages(std::move(names)), veUseNr(ve), hookLenInCM(cm), chunkLength(length),
        display152(d152)
  {
  }
};

// The calls of a DWG filer, written as DXF groups.
struct DxfOut {
  plat::MemoryDxfFiler& f;
  void writeInt32(Adesk::Int32 v) { f.writeInt32(AcDb::kDxfInt32, v); }
  void writeInt16(Adesk::Int16 v) { f.writeInt16(AcDb::kDxfInt16, v); }
  void writeBoolean(Adesk::Boolean v) { f.writeBoolean(AcDb::kDxfBool, v); }
  void writeBool(bool v) { f.writeBoolean(AcDb::kDxfBool, v); }
  void writeDouble(double v) { f.writeDouble(AcDb::kDxfReal, v); }
  void writeString(const wchar_t* v) { f.writeString(AcDb::kDxfText, v); }
  void writePoint2d(const AcGePoint2d& p)
  {
    writeDouble(p.x);
    writeDouble(p.y);
  }
  void writeBChunk(const ads_binary& chunk) { f.writeBChunk(AcDb::kDxfBinaryChunk, chunk); }
};

// Writes a parameters record as the module of that version did.
template <class Filer>
void writeOld(Filer& f, const OldRecord& r, bool dxf = false)
{
  const int v = r.version;
  f.writeInt32(v);
  f.writeInt32(r.marker);
  f.writeInt16(1);
  f.writeInt16(0);
  for (const wchar_t* t : {L"P", L"7", L"", L".", L"1", L""}) f.writeString(t);
  if (v <= 115) {
    f.writeString(L"dropped");
    f.writeString(L"dropped");
  }
  if (v >= 600) {
    f.writeDouble(2.0);
    f.writeDouble(0.25);
  }
  for (double d : {6.0, 1.5, 2.0, 3.0}) f.writeDouble(d);
  if (v >= 600) f.writeDouble(4.0);
  f.writeDouble(0.75);
  f.writeDouble(0.2);
  if (v <= 599) f.writeBoolean(1);
  if (v >= 114) f.writeDouble(12.0);
  if (v >= 603) f.writeDouble(0.5);
  if (v >= 1200) {
    f.writeInt32(r.barCount);
  } else if (v >= 112) {
    f.writeBoolean(0);
    for (int n : {3, 4, 5}) f.writeInt32(n);
    if (v >= 600) f.writeBoolean(1);
  }
  if (v >= 900) f.writeBoolean(1);
  if (v >= 1100) {
    f.writeInt32(0);
    f.writeString(L"");
  } else if (v >= 300 && (!dxf || v <= 999)) {
    f.writeInt16(static_cast<Adesk::Int16>(r.stages.size()));
    for (const wchar_t* name : r.stages) f.writeString(name);
    f.writeString(r.stages.empty() ? L"" : r.stages.back());
  }
  if (v >= 900) f.writeString(L"Caption");
  if (v >= 400) {
    f.writePoint2d(AcGePoint2d(8.0, 9.0));
    f.writeBoolean(1);
    f.writeString(L"L");
  }
  if (v >= 402) {
    for (int i = 0; i < 2; ++i) f.writeInt16(1);
    f.writeDouble(400.0);
    for (int i = 0; i < 2; ++i) f.writeInt16(1);
    f.writeDouble(2.0);
    f.writeInt16(1);
    f.writeBoolean(0);
    f.writeInt16(1);
    if (v >= 709) {
      f.writeBoolean(1);
      f.writeDouble(3.0);
    }
    const char reserve = 0;
    f.writeBChunk(ads_binary{1, const_cast<char*>(&reserve)});
    f.writeInt16(1);
  }
  if (v >= 501) f.writeBoolean(1);
  if (v >= 804) f.writeBoolean(1);
  if (v >= 700) f.writeBoolean(1);
  if (v >= 600) f.writeBoolean(1);
  if (v >= 601) f.writeBoolean(1);
  if (v >= 800) f.writeBoolean(1);
  if (v >= 600) {
    f.writeInt16(1);
    f.writeDouble(10.0);
    f.writeDouble(12.0);
    f.writeString(L"#10");
    f.writeInt32(1);
    f.writeString(L"text");
  }
  if (v >= 700) {
    f.writeInt16(1);
    f.writeBoolean(1);
  }
  if (v >= 900) f.writeBoolean(1);
  if (v >= 700) f.writeDouble(6.0);
  if (v >= 1004) f.writeString(L"T");
  if (v >= 705) f.writeBoolean(r.veUseNr);
  if (v >= 706) f.writeBoolean(1);
  if (v >= 707 && v <= 806) {
    f.writeBoolean(1);
    f.writeDouble(99.0);
  }
  if (v >= 807) f.writeDouble(30.0);
  if (v >= 704) f.writeBoolean(1);
  if (v >= 711) {
    f.writeBoolean(1);
    f.writeBoolean(1);
  }
  if (v >= 712) f.writeBoolean(1);
  if (v >= 900) {
    for (int i = 0; i < 3; ++i) f.writeBoolean(0);
  }
  if (v >= 903) f.writeBoolean(1);
  if (v >= (dxf ? 900 : 1000)) f.writeBoolean(1);
  if (v >= 1005) f.writeBool(true);
  if (v >= 1100) {
    f.writeBoolean(0);
    f.writeDouble(0.03);
    f.writeBool(false);
    f.writeString(L"=");
  }
  if (v >= 1106) f.writeInt16(1);
  if (v >= 1200) f.writeBool(true);
  KRV_CRcParam::ExtRecord ext;
  ext.hookLenInCM = r.hookLenInCM;
  ext.display152 = r.display152;
  std::vector<char> bytes(sizeof ext);
  std::memcpy(bytes.data(), &ext, sizeof ext);
  f.writeBChunk(ads_binary{static_cast<short>(r.chunkLength), bytes.data()});
  f.writeInt32(r.marker);
}

class OldRecordTest : public RcParamDbTest {
protected:
  Acad::ErrorStatus readDxf(const OldRecord& r)
  {
    plat::MemoryDxfFiler f;
    DxfOut out{f};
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
    if (status == Acad::eOk) {
      EXPECT_EQ(static_cast<std::size_t>(f.tell()), f.stream().itemCount());
    }
    return status;
  }
};

}  // namespace

TEST_F(OldRecordTest, Version1099TakesHookSettingsFromTheExtensionRecord)
{
  params()->setUpperCaseForPartLength(false);
  ASSERT_EQ(read({1099, 0, {L"A", L"B"}}), Acad::eOk);
  KRV_CRcParam* p = params();
  EXPECT_EQ(p->getHookLenInputExtension(), 1);
  EXPECT_EQ(p->getMinimumDisplayHookLength(), 0.0);
  EXPECT_TRUE(p->useUpperCaseForPartLength());
  EXPECT_EQ(p->getHookLenCalcType(), KRV_CBarEndParameters::kHookLenCalcOld);
  EXPECT_EQ(p->getSoCList()->getMultiplier(0), 1);
  EXPECT_EQ(p->getSoCList()->getCurrentSoCName(), CString(L"B"));
  EXPECT_EQ(p->getHookAngle(), 3.141592653589793 - 0.5);
  EXPECT_EQ(p->getText4CPRM(), CString(L"T"));
  EXPECT_EQ(p->getSTLIinDWG().getBarNumber(10), CString(L"#10"));
  EXPECT_EQ(p->getInitDone(), 1);
}

TEST_F(OldRecordTest, Version1103KeepsTheHookCalculationType)
{
  params()->setHookLenCalcType(KRV_CBarEndParameters::kHookLenCalc1);
  ASSERT_EQ(read({1103}), Acad::eOk);
  EXPECT_EQ(params()->getHookLenCalcType(), KRV_CBarEndParameters::kHookLenCalc1);
  EXPECT_EQ(params()->getDimPreSuffix(), CString(L"="));
}

TEST_F(OldRecordTest, Version500EntersOneBarRuleForFourLayingTypes)
{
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
  EXPECT_EQ(p->getHookAngle(), 2.356194490589793);
  EXPECT_EQ(p->getEqualEnd(), 1.0);
  EXPECT_EQ(p->getMaxBarLength(), 12.0);
  EXPECT_EQ(p->getDIN1045(), KRV_CRcParam::kDIN1045New);
  EXPECT_EQ(p->getDim4AcuteAngle(), 0);
  EXPECT_FALSE(p->getNewLengthRoundMode());
}

TEST_F(OldRecordTest, Version112HasNoStagesGridsOrDesignCode)
{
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
  ASSERT_EQ(read({399, 0, {}, 0, 1, 80}), Acad::eOk);
  EXPECT_EQ(params()->get152Display(), 1);
  ASSERT_EQ(read({399, 0, {}, 0, 1, 144, 0}), Acad::eOk);
  EXPECT_EQ(params()->get152Display(), 0);
}

TEST_F(OldRecordTest, MarkersAreNotCompared)
{
  OldRecord record(1200);
  record.marker = 7;
  ASSERT_EQ(read(record), Acad::eOk);
  EXPECT_EQ(params()->getShowB1HookDim(), true);
  EXPECT_EQ(params()->getInitDone(), 1);
  ASSERT_EQ(readDxf(record), Acad::eOk);
}

TEST_F(OldRecordTest, NegativeCountFailsTheRead)
{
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
  EXPECT_EQ(dialogs(), 1);
  ASSERT_EQ(read({1100, 0, {}, 1}), Acad::eOk);
  EXPECT_EQ(dialogs(), 1);

  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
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

  ASSERT_EQ(readDxf({950}), Acad::eOk);
  EXPECT_EQ(params()->getExactIsoNorm(), 1);
  EXPECT_EQ(params()->getNewPosOnEqual(), 1);

  // Stages are neither in records of 1000 to 1099 nor taken from them.
  ASSERT_EQ(readDxf({1050, 0, {L"X"}}), Acad::eOk);
  EXPECT_EQ(params()->getSoCList()->getId(L"X"), -1);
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
  const std::wstring product = plat::product();
  const struct {
    const wchar_t* product;
    int cmdDia;
  } silent[] = {{plat::viewerProductName().c_str(), 1}, {product.c_str(), 0}};
  for (const auto& c : silent) {
    AcDbDatabase* other = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(other);
    plat::messageSink().clear();
    plat::setProduct(c.product);
    plat::setHostCmdDia(c.cmdDia);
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
    KRV_CRcParam::destroy();
    ASSERT_EQ(read({c.version}), Acad::eOk) << c.version;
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
    params()->setLinLay2InsideCut(0);
    ASSERT_EQ(read({c.version}), Acad::eOk) << c.version;
    const KRV_CRcParam* p = params();
    EXPECT_EQ(p->getCPRMAddition(), c.addition) << c.version;
    EXPECT_EQ(p->getLinLay2InsideCut(), c.cut) << c.version;
    EXPECT_EQ(p->getLolue1045().m_Dbl3, c.lapDbl3) << c.version;
    EXPECT_EQ(p->getCPRMSupplyLength(), c.supply) << c.version;
    EXPECT_EQ(p->getHookAngle(), 3.141592653589793 - 0.5) << c.version;
  }
}
