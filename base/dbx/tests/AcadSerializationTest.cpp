#include "acadserialization.h"

#include "AssertionRecorder.h"

#include "db/dbdatabase.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"
#include "win/codepage.h"

#include <gtest/gtest.h>

#include <functional>

#include <cmath>
#include <limits>
#include <map>
#include <memory>

using namespace krv::serialization;

namespace {

// One value of every kind the filers store, written and read by the same
// member routine pair as an object would.
struct Record {
  AcDbHardPointerId hard;
  AcDbSoftPointerId soft;
  AcGeMatrix3d m3;
  AcGeVector3d v3;
  AcGePoint3d p3;
  AcGeMatrix2d m2;
  AcGeVector2d v2;
  AcGePoint2d p2;
  std::wstring ws;
  std::string ns;
  double d = 0;
  float f = 0;
  long long i64 = 0;
  int i32 = 0;
  short i16 = 0;
  signed char i8 = 0;
  unsigned long long u64 = 0;
  unsigned int u32 = 0;
  unsigned short u16 = 0;
  unsigned char u8 = 0;
  bool b = false;

  void writeData(IOutArchive& ar) const
  {
    ar & hard & soft & m3 & v3 & p3 & m2 & v2 & p2 & ws & ns & d & f & i64 & i32 & i16 & i8 & u64 & u32 & u16 & u8 & b;
  }
  void readData(IInArchive& ar)
  {
    ar & hard & soft & m3 & v3 & p3 & m2 & v2 & p2 & ws & ns & d & f & i64 & i32 & i16 & i8 & u64 & u32 & u16 & u8 & b;
  }
};

Record sample(AcDbDatabase& db)
{
  Record r;
  r.hard = db.blockTableId();
  r.soft = db.namedObjectsDictionaryId();
  r.m3 = AcGeMatrix3d::translation(AcGeVector3d(1, 2, 3)) * AcGeMatrix3d::rotation(0.5, AcGeVector3d::kZAxis);
  r.v3 = AcGeVector3d(0.25, -1.5, 7);
  r.p3 = AcGePoint3d(10, 20, 30);
  r.m2 = AcGeMatrix2d::translation(AcGeVector2d(4, 5));
  r.v2 = AcGeVector2d(-3, 2);
  r.p2 = AcGePoint2d(6, 7);
  r.ws = L"Bügel Ω";
  r.ns = "Stab \xe4";  // a Windows-1252 a-umlaut
  r.d = 1.0 / 3.0;
  r.f = 1.5f;
  r.i64 = -(1LL << 40);
  r.i32 = -123456789;
  r.i16 = -12345;
  r.i8 = -1;
  r.u64 = (1ULL << 63) + 17;
  r.u32 = 4000000000u;
  r.u16 = 65000;
  r.u8 = 200;
  r.b = true;
  return r;
}

void expectSame(const Record& a, const Record& b)
{
  EXPECT_EQ(a.hard, b.hard);
  EXPECT_EQ(a.soft, b.soft);
  EXPECT_TRUE(a.m3.isEqualTo(b.m3));
  EXPECT_TRUE(a.v3.isEqualTo(b.v3));
  EXPECT_TRUE(a.p3.isEqualTo(b.p3));
  EXPECT_TRUE(a.m2.isEqualTo(b.m2));
  EXPECT_TRUE(a.v2.isEqualTo(b.v2));
  EXPECT_TRUE(a.p2.isEqualTo(b.p2));
  EXPECT_EQ(a.ws, b.ws);
  EXPECT_EQ(a.ns, b.ns);
  EXPECT_DOUBLE_EQ(a.d, b.d);
  EXPECT_EQ(a.f, b.f);
  EXPECT_EQ(a.i64, b.i64);
  EXPECT_EQ(a.i32, b.i32);
  EXPECT_EQ(a.i16, b.i16);
  EXPECT_EQ(a.i8, b.i8);
  EXPECT_EQ(a.u64, b.u64);
  EXPECT_EQ(a.u32, b.u32);
  EXPECT_EQ(a.u16, b.u16);
  EXPECT_EQ(a.u8, b.u8);
  EXPECT_EQ(a.b, b.b);
}

class ArchiveTest : public ::testing::Test {
protected:
  AssertionRecorder asserts;
  AcDbDatabase db{true, true};
};

}  // namespace

TEST_F(ArchiveTest, DwgRoundTripOfEveryKind)
{
  const Record written = sample(db);
  plat::MemoryDwgFiler filer(AcDb::kFileFiler, &db);
  {
    AcadDWGIOutArchive out(filer);
    written.writeData(out);
    EXPECT_EQ(out.marker(), 0u);
  }
  filer.rewind();
  Record read;
  AcadDWGIInArchive in(filer);
  read.readData(in);
  EXPECT_EQ(in.marker(), 0u);
  expectSame(written, read);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);
}

TEST_F(ArchiveTest, DxfRoundTripOfEveryKindWithItsGroupCodes)
{
  const Record written = sample(db);
  plat::MemoryDxfFiler filer(AcDb::kFileFiler, &db);
  {
    AcadDXFIOutArchive out(filer);
    written.writeData(out);
    EXPECT_EQ(out.marker(), 0u);
  }
  // The scalar kinds, one group each, after the geometry groups.
  const std::vector<int> tail = {300, 300, 40, 40, 160, 90, 70, 280, 160, 90, 70, 280, 290};
  const auto& items = filer.items();
  ASSERT_GE(items.size(), tail.size() + 2);
  EXPECT_EQ(items[0].code, 340);
  EXPECT_EQ(items[1].code, 330);
  for (std::size_t k = 0; k < tail.size(); ++k)
    EXPECT_EQ(items[items.size() - tail.size() + k].code, tail[k]) << k;

  filer.rewindFiler();
  Record read;
  AcadDXFIInArchive in(filer);
  read.readData(in);
  EXPECT_EQ(in.marker(), 0u);
  expectSame(written, read);
  EXPECT_EQ(filer.filerStatus(), Acad::eOk);
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);
}

TEST_F(ArchiveTest, ChainedTransfersGoLeftToRightOnTheSameArchive)
{
  plat::MemoryDxfFiler filer;
  AcadDXFIOutArchive out(filer);
  IOutArchive& step = out & 1;
  EXPECT_EQ(&step, &out);
  step & 2.5;
  ASSERT_EQ(filer.items().size(), 2u);
  EXPECT_EQ(filer.items()[0].code, 90);
  EXPECT_EQ(filer.items()[1].code, 40);
}

TEST_F(ArchiveTest, NarrowStringIsFiledUpToItsFirstZeroByte)
{
  plat::MemoryDwgFiler dwg;
  plat::MemoryDxfFiler dxf;
  const std::string text("ab\0cd", 5);
  AcadDWGIOutArchive(dwg) & text;
  AcadDXFIOutArchive(dxf) & text;
  dwg.rewind();
  dxf.rewindFiler();
  std::string a = "old", b = "old";
  AcadDWGIInArchive(dwg) & a;
  AcadDXFIInArchive(dxf) & b;
  EXPECT_EQ(a, "ab");
  EXPECT_EQ(b, "ab");
}

TEST_F(ArchiveTest, NarrowStringsAreTheTextsCodePageFormInBothFormats)
{
  const std::wstring texts[] = {L"Stab 12", L"\u00d812 \u00e4", L"\u20ac5", L"\u4e2d", L"\u0080", L"", L"~\u007f",
                               L"Pos. 12, bar 14 mm, length 2450 mm, shape 3",
                               L"Pos. 12, bar 14 mm, length 2450 mm, \u20ac 3", std::wstring(L"a\0\u00e4b", 4),
                               std::wstring(L"ab\0cd", 5)};
  plat::MemoryDxfFiler dxf;
  plat::MemoryDwgFiler dwg;
  for (const std::wstring& text : texts) {
    dxf.writeString(AcDb::kDxfXTextString, text.c_str());
    dwg.writeString(AcString(std::wstring(text)));
  }
  dxf.writeInt32(AcDb::kDxfInt32, 9);  // no text there
  dxf.rewindFiler();
  dwg.rewind();
  AcadDXFIInArchive fromDxf(dxf);
  AcadDWGIInArchive fromDwg(dwg);
  for (const std::wstring& text : texts) {
    const std::string expected = plat::toAnsi(std::wstring(text.c_str()));
    std::string read = "old";
    fromDxf & read;
    EXPECT_EQ(read, expected);
    read = "old";
    fromDwg & read;
    EXPECT_EQ(read, expected);
  }
  // An integer where the text belongs fails the read and leaves the text.
  std::string none = "old";
  fromDxf & none;
  EXPECT_EQ(none, "old");
  EXPECT_EQ(dxf.filerStatus(), Acad::eDxfReadFailed);
}

TEST_F(ArchiveTest, DwgWideStringsAreReadUpToTheirFirstNull)
{
  const std::wstring texts[] = {L"Stab 12", L"", std::wstring(L"ab\0cd", 5), L"\u00d8 \u20ac \U0001F600"};
  plat::MemoryDwgFiler dwg;
  for (const std::wstring& text : texts) dwg.stream().putString(text);
  dwg.rewind();
  AcadDWGIInArchive in(dwg);
  for (const std::wstring& text : texts) {
    std::wstring read = L"old";
    in & read;
    EXPECT_EQ(read, std::wstring(text.c_str()));
  }
}

// Each value is taken only from the group its type is filed under: a group
// left out, written twice or of another type fails the filer, and no value
// takes its neighbour's.
TEST_F(ArchiveTest, DxfReaderTakesEachValueOnlyFromItsTypesGroup)
{
  struct Case {
    const char* what;
    std::function<void(plat::MemoryDxfFiler&)> write;
    const wchar_t* message;  // null: read whole
  };
  const auto flag = [](plat::MemoryDxfFiler& f) { f.writeBool(AcDb::kDxfBool, true); };
  const auto number = [](plat::MemoryDxfFiler& f) { f.writeInt32(AcDb::kDxfInt32, 42); };
  const auto text = [](plat::MemoryDxfFiler& f) { f.writeString(AcDb::kDxfXTextString, L"text"); };
  const std::vector<Case> cases = {
      {"as written", [&](plat::MemoryDxfFiler& f) { flag(f), number(f), text(f); }, nullptr},
      {"the flag left out", [&](plat::MemoryDxfFiler& f) { number(f), text(f); }, L"group 90 where group 290 belongs"},
      {"the number written twice", [&](plat::MemoryDxfFiler& f) { flag(f), number(f), number(f), text(f); },
       L"group 90 where group 300 belongs"},
      {"a 16-bit number for the flag",
       [&](plat::MemoryDxfFiler& f) { f.writeInt16(AcDb::kDxfInt16, 7), number(f), text(f); },
       L"group 70 where group 290 belongs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::MemoryDxfFiler filer;
    c.write(filer);
    filer.rewindFiler();
    AcadDXFIInArchive in(filer);
    bool b = false;
    int n = 0;
    std::wstring t = L"old";
    in & b & n & t;
    if (c.message == nullptr) {
      EXPECT_TRUE(b);
      EXPECT_EQ(n, 42);
      EXPECT_EQ(t, L"text");
      EXPECT_EQ(filer.filerStatus(), Acad::eOk);
    } else {
      EXPECT_EQ(filer.filerStatus(), Acad::eDxfReadFailed);
      EXPECT_STREQ(filer.errorMessage(), c.message);
      EXPECT_NE(t, L"42");
    }
  }
}

TEST_F(ArchiveTest, DxfFlagIsTrueForAnyNonZeroInteger)
{
  const std::vector<std::pair<Adesk::Boolean, bool>> cases = {{0, false}, {1, true}, {256, true}, {512, true},
                                                              {-1, true}, {70000, true}};
  plat::MemoryDxfFiler filer;
  for (const auto& c : cases) filer.writeBoolean(AcDb::kDxfBool, c.first);
  filer.rewindFiler();
  AcadDXFIInArchive in(filer);
  for (const auto& c : cases) {
    bool flag = !c.second;
    in & flag;
    EXPECT_EQ(flag, c.second) << c.first;
  }
}

TEST_F(ArchiveTest, DxfNumbersComeOnlyFromTheirOwnGroups)
{
  plat::MemoryDxfFiler filer;
  filer.writeString(AcDb::kDxfXTextString, L"12");  // where an integer belongs
  filer.rewindFiler();
  AcadDXFIInArchive in(filer);
  int fromText = 5;
  in & fromText;
  EXPECT_EQ(fromText, 5);
  EXPECT_EQ(filer.filerStatus(), Acad::eDxfReadFailed);
}

TEST_F(ArchiveTest, ReadPastTheEndLeavesTargetsAndGoesOn)
{
  plat::MemoryDxfFiler dxf;
  AcadDXFIInArchive in(dxf);
  int i = 5;
  double d = 2.5;
  std::wstring s = L"keep";
  AcDbHardPointerId id = db.blockTableId();
  in & i & d & s & id;
  EXPECT_EQ(i, 5);
  EXPECT_EQ(d, 2.5);
  EXPECT_EQ(s, L"keep");
  EXPECT_EQ(id, db.blockTableId());
  EXPECT_EQ(dxf.filerStatus(), Acad::eDxfReadFailed);
  EXPECT_EQ(AssertionRecorder::raised().size(), 0u);  // the host names that status

  plat::MemoryDwgFiler dwg;
  AcadDWGIInArchive din(dwg);
  int j = 8;
  unsigned int u = 9;
  signed char c = 3;
  din & j & u & c;
  EXPECT_EQ(j, 8);
  EXPECT_EQ(u, 9u);
  EXPECT_EQ(c, 3);
  EXPECT_NE(dwg.filerStatus(), Acad::eOk);
}

TEST_F(ArchiveTest, RawBlocksAreNotFiled)
{
  plat::MemoryDwgFiler dwg;
  plat::MemoryDxfFiler dxf;
  char bytes[4] = {1, 2, 3, 4};
  const VoidPtrData block{bytes, sizeof bytes};
  AcadDWGIOutArchive(dwg) & block;
  AcadDXFIOutArchive(dxf) & block;
  EXPECT_EQ(dwg.tell(), 0);
  EXPECT_TRUE(dxf.items().empty());
  char target[4] = {9, 9, 9, 9};
  VoidPtrData into{target, sizeof target};
  AcadDWGIInArchive(dwg) & into;
  AcadDXFIInArchive(dxf) & into;
  EXPECT_EQ(target[0], 9);
  EXPECT_EQ(dwg.filerStatus(), Acad::eOk);
  EXPECT_EQ(dxf.filerStatus(), Acad::eOk);
}

namespace {

// A filer whose doubles fail with a status the host has no text for.
class NamelessFailureFiler : public plat::MemoryDwgFiler {
public:
  Acad::ErrorStatus writeDouble(double) override { return static_cast<Acad::ErrorStatus>(99999); }
};

}  // namespace

TEST_F(ArchiveTest, OnlyANamelessStatusRaisesAnAssertionAndFilingGoesOn)
{
  NamelessFailureFiler filer;
  AcadDWGIOutArchive out(filer);
  out & 1.0 & 5;
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  const RecordedAssertion& a = AssertionRecorder::raised()[0];
  EXPECT_EQ(a.expression, L"acadErrorStatusText(stat)");
  EXPECT_EQ(a.level, krv::smartassert::AL_DEBUG);
  // The source users know the archives by, whatever path they were built
  // from; the same source and the line are the report's two values.
  EXPECT_EQ(a.file, "base/dbx/src/acadserialisation");
  EXPECT_GT(a.line, 0);
  EXPECT_EQ(a.values, (std::map<std::wstring, std::wstring>{
                          {L"\"base/dbx/src/acadserialisation\"", L"base/dbx/src/acadserialisation"},
                          {std::to_wstring(a.line), std::to_wstring(a.line)}}));
  filer.rewind();
  int i = 0;
  AcadDWGIInArchive(filer) & i;
  EXPECT_EQ(i, 5);
}
