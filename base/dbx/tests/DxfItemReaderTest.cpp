/*
 * Checks the rules by which DxfItemReader turns the items of a DXF filer into typed fields. Each
 * test files items into a filer in memory, rewinds it and reads them forward in the same order,
 * naming the group each field expects. The outcome shows in three places: the answer of the read,
 * the field itself, and the status and message left on the filer. DxfItemRules changes what
 * happens to an item of the wrong kind, but not to one under the wrong group. The later tests
 * cover versions, counted lists, layouts read without codes and pairs of reals.
 */
#include "krvdxfitems.h"

#include "AssertionRecorder.h"

#include "db/dbdatabase.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using krv::base::DxfItemReader;
using krv::base::DxfItemRules;
using krv::base::RealAsInteger;
using krv::base::WrongKind;

constexpr const char* kSrc = "base/dbx/tests/DxfItemReaderTest";

// Gives each test a fresh database and filer, so a failure left on the filer in one test cannot
// reach the next.
class DxfItemReaderTest : public ::testing::Test {
protected:
  AssertionRecorder asserts;
  AcDbDatabase db;
  // Declared after db because it takes its address: members are built in order and destroyed in
  // reverse, so the database outlives the filer.
  plat::MemoryDxfFiler filer{AcDb::kFileFiler, &db};

  // One item written by `write`, then read back from the start.
  template <class Write>
  void one(Write&& write)
  {
    write(filer);
    filer.rewindFiler();
  }
};

// The reads below have to follow the order of the writes, since a field is matched against the
// next item and not searched for by its code.
TEST_F(DxfItemReaderTest, EachFieldTakesItsOwnKindFromItsGroup)
{
  filer.writeInt16(AcDb::DxfCode(70), -2);
  filer.writeInt32(AcDb::DxfCode(90), -70000);
  // 65535 and, below, 4000000000 lie above the signed ranges of their widths, so they come back
  // whole only if the unsigned reads do not pass through a narrower signed value.
  filer.writeUInt16(AcDb::DxfCode(71), 65535);
  filer.writeUInt32(AcDb::DxfCode(91), 4000000000u);
  filer.writeDouble(AcDb::DxfCode(40), 2.5);
  filer.writeInt32(AcDb::DxfCode(92), 7);  // a real field takes an integer
  filer.writeString(AcDb::DxfCode(1), L"label");
  filer.writeObjectId(AcDb::DxfCode(340), db.blockTableId());
  filer.writePoint3d(AcDb::DxfCode(11), AcGePoint3d(1, 2, 3));
  filer.writeVector3d(AcDb::DxfCode(210), AcGeVector3d(0, 0, -1));
  filer.writePoint2d(AcDb::DxfCode(12), AcGePoint2d(4, 5));
  filer.writeBoolean(AcDb::DxfCode(290), 1);
  filer.rewindFiler();

  DxfItemReader items(&filer, kSrc);
  EXPECT_EQ(items.int16(AcDb::DxfCode(70), __LINE__), -2);
  EXPECT_EQ(items.int32(AcDb::DxfCode(90), __LINE__), -70000);
  EXPECT_EQ(items.uint16(AcDb::DxfCode(71), __LINE__), 65535);
  EXPECT_EQ(items.uint32(AcDb::DxfCode(91), __LINE__), 4000000000u);
  EXPECT_EQ(items.real(AcDb::DxfCode(40), __LINE__), 2.5);
  // The integer 7 filed under 92 is accepted as 7.0 because the default rules let an integer stand
  // for a real; integerAsReal turns that off.
  EXPECT_EQ(items.real(AcDb::DxfCode(92), __LINE__), 7.0);
  EXPECT_EQ(items.text(AcDb::DxfCode(1), __LINE__), CString(L"label"));
  EXPECT_EQ(items.id(AcDb::DxfCode(340), __LINE__), db.blockTableId());
  EXPECT_EQ(items.point(AcDb::DxfCode(11), __LINE__), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(items.vector(AcDb::DxfCode(210), __LINE__), AcGeVector3d(0, 0, -1));
  AcGePoint2d p2;
  EXPECT_TRUE(items.point2d(p2, AcDb::DxfCode(12), __LINE__));
  EXPECT_EQ(p2, AcGePoint2d(4, 5));
  EXPECT_TRUE(items.boolean(AcDb::DxfCode(290), __LINE__));
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_TRUE(asserts.raised().empty());
}

// A value too wide for its field is no error: the low bits are kept and the filer stays good.
TEST_F(DxfItemReaderTest, IntegersAreCutToTheFieldsWidthAndSignExtended)
{
  filer.writeInt32(AcDb::DxfCode(90), 0x18000);   // low 16 bits 0x8000
  filer.writeInt64(AcDb::DxfCode(160), -1);       // every bit set
  filer.writeInt16(AcDb::DxfCode(70), -1);
  filer.rewindFiler();
  DxfItemReader items(&filer, kSrc);
  // 0x18000 is 98304. Its low 16 bits are 0x8000, which a signed 16-bit field reads as -32768.
  EXPECT_EQ(items.int16(AcDb::DxfCode(90), __LINE__), -32768);
  EXPECT_EQ(items.uint32(AcDb::DxfCode(160), __LINE__), 0xFFFFFFFFu);
  // Here the field is wider than the item: the 16-bit -1 is extended with its sign and does not
  // become 65535.
  EXPECT_EQ(items.int32(AcDb::DxfCode(70), __LINE__), -1);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// An item of another kind under the default rules fails the read with the
// filer's DXF error, and the field keeps its value.
TEST_F(DxfItemReaderTest, AnItemOfAnotherKindFailsTheReadAndTheFieldKeepsItsValue)
{
  // Each read asks for the very code its item was filed under, so only the kind of the value can
  // cause the refusal.
  struct Case {
    const char* what;
    std::function<void(AcDbDxfFiler&)> write;
    std::function<bool(DxfItemReader&)> read;  // true when the field is unchanged
  };
  // Captured by the object name case as the field's starting value, so that an id reset to null
  // would be noticed.
  const AcDbObjectId style = db.blockTableId();
  const std::vector<Case> cases = {
      {"a real for a text", [](AcDbDxfFiler& f) { f.writeDouble(AcDb::DxfCode(40), 123456.789); },
       [](DxfItemReader& r) {
         // The fields start from values that are neither zero nor the stored ones, so both a
         // cleared field and a converted item would fail the check. The text "7" for an integer,
         // for example, must leave 5, not 7 or 0.
         CString v(L"D");
         return !r.text(v, AcDb::DxfCode(40), __LINE__) && v == L"D";
       }},
      {"a text for an integer", [](AcDbDxfFiler& f) { f.writeString(AcDb::DxfCode(1), L"7"); },
       [](DxfItemReader& r) {
         Adesk::Int32 v = 5;
         return !r.int32(v, AcDb::DxfCode(1), __LINE__) && v == 5;
       }},
      {"a text for a real", [](AcDbDxfFiler& f) { f.writeString(AcDb::DxfCode(1), L"7.5"); },
       [](DxfItemReader& r) {
         double v = 1.5;
         return !r.real(v, AcDb::DxfCode(1), __LINE__) && v == 1.5;
       }},
      {"a real for an integer", [](AcDbDxfFiler& f) { f.writeDouble(AcDb::DxfCode(40), 1e300); },
       [](DxfItemReader& r) {
         Adesk::Int16 v = 3;
         return !r.int16(v, AcDb::DxfCode(40), __LINE__) && v == 3;
       }},
      {"a real for an object name", [](AcDbDxfFiler& f) { f.writeDouble(AcDb::DxfCode(40), 2.0); },
       [style](DxfItemReader& r) {
         AcDbObjectId v = style;
         return !r.id(v, AcDb::DxfCode(40), __LINE__) && v == style;
       }},
      {"an integer for a point", [](AcDbDxfFiler& f) { f.writeInt32(AcDb::DxfCode(90), 1); },
       [](DxfItemReader& r) {
         AcGePoint3d v(1, 1, 1);
         return !r.point(v, AcDb::DxfCode(90), __LINE__) && v == AcGePoint3d(1, 1, 1);
       }},
      {"a text for a boolean", [](AcDbDxfFiler& f) { f.writeString(AcDb::DxfCode(1), L"1"); },
       [](DxfItemReader& r) {
         bool v = true;
         return !r.boolean(v, AcDb::DxfCode(1), __LINE__) && v;
       }},
  };
  for (const Case& c : cases) {
    // A filer for each case, because the status and message of one refusal would otherwise still
    // stand when the next case is checked.
    plat::MemoryDxfFiler f(AcDb::kFileFiler, &db);
    c.write(f);
    f.rewindFiler();
    DxfItemReader items(&f, kSrc);
    EXPECT_TRUE(c.read(items)) << c.what;
    EXPECT_EQ(f.filerStatus(), Acad::eDxfReadFailed) << c.what;
    // Only a word of the message is checked here, since the rest differs with the kinds involved.
    EXPECT_NE(std::wstring(f.errorMessage()).find(L"belongs"), std::wstring::npos) << c.what;
  }
  EXPECT_TRUE(asserts.raised().empty());
}

// Under this rule a read still answers false for a wrong kind, so a caller can tell a zero put in
// place from a zero that was stored. The item is used up all the same, which is why each following
// read meets its own group.
TEST_F(DxfItemReaderTest, TheZeroRuleGivesTheFieldsZeroValueAndLeavesTheFilerGood)
{
  filer.writeString(AcDb::DxfCode(1), L"x");
  filer.writeDouble(AcDb::DxfCode(40), 3.0);
  filer.writeInt16(AcDb::DxfCode(70), 9);
  filer.writeString(AcDb::DxfCode(1), L"y");
  filer.rewindFiler();
  DxfItemRules rules;
  // Numbers and the other kinds have separate rules; both are set because the test reads an
  // integer as well as a text, a point and an id.
  rules.numbers = WrongKind::Zero;
  rules.others = WrongKind::Zero;
  DxfItemReader items(&filer, kSrc, rules);
  Adesk::Int32 n = 4;
  EXPECT_FALSE(items.int32(n, AcDb::DxfCode(1), __LINE__));
  EXPECT_EQ(n, 0);
  CString text(L"kept");
  EXPECT_FALSE(items.text(text, AcDb::DxfCode(40), __LINE__));
  EXPECT_TRUE(text.IsEmpty());
  AcGePoint3d p(1, 2, 3);
  EXPECT_FALSE(items.point(p, AcDb::DxfCode(70), __LINE__));
  EXPECT_EQ(p, AcGePoint3d::kOrigin);
  // Returns the id directly, so a wrong kind shows only as the null id and not as a false answer.
  EXPECT_EQ(items.idOrNull(AcDb::DxfCode(1), __LINE__), AcDbObjectId::kNull);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  // Past the last item the field keeps its value whatever the rules.
  double r = 8.0;
  EXPECT_FALSE(items.real(r, AcDb::DxfCode(40), __LINE__));
  EXPECT_EQ(r, 8.0);
}

// Once a record allows reals for integers, the read succeeds for each value in the table, NaN
// included, and only the number it gives depends on the rule.
TEST_F(DxfItemReaderTest, RealsTakenAsIntegersFollowTheRecordsRule)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    RealAsInteger rule;
    double stored;
    Adesk::Int32 read;
  };
  // Clamped drops the fraction towards zero, so 7.9 gives 7 and -7.9 gives -7. Whole32 rounds, so
  // 7.6 gives 8, and keeps 32 bits: 4294967295 is 0xFFFFFFFF, which reads as -1 in a signed field.
  // NaN gives 0 under both, and 1e300 gives 0 under Whole32.
  const Case cases[] = {
      {RealAsInteger::Clamped, 7.9, 7},         {RealAsInteger::Clamped, nan, 0},
      {RealAsInteger::Clamped, -7.9, -7}, {RealAsInteger::Whole32, 7.6, 8},
      {RealAsInteger::Whole32, 4294967295.0, -1}, {RealAsInteger::Whole32, 1e300, 0},
      {RealAsInteger::Whole32, nan, 0},
  };
  for (const Case& c : cases) {
    plat::MemoryDxfFiler f;
    f.writeDouble(AcDb::DxfCode(40), c.stored);
    f.rewindFiler();
    DxfItemRules rules;
    rules.realAsInteger = c.rule;
    DxfItemReader items(&f, kSrc, rules);
    Adesk::Int32 v = 99;
    EXPECT_TRUE(items.int32(v, AcDb::DxfCode(40), __LINE__)) << c.stored;
    EXPECT_EQ(v, c.read) << c.stored;
    EXPECT_EQ(f.filerStatus(), Acad::eOk);
  }
}

TEST_F(DxfItemReaderTest, ARecordsOwnMessageAndNoIntegersForReals)
{
  filer.writeInt32(AcDb::DxfCode(90), 3);
  filer.rewindFiler();
  DxfItemRules rules;
  // Makes the integer 3 a wrong kind for a real field, although its group 90 is the one asked for.
  rules.integerAsReal = false;
  // Stands in place of the reader's own wording, so the filer's message is exactly this text.
  rules.wrongKindText = L"an entry of the record's count is missing";
  DxfItemReader items(&filer, kSrc, rules);
  double v = 1.0;
  EXPECT_FALSE(items.real(v, AcDb::DxfCode(90), __LINE__));
  EXPECT_EQ(v, 1.0);
  EXPECT_STREQ(filer.errorMessage(), L"an entry of the record's count is missing");
}

// A record of three fields (an integer 70, a real 40, a text 1) read by
// their groups: a group left out, one written twice or one under another
// code refuses the record at that field, naming both codes, and no later
// field takes its neighbour's value, even under the zero rules.
TEST_F(DxfItemReaderTest, AFieldTakesOnlyTheGroupItsWriterFiles)
{
  using Write = std::function<void(AcDbDxfFiler&)>;
  const Write i70 = [](AcDbDxfFiler& f) { f.writeInt16(AcDb::DxfCode(70), 2); };
  const Write i71 = [](AcDbDxfFiler& f) { f.writeInt16(AcDb::DxfCode(71), 2); };
  const Write r40 = [](AcDbDxfFiler& f) { f.writeDouble(AcDb::DxfCode(40), 10.5); };
  const Write t1 = [](AcDbDxfFiler& f) { f.writeString(AcDb::DxfCode(1), L"concrete"); };
  struct Case {
    const char* what;
    std::vector<Write> groups;
    const wchar_t* message;  // null: the record reads whole
  };
  const std::vector<Case> cases = {
      {"as written", {i70, r40, t1}, nullptr},
      {"the integer left out", {r40, t1}, L"group 40 where group 70 belongs"},
      {"the real left out", {i70, t1}, L"group 1 where group 40 belongs"},
      {"the integer written twice", {i70, i70, r40, t1}, L"group 70 where group 40 belongs"},
      {"the integer under another code", {i71, r40, t1}, L"group 71 where group 70 belongs"},
  };
  // Both rule sets must give the same results: a wrong group is refused even where a wrong kind
  // would only be read as zero.
  for (const DxfItemRules& rules : {DxfItemRules(), krv::base::kZeroForWrongKind}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      plat::MemoryDxfFiler f;
      for (const Write& w : c.groups) w(f);
      f.rewindFiler();
      DxfItemReader items(&f, kSrc, rules);
      // Starting values no group holds, so a field that was never filled can be told from one that
      // was, and from one set to zero.
      Adesk::Int16 index = -1;
      double prestress = -1.0;
      CString material(L"-");
      // The three reads run without a check in between, as a record's reader may do, so the first
      // refusal has to stand through the later ones. With the integer written twice, index takes
      // 2, the real then meets the second 70, and that message must still be there after the text
      // is read.
      items.int16(index, AcDb::DxfCode(70), __LINE__);
      items.real(prestress, AcDb::DxfCode(40), __LINE__);
      items.text(material, AcDb::DxfCode(1), __LINE__);
      if (c.message == nullptr) {
        EXPECT_EQ(f.filerStatus(), Acad::eOk);
        EXPECT_EQ(index, 2);
        EXPECT_EQ(prestress, 10.5);
        EXPECT_EQ(material, CString(L"concrete"));
        continue;
      }
      EXPECT_EQ(f.filerStatus(), Acad::eDxfReadFailed);
      EXPECT_STREQ(f.errorMessage(), c.message);
      // A field either took its own group's value or was left alone. A zero or a neighbour's value
      // would fail here.
      EXPECT_TRUE(index == -1 || index == 2);
      EXPECT_TRUE(prestress == -1.0 || prestress == 10.5);
    }
  }
}

TEST_F(DxfItemReaderTest, AFieldMayTakeEitherOfTwoGroupsWhereItsFormSaysSo)
{
  filer.writePoint2d(AcDb::DxfCode(10), AcGePoint2d(1, 2));
  filer.writePoint2d(AcDb::DxfCode(11), AcGePoint2d(3, 4));
  filer.writePoint2d(AcDb::DxfCode(12), AcGePoint2d(5, 6));
  filer.rewindFiler();
  // One expected group made of two codes. The reader takes whichever of them comes next, so the
  // same object serves both reads.
  const krv::base::DxfGroup group(AcDb::DxfCode(10), AcDb::DxfCode(11));
  DxfItemReader items(&filer, kSrc);
  AcGePoint2d a, b, c(9, 9);
  EXPECT_TRUE(items.point2d(a, group, __LINE__));
  EXPECT_TRUE(items.point2d(b, group, __LINE__));
  EXPECT_FALSE(items.point2d(c, group, __LINE__));
  EXPECT_EQ(b, AcGePoint2d(3, 4));
  EXPECT_EQ(c, AcGePoint2d(9, 9));
  // Group 12 matches neither code, and the message names only the first of the two as the one
  // expected.
  EXPECT_STREQ(filer.errorMessage(), L"group 12 where group 10 belongs");
}

// A version is taken as the binary record takes its bits: a negative one is
// newer, never an old one.
TEST_F(DxfItemReaderTest, AVersionBelowZeroOrAboveTheCurrentIsNewer)
{
  // The current version is 3 in all these cases. Taken as unsigned bits, -1 is 4294967295 and so
  // lies above 3, just as 4 does.
  struct Case {
    Adesk::Int32 stored;
    Acad::ErrorStatus answer;
  };
  for (const Case& c : {Case{0, Acad::eOk}, Case{3, Acad::eOk}, Case{4, Acad::eMakeMeProxy},
                        Case{-1, Acad::eMakeMeProxy}, Case{std::numeric_limits<Adesk::Int32>::min(), Acad::eMakeMeProxy}}) {
    plat::MemoryDxfFiler f;
    f.writeInt32(AcDb::DxfCode(90), c.stored);
    f.rewindFiler();
    DxfItemReader items(&f, kSrc);
    Adesk::Int32 version = 77;
    // A newer version is an answer and not a read error: the caller is told to keep the object as
    // a proxy, while the filer stays good.
    EXPECT_EQ(items.version(version, Adesk::Int32(3), AcDb::DxfCode(90), __LINE__), c.answer) << c.stored;
    // The version is handed over only when it is accepted; otherwise the 77 put in before the call
    // remains.
    EXPECT_EQ(version, c.answer == Acad::eOk ? c.stored : 77) << c.stored;
    EXPECT_EQ(f.filerStatus(), Acad::eOk);
  }
  plat::MemoryDxfFiler f;
  f.writeInt32(AcDb::DxfCode(91), 1);
  f.rewindFiler();
  DxfItemReader items(&f, kSrc);
  Adesk::Int32 version = 0;
  // A wrong group in the version's place is a damaged record, so the answer is the read error and
  // not the proxy status.
  EXPECT_EQ(items.version(version, Adesk::Int32(3), AcDb::DxfCode(90), __LINE__), Acad::eDxfReadFailed);
}

// A count whose entries begin with a group of their own: one entry less
// than counted refuses the record, the later field's group is never taken
// for an entry.
TEST_F(DxfItemReaderTest, ACountedListMeetsItsEntriesGroupOrIsRefused)
{
  filer.writeInt32(AcDb::DxfCode(90), 3);
  filer.writeDouble(AcDb::DxfCode(40), 1.0);
  filer.writeDouble(AcDb::DxfCode(40), 2.0);
  filer.writeDouble(AcDb::DxfCode(41), 7.0);  // the field after the list
  filer.rewindFiler();
  DxfItemReader items(&filer, kSrc);
  std::vector<double> read;
  // The count is read first, as an argument. entries then looks at the group of the next item
  // before each call of the lambda, and the lambda does the reading. After 1.0 and 2.0 the next
  // group is 41, so there is no third call and 7.0 is never read as an entry.
  EXPECT_FALSE(items.entries(items.int32(AcDb::DxfCode(90), __LINE__), AcDb::DxfCode(40), __LINE__,
                             [&](Adesk::Int64) { read.push_back(items.real(AcDb::DxfCode(40), __LINE__)); }));
  EXPECT_EQ(read, (std::vector<double>{1.0, 2.0}));
  // The message gives the count and the entries found, not the group mismatch, because the list
  // was stopped before a field read could meet group 41.
  EXPECT_STREQ(filer.errorMessage(), L"a count of 3 runs past its list of 2 entries");

  // A count below zero is no list's.
  plat::MemoryDxfFiler negative;
  negative.writeInt32(AcDb::DxfCode(90), -1);
  negative.writeDouble(AcDb::DxfCode(40), 1.0);
  negative.rewindFiler();
  DxfItemReader again(&negative, kSrc);
  // An entry with the right group does follow, so the refusal comes from the sign of the count
  // alone and not from a list that ends early.
  EXPECT_FALSE(again.entries(again.int32(AcDb::DxfCode(90), __LINE__), AcDb::DxfCode(40), __LINE__,
                             [&](Adesk::Int64) { again.real(AcDb::DxfCode(40), __LINE__); }));
  EXPECT_STREQ(negative.errorMessage(), L"a count of -1, below zero");
}

// The fields of a layout no writer files any more, whose codes are not
// known: each takes the next item whatever its code, but only of its kind,
// and its counted lists still meet their entries or refuse the record.
TEST_F(DxfItemReaderTest, AnOlderLayoutTakesItsItemsWhateverTheirCodesButOnlyOfTheirKind)
{
  filer.writeInt32(AcDb::DxfCode(95), 12);
  filer.writeDouble(AcDb::DxfCode(41), 2.5);
  filer.writeInt16(AcDb::DxfCode(76), 2);
  filer.writeObjectId(AcDb::DxfCode(340), db.blockTableId());
  filer.writeString(AcDb::DxfCode(1), L"7");
  filer.rewindFiler();
  DxfItemReader items(&filer, kSrc);
  // A view on the same reader: it reads on from the same filer, and its calls take no code, only
  // the line.
  DxfItemReader::Older older = items.older();
  EXPECT_EQ(older.int32(__LINE__), 12);
  double real = 0.0;
  EXPECT_TRUE(older.real(real, __LINE__));
  EXPECT_EQ(real, 2.5);
  std::vector<AcDbObjectId> ids;
  // Without codes the end of the list is told by kind. The count is 2, one id follows, and the
  // next item is a text, so the list is refused after one entry.
  EXPECT_FALSE(older.entries(older.int16(__LINE__), krv::base::EntryKind::Id, __LINE__,
                             [&](Adesk::Int64) { ids.push_back(older.id(__LINE__)); }));
  EXPECT_EQ(ids, std::vector<AcDbObjectId>{db.blockTableId()});
  EXPECT_STREQ(filer.errorMessage(), L"a count of 2 runs past its list of 1 entries");

  plat::MemoryDxfFiler text;
  text.writeString(AcDb::DxfCode(1), L"7");
  text.rewindFiler();
  DxfItemReader other(&text, kSrc);
  Adesk::Int16 value = 3;
  // The text "7" is not converted to a number: giving up the check of the code does not loosen the
  // check of the kind.
  EXPECT_FALSE(other.older().int16(value, __LINE__));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(text.filerStatus(), Acad::eDxfReadFailed);
}

// Two reals a binary record holds as one point: both finite, the pair
// takes them; one that is not refuses the record and the pair keeps what it
// held, as the binary reader refuses such a point.
TEST_F(DxfItemReaderTest, APairOfRealsThatIsNotFiniteRefusesTheRecord)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double x, y;
    bool taken;
  };
  // The cases put the bad number first, second and in both places. In the second one x is a good
  // 0.0, so the check on value also shows that the pair is not half filled.
  for (const Case& c : {Case{1.5, -2.0, true}, Case{inf, 0.0, false}, Case{0.0, nan, false}, Case{-inf, nan, false}}) {
    SCOPED_TRACE(std::to_string(c.x) + " " + std::to_string(c.y));
    AcDbDatabase base;
    plat::MemoryDxfFiler f{AcDb::kFileFiler, &base};
    f.writeDouble(AcDb::DxfCode(40), c.x);
    f.writeDouble(AcDb::DxfCode(40), c.y);
    f.rewindFiler();
    DxfItemReader items(&f, kSrc);
    AcGeVector2d value(7.0, 8.0);
    // Two items of group 40 make up one value, and the text passed here is the record's own
    // message for a pair that is not finite.
    EXPECT_EQ(items.finitePair(value, AcDb::DxfCode(40), L"not finite", __LINE__), c.taken);
    // The refusal is kept in the reader as well as answered, so code that reads several fields can
    // ask once at the end.
    EXPECT_EQ(items.failed(), !c.taken);
    EXPECT_EQ(value, c.taken ? AcGeVector2d(c.x, c.y) : AcGeVector2d(7.0, 8.0));
  }
}

}  // namespace
