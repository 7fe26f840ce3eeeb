// The parameters in memory, the display rules and the DWG and DXF records.
#include "RcParamTestSupport.h"

#include "filer/dxfitem.h"

#include <cstring>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

class RcParamTest : public RcParamDbTest {};

std::vector<std::uint8_t> extBytes(const KRV_CRcParam::ExtRecord& record)
{
  std::vector<std::uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

}  // namespace

TEST_F(RcParamTest, FreshParametersHaveTheirDefaults)
{
  const KRV_CRcParam* p = KRV_CRcParam::instance(nullptr);
  EXPECT_EQ(p, KRV_CRcParam::instance(db));
  EXPECT_EQ(p->getHookAngle(), 2.617993877589793);
  EXPECT_EQ(p->getInitDone(), 0);
  EXPECT_TRUE(p->getSoCList()->empty());
  EXPECT_EQ(p->getCountVar(), CString(L"1"));
  EXPECT_EQ(p->getPrefixSub(), CString(L"."));
  EXPECT_EQ(p->getBMGridLayer(), CString(L"T__STST"));
  EXPECT_EQ(p->getBMGridCell(), AcGePoint2d(4.0, 3.0));
  EXPECT_EQ(p->getSoCText4Raster(), CString(L"Stage of construction:"));
  EXPECT_EQ(p->getText4CPRM(), CString(L"lfdm"));
  EXPECT_EQ(p->getDIN1045(), KRV_CRcParam::kDIN1045New);
  EXPECT_EQ(p->getCPRMAddition(), 20.0);
  EXPECT_TRUE(p->getNewLengthRoundMode());
  EXPECT_FALSE(p->useUpperCaseForPartLength());
  EXPECT_EQ(p->getDimPreSuffix(), CString(L"-"));
  EXPECT_EQ(p->getStVarTolLengthInM(), 0.01);
  EXPECT_EQ(p->getLoLue().m_Values[5], 3);
  EXPECT_EQ(p->getLolue1045().m_Dbl1, 500.0);
  EXPECT_EQ(p->getOldTBAlign(), 1);
  EXPECT_EQ(p->getHookLenInCM(), 1);
}

TEST_F(RcParamTest, DisplayRulesAreEnteredOnFirstQuery)
{
  KRV_CRcParam* p = params();
  EXPECT_EQ(p->getDrawAllBars(KRV_CRcEnums::kHarp), 1);
  EXPECT_EQ(p->getDrawNoBars(KRV_CRcEnums::kHarp), 0);
  const KRV_CRcParam::BarsDispl rule = p->getNrBarsDispl(KRV_CRcEnums::kSlash);
  EXPECT_EQ(rule.nrBarsDispl[0], 2);
  EXPECT_EQ(rule.nrBarsDispl[2], 2);

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(p->dwgOutFields(&dwg), Acad::eOk);
  dwg.seek(21, 0);  // after version, marker, two modes, six texts and eleven reals
  Adesk::Int32 count = 0;
  dwg.readInt32(&count);
  EXPECT_EQ(count, 2);
}

TEST_F(RcParamTest, MaximumDistributionBarLengthAndOneWayFlags)
{
  KRV_CRcParam* p = params();
  EXPECT_EQ(p->getMaxVeBarLength(), 18.0);
  p->setCPRMSupplyLength(2.22e-10);
  EXPECT_EQ(p->getMaxVeBarLength(), 18.0);
  p->setCPRMSupplyLength(12.0);
  EXPECT_EQ(p->getMaxVeBarLength(), 12.0);
  p->setVEOptimizeNew();
  p->setS1NewCount();
  p->setInitDone();
  EXPECT_EQ(p->getVEOptimizeNew() + p->getS1NewCount() + p->getInitDone(), 3);
  CString copy = p->getDimPreSuffix();
  copy = L"x";
  EXPECT_EQ(p->getDimPreSuffix(), CString(L"-"));
}

TEST_F(RcParamTest, DefaultDwgRecordHasTheFullLayout)
{
  plat::MemoryDwgFiler f;
  ASSERT_EQ(KRV_CRcParam::instance(db)->dwgOutFields(&f), Acad::eOk);
  f.rewind();
  Adesk::Int32 i32 = 0;
  Adesk::Int16 i16 = 0;
  Adesk::Boolean b = 0;
  bool bo = false;
  double d = 0.0;
  AcString s;
  AcGePoint2d p2;
  ads_binary chunk{0, nullptr};

  f.readInt32(&i32);
  EXPECT_EQ(i32, 1200);
  f.readInt32(&i32);
  EXPECT_EQ(i32, 12345663);
  f.readInt16(&i16);
  EXPECT_EQ(i16, 0);
  f.readInt16(&i16);
  EXPECT_EQ(i16, 0);
  for (const wchar_t* text : {L"", L"1", L"", L".", L"1", L""}) {
    f.readString(s);
    EXPECT_EQ(std::wstring(s.kwszPtr()), text);
  }
  for (double value : {1.0, 0.5, 5.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.1, 18.0, 0.523598776}) {
    f.readDouble(&d);
    EXPECT_EQ(d, value);
  }
  f.readInt32(&i32);
  EXPECT_EQ(i32, 0);
  f.readBoolean(&b);                          // drawLenOfBM
  f.readInt32(&i32);                          // stages
  f.readString(s);                            // current stage
  f.readString(s);                            // caption
  f.readPoint2d(&p2);
  f.readBoolean(&b);
  f.readString(s);
  EXPECT_EQ(std::wstring(s.kwszPtr()), L"T__STST");
  for (int i = 0; i < 2; ++i) f.readInt16(&i16);
  f.readDouble(&d);
  EXPECT_EQ(d, 500.0);
  for (int i = 0; i < 2; ++i) f.readInt16(&i16);
  f.readDouble(&d);
  f.readInt16(&i16);
  f.readBoolean(&b);
  f.readInt16(&i16);
  f.readBoolean(&b);
  f.readDouble(&d);
  f.readBChunk(&chunk);
  EXPECT_EQ(chunk.clen, 1);
  acdbFree(chunk.buf);
  f.readInt16(&i16);
  EXPECT_EQ(i16, 1);                          // DIN1045
  for (int i = 0; i < 6; ++i) f.readBoolean(&b);
  f.readInt16(&i16);                          // diameters
  f.readInt32(&i32);                          // texts
  f.readInt16(&i16);                          // norm4Shape
  f.readBoolean(&b);
  f.readBoolean(&b);
  f.readDouble(&d);
  f.readString(s);
  EXPECT_EQ(std::wstring(s.kwszPtr()), L"lfdm");
  f.readBoolean(&b);
  f.readBoolean(&b);
  f.readDouble(&d);
  EXPECT_EQ(d, 20.0);
  for (int i = 0; i < 9; ++i) f.readBoolean(&b);
  f.readBool(&bo);
  EXPECT_TRUE(bo);
  f.readBoolean(&b);
  f.readDouble(&d);
  f.readBool(&bo);
  f.readString(s);
  EXPECT_EQ(std::wstring(s.kwszPtr()), L"-");
  f.readInt16(&i16);
  f.readBool(&bo);
  f.readBChunk(&chunk);
  ASSERT_EQ(chunk.clen, 144);
  KRV_CRcParam::ExtRecord defaults;
  EXPECT_EQ(std::vector<std::uint8_t>(chunk.buf, chunk.buf + 144), extBytes(defaults));
  acdbFree(chunk.buf);
  f.readInt32(&i32);
  EXPECT_EQ(i32, 12345663);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  EXPECT_EQ(static_cast<std::size_t>(f.tell()), f.stream().itemCount());
}

TEST_F(RcParamTest, DefaultDxfRecordHasTheGroupsInOrder)
{
  plat::MemoryDxfFiler f;
  ASSERT_EQ(KRV_CRcParam::instance(db)->dxfOutFields(&f), Acad::eOk);
  const std::vector<int> codes = {
      90, 90, 70, 70, 1, 1, 1, 1, 1, 1, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 90, 290, 90, 1, 1, 40, 40, 70, 1,
      70, 70, 40, 70, 70, 40, 70, 70, 70, 290, 40, 310, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 290, 290, 40, 1,
      290, 290, 40, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 40, 290, 1, 70, 290, 310, 90};
  ASSERT_EQ(f.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(f.items()[i].code, codes[i]) << i;
  const auto& it = f.items();
  EXPECT_EQ(it[0].value.integer, 1200);
  EXPECT_EQ(it[1].value.integer, 12345663);
  EXPECT_EQ(it[2].value.integer, 0);
  const wchar_t* texts[] = {L"", L"1", L"", L".", L"1", L""};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(it[4 + i].value.string, texts[i]);
  const double reals[] = {1.0, 0.5, 5.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.1, 18.0, 0.523598776};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(it[10 + i].value.coords[0], reals[i]);
  EXPECT_EQ(it[21].value.integer, 0);
  EXPECT_EQ(it.back().value.integer, 12345663);
}

namespace {

// Non-default values in every part of the record.
void fill(KRV_CRcParam* p)
{
  p->setCountMode(KRV_CParamEnums::kLetters);
  p->setPrefix(L"P");
  p->setSuffixSub(L"s");
  p->setEqualEnd(2.0);
  p->setSimMid(3.5);
  p->setMaxBarLength(14.0);
  p->setHookAngle(1.0);
  p->getDrawAllBars(KRV_CRcEnums::kSection);
  p->getSoCListNc()->add(L"Stage A", 2);
  p->getSoCListNc()->add(L"Stage B", 3);
  p->getSoCListNc()->setCurrentSoC(1);
  AcGePoint2d cell(5.0, 6.0);
  p->setBMGridCell(cell);
  p->setBMGridLayer(L"GRID");
  p->setUsedDIN1045(KRV_CRcParam::kDIN1045Old);
  p->setLinLay2InsideCut(0);
  p->getSTLIinDWG().getRealDiameter(16);
  p->setCPRMPlotFrame(1);
  p->setText4CPRM(L"m");
  p->setCPRMAddition(7.5);
  p->setExactIsoNorm(1);
  p->setNewLengthRoundMode(false);
  p->setHookLenInputExtension(1);
  p->setMinimumDisplayHookLength(0.02);
  p->setUpperCaseForPartLength(true);
  p->setDimPreSuffix(L"~");
  p->setHookLenCalcType(KRV_CBarEndParameters::kHookLenCalc1);
  p->setB1ShowHookDim(true);
  p->setLLUnderTB(1);
  p->setStVarTolLengthInM(0.5);
}

}  // namespace

TEST_F(RcParamTest, RecordsReadBackIntoAnotherDrawing)
{
  fill(params());
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(params()->dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(params()->dxfOutFields(&dxf), Acad::eOk);

  for (int form = 0; form < 2; ++form) {
    AcDbDatabase* other = new AcDbDatabase(true, true);
    KRV_CRcParam* read = KRV_CRcParam::instanceNc(other);
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read->dwgInFields(&dwg) : read->dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(read->getInitDone(), 1);
    EXPECT_EQ(read->getHookAngle(), 1.0);
    EXPECT_EQ(read->getSoCList()->getCurrentSoCName(), CString(L"Stage B"));
    EXPECT_EQ(read->getLLUnderTB(), 1);
    EXPECT_TRUE(read->getShowB1HookDim());
    EXPECT_FALSE(read->getNewLengthRoundMode());

    if (form == 0) {
      plat::MemoryDwgFiler again;
      read->dwgOutFields(&again);
      EXPECT_EQ(again.stream().bytes(), dwg.stream().bytes());
    } else {
      plat::MemoryDxfFiler again;
      read->dxfOutFields(&again);
      ASSERT_EQ(again.items().size(), dxf.items().size());
      for (std::size_t i = 0; i < dxf.items().size(); ++i) {
        EXPECT_EQ(again.items()[i].code, dxf.items()[i].code) << i;
        EXPECT_EQ(plat::dxfValueText(again.items()[i].value), plat::dxfValueText(dxf.items()[i].value)) << i;
      }
    }
    destroyDatabase(other);
  }
}

TEST_F(RcParamTest, NewerRecordsAreRefusedAfterTheVersion)
{
  plat::MemoryDwgFiler dwg;
  dwg.writeInt32(1201);
  dwg.writeInt32(12345663);
  dwg.rewind();
  KRV_CRcParam* p = params();
  EXPECT_EQ(p->dwgInFields(&dwg), Acad::eMakeMeProxy);
  EXPECT_EQ(dwg.tell(), 1);
  EXPECT_EQ(p->getInitDone(), 0);

  plat::MemoryDxfFiler dxf;
  dxf.writeInt32(AcDb::kDxfInt32, 1201);
  dxf.writeInt32(AcDb::kDxfInt32, 12345663);
  dxf.rewindFiler();
  EXPECT_EQ(p->dxfInFields(&dxf), Acad::eMakeMeProxy);
  EXPECT_EQ(dxf.position(), 1u);
  EXPECT_EQ(p->getInitDone(), 0);
}

TEST_F(RcParamTest, DxfTextsReplaceThoseInMemory)
{
  plat::MemoryDxfFiler dxf;
  params()->dxfOutFields(&dxf);
  std::vector<plat::DxfItem> items = dxf.items();
  // The count of texts follows the diameter table's count (0): groups 70, 70.
  std::size_t at = 0;
  for (std::size_t i = 0; i + 3 < items.size(); ++i)
    if (items[i].code == 70 && items[i + 1].code == 70 && items[i + 2].code == 70 && items[i + 3].code == 290) at = i + 1;
  ASSERT_NE(at, 0u);
  items[at].value.integer = 1;
  plat::DxfItem text;
  text.code = 1;
  text.value = plat::DxfValue::ofString(L"kept once");
  items.insert(items.begin() + static_cast<std::ptrdiff_t>(at) + 1, text);

  for (int round = 0; round < 2; ++round) {
    plat::MemoryDxfFiler in;
    in.setItems(items);
    ASSERT_EQ(params()->dxfInFields(&in), Acad::eOk);
  }
  plat::MemoryDwgFiler out;
  params()->dwgOutFields(&out);
  // The texts' count follows the six switches and the empty diameter table.
  out.seek(0, 0);
  std::size_t countItem = 0;
  for (std::size_t i = 0; i < out.stream().itemCount(); ++i) {
    out.seek(static_cast<Adesk::Int64>(i), 0);
    AcString s;
    if (out.readString(s) == Acad::eOk && std::wstring(s.kwszPtr()) == L"kept once") countItem = i - 1;
    out.resetFilerStatus();
  }
  ASSERT_NE(countItem, 0u);
  out.seek(static_cast<Adesk::Int64>(countItem), 0);
  Adesk::Int32 count = 0;
  out.readInt32(&count);
  EXPECT_EQ(count, 1);
}
