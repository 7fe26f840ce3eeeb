// Name resolution of line sub-styles read from a drawing: a missing name
// takes the replacement and is reported once while it repeats.
#include "KRV_CStyleSub.h"

#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"
#include "filer/memorydwgfiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

class StyleSubTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(db);
    AcDbLinetypeTable* linetypes = nullptr;
    ASSERT_EQ(db->getLinetypeTable(linetypes, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbLinetypeTableRecord();
    record->setName(L"B");
    linetypes->add(record);
    record->close();
    linetypes->close();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    plat::fireDatabaseToBeDestroyed(db);
    delete db;
    plat::messageSink().clear();
  }

  // Reads one run of line records naming `stored`; answers the names taken.
  std::vector<CString> readRun(const std::vector<const wchar_t*>& stored, bool withTable)
  {
    plat::MemoryDwgFiler filer;
    for (const wchar_t* name : stored) {
      KRV_CStyleLine line;
      line.m_Linetype = name;
      line.dwgOutFields(&filer);
    }
    filer.rewind();
    CString lastMissing;
    int repeat = 0;
    std::vector<CString> taken;
    for (std::size_t i = 0; i < stored.size(); ++i) {
      AcDbLinetypeTable* table = nullptr;
      if (withTable) {
        EXPECT_EQ(db->getLinetypeTable(table, AcDb::kForRead), Acad::eOk);
      }
      KRV_CStyleLine line;
      EXPECT_EQ(line.dwgInFields(&filer, 1200, table, L"REPL", lastMissing, repeat), Acad::eOk);
      if (table) table->close();
      taken.push_back(line.m_Linetype);
    }
    return taken;
  }

  static int reports()
  {
    const std::wstring text = plat::messageSink().commandLineText();
    int n = 0;
    for (std::size_t at = text.find(L"not found"); at != std::wstring::npos; at = text.find(L"not found", at + 1))
      ++n;
    return n;
  }

  AcDbDatabase* db = nullptr;
};

}  // namespace

TEST_F(StyleSubTest, MissingLinetypeIsReportedOncePerRun)
{
  const struct {
    std::vector<const wchar_t*> stored;
    bool withTable;
    std::vector<const wchar_t*> taken;
    int reports;
  } cases[] = {
      {{L"A", L"A", L"A"}, true, {L"REPL", L"REPL", L"REPL"}, 1},
      {{L"A", L"B", L"A"}, true, {L"REPL", L"B", L"REPL"}, 1},  // the second A still repeats the first
      {{L"A", L"C", L"A"}, true, {L"REPL", L"REPL", L"REPL"}, 3},
      {{L"", L""}, true, {L"REPL", L"REPL"}, 0},  // empty equals the empty last name
      {{L"b"}, true, {L"b"}, 0},                  // the table's lookup ignores case
      {{L"A", L"C"}, false, {L"A", L"C"}, 0},
  };
  for (const auto& c : cases) {
    plat::messageSink().clear();
    const std::vector<CString> taken = readRun(c.stored, c.withTable);
    ASSERT_EQ(taken.size(), c.taken.size());
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], CString(c.taken[i])) << i;
    EXPECT_EQ(reports(), c.reports) << c.stored.size();
  }
  // A new run starts from an empty last name and reports again.
  plat::messageSink().clear();
  readRun({L"A"}, true);
  readRun({L"A"}, true);
  EXPECT_EQ(reports(), 2);
}

TEST_F(StyleSubTest, TextReaderClosesTheTableItIsHanded)
{
  plat::MemoryDwgFiler filer;
  for (const wchar_t* name : {L"Standard", L"MISSING"}) {
    KRV_CStyleText text;
    text.m_TextStyle = name;
    text.dwgOutFields(&filer);
  }
  filer.rewind();
  CString lastMissing;
  int repeat = 0;
  std::vector<CString> taken;
  for (int i = 0; i < 2; ++i) {
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForRead), Acad::eOk);
    KRV_CStyleText text;
    EXPECT_EQ(text.dwgInFields(&filer, 1200, table, L"REPL", lastMissing, repeat), Acad::eOk);
    taken.push_back(text.m_TextStyle);
  }
  EXPECT_EQ(taken, (std::vector<CString>{L"Standard", L"REPL"}));
  EXPECT_NE(plat::messageSink().commandLineText().find(L"Textstyle not found!\nUse 'MISSING' instead of Textstyle 'REPL'"),
            std::wstring::npos);
  // Both tables were closed by the reader: the table opens for write.
  AcDbTextStyleTable* table = nullptr;
  ASSERT_EQ(db->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
  table->close();
}

// The tolerance compare: absolute, else relative to the first value; no
// value that is not finite is equal to another, so an infinite length read
// from a drawing is not taken for the unset marker.
TEST(EqualTest, FiniteValuesWithinTheToleranceAndNoneThatIsNotFinite)
{
  using krv::reinf::EQUAL;
  using krv::reinf::kUnsetValue;
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double a, b;
    bool equal;
  } const cases[] = {
      {1.0, 1.0 + 1e-10, true},     {1.0, 1.0 + 1e-9, false}, {1e6, 1e6 + 1e-9, true},
      {inf, kUnsetValue, false},    {-inf, kUnsetValue, false}, {kUnsetValue, inf, false},
      {inf, inf, false},             {inf, -inf, false},       {nan, nan, false},
      {nan, 0.0, false},            {kUnsetValue, kUnsetValue, true},
  };
  for (const Case& c : cases) EXPECT_EQ(EQUAL(c.a, c.b), c.equal) << c.a << " " << c.b;
  EXPECT_EQ(krv::reinf::snapUnset(inf), inf);
  EXPECT_EQ(krv::reinf::snapUnset(kUnsetValue * (1 + 1e-6)), kUnsetValue);
}
