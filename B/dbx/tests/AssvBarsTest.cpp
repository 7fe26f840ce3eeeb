/*
 * Checks how carpet positions share labels with barmarks: which label a new position takes, when
 * registered positions move to another one, and how their bars are counted and listed. Carpet is a
 * small concrete position whose equality and compatibility the tests set through its constructor.
 * Positions enter the position manager through registerAs, barmarks through addExtract, and the
 * tests then read the label that setBLabel left in the position. The order of registration
 * matters, because positions are matched again when a barmark is registered.
 */
#include "KRV_CBarMarkTestSupport.h"

#include "BarEndTestEnd.h"

#include "KRV_CAssvBars.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "krvb_rcutils.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

std::wstring text(const CString& s) { return s.GetString(); }

// A carpet position of a bar diameter: equal to positions of the same
// kind, compatible with bars of its diameter and steel grade B500B.
class Carpet : public KRV_CAssvBars {
public:
  Carpet(int kind, double diameter, std::size_t bars) : kind(kind), diameter(diameter), bars(bars) {}
  // Positions are locals of the tests and are registered by address, so one still registered has
  // to be taken out before it dies. The flag prevents a second removal after unregister.
  ~Carpet() override
  {
    if (registered) removeFromPM(this);
  }
  // A copy would take over registered = true and remove itself without ever having been added.
  Carpet(const Carpet&) = delete;

  void registerAs(const wchar_t* wanted)
  {
    addToPM(this, wanted);
    registered = true;
  }
  void unregister()
  {
    removeFromPM(this);
    registered = false;
  }

  CString getLabel() const override { return label; }
  bool isExtract() const override { return false; }
  bool isAStirrup() const override { return false; }
  // Diameter and number of bars play no part, so positions with 3 and 4 bars of one kind can share
  // a label.
  bool operator==(const KRV_CAssvBars& other) const override
  {
    const Carpet* o = dynamic_cast<const Carpet*>(&other);
    return o && o->kind == kind;
  }
  int printInfo(int, std::set<CString*>&) const override { return 0; }
  long getRealMulti(int, int) const override { return 1; }
  void setBLabel(const CString& text) override { label = text; }
  // Puts the arguments into the first line and adds a fixed second one, so that the steel list
  // test sees both what was passed in and that several lines are written.
  std::list<CString> formatForSTLI(double value, const CString& stageName, bool bgfm, bool shapeCodeA1) override
  {
    CString line;
    line.Format(L"%s %g %s %d %d", label.GetString(), value, stageName.GetString(), bgfm ? 1 : 0,
                shapeCodeA1 ? 1 : 0);
    return {line, CString(L"second")};
  }
  // Counts the calls and keeps the length asked for, so that a test can tell whether a barmark got
  // this far and which length was used. The initial -1 in lastLength means not asked yet.
  bool isCompatible(double d, double length, const CString& material) const override
  {
    ++asked;
    lastLength = length;
    return d == diameter && material == CString(L"B500B");
  }
  std::size_t numberOfBars() const override { return bars; }

  int kind;
  double diameter;
  std::size_t bars;
  CString label;
  bool registered = false;
  mutable int asked = 0;
  mutable double lastLength = -1.0;
};

class AssvBarsTest : public BarMarkDbTest {
protected:
  // A barmark of that shape and diameter in model space, registered under
  // its label (the registration lets the carpet positions follow).
  AcDbObjectId addExtract(const wchar_t* label, KRV_CNBEnums::ShapeForm shape, double diameter, bool hook = false)
  {
    KRV_CBarMark* barMark = newBarMark(shape);
    barMark->getGeoDataNc().m_StDiam = diameter;
    barMark->getLabelNc() = label;
    if (hook) {
      KRV_CBarEndDefAcad ends;
      ends.setEnd(std::make_unique<TestBarEnd>(KRV_CBarEnd::kStandardHook));
      const_cast<KRV_CBarEndDefAcad&>(barMark->barEndDef()) = ends;
    }
    const AcDbObjectId id = append(barMark);
    // The barmark is in the database, with shape, diameter and label set, before correctPM
    // registers it, so positions are matched against the finished barmark.
    barMark = openForWrite<KRV_CBarMark>(id);
    EXPECT_EQ(barMark->correctPM(0), 1);
    barMark->close();
    return id;
  }

  KRV_CBarMark* barMarkOf(AcDbObjectId id)
  {
    KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(id);
    barMark->close();
    return barMark;
  }
};

// A plain bar end that counts how often it is asked whether it is a hook:
// every look at a barmark's fit for a carpet position asks.
class CountingEnd : public TestBarEnd {
public:
  // The counter is held by pointer, so clones made when the ends are copied into a barmark add to
  // the same total.
  explicit CountingEnd(int& asked) : TestBarEnd(KRV_CBarEnd::kNoHook), asked(&asked) {}
  std::unique_ptr<KRV_CBarEnd> clone() const override { return std::make_unique<CountingEnd>(*this); }
  bool isHook() const override
  {
    ++*asked;
    return false;
  }
  int* asked;
};

TEST_F(AssvBarsTest, WithoutCarpetPositionsChangedExtractsLookAtNoBarmark)
{
  // Each barmark registered tells of changed extracts: a walk over all
  // barmarks each time made registering a drawing's barmarks quadratic.
  int asked = 0;
  for (int i = 1; i <= 20; ++i) {
    KRV_CBarMark* barMark = openForWrite<KRV_CBarMark>(addExtract(std::to_wstring(i).c_str(), KRV_CNBEnums::kA1, 12.0));
    KRV_CBarEndDefAcad ends;
    ends.setStart(std::make_unique<CountingEnd>(asked));
    ends.setEnd(std::make_unique<CountingEnd>(asked));
    const_cast<KRV_CBarEndDefAcad&>(barMark->barEndDef()) = ends;
    barMark->close();
  }
  // Registering and changing the barmarks may already have asked their ends, so the count restarts
  // before the calls under test.
  asked = 0;
  for (int i = 0; i < 50; ++i) KRV_CAssvBars::extractsChanged();
  EXPECT_EQ(asked, 0);

  // With a carpet position the barmarks are looked at.
  Carpet carpet(1, 12.0, 3);
  carpet.registerAs(L"X");
  asked = 0;
  KRV_CAssvBars::extractsChanged();
  // Only a lower bound is checked: 20 barmarks have to be looked at, and one look may ask more
  // than one end.
  EXPECT_GE(asked, 20);
}

TEST_F(AssvBarsTest, FreeLabelsSkipCarpetPositionsAndBarmarks)
{
  EXPECT_EQ(KRV_CAssvBars::firstPos(), KRV_CBarMark::firstPos());
  EXPECT_EQ(KRV_CAssvBars::nextPos(L"4"), CString(L"5"));
  EXPECT_EQ(KRV_CAssvBars::nextFreePos(L""), CString(L"1"));
  // Shape B2 fits no carpet position, so these barmarks leave the position at label 2. Labels 1
  // and 3 are then held by barmarks and 2 by the position, which makes 4 the first free one.
  addExtract(L"1", KRV_CNBEnums::kB2, 12.0);
  Carpet carpet(1, 10.0, 4);
  carpet.registerAs(L"2");
  addExtract(L"3", KRV_CNBEnums::kB2, 12.0);
  EXPECT_EQ(KRV_CAssvBars::nextFreePos(L""), CString(L"4"));
  // The search goes on after the given label, so 7 leads to 8 although 7 itself is free.
  EXPECT_EQ(KRV_CAssvBars::nextFreePos(L"7"), CString(L"8"));
  EXPECT_TRUE(KRV_CAssvBars::msg4Empty().IsEmpty());
}

TEST_F(AssvBarsTest, ANewPositionTakesAnEqualOnesLabelThenAFittingBarmarksThenAFreeOne)
{
  addExtract(L"3", KRV_CNBEnums::kA1, 10.0);
  Carpet equalOne(1, 10.0, 2);
  // A label asked for is kept, even though barmark 3 would fit; an empty label, as below, leaves
  // the choice to the registration.
  equalOne.registerAs(L"7");
  EXPECT_EQ(text(equalOne.label), L"7");

  // An equal position wins over the fitting barmark.
  Carpet second(1, 10.0, 5);
  second.registerAs(L"");
  EXPECT_EQ(text(second.label), L"7");

  // Kind 2 equals no registered position, so the fitting barmark 3 comes next.
  Carpet other(2, 10.0, 1);
  other.registerAs(L"");
  EXPECT_EQ(text(other.label), L"3");

  // Neither: the first label nobody carries.
  Carpet unfit(3, 16.0, 1);
  unfit.registerAs(L"");
  EXPECT_EQ(text(unfit.label), L"1");
  EXPECT_EQ(text(KRV_CAssvBars::lastUsedPos()), L"7");
}

TEST_F(AssvBarsTest, OnlyStraightBarsWithoutHooksCanCarryACarpetPosition)
{
  const KRV_CBarMark* straight = barMarkOf(addExtract(L"1", KRV_CNBEnums::kA1, 10.0));
  const KRV_CBarMark* straight00 = barMarkOf(addExtract(L"2", KRV_CNBEnums::k00, 10.0));
  const KRV_CBarMark* hooked = barMarkOf(addExtract(L"3", KRV_CNBEnums::kA1, 10.0, true));
  const KRV_CBarMark* bent = barMarkOf(addExtract(L"4", KRV_CNBEnums::kB2, 10.0));
  const KRV_CBarMark* thick = barMarkOf(addExtract(L"5", KRV_CNBEnums::kA1, 16.0));
  Carpet carpet(1, 10.0, 1);
  std::map<const KRV_CBarMark*, double> legs;
  EXPECT_TRUE(carpet.fitsBarmark(*straight, legs));
  EXPECT_TRUE(carpet.fitsBarmark(*straight00, legs));
  EXPECT_FALSE(carpet.fitsBarmark(*hooked, legs));
  EXPECT_FALSE(carpet.fitsBarmark(*bent, legs));
  EXPECT_FALSE(carpet.fitsBarmark(*thick, legs));
  // Only the straight bars without hooks were measured, once each.
  EXPECT_EQ(legs.size(), 3u);
  EXPECT_EQ(legs.count(straight), 1u);
  EXPECT_EQ(carpet.asked, 3);
  // A planted length of 2.5 that arrives in isCompatible shows that the map's value is used and
  // the bar is not measured again.
  legs[straight] = 2.5;
  EXPECT_TRUE(carpet.fitsBarmark(*straight, legs));
  EXPECT_EQ(carpet.lastLength, 2.5);
}

TEST_F(AssvBarsTest, ChangedExtractsMoveAllPositionsOfALabelWhenTheFirstDoesNotFit)
{
  Carpet a(1, 16.0, 1), b(1, 16.0, 1);
  a.registerAs(L"5");
  b.registerAs(L"5");
  // A barmark the positions do not fit takes their label.
  addExtract(L"5", KRV_CNBEnums::kB2, 16.0);
  // Both positions have to arrive at the same free label; equal positions must not be split when
  // they move.
  EXPECT_EQ(text(a.label), L"1");
  EXPECT_EQ(text(b.label), L"1");
  EXPECT_EQ(getASSVPM().findNextByLabel(L"5", 0), nullptr);

  // Positions that fit the barmark under their label stay.
  Carpet c(2, 12.0, 1);
  c.registerAs(L"8");
  addExtract(L"8", KRV_CNBEnums::kA1, 12.0);
  EXPECT_EQ(text(c.label), L"8");
}

TEST_F(AssvBarsTest, PositionsEndOnTheLastFittingStraightBarmark)
{
  // Label 9 belongs to no barmark, so the positions leave it as soon as a fitting one turns up,
  // first for 3 and then for 5.
  Carpet a(1, 10.0, 1), b(1, 10.0, 2);
  a.registerAs(L"9");
  b.registerAs(L"9");
  addExtract(L"3", KRV_CNBEnums::kA1, 10.0);
  EXPECT_EQ(text(a.label), L"3");
  addExtract(L"5", KRV_CNBEnums::k00, 10.0);
  EXPECT_EQ(text(a.label), L"5");
  EXPECT_EQ(text(b.label), L"5");
  EXPECT_EQ(text(KRV_CAssvBars::lastUsedPos()), L"5");
  // The bars of both positions count under the new label, 1 + 2 = 3, and none remain under 9.
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(L"5"), 3u);
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(L"9"), 0u);
}

TEST_F(AssvBarsTest, GreatestLabelAndNumbersOfBars)
{
  KRV_CAssvBars::newGreatest();
  EXPECT_TRUE(KRV_CAssvBars::lastUsedPos().IsEmpty());
  Carpet a(1, 10.0, 3), b(1, 10.0, 4), c(2, 10.0, 20);
  a.registerAs(L"2");
  b.registerAs(L"2");
  c.registerAs(L"10");
  // Labels are ranked as numbers; compared as text, 2 would come after 10.
  EXPECT_EQ(text(KRV_CAssvBars::lastUsedPos()), L"10");
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(L"2"), 7u);
  EXPECT_EQ(KRV_CAssvBars::barNumberForLabel(L"3"), 0u);
  // Removing the holder of the greatest label has to bring the greatest down to 2, and removing
  // the last position has to empty it.
  c.unregister();
  EXPECT_EQ(text(KRV_CAssvBars::lastUsedPos()), L"2");
  a.unregister();
  b.unregister();
  EXPECT_TRUE(KRV_CAssvBars::lastUsedPos().IsEmpty());
}

TEST_F(AssvBarsTest, ABarmarkCountsTheBarsOfTheCarpetPositionsOfItsLabel)
{
  const AcDbObjectId id = addExtract(L"4", KRV_CNBEnums::kA1, 10.0);
  Carpet a(1, 10.0, 3), b(1, 10.0, 4);
  a.registerAs(L"4");
  b.registerAs(L"4");
  KRV_CBarMark* barMark = barMarkOf(id);
  // The two positions under label 4 give 3 + 4 = 7 bars.
  EXPECT_EQ(barMark->getRealNumberOfBars(0, 0, -1, 0), 7.0);
}

TEST_F(AssvBarsTest, SteelListLinesOnlyForLabelsNoBarmarkHolds)
{
  KRV_CSoCList* stages = KRV_CRcParam::instanceNc(nullptr)->getSoCListNc();
  const int wall = stages->add(L"Wall", 1);
  KRV_CBarMark::setBGFM(1);
  addExtract(L"1", KRV_CNBEnums::kB2, 10.0);
  Carpet held(1, 12.0, 1), own(2, 12.0, 1);
  held.registerAs(L"1");
  own.registerAs(L"2");
  // The next checks mean something only if the position really shares label 1 with the barmark.
  ASSERT_EQ(text(held.label), L"1");

  FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  std::vector<CString> unused;
  EXPECT_EQ(held.printSTLI(file, 1.5, wall, unused), 0);
  // The file position is still 0, so a label held by a barmark has written nothing at all.
  EXPECT_EQ(std::ftell(file), 0);
  EXPECT_EQ(own.printSTLI(file, 2.5, wall, unused), 1);
  std::rewind(file);
  std::wstring text;
  wchar_t buffer[128];
  while (std::fgetws(buffer, 128, file)) text += buffer;
  std::fclose(file);
  // Label 2, value 2.5, the stage name found for the index wall and the two flags as 1 make the
  // first line; the second list entry follows on a line of its own.
  EXPECT_EQ(text, std::wstring(L"2 2.5 Wall 1 1\nsecond\n"));
}

}  // namespace
