// Filing of the bar-end pair through the DWG and DXF filers, the factory of
// ends by class name, and the editing of one end: hooks flipped, ends
// removed, couplers added and changed, hook numberings converted.
#include "KRV_CBarEndDef.h"
#include "KRV_CButtBarEnd.h"
#include "KRV_CCouplerBarEnd.h"
#include "KRV_CHookBarEnd.h"
#include "KRV_CouplerData.h"
#include "RcParamTestSupport.h"

#include "../../../base/dbx/tests/AssertionRecorder.h"
#include "../../../base/dbx/tests/TableRecordSupport.h"

#include "db/dbsymtb.h"

#include <typeinfo>

namespace {

using E = KRV_CBarEnd;

// Takes over both ends, so the caller's pointers are empty afterwards. A test that still needs an
// end for comparison has to pass a clone.
KRV_CBarEndDefAcad pair(std::unique_ptr<KRV_CBarEnd> start, std::unique_ptr<KRV_CBarEnd> end)
{
  KRV_CBarEndDefAcad def;
  def.setStart(std::move(start));
  def.setEnd(std::move(end));
  return def;
}

// Writes the pair to a DWG filer and reads it back into a pair that starts
// with two hooks.
KRV_CBarEndDefAcad dwgRoundTrip(const KRV_CBarEndDefAcad& written, int version = 1200)
{
  plat::MemoryDwgFiler filer;
  EXPECT_EQ(written.dwgOutFields(&filer), Acad::eOk);
  filer.rewind();
  // The target holds hooks that differ from what the tests write, so an end that was not replaced
  // by the reading would show up in the comparison.
  KRV_CBarEndDefAcad read = pair(std::make_unique<KRV_CAngleHookBarEnd>(E::kRight, 3.0),
                                 std::make_unique<KRV_CAngleHookBarEnd>(E::kRight, 3.0));
  // The version goes to the reader alone; writing takes none. Callers use it to read the same data
  // as different versions.
  EXPECT_EQ(read.dwgInFields(&filer, version), Acad::eOk);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  return read;
}

KRV_CBarEndDefAcad dxfRoundTrip(const KRV_CBarEndDefAcad& written)
{
  plat::MemoryDxfFiler filer;
  EXPECT_EQ(written.dxfOutFields(&filer), Acad::eOk);
  filer.rewindFiler();
  // Unlike the DWG variant this one reads into a default pair, so a butt end that was skipped
  // would go unnoticed here.
  KRV_CBarEndDefAcad read;
  EXPECT_EQ(read.dxfInFields(&filer, 1200), Acad::eOk);
  return read;
}

class BarEndDefFileTest : public RcParamDbTest {
protected:
  AcDbObjectId addBlock(const wchar_t* name)
  {
    return krvtest::addTableRecord<AcDbBlockTableRecord>(db, &AcDbDatabase::getBlockTable, name);
  }

  // Tests look at the recorded assertions through the static raised(), which is why this member is
  // not mentioned by name in them. Expected assertions have to be cleared before a later check for
  // an empty list.
  AssertionRecorder asserts;
};

}  // namespace

TEST_F(BarEndDefFileTest, TwoButtEndsAreTwoNames)
{
  const KRV_CBarEndDefAcad butts;
  plat::MemoryDxfFiler filer;
  butts.dxfOutFields(&filer);
  // A butt end has no fields of its own, so its class name is all that is written: one item of
  // code 300 per end.
  ASSERT_EQ(filer.items().size(), 2u);
  for (const auto& item : filer.items()) EXPECT_EQ(item.code, 300);
  for (const int version : {1102, 1200}) {
    const KRV_CBarEndDefAcad read = dwgRoundTrip(butts, version);
    EXPECT_TRUE(read == butts) << version;
    EXPECT_EQ(read.getStart().classname(), "KRV_CButtBarEnd");
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BarEndDefFileTest, EveryEndClassComesBackWithItsFields)
{
  // Each hook gets a different length, and the coupler texts differ too, so a mix-up between
  // classes or fields cannot pass by chance.
  const std::unique_ptr<KRV_CBarEnd> ends[] = {
      std::make_unique<KRV_CButtBarEnd>(),
      std::make_unique<KRV_CStandardHookBarEnd>(E::kRight, 11.0),
      std::make_unique<KRV_CAngleHookBarEnd>(E::kLeft, 12.0),
      std::make_unique<KRV_C180HookBarEnd>(E::kRight, 13.0),
      std::make_unique<KRV_CParallelHookBarEnd>(E::kLeft, 14.0, 3),
      std::make_unique<KRV_CThreadBarEnd>(L"G", L"16", L"x", true, L"KRV_COUPLER_THREAD"),
      std::make_unique<KRV_CCollarBarEnd>(L"M", L"20", L"", false, L"KRV_COUPLER_COLLAR"),
      std::make_unique<KRV_CAnchorNutBarEnd>(L"A", L"25", L"y", true, L"KRV_COUPLER_NUT"),
  };
  for (const auto& start : ends) {
    // The start is cloned because the original is compared later. The end is always a hook with
    // fields of its own: if the start read one field too many or too few, the end would be read
    // from the wrong place and fail as well.
    const KRV_CBarEndDefAcad written = pair(start->clone(), std::make_unique<KRV_CParallelHookBarEnd>(E::kRight, 9, 2));
    for (const KRV_CBarEndDefAcad& read : {dwgRoundTrip(written), dxfRoundTrip(written)}) {
      // typeid on a reference gives the dynamic type, so this requires exactly the same class, not
      // merely a related one.
      EXPECT_EQ(typeid(read.getStart()), typeid(*start)) << start->classname();
      EXPECT_TRUE(read.getStart() == *start) << start->classname();
      EXPECT_TRUE(read.getEnd() == written.getEnd()) << start->classname();
      std::wstring a, b, t;
      bool leader = false;
      // Extra text and leader are compared separately, on top of the equality check. For ends that
      // are not couplers the two calls just have to agree with each other.
      read.getStart().couplerParameters(a, b, t, leader);
      std::wstring ea, eb, et;
      bool eleader = false;
      start->couplerParameters(ea, eb, et, eleader);
      EXPECT_EQ(t, et);
      EXPECT_EQ(leader, eleader);
    }
  }
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BarEndDefFileTest, AButtNameGivesAPlainButtWhateverEndWasHeld)
{
  // An end of a class below the butt end is not a butt end to keep.
  struct MarkedButt : KRV_CButtBarEnd {
    std::string classname() const override { return "MarkedButt"; }
  };
  // The derived end sits at the start and a plain butt end at the end, so one read covers both
  // replacing an end and meeting one that already fits.
  KRV_CBarEndDefAcad read = pair(std::make_unique<MarkedButt>(), std::make_unique<KRV_CButtBarEnd>());
  plat::MemoryDxfFiler filer;
  KRV_CBarEndDefAcad().dxfOutFields(&filer);
  filer.rewindFiler();
  EXPECT_EQ(read.dxfInFields(&filer, 1200), Acad::eOk);
  // The exact type is checked because a cast to the butt end class would also succeed for the
  // derived class.
  EXPECT_EQ(typeid(read.getStart()), typeid(KRV_CButtBarEnd));
  EXPECT_EQ(typeid(read.getEnd()), typeid(KRV_CButtBarEnd));
  EXPECT_TRUE(read == KRV_CBarEndDefAcad());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BarEndDefFileTest, A180HookIsReadFromItsNameSideAndLength)
{
  plat::MemoryDwgFiler filer;
  // Written by hand to pin down the stored order: class name, side as a 32-bit integer, length,
  // then the name of the other end. A change in the reader alone or in reader and writer together
  // would break this test, while a round trip would miss the latter.
  filer.writeString(L"KRV_C180HookBarEnd");
  filer.writeInt32(1);
  filer.writeDouble(17.5);
  filer.writeString(L"KRV_CButtBarEnd");
  filer.rewind();
  KRV_CBarEndDefAcad read;
  read.dwgInFields(&filer, 1150);
  EXPECT_EQ(read.getStart().hookType(), E::k180Hook);
  // Both variables start with values other than the expected ones, so the results must come from
  // the end. The stored side 1 is kRight.
  E::HookDir dir = E::kLeft;
  double length = 0.0;
  read.getStart().hookParameters(dir, length);
  EXPECT_EQ(dir, E::kRight);
  EXPECT_EQ(length, 17.5);
  EXPECT_TRUE(read.getEnd().isFree());
}

TEST_F(BarEndDefFileTest, UnknownAndEmptyNamesLeaveTheEndMissing)
{
  plat::MemoryDwgFiler filer;
  // The start gets the empty name and the end gets the name of the base class, for which no end is
  // created.
  filer.writeString(L"");
  filer.writeString(L"KRV_CBarEnd");
  filer.rewind();
  KRV_CBarEndDefAcad read;
  read.dwgInFields(&filer, 1200);
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"0 == 1");
  // Cleared so that the list checked further down holds just what the missing ends cause.
  AssertionRecorder::raised().clear();

  // Missing ends are written as empty names.
  plat::MemoryDxfFiler out;
  read.dxfOutFields(&out);
  // Still two items: a missing end keeps its place, so the second name cannot be taken for the
  // start's.
  ASSERT_EQ(out.items().size(), 2u);
  EXPECT_EQ(std::wstring(out.items()[0].value.string), L"");

  // The pair's operations report the missing ends and leave them out.
  EXPECT_FALSE(read.hasHooks());
  // Each end takes up two characters, and a missing one is shown as two dashes.
  EXPECT_EQ(read.getSTLIStr(false), "----");
  EXPECT_EQ(read.numberOfDims(KRV_CDimSpecStartEnd()), 0u);
  std::vector<std::wstring> expressions;
  for (const auto& a : AssertionRecorder::raised()) expressions.push_back(a.expression);
  // The list is in the order raised and covers everything since the clear, DXF writing included:
  // two checks of the pair as a whole, then one for each end.
  EXPECT_EQ(expressions, (std::vector<std::wstring>{L"m_start.get() != NULL && m_end.get() != NULL",
                                                    L"m_start.get() != NULL && m_end.get() != NULL",
                                                    L"m_start.get() != NULL", L"m_end.get() != NULL"}));

  // An edit installs a new end.
  KRV_CBarEndDefAcad::removeBarEndElement(read, true);
  KRV_CBarEndDefAcad::removeBarEndElement(read, false);
  // Drops whatever the two removals may have raised, so the last check is about comparing the
  // repaired pair alone.
  AssertionRecorder::raised().clear();
  EXPECT_TRUE(read == KRV_CBarEndDefAcad());
  EXPECT_TRUE(AssertionRecorder::raised().empty());
}

TEST_F(BarEndDefFileTest, FlipAndRemove)
{
  KRV_CBarEndDefAcad def = pair(std::make_unique<KRV_CAngleHookBarEnd>(E::kLeft, 10.0),
                                std::make_unique<KRV_CThreadBarEnd>(L"G", L"16", L"", false, L"B"));
  // The start was built as a left hook and reads "LR" after the flip. The same call on the coupler
  // leaves it a coupler, shown as two dashes.
  KRV_CBarEndDefAcad::flipHook(def, true);
  KRV_CBarEndDefAcad::flipHook(def, false);
  EXPECT_EQ(def.getSTLIStr(false), "LR--");
  EXPECT_TRUE(def.getEnd().isCoupler());
  // Removing means putting a butt end in place, so the pair never has a gap afterwards. The start
  // is still hooked at this point.
  KRV_CBarEndDefAcad::removeBarEndElement(def, false);
  EXPECT_TRUE(def.getEnd().isFree());
  KRV_CBarEndDefAcad::removeBarEndElement(def, true);
  EXPECT_TRUE(def == KRV_CBarEndDefAcad());
}

TEST_F(BarEndDefFileTest, CouplersNeedTheirSymbolBlock)
{
  KRV_CBarEndDefAcad def;
  // The arguments are type, left text, right text, extra text and leader flag; they are read back
  // in this order below.
  const CouplerData thread(E::kThread, L"G", L"16", L"extra", true);
  // No block "KRV_COUPLER_THREAD" and no companion application: a butt end.
  KRV_CBarEndDefAcad::addCoupler(def, true, thread, db);
  EXPECT_TRUE(def.getStart().isFree());

  addBlock(L"KRV_COUPLER_THREAD");
  addBlock(L"KRV_COUPLER_NUT");
  // A hook is put there first to show that adding a coupler replaces whatever the end was. The
  // block now exists, so the same data that gave a butt end before gives a coupler.
  def.setEnd(std::make_unique<KRV_CAngleHookBarEnd>(E::kLeft, 10.0));
  KRV_CBarEndDefAcad::addCoupler(def, false, thread, db);
  ASSERT_EQ(def.getEnd().couplerType(), E::kThread);
  // The block name is not taken from the caller's data but follows from the coupler type. The cast
  // would throw on any other kind of end, so the ASSERT before it has to come first.
  EXPECT_EQ(dynamic_cast<const KRV_CCouplerBarEnd&>(def.getEnd()).blockName(), L"KRV_COUPLER_THREAD");
  const CouplerData read = KRV_CBarEndDefAcad::getCouplerData(def, false);
  EXPECT_EQ(read.type, E::kThread);
  EXPECT_EQ(read.descriptionLeft, L"G");
  EXPECT_EQ(read.descriptionRight, L"16");
  EXPECT_EQ(read.extraText, L"extra");
  EXPECT_TRUE(read.showLeader);
  // The start is still a butt end; asking it for coupler data gives the empty record with no type.
  const CouplerData none = KRV_CBarEndDefAcad::getCouplerData(def, true);
  EXPECT_EQ(none.type, E::kNoCoupler);
  EXPECT_TRUE(none.descriptionLeft.empty() && none.extraText.empty() && !none.showLeader);

  // Changing touches couplers only.
  const CouplerData nut(E::kAnchorNut, L"A", L"12", L"", false);
  // The start is no coupler, so it stays a butt end although the block for the nut exists. Turning
  // it into a coupler takes addCoupler.
  KRV_CBarEndDefAcad::changeCoupler(def, true, nut, db);
  EXPECT_TRUE(def.getStart().isFree());
  KRV_CBarEndDefAcad::changeCoupler(def, false, nut, db);
  EXPECT_EQ(def.getEnd().couplerType(), E::kAnchorNut);
  // A coupler of no type is a butt end.
  KRV_CBarEndDefAcad::changeCoupler(def, false, CouplerData(), db);
  EXPECT_TRUE(def.getEnd().isFree());
}

TEST_F(BarEndDefFileTest, HookNumberingsSwapParallelAndHalfTurn)
{
  // Values 0 to 2 are the same in both numberings, 3 and 4 change places. The swap is its own
  // inverse, so one table serves both directions: 3 becomes 4, and 4 becomes 3 again.
  const struct {
    int barEnd;
    int nb;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {4, 3}};
  for (const auto& c : cases) {
    EXPECT_EQ(KRV_CBarEndDefAcad::convertHookType(static_cast<E::HookType>(c.barEnd)), c.nb);
    EXPECT_EQ(KRV_CBarEndDefAcad::convertHookType(static_cast<KRV_CNBEnums::HookType>(c.barEnd)), c.nb);
  }
  // 5 lies outside the table and stands for any value the conversion does not know; both
  // directions answer with no hook.
  EXPECT_EQ(KRV_CBarEndDefAcad::convertHookType(static_cast<E::HookType>(5)), KRV_CNBEnums::kNoHook);
  EXPECT_EQ(KRV_CBarEndDefAcad::convertHookType(static_cast<KRV_CNBEnums::HookType>(5)), E::kNoHook);
}
