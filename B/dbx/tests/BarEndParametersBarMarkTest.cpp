// Bar-end parameters of a barmark's bar: its hook bend radius, real diameter
// and drawing, and the pair's host builders that hand them to the ends.
#include "KRV_CBarMarkTestSupport.h"

#include "BarEndTestEnd.h"
#include "KRV_CBarEndParameters.h"
#include "KRV_CRcParam.h"
#include "krvb_rcutils.h"

#include "db/dbpline.h"

#include <functional>
#include <memory>
#include <utility>

namespace {

// An end that notes the parameters each build hands it.
class ParamsProbe : public TestBarEnd {
public:
  // The parameters are asked during the build and only their answers are stored, so nothing here
  // refers to the parameter object after the call. The database pointer is not owned.
  struct Seen {
    double bendingDiameter;
    AcDbDatabase* db;
  };
  // The list is borrowed and must outlive the probe and its clones, which all write to the same
  // one.
  explicit ParamsProbe(std::vector<Seen>* seen) : TestBarEnd(kStandardHook), m_seen(seen) {}
  // Without this override the inherited clone would produce a plain TestBarEnd, and builds on a
  // copied pair would go unrecorded.
  std::unique_ptr<KRV_CBarEnd> clone() const override { return std::make_unique<ParamsProbe>(*this); }
  // The three build forms record alike and leave the polylines untouched, so the number of entries
  // equals the number of end builds.
  void addToPolySchematic(KRV_CPolyChanger&, double d, double, const KRV_CBarEndParameters& par,
                          const KRV_CPolyAccessor&, double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec&,
                          HookVariants) override
  {
    note(d, par);
  }
  void addToPolyRounded(KRV_CPolyChanger&, double d, double, const KRV_CBarEndParameters& par,
                        const KRV_CPolyAccessor&, double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec&,
                        HookVariants) override
  {
    note(d, par);
  }
  void addToPolyOutline(KRV_CPolyChanger&, KRV_CPolyChanger&, double d, double, const KRV_CBarEndParameters& par,
                        const KRV_CPolyAccessor&, double, bool, KRV_CBarEndAddDraw*, const KRV_CDimSpec&,
                        HookVariants) override
  {
    note(d, par);
  }

private:
  void note(double d, const KRV_CBarEndParameters& par) const
  {
    m_seen->push_back({par.hookBendingDiameter(d), par.getDatabase()});
  }
  std::vector<Seen>* m_seen;
};

class BarEndParametersBarMarkTest : public BarMarkDbTest {
protected:
  // A C1 barmark of diameter 12 with hook bend radius 0.02, in the drawing.
  const KRV_CBarMark* addC1()
  {
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::kC1);
    geo.m_StDiam = 12.0;
    auto* barMark =
        new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.0, L"B500B", L"", 0, KRV_CNBEnums::kNoBlock,
                         nullptr, 0.01, 0.02);
    const AcDbObjectId id = append(barMark);
    // The barmark stays open for writing until TearDown, which lets a test change it while
    // parameters made from it are in use.
    opened = openForWrite<KRV_CBarMark>(id);
    return opened;
  }
  // The barmark is closed before the base class cleans up. GoogleTest also runs this after a fatal
  // check in the test body, and the pointer is still null if addC1 never got that far.
  void TearDown() override
  {
    if (opened) opened->close();
    BarMarkDbTest::TearDown();
  }
  KRV_CBarMark* opened = nullptr;
};

void line(AcDbPolyline& poly)
{
  poly.addVertexAt(0, AcGePoint2d(0, 0));
  poly.addVertexAt(1, AcGePoint2d(10, 0));
}

}  // namespace

TEST_F(BarEndParametersBarMarkTest, TheBarmarksBendRadiusAndRealDiameter)
{
  const KRV_CBarMark* m = addC1();
  const double real = m->getRealDiameter();
  ASSERT_GT(real, 0.0);
  const KRV_CBarEndParametersAcad par(m);
  // Twice the hook bend radius of 0.02; the diameter passed in does not matter once a barmark
  // supplies the radius.
  EXPECT_DOUBLE_EQ(par.hookBendingDiameter(12.0), 0.04);
  // The real diameter is in millimetres and the result in metres. A real diameter of 14 would give
  // 0.02 + 0.028 = 0.048 here and 0.028 for the angle hook, which leaves out the bend radius.
  EXPECT_DOUBLE_EQ(par.stirrupLockDistStandard(), 0.02 + 2.0 * real / 1000.0);
  EXPECT_DOUBLE_EQ(par.stirrupLockDistAngle(), 2.0 * real / 1000.0);
  EXPECT_EQ(par.getDatabase(), db);
  // Copies keep the barmark; the drawing-wide answers stay the drawing's.
  KRV_CBarEndParametersAcad copy;
  copy = par;
  EXPECT_EQ(copy.getDatabase(), db);
  KRV_CRcParam::instanceNc(nullptr)->setHookAngle(1.5);
  EXPECT_EQ(copy.angleStandardHook(), 1.5);
  // Read afresh: a new bend radius shows at once.
  opened->deleteBendingRadiusHook();
  // m and opened are the same object, so the expected value is read after the deletion and does
  // not fix what radius then applies.
  EXPECT_EQ(par.hookBendingDiameter(12.0), 2.0 * m->getDBRHook());
}

TEST_F(BarEndParametersBarMarkTest, HostBuildersHandTheBarmarksParametersToTheEnds)
{
  const KRV_CBarMark* m = addC1();
  using Build = std::function<void(const KRV_CBarEndDefAcad&, const KRV_CBarMark*)>;
  const KRV_CDimSpecStartEnd specs;
  // Each form is paired with the number of end builds it must cause. A call for the whole pair
  // builds two ends, a Start or End call one, so whole, Start and End together make 4. The lambdas
  // hold specs by reference, so it must live as long as they do.
  const std::vector<std::pair<Build, std::size_t>> forms = {
      {[&](const KRV_CBarEndDefAcad& p, const KRV_CBarMark* b) {
         AcDbPolyline e1, e2, bar;
         line(e1), line(e2), line(bar);
         p.addToPolyOutline(e1, e2, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
       },
       2},
      {[&](const KRV_CBarEndDefAcad& p, const KRV_CBarMark* b) {
         AcDbPolyline e1, e2, bar;
         line(e1), line(e2), line(bar);
         p.addToPolyOutlineStart(e1, e2, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
         p.addToPolyOutlineEnd(e1, e2, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
       },
       2},
      {[&](const KRV_CBarEndDefAcad& p, const KRV_CBarMark* b) {
         AcDbPolyline poly, bar;
         line(poly), line(bar);
         p.addToPolyRounded(poly, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
         p.addToPolyRoundedStart(poly, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
         p.addToPolyRoundedEnd(poly, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
       },
       4},
      {[&](const KRV_CBarEndDefAcad& p, const KRV_CBarMark* b) {
         AcDbPolyline poly, bar;
         line(poly), line(bar);
         p.addToPolySchematic(poly, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
         p.addToPolySchematicStart(poly, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
         p.addToPolySchematicEnd(poly, 12, 14, b, bar, 1.0, false, nullptr, specs, true);
       },
       4},
  };
  for (std::size_t i = 0; i < forms.size(); ++i) {
    // The cast gives both list elements one type; a bare nullptr beside m would keep the loop's
    // list from being deduced.
    for (const KRV_CBarMark* b : {m, static_cast<const KRV_CBarMark*>(nullptr)}) {
      std::vector<ParamsProbe::Seen> seen;
      // A fresh pair is needed each time: a probe set where a standard hook already stands would
      // only pass on its side and length and never be installed.
      KRV_CBarEndDefAcad pair;
      pair.setStart(std::make_unique<ParamsProbe>(&seen));
      pair.setEnd(std::make_unique<ParamsProbe>(&seen));
      forms[i].first(pair, b);
      // Checked first, since an empty list would let the loop below pass without testing anything.
      ASSERT_EQ(seen.size(), forms[i].second) << i;
      for (const ParamsProbe::Seen& s : seen) {
        // With the barmark it is 2 x 0.02 = 0.04; without one it is five times the diameter of 12
        // mm, 0.06 m.
        EXPECT_DOUBLE_EQ(s.bendingDiameter, b ? 0.04 : 0.06) << i;
        EXPECT_EQ(s.db, b ? db : nullptr) << i;
      }
    }
  }
}
