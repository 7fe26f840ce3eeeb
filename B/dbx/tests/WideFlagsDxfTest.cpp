// Flags and numbers the binary records hold in 32 bits and DXF files under
// the 16-bit group 70: a value that group cannot hold stands whole under 90,
// so both formats keep it, and a flag of 65536 is not filed as 0.
#include "KRV_CExGeoAdds.h"
#include "KRV_CExtractAdds.h"
#include "KRV_CLoLue1045.h"
#include "KRV_CRcSBView.h"
#include "KRV_CSpiralData.h"
#include "KRV_CStVarLeg.h"
#include "KRV_CTextBlockVecs.h"
#include "RcParamTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>

namespace {

// The field `field` of a `Record`, filed at place `at` of its DXF record.
template <class Record, class Owner, class Int>
void expectWholeInBothFormats(Int Owner::*field, std::size_t at, long version, const char* name)
{
  for (const Adesk::Int32 value : {1, 40000, 65536, -40000}) {
    SCOPED_TRACE(std::string(name) + " " + std::to_string(value));
    Record source;
    source.*field = value;
    plat::MemoryDxfFiler dxf;
    ASSERT_EQ(source.dxfOutFields(&dxf), Acad::eOk);
    ASSERT_GT(dxf.items().size(), at);
    EXPECT_EQ(dxf.items()[at].code, value == 1 ? 70 : 90);
    EXPECT_EQ(dxf.items()[at].value.integer, value);

    dxf.rewindFiler();
    Record fromDxf;
    ASSERT_EQ(fromDxf.dxfInFields(&dxf, version), Acad::eOk);
    EXPECT_EQ(fromDxf.*field, value);

    plat::MemoryDwgFiler dwg;
    ASSERT_EQ(fromDxf.dwgOutFields(&dwg), Acad::eOk);
    dwg.rewind();
    Record fromDwg;
    ASSERT_EQ(fromDwg.dwgInFields(&dwg, version), Acad::eOk);
    EXPECT_EQ(fromDwg.*field, value);
    plat::MemoryDxfFiler again;
    ASSERT_EQ(fromDwg.dxfOutFields(&again), Acad::eOk);
    ASSERT_EQ(again.items().size(), dxf.items().size());
    EXPECT_EQ(again.items()[at].code, dxf.items()[at].code);
    EXPECT_EQ(again.items()[at].value.integer, value);
  }
}

// Spiral data of no barmark file alike.
struct Spiral : KRV_CSpiralData {
  Spiral() : KRV_CSpiralData(nullptr) {}
};

// Spiral data take the working drawing's reinforcement parameters.
class WideFlagsDxf : public RcParamDbTest {};

}  // namespace

TEST_F(WideFlagsDxf, ValuesBeyondSixteenBitsStandWholeUnderTheTwinGroup)
{
  expectWholeInBothFormats<Spiral>(&Spiral::m_ShowSummaryDim, 0, 1200, "spiral summary dimension");
  expectWholeInBothFormats<Spiral>(&Spiral::m_ShowSingleDims, 1, 1200, "spiral single dimensions");
  expectWholeInBothFormats<KRV_CLoLue1045>(&KRV_CLoLue1045::m_Bool1, 7, 709, "lap-length switch");
  expectWholeInBothFormats<KRV_CExGeoAdds>(&KRV_CExGeoAdds::m_Shape, 1, 1200, "extract shape");
}

// Switches the binary records hold in 32 bits and DXF files whole under 90
// or 290: their DXF readers take them whole, not their 16-bit parts (65536
// is not 0).
TEST_F(WideFlagsDxf, SwitchesFiledWholeAreReadWhole)
{
  using ThroughDxf = std::function<Adesk::Int32(Adesk::Int32)>;
  // A record made with `set`, filed in DXF, read back with `read` into a
  // record made by `make`, and `get` of that one.
  const auto through = [](auto make, auto set, auto read, auto get) -> ThroughDxf {
    return [=](Adesk::Int32 value) {
      auto source = make();
      set(source, value);
      plat::MemoryDxfFiler dxf;
      source.dxfOutFields(&dxf);
      dxf.rewindFiler();
      auto back = make();
      read(back, dxf);
      return static_cast<Adesk::Int32>(get(back));
    };
  };
  const auto at1200 = [](auto& record, plat::MemoryDxfFiler& dxf) { record.dxfInFields(&dxf, 1200); };
  const auto extract = [&](Adesk::Boolean KRV_CExtractAdds::*field) {
    return through([] { return KRV_CExtractAdds(); }, [field](auto& r, Adesk::Int32 v) { r.*field = v; },
                   [](auto& r, plat::MemoryDxfFiler& dxf) { r.dxfInFields(&dxf, nullptr, 1200); },
                   [field](const auto& r) { return r.*field; });
  };
  const auto leg = [] { return KRV_CStVarLeg(); };
  const struct {
    const char* what;
    ThroughDxf through;
  } cases[] = {
      {"a formwork record's flag",
       through([] { return KRV_CStVarFW(); }, [](auto& r, Adesk::Int32 v) { r.m_Flag = v; }, at1200,
               [](const auto& r) { return r.m_Flag; })},
      {"a label's text vector switch",
       through([] { return KRV_CTextBlockVecs(); }, [](auto& r, Adesk::Int32 v) { r.setNeeded(0, v); }, at1200,
               [](const auto& r) { return r.getNeeded(0); })},
      {"the second lap-length switch",
       through([] { return KRV_CLoLue1045(); }, [](auto& r, Adesk::Int32 v) { r.m_Bool2 = v; }, at1200,
               [](const auto& r) { return r.m_Bool2; })},
      {"a column's display switch",
       through(leg, [](auto& r, Adesk::Int32 v) { r.setDisplayColumn(v); }, at1200,
               [](const auto& r) { return r.getDisplay(); })},
      {"a column's length display switch",
       through(leg, [](auto& r, Adesk::Int32 v) { r.setDisplayLength(v); }, at1200,
               [](const auto& r) { return r.getDisplayLength(); })},
      {"a column's radius display switch",
       through(leg, [](auto& r, Adesk::Int32 v) { r.setDisplayRadiusAngle(v); }, at1200,
               [](const auto& r) { return r.getDisplayRadiusAngle(); })},
      {"an extract's long bars switch", extract(&KRV_CExtractAdds::m_IsLong)},
      {"an extract's formwork view switch", extract(&KRV_CExtractAdds::m_ShowExtrFW)},
      {"an extract's mirror switch", extract(&KRV_CExtractAdds::m_MirrorFlag)},
      {"a single-bar view's leader line switch",
       through([] { return KRV_CRcSBView(KRV_CViewObject::kOrig_SB); },
               [](auto& r, Adesk::Int32 v) { r.setDrawS1Line(v); },
               [](auto& r, plat::MemoryDxfFiler& dxf) { r.dxfInFields(&dxf); },
               [](const auto& r) { return r.getDrawS1Line(); })},
  };
  for (const auto& c : cases)
    for (const Adesk::Int32 value : {1, 65536, -40000, 2147483647}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(value));
      EXPECT_EQ(c.through(value), value);
    }
}
