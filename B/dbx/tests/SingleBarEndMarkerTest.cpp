// End markers of single-bar views in hook mode: they sit on the view's own
// bar while its laying leads to a barmark, and nowhere without one.
#include "KRV_CRcSoBViewTestSupport.h"

#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"
#include "RcStyleTestSupport.h"
#include "krvb_rcutils.h"

#include "gi/girecorder.h"

#include <variant>
#include <vector>

namespace {

class SingleBarEndMarkerTest : public LayingViewDbTest {
protected:
  void SetUp() override
  {
    LayingViewDbTest::SetUp();
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    ASSERT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
  }

  // A single bar (5, 1)-(15, 1) with a marker (0, 3) at its end, below a
  // laying line of that barmark.
  AcDbObjectId addMarkedBar(AcDbObjectId barMark)
  {
    const AcDbObjectId line = addLineView(KRV_CRcEnums::kLT_S1, barMark);
    KRV_CRcSLView* lineView = openView<KRV_CRcSLView>(line);
    lineView->setRcStyleId(styleId);
    lineView->close();
    const AcDbObjectId bar = addSingleBar(addSetOfBars(line), {AcGePoint3d(5, 1, 0), AcGePoint3d(15, 1, 0)});
    KRV_CRcSBView* view = openView<KRV_CRcSBView>(bar);
    view->setNmCorrect(1.0);
    view->getEndMarkerNc().setEndMarkerExist(1, 1);
    view->getEndMarkerNc().setVecEndMarker(1, 0, AcGeVector3d(0, 3, 0));
    view->close();
    return bar;
  }

  // The marker lines drawn for the end of the bar.
  std::vector<std::vector<AcGePoint3d>> markerLines(AcDbObjectId bar)
  {
    AcDbPolyline drawn;  // what the view drew elsewhere; not taken
    drawn.addVertexAt(0, AcGePoint2d(50, 50));
    drawn.addVertexAt(1, AcGePoint2d(60, 50));
    plat::gi::Recorder recorder;
    const KRV_CRcSBView* view = openView<KRV_CRcSBView>(bar, AcDb::kForRead);
    view->cDrawEndMarker(&recorder.worldDraw(), 1, drawn);
    const_cast<KRV_CRcSBView*>(view)->close();
    std::vector<std::vector<AcGePoint3d>> lines;
    for (const auto& entry : recorder.displayList())
      if (const auto* p = std::get_if<plat::gi::Polyline>(&entry.primitive))
        if (!p->closed) lines.push_back(p->points);
    return lines;
  }

  AcDbObjectId styleId;
};

}  // namespace

TEST_F(SingleBarEndMarkerTest, InHookModeTheMarkerSitsOnTheBarsOwnEnd)
{
  krvGetRcParamNc()->setEMatHook(1);
  const struct {
    const char* name;
    bool withBarMark;
    AcGePoint3d base;
  } cases[] = {
      {"laying of a barmark", true, AcGePoint3d(15, 1, 0)},
      {"laying without barmark", false, AcGePoint3d::kOrigin},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AcDbObjectId bar = addMarkedBar(c.withBarMark ? addBarMark(L"4") : AcDbObjectId::kNull);
    const auto lines = markerLines(bar);
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].size(), 2u);
    EXPECT_TRUE(lines[0][0].isEqualTo(c.base));
    EXPECT_TRUE(lines[0][1].isEqualTo(c.base + AcGeVector3d(0, 3, 0)));
  }
}
