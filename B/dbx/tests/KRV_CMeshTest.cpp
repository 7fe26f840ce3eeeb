/*
 * Checks mesh records by building them, copying them, running their self-check, printing them and
 * asking for their bare type name. Construction is tested with and without a registered companion
 * object, which the record's constructor calls through a global extension pointer. The self-check
 * reports through an assertion handler, so those tests register one that gathers the failed
 * expressions in a shared vector and compare that vector with the expected texts. Extension
 * pointer, handler, check switch and interface language are global, so whatever a test changes has
 * to be put back before the next one runs.
 */
#include "KRV_CMesh.h"

#include "KRV_CBarMarkTestSupport.h"

#include "krvb_companion.h"
#include "krvb_globals.h"

#include "SmartAssert.h"
#include "ap/language.h"
#include "filer/memorydwgfiler.h"
#include "krvostream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// A fresh record holds this in its real-valued fields. It is negative, so it fails the
// self-check's "> 0." and ">= 0." rules. The tests compare it with exact equality, so it must stay
// bit for bit what the record stores.
constexpr double kUnset = -3.4028234663852886e38;

std::vector<std::string> g_asserts;
void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  // Copies the characters, so the text stays valid after the assertion context is gone.
  g_asserts.push_back(std::string(context.getExpression().begin(), context.getExpression().end()));
}

// The companion's mesh-field extension: records what it is given and names
// the mesh.
class Companion : public KRV_CMeshField2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  void fillStliTab(KRV_CStliTab*) override {}
  int getWipeOutMode() override { return 0; }
  // Keeps the pointers themselves rather than their values, so a test can tell whether the
  // constructor handed on the caller's own objects and left omitted arguments null.
  void initMesh(KRV_CMesh* mesh, const CString* type, const CString* material, const double* maxLength,
                const double* maxWidth) override
  {
    ++calls;
    seenType = type;
    seenMaterial = material;
    seenLength = maxLength;
    seenWidth = maxWidth;
    // Read back through the record, not from an argument, which shows how far the record was set
    // up at the time of the call.
    seenKind = mesh->kindOfMesh();
    if (type) mesh->m_Type = *type;
    if (material) mesh->m_Material = *material;
    // No constructor argument carries a weight, so finding 3.5 later proves that the companion's
    // own writes to the record last.
    mesh->m_Weight = 3.5;
  }

  int calls = 0;
  const CString* seenType = nullptr;
  const CString* seenMaterial = nullptr;
  const double* seenLength = nullptr;
  const double* seenWidth = nullptr;
  KRV_MeshInfo::KindOfMesh seenKind = KRV_MeshInfo::kStandardMesh;
};

class MeshTest : public ::testing::Test {
protected:
  // The companion is a local object of the test. Left registered, it would be called by the next
  // record built after it was destroyed.
  void TearDown() override { krv::reinf::CompanionExtensions::meshField = nullptr; }
};

// Type, whole-mesh flag and kind are left to the callers, because these differ between the records
// passed in.
void expectDefaultsBut(const KRV_CMesh& mesh, double maxLength, double maxWidth)
{
  EXPECT_EQ(mesh.getMaxLength(), maxLength);
  EXPECT_EQ(mesh.getMaxWidth(), maxWidth);
  EXPECT_EQ(mesh.getWeigth(), kUnset);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(mesh.getAs(i), kUnset);
    EXPECT_EQ(mesh.getLapLength(i), kUnset);
    EXPECT_EQ(mesh.getDiameter(i), kUnset);
    EXPECT_EQ(mesh.getDistance()[i], kUnset);
    // The edge bar counts start at 0, unlike the real-valued pairs around them, which start at the
    // unset value.
    EXPECT_EQ(mesh.getEdgeBar()[i], 0);
    EXPECT_EQ(mesh.getOverhang()[i], kUnset);
  }
  EXPECT_EQ(mesh.getDoubleBars(), 0);
  EXPECT_EQ(mesh.getEdgeBarDia(), kUnset);
  EXPECT_EQ(mesh.m_Reserved, 0);
  EXPECT_TRUE(mesh.getMaterial().IsEmpty());
}

}  // namespace

TEST_F(MeshTest, ConstructorTakesSizesFlagAndKindButNotTheTexts)
{
  const KRV_CMesh plain;
  EXPECT_TRUE(plain.getType().IsEmpty());
  EXPECT_EQ(plain.onlyAsFullMesh(), 0);
  EXPECT_EQ(plain.kindOfMesh(), KRV_MeshInfo::kStandardMesh);
  expectDefaultsBut(plain, kUnset, kUnset);

  const CString type(L"Q257A");
  const CString material(L"B500A");
  const double length = 6000.0;
  const double width = 2300.0;
  const int whole = 1;
  const KRV_MeshInfo::KindOfMesh kind = KRV_MeshInfo::kDrawingMesh;
  // No companion is registered here, so sizes, flag and kind arrive while both texts stay empty.
  const KRV_CMesh given(&type, &material, &length, &width, &whole, &kind);
  EXPECT_TRUE(given.getType().IsEmpty());  // only the companion takes the texts
  EXPECT_EQ(given.onlyAsFullMesh(), 1);
  EXPECT_EQ(given.kindOfMesh(), KRV_MeshInfo::kDrawingMesh);
  expectDefaultsBut(given, 6000.0, 2300.0);
}

TEST_F(MeshTest, TheCompanionFillsNewRecordsFromTheArgumentsAsGiven)
{
  Companion companion;
  krv::reinf::CompanionExtensions::meshField = &companion;
  const CString type(L"R335A");
  const double width = 2150.0;
  const KRV_MeshInfo::KindOfMesh kind = KRV_MeshInfo::kListMesh;
  // Mixes given and omitted arguments, so that a pointer passed on in the wrong position shows up
  // in the checks below.
  const KRV_CMesh mesh(&type, nullptr, nullptr, &width, nullptr, &kind);
  EXPECT_EQ(companion.calls, 1);
  // This compares addresses. An equal text in another CString would not pass.
  EXPECT_EQ(companion.seenType, &type);
  EXPECT_EQ(companion.seenMaterial, nullptr);
  EXPECT_EQ(companion.seenLength, nullptr);
  EXPECT_EQ(companion.seenWidth, &width);
  EXPECT_EQ(companion.seenKind, KRV_MeshInfo::kListMesh);  // the record is set up before
  EXPECT_EQ(mesh.getType(), CString(L"R335A"));
  EXPECT_EQ(mesh.getWeigth(), 3.5);
  EXPECT_EQ(mesh.getMaxWidth(), 2150.0);

  // Copies are not new records.
  const KRV_CMesh copy(mesh);
  EXPECT_EQ(companion.calls, 1);
  EXPECT_EQ(copy.getType(), CString(L"R335A"));
}

TEST_F(MeshTest, CopiesKeepEveryValueAndTheirOwnReservedByte)
{
  // Held on the heap so that the test can destroy it before looking at the copies.
  auto source = std::make_unique<KRV_CMesh>();
  KRV_CMesh& s = *source;
  s.m_Type = L"Q188A";
  s.m_MaxLength = 5000.0;
  s.m_MaxWidth = 2150.0;
  s.m_Weight = 30.1;
  // The two entries of each pair differ throughout, so a copy that swaps them or takes one twice
  // is noticed.
  s.m_As[0] = 1.88;
  s.m_As[1] = -1.0;
  s.m_LapLength[0] = 400.0;
  s.m_LapLength[1] = 250.0;
  s.m_OnlyAsFullMesh = 1;
  s.m_KindOfMesh = KRV_MeshInfo::kListMesh;
  s.m_Reserved = -7;
  s.m_Diameter[0] = 6.0;
  s.m_Diameter[1] = 5.0;
  s.m_DoubleBars = 1;
  s.m_Distance[0] = 150.0;
  s.m_Distance[1] = 250.0;
  s.m_EdgeBar[0] = 2;
  s.m_EdgeBar[1] = -3;
  s.m_EdgeBarDia = 4.5;
  s.m_Overhang[0] = 25.0;
  s.m_Overhang[1] = 75.0;
  s.m_Material = L"B500A";

  KRV_CMesh copied(s);
  // Copy construction and assignment are separate paths. The assigned record starts out with
  // defaults, which all have to be overwritten.
  KRV_CMesh assigned;
  assigned = s;
  source.reset();  // the copies must not refer to anything of it
  for (const KRV_CMesh* m : {&copied, &assigned}) {
    EXPECT_EQ(m->getType(), CString(L"Q188A"));
    EXPECT_EQ(m->getMaxLength(), 5000.0);
    EXPECT_EQ(m->getMaxWidth(), 2150.0);
    EXPECT_EQ(m->getWeigth(), 30.1);
    EXPECT_EQ(m->getAs(0), 1.88);
    EXPECT_EQ(m->getAs(1), -1.0);
    EXPECT_EQ(m->getLapLength(0), 400.0);
    EXPECT_EQ(m->getLapLength(1), 250.0);
    EXPECT_EQ(m->onlyAsFullMesh(), 1);
    EXPECT_EQ(m->kindOfMesh(), KRV_MeshInfo::kListMesh);
    EXPECT_EQ(m->m_Reserved, -7);
    EXPECT_EQ(m->getDiameter(0), 6.0);
    EXPECT_EQ(m->getDiameter()[1], 5.0);
    EXPECT_EQ(m->getDoubleBars(), 1);
    EXPECT_EQ(m->getDistance()[0], 150.0);
    EXPECT_EQ(m->getDistance()[1], 250.0);
    EXPECT_EQ(m->getEdgeBar()[0], 2);
    EXPECT_EQ(m->getEdgeBar()[1], -3);
    EXPECT_EQ(m->getEdgeBarDia(), 4.5);
    EXPECT_EQ(m->getOverhang()[0], 25.0);
    EXPECT_EQ(m->getOverhang()[1], 75.0);
    EXPECT_EQ(m->getMaterial(), CString(L"B500A"));
    // The reserved chunk is written from the copy's own byte, one byte long.
    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(m->dwgOutFields(&dwg), Acad::eOk);
    // Writing leaves the filer at its end, so it must go back to the start before the record can
    // be read.
    dwg.rewind();
    KRV_CMesh read;
    ASSERT_EQ(read.dwgInFields(&dwg, 1200), Acad::eOk);
    EXPECT_EQ(read.getMaterial(), CString(L"B500A"));
  }
  // Self-assignment must not empty the text, as releasing the old text before copying the new one
  // would.
  assigned = assigned;
  EXPECT_EQ(assigned.getType(), CString(L"Q188A"));
}

// An index other than 0 or 1 does not reach beyond the pair.
TEST_F(MeshTest, IndexedGettersAnswerUnsetOutsideThePair)
{
  KRV_CMesh mesh;
  // The filled entries would expose an index clamped into the pair: index 2 taken as 1 would give
  // 2.0 for the area, and -1 taken as 0 would give 3.0 for the lap length.
  mesh.m_As[1] = 2.0;
  mesh.m_LapLength[0] = 3.0;
  mesh.m_Diameter[1] = 4.0;
  for (int i : {-1, 2, 1000}) {
    EXPECT_EQ(mesh.getAs(i), kUnset) << i;
    EXPECT_EQ(mesh.getLapLength(i), kUnset) << i;
    EXPECT_EQ(mesh.getDiameter(i), kUnset) << i;
  }
}

// Keeps the recording handler registered for the length of a test and starts each test with an
// empty list.
class MeshCheck : public ::testing::Test {
protected:
  void SetUp() override
  {
    krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
    g_asserts.clear();
  }
  void TearDown() override
  {
    krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
    // One test switches checking off. The switch is global, so it is turned on again here for the
    // tests that follow.
    DebugCheckActive = 1;
  }
  // Builds a record that passes every rule, partly on the boundary: an area and a lap length of
  // 0.0 are allowed, while the sizes must be greater than zero.
  static KRV_CMesh valid()
  {
    KRV_CMesh mesh;
    mesh.m_Type = L"Q257A";
    mesh.m_MaxLength = 6000.0;
    mesh.m_MaxWidth = 2300.0;
    mesh.m_As[0] = 2.57;
    mesh.m_As[1] = 0.0;
    mesh.m_LapLength[0] = 0.0;
    mesh.m_LapLength[1] = 300.0;
    return mesh;
  }
};

TEST_F(MeshCheck, ADefaultRecordFailsItsNameSizesAreasAndLapLengths)
{
  KRV_CMesh mesh;
  mesh.check();
  // The texts are the conditions exactly as the self-check reports them, in the order it tests
  // them. Rewording or respacing a condition, or moving it, means changing this list too. Flag and
  // kind are missing because their defaults are valid.
  const std::vector<std::string> expected = {
      "m_Type.GetLength() > 0",
      "m_MaxLength > 0.",
      "m_MaxWidth > 0.",
      "m_As[0] >= 0. || EQUAL ( m_As[0], -1, GL_EPS )",
      "m_As[1] >= 0. || EQUAL ( m_As[1], -1, GL_EPS )",
      "m_LapLength[0] >= 0.",
      "m_LapLength[1] >= 0.",
  };
  EXPECT_EQ(g_asserts, expected);

  g_asserts.clear();
  // An area of -1 is accepted as a special value, so the two area entries drop out and 7 - 2 = 5
  // remain.
  mesh.m_As[0] = -1.0;
  mesh.m_As[1] = -1.0;
  mesh.check();
  EXPECT_EQ(g_asserts.size(), 5u);
  EXPECT_EQ(std::count(g_asserts.begin(), g_asserts.end(), expected[3]), 0);
  EXPECT_EQ(std::count(g_asserts.begin(), g_asserts.end(), expected[4]), 0);
}

TEST_F(MeshCheck, EachBrokenValueRaisesItsOwnAssertion)
{
  struct Case {
    // A plain function pointer is enough, since the lambdas below capture nothing.
    void (*spoil)(KRV_CMesh&);
    const char* text;
  };
  const char* kindText =
      "m_KindOfMesh == KRV_MeshInfo::kStandardMesh || m_KindOfMesh == KRV_MeshInfo::kListMesh || "
      "m_KindOfMesh == KRV_MeshInfo::kDrawingMesh";
  // Each case breaks one rule. NaN fails because every ordered comparison with it is false, 0.0
  // fails the strict "> 0.", and -1.5 is neither zero or more nor close to -1.
  const Case cases[] = {
      {[](KRV_CMesh& m) { m.m_MaxLength = std::nan(""); }, "m_MaxLength > 0."},
      {[](KRV_CMesh& m) { m.m_MaxWidth = 0.0; }, "m_MaxWidth > 0."},
      {[](KRV_CMesh& m) { m.m_As[0] = -1.5; }, "m_As[0] >= 0. || EQUAL ( m_As[0], -1, GL_EPS )"},
      {[](KRV_CMesh& m) { m.m_LapLength[1] = -0.5; }, "m_LapLength[1] >= 0."},
      {[](KRV_CMesh& m) { m.m_OnlyAsFullMesh = 2; },
       "m_OnlyAsFullMesh == Adesk::kTrue || m_OnlyAsFullMesh == Adesk::kFalse"},
      {[](KRV_CMesh& m) { m.m_KindOfMesh = static_cast<KRV_MeshInfo::KindOfMesh>(3); }, kindText},
  };
  KRV_CMesh good = valid();
  // The valid record must raise nothing, otherwise the cases below could not pin a single
  // assertion on the value they spoil.
  good.check();
  EXPECT_TRUE(g_asserts.empty());
  for (const Case& c : cases) {
    g_asserts.clear();
    // A new record for each case keeps the damage from adding up.
    KRV_CMesh mesh = valid();
    c.spoil(mesh);
    mesh.check();
    // Compares the whole list, so a second, unwanted assertion fails the case as well as a missing
    // one.
    EXPECT_EQ(g_asserts, std::vector<std::string>{c.text}) << c.text;
  }

  g_asserts.clear();
  DebugCheckActive = 0;
  // The same kind of record raised seven assertions in the test above; with the switch off it
  // raises none.
  KRV_CMesh().check();
  EXPECT_TRUE(g_asserts.empty());
}

TEST(MeshListing, ListsTypeSizesAreasLapsMaterialAndTheWholeSheetFlag)
{
  // The interface language is global, so the current one is remembered here and set again at the
  // end.
  const plat::LanguageId language = plat::interfaceLanguage();
  KRV_CMesh mesh;
  mesh.m_Type = L"Q257A";
  mesh.m_MaxLength = 6000.0;
  mesh.m_MaxWidth = 2300.0;
  mesh.m_Weight = 41.1;  // weight, kind, diameters, spacings, edge bars and overhangs are not listed
  mesh.m_As[0] = 2.57;
  mesh.m_As[1] = 1.13;
  mesh.m_LapLength[0] = 400.0;
  mesh.m_LapLength[1] = 250.0;
  mesh.m_Diameter[0] = 7.0;
  mesh.m_Material = L"B500A";
  struct Case {
    plat::LanguageId language;
    int whole;
    const wchar_t* expected;
  };
  // The listing is compared character for character, blanks included. It begins with a line break
  // and ends without one, and numbers have six decimals.
  const Case cases[] = {
      {plat::kLanguageEnglish, 1,
       L"\nType:               Q257A\n"
       L"Max. Length:        6000.000000\n"
       L"Max. Width:       2300.000000\n"
       L"longitudinal:               2.570000\n"
       L"transversal:               1.130000\n"
       L"Overlapping length in X: 400.000000\n"
       L"Overlapping length in Y: 250.000000\n"
       L"Material:          B500A\n"
       L"Only complete meshes: YES"},
      {plat::kLanguageGerman, 0,
       L"\nTyp:               Q257A\n"
       L"Max. L\u00e4nge:        6000.000000\n"
       L"Max. Breite:       2300.000000\n"
       L"l\u00e4ngs:               2.570000\n"
       L"quer:               1.130000\n"
       L"\u00dcbergreifungsl\u00e4nge in X: 400.000000\n"
       L"\u00dcbergreifungsl\u00e4nge in Y: 250.000000\n"
       L"Material:          B500A\n"
       L"Nur als ganze Matten: NEIN"},
  };
  for (const Case& c : cases) {
    plat::setInterfaceLanguage(c.language);
    mesh.m_OnlyAsFullMesh = c.whole;
    KRV_COStream stream;
    // The operator has to return the stream it was given, or listings could not be chained.
    EXPECT_EQ(&(stream << mesh), &stream);
    // A null text is replaced by an empty one, since a std::wstring must not be built from a null
    // pointer.
    EXPECT_EQ(std::wstring(stream.getStr() ? stream.getStr() : L""), std::wstring(c.expected));
    stream.del();
  }
  plat::setInterfaceLanguage(language);
}

class MeshTypeNaked : public BarMarkDbTest {};

// The suffix of a stirrup mesh goes only when the barmark is a stirrup,
// and only the one its direction calls for.
TEST_F(MeshTypeNaked, DropsTheStirrupSuffixOfTheBarmarksDirection)
{
  std::unique_ptr<KRV_CBarMark> stirrup(newBarMark());
  // Only this barmark gets a mesh type with a stirrup suffix. The other one is left as created and
  // counts as no stirrup.
  stirrup->setSMTypeDBX(L"Q257A-BT");
  std::unique_ptr<KRV_CBarMark> plain(newBarMark());
  struct Case {
    const wchar_t* type;
    const KRV_CBarMark* mark;
    int smLong;
    const wchar_t* expected;
  };
  // Direction 0 drops "-BT" and direction 1 drops "-B". With 1, "Q257A-BT" stays whole because it
  // does not end in "-B". The match is case-sensitive, a name that is only the suffix becomes
  // empty, and the single letter "B" is shorter than the suffix and stays.
  const Case cases[] = {
      {L"Q257A-BT", stirrup.get(), 0, L"Q257A"},    {L"Q257A-BT", stirrup.get(), 1, L"Q257A-BT"},
      {L"Q257A-B", stirrup.get(), 1, L"Q257A"},     {L"Q257A-B", stirrup.get(), 0, L"Q257A-B"},
      {L"Q257A-b", stirrup.get(), 1, L"Q257A-b"},   {L"-B", stirrup.get(), 1, L""},
      {L"B", stirrup.get(), 1, L"B"},               {L"Q257A-BT", nullptr, 0, L"Q257A-BT"},
      {L"Q257A-BT", plain.get(), 0, L"Q257A-BT"},
  };
  for (const Case& c : cases) {
    KRV_CMesh mesh;
    mesh.m_Type = c.type;
    // Set for every case, though it matters only where the case passes this barmark.
    stirrup->setSMLongDBX(c.smLong);
    EXPECT_EQ(std::wstring(mesh.getTypeNaked(c.mark).GetString()), std::wstring(c.expected)) << c.type << c.smLong;
  }
}
