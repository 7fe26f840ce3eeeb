#pragma once
// Bending-shape views for tests: the view class registered for the test's
// life beside the barmark class, a drawing made the working database, a
// companion extension that records what views ask of it, factories of
// views and barmarks, and a reinforcement style of the drawing.
#include "KRV_CBarMarkTestSupport.h"
#include "KRV_CRcBMView.h"

#include "KRV_CObjSetup.h"
#include "KRV_CRcStyle.h"
#include "KRV_CStyleSub.h"

#include "krvb_companion.h"

#include "KRV_CEndMarker.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CTextBlockVecs.h"

#include "db/dbdict.h"
#include "filer/gedwgio.h"
#include "filer/memorydwgfiler.h"

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using BMViewClassScope = ClassScope<KRV_CRcBMView>;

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
  AcDbObjectId getDefaultRcStyle() override { return defaultRcStyle; }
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

namespace bmviewtest {

// The reinforcement style "STD" added to the drawing's style dictionary,
// its lines of these kinds continuous and of these sizes, `edit` given it
// before it is added; its id. Its class and the recording draws views are
// drawn into are registered.
inline AcDbObjectId addRcStyle(AcDbDatabase* db,
                               std::initializer_list<std::pair<KRV_CRcEnums::LineName, double>> sizes = {},
                               const std::function<void(KRV_CRcStyle&)>& edit = nullptr)
{
  KRV_CGiWorldDraw::rxInit();
  KRV_CGiViewportDraw::rxInit();
  KRV_CRcStyle::rxInit();
  AcDbDictionary* nod = nullptr;
  EXPECT_EQ(db->getNamedObjectsDictionary(nod, AcDb::kForWrite), Acad::eOk);
  if (!nod) return AcDbObjectId::kNull;
  auto* dict = new AcDbDictionary();
  AcDbObjectId dictId;
  nod->setAt(kKrvRcStyleDict, dict, dictId);
  auto* style = new KRV_CRcStyle();
  for (const auto& [kind, size] : sizes) {
    KRV_CStyleLine line;
    line.m_Linetype = L"Continuous";
    line.m_Length = size;
    style->setRcLine(kind, line);
  }
  if (edit) edit(*style);
  AcDbObjectId styleId;
  dict->setAt(L"STD", style, styleId);
  style->close();
  dict->close();
  nod->close();
  return styleId;
}

const AcGeVector3d kLabel(4, 5, 0);

// The view-object block of a bending-shape view as an older drawing holds
// it, before the view's own fields.
inline void writeOldBlock(plat::MemoryDwgFiler& f, const AcDbPolyline& pline, Adesk::Int32 version, KRV_CViewObject::ViewType type,
                   const AcDbObjectId& oldBarMark = AcDbObjectId::kNull)
{
  pline.AcDbPolyline::dwgOutFields(&f);
  f.writeInt32(version);
  f.writePoint3d(AcGePoint3d(1, 2, 0));
  f.writeDouble(0.5);
  f.writeDouble(0.0);
  if (version < 200) f.writeSoftPointerId(oldBarMark);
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
  if (version >= 900) KRV_CEndMarker().dwgOutFields(&f);
  char reserved = 0;
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
}

// The own fields of an older record, by version; the dimensions' offsets,
// the second hidden where the record can say so.
inline void writeOldOwn(plat::MemoryDwgFiler& f, Adesk::Int32 v, const AcDbObjectId& barMark,
                        const std::vector<AcGeVector3d>& dims = {AcGeVector3d(1, 1, 0), AcGeVector3d(2, 2, 0)})
{
  if (v >= 800) {
    KRV_CVpDepData<KRV_CBMViewData> map;
    map.get(AcDbObjectId::kNull).setVecToBlock(kLabel);
    map.dwgOutFields(&f, nullptr);
  } else {
    f.writeVector3d(kLabel);
  }
  f.writeInt32(static_cast<Adesk::Int32>(dims.size()));
  for (const AcGeVector3d& dim : dims) f.writeVector3d(dim);
  if (v >= 119)
    for (size_t i = 0; i < dims.size(); ++i) f.writeBoolean(i == 1 ? 0 : 1);
  if (v >= 102) f.writeBoolean(1);
  if (v >= 102 && v <= 105) f.writeVector3d(AcGeVector3d(9, 9, 9));
  if (v >= 200) {
    f.writeSoftPointerId(barMark);
    f.writeHardPointerId(AcDbObjectId::kNull);
  }
  if (v >= 300) f.writeSoftPointerId(AcDbObjectId::kNull);
  if (v >= 400) {
    f.writeDouble(3.0);
    if (v < 900) {
      KRV_CEndMarker marker;
      marker.setEndMarkerExist(1, 1);
      marker.dwgOutFields(&f);
    }
    f.writeInt16(1);
    f.writeInt16(2);
    f.writeDouble(0.1);
    f.writeDouble(0.2);
    f.writeBoolean(1);
  }
  if (v >= 700) {
    f.writeInt32(1);
    AcGeDwgIO::outFields(&f, AcGePolyline3d());
  }
  if (v >= 703) f.writeBoolean(1);
  if (v >= 900) {
    f.writeString(L"NEW");
    f.writeInt16(3);
    f.writeInt32(1000);
  }
  if (v >= 1102) KRV_CBarEndDefAcad().dwgOutFields(&f);
  Adesk::Int32 follow = 1;
  f.writeBChunk(ads_binary{4, reinterpret_cast<char*>(&follow)});
  f.writeInt32(48664173);
  f.rewind();
}

}  // namespace bmviewtest
