// Station texts and keys, the drawing's station display options from the
// standard cross section "0001", the secondary-scale factor and angle units.
#include "AlignmentTestSupport.h"
#include "KRV_CV164StCrSect.h"
#include "krvvutil_dbx.h"

#include "db/dbdict.h"
#include "db/dbopen.h"

#include <cmath>

namespace {

// Wraps the output argument so that a case can be compared in one expression. Form 0 splits after
// the whole kilometre, form 1 after its first decimal.
CString text(double station, int precision, int form, int leadingZeros)
{
  CString out;
  krvv_station_real2cstr(station, out, precision, form, leadingZeros);
  return out;
}

// A dictionary entry of `owner`, made when missing.
AcDbObjectId subDictionary(AcDbObjectId owner, const wchar_t* name)
{
  // Opened for write even when the entry already exists, because it may have to be added. A new
  // dictionary stays open after setAt and is closed here; the id comes from getAt or setAt,
  // whichever succeeded.
  AcDbDictionary* dict = nullptr;
  EXPECT_EQ(acdbOpenObject(dict, owner, AcDb::kForWrite), Acad::eOk);
  AcDbObjectId id;
  if (dict->getAt(name, id) != Acad::eOk) {
    auto* sub = new AcDbDictionary();
    EXPECT_EQ(dict->setAt(name, sub, id), Acad::eOk);
    sub->close();
  }
  dict->close();
  return id;
}

}  // namespace

using StationTest = AlignmentTest;

TEST_F(StationTest, TextsInBothFormsWithAndWithoutLeadingZeros)
{
  struct Case {
    double station;
    int precision, form, zeros;
    const wchar_t* expected;
  };
  // Stations are in kilometres and the part after the plus sign in metres. So 1.234567 gives 1 and
  // 234.567 in the first form, and 1.2 and 34.567 in the second. The leading zeros fill the metres
  // to three digits in the first form and two in the second: 1.005 gives "005.000" or "5.000".
  const Case cases[] = {
      {1.234567, 3, 0, 1, L"1+234.567"},   {1.234567, 3, 0, 0, L"1+234.567"},   {1.005, 3, 0, 1, L"1+005.000"},
      {1.005, 3, 0, 0, L"1+5.000"},         {12, 3, 0, 1, L"12+000.000"},        {1.234567, 3, 1, 1, L"1.2+34.567"},
      {1.205, 3, 1, 1, L"1.2+05.000"},      {1.205, 3, 1, 0, L"1.2+5.000"},      {2.3, 3, 1, 1, L"2.3+00.000"},
      {-0.5, 3, 0, 1, L"-0+500.000"},       {2.9999999999, 3, 0, 1, L"3+000.000"}, {0.9999999, 3, 0, 1, L"0+1000.000"},
      {1.034, 0, 0, 1, L"1+0034"},          {1.234, 0, 1, 1, L"1.2+034"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(text(c.station, c.precision, c.form, c.zeros), CString(c.expected)) << c.station;
}

TEST_F(StationTest, KeysAreWholeMillimetresWithHalvesUpwardAndClampedToTheirRange)
{
  // A key is the station times 1,000,000, rounded with halves towards plus infinity: 2.5 becomes
  // 3, but -2.5 becomes -2. The largest key stands for 2147.483647 km; 5000 km would need
  // 5,000,000,000 and is held at the limit.
  const std::pair<double, int> cases[] = {{0.0000025, 3}, {-0.0000025, -2}, {0.0001234, 123}, {0.0001236, 124},
                                          {1.234567, 1234567}, {2147.483647, 2147483647}, {5000.0, 2147483647},
                                          {-5000.0, -2147483647 - 1}};
  for (const auto& [station, key] : cases) EXPECT_EQ(krvv_station_real2sword(station), key) << station;
  // Not-a-number gives the lowest key. It is written as a difference because 2147483648 does not
  // fit an int before the minus is applied.
  EXPECT_EQ(krvv_station_real2sword(std::nan("")), -2147483647 - 1);
}

TEST_F(StationTest, TheDrawingsOptionsComeFromTheStandardCrossSection0001)
{
  // The 77 shows whether the argument is written: while no usable section is found, the result is
  // 0 and the number must stay.
  int zeros = 77;
  EXPECT_EQ(krv_getStationInHektoFrom0001STCS(zeros), 0);
  EXPECT_EQ(zeros, 77);
  db->setLuprec(3);
  // With no section in the drawing the defaults are the first form and no leading zeros, and the
  // three decimals come from the drawing's linear precision.
  EXPECT_EQ(text(1.005, kKrvvDefault, kKrvvDefault, kKrvvDefault), CString(L"1+5.000"));

  const AcDbObjectId sections = subDictionary(subDictionary(db->namedObjectsDictionaryId(), L"TEKORALV"), L"STCS");
  AcDbDictionary* dict = nullptr;
  ASSERT_EQ(acdbOpenObject(dict, sections, AcDb::kForWrite), Acad::eOk);
  auto* other = new AcDbDictionary();  // "0001" of the wrong class first
  AcDbObjectId id;
  ASSERT_EQ(dict->setAt(L"0001", other, id), Acad::eOk);
  other->close();
  dict->close();
  // An entry named "0001" that is not a cross section counts the same as no entry.
  EXPECT_EQ(krv_getStationInHektoFrom0001STCS(zeros), 0);
  EXPECT_EQ(zeros, 77);

  ASSERT_EQ(acdbOpenObject(dict, sections, AcDb::kForWrite), Acad::eOk);
  ASSERT_EQ(dict->remove(L"0001"), Acad::eOk);
  auto* section = new KRV_CV164StCrSect();
  ASSERT_EQ(dict->setAt(L"0001", section, id), Acad::eOk);
  // After setAt the section is still open for write, so its options can be set before it is
  // closed.
  section->setBoolHektoOption(1);
  section->setilLeeding0(1);
  section->close();
  dict->close();
  EXPECT_EQ(krv_getStationInHektoFrom0001STCS(zeros), 1);
  EXPECT_EQ(zeros, 1);
  // The same default arguments now give the second form with leading zeros, because both are
  // looked up in the section.
  EXPECT_EQ(text(1.205, kKrvvDefault, kKrvvDefault, kKrvvDefault), CString(L"1.2+05.000"));
  // Neither the missing section nor the one of the wrong class may raise an assertion; both are
  // ordinary states of a drawing.
  EXPECT_TRUE(alvtest::asserts().empty());
}

TEST_F(StationTest, AnglesFollowTheDrawingsAngleUnitAndTheFactorIsOneOutsideEveryArea)
{
  const double halfPi = 1.5707963267948966;
  double out = 0;
  // Unit 0 is decimal degrees and unit 2 gradians, so 90 and 100 both stand for a quarter turn.
  db->setAunits(0);
  krvv_angleInAunitsToRad(90, out);
  EXPECT_NEAR(out, halfPi, 1e-15);
  // Input and output are the same variable, so the conversion has to cope with being done in
  // place.
  krvv_angleInRadToAunits(out, out);
  EXPECT_NEAR(out, 90, 1e-12);
  db->setAunits(2);
  krvv_angleInAunitsToRad(100, out);
  EXPECT_NEAR(out, halfPi, 1e-15);
  // For these units the number passes unchanged in both directions.
  for (int units : {1, 3, 4}) {
    db->setAunits(static_cast<Adesk::Int16>(units));
    krvv_angleInAunitsToRad(0.75, out);
    EXPECT_EQ(out, 0.75);
    krvv_angleInRadToAunits(0.75, out);
    EXPECT_EQ(out, 0.75);
  }
  EXPECT_EQ(krvv_GetNmForPoint(AcGePoint3d(3, 4, 5)), 1.0);
}

namespace {

// The handler is a plain function and cannot capture a local list, so the places are gathered in
// this static one. It outlives a single test, which is why the test clears it first.
std::vector<std::pair<std::string, int>>& placesRaised()
{
  static std::vector<std::pair<std::string, int>> places;
  return places;
}

void recordPlace(const krv::smartassert::SmartAssertContext& context)
{
  placesRaised().emplace_back(context.getFileName(), context.getFileLine());
}

}  // namespace

// Without a working drawing the conversion to user coordinates fails: the
// report names the utilities' source and its line, and the factor is still
// given for the point as it stands.
TEST_F(StationTest, AFailedConversionToUserCoordinatesNamesItsSourceAndLine)
{
  placesRaised().clear();
  krv::smartassert::SmartAssert::regHandlerFn(recordPlace);
  // Only the one call runs without a working drawing. The drawing is put back and the handler
  // removed before the first check, because a failed ASSERT leaves the test at once and would skip
  // the clean-up.
  acdbHostApplicationServices()->setWorkingDatabase(nullptr);
  const double factor = krvv_GetNmForPoint(AcGePoint3d(3, 4, 5));
  acdbHostApplicationServices()->setWorkingDatabase(db);
  krv::smartassert::SmartAssert::unregHandlerFn(recordPlace);
  EXPECT_EQ(factor, 1.0);
  ASSERT_EQ(alvtest::asserts(),
            std::vector<std::string>{
                "acdbWcs2Ucs(asDblArray(point), asDblArray(pointUCS), Adesk::kFalse) == Adesk::kTrue"});
  EXPECT_EQ(placesRaised(), (std::vector<std::pair<std::string, int>>{{"v/DBX/src/krvvutil_dbx", 8}}));
}
