#pragma once
// Laying trees for tests: the three laying views registered for a test, a
// drawing that holds them, and the heads of older records (view-object
// block and tree) written by hand.
#include "KRV_CRcBMViewTestSupport.h"
#include "RcParamTestSupport.h"

#include "KRV_CRcSBView.h"
#include "KRV_CRcSLView.h"
#include "KRV_CRcSoBView.h"

#include "krvrxuti_dbx.h"

#include "filer/memorydwgfiler.h"
#include "filer/memorydxffiler.h"

#include <initializer_list>
#include <memory>
#include <vector>

using LayingViewClassScope = ClassScope<KRV_CRcSLView, KRV_CRcSoBView, KRV_CRcSBView>;

class LayingViewDbTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    scope = std::make_unique<LayingViewClassScope>();
  }
  void TearDown() override
  {
    KRV_CRcSBView::getOldSpirals().clear();
    BMViewDbTest::TearDown();
    scope.reset();
  }

  template <class T>
  T* openView(AcDbObjectId id, AcDb::OpenMode mode = AcDb::kForWrite)
  {
    return openObj<T>(id, mode);
  }

  // Gives the polyline exactly these vertices.
  static void setVertices(AcDbPolyline& pline, std::initializer_list<AcGePoint3d> pts)
  {
    while (pline.numVerts() > 0) pline.removeVertexAt(0);
    unsigned int i = 0;
    for (const AcGePoint3d& p : pts) pline.addVertexAt(i++, AcGePoint2d(p.x, p.y));
  }

  // A laying-line view of that laying type in model space.
  AcDbObjectId addLineView(KRV_CRcEnums::LayingType type, AcDbObjectId barMark = AcDbObjectId::kNull)
  {
    auto* view = new KRV_CRcSLView(KRV_CViewObject::kOrig_SL, AcGePoint3d(0, 0, 0), 0.0, nullptr,
                                   KRV_CNBEnums::kNoBlock, 12.0, 1, CString(L"500S"), CString(L"L1"), CString(),
                                   type);
    view->setParentIdDBX(barMark);
    return append(view);
  }
  // A set-of-bars view below the laying-line view, listed as its child.
  AcDbObjectId addSetOfBars(AcDbObjectId lineView, std::initializer_list<AcGePoint3d> pts = {})
  {
    auto* view = new KRV_CRcSoBView(KRV_CViewObject::kOrig_SoB, AcGePoint3d(0, 0, 0));
    if (pts.size()) setVertices(*view, pts);
    view->setParentIdDBX(lineView);
    const AcDbObjectId id = append(view);
    addChild(lineView, id);
    return id;
  }
  // A single-bar view below the set-of-bars view, listed as its child.
  AcDbObjectId addSingleBar(AcDbObjectId setOfBars, std::initializer_list<AcGePoint3d> pts = {})
  {
    auto* view = new KRV_CRcSBView(KRV_CViewObject::kOrig_SB, AcGePoint3d(0, 0, 0));
    if (pts.size()) setVertices(*view, pts);
    view->setParentIdDBX(setOfBars);
    const AcDbObjectId id = append(view);
    if (!setOfBars.isNull()) addChild(setOfBars, id);
    return id;
  }
  void addChild(AcDbObjectId parent, AcDbObjectId child)
  {
    KRV_CLayingBase* view = openView<KRV_CLayingBase>(parent);
    ASSERT_NE(view, nullptr);
    view->getChildIdListNc().append(child);
    view->close();
  }

  std::unique_ptr<LayingViewClassScope> scope;
};

namespace layingtest {

// The head of an older laying-view record: the view-object block of that
// version and, from version 200 on, the tree with the parent and no child.
// Set-of-bars views file no end markers in their block, single-bar views do.
inline void writeOldHead(plat::MemoryDwgFiler& f, const AcDbPolyline& pline, Adesk::Int32 version,
                         KRV_CViewObject::ViewType type, bool endMarker,
                         const AcDbObjectId& parent = AcDbObjectId::kNull)
{
  pline.AcDbPolyline::dwgOutFields(&f);
  f.writeInt32(version);
  f.writePoint3d(AcGePoint3d(1, 2, 0));
  f.writeDouble(0.5);
  f.writeDouble(0.0);
  if (version < 200) f.writeSoftPointerId(AcDbObjectId::kNull);
  f.writeInt32(type);
  f.writeDouble(1.0);
  if (version < 800) {
    for (int i = 0; i < (version < 400 ? 5 : 6); ++i) {
      f.writeBoolean(i == 0);
      if (i == 0 || version > 601) f.writeVector3d(AcGeVector3d());
    }
  } else {
    KRV_CVpDepData<KRV_CTextBlockVecs> map;
    map.get(AcDbObjectId::kNull);
    map.dwgOutFields(&f, nullptr);
  }
  if (version < 200) f.writeHardPointerId(AcDbObjectId::kNull);
  f.writeInt32(0);
  if (version >= 800) f.writeInt32(0);
  if (version >= 900 && endMarker) KRV_CEndMarker().dwgOutFields(&f);
  char blockReserved = 0;
  f.writeBChunk(ads_binary{1, &blockReserved});
  f.writeInt32(48664173);
  if (version < 200) return;
  f.writeSoftPointerId(parent);
  f.writeInt32(0);
  f.writeInt32(0);
  char reserved = 0;
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
}

// The views with their record heads open to tests.
struct SoBProbe : KRV_CRcSoBView {
  using KRV_CRcSoBView::KRV_CRcSoBView;
  using KRV_CLayingBase::dwgOutFieldsRc;
  using KRV_CLayingBase::dxfOutFieldsRc;
};
struct SBProbe : KRV_CRcSBView {
  using KRV_CRcSBView::KRV_CRcSBView;
  using KRV_CLayingBase::dwgOutFieldsRc;
  using KRV_CLayingBase::dxfOutFieldsRc;
};

// Where the view's own fields start: the size of the head in a DWG filer,
// the number of head items in a DXF filer.
template <class Probe>
std::size_t dwgHeadSize(const Probe& view)
{
  plat::MemoryDwgFiler head(AcDb::kFileFiler);
  view.dwgOutFieldsRc(&head);
  return static_cast<std::size_t>(head.tell());
}
template <class Probe>
std::size_t dxfHeadItems(const Probe& view, const wchar_t* marker)
{
  plat::MemoryDxfFiler head(AcDb::kFileFiler);
  view.dxfOutFieldsRc(&head, marker);
  return head.items().size();
}

// The first item after the laying-base part of a laying view's DXF record:
// the part ends with the second closing value.
inline std::size_t ownItemsStart(const std::vector<plat::DxfItem>& items)
{
  int closings = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].code == 90 && items[i].value.integer == 48664173 && ++closings == 2) return i + 1;
  return items.size();
}

}  // namespace layingtest
