/*
 * Checks how position labels are sorted and counted on, and how KRV_CPM keeps objects under their
 * labels. The order tests compare krvPlacedMeshOrder() and LabelOrder with fixed results and with
 * a second implementation that works on copied strings. The manager tests use small object kinds
 * whose static functions supply the order, the next label and the hooks the manager calls. What
 * these kinds record or switch is static and outlasts a test, so it is cleared or put back, and
 * stack objects are taken out of the manager before they go out of scope. The later tests run bar
 * marks through the drawing's managers, and the last one compares manager addresses across two
 * modules.
 */
#include "KRV_CBarMarkTestSupport.h"

#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "krvb_rcutils.h"

#include "ap/language.h"
#include "ap/messagesink.h"

#include <string>
#include <vector>

#include "KRV_CAssvBars.h"

// Of the second module of the tests (tests/peer).
extern "C" const void* krvPeerPositionManager(AcDbDatabase* db, int kind);

namespace {

// An object kind of its own, to watch the manager's hooks.
struct Numbered {
  CString label;
  // True by default, so a plain Numbered counts in countExtracts() and sorts ahead of non-extracts
  // under the same label.
  bool extract = true;
  bool stirrup = false;
  const CString& getLabel() const { return label; }
  bool isExtract() const { return extract; }
  bool isAStirrup() const { return stirrup; }

  // One list for all objects, since the hooks are static and have no test object to write to. The
  // order of its entries is the order in which the manager called them.
  static std::vector<std::wstring>& calls()
  {
    static std::vector<std::wstring> list;
    return list;
  }
  static bool posSort(const CString& a, const CString& b) { return krvPlacedMeshOrder(a, b, L"", L"", 0); }
  static krv::reinf::LabelOrder labelOrder() { return krv::reinf::LabelOrder{}; }
  static void objectAddedToPM(Numbered* o) { calls().push_back(L"added " + std::wstring(o->label.GetString())); }
  static void objectDeletedFromPM(Numbered* o) { calls().push_back(L"removed " + std::wstring(o->label.GetString())); }
  static void newGreatest() { calls().push_back(L"greatest"); }
  // Only nextPos() reads this mode. The sort order of this kind does not depend on it, so a test
  // may change it while objects are registered.
  static int& countMode()
  {
    static int mode = 0;
    return mode;
  }
  static CString nextPos(const CString& label) { return krvGetNextPos(label, L"", L"", countMode(), L"1"); }
};

// Labels with the prefix M, counted numerically, so that M1 and M01 are one
// key; objects of the same bar are equal.
struct Prefixed {
  CString label;
  int bar = 0;
  const CString& getLabel() const { return label; }
  bool isExtract() const { return false; }
  // Compares the bar and leaves out the label, so two objects with the labels M1 and M01 can still
  // be equal.
  bool operator==(const Prefixed& other) const { return bar == other.bar; }
  bool like(const Prefixed&, bool) const { return false; }
  void makeLike(const Prefixed&) {}
  static bool posSort(const CString& a, const CString& b) { return krvPlacedMeshOrder(a, b, L"M", L"", 0); }
  // The same parts and count mode as in posSort(), so both orders agree on which labels share a
  // key. The last value, false, leaves "-" without a special place.
  static krv::reinf::LabelOrder labelOrder() { return krv::reinf::LabelOrder{L"M", L"", 0, false}; }
  static CString firstPos() { return L"M1"; }
  static CString nextPos(const CString& label) { return krvGetNextPos(label, L"M", L"", 0, L"1"); }
  static void objectAddedToPM(Prefixed*) {}
  static void objectDeletedFromPM(Prefixed*) {}
  static void newGreatest() {}
};

// Labels with the prefix M whose count mode the test sets between searches;
// the manager's searches use labelOrder().
struct Reordered {
  CString label;
  const CString& getLabel() const { return label; }
  bool isExtract() const { return false; }
  bool isAStirrup() const { return false; }
  static int& countMode()
  {
    static int mode = 0;
    return mode;
  }
  // Counts the calls of labelOrder(), so a test can tell whether a search made its order once, for
  // each comparison, or not at all.
  static int& ordersMade()
  {
    static int made = 0;
    return made;
  }
  static krv::reinf::LabelOrder labelOrder()
  {
    ++ordersMade();
    return krv::reinf::LabelOrder{L"M", L"", countMode(), false};
  }
  // Goes through labelOrder() too, so a sort by this function would also show in the count.
  static bool posSort(const CString& a, const CString& b) { return labelOrder()(a, b); }
  static CString nextPos(const CString& label) { return krvGetNextPos(label, L"M", L"", countMode(), L"1"); }
  static void objectAddedToPM(Reordered*) {}
  static void objectDeletedFromPM(Reordered*) {}
  static void newGreatest() {}
};

TEST(PositionLabelOrder, PlacedMeshOrderWithoutPrefixAndSuffix)
{
  struct Case {
    const wchar_t* a;
    const wchar_t* b;
    bool before;
  };
  // With no prefix or suffix, digit runs compare by value: in "a2b" and "a10" the common "a" is
  // skipped and 2 comes before 10. A run that starts with 0 is compared as text, so "01" comes
  // before "1". Labels that begin with a digit come before those that begin with a letter. Twenty
  // nines do not fit a 64-bit integer, so the order must not depend on converting the digits.
  const Case cases[] = {
      {L"2", L"10", true},      {L"10", L"2", false},   {L"Pos2", L"Pos10", true}, {L"9", L"a", true},
      {L"a", L"9", false},      {L"1a", L"1b", true},   {L"01", L"1", true},       {L"1", L"01", false},
      {L"", L"1", true},        {L"", L"a", true},      {L"a", L"", false},        {L"7", L"7", false},
      {L"Pos", L"Pos1", true},  {L"a2b", L"a10", true}, {L"12345678901234567890", L"99999999999999999999", true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(krvPlacedMeshOrder(c.a, c.b, L"", L"", 0), c.before) << c.a << " " << c.b;
}

TEST(PositionLabelOrder, LabelsCarryingPrefixAndSuffixCompareByTheirCores)
{
  // Without the prefix the cores are 2 and 10, so M2 comes first by number. In count mode 1 they
  // are compared as text, where "10" is less than "2".
  EXPECT_TRUE(krvPlacedMeshOrder(L"M2", L"M10", L"M", L"", 0));
  EXPECT_FALSE(krvPlacedMeshOrder(L"M2", L"M10", L"M", L"", 1));  // letters: as texts
  EXPECT_TRUE(krvPlacedMeshOrder(L"M10", L"M2", L"M", L"", 1));
  // Equal values are the same key.
  EXPECT_FALSE(krvPlacedMeshOrder(L"M1", L"M01", L"M", L"", 0));
  // Neither label comes before the other, which makes them one key in a sorted map. Without a
  // prefix the same pair of numbers would be two keys.
  EXPECT_FALSE(krvPlacedMeshOrder(L"M01", L"M1", L"M", L"", 0));
  EXPECT_TRUE(krvPlacedMeshOrder(L"P3x", L"P12x", L"P", L"x", 0));
  // A label without the parts follows the general order.
  EXPECT_TRUE(krvPlacedMeshOrder(L"3", L"M2", L"M", L"", 0));
}

namespace {

// The order as it was written with CString copies, kept to check the order
// compared in place against.
namespace copied {
bool isDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
CString leadingDigits(const CString& text)
{
  int n = 0;
  while (n < text.GetLength() && isDigit(text[n])) ++n;
  return text.Left(n);
}
// Takes copies because it trims them. Without leading zeros the longer run is the larger number,
// and equal lengths compare as text: "007" and "10" become "7" and "10", and length 1 is less than
// 2. Runs of any length work, and "0" and "00" both become empty and so equal.
bool numberLess(CString a, CString b)
{
  a.TrimLeft(L'0');
  b.TrimLeft(L'0');
  if (a.GetLength() != b.GetLength()) return a.GetLength() < b.GetLength();
  return a.Compare(b.GetString()) < 0;
}
bool codeUnitLess(const CString& a, const CString& b) { return a.Compare(b.GetString()) < 0; }
// The suffix is looked for in what is left after the prefix, so the two cannot share characters.
// With prefix and suffix both "M", the label "M" loses only its prefix, and the caller sees from
// the length that it does not carry both.
CString core(const CString& label, const CString& prefix, const CString& suffix)
{
  CString rest = label;
  if (rest.Left(prefix.GetLength()) == prefix) rest = rest.Mid(prefix.GetLength());
  if (rest.GetLength() >= suffix.GetLength() && rest.Right(suffix.GetLength()) == suffix)
    rest = rest.Left(rest.GetLength() - suffix.GetLength());
  return rest;
}
bool order(const CString& a, const CString& b, const CString& prefix, const CString& suffix, int countMode)
{
  if (a == b) return false;
  const int parts = prefix.GetLength() + suffix.GetLength();
  if (parts > 0) {
    const CString ca = core(a, prefix, suffix), cb = core(b, prefix, suffix);
    // The lengths match only if prefix and suffix were both removed from both labels. If one label
    // lacks a part, the pair falls through to the general order below.
    if (ca.GetLength() == a.GetLength() - parts && cb.GetLength() == b.GetLength() - parts) {
      // Only the leading digits count here and the rest of the core is ignored: with prefix "M",
      // the labels "M2" and "M2x" are one key in numeric mode.
      if (countMode == KRV_CParamEnums::kNumeric && !ca.IsEmpty() && !cb.IsEmpty() && isDigit(ca[0]) &&
          isDigit(cb[0]))
        return numberLess(leadingDigits(ca), leadingDigits(cb));
      return codeUnitLess(ca, cb);
    }
  }
  if (!a.IsEmpty() && !b.IsEmpty()) {
    // This is asked before the common start is skipped, so any label with a digit in front comes
    // before any label without one.
    if (isDigit(b[0]) && !isDigit(a[0])) return false;
    if (isDigit(a[0]) && !isDigit(b[0])) return true;
  }
  // Stops at a digit even if both labels have the same one, so whole runs are compared. For "a19"
  // and "a100" it stops behind the "a" and compares 19 with 100; one step further it would compare
  // 9 with 00.
  int i = 0;
  while (i < a.GetLength() && i < b.GetLength() && a[i] == b[i] && !isDigit(a[i])) ++i;
  const CString ra = a.Mid(i), rb = b.Mid(i);
  if (ra.IsEmpty() || rb.IsEmpty()) return codeUnitLess(a, b);
  // A run that starts with 0 is treated as no run at all, which sends the pair to the text
  // comparison.
  const CString da = ra[0] == L'0' ? CString() : leadingDigits(ra);
  const CString db = rb[0] == L'0' ? CString() : leadingDigits(rb);
  if (da.IsEmpty() || db.IsEmpty()) return codeUnitLess(a, b);
  // After equal runs the remainders compare as text, later digits included: "1a10" comes before
  // "1a2", since "a10" is less than "a2".
  if (da == db) return codeUnitLess(ra.Mid(da.GetLength()), rb.Mid(db.GetLength()));
  return numberLess(da, db);
}
}  // namespace copied

// The barmark order as it was written: "-" first, then the placed-mesh order.
bool copiedDashFirst(const CString& a, const CString& b, const CString& prefix, const CString& suffix,
                     int countMode)
{
  // Two dashes give false, as a strict order must for equal labels. A single dash comes first
  // whatever the prefix, suffix or count mode.
  const bool aNone = a == CString(L"-"), bNone = b == CString(L"-");
  if (aNone || bNone) return aNone && !bNone;
  return copied::order(a, b, prefix, suffix, countMode);
}

// Passes the length along, so a label with a zero unit inside is not cut off there. The view
// points into the string's own buffer, so the string must stay alive and unchanged while the view
// is used.
std::wstring_view viewOf(const CString& text)
{
  return std::wstring_view(text.GetString(), static_cast<std::size_t>(text.GetLength()));
}

}  // namespace

// Every pair of labels, hard ones among them (equal prefixes, digit runs of
// different lengths, leading zeros, signs, empty labels, units beyond
// ASCII, a zero unit inside), orders as with the copied texts, through the
// routine and through an order made once with the parts.
TEST(PositionLabelOrder, EveryPairOrdersAsWithCopiedTexts)
{
  // The last three labels need an explicit length, since a literal alone would end at its zero
  // unit.
  const std::vector<CString> labels = {
      L"",          L"-",         L"0",          L"00",        L"1",        L"01",        L"2",
      L"10",        L"9a",        L"a",          L"b",         L"M",        L"M0",        L"M1",
      L"M01",       L"M10",       L"M2x",        L"Mx",        L"x",        L"M2",        L"P3x",
      L"P12x",      L"Px",        L"PxP",        L"a2b",       L"a10",      L"a2c",       L"\u00e4",
      L"Pos1",      L"Pos01",     L"1-2",        L"99999999999",
      L"+1",        L"-1",        L"+",          L"\u22121",   L"\u00e41",  L"\u00ff",    L"\uffff",
      L"\U0001F600", L"M\u00e42", L"007",       L"0007",      L"70",       L"M007",      L"M7",
      L"M70",       L"M7x",       L"M07x",       L"M00",       L"Pos10a",   L"Pos10b",    L"Pos9b",
      L"Pos010",    L"1a2",       L"1a10",       L"12a",       L" 1",       L"1 ",        L"MM",
      L"MxM",       L"x1x",       L"a0",         L"a00",       L"a01",      L"M-1",       L"M+1",
      L"123456789012345678901234567890",        L"123456789012345678901234567891",
      L"M123456789012345678901234567890",       L"M0123456789012345678901234567891",
      CString(L"a\0b", 3),  CString(L"a\0c", 3), CString(L"M1\0x", 4)};
  // Some parts are hard on purpose: "M" on both sides can overlap in a short label, "0" and "1"
  // are digits themselves, and "-" is also the label with a place of its own in the barmark order.
  const std::pair<CString, CString> parts[] = {{L"", L""},  {L"M", L""},   {L"", L"x"},    {L"P", L"x"},
                                               {L"M", L"M"}, {L"Pos", L""}, {L"M", L"x"},   {L"Pos", L"a"},
                                               {L"\u00e4", L""}, {L"-", L""}, {L"0", L""},  {L"", L"1"}};
  int differences = 0;
  for (const auto& [prefix, suffix] : parts)
    for (int countMode : {0, 1, 2}) {
      // Both orders are made once for each set of parts and then used for all pairs, so a state
      // kept from one comparison to the next would show up as a difference.
      krv::reinf::LabelOrder order{viewOf(prefix), viewOf(suffix), countMode, false};
      krv::reinf::LabelOrder barmarks{viewOf(prefix), viewOf(suffix), countMode, true};
      for (const CString& a : labels)
        for (const CString& b : labels) {
          const bool before = copied::order(a, b, prefix, suffix, countMode);
          const bool ok = krvPlacedMeshOrder(a, b, prefix, suffix, countMode) == before && order(a, b) == before &&
                          barmarks(a, b) == copiedDashFirst(a, b, prefix, suffix, countMode);
          // Prints the first 20 differing pairs but counts them all, so a broken order does not
          // flood the log and the total is still reported at the end.
          if (!ok && ++differences <= 20)
            ADD_FAILURE() << a << " " << b << " [" << prefix << "|" << suffix << "] " << countMode;
        }
    }
  EXPECT_EQ(differences, 0);
}

TEST(PositionLabelOrder, BarmarkOrderPutsTheDashFirst)
{
  EXPECT_TRUE(KRV_CBarMark::posSort(L"-", L"1"));
  EXPECT_TRUE(KRV_CBarMark::posSort(L"-", L""));
  // As plain text the empty label would come before "-", so this holds only through the dash rule.
  EXPECT_FALSE(KRV_CBarMark::posSort(L"", L"-"));
  EXPECT_FALSE(KRV_CBarMark::posSort(L"-", L"-"));
  EXPECT_TRUE(KRV_CBarMark::posSort(L"2", L"10"));
}

TEST(PositionLabelOrder, NextLabelCountsTheCountedPart)
{
  struct Case {
    const wchar_t* label;
    const wchar_t* prefix;
    const wchar_t* suffix;
    int mode;
    const wchar_t* first;
    const wchar_t* next;
  };
  // The prefix and suffix stay and only the part between them is counted: "P9S" becomes "P10S".
  // The next number is at least as wide as the first label, so "07" with the first label "001"
  // gives "008". Letters carry, so "az" gives "ba", while "zz" grows to "zza". In mode 0 a label
  // without digits starts again at the first label, and mode 2 returns the label unchanged.
  const Case cases[] = {
      {L"P9S", L"P", L"S", 0, L"1", L"P10S"}, {L"07", L"", L"", 0, L"001", L"008"},
      {L"199", L"", L"", 0, L"1", L"200"},    {L"x", L"", L"", 0, L"1", L"1"},
      {L"az", L"", L"", 1, L"a", L"ba"},      {L"zz", L"", L"", 1, L"a", L"zza"},
      {L"", L"", L"", 1, L"a", L"A"},         {L"Mc", L"M", L"", 1, L"a", L"Md"},
      {L"5", L"", L"", 2, L"1", L"5"},        {L"99999999999999999999", L"", L"", 0, L"1", L"100000000000000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(krvGetNextPos(c.label, c.prefix, c.suffix, c.mode, c.first), CString(c.next)) << c.label;
}

class PositionManagerTest : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    // The base fixture is set up first and torn down last, so the steps of this class run while
    // its environment is there.
    BarMarkDbTest::SetUp();
    Numbered::calls().clear();
    // The interface language is global. It is noted here, before a test can change it, and put
    // back in TearDown() even when an assertion has ended the test early.
    language = plat::interfaceLanguage();
  }
  void TearDown() override
  {
    plat::setInterfaceLanguage(language);
    BarMarkDbTest::TearDown();
  }
  plat::LanguageId language = plat::kLanguageGerman;
};

TEST_F(PositionManagerTest, HooksTellOnlyOfNewAndVanishedLabelsAndOfTheGreatest)
{
  KRV_CPM<Numbered>* pm = KRV_CPM<Numbered>::instance();
  EXPECT_EQ(pm->lastLabel(), CString(L"-"));
  // The first object has an empty label. The manager refuses it, and add(), remove() and
  // contains() all return false.
  Numbered empty, a{L"2"}, b{L"2", false}, c{L"10"};
  EXPECT_FALSE(pm->add(&empty));
  EXPECT_FALSE(pm->remove(&empty));
  EXPECT_FALSE(pm->contains(&empty));

  EXPECT_TRUE(pm->add(&a));
  EXPECT_TRUE(pm->add(&b));  // an existing label: no hook
  // Adding the same object again succeeds but does not enter it twice: label 2 holds two objects
  // afterwards, a and b.
  EXPECT_TRUE(pm->add(&a));
  EXPECT_TRUE(pm->add(&c));
  // Only the first object under a label is reported. The additions of b and the second one of a
  // leave no call, and "greatest" follows whenever the new label sorts last.
  EXPECT_EQ(Numbered::calls(), (std::vector<std::wstring>{L"added 2", L"greatest", L"added 10", L"greatest"}));
  EXPECT_EQ(pm->lastLabel(), CString(L"10"));
  EXPECT_EQ(pm->positions().at(L"2").size(), 2u);
  EXPECT_EQ(pm->findNextByLabel(L"2", 0), &a);  // extracts first
  EXPECT_EQ(pm->findNextByLabel(L"2", 1), &b);
  EXPECT_EQ(pm->findNextByLabel(L"10", 1), nullptr);
  EXPECT_EQ(pm->findNextByLabel(L"3", 0), nullptr);
  // Of the two objects under this label only a is an extract.
  EXPECT_EQ(pm->countExtracts(L"2"), 1);

  Numbered::calls().clear();
  EXPECT_TRUE(pm->remove(&a));  // the first of two: no hook
  EXPECT_TRUE(Numbered::calls().empty());
  EXPECT_FALSE(pm->contains(&a));
  EXPECT_TRUE(pm->contains(&b));
  EXPECT_TRUE(pm->remove(&c));  // the greatest label goes
  // With 10 gone, label 2 is the greatest again. The removal is reported before the change of the
  // greatest label.
  EXPECT_EQ(Numbered::calls(), (std::vector<std::wstring>{L"removed 10", L"greatest"}));
  // While a mesh field is being edited nothing registers.
  krv::reinf::MeshFieldStatics::setBEditActive(1);
  Numbered edited{L"5"};
  // The return value is true although nothing was registered, so only contains() tells whether the
  // object is in the manager.
  EXPECT_TRUE(pm->add(&edited));
  // The flag is static, so it has to be reset before the test goes on, or later registrations
  // would be skipped too.
  krv::reinf::MeshFieldStatics::setBEditActive(0);
  EXPECT_FALSE(pm->contains(&edited));
  Numbered gone{L"77"};
  EXPECT_TRUE(pm->remove(&gone));  // a label without an entry changes nothing
  EXPECT_TRUE(pm->remove(&b));
  EXPECT_EQ(pm->lastLabel(), CString(L"-"));
}

// Registering at a place looked up before registers as add() does: into
// the entry of its label (also of the greatest one), a new entry before,
// between and after the others, with the same hooks.
TEST_F(PositionManagerTest, RegisteringAtTheLookedUpPlaceIsRegisteringByLabel)
{
  KRV_CPM<Numbered>* pm = KRV_CPM<Numbered>::instance();
  // The order in which these are added matters: "1" goes before the first entry, "10" between two,
  // the second "5" into an existing entry, "30" behind the last one, and the second "30" into what
  // is by then the greatest entry.
  Numbered five{L"5"}, twenty{L"20"}, one{L"1"}, ten{L"10"}, also{L"5", false}, later{L"30"}, top{L"30", false};
  pm->add(&five);
  pm->add(&twenty);
  Numbered::calls().clear();
  for (Numbered* o : {&one, &ten, &also, &later, &top}) {
    // Looked up anew for each object, since the addition before may have changed the answer: the
    // place for "30" is the end until the first object with that label is in.
    const auto at = pm->place(o->label);
    EXPECT_EQ(pm->isEntryOf(at, o->label), o == &also || o == &top) << o->label.GetString();
    EXPECT_TRUE(pm->add(o, at));
  }
  // Label 20 is the greatest until 30 arrives, so 1 and 10 are reported without "greatest". The
  // two objects that joined an existing entry are not reported.
  EXPECT_EQ(Numbered::calls(),
            (std::vector<std::wstring>{L"added 1", L"added 10", L"added 30", L"greatest"}));
  std::vector<std::wstring> labels;
  for (const auto& entry : pm->positions()) labels.push_back(entry.first.GetString());
  EXPECT_EQ(labels, (std::vector<std::wstring>{L"1", L"5", L"10", L"20", L"30"}));
  EXPECT_EQ(pm->findNextByLabel(L"5", 1), &also);
  EXPECT_EQ(pm->findNextByLabel(L"30", 1), &top);
  // A label above all others gets the end position, and isEntryOf() has to answer false for it
  // instead of reading an entry there.
  EXPECT_FALSE(pm->isEntryOf(pm->place(L"40"), L"40"));
  EXPECT_TRUE(pm->place(L"40") == pm->positions().end());
  for (Numbered* o : {&five, &twenty, &one, &ten, &also, &later, &top}) pm->remove(o);
}

// The order a search compares with is made for that search, once, and only
// when it compares: parts changed since the last search count.
TEST_F(PositionManagerTest, EverySearchReadsTheLabelOrderAnew)
{
  KRV_CPM<Reordered>* pm = KRV_CPM<Reordered>::instance();
  Reordered::countMode() = 0;
  Reordered::ordersMade() = 0;
  // An empty manager has nothing to compare with, so the search returns -1 for "no entry" without
  // making an order.
  EXPECT_EQ(pm->countOfLabel(L"M1"), -1);
  EXPECT_EQ(Reordered::ordersMade(), 0);
  // M01, M3, M5 and M7 sort the same by number and as text. The map therefore stays correctly
  // ordered when the count mode is switched below while they are registered.
  Reordered registered{L"M01"}, asked{L"M1"}, more[] = {{L"M3"}, {L"M5"}, {L"M7"}};
  ASSERT_TRUE(pm->add(&registered));
  for (Reordered& other : more) pm->add(&other);
  // Reset after the additions, because they search as well and make orders of their own.
  Reordered::ordersMade() = 0;
  EXPECT_EQ(pm->countOfLabel(L"M6"), -1);
  // Finding a place among four entries takes several comparisons, and all of them must share one
  // order.
  EXPECT_EQ(Reordered::ordersMade(), 1);
  // By number M1 is M01.
  EXPECT_EQ(pm->countOfLabel(L"M1"), 1);
  EXPECT_TRUE(pm->isEntryOf(pm->place(L"M1"), L"M1"));
  EXPECT_EQ(pm->findNextByLabel(L"M1", 0), &registered);
  // As texts it is not.
  Reordered::countMode() = 1;
  EXPECT_EQ(pm->countOfLabel(L"M1"), -1);
  EXPECT_FALSE(pm->isEntryOf(pm->place(L"M1"), L"M1"));
  EXPECT_EQ(pm->findNextByLabel(L"M1", 0), nullptr);
  // As text M1 is not taken, so it is returned as asked. Two lines on, by number, M01 occupies it
  // and the next free label is M2.
  EXPECT_EQ(pm->nextFreeLabel(L"M1"), CString(L"M1"));
  Reordered::countMode() = 0;
  EXPECT_EQ(pm->nextFreeLabel(L"M1"), CString(L"M2"));
  // The object itself was never registered. Its label leads to the entry of M01, where only this
  // very object would be taken out, so the call returns true and the registered one stays.
  EXPECT_TRUE(pm->remove(&asked));  // the entry of M1, by number M01's
  EXPECT_EQ(pm->countOfLabel(L"M01"), 1);
  EXPECT_TRUE(pm->remove(&registered));
  EXPECT_EQ(pm->countOfLabel(L"M01"), -1);
  for (Reordered& other : more) pm->remove(&other);
}

// The label "-" as the first entry of a manager is no new greatest label:
// an empty manager's greatest is "-" already.
TEST_F(PositionManagerTest, TheDashAsFirstEntryIsNoNewGreatest)
{
  KRV_CPM<Numbered>* pm = KRV_CPM<Numbered>::instance();
  Numbered dash{L"-"}, one{L"1"}, word{L"x"};
  EXPECT_TRUE(pm->add(&dash));
  EXPECT_TRUE(pm->add(&one));  // a number comes first
  // A digit comes before "-", so after label 1 the dash is still the last entry and no new
  // greatest label is reported.
  EXPECT_EQ(Numbered::calls(), (std::vector<std::wstring>{L"added -", L"added 1"}));
  // The text comparison puts "-" before "x", which makes this the first label to sort behind the
  // dash.
  EXPECT_TRUE(pm->add(&word));
  EXPECT_EQ(Numbered::calls().back(), L"greatest");
  EXPECT_EQ(pm->lastLabel(), CString(L"x"));
  for (Numbered* o : {&dash, &one, &word}) pm->remove(o);
}

TEST_F(PositionManagerTest, NextFreeLabelEndsAlsoWhenTheCountModeCountsNothing)
{
  KRV_CPM<Numbered>* pm = KRV_CPM<Numbered>::instance();
  Numbered one{L"1"}, two{L"2"};
  pm->add(&one);
  pm->add(&two);
  Numbered::countMode() = 0;
  // The search starts at the label asked for and steps on while it is taken: 1 and 2 are
  // registered, so 3 is the answer. The free label 7 comes back unchanged.
  EXPECT_EQ(pm->nextFreeLabel(L"1"), CString(L"3"));
  EXPECT_EQ(pm->nextFreeLabel(L"7"), CString(L"7"));
  Numbered::countMode() = 2;  // counts nothing: the search stops on its label
  // The next label of 1 is 1 again, so the search ends with a label that is taken. A caller cannot
  // read the result as free in this count mode.
  EXPECT_EQ(pm->nextFreeLabel(L"1"), CString(L"1"));
  // The mode is static and would otherwise carry over into later tests of this kind.
  Numbered::countMode() = 0;
  pm->remove(&one);
  pm->remove(&two);
}

TEST_F(PositionManagerTest, CorrectLabelKeepsTheLabelAskedForWhenItsEntryHoldsAnEqualObject)
{
  KRV_CPM<Prefixed>* pm = KRV_CPM<Prefixed>::instance();
  // All three labels name one key, as M1 and M01 are the same number. The bar decides: 7 equals
  // the registered bar and keeps its spelling M01, while 8 differs and moves on to M2.
  Prefixed registered{L"M1", 7}, asked{L"M01", 7}, other{L"M01", 8};
  pm->add(&registered);
  // M01 names the entry of M1, whose first object is the same bar.
  EXPECT_EQ(pm->correctLabel(&asked, nullptr), CString(L"M01"));
  // Another bar gets a free label.
  EXPECT_EQ(pm->correctLabel(&other, nullptr), CString(L"M2"));
  // Only this object was added by the test; the other two just asked for a label.
  pm->remove(&registered);
}

TEST_F(PositionManagerTest, EqualKeysShareOneEntry)
{
  KRV_CPM<Numbered>* pm = KRV_CPM<Numbered>::instance();
  Numbered a{L"1a"}, b{L"1a"};
  b.stirrup = true;
  pm->add(&b);
  pm->add(&a);
  EXPECT_EQ(pm->positions().size(), 1u);
  // The first object of an entry decides whether the entry counts: 2 if it is the ordinary bar, 0
  // if it is the stirrup bar. The check accepts either order of the two.
  EXPECT_EQ(pm->countExtracts(L"1a"), pm->findNextByLabel(L"1a", 0) == &a ? 2 : 0);
  pm->remove(&a);
  EXPECT_EQ(pm->countExtracts(L"1a"), 0);  // its first object is a stirrup-mesh bar
  pm->remove(&b);

  // The barmark order keeps one entry for "-".
  KRV_CPM<KRV_CBarMark>::Positions positions;
  // Indexing creates a missing entry, so the second access must find the first one. That works
  // only if the order never puts "-" before itself.
  positions[L"-"];
  positions[L"-"];
  positions[L"1"];
  EXPECT_EQ(positions.size(), 2u);
  EXPECT_EQ(positions.begin()->first, CString(L"-"));
}

TEST_F(PositionManagerTest, DrawingRegistersOrdinaryBarmarksAndWarnsOfASharedLabel)
{
  const AcDbObjectId point = addPoint();
  KRV_CBarMark* first = openForWrite<KRV_CBarMark>(addBarMark(L"3", {point}));
  KRV_CBarMark* second = openForWrite<KRV_CBarMark>(addBarMark(L"3", {point}));
  KRV_CBarMark* unnumbered = openForWrite<KRV_CBarMark>(addBarMark(L"", {point}));
  KRV_CBarMark* mesh = openForWrite<KRV_CBarMark>(addBarMark(L"M1", {point}, L"Q257"));
  KRV_CBarMark* inBlock = newBarMark();
  inBlock->getLabelNc() = L"3";
  append(inBlock, addBlock(L"DETAIL"));
  // Opened again by its id after being put into the block, so that it is handled like the other
  // bar marks below.
  inBlock = openForWrite<KRV_CBarMark>(inBlock->objectId());

  // The message text is compared word for word, so the language has to be fixed first. The sink is
  // emptied as well, because the messages are counted.
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
  plat::messageSink().clear();
  EXPECT_FALSE(KRV_CBarMark::getCalculateNewTopPosition());
  EXPECT_EQ(first->correctPM(1), 1);
  // Label 3 is the first one in the manager and so a new greatest, which sets the flag. It is
  // cleared next so that the later check shows that the second bar mark did not set it again.
  EXPECT_TRUE(KRV_CBarMark::getCalculateNewTopPosition());
  KRV_CBarMark::clearCalculateNewTopPosition();
  EXPECT_EQ(first->correctPM(1), 1);  // registered already: no message
  EXPECT_TRUE(plat::messageSink().messages().empty());
  EXPECT_EQ(second->correctPM(1), 1);
  // Asserted, not just expected, because the next line reads element 0 of the list.
  ASSERT_EQ(plat::messageSink().messages().size(), 1u);
  const plat::Message& box = plat::messageSink().messages()[0];
  EXPECT_EQ(box.kind, plat::MessageKind::MessageBox);
  EXPECT_EQ(box.text, L"Bar mark 3 has more than one profile.\nPlease check that bar mark using Browse Rebar.");
  EXPECT_EQ(krv_RcEnginePM()->countExtracts(L"3"), 2);
  EXPECT_FALSE(KRV_CBarMark::getCalculateNewTopPosition());  // "3" was the greatest already

  // The call returns 1 here as well, though neither bar mark is registered: one has no label, the
  // other lies in a block named DETAIL.
  EXPECT_EQ(unnumbered->correctPM(1), 1);
  EXPECT_EQ(inBlock->correctPM(1), 1);
  EXPECT_FALSE(krv_RcEnginePM()->contains(unnumbered));
  EXPECT_FALSE(krv_RcEnginePM()->contains(inBlock));

  // A bar mark made with a mesh name goes to the manager of krv_getPM() and not to the one for
  // ordinary bar marks.
  EXPECT_EQ(mesh->correctPM(0), 1);
  EXPECT_TRUE(krv_getPM()->contains(mesh));
  EXPECT_FALSE(krv_RcEnginePM()->contains(mesh));
  krv_getPM()->remove(mesh);
  for (KRV_CBarMark* b : {first, second, unnumbered, mesh, inBlock}) b->close();
}

TEST_F(PositionManagerTest, LabelsAreTrimmedAndNumberedFromTheParameters)
{
  // This bar mark is not added to a drawing, so the test owns it and has to delete it.
  std::unique_ptr<KRV_CBarMark> barMark(newBarMark());
  barMark->setLabel(L"  12 \t");
  EXPECT_EQ(barMark->getLabel(), CString(L"12"));

  // The static label functions of KRV_CBarMark read these parameters, so the changes made here act
  // on them without a bar mark being involved.
  KRV_CRcParam* param = KRV_CRcParam::instanceNc(nullptr);
  param->setPrefix(L"P");
  param->setCountVar(L"01");
  param->setSuffix(L"-");
  param->setCountMode(KRV_CParamEnums::kNumeric);
  // The first label is prefix, count start and suffix joined. Counting on keeps the width of two:
  // "09" becomes "10" between "P" and "-". In letter mode the "b" becomes "c".
  EXPECT_EQ(KRV_CBarMark::firstPos(), CString(L"P01-"));
  EXPECT_EQ(KRV_CBarMark::nextPos(L"P09-"), CString(L"P10-"));
  param->setCountMode(KRV_CParamEnums::kLetters);
  EXPECT_EQ(KRV_CBarMark::nextPos(L"Pb-"), CString(L"Pc-"));
}

TEST_F(PositionManagerTest, EmptyMessageNamesWhatTheManagersHold)
{
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
  // The text must follow the language set at the time of the call, so the same function is asked
  // once in each language.
  EXPECT_EQ(KRV_CBarMark::msg4Empty(), CString(L"No Steelbar objects found in position management"));
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  EXPECT_EQ(KRV_CBarMark::msg4Empty(), CString(L"Keine Stabstahlobjekte im Positionsmanagement gefunden"));
}

TEST_F(PositionManagerTest, DestroyingTheBarmarkManagerStartsAnEmptyOne)
{
  KRV_CBarMark* barMark = newBarMark();
  barMark->getLabelNc() = L"4";
  krv_RcEnginePM()->add(barMark);
  KRV_CBarMark::destroyPM();
  // Asking for the manager after it was destroyed makes a new one, whose greatest label is "-"
  // because it holds nothing.
  EXPECT_EQ(krv_RcEnginePM()->lastLabel(), CString(L"-"));
  delete barMark;  // not registered in the new manager: nothing to remove
  // Called twice in a row with no request for a manager in between, so the second call has to cope
  // with finding none.
  KRV_CBarMark::destroyPM();
  KRV_CBarMark::destroyPM();
}

}  // namespace

// Another module asks first and gets the manager the module itself uses.
TEST_F(PositionManagerTest, AnotherModuleSharesTheManagersOfADrawing)
{
  const void* peer[4];
  // The peer module asks for all four managers before this module does, so each one has to be
  // found again by the module that comes second.
  for (int kind = 0; kind < 4; ++kind) {
    peer[kind] = krvPeerPositionManager(nullptr, kind);
    ASSERT_NE(peer[kind], nullptr) << kind;
  }
  EXPECT_EQ(peer[0], &getASSVPM());
  // The peer passed a null drawing and this call names the fixture's drawing, yet both must lead
  // to the same manager. The addresses are compared, since two managers with equal contents would
  // not be shared.
  EXPECT_EQ(peer[1], krv_RcEnginePM(db));
  EXPECT_EQ(peer[2], krv_getPM());
  EXPECT_EQ(peer[3], krv_getNSPM());
}
