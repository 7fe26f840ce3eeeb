#include "KRV_CPosZMDim.h"
#include "KRV_CTextBlockVecs.h"
#include "KRV_CVpDepData.h"

#include "krvb_globals.h"

#include "SmartAssert.h"
#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_asserts;
// Where each assertion was reported: its source and line.
std::vector<std::pair<std::string, int>> g_places;
void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  g_asserts.push_back(std::string(context.getExpression().begin(), context.getExpression().end()));
  g_places.emplace_back(context.getFileName(), context.getFileLine());
}

// A status the host has no text for: every call of these filers answers it.
constexpr auto kNoText = static_cast<Acad::ErrorStatus>(99999);

class FailingDwgFiler : public plat::MemoryDwgFiler {
public:
  explicit FailingDwgFiler(AcDb::FilerType type) : plat::MemoryDwgFiler(type) {}
  Acad::ErrorStatus readBoolean(Adesk::Boolean*) override { return kNoText; }
  Acad::ErrorStatus readVector3d(AcGeVector3d*) override { return kNoText; }
  Acad::ErrorStatus readDouble(double*) override { return kNoText; }
  Acad::ErrorStatus readInt32(Adesk::Int32*) override { return kNoText; }
  Acad::ErrorStatus writeBoolean(Adesk::Boolean) override { return kNoText; }
  Acad::ErrorStatus writeVector3d(const AcGeVector3d&) override { return kNoText; }
  Acad::ErrorStatus writeDouble(double) override { return kNoText; }
  Acad::ErrorStatus writeInt32(Adesk::Int32) override { return kNoText; }
};

class FailingDxfFiler : public plat::MemoryDxfFiler {
public:
  Acad::ErrorStatus readResBuf(resbuf*) override { return kNoText; }
  Acad::ErrorStatus writeBoolean(AcDb::DxfCode, Adesk::Boolean) override { return kNoText; }
  Acad::ErrorStatus writeVector3d(AcDb::DxfCode, const AcGeVector3d&, int) override { return kNoText; }
  Acad::ErrorStatus writeDouble(AcDb::DxfCode, double, int) override { return kNoText; }
};

AcGeVector3d vec(double x) { return AcGeVector3d(x, x + 1, x + 2); }

// A record with every slot placed and a vector of its own.
KRV_CTextBlockVecs filled()
{
  KRV_CTextBlockVecs record;
  for (int i = 0; i < KRV_CTextBlockVecs::kNrOfTexts; ++i) {
    record.setNeeded(i, i % 2);
    record.setVector(i, vec(10.0 * i));
  }
  record.getNormalNc() = AcGeVector3d(0.0, 1.0, 0.0);
  return record;
}

TEST(TextBlockVecs, DefaultsAndAccessors)
{
  KRV_CTextBlockVecs record;
  EXPECT_EQ(record.numberOfNeededVecs(), 0);
  EXPECT_EQ(record.getNormalNc(), AcGeVector3d(0.0, 0.0, 1.0));
  for (int i = 0; i < KRV_CTextBlockVecs::kNrOfTexts; ++i) {
    EXPECT_EQ(record.getNeeded(i), 0);
    EXPECT_EQ(record.getVector(i), AcGeVector3d(0, 0, 0));
  }
  EXPECT_EQ(record.getWidthToLeft(), 0.0);
  EXPECT_EQ(record.getWidthToRight(), 0.0);
  // A mesh block with its type, size and free text placed.
  for (int i = 0; i < 3; ++i) record.setNeeded(i, 1);
  EXPECT_EQ(record.numberOfNeededVecs(), 3);
  record.setVector(4, AcGeVector3d(1, 2, 3));
  record.addVector(4, AcGeVector3d(0.5, -2, 1));
  record.getVectorNc(4).z += 1.0;
  EXPECT_EQ(record.getVector(4), AcGeVector3d(1.5, 0, 5));
  record.setWidthToLeft(2.5);
  record.setWidthToRight(3.5);
  const KRV_CTextBlockVecs copy(record);
  EXPECT_EQ(copy.getWidthToLeft(), 2.5);
  EXPECT_EQ(copy.getWidthToRight(), 3.5);
  EXPECT_EQ(copy.getVector(4), AcGeVector3d(1.5, 0, 5));
}

TEST(TextBlockVecs, CurrentLayoutRoundTripsThroughDwgAndDxf)
{
  KRV_CTextBlockVecs record = filled();
  record.setWidthToLeft(4.0);  // the widths are not filed
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(record.dwgOutFields(&dwg), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(record.dxfOutFields(&dxf), Acad::eOk);
  ASSERT_EQ(dxf.items().size(), 13u);
  for (std::size_t i = 0; i < 12; ++i) EXPECT_EQ(dxf.items()[i].code, i % 2 ? 210 : 90) << i;
  EXPECT_EQ(dxf.items()[12].code, 210);

  for (int form = 0; form < 2; ++form) {
    KRV_CTextBlockVecs read;
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 1200) : read.dxfInFields(&dxf, 1200), Acad::eOk);
    for (int i = 0; i < KRV_CTextBlockVecs::kNrOfTexts; ++i) {
      EXPECT_EQ(read.getNeeded(i), i % 2) << form << i;
      EXPECT_EQ(read.getVector(i), vec(10.0 * i)) << form << i;
    }
    EXPECT_EQ(read.getNormalNc(), AcGeVector3d(0.0, 1.0, 0.0));
    EXPECT_EQ(read.getWidthToLeft(), 0.0);
  }
}

TEST(TextBlockVecs, DefaultRecordInDxf)
{
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(KRV_CTextBlockVecs().dxfOutFields(&dxf), Acad::eOk);
  const auto& items = dxf.items();
  ASSERT_EQ(items.size(), 13u);
  for (std::size_t i = 0; i < 12; i += 2) {
    EXPECT_EQ(items[i].value.integer, 0);
    EXPECT_EQ(items[i + 1].value.coords[0], 0.0);
    EXPECT_EQ(items[i + 1].value.coords[2], 0.0);
  }
  EXPECT_EQ(items[12].value.coords[2], 1.0);
}

// Records of older owners: five texts before 400, an offset only after a
// placed text up to 601, no normal up to 799.
TEST(TextBlockVecs, OlderDwgLayouts)
{
  struct Case {
    long version;
    int texts;
    bool allVectors;
    bool normal;
  };
  const Case cases[] = {{300, 5, false, false}, {400, 6, false, false}, {601, 6, false, false},
                        {650, 6, true, false},  {799, 6, true, false},  {800, 6, true, true}};
  const int flags[] = {1, 0, 1, 0, 0, 1};
  for (const Case& c : cases) {
    plat::MemoryDwgFiler dwg;
    for (int i = 0; i < c.texts; ++i) {
      dwg.writeBoolean(flags[i]);
      if (c.allVectors || flags[i]) dwg.writeVector3d(vec(i + 1.0));
    }
    if (c.normal) dwg.writeVector3d(AcGeVector3d(1, 0, 0));
    dwg.writeInt32(4711);  // what the owner files next
    dwg.rewind();

    KRV_CTextBlockVecs read = filled();  // slots not read keep these
    read.getNormalNc() = AcGeVector3d(0, 0, 1);
    ASSERT_EQ(read.dwgInFields(&dwg, c.version), Acad::eOk) << c.version;
    Adesk::Int32 next = 0;
    EXPECT_EQ(dwg.readInt32(&next), Acad::eOk);
    EXPECT_EQ(next, 4711) << c.version;
    for (int i = 0; i < KRV_CTextBlockVecs::kNrOfTexts; ++i) {
      const bool readSlot = i < c.texts;
      EXPECT_EQ(read.getNeeded(i), readSlot ? flags[i] : i % 2) << c.version << i;
      const bool vectorRead = readSlot && (c.allVectors || flags[i]);
      EXPECT_EQ(read.getVector(i), vectorRead ? vec(i + 1.0) : vec(10.0 * i)) << c.version << i;
    }
    EXPECT_EQ(read.getNormalNc(), c.normal ? AcGeVector3d(1, 0, 0) : AcGeVector3d(0, 0, 1)) << c.version;
  }
}

TEST(TextBlockVecs, OlderDxfLayoutsCarryAVectorAfterEveryFlag)
{
  plat::MemoryDxfFiler dxf;
  for (int i = 0; i < 5; ++i) {
    dxf.writeInt32(AcDb::kDxfInt32, i == 2 ? 0x10001 : 0);  // read whole, as the binary record holds it
    dxf.writeVector3d(AcDb::kDxfNormalX, vec(i));
  }
  dxf.writeString(AcDb::kDxfText, L"next");
  dxf.rewindFiler();
  KRV_CTextBlockVecs read;
  ASSERT_EQ(read.dxfInFields(&dxf, 300), Acad::eOk);
  EXPECT_EQ(read.numberOfNeededVecs(), 1);
  EXPECT_EQ(read.getNeeded(2), 0x10001);
  EXPECT_EQ(read.getVector(0), vec(0));
  EXPECT_EQ(read.getVector(4), vec(4));
  EXPECT_EQ(read.getVector(5), AcGeVector3d(0, 0, 0));
  EXPECT_EQ(read.getNormalNc(), AcGeVector3d(0, 0, 1));
  resbuf rb{};
  ASSERT_EQ(dxf.readResBuf(&rb), Acad::eOk);
  EXPECT_EQ(rb.restype, 1);
}

TEST(TextBlockVecs, KeptAsTheSharedEntryOfAPerViewportMap)
{
  KRV_CVpDepData<KRV_CTextBlockVecs> map;
  map.get(static_cast<const AcGiCommonDraw*>(nullptr)) = filled();
  plat::MemoryDwgFiler dwg(AcDb::kFileFiler);
  ASSERT_EQ(map.dwgOutFields(&dwg, nullptr), Acad::eOk);
  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(map.dxfOutFields(&dxf), Acad::eOk);
  for (int form = 0; form < 2; ++form) {
    KRV_CVpDepData<KRV_CTextBlockVecs> read;
    dwg.rewind();
    dxf.rewindFiler();
    ASSERT_EQ(form == 0 ? read.dwgInFields(&dwg, 1200) : read.dxfInFields(&dxf, 1200), Acad::eOk);
    KRV_CTextBlockVecs& shared = read.get(AcDbObjectId::kNull);
    EXPECT_EQ(shared.getNormalNc(), AcGeVector3d(0.0, 1.0, 0.0)) << form;
    EXPECT_EQ(shared.getVector(5), vec(50.0)) << form;
    EXPECT_EQ(shared.numberOfNeededVecs(), 3) << form;
  }
}

class TextBlockVecsCheck : public ::testing::Test {
protected:
  void SetUp() override
  {
    krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
    g_asserts.clear();
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
    DebugCheckActive = 1;
  }
};

TEST_F(TextBlockVecsCheck, ReportsEveryBrokenRuleAndChangesNothing)
{
  KRV_CTextBlockVecs sound = filled();
  sound.getNormalNc() = AcGeVector3d(0, 0, 1.001);  // within the unit-length tolerance
  sound.check();
  EXPECT_TRUE(g_asserts.empty());

  KRV_CTextBlockVecs broken = filled();
  broken.setNeeded(1, 2);
  broken.setVector(3, AcGeVector3d(std::numeric_limits<double>::quiet_NaN(), 0, 0));
  broken.setVector(5, AcGeVector3d(1e8, 0, 0));
  broken.getNormalNc() = AcGeVector3d(0, 0, 2);
  broken.check();
  // A vector that is not a number has no length below the limit either.
  const std::vector<std::string> expected = {"m_Needed[i]==Adesk::kTrue || m_Needed[i]==Adesk::kFalse",
                                             "krvDBGChk (m_Vector[i])", "m_Vector[i].length() < 100000000.",
                                             "m_Vector[i].length() < 100000000.",
                                             "EQUAL( m_Normal.length(), 1., GL_EPS_F )"};
  EXPECT_EQ(g_asserts, expected);
  EXPECT_EQ(broken.getNeeded(1), 2);

  g_asserts.clear();
  DebugCheckActive = 0;
  broken.check();
  EXPECT_TRUE(g_asserts.empty());
}

// Every failed filer call and every broken rule is reported under the
// records' source name at the line of its field, whatever line the code
// stands on: ignore lists and reports key on them.
TEST_F(TextBlockVecsCheck, ReportsNameTheRecordsSourceAndTheLinesOfTheirFields)
{
  using Lines = std::vector<int>;
  // Six slots of a flag and a vector, then the normal.
  auto slots = [](int flag, int vector, int normal) {
    Lines lines;
    for (int i = 0; i < KRV_CTextBlockVecs::kNrOfTexts; ++i) lines.insert(lines.end(), {flag, vector});
    lines.push_back(normal);
    return lines;
  };
  KRV_CTextBlockVecs vecs;
  KRV_CPosZMDim dim;
  const struct {
    const char* what;
    std::function<void()> run;
    Lines lines;
  } cases[] = {
      {"vectors, DWG in", [&] { FailingDwgFiler f(AcDb::kFileFiler); vecs.dwgInFields(&f, 1200); },
       slots(190, 192, 196)},
      {"vectors, DWG out", [&] { FailingDwgFiler f(AcDb::kFileFiler); vecs.dwgOutFields(&f); }, slots(218, 219, 222)},
      {"vectors, DXF in", [&] { FailingDxfFiler f; vecs.dxfInFields(&f, 1200); }, slots(240, 245, 252)},
      {"vectors, DXF out", [&] { FailingDxfFiler f; vecs.dxfOutFields(&f); }, slots(278, 279, 282)},
      {"dimension, DWG in", [&] { FailingDwgFiler f(AcDb::kUndoFiler); dim.dwgInFields(&f, 0); }, {520, 521, 525}},
      {"dimension, DWG out", [&] { FailingDwgFiler f(AcDb::kUndoFiler); dim.dwgOutFields(&f); }, {541, 542, 546}},
      {"dimension, DXF in", [&] { FailingDxfFiler f; dim.dxfInFields(&f, 0); }, {564, 568}},
      {"dimension, DXF out", [&] { FailingDxfFiler f; dim.dxfOutFields(&f); }, {585, 586}},
      {"check",
       [&] {
         KRV_CTextBlockVecs broken;
         broken.setNeeded(0, 2);
         broken.setVector(0, AcGeVector3d(std::numeric_limits<double>::infinity(), 0, 0));
         broken.getNormalNc() = AcGeVector3d(0, 0, 2);
         broken.check();
       },
       {488, 489, 490, 493}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    g_places.clear();
    c.run();
    Lines lines;
    for (const auto& [source, line] : g_places) {
      EXPECT_EQ(source, "NBDRAWMB");
      lines.push_back(line);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

TEST(PosZMDim, PartKindTravelsOnlyWithCopiesAndUndo)
{
  KRV_CPosZMDim dim;
  EXPECT_EQ(dim.m_DimLineDist, 0.2);
  EXPECT_EQ(dim.m_TextOffset, AcGeVector3d(0, 0, 0));
  EXPECT_EQ(dim.m_PartKind, 0);
  dim.m_DimLineDist = 1.25;
  dim.m_TextOffset = AcGeVector3d(3, -4, 5);
  dim.m_PartKind = 2;

  struct Case {
    AcDb::FilerType type;
    int partKind;
  };
  for (const Case& c : {Case{AcDb::kCopyFiler, 2}, Case{AcDb::kUndoFiler, 2}, Case{AcDb::kFileFiler, 0},
                        Case{AcDb::kWblockCloneFiler, 0}}) {
    plat::MemoryDwgFiler dwg(c.type);
    ASSERT_EQ(dim.dwgOutFields(&dwg), Acad::eOk);
    dwg.writeInt32(99);
    dwg.rewind();
    KRV_CPosZMDim read;
    ASSERT_EQ(read.dwgInFields(&dwg, 0), Acad::eOk);
    EXPECT_EQ(read.m_DimLineDist, 1.25);
    EXPECT_EQ(read.m_TextOffset, AcGeVector3d(3, -4, 5));
    EXPECT_EQ(read.m_PartKind, c.partKind) << c.type;
    Adesk::Int32 next = 0;
    dwg.readInt32(&next);
    EXPECT_EQ(next, 99) << c.type;
  }

  plat::MemoryDxfFiler dxf;
  ASSERT_EQ(dim.dxfOutFields(&dxf), Acad::eOk);
  ASSERT_EQ(dxf.items().size(), 2u);
  EXPECT_EQ(dxf.items()[0].code, 40);
  EXPECT_EQ(dxf.items()[1].code, 210);
  dxf.rewindFiler();
  KRV_CPosZMDim read;
  read.m_PartKind = 3;
  ASSERT_EQ(read.dxfInFields(&dxf, 0), Acad::eOk);
  EXPECT_EQ(read.m_DimLineDist, 1.25);
  EXPECT_EQ(read.m_TextOffset, AcGeVector3d(3, -4, 5));
  EXPECT_EQ(read.m_PartKind, 3);
}

}  // namespace
