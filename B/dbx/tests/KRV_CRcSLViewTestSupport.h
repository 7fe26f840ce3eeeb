/*
 * Gives laying-line view tests their fixture, a companion that counts calls, and functions that
 * write records field by field as older versions laid them out. A test for an old record calls
 * writeOldHead and then writeOldOwn with the same version on one filer, rewinds it and lets a view
 * read it. Both functions choose fields by comparing that version, so the order of their writes is
 * the format itself. The fixture registers the view class after the base is set up and drops it
 * after the base is torn down.
 */
#pragma once
// Laying-line views for tests: the view class registered for the test's
// life beside the barmark and bending-shape view classes, a companion that
// records what the views ask of it, and writers of older records.
#include "KRV_CRcBMViewTestSupport.h"
#include "KRV_CRcSLView.h"

#include "krvb_companion.h"

#include "filer/memorydwgfiler.h"

#include <memory>
#include <stdexcept>
#include <vector>

using SLViewClassScope = ClassScope<KRV_CRcSLView>;

// Calls are counted before a failure is thrown, so a test can see that the companion was asked
// even when it failed. Overriding one overload hides the base's others of the same name, which is
// why the using declarations at the end bring them back.
class SLCompanion : public ViewCompanion {
public:
  int layingErases = 0;
  int slTransforms = 0;
  int audits = 0;
  AcDbIntArray slMovedGrips;
  Acad::ErrorStatus subErase(KRV_CLayingBase*, Adesk::Boolean) override
  {
    ++layingErases;
    if (fail) throw std::runtime_error("erase");
    return Acad::eOk;
  }
  Acad::ErrorStatus subTransformBy(KRV_CRcSLView*, const AcGeMatrix3d&) override
  {
    ++slTransforms;
    if (fail) throw std::runtime_error("transform");
    return Acad::eOk;
  }
  Acad::ErrorStatus audit(KRV_CRcSLView*, AcDbAuditInfo*) override
  {
    ++audits;
    // A status other than eOk lets a test tell whether the companion's answer is passed on by the
    // view.
    return Acad::eInvalidInput;
  }
  Acad::ErrorStatus subMoveGripPointsAt(KRV_CRcSLView*, const AcDbIntArray& indices, const AcGeVector3d&,
                                        int) override
  {
    // Holds the indices of the latest call only; an earlier call's are overwritten.
    slMovedGrips = indices;
    return Acad::eInvalidInput;
  }
  using ViewCompanion::audit;
  using ViewCompanion::subErase;
  using ViewCompanion::subMoveGripPointsAt;
  using ViewCompanion::subTransformBy;
};

class SLViewDbTest : public BMViewDbTest {
protected:
  void SetUp() override
  {
    BMViewDbTest::SetUp();
    slScope = std::make_unique<SLViewClassScope>();
  }
  void TearDown() override
  {
    // These collections are static and would carry entries from one test into the next. They are
    // emptied while the test's database still exists.
    KRV_CRcSLView::clearConvertS2ToS1();
    KRV_CRcSLView::clearCalcDistTo1stBar();
    KRV_CRcSLView::clearCollected4Redraw();
    KRV_CLayingBase::getMissingDBR().clear();
    BMViewDbTest::TearDown();
    // Comes last, so the class stays registered while the base takes down the database and the
    // views in it.
    slScope.reset();
  }

  // A laying-line view through the points (x, y) of pts.
  static KRV_CRcSLView* newSL(std::initializer_list<AcGePoint2d> pts, const wchar_t* label = L"",
                              KRV_CRcEnums::LayingType type = KRV_CRcEnums::kLT_BV1)
  {
    // The first point is also the insertion point, so pts must not be empty. The constructor's own
    // vertices are then replaced by pts. The caller gets a view that is in no database yet and has
    // to append or delete it.
    auto* view = new KRV_CRcSLView(KRV_CViewObject::kOrig_SL, AcGePoint3d(pts.begin()->x, pts.begin()->y, 0), 0.0,
                                   nullptr, KRV_CNBEnums::kNoBlock, 12.0, 2, L"B500B", label, L"text", type);
    while (view->numVerts() > 0) view->removeVertexAt(0);
    unsigned int i = 0;
    for (const AcGePoint2d& p : pts) view->addVertexAt(i++, p);
    return view;
  }

  std::unique_ptr<SLViewClassScope> slScope;
};

namespace sltest {

// The head of a laying-line view record as an older drawing holds it: the
// view-object block (no end markers) and, from version 200, the tree.
inline void writeOldHead(plat::MemoryDwgFiler& f, const AcDbPolyline& pline, Adesk::Int32 version,
                         const std::vector<AcDbObjectId>& children = {})
{
  // The qualified call writes only the polyline's part, even when pline is itself a derived view
  // with more fields.
  pline.AcDbPolyline::dwgOutFields(&f);
  f.writeInt32(version);
  f.writePoint3d(AcGePoint3d(1, 2, 0));
  f.writeDouble(0.5);
  f.writeDouble(0.0);
  if (version < 200) f.writeSoftPointerId(AcDbObjectId::kNull);
  f.writeInt32(KRV_CViewObject::kOrig_SL);
  f.writeDouble(1.0);
  if (version < 800) {
    // A vector follows each flag after version 601, but before that only a flag that is set.
    // Version 300 thus gets five flags and one vector, version 700 six of each.
    for (int i = 0; i < (version < 400 ? 5 : 6); ++i) {
      f.writeBoolean(i == 0);
      if (i == 0 || version > 601) f.writeVector3d(AcGeVector3d());
    }
  } else {
    KRV_CVpDepData<KRV_CTextBlockVecs> map;
    // Asking for the null id creates the entry, so the map is written with one default element and
    // not empty.
    map.get(AcDbObjectId::kNull);
    map.dwgOutFields(&f, nullptr);
  }
  if (version < 200) f.writeHardPointerId(AcDbObjectId::kNull);
  f.writeInt32(0);
  if (version >= 800) f.writeInt32(0);
  char reserved = 0;
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
  if (version < 200) return;
  f.writeSoftPointerId(AcDbObjectId::kNull);
  // The number of children is written twice ahead of the ids: for two children the items are 2, 2
  // and then both ids.
  f.writeInt32(static_cast<Adesk::Int32>(children.size()));
  f.writeInt32(static_cast<Adesk::Int32>(children.size()));
  for (const AcDbObjectId& id : children) f.writeSoftPointerId(id);
  f.writeBChunk(ads_binary{1, &reserved});
  f.writeInt32(48664173);
}

// The 32 bytes of the chunk: old laying angle 0.25, turned tables, the
// formwork middle alignment 2 and the leader alignment.
inline std::vector<char> oldChunk()
{
  // The values sit at fixed offsets: the angle at 0, the turn at 8, the formwork alignment at 16
  // and the leader alignment at 24. The bytes between and after them stay zero.
  std::vector<char> bytes(32, 0);
  const double angle = 0.25;
  const Adesk::Int32 turn = 1, midFw = 2, tbAlign = 1;
  std::memcpy(bytes.data(), &angle, 8);
  std::memcpy(bytes.data() + 8, &turn, 4);
  std::memcpy(bytes.data() + 16, &midFw, 4);
  std::memcpy(bytes.data() + 24, &tbAlign, 4);
  return bytes;
}

// What an older record holds after the head, by version. DWG records of
// versions 1100 to 1103 hold no additional label text.
struct OldFields {
  Adesk::Int32 layingType = 0;
  Adesk::Int16 lenFromVertex = 3;
  const wchar_t* stage = L"NEW";
};

// The version is not written here but stands in the head, so v has to be the one given to
// writeOldHead, or the reader will expect other fields.
inline void writeOldOwn(plat::MemoryDwgFiler& f, Adesk::Int32 v, const OldFields& in = OldFields())
{
  f.writeInt32(1);
  f.writeVector3d(AcGeVector3d(1, 2, 0));
  if (v >= 800) {
    KRV_CVpDepData<KRV_CSLSoBData> map;
    // From version 800 the angle is kept by viewport, here under the null id; older records hold
    // the same 0.5 as a single number.
    map.get(AcDbObjectId::kNull).setAngle4Block(0.5);
    map.dwgOutFields(&f, nullptr);
  } else {
    f.writeDouble(0.5);
  }
  if (v >= 200) {
    f.writeDouble(16.0);
    f.writeInt32(3);
    f.writeString(L"B500A");
    f.writeString(L"9");
    // Version 1099 writes this text, 1100 to 1103 leave it out, and 1104 has it again.
    if (v >= 500 && (v < 1100 || v > 1103)) f.writeString(L"add");
    f.writeString(L"txt");
    f.writeInt32(in.layingType);
    f.writeBoolean(0);
    if (v >= 300) f.writeBoolean(1);
    // A later field can stand between older ones: this one, from version 1200, comes before a
    // vector that records have had since 300. The checks follow the order of the record, not of
    // the versions.
    if (v >= 1200) f.writeInt32(2);
    if (v >= 300) f.writeVector3d(AcGeVector3d(0, 1, 0));
    if (v >= 400) f.writeBoolean(1);
    f.writeSoftPointerId(AcDbObjectId::kNull);
    f.writeHardPointerId(AcDbObjectId::kNull);
  }
  if (v >= 300) {
    f.writeSoftPointerId(AcDbObjectId::kNull);
    f.writeDouble(25.0);
    f.writeBoolean(0);
    f.writeString(in.stage);
    if (v >= 301) f.writeDouble(40.0);
  }
  if (v >= 400) {
    f.writeBoolean(1);
    f.writeInt16(2);
    f.writeInt16(3);
    f.writeBoolean(1);
  }
  if (v >= 701) {
    f.writeBoolean(0);
    f.writeBoolean(0);
  }
  if (v >= 802) f.writeBoolean(0);
  if (v >= 900) f.writeBoolean(0);
  if (v >= 600) f.writeInt16(in.lenFromVertex);
  if (v >= 1104) f.writeInt32(5);
  if (v >= 700) f.writeInt32(777);
  if (v >= 900) f.writeInt32(0);
  std::vector<char> chunk = oldChunk();
  f.writeBChunk(ads_binary{32, chunk.data()});
  f.writeInt32(48664173);
}

}  // namespace sltest
