// The size of a style's line kind without a draw context, and the harp
// set's label frame that measures with it when nothing is drawn.
#include "KRV_CRcSoBViewTestSupport.h"
#include "RcStyleTestSupport.h"

#include "KRV_CRcStyle.h"

#include "krv_setupaccess.h"

#include "gi/girecorder.h"

#include <cfloat>

namespace {

using Line = KRV_CRcEnums::LineName;

class RcStyleLineSizeTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    // The style class has to be registered and the class hierarchy rebuilt before a style object
    // goes into the drawing's dictionary.
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    ASSERT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
  }

  // Reads the whole line entry, changes its length and writes it back, so colour, linetype and
  // weight stay as they were. The style is closed again so that a test can open it in its own
  // mode.
  void setLength(Line kind, double length)
  {
    KRV_CRcStyle* style = openView<KRV_CRcStyle>(styleId);
    KRV_CStyleLine line = style->getRcLine(kind);
    line.m_Length = length;
    style->setRcLine(kind, line);
    style->close();
  }

  AcDbObjectId styleId;
};

}  // namespace

TEST_F(RcStyleLineSizeTest, TheSizeWithoutDrawIsTheSizeADrawGets)
{
  const double scale = krv_getDwgScaleFromSetup();
  // A length is scaled by the drawing scale over 50: at a scale of 100, a length of 2 gives 4.
  // Zero stays zero, and -FLT_MAX has to come back unscaled.
  const struct {
    double length;
    double want;
  } cases[] = {{2.0, 2.0 * scale / 50.0}, {0.0, 0.0}, {-FLT_MAX, -FLT_MAX}};
  for (const auto& c : cases) {
    setLength(KRV_CRcEnums::kLnLayingOffset, c.length);
    KRV_CRcStyle* style = openView<KRV_CRcStyle>(styleId, AcDb::kForRead);
    plat::gi::Recorder recorder;
    // Asked before set_RcLine, so the result can't depend on anything the draw call sets up.
    EXPECT_DOUBLE_EQ(style->getRcLineSize(KRV_CRcEnums::kLnLayingOffset), c.want) << c.length;
    EXPECT_DOUBLE_EQ(style->set_RcLine(&recorder.worldDraw(), nullptr, KRV_CRcEnums::kLnLayingOffset), c.want)
        << c.length;
    style->close();
  }
}

TEST_F(RcStyleLineSizeTest, AHarpSetLiftsItsFrameByTheTickAlsoWhenNothingIsDrawn)
{
  setLength(KRV_CRcEnums::kLnLayingOffset, 2.0);
  const AcDbObjectId lineId = addLineView(KRV_CRcEnums::kLT_Harp);
  KRV_CRcSLView* line = openView<KRV_CRcSLView>(lineId);
  // The style is put on the laying-line view, not on the set of bars. The check for a non-null
  // style further down makes sure that the set gets one.
  line->setRcStyleId(styleId);
  line->close();
  const AcDbObjectId sobId = addSetOfBars(lineId, {AcGePoint3d(0, 0, 0), AcGePoint3d(100, 0, 0)});

  KRV_CRcSoBView* sob = openView<KRV_CRcSoBView>(sobId);
  sob->setTBConnection(KRV_CRcEnums::kMid);
  ASSERT_NE(sob->getRcStyle(), nullptr);
  // The two heights differ on purpose: half of 2.5 is 1.25, half of 2.0 would be 1.0, so the
  // expected sum shows that the height of size is the one that counts.
  const AcGePoint2d extents(3.0, 2.0), size(3.0, 2.5);
  const double g = 0.5;
  plat::gi::Recorder recorder;
  const double drawn = sob->calcOffsetsLaying(&recorder.worldDraw(), extents, g, size).y;
  const double measured = sob->calcOffsetsLaying(nullptr, extents, g, size).y;
  sob->close();
  // Half the label, a quarter of the gap and the tick's size.
  const double tick = 2.0 * krv_getDwgScaleFromSetup() / 50.0;
  // With a drawing scale of 50 the tick is 2.0, and the lift is 1.25 + 0.125 + 2.0 = 3.375.
  EXPECT_NEAR(drawn, 1.25 + 0.125 + tick, 1e-12);
  EXPECT_NEAR(measured, drawn, 1e-12);
}
