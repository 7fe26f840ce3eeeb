/*
 * Checks how a list mesh gets its bar layout, turns it into line segments, drawings and weights,
 * and exchanges it with the dialog record. The fixture opens a working drawing, puts one standard
 * mesh into the catalogue and one list mesh into a store, and stands in for the companion, which
 * maps diameters to popup indices. A mesh built from a name, two lengths and a length factor looks
 * in the store first and then in the catalogue. The working database and the companion pointer are
 * global, so they are set before a mesh is built and reset after each test.
 */
#include "KRV_CBMListenMatte.h"

#include "KRV_CAllLima.h"
#include "KRV_CImage.h"
#include "KRV_CStliTab.h"
#include "krvb_companion.h"

#include "SmartAssert.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "rx/rxevent.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

struct KRV_CBMListenMatteTestAccess {
  static void draw(KRV_CBMListenMatte& lm, KRV_CImage& image, int withDouble, double xLimit, double yLimit)
  {
    lm.Draw(image, withDouble, xLimit, yLimit);
  }
  static const CString& name(const KRV_CBMListenMatte& lm) { return lm.m_Name; }
  static void shortBars(KRV_CBMListenMatte& lm, double start, double end)
  {
    // Group 1 holds the main bars, between the edge bars of groups 0 and 2. The setter takes all
    // layout values at once, so the current ones are passed back and only the two short-bar
    // distances change.
    KRV_CBMLaengsStab& main = lm.m_Laengs[1];
    main.SetLaengsStab(main.DoppelStab(), main.Staffelung(), main.dz(), start, end);
  }
};

namespace {

// The lowest finite double marks an undefined value. Multiplying it by 100 would give minus
// infinity, so code that converts units has to test for it first.
constexpr double kUndef = -DBL_MAX;
const double kDiameters[] = {0.006, 0.008, 0.010, 0.012};
// Weight per metre of the listed bar diameters (mm).
const double kWeights[] = {0.222, 0.395, 0.617, 0.888};

// The companion's diameter popups: index into kDiameters.
class Companion : public KRV_CMeshField2ARX {
public:
  void createProjectData(KRV_CAllLima*) override {}
  void releaseProjectData(void**) override {}
  int diameterToPopup(KRV_CListenMatte_DCL*, double diameter) override
  {
    // The comparison allows for rounding: 0.012 gives index 3, and a diameter not in the list
    // gives -1.
    for (int i = 0; i < 4; ++i)
      if (std::abs(kDiameters[i] - diameter) < 1e-9) return i;
    return -1;
  }
  void reportUnlistedDiameter(double diameter, double weight) override { reports.emplace_back(diameter, weight); }
  double popupToDiameter(KRV_CListenMatte_DCL*, int popupIndex) override
  {
    // An index outside the list, such as the -1 from above, turns back into the undefined value.
    return popupIndex >= 0 && popupIndex < 4 ? kDiameters[popupIndex] : kUndef;
  }
  void fillStliTab(KRV_CStliTab* table) override { table->setFillState(1.0); }
  int getWipeOutMode() override { return 0; }
  void initMesh(KRV_CMesh*, const CString*, const CString*, const double*, const double*) override {}

  std::vector<std::pair<double, double>> reports;
};

std::vector<std::string> g_asserts;
void recordAssert(const krv::smartassert::SmartAssertContext& context)
{
  // Expression and file name are joined with a bar, so one string comparison covers both. The copy
  // goes character by character, which is enough for plain ASCII text.
  g_asserts.push_back(std::string(context.getExpression().begin(), context.getExpression().end()) + "|" +
                      context.getFileName());
}

class ListMeshTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    db = openDrawing();
    krv::reinf::CompanionExtensions::meshField = &companion;
    fillCatalogue();
    store.listMeshes()[L"LM1"] = storedMesh();
  }
  void TearDown() override
  {
    krv::reinf::CompanionExtensions::meshField = nullptr;
    // The working database is reset before the drawing is deleted, so the global pointer doesn't
    // outlive it.
    acdbHostApplicationServices()->setWorkingDatabase(nullptr);
    closeDrawing(db);
  }

  static AcDbDatabase* openDrawing()
  {
    auto* database = new AcDbDatabase(true, true);
    acdbHostApplicationServices()->setWorkingDatabase(database);
    return database;
  }
  static void closeDrawing(AcDbDatabase*& database)
  {
    // The notification comes before the delete, so that whatever is kept for this drawing can be
    // released while the pointer is still valid.
    plat::fireDatabaseToBeDestroyed(database);
    delete database;
    database = nullptr;
  }

  // A standard mesh type: 6.0 x 2.3, d 8 every 0.15 lengthwise, d 6 every
  // 0.25 crosswise; overhangs 0.15 and 0.025.
  static void fillCatalogue()
  {
    KRV_CStliTab* table = KRV_CStliTab::instance();
    // In these pairs index 0 is lengthwise and index 1 crosswise.
    const double distance[2] = {0.15, 0.25};
    const int edgeBar[2] = {0, 0};
    const double shortBar[2] = {0.0, 0.0};
    const double overhang[2] = {0.15, 0.025};
    krvAddUniqueName(table, KRV_MeshInfo(L"Q257A", 6.0, 2.3, 0, 0, 0, 0, 0, false, 0.008, 0.006, true, distance,
                                         edgeBar, 0.0, shortBar, overhang, KRV_MeshInfo::kStandardMesh));
    // The weight table lists diameters in millimetres, while the meshes use metres, hence the
    // factor 1000.
    for (int i = 0; i < 4; ++i)
      table->barDiameters().emplace_back(kDiameters[i] * 1000, kDiameters[i] * 1000, kWeights[i], L"");
  }

  // 5.0 x 2.0, d 10 every 0.10 lengthwise with 2 edge bars d 12 before
  // and 1 after, staggered (0.5 shorter at each end); d 8 every 0.20
  // crosswise with one edge bar d 6 at each end; overhangs 0.05.
  static KRV_CLimaData storedMesh()
  {
    KRV_CLimaData d;
    d.m_LengthL = 5.0;
    d.m_SpacingL = 0.10;
    d.m_DiameterL = 0.010;
    d.m_StartDistL = 0.05;
    d.m_EndDistL = 0.05;
    d.m_EdgeDiameterL = 0.012;
    d.m_StartCountL = 2;
    d.m_EndCountL = 1;
    d.m_Flags = KRV_CLimaData::kStaggered;
    d.m_ShortStartDist = 0.5;
    d.m_ShortEndDist = 0.5;
    d.m_LengthQ = 2.0;
    d.m_SpacingQ = 0.20;
    d.m_DiameterQ = 0.008;
    d.m_StartDistQ = 0.05;
    d.m_EndDistQ = 0.05;
    d.m_EdgeDiameterQ = 0.006;
    d.m_StartCountQ = 1;
    d.m_EndCountQ = 1;
    d.m_Name = L"LM1";
    return d;
  }

  // The crosswise length comes before the lengthwise one, so the 5.0 x 2.0 mesh is written as
  // mesh(name, 2.0, 5.0).
  static MATTEN mesh(const wchar_t* name, double lengthQ, double lengthL)
  {
    MATTEN m;
    m.m_Name = name;
    m.m_LengthQ = lengthQ;
    m.m_LengthL = lengthL;
    return m;
  }

  AcDbDatabase* db = nullptr;
  Companion companion;
  KRV_CAllLima store;
};

TEST_F(ListMeshTest, CatalogueStandardMesh)
{
  KRV_CBMListenMatte lm(mesh(L"Q257A", 2.3, 6.0), 1.0, &store);
  EXPECT_EQ(lm.IsValid(), 1);
  EXPECT_EQ(KRV_CBMListenMatteTestAccess::name(lm), CString(L"Q257A"));
  // An overhang belongs to the direction of the bars that stick out, so it limits the places of
  // the bars running the other way. The lengthwise overhangs 0.15 and 0.025 shorten the 6.0 along
  // which the transverse bars are spread.
  EXPECT_DOUBLE_EQ(lm.LaengsAbstandEnde(), 0.025);
  EXPECT_DOUBLE_EQ(lm.QuerAbstandEnde(), 0.025);
  EXPECT_EQ(lm.LaengsStaffelung(), 0);
  EXPECT_EQ(lm.LaengsDoppelStab(), 0);  // the catalogue's double-bar flag is not taken over
  EXPECT_EQ(lm.QuerAnzahlAnfang(), 0);
  EXPECT_EQ(lm.QuerAnzahlEnde(), 0);
  EXPECT_DOUBLE_EQ(lm.LaengsDurchmesser(), 0.008);
  EXPECT_DOUBLE_EQ(lm.QuerDurchmesser(), 0.006);
  EXPECT_DOUBLE_EQ(lm.LaengsAbstand(), 0.15);
  EXPECT_DOUBLE_EQ(lm.QuerAbstand(), 0.25);
  EXPECT_DOUBLE_EQ(lm.LaengsMaxLaenge(), 6.0);
  EXPECT_DOUBLE_EQ(lm.QuerMaxLaenge(), 2.3);
  EXPECT_DOUBLE_EQ(lm.QuerAbstandAnfang(), 0.025);
  EXPECT_DOUBLE_EQ(lm.LaengsAbstandAnfang(), 0.15);
  // (2.3 - 0.025 - 0.025) / 0.15 = 15 spacings: 16 bars; (6.0 - 0.15 - 0.025) / 0.25 = 23.3: 24 bars.
  std::vector<AcGeLineSeg3d> segs;
  int toggle = 0;
  lm.GetLaengsLineSegs(1, 1, toggle, 1.0, segs);
  EXPECT_EQ(segs.size(), 16u);
  segs.clear();
  lm.GetQuerLineSegs(1, segs);
  EXPECT_EQ(segs.size(), 24u);
  // The 16 longitudinal bars weigh 37.92 and the 24 transverse ones 12.2544, together 50.1744.
  // Both diameters are in the weight table, so nothing is reported.
  EXPECT_NEAR(lm.Gewicht(), 16 * 6.0 * 0.395 + 24 * 2.3 * 0.222, 1e-9);
  EXPECT_TRUE(companion.reports.empty());
}

TEST_F(ListMeshTest, StoredMeshComesFirstAndCarriesItsLayout)
{
  // The catalogue knows another LM1; the store's wins.
  const double distance[2] = {0.3, 0.3};
  krvAddUniqueName(KRV_CStliTab::instance(), KRV_MeshInfo(L"LM1", 1, 1, 0, 0, 0, 0, 0, false, 0.006, 0.006, false,
                                                          distance, nullptr, 0, nullptr, nullptr, 1));
  KRV_CBMListenMatte lm(mesh(L"LM1", 2.0, 5.0), 1.0, &store);
  EXPECT_EQ(lm.IsValid(), 1);
  EXPECT_EQ(lm.LaengsStaffelung(), 1);
  EXPECT_DOUBLE_EQ(lm.LaengsAbstand(), 0.10);
  EXPECT_DOUBLE_EQ(lm.LaengsDurchmesser(), 0.010);
  EXPECT_DOUBLE_EQ(lm.LaengsRandDurchmesser(), 0.012);
  EXPECT_DOUBLE_EQ(lm.QuerRandDurchmesser(), 0.008);  // single edge bars are no valid groups
  EXPECT_EQ(lm.LaengsAnzahlAnfang(), 2);
  // An edge group needs at least two bars to be valid. The stored end count of 1 therefore reads
  // as 0, while the two bars at the start remain.
  EXPECT_EQ(lm.LaengsAnzahlEnde(), 0);
  EXPECT_DOUBLE_EQ(lm.LaengsAbstandKurzerStabAnfang(), 0.5);
  EXPECT_NEAR(lm.LaengsAbstandKurzerStabEnde(), 0.5, 1e-12);
  EXPECT_DOUBLE_EQ(lm.LaengsAbstandEnde(), 0.05);
  EXPECT_DOUBLE_EQ(lm.QuerAbstandAnfang(), 0.05);

  // Longitudinal: 2 edge bars from x 0.05, 17 main bars from x 0.25, the
  // end bar at 1.95; the staggering goes on across the groups.
  std::vector<AcGeLineSeg3d> segs;
  // One toggle runs through all three calls, so each group goes on with long or short where the
  // previous one stopped. The two edge bars are long and short, so segs[2] is long again and
  // segs[3] short, from 0.5 to 5.0 - 0.5 = 4.5.
  int toggle = 0;
  for (int g = 0; g < 3; ++g) lm.GetLaengsLineSegs(g, 0, toggle, 1.0, segs);
  // Between the overhangs lie 1.9 / 0.10 = 19 spacings, or 20 places. Two go to the start bars and
  // one to the end bar, which leaves 17 for the main group: from 0.25 to 0.25 + 16 x 0.10 = 1.85.
  ASSERT_EQ(segs.size(), 2u + 17u);  // the single end bar is no valid group
  EXPECT_NEAR(segs[2].startPoint().x, 0.25, 1e-12);
  EXPECT_NEAR(segs[3].startPoint().y, 0.5, 1e-12);
  EXPECT_NEAR(segs[3].endPoint().y, 4.5, 1e-12);
  EXPECT_NEAR(segs.back().startPoint().x, 1.85, 1e-12);
  // Transverse: 4.9 / 0.2 = 24.5 spacings: 25 bars, less the two edge bars.
  segs.clear();
  lm.GetQuerLineSegs(1, segs);
  ASSERT_EQ(segs.size(), 23u);
  // The first place, at 0.05, stays reserved for the edge bar even though that single bar makes no
  // valid group. The main bars start one spacing later, at 0.05 + 0.20.
  EXPECT_NEAR(segs.front().startPoint().y, 0.25, 1e-12);

  // Longitudinal 2 x (4 + 5) with d 12 and 8 x 4 + 9 x 5 with d 10; transverse 23 x 2.0 with d 8.
  EXPECT_NEAR(lm.Gewicht(), 9 * 0.888 + 77 * 0.617 + 46 * 0.395, 1e-9);
}

TEST_F(ListMeshTest, StirrupNamesAndUnknownNames)
{
  // The part from the hyphen on is cut off before the lookup, so "LM1-BT" finds LM1. The shortened
  // name is kept even when nothing is found, as for LM2.
  KRV_CBMListenMatte stirrup(mesh(L"LM1-BT", 2.0, 5.0), 1.0, &store);
  EXPECT_EQ(stirrup.IsValid(), 1);
  EXPECT_EQ(KRV_CBMListenMatteTestAccess::name(stirrup), CString(L"LM1"));

  KRV_CBMListenMatte unknown(mesh(L"LM2-B", 2.0, 5.0), 1.0, &store);
  EXPECT_EQ(unknown.IsValid(), 0);
  EXPECT_EQ(KRV_CBMListenMatteTestAccess::name(unknown), CString(L"LM2"));
  EXPECT_EQ(unknown.LaengsAbstand(), kUndef);
  EXPECT_EQ(unknown.LaengsAbstandEnde(), kUndef);
  // A mesh that isn't found ignores the 5.0 passed in and keeps the default length of 14.0.
  EXPECT_EQ(unknown.LaengsMaxLaenge(), 14.0);

  // Without a store only the catalogue is asked.
  KRV_CBMListenMatte noStore(mesh(L"LM1", 2.0, 5.0), 1.0, nullptr);
  // The catalogue holds only Q257A in this test, so without the store LM1 has no source.
  EXPECT_EQ(noStore.IsValid(), 0);
}

TEST_F(ListMeshTest, LengthFactorDividesTheMeshLengths)
{
  // Only the lengths passed in are divided: 5000 / 1000 = 5.0 and 2000 / 1000 = 2.0. The stored
  // spacings and distances are used as they are, so there are still 23 main transverse bars.
  KRV_CBMListenMatte lm(mesh(L"LM1", 2000.0, 5000.0), 1000.0, &store);
  EXPECT_DOUBLE_EQ(lm.LaengsMaxLaenge(), 5.0);
  EXPECT_DOUBLE_EQ(lm.QuerMaxLaenge(), 2.0);
  EXPECT_NEAR(lm.LaengsAbstandKurzerStabEnde(), 0.5, 1e-12);
  std::vector<AcGeLineSeg3d> segs;
  lm.GetQuerLineSegs(1, segs);
  EXPECT_EQ(segs.size(), 23u);
}

TEST_F(ListMeshTest, WithoutCompanionDiametersAreUndefined)
{
  krv::reinf::CompanionExtensions::meshField = nullptr;
  KRV_CBMListenMatte lm(mesh(L"LM1", 2.0, 5.0), 1.0, &store);
  EXPECT_EQ(lm.IsValid(), 1);
  // Main diameters take the way through the companion's popup indices and are lost without it,
  // whereas the edge diameter is set directly. The record needs the companion for its indices too,
  // so there even the known 0.012 becomes -1.
  EXPECT_EQ(lm.LaengsDurchmesser(), kUndef);
  EXPECT_EQ(lm.QuerDurchmesser(), kUndef);
  EXPECT_DOUBLE_EQ(lm.LaengsRandDurchmesser(), 0.012);  // set from the layout itself
  EXPECT_EQ(lm.LaengsAnzahlAnfang(), 2);
  KRV_CListenMatte_DCL record(lm);
  EXPECT_EQ(record.m_DiameterL, -1);
  EXPECT_EQ(record.m_EdgeDiameterL, -1);
}

TEST_F(ListMeshTest, DialogRecordOfAListMesh)
{
  KRV_CBMListenMatte lm(mesh(L"LM1", 2.0, 5.0), 1.0, &store);
  KRV_CListenMatte_DCL r(lm);
  EXPECT_STREQ(r.m_Name, L"LM1");
  EXPECT_DOUBLE_EQ(r.m_LengthL, 5.0);
  EXPECT_EQ(double(r.m_ReserveL), kUndef);
  // The record holds spacings and distances multiplied by 100 but leaves the two mesh lengths
  // unscaled. Diameters are popup indices: 0.010 is entry 2.
  EXPECT_NEAR(r.m_SpacingL, 10.0, 1e-9);
  EXPECT_EQ(r.m_DiameterL, 2);
  // Lengthwise the distance goes to the first main transverse bar, 100 x (0.05 + 0.20) = 25,
  // because the single edge bar makes no valid group. Crosswise the two edge bars are valid and
  // the distance stays 5.
  EXPECT_NEAR(r.m_StartDistL, 25.0, 1e-9);
  EXPECT_NEAR(r.m_EndDistL, 5.0, 1e-9);
  EXPECT_DOUBLE_EQ(r.m_LengthQ, 2.0);
  EXPECT_NEAR(r.m_SpacingQ, 20.0, 1e-9);
  EXPECT_EQ(r.m_DiameterQ, 1);
  EXPECT_NEAR(r.m_StartDistQ, 5.0, 1e-9);
  EXPECT_NEAR(r.m_Weight, lm.Gewicht(), 1e-12);
  EXPECT_EQ(r.m_Staggering, 1);
  EXPECT_NEAR(r.m_ShortStartDist, 50.0, 1e-9);
  // The length between the short-bar ends is 5.0 - 0.5 - 0.5 = 4.0, scaled to 400.
  EXPECT_NEAR(r.m_ShortLength, 400.0, 1e-9);
  EXPECT_EQ(r.m_EdgeDiameterL, 3);
  EXPECT_EQ(r.m_StartCountL, 2);
  EXPECT_EQ(r.m_EdgeDiameterQ, 1);  // the main diameter stands in for invalid edges
  EXPECT_EQ(r.m_Last, 0);

  // Undefined distances stay undefined, not scaled.
  KRV_CBMListenMatte empty;
  KRV_CListenMatte_DCL e(empty);
  EXPECT_STREQ(e.m_Name, L"");
  EXPECT_EQ(double(e.m_SpacingL), kUndef);
  EXPECT_EQ(double(e.m_StartDistL), kUndef);
  EXPECT_EQ(double(e.m_EndDistL), kUndef);
  EXPECT_EQ(double(e.m_SpacingQ), kUndef);
  EXPECT_EQ(double(e.m_StartDistQ), kUndef);
  EXPECT_EQ(double(e.m_EndDistQ), kUndef);
  // A default mesh has lengths although its spacings and distances are undefined.
  EXPECT_DOUBLE_EQ(e.m_LengthL, 14.0);
  EXPECT_DOUBLE_EQ(e.m_LengthQ, 3.0);
  EXPECT_EQ(e.m_DiameterL, -1);

  // An undefined short-bar distance stays undefined, and so does the length
  // between the short bars, which also needs the bar length.
  for (const auto& [start, end] : {std::pair{kUndef, 0.5}, std::pair{0.5, kUndef}}) {
    KRV_CBMListenMatte s(mesh(L"LM1", 2.0, 5.0), 1.0, &store);
    KRV_CBMListenMatteTestAccess::shortBars(s, start, end);
    KRV_CListenMatte_DCL sr(s);
    // Compared exactly: the undefined value and -infinity lie one step
    // apart. Copied out of the packed record first.
    const double shortStart = sr.m_ShortStartDist, shortLength = sr.m_ShortLength;
    EXPECT_EQ(shortStart, start == kUndef ? kUndef : 50.0) << start << " " << end;
    EXPECT_EQ(shortLength, kUndef) << start << " " << end;
  }
  KRV_CListenMatte_DCL noLength(lm);
  // The length is taken away in the record and carried into a fresh mesh by assignment. Going back
  // to a record, the short-bar distance survives while the length derived from it can't be formed.
  noLength.m_LengthL = kUndef;
  KRV_CBMListenMatte unset;
  unset = noLength;
  ASSERT_EQ(unset.LaengsMaxLaenge(), kUndef);
  KRV_CListenMatte_DCL nr(unset);
  EXPECT_NEAR(nr.m_ShortStartDist, 50.0, 1e-9);
  const double shortLength = nr.m_ShortLength;
  EXPECT_EQ(shortLength, kUndef);

  // Spacings given to such a record leave main groups without bars where
  // an undefined distance enters the count.
  e.m_SpacingL = 10.0;
  e.m_SpacingQ = 10.0;
  // A spacing other than 0 makes the assignment take over both directions, but the start and end
  // distances are still undefined, so no bar count can be worked out and the main groups stay
  // empty.
  empty = e;
  EXPECT_EQ(empty.LaengsAnzahlAnfang(), 0);
  std::vector<AcGeLineSeg3d> segs;
  int toggle = 0;
  empty.GetLaengsLineSegs(1, 0, toggle, 1.0, segs);
  empty.GetQuerLineSegs(1, segs);
  EXPECT_TRUE(segs.empty());
}

TEST_F(ListMeshTest, DialogRecordOfAStoredMesh)
{
  KRV_CBMListenMatte empty;
  KRV_CListenMatte_DCL r(empty);
  KRV_CLimaData d = storedMesh();
  d.m_Name = L"A-very-long-list-mesh-name";
  d.m_SpacingL = 0.1000000004;  // rounded to 6 decimals
  struct Flags {
    int value, staggering, doubleBars, mixed;
  };
  // Bit 1 is staggering, bit 2 double bars and bit 4 mixed double bars: 6 = 4 + 2 sets the last
  // two, and 7 sets all three. The same record is assigned each time, so a flag left over from the
  // case before would show.
  for (const Flags f : {Flags{0, 0, 0, 0}, Flags{1, 1, 0, 0}, Flags{2, 0, 1, 0}, Flags{3, 1, 1, 0},
                        Flags{6, 0, 1, 1}, Flags{7, 1, 1, 1}}) {
    d.m_Flags = f.value;
    r = d;
    EXPECT_EQ(r.m_Staggering, f.staggering) << f.value;
    EXPECT_EQ(r.m_DoubleBars, f.doubleBars) << f.value;
    EXPECT_EQ(r.m_MixedDoubleBars, f.mixed) << f.value;
  }
  // The name is cut to its first 16 characters. The record still holds the last case of the loop.
  EXPECT_STREQ(r.m_Name, L"A-very-long-list");
  EXPECT_DOUBLE_EQ(r.m_SpacingL, 10.0);
  EXPECT_DOUBLE_EQ(r.m_LengthL, 5.0);
  // Stored values come over without the check for valid groups. The distance is 5 here, not the 25
  // of a record made from a mesh, and the single edge bar keeps its count of 1 and its diameter
  // 0.006, index 0. No weight is worked out on this way.
  EXPECT_DOUBLE_EQ(r.m_StartDistL, 5.0);
  EXPECT_DOUBLE_EQ(r.m_ShortLength, 400.0);
  EXPECT_EQ(r.m_DiameterL, 2);
  EXPECT_EQ(r.m_EdgeDiameterQ, 0);
  EXPECT_EQ(r.m_EndCountQ, 1);
  EXPECT_DOUBLE_EQ(r.m_Weight, 0.0);
  EXPECT_EQ(double(r.m_ReserveQ), kUndef);

  // Undefined distances and spacings stay undefined, unscaled.
  d.m_EndDistL = kUndef;
  d.m_SpacingQ = kUndef;
  d.m_StartDistQ = kUndef;
  r = d;
  EXPECT_EQ(double(r.m_EndDistL), kUndef);
  EXPECT_EQ(double(r.m_SpacingQ), kUndef);
  EXPECT_EQ(double(r.m_StartDistQ), kUndef);
  EXPECT_DOUBLE_EQ(r.m_StartDistL, 5.0);

  // The length between the short bars needs the length and both distances.
  for (double KRV_CLimaData::*field :
       {&KRV_CLimaData::m_LengthL, &KRV_CLimaData::m_ShortStartDist, &KRV_CLimaData::m_ShortEndDist}) {
    KRV_CLimaData undefinedOne = storedMesh();
    undefinedOne.*field = kUndef;
    r = undefinedOne;
    EXPECT_EQ(double(r.m_ShortLength), kUndef);
  }
}

TEST_F(ListMeshTest, AssignFromDialogRecordKeepsDirectionsWithoutSpacing)
{
  KRV_CBMListenMatte lm(mesh(L"LM1", 2.0, 5.0), 1.0, &store);
  KRV_CListenMatte_DCL r(lm);
  // A spacing of 0 tells the assignment to leave the longitudinal bars' spacing and edge counts
  // alone. The lengthwise end distance is taken over all the same, because it limits the
  // transverse bars: 10.0 becomes 0.1.
  r.m_SpacingL = 0.0;  // lengthwise left as it is
  r.m_SpacingQ = 25.0;
  r.m_StartCountQ = 0;
  r.m_EndCountQ = 0;
  r.m_EndDistL = 10.0;
  lm = r;
  EXPECT_EQ(lm.IsValid(), 1);
  EXPECT_DOUBLE_EQ(lm.LaengsAbstand(), 0.10);
  EXPECT_EQ(lm.LaengsAnzahlAnfang(), 2);
  EXPECT_DOUBLE_EQ(lm.QuerAbstand(), 0.25);
  EXPECT_DOUBLE_EQ(lm.LaengsAbstandEnde(), 0.1);
  // (5.0 - 0.25 - 0.1) / 0.25 = 18.6 spacings: 19 bars.
  std::vector<AcGeLineSeg3d> segs;
  lm.GetQuerLineSegs(1, segs);
  EXPECT_EQ(segs.size(), 19u);
  // Exactly k spacings between the overhangs give k + 1 bars.
  r.m_EndDistL = 0.0;
  r.m_StartDistL = 0.0;
  lm = r;
  segs.clear();
  lm.GetQuerLineSegs(1, segs);
  EXPECT_EQ(segs.size(), 21u);
}

TEST_F(ListMeshTest, DrawsTransverseThenLongitudinalBarsWithinTheLimits)
{
  KRV_CBMListenMatte lm(mesh(L"Q257A", 2.3, 6.0), 1.0, &store);
  std::list<KRV_CElemDiam> elems;
  KRV_CImage image(&elems);
  KRV_CBMListenMatteTestAccess::draw(lm, image, 1, 2.3, 6.0);
  ASSERT_EQ(elems.size(), 24u + 16u);
  EXPECT_DOUBLE_EQ(elems.front().m_Diam, 0.006);
  EXPECT_DOUBLE_EQ(elems.back().m_Diam, 0.008);
  // The last longitudinal bar stands at 0.025 + 15 x 0.15 = 2.275. Transverse bars are added
  // first, so the front and back elements show the two diameters.
  EXPECT_NEAR(elems.back().m_Elem.sp[0], 2.275, 1e-12);

  // Drawing appends to the list, so the elements of the first run are removed before counting
  // again. With limits of 1.0 the next bars, at y 1.15 and x 1.075, fall outside.
  elems.clear();
  KRV_CBMListenMatteTestAccess::draw(lm, image, 1, 1.0, 1.0);
  // y 0.15 ... 0.9 crosswise (4 bars), x 0.025 ... 0.925 lengthwise (7 bars).
  EXPECT_EQ(elems.size(), 4u + 7u);
}

TEST_F(ListMeshTest, GroupNumberOutsideRangeIsReported)
{
  krv::smartassert::SmartAssert::regHandlerFn(recordAssert);
  g_asserts.clear();
  KRV_CBMListenMatte lm(mesh(L"LM1", 2.0, 5.0), 1.0, &store);
  std::vector<AcGeLineSeg3d> segs;
  int toggle = 0;
  // Groups run from 0 to 2. A number beyond either end raises an assertion and returns without
  // adding segments or moving the toggle.
  lm.GetLaengsLineSegs(3, 1, toggle, 1.0, segs);
  lm.GetQuerLineSegs(-1, segs);
  // The handler is registered globally and has to be removed, or assertions of later tests would
  // land in this list too.
  krv::smartassert::SmartAssert::unregHandlerFn(recordAssert);
  EXPECT_TRUE(segs.empty());
  EXPECT_EQ(toggle, 0);
  ASSERT_EQ(g_asserts.size(), 2u);
  EXPECT_EQ(g_asserts[0], "stabNr >=0 && stabNr <=2|sblimadbx");
}

TEST_F(ListMeshTest, LongitudinalWeightByLayout)
{
  // 3 bars of d 10 (0.617 / m), 4.0 long, short bars 0.5 + 0.3 shorter.
  const double L = 4.0, S = 3.2, w = 0.617;
  struct Case {
    int doubleBars, staggering, dz;
    bool firstShort;
    double total;
    bool firstShortAfter;
  };
  // Three places that start long run long, short, long: 1 S + 2 L, and the next group would start
  // short. Double bars put two at each place, and with dz set each pair has one long and one short
  // bar, so 3 S + 3 L. The flag changes with each place, even without staggering.
  const Case cases[] = {
      {0, 0, 0, false, 3 * L, true},
      {0, 1, 0, false, 1 * S + 2 * L, true},
      {0, 1, 1, true, 2 * S + 1 * L, false},
      {1, 0, 0, false, 6 * L, true},
      {1, 1, 0, false, 2 * S + 4 * L, true},
      {1, 1, 0, true, 4 * S + 2 * L, false},
      {1, 1, 1, false, 3 * S + 3 * L, true},
  };
  for (const Case& c : cases) {
    KRV_CBMLaengsStab group;
    group.SetStab(0.010, L, 3, 0.2, 0.1, 0.0, 0.0);
    group.SetLaengsStab(c.doubleBars, c.staggering, c.dz, 0.5, 0.3);
    bool firstShort = c.firstShort;
    EXPECT_NEAR(group.Gewicht(firstShort), w * c.total, 1e-12) << c.doubleBars << c.staggering << c.dz;
    EXPECT_EQ(firstShort, c.firstShortAfter);
  }
  // An even number of bars and an invalid group leave the alternation.
  KRV_CBMLaengsStab group;
  bool firstShort = true;
  EXPECT_EQ(group.Gewicht(firstShort), 0.0);
  // Four places flip the flag four times, so it ends as it began. The unset group before it weighs
  // 0 and doesn't touch the flag.
  group.SetStab(0.010, L, 4, 0.2, 0.1, 0.0, 0.0);
  EXPECT_NEAR(group.Gewicht(firstShort), 4 * L * w, 1e-12);
  EXPECT_TRUE(firstShort);
  KRV_CBMStab q;
  EXPECT_EQ(q.Gewicht(), 0.0);
  q.SetStab(0.006, 2.0, 5, 0.2, 0.0, 0.1, 0.0);
  EXPECT_NEAR(q.Gewicht(), 0.222 * 2.0 * 5, 1e-12);
}

TEST_F(ListMeshTest, UnlistedDiametersAreComputedAndReportedOncePerDrawing)
{
  EXPECT_DOUBLE_EQ(diam2Weight(8.0), 0.395);
  EXPECT_DOUBLE_EQ(diam2Weight(8.001), 0.395);  // within the absolute tolerance
  EXPECT_TRUE(companion.reports.empty());

  const double expected = 9.0 * 9.0 * 7860 * M_PI / 4;
  EXPECT_NEAR(diam2Weight(9.0), expected, 1e-6);
  // The second call works the weight out again but doesn't repeat the report.
  EXPECT_NEAR(diam2Weight(9.0), expected, 1e-6);
  ASSERT_EQ(companion.reports.size(), 1u);
  EXPECT_DOUBLE_EQ(companion.reports[0].first, 9.0);
  EXPECT_NEAR(companion.reports[0].second, expected, 1e-6);

  // Another drawing reports it again; without the companion nothing is
  // reported, but the diameter still counts as reported.
  AcDbDatabase* other = openDrawing();
  diam2Weight(9.0);
  EXPECT_EQ(companion.reports.size(), 2u);
  krv::reinf::CompanionExtensions::meshField = nullptr;
  // With no companion to tell, 10.5 is still remembered for the current drawing, so the next call
  // stays silent even though the companion is back. The count of 2 comes from the two reports of
  // 9.0, one in each drawing.
  diam2Weight(10.5);
  krv::reinf::CompanionExtensions::meshField = &companion;
  diam2Weight(10.5);
  EXPECT_EQ(companion.reports.size(), 2u);
  // A diameter that isn't a number passes through the lookup and comes out as NaN.
  EXPECT_TRUE(std::isnan(diam2Weight(std::nan(""))));
  closeDrawing(other);
  // The fixture's drawing becomes the working one again, as it was before the second drawing was
  // opened.
  acdbHostApplicationServices()->setWorkingDatabase(db);
}

}  // namespace
