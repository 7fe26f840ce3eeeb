// The load representation: the mnemonics of the load-type codes from the
// module's string tables, the unit texts and the arrow vector of a value
// along the axis of its code.
#include "KRV_CLoadRepresentation.h"

#include "DocTestSupport.h"

#include "KRV_CEntity.h"
#include "KRV_VUVTransactionManager.h"
#include "system.h"
#include "usesystem.h"

#include "ap/language.h"
#include "db/dbentity.h"
#include "win/modules.h"
#include "win/resources.h"

#include <cstring>

namespace {

// A finite-element load as the element module builds one: the
// representation on a host entity, its element's axes given by the test.
class TestRepLoad : public KRV_CLoadRepresentation, public KRV_CEntity<AcDbEntity> {
public:
  explicit TestRepLoad(int code) { m_iLoadType = code; }

  ACHAR* layer() const override { return AcDbEntity::layer(); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  void acdb_assertWriteEnabled() override { assertWriteEnabled(); }
  // The origin is left unset, as these tests look at directions only. The axes are handed over
  // unchanged, whatever their length.
  void getLocalElementCS(AcGePoint3d&, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const override
  {
    x = m_local[0];
    y = m_local[1];
    z = m_local[2];
  }
  int code() const { return m_iLoadType; }
  void setCode(int code) { m_iLoadType = code; }

  using KRV_CLoadRepresentation::calcDirVec;
  using KRV_CLoadRepresentation::get_vis_text_size;
  using KRV_CLoadRepresentation::getUnitString;

  AcGeVector3d m_local[3] = {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
};

class LoadRepresentationTest : public DocDbTest {
protected:
  // Interface language and undo flag are shared by the whole process, so both are put back before
  // the next test can see them.
  void TearDown() override
  {
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
    DocDbTest::TearDown();
  }

  // A structural system whose display scaling leaves values as they are;
  // the load is linked to it.
  krv::System& linkToSystem(TestRepLoad& load)
  {
    const AcDbObjectId id = makeProjectDatabase(L"VAVAZ");
    krv::ztb::NodZtb ztb(db);
    ztb.open(L"VAVAZ", krv::ztb::kSharedLocking);
    krv::tagZTB_SYST syst;
    // The structure is written to the database as raw bytes, so it is zeroed first to give the
    // fields not set here a defined value.
    std::memset(&syst, 0, sizeof syst);
    syst.iprob = 35;
    syst.iachs = -3;
    syst.m_tg[3] = syst.m_tg[7] = syst.m_tg[11] = 1.0f;
    ztb.write(10, 0, &syst, sizeof syst, krv::ztb::kFirstRecord);
    // The link has to exist before the system is opened below, since UseSystem finds it through
    // the load.
    load.setNodDatabaseId(id, L"VAVAZ");
    krv::UseSystem system(&load);
    EXPECT_TRUE(system);
    system->visSettings().setSize(7, 1.0);
    system->visSettings().setSwitch(151, 0);
    // This is the size that get_vis_text_size is expected to return.
    system->visSettings().setSize(4, 0.35);
    return *system;
  }
};

}  // namespace

TEST_F(LoadRepresentationTest, MnemonicsComeFromTheTableOfTheInterfaceLanguage)
{
  // The German table lacks some codes, such as 3 and 57. They read as Unknown there and do not
  // fall back to the English text.
  const struct {
    int code;
    const wchar_t* english;
    const wchar_t* german;
  } cases[] = {
      {91, L"P-mxx", L"P-mxx"}, {7, L"Unknown", L"Unknown"}, {3, L"WIND", L"Unknown"},
      {10, L"PG", L"PG"},       {214, L"PXX", L"PXX"},       {30, L"MB", L"MB"},
      {57, L"PX", L"Unknown"},  {299, L"MXX", L"Unknown"},   {-9, L"Unknown", L"Unknown"},
      {0, L"Unknown", L"Unknown"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    // One load serves both languages, which shows that the text is looked up at each call and not
    // kept in the object.
    const TestRepLoad load(c.code);
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    EXPECT_EQ(load.getLoadTypeText(), c.english);
    plat::setInterfaceLanguage(plat::kLanguageGerman);
    EXPECT_EQ(load.getLoadTypeText(), c.german);
  }
}

TEST_F(LoadRepresentationTest, UnitTexts)
{
  // The same class can have another unit in another mode: class 3 is m in mode 0 but % in mode 1.
  // In mode 1, classes 5 and 7 also depend on the kind: 7 gives kN for kind 1, kNm for kind 7 and
  // nothing for kind 2. Classes 0 and 9 give an empty text.
  const struct {
    int unitClass, kind, mode;
    const wchar_t* text;
  } cases[] = {
      {1, 9, 0, L"kN"},  {2, 0, 0, L"kNm"},  {3, 0, 0, L"m"},    {4, 0, 0, L"mRad"}, {5, 1, 0, L""},
      {8, 0, 1, L"kN"},  {1, 0, 2, L"kN"},   {2, 0, 1, L"kNm"},  {3, 0, 1, L"%"},    {4, 0, 1, L"1/km"},
      {5, 1, 1, L"mrad"}, {5, 6, 1, L"mm"},  {5, 4, 1, L""},     {6, 0, 1, L"\u00b0C"}, {7, 1, 1, L"kN"},
      {7, 7, 1, L"kNm"}, {7, 2, 1, L""},     {9, 1, 1, L""},     {0, 1, 1, L""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TestRepLoad::getUnitString(c.unitClass, c.kind, c.mode), c.text)
        << c.unitClass << "/" << c.kind << "/" << c.mode;
}

TEST_F(LoadRepresentationTest, ArrowsFollowTheAxisOfTheCode)
{
  TestRepLoad load(14);
  krv::System& system = linkToSystem(load);
  // The expected vectors are written in world axes, which holds only if the converter leaves the
  // directions unchanged; otherwise the table below would mean nothing.
  ASSERT_TRUE(system.converter().normalFromZtb(AcGeVector3d::kXAxis).isEqualTo(AcGeVector3d::kXAxis));
  ASSERT_TRUE(system.converter().normalFromZtb(AcGeVector3d::kZAxis).isEqualTo(AcGeVector3d::kZAxis));
  const AcGeVector3d gravity = system.gravityDirectionVectorWcs();
  // Local axes the representation takes as they are, not normalised.
  load.m_local[0] = AcGeVector3d(0, 2, 0);
  load.m_local[1] = AcGeVector3d(0, 0, 1);
  load.m_local[2] = AcGeVector3d(1, 0, 0);

  // Prestress values (51 to 56) are shown 200 times larger.
  const struct {
    // The arrow runs against the axis for a positive value: code 14 with 5 gives -5 along x. Codes
    // 214 and 110 act like 14 and 10. For code 10 only the sign counts, so 7 gives the reversed
    // gravity vector without scaling. Code 55 with 1 gives 1 * 200 * 2 = 400, while 34 and -11
    // give no arrow.
    int code;
    double value;
    AcGeVector3d expected;
  } cases[] = {
      {14, 5.0, AcGeVector3d(-5, 0, 0)}, {214, 5.0, AcGeVector3d(-5, 0, 0)}, {16, -2.0, AcGeVector3d(0, 0, 2)},
      {25, 1.0, AcGeVector3d(0, -1, 0)}, {34, 5.0, AcGeVector3d(0, 0, 0)},  {-11, 5.0, AcGeVector3d(0, 0, 0)},
      {11, 1.5, AcGeVector3d(0, -3, 0)}, {55, 1.0, AcGeVector3d(0, -400, 0)}, {52, 1.0, AcGeVector3d(0, 0, -200)},
      {63, 2.0, AcGeVector3d(-2, 0, 0)}, {10, 0.0, AcGeVector3d(0, 0, 0)},  {10, 7.0, -gravity},
      {10, -3.0, gravity},               {110, -3.0, gravity},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    load.setCode(c.code);
    const AcGeVector3d v = load.calcDirVec(c.value);
    EXPECT_NEAR(v.x, c.expected.x, 1e-12);
    EXPECT_NEAR(v.y, c.expected.y, 1e-12);
    EXPECT_NEAR(v.z, c.expected.z, 1e-12);
  }
  EXPECT_DOUBLE_EQ(load.get_vis_text_size(), 0.35);
}

TEST_F(LoadRepresentationTest, WithoutASystemThereIsNoArrowAndNoTextSize)
{
  // This load is never linked to a project database, so looking up its system fails. The results
  // must then be zero, with an assertion raised.
  TestRepLoad load(14);
  const AcGeVector3d v = load.calcDirVec(5.0);
  EXPECT_TRUE(v.isZeroLength());
  EXPECT_EQ(load.get_vis_text_size(), 0.0);
  bool sysRaised = false;
  // Other assertions may be raised as well, so the list is searched for this one and its length is
  // not checked.
  for (const auto& a : AssertionRecorder::raised()) sysRaised = sysRaised || a.expression == L"sys";
  EXPECT_TRUE(sysRaised);
}

TEST_F(LoadRepresentationTest, PropertiesCopyTheCodeOutsideUndo)
{
  const TestRepLoad source(33);
  TestRepLoad target(10);
  // While the flag names an undo or redo step, copying leaves the target's code at 10. Once the
  // flag is null, the same call takes over 33.
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(L"REDO");
  target.copyPropertiesFrom(source);
  EXPECT_EQ(target.code(), 10);
  KRV_VUVTransactionManager::setUndoRedoActiveFlag(nullptr);
  target.copyPropertiesFrom(source);
  EXPECT_EQ(target.code(), 33);
}

TEST_F(LoadRepresentationTest, BothTablesHoldTheNodeListingTextsAndVaries)
{
  const struct {
    unsigned id;
    const wchar_t* text;
  } cases[] = {{92, L"Varies"},
               {10753, L"Node Number"},
               {10754, L"internal Node Number:"},
               {10755, L"Constraint : "},
               {10756, L"Node Coordinates (WKS):"},
               {10757, L"Node Coordinates (UCS): "},
               {260, L"TEMP - constant increase of temperature "}};
  // GetModuleHandleW finds a module that is already loaded and does not load it, so a null handle
  // here ends the test at once.
  const HINSTANCE module = GetModuleHandleW(L"marvexon201_x64.dbx");
  ASSERT_TRUE(module);
  // A missing text turns into a question mark, so it fails as a plain mismatch that names the id
  // and the language. Both tables hold the same English wording for these ids.
  for (plat::LanguageId language : {plat::kLanguageEnglish, plat::kLanguageGerman})
    for (const auto& c : cases)
      EXPECT_EQ(plat::findString(module, c.id, language).value_or(L"?"), c.text) << c.id << " " << language;
  // The ids only the English table holds.
  for (unsigned id : {203u, 206u, 250u, 257u, 264u, 269u, 280u, 288u, 290u, 299u}) {
    // Ids 203, 257 and 299 fit the codes 3, 57 and 299, which have a mnemonic in English alone.
    EXPECT_TRUE(plat::findString(module, id, plat::kLanguageEnglish).has_value()) << id;
    EXPECT_FALSE(plat::findString(module, id, plat::kLanguageGerman).has_value()) << id;
  }
}
