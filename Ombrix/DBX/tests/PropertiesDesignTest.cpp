// The properties' design values: machine limits, the longest bar asked of
// the CAD application, cached and bridged bar weights, the per-diameter
// rule strings, material matching and the choice of standard asked again.
#include "CarpetTestSupport.h"

#include "KRV_COMBRIX_PropDictProxy.h"

#include "db/dbreactor.h"
#include "win/com.h"

namespace {

// Counts the saves of the properties' carrier that a change asks for.
struct CarrierChanges : AcDbDatabaseReactor {
  void objectModified(const AcDbDatabase*, const AcDbObject* object) override
  {
    // The comparison is for exactly the carrier's class, so changes to other objects of the
    // drawing do not disturb the count.
    if (object->isA() == KRV_COMBRIX_PropDictProxy::desc()) ++count;
  }
  int count = 0;
};

using CadApplication = carpettest::Bridge::CadApplication;

// The application's class, started through its ProgID.
struct Startable : IClassFactory {
  // The application is held by reference and must outlive this object. Registering the class ties
  // the ProgID to the class id, and registering the factory ties that id to this object; starting
  // by ProgID needs both.
  explicit Startable(CadApplication& application) : made(application)
  {
    cls.clsid = {0x5A1E0001, 0x0001, 0x0001, {1, 2, 3, 4, 5, 6, 7, 8}};
    cls.progId = L"TekoralB.Application.201";
    cls.modulePath = L"cad.exe";
    EXPECT_EQ(plat::registerComServerClass(cls), S_OK);
    EXPECT_EQ(plat::registerClassFactory(cls.clsid, this), S_OK);
  }
  ~Startable()
  {
    // Once both registrations are gone the ProgID leads nowhere, which the test of the unreachable
    // application relies on.
    plat::unregisterClassFactory(cls.clsid);
    plat::unregisterComServerClass(cls);
  }
  HRESULT QueryInterface(REFIID riid, void** out) override
  {
    *out = riid == IID_IUnknown || riid == IID_IClassFactory ? this : nullptr;
    return *out ? S_OK : E_NOINTERFACE;
  }
  // The object lives on the stack of a test, so the reference counts are fixed values and do not
  // govern its lifetime.
  ULONG AddRef() override { return 2; }
  ULONG Release() override { return 1; }
  // Each start hands out the same application object instead of a new one, which lets a test set
  // its answer and inspect its references.
  HRESULT CreateInstance(IUnknown*, REFIID riid, void** out) override { return made.QueryInterface(riid, out); }
  HRESULT LockServer(BOOL) override { return S_OK; }
  CadApplication& made;
  plat::ComServerClass cls;
};

}  // namespace

TEST_F(CarpetTest, MachineLimitsAndWeightsFollowTheirRules)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // No bridge exists yet, so these limits are the built-in ones.
  EXPECT_DOUBLE_EQ(p.minSteelbarLength(false), 1.67);
  EXPECT_EQ(p.minSteelbarLength(true), 0.3);
  EXPECT_FALSE(p.noBelts());
  EXPECT_EQ(p.maximalBarDistance(0.0), 0.25);
  EXPECT_EQ(p.maximalCarpetWidth(true), 1000.0);
  EXPECT_EQ(p.maximalCarpetWidth(false), 15.0);

  p.setWeightPerMeter(10, 0.617);
  EXPECT_EQ(p.getCachedWeightPerMeter(10), 0.617);
  EXPECT_TRUE(carpettest::asserts().empty());
  // A diameter without a stored weight gives -1.0 and an assertion. The lookup leaves no entry
  // behind, as the table compared below still holds 10 alone.
  EXPECT_EQ(p.getCachedWeightPerMeter(12), -1.0);
  EXPECT_EQ(carpettest::asserts(), std::vector<std::string>{"weight > GL_EPS"});
  EXPECT_EQ(p.getWeightPerMeter(), (std::map<double, double>{{10, 0.617}}));
  carpettest::Bridge bridge;
  bridge.diameters = {8, 10};
  // With a bridge the table is made from the bridge's diameters instead of the stored one. Its
  // weights follow the square of the diameter: 8 gives 64 * 0.00617 = 0.39488.
  EXPECT_EQ(p.getWeightPerMeter(), (std::map<double, double>{{8, 64 * 0.00617}, {10, 100 * 0.00617}}));
}

TEST_F(CarpetTest, AMaximalBarDistanceNotAboveTheMinimalOneGivesTen)
{
  carpettest::Bridge bridge;
  // Settings are keyed by section and name. This one replaces the 0.25 that applies without a
  // setting, and is then rejected in favour of 10.0.
  bridge.profile[L"MACHINE_PARAMETERS/MaxBarDistance"] = L"0.05";
  EXPECT_EQ(KRV_COMBRIX_Properties::instance().maximalBarDistance(0.0), 10.0);
}

TEST_F(CarpetTest, MaterialsMatchByNormalisedNameStandardAndSuffix)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  // Normalising lowers the case and drops blanks and parentheses, so differently written names
  // compare equal.
  EXPECT_EQ(KRV_COMBRIX_Properties::normalizeMaterialName(L"BSt 500 (S)"), CString(L"bst500s"));
  p.setStandard(L"DIN 1045-1");
  // A standard in parentheses is accepted when it is the current one, so B25 matches with DIN
  // 1045-1 but not with EC2. The suffix is joined to the name searched for: bst500 and S together
  // meet BSt 500 S, while bst500 alone does not.
  const struct {
    const wchar_t *name, *candidate, *suffix;
    bool matches;
  } cases[] = {
      {L"B 25", L"B25 (DIN 1045-1)", L"", true},
      {L"bst500", L"BSt 500 S", L"S", true},
      {L"bst500", L"BSt 500 S", L"", false},
      {L"C30/37", L"c30/37", L"", true},
      {L"B 25", L"B25 (EC2)", L"", false},
  };
  // An unrelated material comes first in the list, so taking the first entry would fail. The
  // result is the candidate in its own spelling, or an empty string when none matches.
  for (const auto& c : cases)
    EXPECT_EQ(p.findMatchingMaterial(c.name, {L"other", c.candidate}, c.suffix),
              c.matches ? CString(c.candidate) : CString())
        << plat::toUtf8(c.name) << " / " << plat::toUtf8(c.candidate);
}

TEST_F(CarpetTest, ChangingTheStandardsProposesTheCurrentOrTheDefaults)
{
  struct Chooser : carpettest::Bridge {
    void chooseStandardAndScale(double scale, const CString& standard, const CString& table, double& outScale,
                                CString& outStandard, CString& outTable) override
    {
      // The proposal is recorded before the answer is given, so the second entry shows what the
      // first answer left in the properties.
      proposed.push_back(standard + L"|" + table);
      proposedScales.push_back(scale);
      outScale = 100.0;
      outStandard = L"EC2";
      outTable = L"ec2.ini";
    }
    std::vector<CString> proposed;
    std::vector<double> proposedScales;
  };
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  p.changeStandards();  // without a bridge nothing changes
  // The bridge takes effect by being constructed, so the call above had nobody to ask and the two
  // below are the ones recorded.
  Chooser bridge;
  p.changeStandards();
  p.changeStandards();
  EXPECT_EQ(p.standard(), CString(L"EC2"));
  EXPECT_EQ(p.stliTabToUse(), CString(L"ec2.ini"));
  ASSERT_EQ(bridge.proposed.size(), 2u);
  // The second proposal is the first answer: standard, table and the scale of 100 were all kept.
  EXPECT_EQ(bridge.proposed[1], CString(L"EC2|ec2.ini"));
  EXPECT_EQ(bridge.proposedScales[1], 100.0);
}

TEST_F(CarpetTest, AnUnsetStandardIsChosenByTheBridgeOrTakenFromTheProposals)
{
  struct Chooser : carpettest::Bridge {
    void chooseStandardAndScale(double, const CString&, const CString&, double& outScale, CString& outStandard,
                                CString& outTable) override
    {
      ++asked;
      outScale = 1000.0;
      outStandard = L"EC2";
      outTable = L"ec2.ini";
    }
    int asked = 0;
  };
  {
    // A drawing being opened takes the proposals without asking.
    Chooser bridge;
    KRV_COMBRIX_Properties::databaseIsAboutToBeLoaded(db);
    // New objects are used here instead of the shared instance, because each part needs properties
    // whose standard has not been set yet.
    KRV_COMBRIX_Properties opening;
    EXPECT_EQ(opening.standard(), CString(L"DIN 1045-1"));
    EXPECT_EQ(opening.stliTabToUse(), CString(L"din_1045-1.ini"));
    EXPECT_EQ(bridge.asked, 0);
    // The loading state must end before the next object is asked, or it would take the proposals
    // as well.
    KRV_COMBRIX_Properties::databaseIsLoaded(db);

    KRV_COMBRIX_Properties chosen;
    EXPECT_EQ(chosen.standard(), CString(L"EC2"));
    EXPECT_EQ(chosen.stliTabToUse(), CString(L"ec2.ini"));
    // The chosen scale of 1000 leads to millimetres for lengths, whereas the properties without a
    // bridge below use metres.
    EXPECT_EQ(chosen.inputUnitForLengths().unit, chosen.inputUnits(KRV_COMBRIX_Properties::kUnitsMm).lengths.unit);
    // Standard, table and unit were all read, but one question answered them together.
    EXPECT_EQ(bridge.asked, 1);
  }
  // No bridge: the proposals answer, and the record keeps the values unset,
  // so that drawing (which asks for them) changes nothing the drawing files.
  KRV_COMBRIX_Properties alone;
  auto record = [&] { return carpettest::dxfLines([&](AcDbDxfFiler* f) { alone.dxfOutFields(f); }); };
  // The record has to be taken before the first getter runs; taken later, it could not show that
  // the getters store nothing.
  const std::vector<std::string> unset = record();
  EXPECT_EQ(alone.standard(), CString(L"DIN 1045-1"));
  EXPECT_EQ(alone.stliTabToUse(), CString(L"din_1045-1.ini"));
  EXPECT_EQ(alone.inputUnitForLengths().unit, alone.inputUnits(KRV_COMBRIX_Properties::kUnitsM).lengths.unit);
  EXPECT_EQ(record(), unset);
}

TEST_F(CarpetTest, RuleStringsGiveBlockingLengthsAndUnusableDiametersPerDiameter)
{
  EXPECT_TRUE(KRV_COMBRIX_Properties::instance().blockingLengthsBasicReinforcement().empty());  // no steel table
  EXPECT_TRUE(KRV_COMBRIX_Properties::instance().diametersToBeUsedBasicReinforcement().empty());

  carpettest::Bridge bridge;
  // The drawing's properties made anew from the settings of the bridge.
  auto settings = [&](const wchar_t* section, const wchar_t* basic, const wchar_t* additional) -> KRV_COMBRIX_Properties& {
    bridge.profile[CString(section) + L"/BasicLaying"] = basic;
    bridge.profile[CString(section) + L"/AdditionalLaying"] = additional;
    // The profile is filled first, then the drawing's properties are dropped, so that the next
    // access reads the new settings. A reference from an earlier call must not be used after this.
    plat::fireDatabaseToBeDestroyed(db);
    return KRV_COMBRIX_Properties::instance();
  };
  bridge.diameters = {7.5, 8, 10, 12};
  // A rule is a list of diameter ranges with a length, separated by semicolons. A range may be
  // open at either end or left out to cover every diameter, and later parts override earlier ones:
  // in ":0.1;8-10:0.5;;12:0.8" 7.5 keeps 0.1 while 8 and 10 get 0.5. Parts that are empty or lack
  // the colon have no effect. A diameter matches within a tiny tolerance, so 10.0000000001 means
  // 10 but 7 does not reach 7.5.
  const struct {
    const wchar_t* rule;
    std::vector<double> lengths;  // of 7.5, 8, 10 and 12
  } blocking[] = {
      {L":0.0", {0, 0, 0, 0}},
      {L"", {0, 0, 0, 0}},
      {L"10-:0.4", {0, 0, 0.4, 0.4}},
      {L"-10:0.4", {0.4, 0.4, 0.4, 0}},
      {L"12:0.2;12:0.3", {0, 0, 0, 0.3}},
      {L"12;0.5", {0, 0, 0, 0}},
      {L":0.1;8-10:0.5;;12:0.8", {0.1, 0.5, 0.5, 0.8}},
      {L"7:0.5;10.0000000001:0.6", {0, 0, 0.6, 0}},
  };
  for (const auto& c : blocking) {
    const auto result = settings(L"BLOCKINGLENGTHS", c.rule, L"12:0.2").blockingLengthsBasicReinforcement();
    ASSERT_EQ(result.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(result[i].first, bridge.diameters[i]);
      EXPECT_DOUBLE_EQ(result[i].second, c.lengths[i]) << plat::toUtf8(c.rule) << " at " << result[i].first;
    }
  }
  // The last basic rule gives 12 mm a length of 0, so the 0.2 can only come from the additional
  // setting.
  EXPECT_EQ(KRV_COMBRIX_Properties::instance().blockingLengthsAdditionalReinforcement().back().second, 0.2);

  bridge.diameters = {5, 6, 7, 7.5, 25, 28};
  const KRV_COMBRIX_Properties& p = settings(L"NOT_USEABLE_DIAMETERS", L"5-7;25", L"-6");
  // True means usable. The range 5-7 includes both ends but not 7.5, and 25 is excluded by itself.
  const std::vector<std::pair<double, bool>> basic{{5, false}, {6, false}, {7, false},
                                                   {7.5, true}, {25, false}, {28, true}};
  EXPECT_EQ(p.diametersToBeUsedBasicReinforcement(), basic);
  const std::vector<std::pair<double, bool>> additional{{5, false}, {6, false}, {7, true},
                                                        {7.5, true}, {25, true}, {28, true}};
  EXPECT_EQ(p.diametersToBeUsedAdditionalReinforcement(), additional);
}

TEST_F(CarpetTest, TheLongestBarOfAnAutomaticLayingIsAskedOfTheCadApplication)
{
  KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_EQ(p.maxSteelbarLength(true), 15.0);  // no bridge: the stored length
  carpettest::Bridge bridge;
  CadApplication& application = bridge.cad.application;
  application.answer = 12.5;
  // Without the automatic laying the stored length is returned and the application is left alone.
  EXPECT_EQ(p.maxSteelbarLength(false), 15.0);
  EXPECT_EQ(application.asked, 0);

  // The running application's answer is kept and marks the drawing
  // changed; the same answer again changes nothing.
  CarrierChanges changes;
  db->addReactor(&changes);
  EXPECT_EQ(p.maxSteelbarLength(true), 12.5);
  EXPECT_EQ(p.maxSteelbarLength(false), 12.5);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(p.maxSteelbarLength(true), 12.5);
  EXPECT_EQ(changes.count, 1);
  // The reactor is a local object, so it is detached before the test ends and the database could
  // call it no more.
  db->removeReactor(&changes);
  EXPECT_EQ(application.asked, 2);
  EXPECT_EQ(application.references, 2u);  // the running table's: nothing leaked

  // A failing answer is thrown with its code and changes nothing.
  application.result = E_FAIL;
  // The new answer comes together with the failure, so a stored 9.0 would show that the result
  // code was ignored.
  application.answer = 9.0;
  try {
    p.maxSteelbarLength(true);
    ADD_FAILURE() << "no exception";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_FAIL);
  }
  EXPECT_EQ(p.maxSteelbarLength(false), 12.5);
  EXPECT_EQ(application.references, 2u);

  // Not running: the application is started by its ProgID.
  bridge.cad.stop();
  application.result = S_OK;
  {
    // The inner scope limits the registration to this one call. The 9.0 refused before is now
    // accepted and stored, since the result is a success.
    Startable startable(application);
    EXPECT_EQ(p.maxSteelbarLength(true), 9.0);
    EXPECT_EQ(application.references, 1u);
  }
  // Unreachable: an assertion and E_POINTER, the stored length stays.
  EXPECT_TRUE(carpettest::asserts().empty());
  try {
    p.maxSteelbarLength(true);
    ADD_FAILURE() << "no exception";
  } catch (const _com_error& e) {
    EXPECT_EQ(e.Error(), E_POINTER);
  }
  EXPECT_EQ(carpettest::asserts(), std::vector<std::string>{"SUCCEEDED(res)"});
  EXPECT_EQ(p.maxSteelbarLength(false), 9.0);
}

TEST_F(CarpetTest, TheLongerLengthFormsHandTheirValuesOnInTheBridgesOrder)
{
  struct Lengths : carpettest::Bridge {
    double anchorageLength(const CString& standard, bool flag, double diameter, const CString&, const CString&,
                           double a, double b, double c, double d) override
    {
      // A diameter of 0 plays the failing bridge. It throws before recording, so the list of calls
      // stays as it is.
      if (diameter == 0) throw 1;
      // The standard and the flag are stored as 1.0 or 0.0, so that one vector of numbers can hold
      // the whole call.
      calls.push_back({standard == L"DIN 1045-1" ? 1.0 : 0.0, flag ? 1.0 : 0.0, diameter, a, b, c, d});
      return 0.7;
    }
    double overlapLength(const CString&, bool, double diameter, const CString&, const CString&, double a, double b,
                         double c, double d, double e, double f) override
    {
      calls.push_back({diameter, a, b, c, d, e, f});
      return -0.1;
    }
    std::vector<std::vector<double>> calls;
  };
  Lengths bridge;
  const KRV_COMBRIX_Properties& p = KRV_COMBRIX_Properties::instance();
  EXPECT_EQ(p.anchorageLength(true, 12, L"C30/37", L"B500B", 5.0, 6.0, 7.0), 0.7);
  // The negative length from the bridge is turned into an exception carrying a text.
  EXPECT_THROW(p.overlapLength(false, 10, L"C30/37", L"B500B", 5.0, 6.0, 7.0), const wchar_t*);
  // The values 5, 6 and 7 do not arrive side by side: a 0 is put in after the first. The overlap
  // form also appends 0 and -1.
  EXPECT_EQ(bridge.calls, (std::vector<std::vector<double>>{{1, 1, 12, 5, 0, 6, 7}, {10, 5, 0, 6, 7, 0, -1}}));
  // A failing bridge: a warning and no length.
  EXPECT_TRUE(boxes().empty());
  EXPECT_EQ(p.anchorageLength(true, 0, L"C30/37", L"B500B", 5.0, 6.0, 7.0), 0.0);
  EXPECT_EQ(boxes(), std::vector<std::wstring>{L"text 1149"});
}
