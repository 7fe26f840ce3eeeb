// The structural area as a class: its element information, the
// support-condition texts, audit and class id with and without the
// companion application, and cloning by surface kind.
#include "AreaTestSupport.h"

#include "beAreaData.h"
#include "dbelement.h"
#include "plugin_general.h"

#include <sstream>

using namespace areatest;

namespace {

class TestArea : public KRV_BEArea {
public:
  using KRV_BEArea::assertLog;
  using KRV_BEArea::subGetClassID;
};

class AreaTest : public BaseDbTest {
protected:
  static void SetUpTestSuite() { curvetest::startModule(); }
  void TearDown() override
  {
    KRV_BEArea::setProtExt(nullptr);
    BaseDbTest::TearDown();
  }
  static std::wstring info(const KRV_BEArea& area, bool brief)
  {
    std::wostringstream out;
    krv::ElementInfoContext ctx(out, nullptr, brief);
    area.appendElementInfo(ctx);
    return out.str();
  }
  static void addGeneral(KRV_BEArea& area, int number, const std::wstring& name)
  {
    auto plugin = boost::make_shared<krv::elem::Plugin_General>();
    area.addPlugin(plugin);
    krv::KeyValueStorage kv;
    kv.put("general/number", number).put("general/name", name);
    ASSERT_TRUE(plugin->load(kv));
  }
};

}  // namespace

TEST_F(AreaTest, SupportConditionTexts)
{
  struct Case {
    unsigned flags;
    const wchar_t* text;
    const wchar_t* shortText;
  };
  const Case cases[] = {
      {0, L"none", L"none"},
      {0x2000, L"none", L"none"},
      {0x81, L"PX, PXX", L"X, X"},
      {0x40, L"", L""},
      {0x1fff, L"PX, PY, PZ, PXX, PYY, PZZ, MX, MY, MZ, MXX, MYY, MZZ", L"X, Y, Z, X, Y, Z, X, Y, Z, X, Y, Z"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(krv::be::SAR_IBC_toString(c.flags, false), c.text) << c.flags;
    EXPECT_EQ(krv::be::SAR_IBC_toString(c.flags, true), c.shortText) << c.flags;
  }
}

TEST_F(AreaTest, ElementInformationInBriefAndFullForm)
{
  KRV_BEArea bare;
  EXPECT_EQ(info(bare, true), L"");
  EXPECT_EQ(info(bare, false), L"");

  KRV_BEArea named;
  addGeneral(named, 0, L"A");
  EXPECT_EQ(info(named, true), L"Structural Area  Name: 'A'\n");
  EXPECT_EQ(info(named, false), L"Structural Area \n  Name: 'A'\n  Number: automatic\n");

  TestArea logged;
  addGeneral(logged, 7, L"");
  logged.assertLog().append(krv::WARNING, 100, 1);
  logged.assertLog().append(krv::WARNING, 101, 1);
  EXPECT_EQ(info(logged, true), L"Structural Area 7 | 2 warnings/errors\n");
  EXPECT_EQ(info(logged, false), L"Structural Area \n  Number: 7\n  Element has 2 warnings/errors!\n");
  CompanionDouble companion;
  KRV_BEArea::setProtExt(&companion);
  EXPECT_EQ(info(logged, false), L"Structural Area \n  Number: 7\nErrors/Warnings:\n<2>\n");

  KRV_BEArea::setProtExt(nullptr);

  // The area data's thickness: as it stands in brief, with two decimals in
  // full.
  KRV_BEArea slab;
  addGeneral(slab, 3, L"");
  auto data = boost::make_shared<krv::be::BEPlugin_StructuralAreaData>();
  data->setThickness(0.25);
  slab.addPlugin(data);
  EXPECT_EQ(info(slab, true), L"Structural Area 3 T=0.25\n");
  EXPECT_EQ(info(slab, false), L"Structural Area \n  Number: 3\n  Thickness: 0.25\n");
  data->setThickness(0.2);
  EXPECT_EQ(info(slab, false), L"Structural Area \n  Number: 3\n  Thickness: 0.20\n");
}

TEST_F(AreaTest, AuditAndClassIdGoToTheCompanion)
{
  TestArea area;
  GUID guid{};
  EXPECT_EQ(area.audit(nullptr), Acad::eOk);
  EXPECT_EQ(area.subGetClassID(&guid), Acad::eNotApplicable);

  CompanionDouble companion;
  KRV_BEArea::setProtExt(&companion);
  EXPECT_EQ(area.audit(nullptr), Acad::eInvalidInput);
  EXPECT_EQ(companion.audited, &area);
  EXPECT_EQ(area.subGetClassID(&guid), Acad::eOk);
  EXPECT_EQ(companion.classIdAsked, &guid);
}

TEST_F(AreaTest, OnlyAreasOfTheFirstThreeKindsAreCloned)
{
  for (unsigned kind = 0; kind <= 6; ++kind) {
    SCOPED_TRACE(kind);
    KRV_BEArea area;
    square(area, 2);
    area.setSurfaceType(static_cast<KRV_BEArea::SurfaceType>(kind));
    std::unique_ptr<AcRxObject> copy(area.clone());
    ASSERT_EQ(copy != nullptr, kind <= 2);
    if (copy) {
      const KRV_BEArea* cloned = KRV_BEArea::cast(copy.get());
      ASSERT_NE(cloned, nullptr);
      EXPECT_EQ(cloned->getSurfaceType(), kind);
      EXPECT_EQ(cloned->getSegmentCount(), 4u);
    }
  }
}
