// What a bar object answers through its views and its barmark: the angle
// and insertion point of view i, the barmark's real diameter and shape
// text, and whether one of a barmark's views is a copy.
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CExGeoAdds.h"

namespace {

using VO = KRV_CViewObject;

class RcBaseAnswersTest : public BMViewDbTest {
protected:
  // A barmark of shape B1 with a 12 mm bar and the given views.
  AcDbObjectId addMark(std::initializer_list<AcDbObjectId> views)
  {
    KRV_CExGeoAdds geo;
    geo.setShape(KRV_CNBEnums::kB1);
    geo.m_StDiam = 12.0;
    auto* mark = new KRV_CBarMark(geo, KRV_CExDimAdds(), KRV_CBarEndDefAcad(), 0.5, L"B500B", L"", 0,
                                  KRV_CNBEnums::kNoBlock, nullptr, 1.0, 2.0);
    mark->getViewIdsNc() = idList(views);
    return append(mark);
  }

  AcDbObjectId addView(VO::ViewType type, const AcGePoint3d& insert = AcGePoint3d::kOrigin, double angle = 0.0)
  {
    auto* view = new KRV_CRcBMView(nullptr, type, insert, angle, AcGeVector3d(1, 0, 0), 0);
    return append(view);
  }
};

}  // namespace

TEST_F(RcBaseAnswersTest, AngleAndInsertionPointOfViewI)
{
  const AcDbObjectId first = addView(VO::kOrig_BM, AcGePoint3d(1, 2, 0), 0.5);
  const AcDbObjectId second = addView(VO::kCopy_BM, AcGePoint3d(7, 8, 0), 1.25);
  const AcDbObjectId markId = addMark({first, second, AcDbObjectId::kNull});
  const KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId, AcDb::kForRead);
  ASSERT_NE(mark, nullptr);
  const KRV_CRcBase& base = *mark;

  EXPECT_DOUBLE_EQ(base.getAngle(0), 0.5);
  EXPECT_DOUBLE_EQ(base.getAngle(1), 1.25);
  EXPECT_TRUE(base.getPtInsert(0).isEqualTo(AcGePoint3d(1, 2, 0)));
  EXPECT_TRUE(base.getPtInsert(1).isEqualTo(AcGePoint3d(7, 8, 0)));
  // An index that names no view, and a null id.
  for (const int i : {-1, 2, 3}) {
    EXPECT_EQ(base.getAngle(i), 0.0) << i;
    EXPECT_TRUE(base.getPtInsert(i).isEqualTo(AcGePoint3d::kOrigin)) << i;
  }
  const_cast<KRV_CBarMark*>(mark)->close();
}

TEST_F(RcBaseAnswersTest, TheBaseForwardsRealDiameterAndShapeToTheBarmark)
{
  const AcDbObjectId markId = addMark({});
  const KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId, AcDb::kForRead);
  ASSERT_NE(mark, nullptr);
  const KRV_CRcBase& base = *mark;
  EXPECT_GT(mark->getRealDiameter(), 0.0);
  EXPECT_EQ(base.KRV_CRcBase::getRealDiameter(), mark->getRealDiameter());
  EXPECT_EQ(base.KRV_CRcBase::getShapeAsStr(), CString(L"B1"));
  const_cast<KRV_CBarMark*>(mark)->close();

  // Bar objects that are no barmark have neither.
  RcTestObject other;
  EXPECT_EQ(other.getRealDiameter(), 0.0);
  EXPECT_TRUE(other.getShapeAsStr().IsEmpty());
}

TEST_F(RcBaseAnswersTest, ACopyAmongTheViews)
{
  const AcDbObjectId orig = addView(VO::kOrig_BM);
  const AcDbObjectId formwork = addView(VO::kFormwork_BM);
  const AcDbObjectId copy = addView(VO::kCopy_BM);
  const struct {
    const char* name;
    std::initializer_list<AcDbObjectId> views;
    int expected;
  } cases[] = {
      {"no views", {}, 0},
      {"original and formwork", {orig, formwork}, 0},
      {"a copy last", {orig, formwork, copy}, 1},
      {"a copy behind a null id", {AcDbObjectId::kNull, copy}, 1},
      {"only a null id", {AcDbObjectId::kNull}, 0},
  };
  for (const auto& c : cases) {
    const AcDbObjectId markId = addMark(c.views);
    const KRV_CBarMark* mark = openObj<KRV_CBarMark>(markId, AcDb::kForRead);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->existACopy(), c.expected) << c.name;
    const_cast<KRV_CBarMark*>(mark)->close();
  }
}
