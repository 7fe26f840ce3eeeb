// The switches of the parameters' extension record at their filed bytes, and
// the application texts of DXF records.
#include "RcParamTestSupport.h"

#include "ap/messagesink.h"
#include "filer/dxfitem.h"
#include "krv_regkeys.h"
#include "win/messagebox.h"

#include <cstring>
#include <vector>

namespace {

// The 144 filed bytes of the extension record, set by byte position.
struct ExtBytes {
  // Holds the expected or forged record image; a position that none of the setters below touches
  // keeps the constructor's fill value.
  std::vector<std::uint8_t> bytes;

  // The fill shows up in the gaps between the values, for example bytes 0 to 3 and 36 to 39, so
  // one helper serves both for dirty input and for a zeroed expectation.
  explicit ExtBytes(std::uint8_t fill) : bytes(144, fill) {}
  // Copies by memcpy, so the position needs no alignment, and returns the object so that calls can
  // be chained. The caller keeps the position plus the value's size within 144 bytes.
  ExtBytes& int32(std::size_t at, Adesk::Int32 v)
  {
    std::memcpy(&bytes[at], &v, sizeof v);
    return *this;
  }
  ExtBytes& real(std::size_t at, double v)
  {
    std::memcpy(&bytes[at], &v, sizeof v);
    return *this;
  }
  // The values of a fresh object.
  ExtBytes& defaults()
  {
    // Seven consecutive integers from byte 8: the last, with i = 6, lands at byte 32 and ends at
    // 35. The double that follows starts at 40, which leaves 36 to 39 as a gap.
    const Adesk::Int32 loLue[] = {1, 1, 2, 2, 1, 3, 1};
    for (std::size_t i = 0; i < 7; ++i) int32(8 + 4 * i, loLue[i]);
    real(40, 1.0);
    for (std::size_t at : {4, 48, 64, 72, 80, 104, 112}) int32(at, 0);
    for (std::size_t at : {56, 88, 120, 128}) int32(at, 1);
    return real(136, 0.01);
  }
};

class RcParamAccessTest : public RcParamDbTest {
protected:
  // The DXF record of the parameters.
  std::vector<plat::DxfItem> dxfRecord()
  {
    // Goes through the real DXF writer, so the returned items have the order and group codes the
    // reader expects, and a test can alter a single item before reading them back.
    plat::MemoryDxfFiler out;
    EXPECT_EQ(params()->dxfOutFields(&out), Acad::eOk);
    return out.items();
  }

  // Returns a reference into the caller's vector so that a test can overwrite the chunk in place.
  // Binary items of another length are passed over.
  static plat::DxfItem& chunkItem(std::vector<plat::DxfItem>& items)
  {
    for (plat::DxfItem& item : items)
      if (item.code == 310 && item.value.binary.size() == 144) return item;
    ADD_FAILURE() << "no extension record";
    // Reached only after the failure has been recorded; it needs a vector that is not empty.
    return items.back();
  }

  Acad::ErrorStatus readDxf(const std::vector<plat::DxfItem>& items)
  {
    // A new filer for each reading, so the position left by an earlier one has no influence.
    plat::MemoryDxfFiler in;
    in.setItems(items);
    return params()->dxfInFields(&in);
  }

  static bool hasText(const std::vector<plat::DxfItem>& items, const wchar_t* text)
  {
    // Compares whole texts under group code 1; a text that merely contains the wanted one does not
    // count.
    for (const plat::DxfItem& item : items)
      if (item.code == 1 && item.value.string == text) return true;
    return false;
  }
};

}  // namespace

TEST_F(RcParamAccessTest, ExtensionSwitchesAreReadFromTheirBytesAndReservedBytesWrittenAsZero)
{
  // Builds the same switch values over a chosen fill. Nearly every field gets a number of its own,
  // so two getters that read each other's bytes would fail the test.
  auto stored = [](std::uint8_t reserved) {
    ExtBytes b(reserved);
    b.int32(4, 11);
    // Gives 21 at byte 8 up to 27 at byte 32.
    for (std::size_t i = 0; i < 7; ++i) b.int32(8 + 4 * i, static_cast<Adesk::Int32>(21 + i));
    b.real(40, 2.5).int32(48, 31).int32(56, 41).int32(64, 51).int32(72, 61).int32(80, 71).int32(88, 81);
    return b.int32(104, 91).int32(112, 101).int32(120, 111).int32(128, 121).real(136, 0.25);
  };
  std::vector<plat::DxfItem> items = dxfRecord();
  // The gaps hold 0xEE in the input, which makes it visible below whether they are carried through
  // or cleared.
  chunkItem(items).value.binary = stored(0xEE).bytes;
  ASSERT_EQ(readDxf(items), Acad::eOk);

  const KRV_CRcParam* p = params();
  EXPECT_EQ(p->getArrowUpdate(), 11);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(p->getLoLue().m_Values[i], 21 + i) << i;
  EXPECT_EQ(p->getLoLue().m_Factor, 2.5);
  EXPECT_EQ(p->getS1NewCount(), 31);
  EXPECT_EQ(p->getDispBV3Diam0(), 41);
  EXPECT_EQ(p->getNoExtractPlot(), 51);
  EXPECT_EQ(p->getUseAxisLength(), 61);
  EXPECT_EQ(p->get152Display(), 71);
  EXPECT_EQ(p->getOldTBAlign(), 81);
  EXPECT_EQ(p->getLLUnderTB(), 91);
  EXPECT_EQ(p->getVEOptimizeNew(), 101);
  EXPECT_EQ(p->getRegenRaster(), 111);
  EXPECT_EQ(p->getHookLenInCM(), 121);
  EXPECT_EQ(p->getStVarTolLengthInM(), 0.25);

  // Written again from the object just read: the switches must come back unchanged, while the gaps
  // must be 0 instead of 0xEE.
  std::vector<plat::DxfItem> again = dxfRecord();
  EXPECT_EQ(chunkItem(again).value.binary, stored(0).bytes);
}

TEST_F(RcParamAccessTest, ExtensionSettersFileTheirBytes)
{
  std::vector<plat::DxfItem> items = dxfRecord();
  // Pins the starting state first, so that the differences checked at the end come from the
  // setters alone.
  EXPECT_EQ(chunkItem(items).value.binary, ExtBytes(0).defaults().bytes);

  KRV_CRcParam* p = params();
  p->setArrowUpdate(11);
  // Takes no argument; the expected record has 1 at byte 48, where a fresh object files 0.
  // setVEOptimizeNew() does the same at byte 112.
  p->setS1NewCount();
  p->setDispBV3Diam0(41);
  p->set152Display(71);
  p->setOldTBAlign(81);
  p->setLLUnderTB(91);
  p->setVEOptimizeNew();
  p->setRegenRaster(111);
  p->setHookLenInCM(121);
  p->setStVarTolLengthInM(0.25);
  items = dxfRecord();
  ExtBytes expected(0);
  // Only the fields set above differ from the defaults. The seven integers, the factor at byte 40
  // and the switches at 64 and 72 must keep their starting values.
  expected.defaults().int32(4, 11).int32(48, 1).int32(56, 41).int32(80, 71).int32(88, 81).int32(104, 91);
  expected.int32(112, 1).int32(120, 111).int32(128, 121).real(136, 0.25);
  EXPECT_EQ(chunkItem(items).value.binary, expected.bytes);
}

TEST_F(RcParamAccessTest, DxfRecordWithoutTextsLeavesNone)
{
  // A current record with one application text.
  std::vector<plat::DxfItem> items = dxfRecord();
  ASSERT_TRUE(insertApplicationText(items, L"application text"));
  ASSERT_EQ(readDxf(items), Acad::eOk);
  // Proves that the text really reached the object; without this the final check would also pass
  // if it had never been stored.
  ASSERT_TRUE(hasText(dxfRecord(), L"application text"));

  // A record of version 112 carries no texts.
  plat::MemoryDxfFiler old;
  old.writeInt32(AcDb::kDxfInt32, 112);
  // The same number closes the record further down.
  old.writeInt32(AcDb::kDxfInt32, 12345663);
  old.writeInt16(AcDb::kDxfInt16, 1);
  old.writeInt16(AcDb::kDxfInt16, 0);
  // Eight texts instead of six: records up to version 115 carry two more, which the reader has to
  // consume to stay in step.
  for (const wchar_t* t : {L"P", L"7", L"", L".", L"1", L"", L"dropped", L"dropped"})
    old.writeString(AcDb::kDxfText, t);
  // The last of these, 0.2, is what getRndLimit() returns below. There is no maximum bar length
  // here, as records hold one only from version 114 on.
  for (double v : {4.0, 2.0, 1.5, 1.25, 0.75, 0.2}) old.writeDouble(AcDb::kDxfReal, v);
  old.writeBoolean(AcDb::kDxfBool, 0);  // dropped
  old.writeBoolean(AcDb::kDxfBool, 0);  // bar-count rule: draw all, then three counts
  for (Adesk::Int32 v : {3, 4, 5}) old.writeInt32(AcDb::kDxfInt32, v);
  // A chunk of one byte, far shorter than the current 144; the buffer is the local variable below.
  ads_binary chunk{1, nullptr};
  char byte = 0;
  chunk.buf = &byte;
  old.writeBChunk(AcDb::kDxfBinaryChunk, chunk);
  old.writeInt32(AcDb::kDxfInt32, 12345663);
  old.rewindFiler();
  ASSERT_EQ(params()->dxfInFields(&old), Acad::eOk);
  // A reader that skips or invents a field for this version would stop at another position, even
  // if it reported success.
  EXPECT_EQ(old.position(), old.items().size());

  EXPECT_EQ(params()->getPrefix(), CString(L"P"));
  EXPECT_EQ(params()->getRndLimit(), 0.2);
  // Not in the record, so this is the value the reader falls back to.
  EXPECT_EQ(params()->getMaxBarLength(), 18.0);
  // This is 3.141592653589793 less 0.785398163. It differs from three quarters of pi in the tenth
  // decimal, and the comparison is exact, so the digits must stay as they are.
  EXPECT_EQ(params()->getHookAngle(), 2.356194490589793);
  const KRV_CRcParam::BarsDispl rule = params()->getNrBarsDispl(KRV_CRcEnums::kArrow);
  EXPECT_EQ(rule.drawAllBars, 0);
  // The third of the counts 3, 4 and 5 written above.
  EXPECT_EQ(rule.nrBarsDispl[2], 5);
  EXPECT_FALSE(hasText(dxfRecord(), L"application text"));
}

namespace {

// A DXF record of version 1099 as that module wrote it, with the
// whole-number-of-pieces setting of distribution bars switched on.
void writeVersion1099(plat::MemoryDxfFiler& f)
{
  // These helpers tie each kind of value to its group code, so the body reads as the plain
  // sequence of fields. That sequence is the format: moving a line shifts every later value.
  auto int16 = [&f](int v) { f.writeInt16(AcDb::kDxfInt16, static_cast<Adesk::Int16>(v)); };
  auto flag = [&f](int v) { f.writeBoolean(AcDb::kDxfBool, v); };
  auto real = [&f](double v) { f.writeDouble(AcDb::kDxfReal, v); };
  auto text = [&f](const wchar_t* v) { f.writeString(AcDb::kDxfText, v); };
  f.writeInt32(AcDb::kDxfInt32, 1099);
  f.writeInt32(AcDb::kDxfInt32, 12345663);
  int16(0);
  int16(0);
  for (const wchar_t* t : {L"P", L"1", L"", L".", L"1", L""}) text(t);
  // Eleven reals; the tenth, 18.0, is the maximum bar length and the eleventh, 0.5, is the amount
  // taken off pi for the hook angle.
  for (double v : {1.0, 0.5, 5.0, 1.0, 1.0, 1.0, 1.0, 0.5, 0.1, 18.0, 0.5}) real(v);
  for (int v : {1, 2, 2, 2, 0}) int16(v);  // bar-count rule
  flag(0);                                 // length at the barmark; no stages in 1000 to 1099
  text(L"Stage:");
  real(4.0);
  real(3.0);
  int16(0);
  text(L"GRID");
  // The nested object writes its own fields with default values, so they stay in step with its
  // class.
  KRV_CLoLue1045().dxfOutFields(&f);
  int16(1);
  for (int v : {1, 1, 1, 0, 0, 1}) int16(v);
  KRV_CSTLIinDWG().dxfOutFields(&f);
  int16(0);  // no texts
  int16(0);
  flag(1);
  flag(0);
  real(0.0);
  text(L"lfdm");
  // The setting that triggers the display notice; it is read back as getCPRM_VE_UseNr() equal to
  // 1.
  flag(1);  // whole number of pieces
  flag(0);
  real(33.0);  // addition
  for (int v : {1, 0, 0, 0, 0, 1, 1, 0, 1, 1}) flag(v);  // up to the new rounding mode
  KRV_CRcParam::ExtRecord ext;
  ads_binary chunk{static_cast<short>(sizeof ext), reinterpret_cast<char*>(&ext)};
  f.writeBChunk(AcDb::kDxfBinaryChunk, chunk);
  f.writeInt32(AcDb::kDxfInt32, 12345663);
  // Leaves the filer at its first item, ready for dxfInFields().
  f.rewindFiler();
}

// Picks the notice out by a phrase of its text, because other dialogs, such as the one about older
// versions, arrive in the same sink.
int displayChangedNotices()
{
  int n = 0;
  for (const auto& m : plat::messageSink().messages())
    if (m.kind == plat::MessageKind::Dialog && m.text.find(L"Ganze St\u00fcckzahl") != std::wstring::npos) ++n;
  return n;
}

}  // namespace

TEST_F(RcParamAccessTest, DxfRecordOf1099ShowsTheDisplayNoticeOncePerDrawing)
{
  plat::messageSink().clear();
  AcDbDatabase* other = new AcDbDatabase(true, true);
  // The first drawing is read twice and the second once: three readings, but two notices if each
  // drawing is warned a single time.
  for (AcDbDatabase* drawing : {db, db, other}) {
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    plat::MemoryDxfFiler f;
    writeVersion1099(f);
    KRV_CRcParam* p = KRV_CRcParam::instanceNc(drawing);
    ASSERT_EQ(p->dxfInFields(&f), Acad::eOk);
    EXPECT_EQ(f.position(), f.items().size());
    EXPECT_EQ(p->getCPRM_VE_UseNr(), 1);
    EXPECT_EQ(p->getCPRMAddition(), 33.0);
    EXPECT_EQ(p->getExactIsoNorm(), 1);
    EXPECT_TRUE(p->getNewLengthRoundMode());
    EXPECT_EQ(p->getHookLenInputExtension(), 0);
    EXPECT_TRUE(p->useUpperCaseForPartLength());
  }
  EXPECT_EQ(displayChangedNotices(), 2);
  // The working database is switched back first, so that it does not refer to a drawing that has
  // been destroyed.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
}

TEST_F(RcParamAccessTest, TickingTheDisplayNoticeAwayKeepsItFromLaterDrawings)
{
  const CString key = L"SOFTWARE\\Korvalis\\2014\\CAD\\20.1_x64\\";
  // Registry values outlive the process; one left by an earlier run would suppress a dialog and
  // upset the order of the scripted answers.
  krv_delKey(HKEY_CURRENT_USER, key, L"DISPLAY_CHANGED_WARNING");
  krv_delKey(HKEY_CURRENT_USER, key, L"NEW_VERSION_WARNING");
  plat::messageSink().clear();
  // The older-version notice comes first; the user ticks the option of the
  // display notice.
  plat::messageSink().scriptAnswer(IDOK, false);
  // Answers are matched to dialogs by order, so this one, with the option ticked, has to be the
  // second.
  plat::messageSink().scriptAnswer(IDOK, true);
  AcDbDatabase* other = new AcDbDatabase(true, true);
  for (AcDbDatabase* drawing : {db, other}) {
    acdbHostApplicationServices()->setWorkingDatabase(drawing);
    plat::MemoryDxfFiler f;
    writeVersion1099(f);
    ASSERT_EQ(KRV_CRcParam::instanceNc(drawing)->dxfInFields(&f), Acad::eOk);
  }
  // The second drawing has not been warned yet, so its silence can only come from the stored
  // choice.
  EXPECT_EQ(displayChangedNotices(), 1);
  // Starts at 0 so that the 1 expected below has to come from the registry.
  int stored = 0;
  krv_readKey(stored, L"DISPLAY_CHANGED_WARNING", key, HKEY_CURRENT_USER);
  EXPECT_EQ(stored, 1);
  // Removed again, since the stored choice would silence the notice in later tests and runs.
  krv_delKey(HKEY_CURRENT_USER, key, L"DISPLAY_CHANGED_WARNING");
  krv_delKey(HKEY_CURRENT_USER, key, L"NEW_VERSION_WARNING");
  plat::messageSink().clear();
  acdbHostApplicationServices()->setWorkingDatabase(db);
  destroyDatabase(other);
}
