// Flags and numbers the binary records hold in 32 bits and DXF files under
// the 16-bit group 70: a value that group cannot hold stands whole under 90,
// so both formats keep it, and a flag of 65536 is not filed as 0.
#include "KRV_CExGeoAdds.h"
#include "KRV_CLoLue1045.h"
#include "KRV_CSpiralData.h"
#include "RcParamTestSupport.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <gtest/gtest.h>

#include <cstddef>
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
