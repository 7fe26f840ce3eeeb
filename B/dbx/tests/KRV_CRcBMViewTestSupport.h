#pragma once
// Bending-shape views for tests: the view class registered for the test's
// life beside the barmark class, a drawing made the working database, a
// companion extension that records what views ask of it, and factories of
// views and barmarks.
#include "KRV_CBarMarkTestSupport.h"
#include "KRV_CRcBMView.h"

#include "KRV_CObjSetup.h"

#include "krvb_companion.h"

#include <memory>
#include <stdexcept>

struct BMViewClassScope {
  BMViewClassScope()
  {
    KRV_CRcBMView::rxInit();
    acrxBuildClassHierarchy();
  }
  ~BMViewClassScope()
  {
    deleteAcRxClass(KRV_CRcBMView::desc());
    KRV_CRcBMView::gpDesc = nullptr;
  }
  BMViewClassScope(const BMViewClassScope&) = delete;
  BMViewClassScope& operator=(const BMViewClassScope&) = delete;
};

class ViewCompanion : public KRV_CViewObject2ARX {
public:
  void assertRcParamWriteEnabled() override {}
  int onRcParamTextsRead() override { return 0; }
  int onRcParamTextsWrite() override { return 0; }

  bool fail = false;
  int erases = 0;
  int transforms = 0;
  int styleChanges = 0;
  AcDbIntArray movedGrips;
  CString commandState;
  AcDbObjectId defaultRcStyle;
  AcDbObjectId defaultMeshStyle;
  const KRV_CMeshStyle* initialMesh = nullptr;

  Acad::ErrorStatus subErase(KRV_CRcBMView*, Adesk::Boolean) override
  {
    ++erases;
    if (fail) throw std::runtime_error("erase");
    return Acad::eOk;
  }
  Acad::ErrorStatus subTransformBy(KRV_CRcBMView*, const AcGeMatrix3d&) override
  {
    ++transforms;
    return Acad::eOk;
  }
  Acad::ErrorStatus subMoveGripPointsAt(KRV_CRcBMView*, const AcDbIntArray& indices, const AcGeVector3d&,
                                        int) override
  {
    movedGrips = indices;
    return Acad::eInvalidInput;
  }
  AcDbObjectId getDefaultRcStyleId() override { return defaultRcStyle; }
  AcDbObjectId getDefaultMeshStyleId() override { return defaultMeshStyle; }
  const KRV_CMeshStyle* getInitialMeshStyleObj(const KRV_CRcBMView*) override { return initialMesh; }
  void rcStyleChanged(KRV_CRcBMView*, int) override { ++styleChanges; }
  CString getCommandState() override { return commandState; }
};

class BMViewDbTest : public BarMarkDbTest {
protected:
  void SetUp() override
  {
    BarMarkDbTest::SetUp();
    KRV_CObjSetup::rxInit();
    KRV_CViewObject::rxInit();
    viewScope = std::make_unique<BMViewClassScope>();
  }
  void TearDown() override
  {
    KRV_CViewObject::setProtExt(nullptr);
    KRV_CRcBMView::getStaticBMViewsCorrDim().clear();
    BarMarkDbTest::TearDown();
    viewScope.reset();
  }

  // A view of that kind through the points (x, y) of pts.
  static KRV_CRcBMView* newView(std::initializer_list<AcGePoint2d> pts,
                                KRV_CViewObject::ViewType type = KRV_CViewObject::kOrig_BM,
                                KRV_CRcBase* barMark = nullptr)
  {
    auto* view = new KRV_CRcBMView(barMark, type, AcGePoint3d(pts.begin()->x, pts.begin()->y, 0), 0.0,
                                   AcGeVector3d(1, 2, 0), 0);
    while (view->numVerts() > 0) view->removeVertexAt(0);
    unsigned int i = 0;
    for (const AcGePoint2d& p : pts) view->addVertexAt(i++, p);
    return view;
  }

  template <class T = KRV_CRcBMView>
  T* openObj(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode), Acad::eOk);
    return dynamic_cast<T*>(obj);
  }

  std::unique_ptr<BMViewClassScope> viewScope;
};
