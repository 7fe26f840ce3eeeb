#pragma once
// Views for tests: a concrete view that files the view-object block
// followed by one field of its own, the same view seen as a view of a named
// kind (its runtime class is registered under that name while a
// NamedViewClass lives), and a drawing whose classes know them.
#include "KRV_CRcBaseTestSupport.h"
#include "KRV_CViewObject.h"

#include "KRV_CObjSetup.h"

#include "filer/resbuf.h"
#include "rx/rxdict.h"
#include "gi/gidraw.h"
#include "ge/gepoly3d.h"
#include "gi/gigeometry.h"
#include "gi/gitextstyle.h"
#include "gi/gitraits.h"

#include <string>
#include <vector>

class TestView : public KRV_CViewObject {
public:
  ACRX_DECLARE_MEMBERS(TestView);
  using KRV_CViewObject::KRV_CViewObject;
  TestView() = default;

  Adesk::Int32 own = 0;   // the view's own field, after the block
  long versionRead = -1;  // what the block reader handed back
  bool ownRead = false;   // the reader went on past the block
  AcDbObjectId styleId;
  int styleIdSet = 0;

  // Raw access to the block's members.
  char reserved() const { return m_Reserved; }
  KRV_CRcBase* rcBase() const { return m_pRcBase; }
  const AcDbObjectId& origViewId() const { return m_OrigViewId; }
  void setReserved(char value) { m_Reserved = value; }
  void setAngles(double angle, double anglePoly)
  {
    m_Angle = angle;
    m_AnglePoly = anglePoly;
  }
  void setKindRaw(int kind) { m_KindOfBlock = static_cast<KRV_CNBEnums::KindOfBlock>(kind); }
  void setTransformRaw(int value) { m_TransformYourself = value; }
  void setInsert(const AcGePoint3d& pt) { m_ptInsert = pt; }
  void setViewType(ViewType type) { m_ViewType = type; }
  using KRV_CViewObject::getRcEnumComment;
  using KRV_CViewObject::getRcEnumDist;
  using KRV_CViewObject::getRcEnumMult;
  using KRV_CViewObject::getRcEnumNrDiam;
  using KRV_CViewObject::getRcEnumText;

  int draws = 0;                // commonDraw calls
  int worldDrawActiveSeen = -1;  // the world-draw flag while drawing
  int baseAnswer = -1;           // what commonDrawBase answered
  bool callBase = false;         // commonDraw starts with commonDrawBase
  bool drawsItself = false;      // commonDraw draws the vertices as one line
  const wchar_t* text = nullptr;  // and then this text, 1 high, at the first vertex
  void commonDraw(AcGiCommonDraw* draw) override
  {
    ++draws;
    worldDrawActiveSeen = m_WorldDrawActive;
    if (callBase) baseAnswer = commonDrawBase(draw);
    if (!drawsItself) return;
    std::vector<AcGePoint3d> pts(numVerts());
    for (unsigned int i = 0; i < numVerts(); ++i) AcDbPolyline::getPointAt(i, pts[i]);
    draw->subEntityTraits().setSelectionMarker(1);
    draw->rawGeometry()->polyline(numVerts(), pts.data());
    if (text) draw->rawGeometry()->text(pts[0], normal(), AcGeVector3d::kXAxis, text, -1, Adesk::kFalse, textStyle());
  }
  static AcGiTextStyle textStyle()
  {
    AcGiTextStyle style;
    style.setTextSize(1.0);
    return style;
  }
  // A bending-shape view may be a 3D bar.
  int is3DBar = 0;
  AcGePolyline3d bar3d;
  int isA3DBar() const override { return is3DBar; }
  const AcGePolyline3d& get3DBarData() const override { return is3DBar ? bar3d : KRV_CViewObject::get3DBarData(); }
  void subViewportDraw(AcGiViewportDraw* draw) override { commonDraw(draw); }
  int selectionMarker() const { return m_SelectionMarker; }
  void setSelectionMarker(int marker) { m_SelectionMarker = marker; }
  KRV_CBarMark* getBarMarkNc() override { return nullptr; }
  const KRV_CBarMark* getBarMark() const override { return nullptr; }
  int getChildIndex() const override { return 0; }
  double getDiameter() const override { return 0.0; }
  int getSoCId() const override { return -1; }
  const CString& getLabel() const override { return m_label; }
  CString getAddLabelText() const override { return CString(); }
  const AcDbObjectId& getRcStyleId() const override { return styleId; }
  const KRV_CRcStyle* getRcStyle() const override { return nullptr; }
  KRV_CRcStyle* getRcStyleNc() override { return nullptr; }
  AcGePoint3d getPt4TextBlock() override { return m_ptInsert; }
  void setSoCId(int, int) override {}
  void setRcStyle(const CString&) override {}
  void setRcStyleId(const AcDbObjectId& id) override
  {
    styleId = id;
    ++styleIdSet;
  }

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override
  {
    const Acad::ErrorStatus es = dwgOutFieldsVO(filer);
    if (es != Acad::eOk) return es;
    filer->writeInt32(own);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override
  {
    ownRead = false;
    const Acad::ErrorStatus es = dwgInFieldsVO(filer, versionRead);
    if (es != Acad::eOk) return es;
    filer->readInt32(&own);
    ownRead = true;
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override
  {
    const Acad::ErrorStatus es = dxfOutFieldsVO(filer, L"TestView");
    if (es != Acad::eOk) return es;
    filer->writeInt32(AcDb::kDxfInt32, own);
    return filer->filerStatus();
  }
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override
  {
    ownRead = false;
    const Acad::ErrorStatus es = dxfInFieldsVO(filer, L"TestView", versionRead);
    if (es != Acad::eOk) return es;
    resbuf rb{};
    filer->readResBuf(&rb);
    own = rb.resval.rlong;
    ownRead = true;
    return filer->filerStatus();
  }

private:
  CString m_label;
};

// The same view as a view of the kind named by the live NamedViewClass.
class NamedView : public TestView {
public:
  using TestView::TestView;
  static AcRxClass* s_desc;
  AcRxClass* isA() const override { return s_desc ? s_desc : TestView::desc(); }
};

// Scopes nest: the class a scope takes the name from (the module's own
// class of that name, or an outer scope's) gets the name back when the
// scope ends, and so does the kind an outer scope gave NamedView.
struct NamedViewClass {
  explicit NamedViewClass(const wchar_t* name)
      : m_name(name), m_displaced(AcRxClass::cast(acrxClassDictionary->at(name))), m_outer(NamedView::s_desc)
  {
    m_mine = newAcRxClass(name, L"KRV_CViewObject");
    NamedView::s_desc = m_mine;
  }
  ~NamedViewClass()
  {
    // The displaced class is found by name again before this one goes, so
    // that classes registered below the name stay with it.
    if (m_displaced) {
      acrxClassDictionary->atPut(m_name.c_str(), m_displaced);
      acrxBuildClassHierarchy();
    }
    deleteAcRxClass(m_mine);
    NamedView::s_desc = m_outer;
  }
  NamedViewClass(const NamedViewClass&) = delete;
  NamedViewClass& operator=(const NamedViewClass&) = delete;

private:
  std::wstring m_name;
  AcRxClass* m_displaced;
  AcRxClass* m_outer;
  AcRxClass* m_mine = nullptr;
};

class ViewDbTest : public RcBaseDbTest {
protected:
  void SetUp() override
  {
    RcBaseDbTest::SetUp();
    // New views look up the drawing's scale, which makes its setup object.
    KRV_CObjSetup::rxInit();
    KRV_CViewObject::rxInit();
    TestView::rxInit();
    acrxBuildClassHierarchy();
  }

  template <class T = TestView>
  T* openView(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite)
  {
    AcDbObject* obj = nullptr;
    EXPECT_EQ(acdbOpenAcDbObject(obj, id, mode), Acad::eOk);
    return dynamic_cast<T*>(obj);
  }
};
