// The helper functions: the texts of the normal modes both ways, the
// module's string table, the classification of objects and the shade mode.
#include "KRV_FE.h"

#include "BaseTestSupport.h"
#include "KRV_CBeam.h"
#include "KRV_CBeamLoad.h"
#include "KRV_CQuilmarBoundary.h"
#include "KRV_CQuilmarBoundaryLoad.h"
#include "KRV_CQuilmarCable.h"
#include "KRV_CQuilmarCableLoad.h"
#include "KRV_CQuilmarContinuousBeam.h"
#include "KRV_CQuilmarKinematicConstraint.h"
#include "KRV_CQuilmarNodeLoad.h"
#include "KRV_CQuilmarSpring.h"
#include "KRV_CQuilmarTruss.h"
#include "KRV_CQuilmarTrussLoad.h"
#include "KRV_CWzqBric.h"
#include "KRV_CWzqNode.h"
#include "KRV_CWzqQuad.h"
#include "KRV_CWzqQuadLoad.h"

#include "db/dbline.h"
#include "ap/language.h"
#include "rx/rxdict.h"
#include "win/resources.h"

#include <memory>

namespace {

using FEHelpers = BaseDbTest;

// Every class of the module registered, as its start-up registers them.
class FEClassification : public BaseDbTest {
protected:
  // GoogleTest runs this once before the first test of the suite, not before each test, so the
  // classes are registered a single time for it.
  static void SetUpTestSuite()
  {
    KRV_CWzqNode::rxInit();
    KRV_CWzqQuad::rxInit();
    KRV_CQuilmarSpring::rxInit();
    KRV_CQuilmarBoundary::rxInit();
    KRV_CQuilmarKinematicConstraint::rxInit();
    // A base class that others derive from is registered before them: this one before the truss
    // and the beam, and KRV_CQuilmarLoad before the load classes. Keep that order when adding a
    // class.
    KRV_CQuilmarLinear::rxInit();
    KRV_CQuilmarTruss::rxInit();
    KRV_CQuilmarCable::rxInit();
    KRV_CBeam::rxInit();
    KRV_CWzqBric::rxInit();
    KRV_CQuilmarContinuousBeam::rxInit();
    KRV_CQuilmarLoad::rxInit();
    KRV_CQuilmarNodeLoad::rxInit();
    KRV_CQuilmarTrussLoad::rxInit();
    KRV_CQuilmarCableLoad::rxInit();
    KRV_CBeamLoad::rxInit();
    KRV_CQuilmarBoundaryLoad::rxInit();
    KRV_CWzqQuadLoad::rxInit();
    // Must follow the last rxInit: it links the registered classes to their parents, and the
    // run-time type tests that classify objects depend on those links.
    acrxBuildClassHierarchy();
  }
};

}  // namespace

TEST_F(FEHelpers, NormalModeTextsComeFromTheStringTableBothWays)
{
  // The position in the array is the numeric value of the mode, so a new or reordered mode needs
  // the same change here and in the loop bound.
  const wchar_t* const english[] = {L"automatic", L"global X", L"global Y",
                                    L"global Z",  L"manual",   L"gravity direction"};
  for (int mode = 0; mode < 6; ++mode) {
    SCOPED_TRACE(mode);
    const CString text = KRV_FE::getStringForNormalMode(static_cast<KRV_FE::NormalMode>(mode));
    EXPECT_EQ(std::wstring(text.GetString()), english[mode]);
    EXPECT_EQ(KRV_FE::getNormalModeForString(text), mode);
  }
  // The comparison is case-sensitive: the capital G is enough to miss "gravity direction". A text
  // that matches no mode yields NM_MANUAL and raises nothing.
  EXPECT_EQ(KRV_FE::getNormalModeForString(CString(L"Gravity direction")), KRV_FE::NM_MANUAL);
  EXPECT_EQ(KRV_FE::getNormalModeForString(CString()), KRV_FE::NM_MANUAL);
  EXPECT_TRUE(AssertionRecorder::raised().empty());

  // One past the last mode, 5. The answer is an empty text plus one assertion that records the bad
  // value; the check just before makes sure that this assertion comes from this call.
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
  // Number 99 has no entry, so the caller's text comes back. For 101 and 100 the table wins and
  // the "x" is not used.
  EXPECT_EQ(std::wstring(KRV_FE::krv_quilmarDbx_str(99, CString(L"fallback")).GetString()), L"fallback");
  // The German table under a German interface.
  plat::setInterfaceLanguage(plat::kLanguageGerman);
  const CString german = KRV_FE::krv_quilmarDbx_str(101, CString());
  const CString manual = KRV_FE::getStringForNormalMode(KRV_FE::NM_MANUAL);
  // Both texts are already fetched into strings, so English can be restored here and the
  // comparisons still see what was loaded under German.
  plat::setInterfaceLanguage(plat::kLanguageEnglish);
  EXPECT_EQ(std::wstring(german.GetString()),
            L"KRViQUILMAR.ARX muss geladen sein, um Quadelemente bearbeiten zu k\u00f6nnen.");
  EXPECT_EQ(std::wstring(manual.GetString()), L"Manueller Richtungsvektor");
  // The resource handle is the caller's again.
  const HINSTANCE before = AfxGetResourceHandle();
  // The lookup may switch the module's resource handle while it loads a text. The handle is
  // process-wide, so leaving it changed would send the caller's next resource lookup to the wrong
  // module.
  KRV_FE::krv_quilmarDbx_str(105, CString());
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST_F(FEHelpers, ObjectsOfOtherClassesAreNoFiniteElementObjects)
{
  AcDbLine line;
  // A null pointer is a valid argument and is classified as neither element nor load, so callers
  // need no check of their own.
  for (const AcRxObject* object : {static_cast<const AcRxObject*>(nullptr), static_cast<const AcRxObject*>(&line)}) {
    EXPECT_FALSE(KRV_FE::isFEElement(object));
    EXPECT_FALSE(KRV_FE::isFELoad(object));
    EXPECT_FALSE(KRV_FE::isFE(object));
  }
}

// Elements and loads by class, each made by its class's factory: the
// continuous beam and the brick are neither.
TEST_F(FEClassification, ElementsAndLoadsOfTheModuleByClass)
{
  const struct {
    const wchar_t* cls;
    bool element, load;
  } cases[] = {
      {L"KRV_CWzqNode", true, false},
      {L"KRV_CBeam", true, false},
      {L"KRV_CWzqQuad", true, false},
      {L"KRV_CQuilmarTruss", true, false},
      {L"KRV_CQuilmarCable", true, false},
      {L"KRV_CQuilmarBoundary", true, false},
      {L"KRV_CQuilmarSpring", true, false},
      {L"KRV_CQuilmarKinematicConstraint", true, false},
      {L"KRV_CQuilmarContinuousBeam", false, false},
      {L"KRV_CWzqBric", false, false},
      {L"KRV_CQuilmarNodeLoad", false, true},
      {L"KRV_CBeamLoad", false, true},
      {L"KRV_CWzqQuadLoad", false, true},
      {L"KRV_CQuilmarTrussLoad", false, true},
      {L"KRV_CQuilmarCableLoad", false, true},
      {L"KRV_CQuilmarBoundaryLoad", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::wstring(c.cls));
    // Looked up by name in the class dictionary, which works because the suite's set-up registered
    // the classes. A name that is not registered gives null and ends the test.
    AcRxClass* cls = AcRxClass::cast(acrxClassDictionary->at(c.cls));
    ASSERT_TRUE(cls);
    // The factory hands over a new object that belongs to the caller; the smart pointer frees it
    // at the end of each round.
    std::unique_ptr<AcRxObject> object(cls->create());
    ASSERT_TRUE(object);
    // Guards the checks below: if the object reported a parent class as its own, they would be
    // judging the wrong class.
    ASSERT_EQ(object->isA(), cls);
    EXPECT_EQ(KRV_FE::isFEElement(object.get()), c.element);
    EXPECT_EQ(KRV_FE::isFELoad(object.get()), c.load);
    // isFE has to agree with the other two. For the brick both are false, so it is no finite
    // element object either.
    EXPECT_EQ(KRV_FE::isFE(object.get()), c.element || c.load);
  }
}

TEST_F(FEHelpers, ShadeModeTogglesPerDrawing)
{
  EXPECT_EQ(krv::getShadeMode(), 0);
  EXPECT_EQ(krv::toggleShadeMode(), 1);
  EXPECT_EQ(krv::getShadeMode(), 1);

  // A second drawing that has never been toggled. Making it the working database is what switches
  // the drawing that the shade mode refers to.
  AcDbDatabase* other = new AcDbDatabase(true, true);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  // Answers 0 although the first drawing is at 1, so the mode is not one value shared by all
  // drawings.
  EXPECT_EQ(krv::getShadeMode(), 0);
  destroyDatabase(other);
  acdbHostApplicationServices()->setWorkingDatabase(db);

  // Toggling returns the new value. A result of 0 means the first drawing still held 1 after the
  // visit to the other one.
  EXPECT_EQ(krv::toggleShadeMode(), 0);
}
