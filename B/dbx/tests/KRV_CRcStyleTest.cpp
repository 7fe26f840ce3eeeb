// Reinforcement styles: defaults, rules, lookup and the DWG and DXF records
// with their version history.
#include "RcStyleTestSupport.h"

#include "DxfRecordDamage.h"

#include "KRV_CRcParam.h"
#include "krvb_companion.h"

#include "db/dbdict.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "filer/dxfitem.h"

#include <cmath>
#include <cstdint>

namespace {

using LN = KRV_CRcEnums::LineName;
using TN = KRV_CRcEnums::TextName;

// Casts from a loop index, so that the tests can run over all line and text kinds without naming
// them.
LN ln(int i) { return static_cast<LN>(i); }
TN tn(int i) { return static_cast<TN>(i); }

// One object stands in for both companion interfaces, and a test registers it for the one it
// needs. Most answers are neutral; the fields at the end record calls or set what the companion
// reports.
class Companion : public KRV_CBarMark2ARX, public KRV_CMeshField2ARX {
public:
  // While this companion is registered, a style's getLayer answers with this text and not with the
  // layer stored in the style.
  CString getRcStyleLayer(const KRV_CRcStyle*) override { return L"COMPANION"; }
  Acad::ErrorStatus audit(KRV_CBarMark*, AcDbAuditInfo*) override { return Acad::eOk; }
  Acad::ErrorStatus subErase(KRV_CBarMark*, Adesk::Boolean) override { return Acad::eOk; }
  void labelChangedByUndo(KRV_CBarMark*, int, int) override {}
  int likeMeshPlaced(const KRV_CBarMark*, const KRV_CMeshPlaced*, bool) override { return 0; }
  int likeBarMark(const KRV_CBarMark*, const KRV_CBarMark*, bool) override { return 0; }
  // Keeps the type it was called with and stores a layer in the style, so a test can see both that
  // the call came and that its change stayed.
  void initRcStyle(KRV_CRcStyle* style, int type) override
  {
    lastType = type;
    style->setLayer(L"INIT");
  }
  void initRcParam(KRV_CRcParam*, AcDbDatabase*) override {}
  int beforeRcStyleAccess() override { return ++accesses; }
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return wipeOutMode; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}

  int lastType = -1;
  int accesses = 0;
  int wipeOutMode = 0;
};

class RcStyleTest : public RcStyleDbTest {
protected:
  void TearDown() override
  {
    // The registered companions are locals of the test bodies and are gone by now. Clearing both
    // pointers here also covers a test that a failed ASSERT ended early, before its own reset.
    krv::reinf::CompanionExtensions::barMark = nullptr;
    krv::reinf::CompanionExtensions::meshField = nullptr;
    RcStyleDbTest::TearDown();
  }

  // A style whose every filed member differs from the defaults.
  static void fill(KRV_CRcStyle& s)
  {
    s.setLayer(L"LAY");
    s.setUnit(KRV_CNBEnums::kUnitMm);
    // A negative value, so that a record that loses the sign is noticed.
    s.setDrawStyle(static_cast<KRV_CRcEnums::DrawStyle>(-2));
    s.setIntersec(static_cast<KRV_CMSEnums::Intersec>(1));
    s.setBMCopyText(L"Copy");
    s.setDistText(L"~");
    s.setPosAngleNull(1);
    // Each entry gets values that follow from its index, so a skipped or swapped entry shows up on
    // reading. Entry 2, for example, has colour 102, length 3.0 and line weight 10.
    for (int i = 0; i < KRV_CRcEnums::kLineCount; ++i) {
      KRV_CStyleLine line;
      line.m_Linetype = L"ByLayer";
      line.m_Color = static_cast<Adesk::Int16>(100 + i);
      line.m_Length = i * 1.5;
      line.m_LineWeight = static_cast<AcDb::LineWeight>(i * 5);
      s.setRcLine(ln(i), line);
    }
    s.setFrameForm(static_cast<KRV_CMSEnums::FrameForm>(1));
    s.setAdjSize(1);
    s.setMinPosSize(1);
    s.setMultiAtNum(1);
    s.setIsActual(1);
    s.setSumDemerge(1);
    // The default is 1, so here 0 is the value that differs. The display unit is also set to 0
    // below.
    s.setSimpleReal(0);
    s.setWipeOut4Text(1);
    s.setMinDiameter(1.3);
    s.setFromScale(33.0);
    s.setVEText(L"ve");
    s.setVElfdmText(L"lf");
    s.setVELapLText(L"lap");
    s.setSpiralWinding(L"w");
    s.setSpiralPitch(L"p");
    s.setE3Lap(L"e3");
    // Larger than 2147483647, the highest signed 32-bit number, so the value survives only if it
    // comes back as unsigned.
    s.setStVarPrecision(4000000000u);
    s.setStVarPrecisionArc(3);
    s.setStVarPosText(L"P");
    s.setStVariMText(L"im");
    s.setStVarDeltaStr(L"d");
    s.setStVarRadius(L"R");
    s.setStVarLenSum(L"S");
    s.setStVarPreSuffix(L"+");
    s.setDimAtExtract(static_cast<KRV_CRcEnums::DimAtExtract>(2));
    s.setBendingDiamText(L"db");
    s.setCappedSupernatant(0.25);
    s.setCappedGap(0.125);
    s.setTextAfterDiam(L";");
    s.setTextBevorLen(L"l=");
    s.setTextAfterLen(L"m");
    s.setDisplayUnit(0);
    s.setLayDistRound(0.25);
    s.setDumDemergeAsAddText(1);
  }

  // The counterpart of fill(): a member added there needs its check here, or a loss in the record
  // goes unnoticed.
  static void expectFilled(const KRV_CRcStyle& s)
  {
    EXPECT_EQ(s.getLayer(), CString(L"LAY"));
    EXPECT_EQ(s.getUnit(), KRV_CNBEnums::kUnitMm);
    EXPECT_EQ(s.getDrawStyle(), -2);
    EXPECT_EQ(s.getIntersec(), 1);
    EXPECT_EQ(s.getBMCopyText(), CString(L"Copy"));
    EXPECT_EQ(s.getDistText(), CString(L"~"));
    EXPECT_EQ(s.getPosAngleNull(), 1);
    for (int i = 0; i < KRV_CRcEnums::kLineCount; ++i) {
      EXPECT_EQ(s.getRcLine(ln(i)).m_Linetype, CString(L"ByLayer")) << i;
      EXPECT_EQ(s.getLineColorIndex(ln(i)), 100 + i) << i;
      EXPECT_EQ(s.getRcLine(ln(i)).m_Length, i * 1.5) << i;
      EXPECT_EQ(s.getRcLine(ln(i)).m_LineWeight, i * 5) << i;
    }
    EXPECT_EQ(s.getFrameForm(), 1);
    EXPECT_EQ(s.getAdjSize(), 1);
    EXPECT_EQ(s.getMinPosSize(), 1);
    EXPECT_EQ(s.getMultiAtNum(), 1);
    EXPECT_EQ(s.getIsActual(), 1);
    EXPECT_EQ(s.getSumDemerge(), 1);
    EXPECT_EQ(s.getSimpleReal(), 0);
    // This getter also depends on the mesh-field companion. With none registered, the stored 1
    // reads as true.
    EXPECT_TRUE(s.getWipeOut4Text());
    EXPECT_EQ(s.getMinDiameter(), 1.3);
    EXPECT_EQ(s.getFromScale(), 33.0);
    EXPECT_EQ(s.getVEText(), CString(L"ve"));
    EXPECT_EQ(s.getVElfdmText(), CString(L"lf"));
    EXPECT_EQ(s.getVELapLText(), CString(L"lap"));
    EXPECT_EQ(s.getSpiralWinding(), CString(L"w"));
    EXPECT_EQ(s.getSpiralPitch(), CString(L"p"));
    EXPECT_EQ(s.getE3Lap(), CString(L"e3"));
    EXPECT_EQ(s.getStVarPrecision(), 4000000000u);
    EXPECT_EQ(s.getStVarPrecisionArc(), 3u);
    EXPECT_EQ(s.getStVarPosText(), CString(L"P"));
    EXPECT_EQ(s.getStVariMText(), CString(L"im"));
    EXPECT_EQ(s.getStVarDeltaStr(), CString(L"d"));
    EXPECT_EQ(s.getStVarRadius(), CString(L"R"));
    EXPECT_EQ(s.getStVarLenSum(), CString(L"S"));
    EXPECT_EQ(s.getStVarPreSuffix(), CString(L"+"));
    EXPECT_EQ(s.getDimAtExtract(), 2);
    EXPECT_EQ(s.getBendingDiamText(), CString(L"db"));
    EXPECT_EQ(s.getCappedSupernatant(), 0.25);
    EXPECT_EQ(s.getCappedGap(), 0.125);
    EXPECT_EQ(s.getTextAfterDiam(), CString(L";"));
    EXPECT_EQ(s.getTextBevorLen(), CString(L"l="));
    EXPECT_EQ(s.getTextAfterLen(), CString(L"m"));
    EXPECT_EQ(s.getDisplayUnit(), 0);
    EXPECT_EQ(s.getLayDistRound(), 0.25);
    // The setter for this value is spelled setDumDemergeAsAddText; both names reach the same
    // member.
    EXPECT_EQ(s.getSumDemergeAsAddText(), 1);
  }
};

}  // namespace

// Runs without a companion, because a registered one may change a style while it is being
// constructed.
TEST_F(RcStyleTest, FreshStyleHasItsDefaults)
{
  KRV_CRcStyle s;
  EXPECT_EQ(s.getLayer(), CString(L"T__STST"));
  EXPECT_EQ(s.getFrameForm(), 3);
  EXPECT_EQ(s.getIntersec(), 2);
  EXPECT_EQ(s.getSimpleReal(), 1);
  EXPECT_EQ(s.getMinDiameter(), 0.6);
  EXPECT_EQ(s.getFromScale(), 25.0);
  // Five arrangements means indices 0 to 4, so the two checks below look at the last arrangement
  // and at its last vector.
  EXPECT_EQ(s.customArrangementCount(), 5);
  EXPECT_EQ(s.isCustomArranged(4), 0);
  EXPECT_EQ(s.getCAVector(4, 4), AcGeVector3d(0, 0, 0));
  for (int i = 0; i < KRV_CRcEnums::kLineCount; ++i) {
    EXPECT_EQ(s.getRcLine(ln(i)).m_Linetype, CString(L"CONTINUOUS"));
    EXPECT_EQ(s.getLineColorIndex(ln(i)), 2);
    EXPECT_EQ(s.getRcLine(ln(i)).m_LineWeight, AcDb::kLnWtByLwDefault);
    // A fresh length is unset, which is a state of its own and not the same as 0.
    EXPECT_TRUE(krv::reinf::isUnset(s.getRcLine(ln(i)).m_Length));
  }
  for (int i = 0; i < KRV_CRcEnums::kTextCount; ++i) {
    EXPECT_EQ(s.getRcText(tn(i)).m_Height, 3.5);
    EXPECT_EQ(s.getRcText(tn(i)).m_Color, 2);
    EXPECT_TRUE(s.getRcText(tn(i)).m_TextStyle.IsEmpty());
  }
  EXPECT_EQ(s.getBMCopyText(), CString(L"Pos."));
  EXPECT_EQ(s.getVElfdmText(), CString(L"run"));
  EXPECT_EQ(s.getVELapLText(), CString(L"Overlapping length"));
  EXPECT_EQ(s.getBM4SoCText(), CString(L"SoC:"));
  EXPECT_EQ(s.getE3Lap(), CString(L"\u00dcbergreifung"));
  EXPECT_EQ(s.getDiamSign(), CString(L"\u00f8"));
  EXPECT_EQ(s.getStVarPreSuffixForPartLength(), CString(L"-"));
  EXPECT_EQ(s.getLayDistRound(), 0.5);
  EXPECT_EQ(s.getLayingDisplay(), 0);
  EXPECT_EQ(KRV_CRcStyle::GetDefaultRcName(), CString(L"STANDARD"));
  EXPECT_EQ(KRV_CRcStyle::GetOldDefaultName(), CString(L"RC_STANDARD"));
}

// A record whose marker is left out leaves the style as it was made, and
// the drawing reader passes over its groups and reads on.
TEST_F(RcStyleTest, ARecordWithoutItsMarkerLeavesTheStyleAndReadsOn)
{
  KRV_CRcStyle other;
  // Differs from the default of 3, so a value taken from the damaged record would be seen in the
  // frame form.
  other.setFrameForm(static_cast<KRV_CMSEnums::FrameForm>(1));
  KRV_CRcStyle back;
  // Taken before the read, as the state that the style has to keep group by group.
  const dxfdamage::Items before = dxfdamage::written(back);
  bool toEnd = false;
  EXPECT_EQ(dxfdamage::readWithoutMarker(back, dxfdamage::written(other), L"KRV_CRcStyle", toEnd), Acad::eOk);
  EXPECT_TRUE(toEnd);
  EXPECT_TRUE(dxfdamage::sameGroups(dxfdamage::written(back), before));
  EXPECT_EQ(back.getFrameForm(), 3);
}

TEST_F(RcStyleTest, RulesOfSwitchesAndTheCompanion)
{
  // Without a style the static form answers 1, the same as a fresh style.
  EXPECT_EQ(KRV_CRcStyle::getSimpleReal(nullptr), 1);
  KRV_CRcStyle s;
  for (int unit = 0; unit <= 5; ++unit) {
    s.setUnit(static_cast<KRV_CNBEnums::Units>(unit));
    // Of the values 0 to 5, only 0 and 4 count as metres.
    EXPECT_EQ(s.isUnitM(), unit == 0 || unit == 4) << unit;
  }
  Companion companion;
  // Only a stored 1 turns the wipe-out on; 2 and 0 leave it off. A registered companion in mode 1
  // overrules a stored 1, while in mode 0 it lets the stored value stand.
  struct Case {
    int stored;
    bool registered;
    int companionMode;
    bool wipeOut;
  } cases[] = {{1, false, 0, true}, {2, false, 0, false}, {0, false, 0, false},
               {1, true, 1, false}, {1, true, 0, true},   {2, true, 0, false}};
  for (const Case& c : cases) {
    krv::reinf::CompanionExtensions::meshField = c.registered ? &companion : nullptr;
    companion.wipeOutMode = c.companionMode;
    s.setWipeOut4Text(c.stored);
    EXPECT_EQ(s.getWipeOut4Text(), c.wipeOut) << c.stored << c.registered << c.companionMode;
  }

  // Has to be registered before the style is made, since the constructor is what calls
  // initRcStyle.
  krv::reinf::CompanionExtensions::barMark = &companion;
  KRV_CRcStyle initialised;
  // The field starts at -1, so 0 proves that the call was made, and with type 0.
  EXPECT_EQ(companion.lastType, 0);
  EXPECT_EQ(initialised.getLayer(), CString(L"COMPANION"));
  krv::reinf::CompanionExtensions::barMark = nullptr;
  // The same style now shows its stored layer, the one initRcStyle wrote during construction. The
  // companion's answer had only covered it.
  EXPECT_EQ(initialised.getLayer(), CString(L"INIT"));
}

TEST_F(RcStyleTest, StylesAreFoundByNameInTheStyleDictionary)
{
  Companion companion;
  krv::reinf::CompanionExtensions::barMark = &companion;
  // With no style dictionary in the drawing the lookup returns null and prints a message. The
  // companion is asked once before the access.
  EXPECT_EQ(get_RcStyleObj(L"STANDARD", db), nullptr);
  EXPECT_EQ(plat::messageSink().commandLineText(), std::wstring(L"\nUnable to access rcStyle dictionary"));
  EXPECT_EQ(companion.accesses, 1);
  // Taken out before the next style is made. Otherwise its layer would read as COMPANION and the
  // check for FOUND could not work.
  krv::reinf::CompanionExtensions::barMark = nullptr;

  auto* style = new KRV_CRcStyle();
  style->setLayer(L"FOUND");
  ASSERT_EQ(addStyleDictionary(db, L"STANDARD", style), Acad::eOk);

  // Emptied so that the next check sees the output of the next lookup alone. A missing name in an
  // existing dictionary gives null without a message.
  plat::messageSink().clear();
  EXPECT_EQ(get_RcStyleObj(L"OTHER", db), nullptr);
  EXPECT_TRUE(plat::messageSink().commandLineText().empty());
  const KRV_CRcStyle* found = get_RcStyleObj(L"STANDARD", db);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->getLayer(), CString(L"FOUND"));
  // The name is matched regardless of case, and the changeable lookup gives the same object as the
  // read-only one.
  KRV_CRcStyle* changeable = get_RcStyleObjNc(L"standard", db);
  EXPECT_EQ(changeable, found);
}

// Each format is read into a fresh style, so a member that the record drops falls back to its
// default and fails in expectFilled().
TEST_F(RcStyleTest, RecordRoundTripsThroughDwgAndDxf)
{
  KRV_CRcStyle written;
  fill(written);
  plat::MemoryDwgFiler dwg;
  ASSERT_EQ(written.dwgOutFields(&dwg), Acad::eOk);
  dwg.rewind();
  KRV_CRcStyle fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  // Field values alone would not reveal a reader that ran past the end of the record; the filer's
  // status does.
  EXPECT_EQ(dwg.filerStatus(), Acad::eOk);
  expectFilled(fromDwg);

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(written.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CRcStyle fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  expectFilled(fromDxf);
}

// The base-line marker is the exception among the line kinds checked: its unset length comes back
// as 0.0, while the cut marker's stays unset. Both formats have to agree on this.
TEST_F(RcStyleTest, UnsetMarkerSizeReadsBackAsZero)
{
  const KRV_CRcStyle fresh;
  plat::MemoryDwgFiler dwg;
  fresh.dwgOutFields(&dwg);
  dwg.rewind();
  KRV_CRcStyle fromDwg;
  ASSERT_EQ(fromDwg.dwgInFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  fresh.dxfOutFields(&dxf);
  dxf.rewindFiler();
  KRV_CRcStyle fromDxf;
  ASSERT_EQ(fromDxf.dxfInFields(&dxf), Acad::eOk);
  for (const KRV_CRcStyle* read : {&fromDwg, &fromDxf}) {
    EXPECT_EQ(read->getRcLine(KRV_CRcEnums::kLnBaseLineMarker).m_Length, 0.0);
    EXPECT_TRUE(krv::reinf::isUnset(read->getRcLine(KRV_CRcEnums::kLnCutMarker).m_Length));
    EXPECT_EQ(read->getRcLine(KRV_CRcEnums::kLnBar0).m_LineWeight, AcDb::kLnWtByLwDefault);
    EXPECT_EQ(read->getRcText(KRV_CRcEnums::kTx27).m_LineWeight, AcDb::kLnWtByLwDefault);
  }
}

TEST_F(RcStyleTest, DxfRecordHasItsGroupsInOrder)
{
  KRV_CRcStyle s;
  // This switch leaves the FromScale group out of the record, so the expected list below has no
  // entry for it.
  s.setAlways(1);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(s.dxfOutFields(&dxf), Acad::eOk);
  dxf.rewindFiler();
  KRV_CRcStyle base;
  plat::MemoryDxfFiler host;
  // The groups of the base class are written separately and used as the start of the expected
  // list, so the test doesn't fix what AcDbObject files.
  base.AcDbObject::dxfOutFields(&host);
  host.rewindFiler();
  std::vector<int> codes;
  resbuf rb{};
  while (dxf.readResBuf(&rb) == Acad::eOk) codes.push_back(rb.restype);
  std::vector<int> hostCodes;
  while (host.readResBuf(&rb) == Acad::eOk) hostCodes.push_back(rb.restype);
  std::vector<int> expected = hostCodes;
  expected.insert(expected.end(), {100, 90, 1, 70, 70, 70, 1, 1, 70});
  // Four groups for each of 31 line kinds: linetype, colour, length and weight. The counts here
  // and in the next loop are plain numbers, so a change in how many kinds are filed fails the
  // test.
  for (int i = 0; i < 31; ++i) expected.insert(expected.end(), {1, 70, 40, 70});
  for (int i = 0; i < 28; ++i) expected.insert(expected.end(), {1, 40, 70, 40, 70});
  // Always set: no FromScale.
  expected.insert(expected.end(), {70, 70, 290, 70, 70, 70, 70, 70, 290, 40, 1, 1, 1, 1, 1, 1, 90, 90});
  expected.insert(expected.end(), {1, 1, 1, 1, 1, 1, 70, 1, 70});
  // Five custom arrangements, each with a flag and five vectors, make 30 groups.
  for (int i = 0; i < 5; ++i) expected.insert(expected.end(), {70, 210, 210, 210, 210, 210});
  expected.insert(expected.end(), {40, 40, 1, 1, 1, 70, 1, 1, 1, 70, 310, 90});
  // After the base class's part the style files 9 + 124 + 140 + 18 + 9 + 30 + 12 = 342 groups.
  // Adding, dropping or moving one breaks the comparison.
  EXPECT_EQ(codes, expected);
}

// A version above the current one, or one below zero (4294967295 stored as
// the unsigned number), is a newer record: refused in both formats, the
// style kept, never read in an older layout.
TEST_F(RcStyleTest, NewerRecordIsRefusedAndLeavesTheStyle)
{
  // Compared as signed numbers, the two negative versions would look older than any real record.
  // As unsigned numbers they are 4294967295 and 2147483648, far above the current version.
  for (const Adesk::Int32 version : {Adesk::Int32(1201), Adesk::Int32(-1), Adesk::Int32(INT32_MIN)}) {
    SCOPED_TRACE(version);
    KRV_CRcStyle s;
    s.setLayer(L"KEEP");
    plat::MemoryDwgFiler dwg;
    KRV_CRcStyle base;
    // The base class's part has to come first, because the reader expects it before the version.
    base.AcDbObject::dwgOutFields(&dwg);
    dwg.writeInt32(version);
    dwg.writeInt32(static_cast<Adesk::Int32>(0x92f68ff4u));
    // A reader that went on past the version would find this text to take; the layer staying at
    // KEEP shows that it stopped.
    dwg.writeString(L"NEW");
    dwg.rewind();
    // This status tells the host to keep the object as a proxy, so data of a newer version isn't
    // lost.
    EXPECT_EQ(s.dwgInFields(&dwg), Acad::eMakeMeProxy);
    EXPECT_EQ(s.getLayer(), CString(L"KEEP"));

    plat::MemoryDxfFiler dxf;
    base.AcDbObject::dxfOutFields(&dxf);
    dxf.writeString(AcDb::kDxfSubclass, L"KRV_CRcStyle");
    dxf.writeInt32(AcDb::kDxfInt32, version);
    dxf.writeString(AcDb::kDxfText, L"NEW");
    dxf.rewindFiler();
    // The style that has just refused the DWG record is used again, so KEEP has to survive both
    // refusals.
    EXPECT_EQ(s.dxfInFields(&dxf), Acad::eMakeMeProxy);
    EXPECT_EQ(s.getLayer(), CString(L"KEEP"));
  }
}

TEST_F(RcStyleTest, OldDxfReleaseGetsOnlyTheObjectPart)
{
  KRV_CRcStyle s;
  plat::MemoryDxfFiler dxf;
  // The release has to be set before writing, since the style decides by it what to file.
  dxf.setDwgVersion(AcDb::kDHL_1012, AcDb::kMReleaseCurrent);
  ASSERT_EQ(s.dxfOutFields(&dxf), Acad::eOk);
  plat::MemoryDxfFiler host;
  host.setDwgVersion(AcDb::kDHL_1012, AcDb::kMReleaseCurrent);
  // Written with the same release, so that both filers hold the base part in the same form and the
  // counts can be compared.
  s.AcDbObject::dxfOutFields(&host);
  dxf.rewindFiler();
  host.rewindFiler();
  resbuf rb{};
  int count = 0, hostCount = 0;
  while (dxf.readResBuf(&rb) == Acad::eOk) {
    ++count;
    // Group 100 is the subclass marker that would open the style's own part; none may appear for
    // this release.
    EXPECT_NE(rb.restype, 100);
  }
  while (host.readResBuf(&rb) == Acad::eOk) ++hostCount;
  // Equal counts show that no group of the style follows the base part, not even one without a
  // marker.
  EXPECT_EQ(count, hostCount);
}
