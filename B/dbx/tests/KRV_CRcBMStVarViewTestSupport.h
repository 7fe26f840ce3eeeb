#pragma once
// Variable-length tables of barmarks that have an original bending-shape
// view with a reinforcement style: what the table's lengths, texts and
// drawing need.
#include "BarEndTestEnd.h"
#include "KRV_CRcBMViewTestSupport.h"
#include "RcStyleTestSupport.h"

#include "KRV_CRcBMStVar.h"
#include "KRV_CRcParam.h"
#include "KRV_CRcStyle.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <memory>
#include <vector>

class StVarViewTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    KRV_CRcBMStVar::rxInit();
    KRV_CRcStyle::rxInit();
    acrxBuildClassHierarchy();
    ASSERT_EQ(addStyleDictionary(db, L"STANDARD", new KRV_CRcStyle()), Acad::eOk);
    styleId = get_RcStyleObj(L"STANDARD", db)->objectId();
  }

  // Changes the drawing's style.
  template <class F>
  void changeStyle(F change)
  {
    AcDbObject* obj = nullptr;
    ASSERT_EQ(acdbOpenAcDbObject(obj, styleId, AcDb::kForWrite), Acad::eOk);
    change(*static_cast<KRV_CRcStyle*>(obj));
    obj->close();
  }
  KRV_CRcParam* params() { return KRV_CRcParam::instanceNc(db); }

  // Ends that add 0.1 m at the start and 0.2 m at the end.
  static KRV_CBarEndDefAcad endsAdding()
  {
    KRV_CBarEndDefAcad ends;
    ends.setStart(std::make_unique<TestBarEnd>(KRV_CBarEnd::kStandardHook, KRV_CBarEnd::kLeft, 0.1, 0.1));
    ends.setEnd(std::make_unique<TestBarEnd>(KRV_CBarEnd::kAngleHook, KRV_CBarEnd::kLeft, 0.2, 0.2));
    return ends;
  }

  static KRV_CStVarLeg column(Adesk::Int16 leg, std::initializer_list<double> lengths)
  {
    KRV_CStVarLeg c(leg, 0.0, 1.0);
    AcArray<double> values;
    for (double v : lengths) values.append(v);
    c.setLeg(values);
    return c;
  }

  // A barmark labelled 12 of that shape whose original view runs through
  // pts (x, y, bulge) drawn at nm times its size, and its table with these
  // columns and rows {number, additional}, placed at the origin.
  AcDbObjectId addTable(KRV_CNBEnums::ShapeForm shape, const std::vector<AcGePoint3d>& pts,
                        const std::vector<KRV_CStVarLeg>& columns, const std::vector<KRV_CStVarNum>& rows,
                        double nm = 1.0, const KRV_CBarEndDefAcad& ends = {}, bool linked = false)
  {
    KRV_CRcBMView* view = newView({{pts[0].x, pts[0].y}});
    while (view->numVerts() > 0) view->removeVertexAt(0);
    for (unsigned int i = 0; i < pts.size(); ++i) view->addVertexAt(i, AcGePoint2d(pts[i].x, pts[i].y), pts[i].z);
    view->setNmCorrect(nm);
    view->setRcStyleId(styleId);
    const AcDbObjectId viewId = append(view);
    auto* table = new KRV_CRcBMStVar(nullptr, static_cast<Adesk::Int16>(rows.size()), AcGePoint3d(0, 0, 0));
    table->getColumnsNc() = columns;
    table->getNumRows() = rows;
    const AcDbObjectId id = append(table);
    KRV_CExGeoAdds geo;
    geo.setShape(shape);
    geo.m_StDiam = 12.0;
    // The barmark links to the table only when asked to.
    auto* barMark = new KRV_CBarMark(geo, KRV_CExDimAdds(), ends, 0.0, L"B500B", L"", 0, KRV_CNBEnums::kNoBlock,
                                     linked ? table : nullptr, 1.0, 2.0);
    barMark->getLabelNc() = L"12";
    barMarkId = append(barMark);
    KRV_VUVTransactionManager trans(db);
    auto* bm = krvGetObject<KRV_CBarMark>(trans, barMarkId, AcDb::kForWrite);
    bm->addViewDBX(krvGetObject<KRV_CRcBMView>(trans, viewId, AcDb::kForWrite));
    krvGetObject<KRV_CRcBMStVar>(trans, id, AcDb::kForWrite)->setBarMarkId(barMarkId);
    return id;
  }

  // The table open for read while the returned transaction manager lives.
  struct Open {
    explicit Open(AcDbDatabase* db, AcDbObjectId id) : trans(db), table(krvGetObject<KRV_CRcBMStVar>(trans, id, AcDb::kForRead)) {}
    KRV_VUVTransactionManager trans;
    const KRV_CRcBMStVar* table;
  };

  AcDbObjectId styleId;
  AcDbObjectId barMarkId;
};
