// The helper functions: the texts of the normal modes both ways, the
// module's string table, the classification of objects and the shade mode.
#include "KRV_FE.h"

#include "BaseTestSupport.h"

#include "db/dbline.h"
#include "ap/language.h"
#include "win/resources.h"

namespace {

using FEHelpers = BaseDbTest;

}  // namespace

TEST_F(FEHelpers, NormalModeTextsComeFromTheStringTableBothWays)
{
  const wchar_t* const english[] = {L"automatic", L"global X", L"global Y",
                                    L"global Z",  L"manual",   L"gravity direction"};
  for (int mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(mode);
    const CString text = KRV_FE::getStringForNormalMode(static_cast<KRV_FE::NormalMode>(mode));
    EXPECT_EQ(std::wstring(text.GetString()), english[mode]);
    EXPECT_EQ(KRV_FE::getNormalModeForString(text), mode);
  }
  EXPECT_EQ(KRV_FE::getNormalModeForString(CString(L"Gravity direction")), KRV_FE::NM_MANUAL);
  EXPECT_EQ(KRV_FE::getNormalModeForString(CString()), KRV_FE::NM_MANUAL);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  EXPECT_TRUE(KRV_FE::getStringForNormalMode(static_cast<KRV_FE::NormalMode>(6)).IsEmpty());
  ASSERT_EQ(AssertionRecorder::raised().size(), 1u);
  EXPECT_EQ(AssertionRecorder::raised()[0].expression, L"0");
  EXPECT_EQ(AssertionRecorder::raised()[0].values.at(L"nm"), L"6");
}

TEST_F(FEHelpers, StringTableTextOrTheFallback)
{
  EXPECT_EQ(std::wstring(KRV_FE::krv_quilmarDbx_str(101, CString(L"x")).GetString()),
            L"Load KRViQuilmar.arx module to modify Quad elements.");
  EXPECT_EQ(std::wstring(KRV_FE::krv_quilmarDbx_str(100, CString(L"x")).GetString()), L"quilmarDbx");
  EXPECT_EQ(std::wstring(KRV_FE::krv_quilmarDbx_str(99, CString(L"fallback")).GetString()), L"fallback");
  // The German table under a German interface.
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  const CString german = KRV_FE::krv_quilmarDbx_str(101, CString());
  const CString manual = KRV_FE::getStringForNormalMode(KRV_FE::NM_MANUAL);
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
  EXPECT_EQ(std::wstring(german.GetString()),
            L"KRViQUILMAR.ARX muss geladen sein, um Quadelemente bearbeiten zu k\u00f6nnen.");
  EXPECT_EQ(std::wstring(manual.GetString()), L"Manueller Richtungsvektor");
  // The resource handle is the caller's again.
  const HINSTANCE before = AfxGetResourceHandle();
  KRV_FE::krv_quilmarDbx_str(105, CString());
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(FEHelpers, ObjectsOfOtherClassesAreNoFiniteElementObjects)
{
  AcDbLine line;
  for (const AcRxObject* object : {static_cast<const AcRxObject*>(nullptr), static_cast<const AcRxObject*>(&line)}) {
    EXPECT_FALSE(KRV_FE::isFEElement(object));
    EXPECT_FALSE(KRV_FE::isFELoad(object));
    EXPECT_FALSE(KRV_FE::isFE(object));
  }
}

TEST_F(FEHelpers, ShadeModeTogglesPerDrawing)
{
  EXPECT_EQ(krv::getShadeMode(), 0);
  EXPECT_EQ(krv::toggleShadeMode(), 1);
  EXPECT_EQ(krv::getShadeMode(), 1);

  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  EXPECT_EQ(krv::getShadeMode(), 0);
  destroyDatabase(other);
  acdbHostApplicationServices()->setWorkingDatabase(db);

  EXPECT_EQ(krv::toggleShadeMode(), 0);
}
