#include "krvdxfitems.h"

#include "AssertionRecorder.h"

#include "db/dbdatabase.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

using krv::base::DxfItemReader;
using krv::base::DxfItemRules;
using krv::base::RealAsInteger;
using krv::base::WrongKind;

constexpr const char* kSrc = "base/dbx/tests/DxfItemReaderTest";

class DxfItemReaderTest : public ::testing::Test {
protected:
  AssertionRecorder asserts;
  AcDbDatabase db;
  plat::MemoryDxfFiler filer{AcDb::kFileFiler, &db};

  // One item written by `write`, then read back from the start.
  template <class Write>
  void one(Write&& write)
  {
    write(filer);
    filer.rewindFiler();
  }
};

TEST_F(DxfItemReaderTest, EachFieldTakesItsOwnKindWhateverTheGroupCode)
{
  filer.writeInt16(AcDb::DxfCode(70), -2);
  filer.writeInt32(AcDb::DxfCode(90), -70000);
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
  EXPECT_EQ(items.int16(__LINE__), -2);
  EXPECT_EQ(items.int32(__LINE__), -70000);
  EXPECT_EQ(items.uint16(__LINE__), 65535);
  EXPECT_EQ(items.uint32(__LINE__), 4000000000u);
  EXPECT_EQ(items.real(__LINE__), 2.5);
  EXPECT_EQ(items.real(__LINE__), 7.0);
  EXPECT_EQ(items.text(__LINE__), CString(L"label"));
  EXPECT_EQ(items.id(__LINE__), db.blockTableId());
  EXPECT_EQ(items.point(__LINE__), AcGePoint3d(1, 2, 3));
  EXPECT_EQ(items.vector(__LINE__), AcGeVector3d(0, 0, -1));
  AcGePoint2d p2;
  EXPECT_TRUE(items.point2d(p2, __LINE__));
  EXPECT_EQ(p2, AcGePoint2d(4, 5));
  EXPECT_TRUE(items.boolean(__LINE__));
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_TRUE(asserts.raised().empty());
}

TEST_F(DxfItemReaderTest, IntegersAreCutToTheFieldsWidthAndSignExtended)
{
  filer.writeInt32(AcDb::DxfCode(90), 0x18000);   // low 16 bits 0x8000
  filer.writeInt64(AcDb::DxfCode(160), -1);       // every bit set
  filer.writeInt16(AcDb::DxfCode(70), -1);
  filer.rewindFiler();
  DxfItemReader items(&filer, kSrc);
  EXPECT_EQ(items.int16(__LINE__), -32768);
  EXPECT_EQ(items.uint32(__LINE__), 0xFFFFFFFFu);
  EXPECT_EQ(items.int32(__LINE__), -1);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
}

// An item of another kind under the default rules fails the read with the
// filer's DXF error, and the field keeps its value.
TEST_F(DxfItemReaderTest, AnItemOfAnotherKindFailsTheReadAndTheFieldKeepsItsValue)
{
  struct Case {
    const char* what;
    std::function<void(AcDbDxfFiler&)> write;
    std::function<bool(DxfItemReader&)> read;  // true when the field is unchanged
  };
  const AcDbObjectId style = db.blockTableId();
  const std::vector<Case> cases = {
      {"a real for a text", [](AcDbDxfFiler& f) { f.writeDouble(AcDb::DxfCode(40), 123456.789); },
       [](DxfItemReader& r) {
         CString v(L"D");
         return !r.text(v, __LINE__) && v == L"D";
       }},
      {"a text for an integer", [](AcDbDxfFiler& f) { f.writeString(AcDb::DxfCode(1), L"7"); },
       [](DxfItemReader& r) {
         Adesk::Int32 v = 5;
         return !r.int32(v, __LINE__) && v == 5;
       }},
      {"a text for a real", [](AcDbDxfFiler& f) { f.writeString(AcDb::DxfCode(1), L"7.5"); },
       [](DxfItemReader& r) {
         double v = 1.5;
         return !r.real(v, __LINE__) && v == 1.5;
       }},
      {"a real for an integer", [](AcDbDxfFiler& f) { f.writeDouble(AcDb::DxfCode(40), 1e300); },
       [](DxfItemReader& r) {
         Adesk::Int16 v = 3;
         return !r.int16(v, __LINE__) && v == 3;
       }},
      {"a real for an object name", [](AcDbDxfFiler& f) { f.writeDouble(AcDb::DxfCode(40), 2.0); },
       [style](DxfItemReader& r) {
         AcDbObjectId v = style;
         return !r.id(v, __LINE__) && v == style;
       }},
      {"an integer for a point", [](AcDbDxfFiler& f) { f.writeInt32(AcDb::DxfCode(90), 1); },
       [](DxfItemReader& r) {
         AcGePoint3d v(1, 1, 1);
         return !r.point(v, __LINE__) && v == AcGePoint3d(1, 1, 1);
       }},
      {"a text for a boolean", [](AcDbDxfFiler& f) { f.writeString(AcDb::DxfCode(1), L"1"); },
       [](DxfItemReader& r) {
         bool v = true;
         return !r.boolean(v, __LINE__) && v;
       }},
  };
  for (const Case& c : cases) {
    plat::MemoryDxfFiler f(AcDb::kFileFiler, &db);
    c.write(f);
    f.rewindFiler();
    DxfItemReader items(&f, kSrc);
    EXPECT_TRUE(c.read(items)) << c.what;
    EXPECT_EQ(f.filerStatus(), Acad::eDxfReadFailed) << c.what;
    EXPECT_NE(std::wstring(f.errorMessage()).find(L"belongs"), std::wstring::npos) << c.what;
  }
  EXPECT_TRUE(asserts.raised().empty());
}

TEST_F(DxfItemReaderTest, TheZeroRuleGivesTheFieldsZeroValueAndLeavesTheFilerGood)
{
  filer.writeString(AcDb::DxfCode(1), L"x");
  filer.writeDouble(AcDb::DxfCode(40), 3.0);
  filer.writeInt16(AcDb::DxfCode(70), 9);
  filer.writeString(AcDb::DxfCode(1), L"y");
  filer.rewindFiler();
  DxfItemRules rules;
  rules.numbers = WrongKind::Zero;
  rules.others = WrongKind::Zero;
  DxfItemReader items(&filer, kSrc, rules);
  Adesk::Int32 n = 4;
  EXPECT_FALSE(items.int32(n, __LINE__));
  EXPECT_EQ(n, 0);
  CString text(L"kept");
  EXPECT_FALSE(items.text(text, __LINE__));
  EXPECT_TRUE(text.IsEmpty());
  AcGePoint3d p(1, 2, 3);
  EXPECT_FALSE(items.point(p, __LINE__));
  EXPECT_EQ(p, AcGePoint3d::kOrigin);
  EXPECT_EQ(items.idOrNull(__LINE__), AcDbObjectId::kNull);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  // Past the last item the field keeps its value whatever the rules.
  double r = 8.0;
  EXPECT_FALSE(items.real(r, __LINE__));
  EXPECT_EQ(r, 8.0);
}

TEST_F(DxfItemReaderTest, RealsTakenAsIntegersFollowTheRecordsRule)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    RealAsInteger rule;
    double stored;
    Adesk::Int32 read;
  };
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
    EXPECT_TRUE(items.int32(v, __LINE__)) << c.stored;
    EXPECT_EQ(v, c.read) << c.stored;
    EXPECT_EQ(f.filerStatus(), Acad::eOk);
  }
}

TEST_F(DxfItemReaderTest, ARecordsOwnMessageAndNoIntegersForReals)
{
  filer.writeInt32(AcDb::DxfCode(90), 3);
  filer.rewindFiler();
  DxfItemRules rules;
  rules.integerAsReal = false;
  rules.wrongKindText = L"an entry of the record's count is missing";
  DxfItemReader items(&filer, kSrc, rules);
  double v = 1.0;
  EXPECT_FALSE(items.real(v, __LINE__));
  EXPECT_EQ(v, 1.0);
  EXPECT_STREQ(filer.errorMessage(), L"an entry of the record's count is missing");
}

}  // namespace
