// The barmark's check compares the 3D bars of its views with the first
// view's, each turned to its zero position, and reports differing points.
#include "KRV_CRcBMViewTestSupport.h"

#include "ap/messagesink.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using VO = KRV_CViewObject;

class BarMarkCheckViewsTest : public BMViewDbTest {
protected:
  // A bending-shape view of that kind whose 3D bar runs through pts.
  AcDbObjectId add3DView(const std::vector<AcGePoint3d>& pts, VO::ViewType type = VO::kCopy_BM, int mirrored = 0,
                         bool followsExtract = true)
  {
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}}, type);
    AcGePoint3dArray points;
    for (const AcGePoint3d& p : pts) points.append(p);
    if (!pts.empty()) view->get3DBarDataNc() = AcGePolyline3d(points);
    view->setMirrorFlag(mirrored);
    if (!followsExtract) view->setExInFwReestablish(0);
    return append(view);
  }

  // What checking a barmark with these views prints; the barmark is in
  // the drawing unless `loose`.
  std::wstring checkText(const std::vector<AcDbObjectId>& views, bool loose = false)
  {
    KRV_CBarMark* barMark = newBarMark();
    for (const AcDbObjectId& id : views) barMark->getViewIdsNc().append(id);
    std::unique_ptr<KRV_CBarMark> owned;
    AcDbObjectId id;
    if (loose)
      owned.reset(barMark);
    else
      id = append(barMark);
    plat::messageSink().clear();
    if (loose) {
      owned->check();
    } else {
      AcDbObject* object = nullptr;
      EXPECT_EQ(acdbOpenAcDbObject(object, id, AcDb::kForRead), Acad::eOk);
      static_cast<KRV_CBarMark*>(object)->check();
      object->close();
    }
    return plat::messageSink().commandLineText();
  }

  // The first view's bar: two legs at a right angle.
  const std::vector<AcGePoint3d> bar{{0, 0, 0}, {2, 0, 0}, {2, 0, 1}};
  // The same bar elsewhere and turned, and one whose second leg is longer.
  const std::vector<AcGePoint3d> moved{{10, 5, 3}, {10, 7, 3}, {10, 7, 4}};
  const std::vector<AcGePoint3d> longer{{0, 0, 0}, {2, 0, 0}, {2, 0, 1.5}};
};

TEST_F(BarMarkCheckViewsTest, ADifferingPointOfAFurtherViewIsReportedWithTheFirstViewsPoint)
{
  const std::wstring text = checkText({add3DView(bar, VO::kOrig_BM), add3DView(moved), add3DView(longer)});
  EXPECT_NE(text.find(L"j :2"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"pts[j] :X: 2.000000 Y: -1.500000 Z: 0.000000"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"pts1st[j] :X: 2.000000 Y: -1.000000 Z: 0.000000"), std::wstring::npos) << text;
  // The matching points and the moved view are not reported.
  EXPECT_EQ(text.find(L"j :0"), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"j :1"), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"j :"), text.rfind(L"j :")) << text;
}

TEST_F(BarMarkCheckViewsTest, OnlyComparableViewsAreCompared)
{
  struct Case {
    const char* name;
    std::vector<AcDbObjectId> views;
    bool loose;
  };
  const Case cases[] = {
      {"the further view is mirrored unlike the first", {add3DView(bar), add3DView(longer, VO::kCopy_BM, 1)}, false},
      {"the further view does not follow the extract",
       {add3DView(bar), add3DView(longer, VO::kFormwork_BM, 0, false)}, false},
      {"the further view is no 3D bar", {add3DView(bar), add3DView({})}, false},
      {"the first view is no 3D bar", {add3DView({}), add3DView(longer)}, false},
      {"one view only", {add3DView(longer)}, false},
      {"the barmark is new", {add3DView(bar), add3DView(longer)}, true},
      // Points beyond the first view's have nothing to be compared with.
      {"the further view has more points", {add3DView(bar), add3DView({{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {5, 0, 1}})},
       false},
  };
  for (const Case& c : cases) EXPECT_EQ(checkText(c.views, c.loose).find(L"j :"), std::wstring::npos) << c.name;

  // A mirrored further view is compared with a mirrored first view.
  EXPECT_NE(checkText({add3DView(bar, VO::kCopy_BM, 1), add3DView(longer, VO::kCopy_BM, 1)}).find(L"j :2"),
            std::wstring::npos);
}

}  // namespace
