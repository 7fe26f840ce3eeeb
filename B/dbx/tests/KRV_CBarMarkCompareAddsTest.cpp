// Barmarks whose original views carry additions: the bending-roll text and
// the additions themselves must agree for two barmarks to be the same bar.
#include "KRV_CRcBMStVarTestSupport.h"
#include "KRV_CRcBMViewTestSupport.h"

#include "KRV_CRcBending.h"
#include "KRV_CRcCoupling.h"
#include "krvb_lookups.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <functional>
#include <vector>

namespace {

class BarMarkCompareAddsTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcCoupling::rxInit();
    KRV_CRcNut::rxInit();
    KRV_CRcBending::rxInit();
    acrxBuildClassHierarchy();
  }

  // A barmark with an original view of the same bar every time and these
  // additions on it.
  AcDbObjectId barMark(const std::vector<std::function<KRV_CAdditions*(AcDbObjectId)>>& additions)
  {
    KRV_CRcBMView* view = newView({{0, 0}, {1, 0}, {1, 1}});
    const AcDbObjectId viewId = append(view);
    const AcDbObjectId id = append(newBarMark(KRV_CNBEnums::kX1));
    std::vector<AcDbObjectId> ids;
    for (const auto& make : additions) ids.push_back(append(make(viewId)));
    KRV_VUVTransactionManager trans(db);
    KRV_CRcBMView* written = krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite);
    krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite)->addViewDBX(written);
    for (const AcDbObjectId& addition : ids) written->getAdditionsIdListNc().append(addition);
    return id;
  }

  bool equal(AcDbObjectId a, AcDbObjectId b)
  {
    KRV_VUVTransactionManager trans(db);
    return *krvGetObject<KRV_CBarMark>(trans, a, AcDb::kForRead) == *krvGetObject<KRV_CBarMark>(trans, b, AcDb::kForRead);
  }

  CString bendingDiam(AcDbObjectId id)
  {
    KRV_VUVTransactionManager trans(db);
    return krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForRead)->getBendingDiam();
  }
};

std::function<KRV_CAdditions*(AcDbObjectId)> coupling(int vertex, const wchar_t* text, const wchar_t* grade = L"B500B")
{
  return [=](AcDbObjectId view) { return new KRV_CRcCoupling(view, vertex, AcGePoint3d(1, 0, 0), 0.0, text, grade); };
}

std::function<KRV_CAdditions*(AcDbObjectId)> nut(int vertex, const wchar_t* text)
{
  return [=](AcDbObjectId view) { return new KRV_CRcNut(view, vertex, AcGePoint3d(1, 0, 0), 0.0, text, L"B500B"); };
}

std::function<KRV_CAdditions*(AcDbObjectId)> bending(double factor)
{
  return [=](AcDbObjectId view) { return new KRV_CRcBending(view, 1, AcGePoint3d(1, 0, 0), 0.0, factor); };
}

}  // namespace

TEST_F(BarMarkCompareAddsTest, TheBendingRollTextIsTheSymbolsFactor)
{
  EXPECT_EQ(bendingDiam(barMark({})), CString(L"-"));
  EXPECT_EQ(bendingDiam(barMark({coupling(1, L"M20"), bending(4.0)})), CString(L"4"));
  EXPECT_EQ(bendingDiam(barMark({bending(2.5)})), CString(L"2.5"));
}

TEST_F(BarMarkCompareAddsTest, AdditionsMustMatchOneByOne)
{
  struct Case {
    const char* what;
    std::vector<std::function<KRV_CAdditions*(AcDbObjectId)>> first, second;
    bool equal;
  };
  const std::vector<Case> cases{
      {"no additions", {}, {}, true},
      {"the same coupling", {coupling(1, L"M20")}, {coupling(1, L"M20")}, true},
      {"in another order", {coupling(1, L"M20"), coupling(2, L"M16")}, {coupling(2, L"M16"), coupling(1, L"M20")}, true},
      {"one more", {coupling(1, L"M20")}, {}, false},
      {"another text", {coupling(1, L"M20")}, {coupling(1, L"M16")}, false},
      {"another corner", {coupling(1, L"M20")}, {coupling(2, L"M20")}, false},
      {"another steel grade", {coupling(1, L"M20")}, {coupling(1, L"M20", L"B500A")}, false},
      {"another kind", {coupling(1, L"M20")}, {nut(1, L"M20")}, false},
      // A bending symbol on the first view settles the additions.
      {"same bending roll", {bending(4.0), coupling(1, L"M20")}, {bending(4.0), nut(2, L"x")}, true},
      {"other bending roll", {bending(4.0)}, {bending(5.0)}, false},
      {"bending roll on one side only", {coupling(1, L"M20")}, {bending(4.0)}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(equal(barMark(c.first), barMark(c.second)), c.equal) << c.what;
}

TEST_F(BarMarkCompareAddsTest, ABendingSymbolGivesTheRollDiameterAndTheIsoShape)
{
  const AcDbObjectId plain = barMark({});
  const AcDbObjectId symbol = barMark({bending(4.0)});
  {
    KRV_VUVTransactionManager trans(db);
    KRV_CBarMark* bm = krvGetObject<KRV_CBarMark>(trans, symbol, AcDb::kForWrite);
    bm->getGeoDataNc().m_StDiam = 12.0;
    bm->deleteBendingRadius();
    EXPECT_NEAR(bm->getDBR(), 0.024, 1e-12);
    KRV_CBarMark* other = krvGetObject<KRV_CBarMark>(trans, plain, AcDb::kForWrite);
    other->deleteBendingRadius();
    EXPECT_EQ(other->getDBR(), 0.0);
  }

  KRV_CRcParam* params = KRV_CRcParam::instanceNc(db);
  params->setExactIsoNorm(1);
  struct Case {
    KRV_CNBEnums::ShapeForm shape;
    KRV_CNBEnums::ShapeForm withSymbol;
  };
  const std::vector<Case> cases{{KRV_CNBEnums::k11, KRV_CNBEnums::k12},
                                {KRV_CNBEnums::k12, KRV_CNBEnums::k12},
                                {KRV_CNBEnums::kX3D, KRV_CNBEnums::kX3D},
                                {KRV_CNBEnums::kB1, KRV_CNBEnums::k99}};
  for (int norm : {0, 1}) {
    setParamShapeNorm(params, norm);
    for (const Case& c : cases) {
      KRV_VUVTransactionManager trans(db);
      for (const AcDbObjectId& id : {plain, symbol})
        krvGetObject<KRV_CBarMark>(trans, id, AcDb::kForWrite)->getGeoDataNc().setShape(c.shape);
      EXPECT_EQ(krvGetObject<KRV_CBarMark>(trans, plain, AcDb::kForRead)->getShapeExactIsoNorm(), c.shape);
      EXPECT_EQ(krvGetObject<KRV_CBarMark>(trans, symbol, AcDb::kForRead)->getShapeExactIsoNorm(),
                norm == 1 ? c.withSymbol : c.shape);
    }
  }
  // The text follows the code.
  KRV_VUVTransactionManager trans(db);
  EXPECT_EQ(krvGetObject<KRV_CBarMark>(trans, symbol, AcDb::kForRead)->getShapeAsStr(),
            krvGetShapeAsStr(KRV_CNBEnums::k99));
}
