// Style records of earlier versions, damaged records and the names a
// drawing lacks.
#include "RcStyleTestSupport.h"

#include "KRV_CRcParam.h"

#include "db/dbsymtb.h"

#include <string>

namespace {

// Turns a loop index into the enum value the style's getters take. The cast checks nothing, so
// callers stay within 0 to kLineCount - 1, and for tn within 0 to kTextCount - 1.
KRV_CRcEnums::LineName ln(int i) { return static_cast<KRV_CRcEnums::LineName>(i); }
KRV_CRcEnums::TextName tn(int i) { return static_cast<KRV_CRcEnums::TextName>(i); }

// The fixture writes records of a chosen version into a memory filer, reads them into a style and
// compares the entries with the numbers they were stored under. The drawing must hold the stored
// names, because reading a style replaces names the drawing lacks and the comparisons would then
// see the replacement.
class RcStyleOldTest : public RcStyleDbTest {
protected:
  void SetUp() override
  {
    // The base class creates the drawing that addNames writes to, so it has to run first. A failed
    // ASSERT in addNames ends that helper alone, but Google Test then skips the test body.
    RcStyleDbTest::SetUp();
    addNames();
  }

  // Linetypes and text styles of the names the crafted records use.
  void addNames()
  {
    AcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
    // S2 is the name of the old extra line entry, which layoutOf marks with -1. L0 to L30 cover
    // the 31 line entries of the newest layout, and T0 to T27 below cover its 28 texts. DASHED is
    // left out on purpose of the version 703 test, which expects it to survive a read without
    // being in the drawing.
    std::vector<std::wstring> names = {L"S2"};
    for (int i = 0; i <= 30; ++i) names.push_back(L"L" + std::to_wstring(i));
    for (const std::wstring& name : names) {
      auto* record = new AcDbLinetypeTableRecord();
      record->setName(name.c_str());
      linetypes->add(record);
      record->close();
    }
    linetypes->close();
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i <= 27; ++i) {
      auto* record = new AcDbTextStyleTableRecord();
      record->setName((L"T" + std::to_wstring(i)).c_str());
      styles->add(record);
      record->close();
    }
    styles->close();
  }

  // Builds a complete record in memory: the part of AcDbObject comes from a fresh style, the rest
  // from writeOldRecord. An empty ext stands for the default extension record, so a test that
  // wants a damaged chunk must pass at least one byte. The values come by copy because that
  // default is filled in here.
  static Acad::ErrorStatus readOld(KRV_CRcStyle& style, int v, OldValues values = OldValues())
  {
    if (values.ext.empty()) values.ext = extBytes(defaultExt());
    plat::MemoryDwgFiler filer;
    KRV_CRcStyle base;
    base.AcDbObject::dwgOutFields(&filer);
    writeOldRecord(filer, v, values);
    filer.rewind();
    const Acad::ErrorStatus es = style.dwgInFields(&filer);
    // A wrong row count can still end in eOk when the surplus rows lie at the end, so the position
    // is compared with the item count. After a failure the reader may have stopped part way, and
    // the position says nothing.
    if (es == Acad::eOk) {
      EXPECT_EQ(filer.stream().position(), filer.stream().itemCount()) << "version " << v << " not read to its end";
    }
    return es;
  }

  // The same record in DXF.
  static Acad::ErrorStatus readOldDxf(KRV_CRcStyle& style, int v, OldValues values = OldValues())
  {
    // Same steps as readOld, with two differences in the rows: DxfRows files the subclass name
    // before the version, and the marker that follows the version in DWG is left out.
    if (values.ext.empty()) values.ext = extBytes(defaultExt());
    plat::MemoryDxfFiler filer;
    KRV_CRcStyle base;
    base.AcDbObject::dxfOutFields(&filer);
    DxfRows rows(filer);
    writeOldRecord(rows, v, values);
    filer.rewindFiler();
    const Acad::ErrorStatus es = style.dxfInFields(&filer);
    if (es == Acad::eOk) {
      EXPECT_EQ(filer.position(), filer.items().size()) << "version " << v << " not read to its end";
    }
    return es;
  }

  // Entry n is stored as name L<n>, colour 10 + n and length n + 0.5, so the three values tell
  // which stored entry landed at index i. For n = 3 that is L3, 13 and 3.5. Halves are exact in
  // binary, which allows EXPECT_EQ on doubles.
  static void expectLine(const KRV_CRcStyle& s, int i, int stored)
  {
    EXPECT_EQ(s.getRcLine(ln(i)).m_Linetype, CString((L"L" + std::to_wstring(stored)).c_str())) << i;
    EXPECT_EQ(s.getLineColorIndex(ln(i)), 10 + stored) << i;
    EXPECT_EQ(s.getRcLine(ln(i)).m_Length, stored + 0.5) << i;
  }
  // Works like expectLine with name T<n>, height n + 1.0 and colour 40 + n. Index and stored
  // number are separate arguments because some texts are copied: text 25 filled from stored 15 has
  // T15, 16.0 and 55.
  static void expectText(const KRV_CRcStyle& s, int i, int stored)
  {
    EXPECT_EQ(s.getRcText(tn(i)).m_TextStyle, CString((L"T" + std::to_wstring(stored)).c_str())) << i;
    EXPECT_EQ(s.getRcText(tn(i)).m_Height, stored + 1.0) << i;
    EXPECT_EQ(s.getRcText(tn(i)).m_Color, 40 + stored) << i;
  }
  // Stored colours start at 10, so colour 2 cannot come from a record row and proves that the
  // entry kept its default.
  static void expectDefaultLine(const KRV_CRcStyle& s, int i)
  {
    EXPECT_EQ(s.getRcLine(ln(i)).m_Linetype, CString(L"CONTINUOUS")) << i;
    EXPECT_EQ(s.getLineColorIndex(ln(i)), 2) << i;
  }
  // A text the record did not hold keeps its default, unnamed text style.
  static void expectDefaultText(const KRV_CRcStyle& s, int i)
  {
    // Stored heights are whole numbers, so 3.5 cannot have been read from a row by mistake.
    EXPECT_TRUE(s.getRcText(tn(i)).m_TextStyle.IsEmpty()) << i;
    EXPECT_EQ(s.getRcText(tn(i)).m_Height, 3.5) << i;
  }
};

}  // namespace

TEST_F(RcStyleOldTest, Version1199ReadsThirtyLinesAndTwentySixTexts)
{
  KRV_CRcStyle s;
  ASSERT_EQ(readOld(s, 1199), Acad::eOk);
  for (int i = 0; i < 30; ++i) expectLine(s, i, i);
  expectDefaultLine(s, 30);
  for (int i = 0; i < 26; ++i) expectText(s, i, i);
  expectDefaultText(s, 26);
  expectDefaultText(s, 27);
  EXPECT_EQ(s.getStVarPreSuffixForPartLength(), CString(L"PART"));
  // The 1 comes from the row that versions from 1101 file after the part-length text. The
  // extension record of this test holds 0 for its older counterpart, so taking the value from
  // there would fail here.
  EXPECT_EQ(s.getStVarAlternatingMarking(), 1);
  EXPECT_EQ(s.getMinDiameter(), 0.8);
  EXPECT_EQ(s.getSimpleReal(), 0);
  EXPECT_EQ(s.getDiamSign(), CString(L"DIAM"));
}

TEST_F(RcStyleOldTest, Version703MakesDashedCopiesAndShiftsTexts)
{
  KRV_CRcStyle fromDwg;
  KRV_CRcStyle fromDxf;
  ASSERT_EQ(readOld(fromDwg, 703), Acad::eOk);
  ASSERT_EQ(readOldDxf(fromDxf, 703), Acad::eOk);
  for (const KRV_CRcStyle* read : {&fromDwg, &fromDxf}) {
    const KRV_CRcStyle& s = *read;
    for (int i : {0, 2, 4, 5, 6, 7, 8, 9, 11, 13, 20, 28}) expectLine(s, i, i);
    for (const auto& copy : {std::pair<int, int>{1, 0}, {3, 2}, {12, 11}}) {
      const KRV_CStyleLine& line = s.getRcLine(ln(copy.first));
      // Derived, not read: the dashed linetype stands although the drawing
      // lacks it.
      EXPECT_EQ(line.m_Linetype, CString(L"DASHED"));
      EXPECT_EQ(line.m_Color, 10 + copy.second);
      EXPECT_EQ(line.m_Length, copy.second + 0.5);
    }
    // Line 10 takes the colour of text 15; line 29 keeps its value.
    EXPECT_EQ(s.getLineColorIndex(ln(10)), 40 + 15);
    expectDefaultLine(s, 29);
    // Text 4 is missing from this list because its stored row is overwritten by a copy of text 24,
    // as checked below.
    for (int i : {0, 1, 2, 5, 6, 17, 18, 24}) expectText(s, i, i);
    expectText(s, 25, 15);
    expectText(s, 4, 24);
    // Below 1101 the part-length suffix follows the suffix, which is older than 900 here.
    EXPECT_EQ(s.getStVarPreSuffixForPartLength(), CString(L"-"));
    EXPECT_EQ(s.getMultiAtNum(), 1);
    EXPECT_EQ(s.getStVariMText(), CString(L"IM1"));
    EXPECT_EQ(s.getCAVector(4, 4), AcGeVector3d(4, 4, 1));
  }
}

TEST_F(RcStyleOldTest, Version300KeepsTheOldS2LineAndRadius)
{
  KRV_CRcStyle s;
  ASSERT_EQ(readOld(s, 300), Acad::eOk);
  EXPECT_EQ(s.getLineOldS2().m_Linetype, CString(L"S2"));
  EXPECT_EQ(s.getLineOldS2().m_Color, 99);
  EXPECT_EQ(s.getRadiusOldS2(), 5.0);
  expectLine(s, 14, 14);
  expectLine(s, 15, 15);
  // Line 23 was not filed: its unset size becomes 0.
  EXPECT_EQ(s.getRcLine(ln(23)).m_Length, 0.0);
  // Texts 14 and 15 were not filed; text 25 copies 15.
  expectDefaultText(s, 14);
  // The stored texts jump from 13 to 16, so these two neighbours show that the gap is skipped at
  // the right place.
  expectText(s, 13, 13);
  expectText(s, 16, 16);
  // The fifth arrangement vector was not filed before 400.
  EXPECT_EQ(s.getCAVector(0, 3), AcGeVector3d(0, 3, 1));
  EXPECT_EQ(s.getCAVector(0, 4), AcGeVector3d(0, 0, 0));
  // The gap row exists from version 400 on and would carry 0.07; here the default 0.05 stays.
  EXPECT_EQ(s.getCappedGap(), 0.05);
}

// The entries an older record lacks keep their names, kept or derived; a
// copy of the style read back takes names the drawing holds for those it
// lacks, and a copy of that copy reads back as it was read.
TEST_F(RcStyleOldTest, AnOlderRecordSettlesOnItsFirstTripThroughTheBinaryFormat)
{
  const auto trip = [](const KRV_CRcStyle& from, KRV_CRcStyle& to) {
    plat::MemoryDwgFiler filed;
    ASSERT_EQ(from.dwgOutFields(&filed), Acad::eOk);
    filed.rewind();
    ASSERT_EQ(to.dwgInFields(&filed), Acad::eOk);
  };
  // None of these versions files text 27, so its name is still empty after the first read.
  for (const int v : {100, 300, 703, 899}) {
    SCOPED_TRACE(v);
    KRV_CRcStyle first;
    ASSERT_EQ(readOld(first, v), Acad::eOk);
    EXPECT_TRUE(first.getRcText(tn(27)).m_TextStyle.IsEmpty());
    KRV_CRcStyle once, twice;
    trip(first, once);
    EXPECT_EQ(once.getRcText(tn(27)).m_TextStyle, CString(L"Standard"));
    trip(once, twice);
    // The second copy is compared with the first copy, not with the style read from the old
    // record: the first trip may change names, for example the empty name of text 27 to Standard,
    // and from then on nothing may change.
    for (int i = 0; i < KRV_CRcEnums::kLineCount; ++i)
      EXPECT_EQ(twice.getRcLine(ln(i)).m_Linetype, once.getRcLine(ln(i)).m_Linetype) << "line " << i;
    for (int i = 0; i < KRV_CRcEnums::kTextCount; ++i)
      EXPECT_EQ(twice.getRcText(tn(i)).m_TextStyle, once.getRcText(tn(i)).m_TextStyle) << "text " << i;
  }
}

// The pairs fit a factor of 0.04 with a lower limit of 0.6: 15 gives 0.6, 30 gives 1.2, and 5
// would give 0.2 but is raised to 0.6. Version 1099 is the last one converted; version 1199 above
// reads its 0.8 unchanged.
TEST_F(RcStyleOldTest, MinimumDiameterBelow1100IsConverted)
{
  const struct {
    double stored;
    double read;
  } cases[] = {{15, 0.6}, {30, 1.2}, {5, 0.6}};
  for (const auto& c : cases) {
    KRV_CRcStyle s;
    OldValues values;
    values.minDiameter = c.stored;
    ASSERT_EQ(readOld(s, 1099, values), Acad::eOk);
    EXPECT_DOUBLE_EQ(s.getMinDiameter(), c.read) << c.stored;
  }
}

// With 2 stored the style still offers 5 arrangements, and the added ones are not custom and hold
// zero vectors. With 7 stored all are kept. The last stored index is checked because a count that
// is off by one shows there first.
TEST_F(RcStyleOldTest, ArrangementsAreAtLeastFive)
{
  for (int stored : {2, 7}) {
    KRV_CRcStyle s;
    OldValues values;
    values.arrangements = stored;
    ASSERT_EQ(readOld(s, 1200, values), Acad::eOk);
    ASSERT_EQ(s.customArrangementCount(), std::max(stored, 5));
    EXPECT_EQ(s.isCustomArranged(stored - 1), 1);
    EXPECT_EQ(s.getCAVector(stored - 1, 4), AcGeVector3d(stored - 1, 4, 1));
    if (stored < 5) {
      EXPECT_EQ(s.isCustomArranged(4), 0);
      EXPECT_EQ(s.getCAVector(4, 0), AcGeVector3d(0, 0, 0));
    }
  }
}

TEST_F(RcStyleOldTest, ExtensionRecordRules)
{
  // A one-byte chunk leaves the members.
  {
    KRV_CRcStyle s;
    OldValues values;
    values.ext = {0x7f};
    ASSERT_EQ(readOld(s, 1200, values), Acad::eOk);
    EXPECT_EQ(s.getLayDistRound(), 0.5);
    EXPECT_EQ(s.getLayingDisplay(), 0);
  }
  // Version 1000 with the old bar-number switch switches the drawing's parameters.
  {
    // The parameter has to start at 0, otherwise the 1 found after the read would prove nothing.
    EXPECT_EQ(KRV_CRcParam::instance(db)->getBarNumberAsDiam(), 0);
    KRV_CRcStyle s;
    KRV_CRcStyle::ExtRecord ext = defaultExt();
    ext.oldBarNumberAsDiam = 1;
    // Version 1000 has no row of its own for the alternating marking, which comes with 1101, so
    // the value is taken from the extension record.
    ext.oldAlternatingMarking = 1;
    ext.LayingDisplay = 3;
    OldValues values;
    values.ext = extBytes(ext);
    ASSERT_EQ(readOld(s, 1000, values), Acad::eOk);
    EXPECT_EQ(KRV_CRcParam::instance(db)->getBarNumberAsDiam(), 1);
    EXPECT_EQ(s.getStVarAlternatingMarking(), 1);
    EXPECT_EQ(s.getLayingDisplay(), 3);
  }
  // Below 800 the diameter sign is the 8-bit one of the extension record.
  {
    KRV_CRcStyle s;
    KRV_CRcStyle::ExtRecord ext = defaultExt();
    // Byte 0xf8 is the letter o with stroke in the Western 8-bit code page, and the read has to
    // widen it to U+00F8. The rest of the array is zero and ends the text after two characters.
    ext.oldDiamSign[0] = static_cast<char>(0xf8);
    ext.oldDiamSign[1] = 'd';
    OldValues values;
    values.ext = extBytes(ext);
    ASSERT_EQ(readOld(s, 799, values), Acad::eOk);
    EXPECT_EQ(s.getDiamSign(), CString(L"\u00f8d"));
  }
}

// A count of -1 makes writeOldRecord file no arrangements while the rows after it stay complete,
// so the failure stems from the count itself. Both formats must refuse it.
TEST_F(RcStyleOldTest, DamagedCountsAndTextsFailTheRead)
{
  {
    KRV_CRcStyle s;
    OldValues values;
    values.arrangements = -1;
    EXPECT_EQ(readOld(s, 1200, values), Acad::eDwgObjectImproperlyRead);
    EXPECT_NE(plat::messageSink().commandLineText().find(L"Kritischer Fehler in Tekoral"), std::wstring::npos);
    KRV_CRcStyle t;
    EXPECT_EQ(readOldDxf(t, 1200, values), Acad::eDwgObjectImproperlyRead);
  }
  {
    KRV_CRcStyle s;
    KRV_CRcStyle::ExtRecord ext = defaultExt();
    // Filling the whole array leaves no terminating zero. Version 799 takes its diameter sign from
    // these bytes and must fail instead of reading past them.
    std::memset(ext.oldDiamSign, 'x', sizeof ext.oldDiamSign);
    OldValues values;
    values.ext = extBytes(ext);
    EXPECT_EQ(readOld(s, 799, values), Acad::eDwgObjectImproperlyRead);
    // The same bytes in a record that no longer uses them are harmless.
    KRV_CRcStyle newer;
    EXPECT_EQ(readOld(newer, 800, values), Acad::eOk);
  }
}

TEST_F(RcStyleOldTest, MissingNamesAreReplacedAndReportedOncePerRun)
{
  KRV_CRcStyle written;
  KRV_CStyleLine missing;
  missing.m_Linetype = L"NOPE";
  for (int i = 0; i < KRV_CRcEnums::kLineCount; ++i) written.setRcLine(ln(i), missing);
  KRV_CStyleLine present;
  present.m_Linetype = L"L3";
  written.setRcLine(ln(5), present);
  plat::MemoryDwgFiler dwg;
  written.dwgOutFields(&dwg);
  dwg.rewind();
  // Clears what writing may have reported, so the search below sees messages of the read alone.
  plat::messageSink().clear();
  KRV_CRcStyle read;
  ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
  EXPECT_EQ(read.getRcLine(ln(0)).m_Linetype, CString(L"ByLayer"));
  EXPECT_EQ(read.getRcLine(ln(5)).m_Linetype, CString(L"L3"));
  EXPECT_EQ(read.getRcLine(ln(6)).m_Linetype, CString(L"ByLayer"));
  // Empty text style names of a fresh style are replaced by the current text style.
  EXPECT_EQ(read.getRcText(tn(0)).m_TextStyle, CString(L"Standard"));
  const std::wstring text = plat::messageSink().commandLineText();
  const std::wstring report = L"Line type not found!\nUse 'NOPE' instead of Line type 'ByLayer'";
  const std::size_t first = text.find(report);
  ASSERT_NE(first, std::wstring::npos) << std::string(text.begin(), text.end());
  // Searching again from the character after the first hit finds a repeated report even directly
  // behind it.
  EXPECT_EQ(text.find(report, first + 1), std::wstring::npos);
  EXPECT_EQ(text.find(L"Textstyle not found"), std::wstring::npos);
}

// Runs 35 versions in both formats. The rows are filed without names, so one row read too many or
// too few shifts what follows; the checks therefore reach from the first entries to the last rows
// and readOld compares the end position.
TEST_F(RcStyleOldTest, EveryStoredVersionIsReadToItsEnd)
{
  // The first and last version of every range in which the record changed.
  const int versions[] = {100, 101, 103, 104, 108, 109, 113, 114, 115, 116, 117,  199,  200,  201,  399, 400, 401,
                          599, 600, 699, 700, 703, 704, 710, 711, 799, 800, 899, 900, 999, 1000, 1099, 1100, 1101, 1199};
  for (int v : versions) {
    for (int format = 0; format < 2; ++format) {
      SCOPED_TRACE(testing::Message() << "version " << v << (format == 0 ? " DWG" : " DXF"));
      KRV_CRcStyle s;
      ASSERT_EQ(format == 0 ? readOld(s, v) : readOldDxf(s, v), Acad::eOk);
      const OldLayout layout = layoutOf(v);
      for (int i : layout.lines) {
        // An index of -1 marks the old S2 line or a dropped text, which have no place in the
        // present arrays.
        if (i < 0) continue;
        expectLine(s, i, i);
        // Line weights are filed from version 200 on, those of texts from 401 on. Version 400 is
        // therefore a case where lines have a stored weight and texts still take the default.
        EXPECT_EQ(s.getRcLine(ln(i)).m_LineWeight, v >= 200 ? i : AcDb::kLnWtByLwDefault) << i;
      }
      for (int i : layout.texts) {
        if (i < 0) continue;
        // Texts 4 and 25 are copies below 900.
        if (v < 900 && i == 4) continue;
        expectText(s, i, i);
        EXPECT_EQ(s.getRcText(tn(i)).m_LineWeight, v >= 401 ? i : AcDb::kLnWtByLwDefault) << i;
      }
      // The last rows of each version are where a wrong count shows.
      EXPECT_EQ(s.getVEText(), CString(v >= 101 ? L"VE1" : L"VE"));
      EXPECT_EQ(s.getVELapLText(), CString(L"LAP1"));
      EXPECT_EQ(s.getCappedGap(), v >= 400 ? 0.07 : 0.05);
      // Versions up to 108 file a 1 at this place that has to be read and dropped. The switch must
      // stay off for them although the stored value is on.
      EXPECT_EQ(s.getWipeOut4Text(), v >= 900);
      EXPECT_EQ(s.getSumDemerge(), v >= 600 ? 1 : 0);
      // The scale row is filed only when the Always switch is 0, as it is in the default values.
      EXPECT_EQ(s.getFromScale(), 50.0);
      EXPECT_EQ(s.customArrangementCount(), 5);
      EXPECT_EQ(s.isCustomArranged(0), v >= 201 ? 1 : 0);
      // Older versions take the sign from the extension record, which is empty here, so there is
      // no DIAM to expect.
      if (v >= 800) {
        EXPECT_EQ(s.getDiamSign(), CString(L"DIAM"));
      }
    }
  }
}

// Compares bytes, not members, so a value lost or reordered in any row shows up. The record goes
// through DWG, from DXF to DWG, and from DWG through DXF back to DWG, and has to come out
// identical each time.
TEST_F(RcStyleOldTest, CurrentRecordIsWrittenBackAsItWasRead)
{
  KRV_CRcStyle::ExtRecord ext = defaultExt();
  ext.LayDistRound = 0.75;
  // Three bytes copy the terminating zero as well. Version 1200 takes its sign from a row of its
  // own, yet these old bytes must survive the trip.
  std::memcpy(ext.oldDiamSign, "ab", 3);
  ext.SumDemergeAsAddText = 1;
  ext.oldAlternatingMarking = 1;
  ext.LayingDisplay = 2;
  // The scale row is present for 0 and absent for 1, so both shapes of the record are covered.
  for (int always : {0, 1}) {
    SCOPED_TRACE(always);
    OldValues values;
    values.always = always;
    // Six is above the minimum of five, so a reader or writer with a fixed count of five would
    // change the bytes.
    values.arrangements = 6;
    values.ext = extBytes(ext);
    plat::MemoryDwgFiler stored;
    KRV_CRcStyle base;
    base.AcDbObject::dwgOutFields(&stored);
    writeOldRecord(stored, 1200, values);
    stored.rewind();
    const std::vector<std::uint8_t> storedBytes = stored.stream().bytes();

    const auto dwgBytes = [](const KRV_CRcStyle& style) {
      plat::MemoryDwgFiler out;
      EXPECT_EQ(style.dwgOutFields(&out), Acad::eOk);
      return out.stream().bytes();
    };
    KRV_CRcStyle fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&stored), Acad::eOk);
    EXPECT_EQ(dwgBytes(fromDwg), storedBytes);

    KRV_CRcStyle fromDxf;
    ASSERT_EQ(readOldDxf(fromDxf, 1200, values), Acad::eOk);
    EXPECT_EQ(dwgBytes(fromDxf), storedBytes);

    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(fromDwg.dxfOutFields(&dxf), Acad::eOk);
    dxf.rewindFiler();
    KRV_CRcStyle throughDxf;
    ASSERT_EQ(throughDxf.dxfInFields(&dxf), Acad::eOk);
    EXPECT_EQ(dxf.position(), dxf.items().size());
    EXPECT_EQ(dwgBytes(throughDxf), storedBytes);
  }
}

// The current style's name has two bars, and all up to the last one is cut: PLAN|SITE|Labels
// becomes Labels.
TEST_F(RcStyleOldTest, MissingTextStylesTakeTheCurrentOneWithoutItsReferencePrefix)
{
  AcDbTextStyleTable* styles = nullptr;
  ASSERT_EQ(db->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
  auto* record = new AcDbTextStyleTableRecord();
  record->setName(L"PLAN|SITE|Labels");
  AcDbObjectId current;
  // This form of add returns the object id, which setTextstyle needs after record and table are
  // closed.
  styles->add(current, record);
  record->close();
  styles->close();
  ASSERT_EQ(db->setTextstyle(current), Acad::eOk);

  const KRV_CRcStyle written;  // its text entries name no style
  plat::MemoryDwgFiler dwg;
  written.dwgOutFields(&dwg);
  dwg.rewind();
  KRV_CRcStyle read;
  ASSERT_EQ(read.dwgInFields(&dwg), Acad::eOk);
  for (int i = 0; i < KRV_CRcEnums::kTextCount; ++i) EXPECT_EQ(read.getRcText(tn(i)).m_TextStyle, CString(L"Labels")) << i;
  // An empty name repeats the empty last name of the run: nothing is reported.
  EXPECT_EQ(plat::messageSink().commandLineText().find(L"Textstyle not found"), std::wstring::npos);
}
