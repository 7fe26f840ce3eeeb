// Anchorage and lap lengths: unit conversion by component version, fixed
// failure results, the argument order of the long forms and their fallback
// to the short ones, the dialog lengths and the interface cache.
#include "QueryWorld.h"

#include "KRV_CReinforcementStandards.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace reinfstd_test;

namespace {

// Components are looked up once per process, so a test registers them with buildQueryWorld before
// its first call here, inside inFreshProcess.
const KRV_CReinforcementStandards& standards() { return KRV_CReinforcementStandards::instance(); }

struct LengthOperation {
  const char* name;
  std::function<double(const CString&)> call;
};

const std::vector<LengthOperation>& lengthOperations()
{
  // The argument count picks the overload: anchorageLength takes 7 arguments in its short form and
  // 9 in its long one, overlapLength 9 and 11. Taking two numbers away would quietly test the
  // short form.
  static const std::vector<LengthOperation> operations = {
      {"anchorageLength", [](const CString& s) { return standards().anchorageLength(s, true, 1, L"a", L"b", 2, 3); }},
      {"anchorageLength long",
       [](const CString& s) { return standards().anchorageLength(s, true, 1, L"a", L"b", 2, 3, 4, 5); }},
      {"overlapLength",
       [](const CString& s) { return standards().overlapLength(s, true, 1, L"a", L"b", 2, 3, 4, 5); }},
      {"overlapLength long",
       [](const CString& s) { return standards().overlapLength(s, true, 1, L"a", L"b", 2, 3, 4, 5, 6, 7); }},
      {"overlapLengthDlg long",
       [](const CString& s) { return standards().overlapLengthDlg(s, true, 1, L"a", L"b", 2, 3, 4, 5, 6, 7); }},
  };
  return operations;
}

// The int is passed by reference: it carries the number handed to the component and brings back
// its answer. position is the interface slot the call has to reach.
struct DialogOperation {
  const char* name;
  int position;
  std::function<double(const CString&, int&)> call;
};

const std::vector<DialogOperation>& dialogOperations()
{
  static const std::vector<DialogOperation> operations = {
      {"overlapLengthDlg", 19, [](const CString& s, int& n) { return standards().overlapLengthDlg(s, 2.5, n); }},
      {"anchorageLengthDlg", 20, [](const CString& s, int& n) { return standards().anchorageLengthDlg(s, 2.5, n); }},
      {"lengthDlg", 21, [](const CString& s, int& n) { return standards().lengthDlg(s, 2.5, n); }},
  };
  return operations;
}

}  // namespace

TEST(ReinfStandardLengths, ConvertedBelowVersionTwoAndMinusOneOnFailure)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    // Both components give the same raw 1250, so the results differ by version alone: 1.25 for
    // version 0, 1250 for version 2.
    world.din1045.length = 1250;
    world.ec2.length = 1250;
    for (const LengthOperation& op : lengthOperations()) {
      SCOPED_TRACE(op.name);
      // Needed in every round, because the previous operation left both answers at E_FAIL.
      world.din1045.answer = world.ec2.answer = S_OK;
      EXPECT_EQ(op.call(L"DIN 1045"), 1.25);
      EXPECT_EQ(op.call(L"EC2"), 1250);
      // The length stays 1250, so -1 shows that a failed call drops it, and for DIN 1045 that the
      // failure value skips the conversion, which would make it -0.001.
      world.din1045.answer = world.ec2.answer = E_FAIL;
      EXPECT_EQ(op.call(L"DIN 1045"), -1);
      EXPECT_EQ(op.call(L"EC2"), -1);
      // Not registered, not creatable: the long forms end in the short ones.
      EXPECT_EQ(op.call(L"SIA"), -1);
      EXPECT_EQ(op.call(L"DIN 1045-1"), -1);
    }
    // No object outlives its call.
    EXPECT_TRUE(world.din1045.alive.empty());
    // The long overlapLengthDlg goes through position 17 of IDesignCodeTables2 and not through the
    // dialogs interface, so it leaves no cached object here.
    EXPECT_TRUE(world.ec2.alive.empty());
  });
}

TEST(ReinfStandardLengths, ShortFormsPassTheirArguments)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    standards().anchorageLength(L"EC2", true, 10, L"B500", L"C25/30", 12, 3);
    EXPECT_EQ(world.ec2.position, 12);
    EXPECT_EQ(world.ec2.flag, 1);
    EXPECT_EQ(world.ec2.text1, L"B500");
    EXPECT_EQ(world.ec2.text2, L"C25/30");
    EXPECT_EQ(world.ec2.values, (std::vector<double>{10, 12, 3}));

    standards().overlapLength(L"EC2", false, 10, L"B500", L"C25/30", 1, 2, 3, 4);
    EXPECT_EQ(world.ec2.position, 11);
    EXPECT_EQ(world.ec2.flag, 0);
    EXPECT_EQ(world.ec2.values, (std::vector<double>{10, 1, 2, 3, 4}));
  });
}

TEST(ReinfStandardLengths, LongFormsReorderExtrasAndFallBackToShortForms)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    ComponentScript& ec2 = world.ec2;
    // The numbers all differ, so a swap shows. The caller writes 1 to 6 with the extras 3 and 4 in
    // the middle, but they reach the component last.
    const std::vector<double> longOrder{9, 1, 2, 5, 6, 3, 4};  // value, value1..4, extra1, extra2
    const std::vector<double> shortOrder{9, 1, 2, 5, 6};

    standards().overlapLength(L"EC2", true, 9, L"x", L"y", 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(ec2.position, 15);
    EXPECT_EQ(ec2.values, longOrder);
    standards().overlapLengthDlg(L"EC2", true, 9, L"x", L"y", 1, 2, 3, 4, 5, 6);
    EXPECT_EQ(ec2.position, 17);
    EXPECT_EQ(ec2.values, longOrder);
    EXPECT_EQ(ec2.text1, L"x");
    standards().anchorageLength(L"EC2", true, 9, L"x", L"y", 1, 2, 3, 4);
    EXPECT_EQ(ec2.position, 16);
    EXPECT_EQ(ec2.values, (std::vector<double>{9, 1, 2, 3, 4}));

    // From here on the component lacks the second tables interface. The long forms then drop the
    // extras 3 and 4 and use the short ones: position 11 for both overlap calls, 12 for anchorage.
    ec2.tables2 = false;
    ec2.length = 640;
    EXPECT_EQ(standards().overlapLength(L"EC2", true, 9, L"x", L"y", 1, 2, 3, 4, 5, 6), 640);
    EXPECT_EQ(ec2.position, 11);
    EXPECT_EQ(ec2.values, shortOrder);
    EXPECT_EQ(standards().overlapLengthDlg(L"EC2", true, 9, L"x", L"y", 1, 2, 3, 4, 5, 6), 640);
    EXPECT_EQ(ec2.position, 11);
    EXPECT_EQ(ec2.values, shortOrder);
    EXPECT_EQ(standards().anchorageLength(L"EC2", true, 9, L"x", L"y", 1, 2, 3, 4),
              standards().anchorageLength(L"EC2", true, 9, L"x", L"y", 1, 2));
    EXPECT_EQ(ec2.position, 12);
    EXPECT_EQ(ec2.values, (std::vector<double>{9, 1, 2}));
  });
}

TEST(ReinfStandardLengths, DialogLengthsUpdateNumberOnlyOnSuccess)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    ComponentScript& din = world.din1045;
    din.number = 7;
    din.length = 1250;  // dialogs answer unconverted, also below version 2
    for (const DialogOperation& op : dialogOperations()) {
      SCOPED_TRACE(op.name);
      din.answer = S_OK;
      int number = 3;
      EXPECT_EQ(op.call(L"DIN 1045", number), 1250);
      EXPECT_EQ(number, 7);
      EXPECT_EQ(din.position, op.position);
      EXPECT_EQ(din.numberIn, 3);
      EXPECT_EQ(din.values, std::vector<double>{2.5});

      din.answer = E_FAIL;
      // The success above changed it to 7. Starting from 3 again, a component error, an
      // unregistered standard and one that cannot be created must all leave it alone.
      number = 3;
      EXPECT_EQ(op.call(L"DIN 1045", number), -1);
      EXPECT_EQ(number, 3);
      EXPECT_EQ(op.call(L"SIA", number), -1);
      EXPECT_EQ(op.call(L"DIN 1045-1", number), -1);
      EXPECT_EQ(number, 3);
    }
  });
}

TEST(ReinfStandardLengths, DialogInterfaceIsCachedOncePerStandard)
{
  inFreshProcess([] {
    QueryWorld world = buildQueryWorld();
    // This tables call makes object 1 and releases it, so the two dialog calls below make objects
    // 2 and 3.
    standards().anchorageLength(L"DIN 1045", true, 1, L"", L"", 2, 3);
    EXPECT_TRUE(world.din1045.alive.empty());  // the tables are not cached

    int number = 0;
    standards().anchorageLengthDlg(L"DIN 1045", 1, number);
    standards().lengthDlg(L"DIN 1045", 1, number);
    // The second dialog call makes an object too, although the cache is already filled: one for
    // the tables plus two for the dialogs gives 3.
    EXPECT_EQ(world.din1045.created, 3);
    // The cache holds the first dialog call's object; the second is gone.
    EXPECT_EQ(world.din1045.alive, std::set<int>{2});
    EXPECT_TRUE(world.ec2.alive.empty());
  });
}
