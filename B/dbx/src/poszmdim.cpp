#include "KRV_CPosZMDim.h"

#include "nbdrawmb_filing.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

namespace {

// The part kind travels only with copies and undo.
bool keepsPartKind(const AcDbDwgFiler* filer)
{
  return filer->filerType() == AcDb::kCopyFiler || filer->filerType() == AcDb::kUndoFiler;
}

}  // namespace

Acad::ErrorStatus KRV_CPosZMDim::dwgInFields(AcDbDwgFiler* filer, long /*version*/)
{
  KRV_LABEL_CHECK(filer->readDouble(&m_DimLineDist));
  KRV_LABEL_CHECK(filer->readVector3d(&m_TextOffset));
  if (keepsPartKind(filer)) {
    Adesk::Int32 kind = m_PartKind;
    KRV_LABEL_CHECK(filer->readInt32(&kind));
    m_PartKind = kind;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosZMDim::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_LABEL_CHECK(filer->writeDouble(m_DimLineDist));
  KRV_LABEL_CHECK(filer->writeVector3d(m_TextOffset));
  if (keepsPartKind(filer)) KRV_LABEL_CHECK(filer->writeInt32(m_PartKind));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosZMDim::dxfInFields(AcDbDxfFiler* filer, long /*version*/)
{
  krv::reinf::DxfItems items(filer, krv::reinf::kSrcLabelRecords);
  items.real(m_DimLineDist, AcDb::kDxfReal, __LINE__);
  items.vector(m_TextOffset, AcDb::kDxfNormalX, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosZMDim::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_LABEL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_DimLineDist));
  KRV_LABEL_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_TextOffset));
  return filer->filerStatus();
}
