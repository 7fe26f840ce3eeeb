// Steel-list table ids, grade lists and persistent design-code data, and
// the positions at which the component interfaces are called.
#include "QueryWorld.h"

#include "KRV_CReinforcementStandards.h"

#include "win/comdef.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace reinfstd_test;

namespace {

const KRV_CReinforcementStandards& standards() { return KRV_CReinforcementStandards::instance(); }

// The slot a virtual member function takes in its interface's table: a
// pointer to it holds 1 + the slot's byte offset.
template <class Member>
std::uintptr_t slotOf(Member member)
{
  // Holds where a member pointer is two words, the function part and an adjustment of this. With
  // another layout the build stops here instead of reading a wrong slot.
  static_assert(sizeof(Member) == 2 * sizeof(std::uintptr_t));
  std::uintptr_t rep[2];
  std::memcpy(rep, &member, sizeof rep);
  // The adjustment in rep[1] plays no part. With 8-byte pointers, slot 8 is stored as 1 + 64 = 65,
  // and (65 - 1) / 8 gives 8 again.
  return (rep[0] - 1) / sizeof(void*);
}

// Passes when call throws a _com_error with E_POINTER, as a _com_ptr_t does when -> is used on it
// while null. A normal return counts as a failure, and an exception of another type passes through
// the helper.
void expectE_POINTER(const std::function<void()>& call)
{
  try {
    call();
    ADD_FAILURE() << "no _com_error";
  } catch (const _com_error& error) {
    EXPECT_EQ(error.Error(), E_POINTER);
  }
}

}  // namespace

TEST(ReinfStandardInterfaces, OperationsSitAtTheirPositions)
{
  // Calls reach a component through these slots, so inserting or moving a function in an interface
  // would make already built components run a different one. The query tests expect the same
  // numbers in ComponentScript::position.
  EXPECT_EQ(slotOf(&IDesignCodeTables::stliTabId), 8u);
  EXPECT_EQ(slotOf(&IDesignCodeTables::availableSteelGrades), 9u);
  EXPECT_EQ(slotOf(&IDesignCodeTables::availableConcreteGrades), 10u);
  EXPECT_EQ(slotOf(&IDesignCodeTables::overlapLength), 11u);
  EXPECT_EQ(slotOf(&IDesignCodeTables::anchorageLength), 12u);
  EXPECT_EQ(slotOf(&IDesignCodeTables2::overlapLengthEx), 15u);
  EXPECT_EQ(slotOf(&IDesignCodeTables2::anchorageLengthEx), 16u);
  EXPECT_EQ(slotOf(&IDesignCodeTables2::overlapLengthAsk), 17u);
  EXPECT_EQ(slotOf(&IDesignCodeDialogs::overlapLengthDialog), 19u);
  EXPECT_EQ(slotOf(&IDesignCodeDialogs::anchorageLengthDialog), 20u);
  EXPECT_EQ(slotOf(&IDesignCodeDialogs::lengthDialog), 21u);
  EXPECT_EQ(slotOf(&IDesignCodeDialogs::getPersistentData), 22u);
  EXPECT_EQ(slotOf(&IDesignCodeDialogs::setPersistentData), 23u);
  EXPECT_EQ(slotOf(&IDesignCodeDialogs::allocateStaticKey), 24u);
}

TEST(ReinfStandardTables, SteelListTableId)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    world.din1045.number = 42;
    EXPECT_EQ(standards().stliTabId(L"DIN 1045"), 42);
    EXPECT_EQ(world.din1045.position, 8);
    world.din1045.answer = E_FAIL;
    EXPECT_EQ(standards().stliTabId(L"DIN 1045"), -1);

    // Unlike the lengths, which answer -1, the table id throws when there is no tables interface:
    // the standard is not registered, its component cannot be created, or the component lacks the
    // interface. Here -1 means that the call ran and failed.
    expectE_POINTER([] { standards().stliTabId(L"SIA"); });
    expectE_POINTER([] { standards().stliTabId(L"DIN 1045-1"); });
    world.ec2.tables = false;
    expectE_POINTER([] { standards().stliTabId(L"EC2"); });
    EXPECT_EQ(standards().anchorageLength(L"SIA", true, 1, L"", L"", 2, 3), -1);
  });
}

TEST(ReinfStandardTables, GradesInIndexOrderAndClearedOnEveryPath)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    // Neither ascending nor descending, so a sorted result would not pass.
    world.ec2.texts = {L"C30/37", L"C12/15", L"C20/25"};
    std::vector<CString> grades{L"stale"};
    standards().availableConcreteGrades(L"EC2", grades);
    EXPECT_EQ(plain(grades), (std::vector<std::wstring>{L"C30/37", L"C12/15", L"C20/25"}));
    EXPECT_EQ(world.ec2.position, 10);

    world.ec2.texts = {L"B500A", L"B500B"};
    standards().availableSteelGrades(L"EC2", grades);
    EXPECT_EQ(plain(grades), (std::vector<std::wstring>{L"B500A", L"B500B"}));
    EXPECT_EQ(world.ec2.position, 9);

    world.ec2.answer = E_FAIL;
    standards().availableSteelGrades(L"EC2", grades);
    EXPECT_TRUE(grades.empty());

    // The list has to be emptied before the exception leaves, since the caller still holds it
    // after the catch.
    grades = {L"stale"};
    expectE_POINTER([&] { standards().availableConcreteGrades(L"SIA", grades); });
    EXPECT_TRUE(grades.empty());
    grades = {L"stale"};
    expectE_POINTER([&] { standards().availableSteelGrades(L"DIN 1045-1", grades); });
    EXPECT_TRUE(grades.empty());
  });
}

TEST(ReinfStandardPersistentData, ReadsEveryTextUpToTheUpperBound)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    // A SAFEARRAY's upper bound is the index of the last element and not a count, so a loop ending
    // one short of it would lose "last".
    world.din1045.texts = {L"first", L"second", L"last"};
    std::vector<CString> texts{L"stale"};
    standards().getPersistentData(L"DIN 1045", 5, texts);
    EXPECT_EQ(plain(texts), (std::vector<std::wstring>{L"first", L"second", L"last"}));
    EXPECT_EQ(world.din1045.position, 22);
    EXPECT_EQ(world.din1045.numberIn, 5);

    world.din1045.answer = E_FAIL;
    standards().getPersistentData(L"DIN 1045", 5, texts);
    EXPECT_TRUE(texts.empty());
    texts = {L"stale"};
    // No exception here, unlike the grade lists for the same unregistered standard: the list just
    // comes back empty.
    standards().getPersistentData(L"SIA", 5, texts);
    EXPECT_TRUE(texts.empty());
  });
}

TEST(ReinfStandardTables, AnswerThatIsNoTextArrayGivesEmptyLists)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    world.ec2.texts = {L"C30/37"};
    // The component reports success but answers with one text outside an array. That is not turned
    // into a list of one, and nothing is thrown.
    world.ec2.textsAsArray = false;
    std::vector<CString> texts{L"stale"};
    standards().availableConcreteGrades(L"EC2", texts);
    EXPECT_TRUE(texts.empty());
    texts = {L"stale"};
    standards().getPersistentData(L"EC2", 1, texts);
    EXPECT_TRUE(texts.empty());
  });
}

TEST(ReinfStandardPersistentData, WritesTextsAsArrayAndTakesTheKeyOnSuccess)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    ComponentScript& din = world.din1045;
    din.number = 11;
    int key = 4;
    // Having no texts still sends a BSTR array without elements rather than an empty VARIANT. key
    // goes in as 4 and is replaced by the component's 11.
    standards().setPersistentData(L"DIN 1045", key, {});
    EXPECT_EQ(din.position, 23);
    EXPECT_EQ(din.receivedType, VT_ARRAY | VT_BSTR);
    EXPECT_TRUE(din.receivedTexts.empty());
    EXPECT_EQ(din.numberIn, 4);
    EXPECT_EQ(key, 11);

    standards().setPersistentData(L"DIN 1045", key, {L"a", L"b"});
    EXPECT_EQ(din.receivedTexts, (std::vector<std::wstring>{L"a", L"b"}));

    din.answer = E_FAIL;
    din.number = 99;
    standards().setPersistentData(L"DIN 1045", key, {L"c"});
    EXPECT_EQ(key, 11);
    standards().setPersistentData(L"SIA", key, {L"c"});
    EXPECT_EQ(key, 11);
  });
}

TEST(ReinfStandardPersistentData, StaticKeyIsWhatTheComponentWrote)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    ComponentScript& din = world.din1045;
    struct Case {
      HRESULT answer;
      bool writes;
      int expected;
    };
    // The HRESULT does not matter here: E_FAIL with 9 written gives 9, and S_OK with nothing
    // written gives -1. setPersistentData, by contrast, keeps the old key when the call fails.
    for (const Case& c : {Case{S_OK, true, 9}, Case{E_FAIL, true, 9}, Case{S_OK, false, -1}, Case{E_FAIL, false, -1}}) {
      din.answer = c.answer;
      din.writeNumber = c.writes;
      din.number = 9;
      EXPECT_EQ(standards().allocateStaticKey(L"DIN 1045"), c.expected) << c.answer << " " << c.writes;
      EXPECT_EQ(din.position, 24);
    }
    EXPECT_EQ(standards().allocateStaticKey(L"SIA"), -1);
    world.ec2.dialogs = false;
    EXPECT_EQ(standards().allocateStaticKey(L"EC2"), -1);
  });
}
