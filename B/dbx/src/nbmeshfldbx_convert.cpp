// Mesh fields of the bar-extract view of old drawings turn into barmarks:
// the extract record gives the bar, the first placed mesh its label and
// length, the field its outline, placement, layer and style.
#include "KRV_CAcMeshField.h"

#include "KRV_CBarEndDef.h"
#include "KRV_CBarMark.h"
#include "KRV_CMeshPlaced.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CPM.h"
#include "KRV_CRcBMView.h"

#include "KRV_CSimpleDocLockDBX.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvpolyline.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "ge/gemat3d.h"

#include <stdexcept>

namespace {

constexpr const char* kSrcMeshFieldFile = "meshflvrdbx";

void statusCheck(Acad::ErrorStatus status, int line) { krv::base::statusCheck(status, kSrcMeshFieldFile, line); }

// The new entity, appended (and closed) by krv_AddToDatabaseDbx, open for
// write again for the rest of the conversion.
template <class T>
T* addAndReopen(KRV_VUVTransactionManager& trans, T* entity, const AcDbObjectId& block)
{
  AcDbObjectId id;
  // Until it is added the entity belongs to this function, so a failure deletes it before the
  // throw that ends the conversion.
  if (!krv_AddToDatabaseDbx(entity, id, block)) {
    delete entity;
    throw std::runtime_error("entity not added");
  }
  AcDbObject* reopened = nullptr;
  statusCheck(trans.getObject(reopened, id, AcDb::kForWrite, false, true), __LINE__);
  // Callers go on using their own pointer, so the reopened object must be that very one.
  if (reopened != entity) throw std::runtime_error("entity not open");
  return entity;
}

}  // namespace

// The conversion uses the extract data, the first mesh of the first row and the owner without
// testing them, so this has to be true before convertToSteelbar() is called. The order of the
// tests matters: the array must be known to hold a row before [0] is used.
bool KRV_CAcMeshField::convertibleToSteelbar() const
{
  return m_pExtractAdds && !m_MeshRowArray.empty() && m_MeshRowArray[0].getSize() > 0 &&
         m_MeshRowArray[0].getMeshPlacedArray()[0] && !ownerId().isNull();
}

// Adds the barmark, then its views, and erases the field last. A step that throws jumps to the
// catch and skips the rest, the erasure included.
void KRV_CAcMeshField::convertToSteelbar()
{
  // Stands outside the try block, so it lives until the function returns, also when an exception
  // is caught.
  const KRV_CDisableUndoRecording noUndo(true);
  try {
    KRV_VUVTransactionManager trans(database());
    const KRV_CMeshPlaced& placed = (*this)[0][0];
    const KRV_CExtractAdds& extract = *m_pExtractAdds;
    const KRV_CBarEndDefAcad barEnds;
    KRV_CBarMark* barMark =
        new KRV_CBarMark(extract, extract, barEnds, 0.0, m_Mesh.getMaterial(), CString(), 0, KRV_CNBEnums::kNoBlock,
                         nullptr, m_BSdbr, krv::reinf::kUnsetValue);
    addAndReopen(trans, barMark, ownerId());

    KRV_CRcBMView* view =
        new KRV_CRcBMView(barMark, KRV_CViewObject::kOrig_BM, AcGePoint3d(0.0, 0.0, 0.0), 0.0, AcGeVector3d(), 0);
    view->setNmCorrect(m_nmCorrection);
    statusCheck(krv_copyPoly(*this, *view), __LINE__);
    addAndReopen(trans, view, ownerId());
    barMark->addViewDBX(view);

    statusCheck(barMark->setLayer(layerId(), Adesk::kTrue, false), __LINE__);
    // The suffix is dropped because the direction is stored separately by the next call: "M1-BT"
    // with getIsLong() false becomes "M1" and not long.
    barMark->setSMTypeDBX(getNakedType());
    barMark->setSMLongDBX(extract.getIsLong());
    // A long extract takes the width of the placed mesh: at 600 long and 215 wide the value is
    // 215, otherwise 600.
    barMark->setSMLength(extract.getIsLong() ? placed.getRealWidth() : placed.getRealLength());
    barMark->setLabel(placed.getLabel());

    statusCheck(view->setLayer(layerId(), Adesk::kTrue, false), __LINE__);
    const KRV_CMeshStyle* style = getMS();
    view->setRcStyleId(style ? style->objectId() : AcDbObjectId::kNull);
    AcGePoint3d start(0.0, 0.0, 0.0);
    statusCheck(view->getStartPoint(start), __LINE__);
    const AcDbObjectId key = KRV_CVpDepData<KRV_CMeshRwPlData>::actualKey(nullptr);
    const KRV_CMeshRwPlData& label = placed.getPlData(nullptr);
    const double angle = label.getLocationAngle();
    view->initGeoVO(&start, &angle, nullptr, &angle);
    view->setNmCorrect(m_nmCorrection);
    // The offset runs from the start of the outline to the insertion point: start (2,1,0) and
    // insertion (10,5,0) give (8,4,0).
    view->getBMViewDataIdNc(key).setVecToBlock(m_PtInsert - start);
    view->setSMMBView(label.getMBView());

    if (extract.getShowExtrFW()) convertToSteelbarFW(barMark);
    // The position manager serves the working drawing, so a barmark in another database is not
    // entered.
    if (barMark->database() == acdbHostApplicationServices()->workingDatabase()) krv_getPM()->add(barMark);
    statusCheck(erase(Adesk::kTrue), __LINE__);
  } catch (...) {
    // What was added stays; the field stays as it is.
  }
}

// Adds the formwork view as a further view of the same barmark. It runs inside the try block of
// convertToSteelbar(), so a throw here also keeps the field from being erased.
void KRV_CAcMeshField::convertToSteelbarFW(KRV_CBarMark* barMark) const
{
  KRV_VUVTransactionManager trans(database());
  const KRV_CMeshPlaced& placed = (*this)[0][0];
  KRV_CRcBMView* view =
      new KRV_CRcBMView(barMark, KRV_CViewObject::kFormwork_BM, AcGePoint3d(0.0, 0.0, 0.0), 0.0, AcGeVector3d(), 0);
  statusCheck(krv_copyPoly(*this, *view), __LINE__);
  // The move is scaled by the correction: a vector of (0,50,0) with m_nmCorrection 2 shifts the
  // outline by 100 in Y. It comes before getStartPoint, so the view is placed at the moved start.
  statusCheck(view->transformByAsPolyline(AcGeMatrix3d::translation(m_pExtractAdds->getTransVector() * m_nmCorrection)),
              __LINE__);
  view->setNmCorrect(m_nmCorrection);
  addAndReopen(trans, view, ownerId());
  barMark->addViewDBX(view);
  statusCheck(view->setLayer(layerId(), Adesk::kTrue, false), __LINE__);
  const KRV_CMeshStyle* style = getMS();
  view->setRcStyleId(style ? style->objectId() : AcDbObjectId::kNull);
  AcGePoint3d start(0.0, 0.0, 0.0);
  statusCheck(view->getStartPoint(start), __LINE__);
  const KRV_CMeshRwPlData& label = placed.getPlData(nullptr);
  const double angle = label.getLocationAngle();
  view->initGeoVO(&start, &angle, nullptr, &angle);
  view->setNmCorrect(m_nmCorrection);
}
