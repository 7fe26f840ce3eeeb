// The parameters in memory, the display rules and the DWG and DXF records.
#include "RcParamTestSupport.h"

#include "ap/messagesink.h"
#include "filer/dxfitem.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

// Tests KRV_CRcParam, the parameters kept per drawing: their defaults and rules in memory, then
// their DWG and DXF records. Records are written to memory filers, inspected value by value, and
// read back into the parameters of a second database for comparison. The expected layouts are
// spelled out in full and in order, so a change to what is filed, or to its order, has to be
// followed here in the DWG reads, the DXF group list and the filling helper. The last tests cover
// newer records, repeated reading and a filer that throws halfway through.
constexpr double kPi = 3.141592653589793;

class RcParamTest : public RcParamDbTest {};

std::vector<std::uint8_t> extBytes(const KRV_CRcParam::ExtRecord& record)
{
  // The record is compared as raw memory, so its size and the place of every member matter, not
  // just the values. Copying this way requires a trivially copyable type.
  std::vector<std::uint8_t> bytes(sizeof record);
  std::memcpy(bytes.data(), &record, sizeof record);
  return bytes;
}

}  // namespace

TEST_F(RcParamTest, FreshParametersHaveTheirDefaults)
{
  const KRV_CRcParam* p = KRV_CRcParam::instance(nullptr);
  // A null database leads to the same parameters as the test's own drawing.
  EXPECT_EQ(p, KRV_CRcParam::instance(db));
  // This is pi - 0.523598776. The default records below carry 0.523598776 as the last of their
  // eleven reals, so the getter returns the supplement of the filed angle.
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
  // Queries have a side effect: asking about a kind that has no rule yet enters one with default
  // values.
  EXPECT_EQ(p->getDrawAllBars(KRV_CRcEnums::kHarp), 1);
  EXPECT_EQ(p->getDrawNoBars(KRV_CRcEnums::kHarp), 0);
  // A second kind, so a second rule. The earlier query of kHarp through another getter found the
  // rule already there.
  const KRV_CRcParam::BarsDispl rule = p->getNrBarsDispl(KRV_CRcEnums::kSlash);
  EXPECT_EQ(rule.nrBarsDispl[0], 2);
  EXPECT_EQ(rule.nrBarsDispl[2], 2);

  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(p->dwgOutFields(&dwg), Acad::eOk);
  // The position counts filed items, not bytes: 1 + 1 + 2 + 6 + 11 = 21 items precede the count of
  // rules.
  dwg.seek(21, 0);  // after version, marker, two modes, six texts and eleven reals
  Adesk::Int32 count = 0;
  dwg.readInt32(&count);
  // Three queries on two kinds leave two rules.
  EXPECT_EQ(count, 2);
}

TEST_F(RcParamTest, MaximumDistributionBarLengthAndOneWayFlags)
{
  KRV_CRcParam* p = params();
  EXPECT_EQ(p->getMaxVeBarLength(), 18.0);
  // A supply length this close to zero counts as not set, so the maximum bar length of 18.0 still
  // applies; 12.0 below then replaces it.
  p->setCPRMSupplyLength(2.22e-10);
  EXPECT_EQ(p->getMaxVeBarLength(), 18.0);
  p->setCPRMSupplyLength(12.0);
  EXPECT_EQ(p->getMaxVeBarLength(), 12.0);
  // These setters take no value: they only switch their flag on. The sum of 3 below means all
  // three flags are 1.
  p->setVEOptimizeNew();
  p->setS1NewCount();
  p->setInitDone();
  EXPECT_EQ(p->getVEOptimizeNew() + p->getS1NewCount() + p->getInitDone(), 3);
  // The getter's result is copied into a local string, and changing that copy must not reach the
  // stored parameter.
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
  // Starts empty; readBChunk supplies the buffer, which the caller has to release with acdbFree.
  // The variable is used for two chunks, so the first is freed before the second is read.
  ads_binary chunk{0, nullptr};

  f.readInt32(&i32);
  EXPECT_EQ(i32, 1200);
  f.readInt32(&i32);
  // The marker stands directly after the version and again as the very last item, framing the
  // record.
  EXPECT_EQ(i32, 12345663);
  f.readInt16(&i16);
  EXPECT_EQ(i16, 0);
  f.readInt16(&i16);
  EXPECT_EQ(i16, 0);
  for (const wchar_t* text : {L"", L"1", L"", L".", L"1", L""}) {
    f.readString(s);
    EXPECT_EQ(std::wstring(s.kwszPtr()), text);
  }
  // The reals come in the order in which the fill helper sets them, from the equal-end value to
  // the maximum bar length 18.0 and the hook angle.
  for (double value : {1.0, 0.5, 5.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.1, 18.0, 0.523598776}) {
    f.readDouble(&d);
    EXPECT_EQ(d, value);
  }
  f.readInt32(&i32);
  // No display rule has been queried on this instance, so the count is 0 and no rule entries
  // follow. With rules present, every later item would move.
  EXPECT_EQ(i32, 0);
  f.readBoolean(&b);                          // drawLenOfBM
  f.readInt32(&i32);                          // stages
  f.readString(s);                            // current stage
  f.readString(s);                            // caption
  f.readPoint2d(&p2);
  f.readBoolean(&b);
  // The reads between the checked values still matter: each must have the right type and place, or
  // the values checked after them would not match.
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
  // readBool and readBoolean take different types, bool and Adesk::Boolean, so the two kinds of
  // switch are not interchangeable here.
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
  // The size is asserted first because the next comparison copies 144 bytes from the buffer.
  ASSERT_EQ(chunk.clen, 144);
  KRV_CRcParam::ExtRecord defaults;
  EXPECT_EQ(std::vector<std::uint8_t>(chunk.buf, chunk.buf + 144), extBytes(defaults));
  acdbFree(chunk.buf);
  f.readInt32(&i32);
  EXPECT_EQ(i32, 12345663);
  EXPECT_EQ(f.filerStatus(), Acad::eOk);
  // All items have been consumed. Together with the good status this proves that the reads above
  // are the complete layout, with nothing left over at the end.
  EXPECT_EQ(static_cast<std::size_t>(f.tell()), f.stream().itemCount());
}

TEST_F(RcParamTest, DefaultDxfRecordHasTheGroupsInOrder)
{
  plat::MemoryDxfFiler f;
  ASSERT_EQ(KRV_CRcParam::instance(db)->dxfOutFields(&f), Acad::eOk);
  // The order follows the DWG record, but the grid cell takes two 40 groups, one per coordinate,
  // where DWG files a single point. The two 310 groups hold the binary chunks.
  const std::vector<int> codes = {
      90, 90, 70, 70, 1, 1, 1, 1, 1, 1, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 90, 290, 90, 1, 1, 40, 40, 70, 1,
      70, 70, 40, 70, 70, 40, 70, 70, 70, 290, 40, 310, 70, 70, 70, 70, 70, 70, 70, 70, 70, 70, 290, 290, 40, 1,
      290, 290, 40, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 290, 40, 290, 1, 70, 290, 310, 90};
  // Checked before the loop, which indexes the items by the position of the expected code.
  ASSERT_EQ(f.items().size(), codes.size());
  for (std::size_t i = 0; i < codes.size(); ++i) EXPECT_EQ(f.items()[i].code, codes[i]) << i;
  const auto& it = f.items();
  EXPECT_EQ(it[0].value.integer, 1200);
  EXPECT_EQ(it[1].value.integer, 12345663);
  EXPECT_EQ(it[2].value.integer, 0);
  const wchar_t* texts[] = {L"", L"1", L"", L".", L"1", L""};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(it[4 + i].value.string, texts[i]);
  const double reals[] = {1.0, 0.5, 5.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.1, 18.0, 0.523598776};
  // A real sits in the first coordinate of the item's value. The offsets 4, 10 and 21 used here
  // are the positions after the two modes, the six texts and the eleven reals.
  for (int i = 0; i < 11; ++i) EXPECT_EQ(it[10 + i].value.coords[0], reals[i]);
  EXPECT_EQ(it[21].value.integer, 0);
  EXPECT_EQ(it.back().value.integer, 12345663);
}

namespace {

// Values in every part of the record. The switches alternate in the order
// they are filed, starting with `first`: filled once with 0 and once with 1,
// every switch is filed once away from its default and differs from its
// neighbours, so a skipped or misplaced read shows.
void fill(KRV_CRcParam* p, int first)
{
  // With first = 0 the counting mode gets 0, the mode for sub-counting 1, the schematic grid 0,
  // the inner second layer 1, and so on; with first = 1 each gets the opposite. A new switch
  // belongs at its filed place, and it shifts the value of every switch after it.
  int next = first;
  auto flip = [&next] {
    const int v = next;
    next = 1 - next;
    return v;
  };
  p->setCountMode(static_cast<KRV_CParamEnums::CountMode>(flip()));
  p->setCountModeSub(static_cast<KRV_CParamEnums::CountMode>(flip()));
  p->setPrefix(L"P");
  p->setCountVar(L"A");
  p->setSuffix(L"S");
  p->setPrefixSub(L"/");
  p->setCountVarSub(L"a");
  p->setSuffixSub(L"s");
  p->setEqualEnd(2.0);
  p->setEqualMid(0.75);
  p->setSimEnd(6.5);
  p->setSimMid(3.5);
  p->setSubLen(1.25);
  p->setSumLenB1B3D1(1.5);
  p->setSumLenRest(1.75);
  p->setLayDist(0.3);
  p->setRndLimit(0.05);
  p->setMaxBarLength(14.0);
  p->setHookAngle(1.0);
  // Several display rules: a record read back files them in the same order.
  for (const auto type : {KRV_CRcEnums::kSection, KRV_CRcEnums::kLinearSection, KRV_CRcEnums::kArrow,
                          KRV_CRcEnums::kHarp})
    p->getDrawAllBars(type);
  p->getSoCListNc()->add(L"Stage A", 2);
  p->getSoCListNc()->add(L"Stage B", 3);
  // The index starts at 0, so 1 makes \"Stage B\" the current stage, as the read-back test
  // expects.
  p->getSoCListNc()->setCurrentSoC(1);
  p->setSoCText4Raster(L"Part:");
  AcGePoint2d cell(5.0, 6.0);
  p->setBMGridCell(cell);
  p->setBMGridOnlySchematic(flip());
  p->setBMGridLayer(L"GRID");
  p->setUsedDIN1045(KRV_CRcParam::kDIN1045Old);
  p->setLinLay2Inside(flip());
  p->setLinLay2InsideCut(flip());
  // The returned diameter is not needed: the query enters diameter 16 in the table, so that the
  // record has an entry to file.
  p->getSTLIinDWG().getRealDiameter(16);
  p->setCPRMShowFrame(flip());
  p->setCPRMPlotFrame(flip());
  p->setCPRMSupplyLength(3.0);
  p->setText4CPRM(L"m");
  p->setCPRM_VE_UseNr(flip());
  p->setCPRMSumDemerge(flip());
  p->setCPRMAddition(7.5);
  p->setDim4AcuteAngle(flip());
  p->setPosWithShapeId(flip());
  p->setLL4EndMarker(flip());
  p->setEMatHook(flip());
  p->setBarNumberAsDiam(flip());
  p->setPartLenRoundDown(flip());
  p->setHookLenRoundUp(flip());
  p->setNewPosOnEqual(flip());
  p->setExactIsoNorm(flip());
  p->setNewLengthRoundMode(flip() != 0);
  p->setHookLenInputExtension(flip());
  p->setMinimumDisplayHookLength(0.02);
  p->setUpperCaseForPartLength(flip() != 0);
  p->setDimPreSuffix(L"~");
  p->setHookLenCalcType(first ? KRV_CBarEndParameters::kHookLenCalc1 : KRV_CBarEndParameters::kHookLenCalcOld);
  p->setB1ShowHookDim(flip() != 0);
  p->setArrowUpdate(flip());
  p->setDispBV3Diam0(flip());
  p->set152Display(flip());
  p->setOldTBAlign(flip());
  p->setLLUnderTB(flip());
  p->setRegenRaster(flip());
  p->setHookLenInCM(flip());
  p->setStVarTolLengthInM(0.5);
}

}  // namespace

// A switch its 16-bit group cannot hold stands whole under the group's
// 32-bit twin, and a flag group's whole value is read as filed: every such
// value comes back whole from both formats, and a value that fits keeps its
// group.
TEST_F(RcParamTest, SwitchesAndFlagsBeyondSixteenBitsComeBackWholeInBothFormats)
{
  const struct {
    // Text for the trace, so that a failure names its case.
    const char* what;
    int value;
    // A 16-bit group ends at 32767: 7 stays under 70, while 40000 and 70000 move to 90. Cut to 16
    // bits, 70000 would come back as 4464. The flag group 290 keeps its code whatever the value.
    int code;  // the group the DXF record files it under
    std::function<void(KRV_CRcParam&, int)> set;
    std::function<int(const KRV_CRcParam&)> get;
  } cases[] = {
      {"schematic grid that fits", 7, 70, [](KRV_CRcParam& p, int v) { p.setBMGridOnlySchematic(v); },
       [](const KRV_CRcParam& p) { return p.getBMGridOnlySchematic(); }},
      {"schematic grid", 40000, 90, [](KRV_CRcParam& p, int v) { p.setBMGridOnlySchematic(v); },
       [](const KRV_CRcParam& p) { return p.getBMGridOnlySchematic(); }},
      {"inner second layer", 70000, 90, [](KRV_CRcParam& p, int v) { p.setLinLay2Inside(v); },
       [](const KRV_CRcParam& p) { return p.getLinLay2Inside(); }},
      {"frame shown", 70000, 290, [](KRV_CRcParam& p, int v) { p.setCPRMShowFrame(v); },
       [](const KRV_CRcParam& p) { return p.getCPRMShowFrame(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AcDbDatabase* source = new AcDbDatabase(true, true);
    // The parameters belong to the database they were asked for, so they are usable only until
    // that database is destroyed.
    KRV_CRcParam* written = KRV_CRcParam::instanceNc(source);
    c.set(*written, c.value);
    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(written->dxfOutFields(&dxf), Acad::eOk);
    // Code and value must match in the same item, since other items use the same group codes.
    const auto filed = std::find_if(dxf.items().begin(), dxf.items().end(), [&](const plat::DxfItem& item) {
      return item.code == c.code && item.value.integer == c.value;
    });
    EXPECT_NE(filed, dxf.items().end());
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(written->dwgOutFields(&dwg), Acad::eOk);
    // Form 0 reads the DWG record and form 1 the DXF record, each into a new database, so nothing
    // from the first reading can help the second.
    for (int form = 0; form < 2; ++form) {
      AcDbDatabase* other = new AcDbDatabase(true, true);
      KRV_CRcParam* read = KRV_CRcParam::instanceNc(other);
      // Writing left the filers at their end; without rewinding there would be nothing to read.
      dwg.rewind();
      dxf.rewindFiler();
      ASSERT_EQ(form == 0 ? read->dwgInFields(&dwg) : read->dxfInFields(&dxf), Acad::eOk);
      EXPECT_EQ(c.get(*read), c.value) << form;
      destroyDatabase(other);
    }
    destroyDatabase(source);
  }
}

TEST_F(RcParamTest, RecordsReadBackIntoAnotherDrawing)
{
  // Two rounds with opposite switch values, so that every switch differs from its default in one
  // of them.
  for (int first = 0; first < 2; ++first) {
    AcDbDatabase* source = new AcDbDatabase(true, true);
    KRV_CRcParam* written = KRV_CRcParam::instanceNc(source);
    fill(written, first);
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(written->dwgOutFields(&dwg), Acad::eOk);
    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(written->dxfOutFields(&dxf), Acad::eOk);

    for (int form = 0; form < 2; ++form) {
      AcDbDatabase* other = new AcDbDatabase(true, true);
      KRV_CRcParam* read = KRV_CRcParam::instanceNc(other);
      dwg.rewind();
      dxf.rewindFiler();
      ASSERT_EQ(form == 0 ? read->dwgInFields(&dwg) : read->dxfInFields(&dxf), Acad::eOk);
      // The helper never sets this flag, so it is the reading itself that marks the parameters as
      // initialised.
      EXPECT_EQ(read->getInitDone(), 1);
      EXPECT_EQ(read->getHookAngle(), 1.0);
      EXPECT_EQ(read->getSoCList()->getCurrentSoCName(), CString(L"Stage B"));
      EXPECT_EQ(read->getSoCList()->getMultiplier(0), 2);
      EXPECT_EQ(read->getBMGridCell(), AcGePoint2d(5.0, 6.0));
      // The entry made by the helper's query for diameter 16, with the real diameter 19.0 that
      // came with it.
      EXPECT_EQ(read->getSTLIinDWG().entries().at(16).realDiameter, 19.0);
      EXPECT_EQ(read->getShowB1HookDim(), first == 0);
      // The fill helper sets this switch as its 27th, an odd place, so it equals first. The hook
      // dimension switch above is the 22nd, an even place, and so has the opposite value.
      EXPECT_EQ(read->getLLUnderTB(), first);

      if (form == 0) {
        plat::MemoryDwgFiler again;
        read->dwgOutFields(&again);
        // Filing what was read must reproduce the record byte for byte, which also covers the
        // fields not checked one by one above.
        EXPECT_EQ(again.stream().bytes(), dwg.stream().bytes()) << first;
      } else {
        plat::MemoryDxfFiler again;
        read->dxfOutFields(&again);
        ASSERT_EQ(again.items().size(), dxf.items().size());
        for (std::size_t i = 0; i < dxf.items().size(); ++i) {
          EXPECT_EQ(again.items()[i].code, dxf.items()[i].code) << i;
          // Values are compared in text form, which works alike for every type of group.
          EXPECT_EQ(plat::dxfValueText(again.items()[i].value), plat::dxfValueText(dxf.items()[i].value))
              << first << " " << i;
        }
      }
      destroyDatabase(other);
    }
    destroyDatabase(source);
  }
}

TEST_F(RcParamTest, NewerRecordsAreRefusedAfterTheVersion)
{
  plat::MemoryDwgFiler dwg;
  // One above the version 1200 that the parameters write themselves.
  dwg.writeInt32(1201);
  dwg.writeInt32(12345663);
  dwg.rewind();
  KRV_CRcParam* p = params();
  EXPECT_EQ(p->dwgInFields(&dwg), Acad::eMakeMeProxy);
  // Only the version has been consumed. The rest stays unread, and the parameters keep their
  // uninitialised state.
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
  ASSERT_TRUE(insertApplicationText(items, L"kept once"));

  // The same record is read twice into the same parameters. Appending instead of replacing would
  // give a count of 2 after the second round.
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
    // Every item is tried as a string, because the text's position is not known beforehand. The
    // count stands directly before the first text, hence i - 1.
    out.seek(static_cast<Adesk::Int64>(i), 0);
    AcString s;
    if (out.readString(s) == Acad::eOk && std::wstring(s.kwszPtr()) == L"kept once") countItem = i - 1;
    // Reading an item of another type as a string sets an error on the filer, which would spoil
    // the following attempts if it stayed.
    out.resetFilerStatus();
  }
  // Zero means the text was not found; it cannot be a real result, since item 0 is the version.
  ASSERT_NE(countItem, 0u);
  out.seek(static_cast<Adesk::Int64>(countItem), 0);
  Adesk::Int32 count = 0;
  out.readInt32(&count);
  EXPECT_EQ(count, 1);
}

namespace {

// A filer whose medium breaks at the barmark-grid cell.
class BreakingFiler : public plat::MemoryDwgFiler {
public:
  // Off at first, so the same filer can write a complete record and then fail while it is read
  // back.
  bool broken = false;
  Acad::ErrorStatus readPoint2d(AcGePoint2d* value) override
  {
    // The grid cell is the only point in the default record, so the break always comes at the same
    // place, after the prefix and before the final marker.
    if (broken) throw std::runtime_error("broken medium");
    return plat::MemoryDwgFiler::readPoint2d(value);
  }
  Acad::ErrorStatus writePoint2d(const AcGePoint2d& value) override
  {
    if (broken) throw std::runtime_error("broken medium");
    return plat::MemoryDwgFiler::writePoint2d(value);
  }
};

std::size_t occurrences(const std::wstring& text, const std::wstring& part)
{
  std::size_t n = 0;
  // The search resumes one character after each match, so overlapping matches would count too;
  // npos ends it.
  for (std::size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

TEST_F(RcParamTest, ExceptionsWhileFilingAreReportedOnceEach)
{
  plat::messageSink().clear();
  params()->setPrefix(L"P");
  for (int round = 0; round < 2; ++round) {
    BreakingFiler good;
    ASSERT_EQ(params()->dwgOutFields(&good), Acad::eOk);
    good.rewind();
    good.broken = true;
    AcDbDatabase* other = new AcDbDatabase(true, true);
    KRV_CRcParam* read = KRV_CRcParam::instanceNc(other);
    // The exception does not leave dwgInFields: it is turned into a status. Reading gives 67 and
    // writing, below, gives 2.
    EXPECT_EQ(static_cast<int>(read->dwgInFields(&good)), 67);
    // Values read before the break stay in place, but the parameters are not marked as
    // initialised.
    EXPECT_EQ(read->getPrefix(), CString(L"P"));  // read before the break
    EXPECT_EQ(read->getInitDone(), 0);
    destroyDatabase(other);

    BreakingFiler out;
    out.broken = true;
    EXPECT_EQ(static_cast<int>(params()->dwgOutFields(&out)), 2);
  }
  // Two rounds make four failures but only two messages, one for reading and one for writing. The
  // second round returns the same statuses without reporting again.
  EXPECT_EQ(occurrences(plat::messageSink().commandLineText(), L"Kritischer Fehler in Tekoral"), 2u);
}
