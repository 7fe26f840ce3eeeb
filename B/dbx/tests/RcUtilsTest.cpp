/*
 * Checks the free helper functions that compute bar diameters, bar numbers, label texts, units,
 * hook lengths and per-drawing managers. Tests that depend on a drawing run in a fixture that
 * makes one the working drawing, since the lookups follow whichever drawing is current. Diameter
 * answers come from the drawing's own table and are cached for that drawing, or from the steel
 * list of a companion application once a test has set one, which also adds entries to the table.
 * Pure conversions run without a drawing. Most tests are tables of cases, with the input attached
 * to the failure message.
 */
#include "KRV_CBarMark.h"
#include "krvb_rcutils.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStliTab.h"
#include "krvb_companion.h"
#include "krv_labelcases.h"

#include "ap/language.h"
#include "ap/messagesink.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbpline.h"
#include "filer/memorydxffiler.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// A companion application whose steel list holds two diameters.
class SteelList : public KRV_CMeshField2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double) override { return 0; }
  void reportUnlistedDiameter(double, double) override {}
  double popupToDiameter(KRV_CListenMatte_DCL*, int) override { return 0.0; }
  // The sole override that does any work. For nominal diameter 12 the lookups are expected to
  // return the second value, 14.5, as real diameter and the last one, d12, as bar number.
  void fillStliTab(KRV_CStliTab* table) override
  {
    table->barDiameters().emplace_back(12.0, 14.5, 0.888, L"d12");
    table->barDiameters().emplace_back(25.4, 28.0, 3.97, L"#8");
    table->setFillState(1.0);
  }
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}
};

class RcUtilsTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = newDrawing();
    plat::messageSink().clear();
  }
  void TearDown() override
  {
    // The pointer refers to a member of this fixture, which is destroyed after the test; left set,
    // it would dangle in the next one. Language and working drawing are process-wide too and are
    // reset before the drawings are deleted.
    krv::reinf::CompanionExtensions::meshField = nullptr;
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    close(other);
    close(db);
    plat::messageSink().clear();
  }
  // Makes the new drawing the working one as a side effect. A test that creates a second drawing
  // has thereby switched to it and must set the first one again to go back.
  static AcDbDatabase* newDrawing()
  {
    auto* d = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(d);
    return d;
  }
  // Takes the pointer by reference and nulls it, so a second call or a drawing that was never
  // created does nothing. The event is sent while the database still exists, because its receivers
  // get the pointer.
  static void close(AcDbDatabase*& database)
  {
    if (!database) return;
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }
  // Follows the working drawing at the time of the call. After a switch of drawings it has to be
  // called again; a reference kept from before would still mean the old table.
  KRV_CSTLIinDWG& table() { return KRV_CRcParam::instanceNc(nullptr)->getSTLIinDWG(); }

  AcDbDatabase* db = nullptr;
  AcDbDatabase* other = nullptr;
  SteelList steelList;
};

}  // namespace

// An answer of 1 means the function has written the object itself. The item count is compared with
// that of AcDbObject alone, so rows of the style would be noticed; with answer 0 nothing may be
// written. 1012 and 1013 are the two sides of the limit.
TEST(RcUtils, AvoidR12WritesOnlyTheObjectPartUpToVersion19)
{
  struct Case {
    AcDb::AcDbDwgVersion version;
    int answer;
  };
  const Case cases[] = {{AcDb::kDHL_1009, 1}, {AcDb::kDHL_1012, 1}, {AcDb::kDHL_1013, 0},
                        {AcDb::kDHL_1800, 0}, {AcDb::kDHL_CURRENT, 0}};
  KRV_CRcStyle object;
  for (const Case& c : cases) {
    plat::MemoryDxfFiler filer;
    filer.setDwgVersion(c.version, AcDb::kMReleaseCurrent);
    plat::MemoryDxfFiler host;
    host.setDwgVersion(c.version, AcDb::kMReleaseCurrent);
    object.AcDbObject::dxfOutFields(&host);
    EXPECT_EQ(avoidR12DXFOUT(&object, &filer), c.answer) << c.version;
    EXPECT_EQ(filer.items().size(), c.answer ? host.items().size() : 0u) << c.version;
  }
}

// The last argument selects the direction: 1 multiplies into the base unit, 0 goes back to the
// style's unit. For millimetres 1 becomes 0.001 one way and 1000 the other. Unit 7 leaves the
// value alone.
TEST(RcUtils, StyleUnitConversionBothWays)
{
  struct Case {
    int unit;
    double toBase;
    double fromBase;
  };
  // 1 converted each way.
  const Case cases[] = {{0, 0.01, 100.0}, {1, 0.001, 1000.0}, {2, 0.0254, 39.37},
                        {3, 0.01, 100.0}, {4, 0.001, 1000.0}, {7, 1.0, 1.0}};
  KRV_CRcStyle style;
  for (const Case& c : cases) {
    style.setUnit(static_cast<KRV_CNBEnums::Units>(c.unit));
    EXPECT_DOUBLE_EQ(correctStyleUnit(1.0, &style, 1), c.toBase) << c.unit;
    EXPECT_DOUBLE_EQ(correctStyleUnit(1.0, &style, 0), c.fromBase) << c.unit;
  }
  // Inches do not come back exactly.
  style.setUnit(KRV_CNBEnums::kUnitInch);
  // The two inch factors are not exact inverses: 39.37 * 0.0254 = 0.999998. Code that converts
  // back and forth must not expect the same value.
  EXPECT_DOUBLE_EQ(correctStyleUnit(correctStyleUnit(1.0, &style, 0), &style, 1), 0.999998);
  // Without a style there is no unit to convert from, and the value comes back unchanged.
  EXPECT_EQ(correctStyleUnit(2.5, nullptr, 1), 2.5);
}

TEST_F(RcUtilsTest, UnitTextFollowsTheDrawScaleTolerantly)
{
  struct Case {
    double factor;
    const wchar_t* text;
  };
  // A factor within a tiny distance of 100 or 1000 still counts as that scale, so a rounding error
  // of 1e-11 keeps [cm]. A factor of 100.01 is no longer near enough and, like 10, falls back to
  // [m].
  const Case cases[] = {{100.0, L"[cm]"},  {100.0 + 1e-11, L"[cm]"}, {1000.0, L"[mm]"},
                        {1.0, L"[m]"},     {100.01, L"[m]"},          {10.0, L"[m]"}};
  for (const Case& c : cases) {
    KRV_CDrawScaler::ms_ScaleFactor.get() = c.factor;
    EXPECT_EQ(getUnitStr(), CString(c.text)) << c.factor;
  }
}

TEST(RcUtils, LabelBlockTexts)
{
  KRV_CRcStyle quarters;  // unit 0 rounded to quarters
  quarters.setUnit(KRV_CNBEnums::kUnitM);
  quarters.setLayDistRound(0.25);
  KRV_CRcStyle inches;
  inches.setUnit(KRV_CNBEnums::kUnitInch);
  const KRV_CNBEnums::Units mm = KRV_CNBEnums::kUnitMm;
  const KRV_CNBEnums::Units inch = KRV_CNBEnums::kUnitInch;
  const KRV_CNBEnums::Units cm = KRV_CNBEnums::kUnitCm;
  // A value with no named unit, to reach the branch for unknown units.
  const auto other = static_cast<KRV_CNBEnums::Units>(9);
  // The unit is a pointer because null has a meaning: no unit given, use the style's, or steps of
  // a half when there is no style either.
  struct Case {
    double value;
    const KRV_CRcStyle* style;
    const KRV_CNBEnums::Units* unit;
    const wchar_t* text;
  };
  // Rounding goes to the nearest multiple of a step. With halves 2.7 is 5.4 steps, so 5 steps or
  // 2.5; with quarters it is 10.8 steps, so 11 steps or 2.75. Halves would turn 1000.4 into
  // 1000.5, but its distance from 1000 is small in relation to the value and it counts as whole,
  // whereas 99.4 does not. Values that are practically zero give an empty text.
  const Case cases[] = {
      {12.0, nullptr, &mm, L"12"},
      {12.3, nullptr, &mm, L"12"},
      {12.34, nullptr, &inch, L"12.3"},
      {0.0, nullptr, &mm, L""},
      {-1e-10, nullptr, nullptr, L""},
      // neither style nor unit: halves
      {12.0, nullptr, nullptr, L"12"},
      {2.7, nullptr, nullptr, L"2.5"},
      {2.8, nullptr, nullptr, L"3"},
      {12.04, nullptr, nullptr, L"12"},
      // the whole-number test is relative too for large values
      {1000.4, nullptr, nullptr, L"1000"},
      {99.4, nullptr, nullptr, L"99.5"},
      // the style's rounding and unit
      {2.7, &quarters, nullptr, L"2.75"},
      {12.34, &inches, nullptr, L"12.3"},
      // a given unit outranks the style's
      {12.34, &inches, &mm, L"12"},
      {12.6, nullptr, &cm, L"13"},
      {12.6, &quarters, &cm, L"12.5"},
      // an unknown unit does not round
      {12.345, nullptr, &other, L"12.345"},
      // negative whole numbers keep their value
      {-3.0, nullptr, nullptr, L"-3"},
      {-2.5, nullptr, nullptr, L"-2.5"},
      // beyond int the whole number is written, not converted
      {3e12, nullptr, nullptr, L"3000000000000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(std::wstring(krv_GetStr4Block(c.value, c.style, c.unit).GetString()), c.text) << c.value;
}

TEST_F(RcUtilsTest, DiameterTableTextsUseTheLabelBlockRule)
{
  // A diameter outside the built-in series gets its label-block text.
  CString name;
  // An empty name asks the table to make one and return it: 7.3 is 14.6 halves, so 15 halves or
  // 7.5.
  table().addDiameter(7.3, 0.0, name);
  EXPECT_EQ(name, CString(L"7.5"));
  // A name that is passed in filled is kept, so without emptying it 13 would be listed as 7.5.
  name.Empty();
  table().addDiameter(13.0, 0.0, name);
  EXPECT_EQ(name, CString(L"13"));
}

TEST_F(RcUtilsTest, RealDiameterFromTheDrawingIsCachedPerDrawing)
{
  EXPECT_EQ(getRealBarDiameter(10.0), 12.0);  // the built-in series
  CString name(L"10");
  // The table now says 11, yet the next lookup still answers 12, because the first answer for this
  // diameter is cached and the table is not asked again.
  table().addDiameter(10.0, 11.0, name);
  EXPECT_EQ(getRealBarDiameter(10.0), 12.0);  // cached

  other = newDrawing();
  name = L"10";
  table().addDiameter(10.0, 13.0, name);
  EXPECT_EQ(getRealBarDiameter(10.0), 13.0);  // the other drawing's own value
  acdbHostApplicationServices()->setWorkingDatabase(db);

  // A negative diameter returns 0 and empties the cache of the working drawing, after which the 11
  // entered above is found.
  EXPECT_EQ(getRealBarDiameter(-1.0), 0.0);  // empties this drawing's cache
  EXPECT_EQ(getRealBarDiameter(10.0), 11.0);
  acdbHostApplicationServices()->setWorkingDatabase(other);
  // The change to 15 stays unseen here, which proves that the emptying above left the other
  // drawing's cache alone.
  table().addDiameter(10.0, 15.0, name);
  EXPECT_EQ(getRealBarDiameter(10.0), 13.0);  // still cached there
}

// The text for an unknown number is cached like a real answer, so a number entered later appears
// only after a negative diameter has emptied the cache.
TEST_F(RcUtilsTest, BarNumberFromTheDrawingIsCachedAndCleared)
{
  EXPECT_EQ(getBarNumber(12.7, nullptr), CString(L"so nicht!!"));
  CString name(L"4");
  table().addDiameter(12.7, 12.7, name);
  EXPECT_EQ(getBarNumber(12.7, nullptr), CString(L"so nicht!!"));
  EXPECT_EQ(getBarNumber(-0.5, nullptr), CString());
  EXPECT_EQ(getBarNumber(12.7, nullptr), CString(L"4"));
}

TEST_F(RcUtilsTest, NotANumberIsAnsweredButNeverCached)
{
  // NaN is neither less nor greater than any number, so as a key in an ordered map it would match
  // other keys. The known and new diameters asked for afterwards would then get a wrong answer.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(getRealBarDiameter(10.0), 12.0);
  EXPECT_TRUE(std::isnan(getRealBarDiameter(nan)));
  EXPECT_EQ(getRealBarDiameter(10.0), 12.0);
  EXPECT_EQ(getRealBarDiameter(16.0), 19.0);
  EXPECT_EQ(getBarNumber(nan, nullptr), CString());
  EXPECT_EQ(getBarNumber(20.0, nullptr), CString(L"so nicht!!"));
  EXPECT_EQ(getBarNumber(nan, nullptr), CString());
}

TEST_F(RcUtilsTest, SteelListOfTheCompanionGivesAndRecordsDiameters)
{
  krv::reinf::CompanionExtensions::meshField = &steelList;
  // found within the tolerance
  EXPECT_EQ(getRealBarDiameter(12.0 + 1e-12), 14.5);
  // The entry is filed under the diameter asked for, not under the 12.0 of the steel list. at()
  // throws if no such key exists, so the line also proves that the lookup recorded it.
  EXPECT_EQ(table().entries().at(12.0 + 1e-12).realDiameter, 14.5);
  EXPECT_EQ(table().entries().at(12.0 + 1e-12).barNumber, CString(L"d12"));
  // not in the list: the diameter itself, named with up to two decimals
  EXPECT_EQ(getRealBarDiameter(7.25), 7.25);
  EXPECT_EQ(table().entries().at(7.25).barNumber, CString(L"7.25"));

  EXPECT_EQ(getBarNumber(25.4, nullptr), CString(L"#8"));
  EXPECT_EQ(table().entries().at(25.4).barNumber, CString(L"#8"));
  // not in the list: the label-block text in the style's unit; only the
  // name is recorded
  KRV_CRcStyle style;
  // In inches the label text has one decimal at most, so 6.04 is named 6. The recorded real
  // diameter must stay 6.04 and not take over the rounded value.
  style.setUnit(KRV_CNBEnums::kUnitInch);
  EXPECT_EQ(getBarNumber(6.04, &style), CString(L"6"));
  EXPECT_EQ(table().entries().at(6.04).barNumber, CString(L"6"));
  EXPECT_EQ(table().entries().at(6.04).realDiameter, 6.04);
}

// A diameter the steel list lacks is named in the drawing's diameter list
// by its value; one that has no place in a label gets no number for a name.
TEST_F(RcUtilsTest, ADiameterBeyondReachIsListedWithoutANumberForItsName)
{
  krv::reinf::CompanionExtensions::meshField = &steelList;
  for (double value : krvtest::unshowableValues()) {
    SCOPED_TRACE(value);
    // Called for its side effect of entering the diameter in the table; the result does not matter
    // here.
    getRealBarDiameter(value);
    EXPECT_TRUE(krvtest::showsNoUnshowable(std::wstring(getBarNumber(value, nullptr).GetString())));
    for (const auto& entry : table().entries())
      EXPECT_TRUE(krvtest::showsNoUnshowable(std::wstring(entry.second.barNumber.GetString())))
          << entry.first << ": " << std::wstring(entry.second.barNumber.GetString());
  }
  // Both values are listed, so the lookup was not refused, but their name stays empty instead of
  // holding a number that is no use on a drawing.
  EXPECT_EQ(table().entries().at(1e21).barNumber, CString());
  EXPECT_EQ(table().entries().at(std::numeric_limits<double>::infinity()).barNumber, CString());
}

TEST(RcUtils, ArcsOfAPolyline)
{
  struct Case {
    std::vector<double> bulges;  // one per vertex, on a row of points
    bool closed;
    int arcs;
  };
  // A bulge other than 0 makes the segment that starts at its vertex an arc, whatever the sign, so
  // 0.5 and -1.0 count as two.
  const Case cases[] = {
      {{0, 0, 0}, false, 0},
      {{0.5, 0, -1.0, 0}, false, 2},
      {{0, 0, 0.4}, false, 0},   // the last vertex of an open polyline has no segment
      {{0, 0, 0.4}, true, 1},    // but it has when closed
      {{0.3, 0.3, 0.3}, true, 3},
  };
  for (const Case& c : cases) {
    AcDbPolyline pline;
    // The y value alternates between 0 and 1, and x grows with the index, so no two vertices
    // coincide and each segment has a length.
    for (unsigned int i = 0; i < c.bulges.size(); ++i)
      pline.addVertexAt(i, AcGePoint2d(i, i % 2), c.bulges[i]);
    pline.setClosed(c.closed);
    EXPECT_EQ(getNrOfArcsInPoly(&pline), c.arcs);
  }
  EXPECT_EQ(getNrOfArcsInPoly(nullptr), 0);
}

TEST_F(RcUtilsTest, HookLengthsByCalculationType)
{
  KRV_CRcParam* param = krvGetRcParamNc();
  EXPECT_EQ(param, KRV_CRcParam::instanceNc(db));
  param->setHookAngle(3.0 * M_PI / 4.0);
  // Diameters are in millimetres, radius and result in metres. The straight part is 10 * 12 / 1000
  // = 0.12, and that is the whole result for hook types 0 and 5. In the second row 0.158 equals
  // 0.12 + 0.024 + 0.014, which is the straight part, the radius and the real diameter.
  const double factor = 10.0, nominal = 12.0, real = 14.0, radius = 0.024;
  // types 1 to 4
  const double expected[3][4] = {
      {0.1550420291959627, 0.13069468613064178, 0.12, 0.17938937226128357},
      {0.158, 0.158, 0.158, 0.234},
      {0.18235382907247957, 0.156, 0.12, 0.232},
  };
  for (int calc = 0; calc < 3; ++calc) {
    param->setHookLenCalcType(static_cast<KRV_CBarEndParameters::HookLenCalcType>(calc));
    for (int type = 0; type <= 5; ++type) {
      const auto hook = static_cast<KRV_CNBEnums::HookType>(type);
      const double length = krvRealHookLength(factor, nominal, real, hook, radius);
      if (type == 0 || type == 5)
        EXPECT_EQ(length, factor * (nominal / 1000.0)) << calc << " " << type;
      else
        EXPECT_NEAR(length, expected[calc][type - 1], 1e-12) << calc << " " << type;
      // The inverse has to return the factor 10 for the same diameters, type and radius. A change
      // to one of the two functions without the other fails here.
      EXPECT_NEAR(krvRealHookLengthInv(length, nominal, real, hook, radius), factor, 1e-9) << calc << " " << type;
    }
  }
}

TEST_F(RcUtilsTest, LayingTypeTexts)
{
  struct Case {
    int type;
    const wchar_t* english;
    const wchar_t* german;
    bool warns;
  };
  // Where warns is set, the text is the German one in both languages and the command line says
  // that something was not found. Types 4 and 10 give an empty text without such a message.
  const Case cases[] = {
      {0, L"Arrow", L"Pfeil", false},
      {1, L"Schr\u00e4gstrich", L"Schr\u00e4gstrich", true},
      {2, L"Pointer", L"Zeiger", false},
      {3, L"Harp", L"Harfe", false},
      {4, L"", L"", false},
      {5, L"Schnitt", L"Schnitt", true},
      {7, L"Schnitt Schema", L"Schnitt Schema", true},
      {10, L"", L"", false},
      {11, L"VE", L"VE", false},
      {12, L"Schnitt linear", L"Schnitt linear", true},
  };
  for (const Case& c : cases) {
    const auto type = static_cast<KRV_CRcEnums::LayingType>(c.type);
    // Cleared once per case and not between the two languages, so the check below covers the
    // messages of both calls.
    plat::messageSink().clear();
    plat::setInterfaceLanguage(plat::kLanguageEnglish);
    EXPECT_EQ(std::wstring(layingTypeAsStr(type).GetString()), c.english) << c.type;
    plat::setInterfaceLanguage(plat::kLanguageGerman);
    EXPECT_EQ(std::wstring(layingTypeAsStr(type).GetString()), c.german) << c.type;
    const bool warned = plat::messageSink().commandLineText().find(L"nicht gefunden") != std::wstring::npos;
    EXPECT_EQ(warned, c.warns) << c.type;
  }
}

TEST_F(RcUtilsTest, PositionManagersPerDrawing)
{
  KRV_CBarMark mark(KRV_CExGeoAdds(), KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.0, CString(), CString(), 0,
                    KRV_CNBEnums::kNoBlock, nullptr, 0.0, 0.0);
  mark.getLabelNc() = L"1";
  KRV_CPM<KRV_CBarMark>* first = krv_RcEnginePM();
  // Without an argument the manager of the working drawing is returned, here the one of db.
  EXPECT_EQ(krv_RcEnginePM(db), first);
  // The manager is given the address of a local object. It has to be removed again at the end of
  // the test, before mark goes out of scope and TearDown deletes the drawing.
  first->add(&mark);

  other = newDrawing();
  EXPECT_NE(krv_RcEnginePM(), first);
  EXPECT_TRUE(krv_RcEnginePM()->positions().empty());
  // Naming the drawing reaches its manager although another drawing is current, and the mark added
  // before the switch is still there.
  EXPECT_EQ(krv_RcEnginePM(db)->positions().size(), 1u);
  EXPECT_NE(krv_getNSPM(), nullptr);
  EXPECT_EQ(krv_getNSPM(), krv_getNSPM());
  first->remove(&mark);
}
