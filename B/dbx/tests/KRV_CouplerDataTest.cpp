/*
 * Checks the catalogue of coupler descriptions that each drawing keeps, together with its record
 * type and the splitting of "left|right" texts. The working database decides which catalogue a
 * test gets, so opening a drawing or switching the working one changes the object under test.
 * Descriptions come from two sources: those added directly, and the lists of a companion
 * application, which are merged in when a real coupler type is first queried. IniDescriptions
 * plays that companion and logs what it is asked. It is registered globally, so tear-down removes
 * it before the drawings are closed.
 */
#include "KRV_CouplerData.h"

#include "TekoralBArxInterface.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::wstring>;

// A companion application with coupler descriptions in its ini files.
class IniDescriptions : public TekoralBArxInterface {
public:
  explicit IniDescriptions(std::map<KRV_CBarEnd::CouplerType, Texts> lists) : m_lists(std::move(lists)) {}

  double hookLength(KRV_CNBEnums::ShapeForm, double, KRV_CNBEnums::HookType, const CString&) override { return 0.0; }
  std::vector<std::wstring> couplerDescriptionsFromIni(KRV_CBarEnd::CouplerType type) override
  {
    // Logged before the lookup, so a type without a list counts as asked too. The tests use order
    // and length of this log to see when loading happens.
    asked.push_back(type);
    const auto it = m_lists.find(type);
    return it == m_lists.end() ? Texts() : it->second;
  }
  AcDbObjectId blockId(std::wstring, AcDbDatabase*) override { return AcDbObjectId(); }

  static void install(IniDescriptions* impl) { registerImpl(impl); }
  static void uninstall() { deregisterImpl(); }

  std::vector<KRV_CBarEnd::CouplerType> asked;

private:
  std::map<KRV_CBarEnd::CouplerType, Texts> m_lists;
};

class CouplerCatalogueTest : public ::testing::Test {
protected:
  void SetUp() override { db = open(); }
  void TearDown() override
  {
    // The companion goes first, then the working database is unset, and only then are the drawings
    // deleted; otherwise the host would still point to a deleted one.
    IniDescriptions::uninstall();
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    close(other);
    close(db);
  }
  static AcDbDatabase* open()
  {
    auto* d = new AcDbDatabase(true, true);
    // Each opened drawing becomes the working one at once, so catalogue() answers for the newest
    // until a test switches back.
    acdbHostApplicationServices()->setWorkingDatabase(d);
    return d;
  }
  static void close(AcDbDatabase*& database)
  {
    // Most tests never open a second drawing, so a null pointer is normal here.
    if (!database) return;
    // Has to come before the delete: listeners are told while the pointer is still valid.
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    // The parameter is a reference, so this clears the fixture's own member and a second close
    // does nothing.
    database = nullptr;
  }
  IniDescriptions* installCompanion(std::map<KRV_CBarEnd::CouplerType, Texts> lists)
  {
    auto* companion = new IniDescriptions(std::move(lists));
    IniDescriptions::install(companion);
    return companion;
  }
  // Null stands for the working drawing, so the answer is looked up afresh on each call.
  KRV_CouplerData* catalogue() { return KRV_CouplerData::instance(nullptr); }

  AcDbDatabase* db = nullptr;
  AcDbDatabase* other = nullptr;
};

}  // namespace

TEST(CouplerData, RecordDefaultsAndFieldOrder)
{
  const CouplerData empty;
  EXPECT_EQ(empty.type, KRV_CBarEnd::kNoCoupler);
  EXPECT_TRUE(empty.descriptionLeft.empty() && empty.descriptionRight.empty() && empty.extraText.empty());
  EXPECT_FALSE(empty.showLeader);
  // The three texts all differ, so a swapped pair of constructor arguments would show.
  const CouplerData nut(KRV_CBarEnd::kAnchorNut, L"AN", L"M20", L"extra", true);
  EXPECT_EQ(nut.type, KRV_CBarEnd::kAnchorNut);
  EXPECT_EQ(nut.descriptionLeft, L"AN");
  EXPECT_EQ(nut.descriptionRight, L"M20");
  EXPECT_EQ(nut.extraText, L"extra");
  EXPECT_TRUE(nut.showLeader);
}

TEST(CouplerData, SplitAtTheFirstSeparator)
{
  struct Case {
    const wchar_t* description;
    bool result;
    const wchar_t* left;
    const wchar_t* right;
  };
  // left and right start as "L0" and "R0"
  const Case cases[] = {
      {L"AB|C", true, L"AB", L"C"},
      {L"Collar|M20|x", true, L"Collar", L"M20|x"},
      {L"A|BC", false, L"L0", L"R0"},
      {L"|BC", false, L"L0", L"R0"},
      {L"ABC", false, L"L0", L"R0"},
      {L"", false, L"L0", L"R0"},
      {L"AB|", false, L"AB", L"R0"},
  };
  for (const Case& c : cases) {
    // Fresh start values reveal what a failed split has touched. The left part needs two
    // characters: "AB|C" splits, "A|BC" is refused with both texts unchanged. "AB|" also answers
    // false, but left has become "AB" by then, so callers can't rely on it after a failure.
    std::wstring left = L"L0";
    std::wstring right = L"R0";
    EXPECT_EQ(KRV_CouplerData::splitDescription(c.description, left, right), c.result) << c.description;
    EXPECT_EQ(left, c.left) << c.description;
    EXPECT_EQ(right, c.right) << c.description;
  }
}

TEST_F(CouplerCatalogueTest, AddingSkipsExactDuplicatesOnly)
{
  KRV_CouplerData* c = catalogue();
  c->addDescription(KRV_CBarEnd::kCollar, L"MU|20");
  c->addDescription(KRV_CBarEnd::kCollar, L"MU|20");
  // Differs only in case and is therefore kept as a description of its own.
  c->addDescription(KRV_CBarEnd::kCollar, L"mu|20");
  c->addDescription(CouplerData(KRV_CBarEnd::kCollar, L"MU", L"25", L"text", true));
  // Left and right join to "MU|25", which is already listed. Extra text and leader flag play no
  // part in the comparison, so this one is dropped.
  c->addDescription(CouplerData(KRV_CBarEnd::kCollar, L"MU", L"25", L"other", false));
  EXPECT_EQ(c->getDescriptionsForElementType(KRV_CBarEnd::kCollar), (Texts{L"MU|20", L"mu|20", L"MU|25"}));

  EXPECT_TRUE(c->descriptionExists(CouplerData(KRV_CBarEnd::kCollar, L"MU", L"25", L"", false)));
  EXPECT_FALSE(c->descriptionExists(CouplerData(KRV_CBarEnd::kThread, L"MU", L"25", L"", false)));
  // The trailing blank makes it a different text; nothing is trimmed.
  EXPECT_FALSE(c->descriptionExists(KRV_CBarEnd::kCollar, L"MU|25 "));
  EXPECT_TRUE(c->getDescriptionsForElementType(KRV_CBarEnd::kThread).empty());
  EXPECT_EQ(c->getFirstDescriptionForElementType(KRV_CBarEnd::kThread), L"");
  EXPECT_EQ(c->getFirstDescriptionForElementType(KRV_CBarEnd::kCollar), L"MU|20");
}

TEST_F(CouplerCatalogueTest, CompanionDescriptionsAreMergedOnce)
{
  // Added before the companion exists, so the thread type already has a list when the merge comes,
  // while the collar type has none.
  catalogue()->addDescription(KRV_CBarEnd::kThread, L"GW|M16");  // from a barmark
  IniDescriptions* companion = installCompanion({
      {KRV_CBarEnd::kCollar, {L"MU|20", L"MU|20", L"MU|25"}},
      {KRV_CBarEnd::kThread, {L"GW|M20", L"GW|M16", L"GW|M20"}},
  });
  // no coupler: nothing asked, nothing loaded
  EXPECT_TRUE(catalogue()->getDescriptionsForElementType(KRV_CBarEnd::kNoCoupler).empty());
  EXPECT_TRUE(companion->asked.empty());

  // a new list keeps the companion's duplicates; an existing one skips every
  // description it holds
  EXPECT_EQ(catalogue()->getDescriptionsForElementType(KRV_CBarEnd::kCollar), (Texts{L"MU|20", L"MU|20", L"MU|25"}));
  // One query for collars loaded all three coupler types, in this order.
  EXPECT_EQ(companion->asked, (std::vector<KRV_CBarEnd::CouplerType>{KRV_CBarEnd::kCollar, KRV_CBarEnd::kThread,
                                                                      KRV_CBarEnd::kAnchorNut}));
  // The barmark's M16 stays in front. From the companion's M20, M16, M20 only the first M20 is new
  // to the list.
  EXPECT_EQ(catalogue()->getDescriptionsForElementType(KRV_CBarEnd::kThread), (Texts{L"GW|M16", L"GW|M20"}));
  EXPECT_TRUE(catalogue()->getDescriptionsForElementType(KRV_CBarEnd::kAnchorNut).empty());
  EXPECT_EQ(catalogue()->getFirstDescriptionForElementType(KRV_CBarEnd::kAnchorNut), L"");
  EXPECT_EQ(companion->asked.size(), 3u);  // asked once per drawing
}

TEST_F(CouplerCatalogueTest, WithoutTheCompanionEveryCallAsksAgain)
{
  catalogue()->addDescription(KRV_CBarEnd::kCollar, L"MU|20");
  EXPECT_EQ(catalogue()->getDescriptionsForElementType(KRV_CBarEnd::kCollar), (Texts{L"MU|20"}));
  // The query above found no companion and did not count as the one load, so this late one is
  // still asked and its text goes behind the existing entry.
  installCompanion({{KRV_CBarEnd::kCollar, {L"MU|32"}}});
  EXPECT_EQ(catalogue()->getDescriptionsForElementType(KRV_CBarEnd::kCollar), (Texts{L"MU|20", L"MU|32"}));
}

TEST_F(CouplerCatalogueTest, EachDrawingHasItsOwnCatalogue)
{
  KRV_CouplerData* first = catalogue();
  EXPECT_EQ(KRV_CouplerData::instance(db), first);
  first->addDescription(KRV_CBarEnd::kCollar, L"MU|20");
  first->addDescription(KRV_CBarEnd::kCollar, L"MU|25");

  // This also makes the new drawing the working one, which is why the next call answers another
  // catalogue.
  other = open();
  KRV_CouplerData* second = catalogue();
  ASSERT_NE(second, first);
  EXPECT_TRUE(second->getDescriptionsForElementType(KRV_CBarEnd::kCollar).empty());

  // A catalogue that is not the working drawing's judges duplicates by its
  // own list and answers from it.
  acdbHostApplicationServices()->setWorkingDatabase(db);
  second->addDescription(KRV_CBarEnd::kCollar, L"MU|32");
  // The working drawing's catalogue already holds MU|25, yet it is accepted here; only the
  // repeated MU|32 below is skipped.
  second->addDescription(KRV_CBarEnd::kCollar, L"MU|25");
  second->addDescription(KRV_CBarEnd::kCollar, L"MU|32");
  EXPECT_EQ(second->getDescriptionsForElementType(KRV_CBarEnd::kCollar), (Texts{L"MU|32", L"MU|25"}));
  EXPECT_EQ(second->getFirstDescriptionForElementType(KRV_CBarEnd::kCollar), L"MU|32");
  // The first catalogue has gained nothing from the additions to the second.
  EXPECT_EQ(first->getDescriptionsForElementType(KRV_CBarEnd::kCollar), (Texts{L"MU|20", L"MU|25"}));
}
