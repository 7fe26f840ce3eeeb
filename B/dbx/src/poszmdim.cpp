/*
 * Reads and writes a dimension line distance and a text offset in DWG and DXF, in the same order
 * both ways. Copy and undo filers also carry the part kind after these two; both DWG methods ask
 * keepsPartKind, so a stream is read back in the layout it was written in. DXF has no part kind,
 * and reading it leaves that member as it was. Each method returns the status of the filer.
 */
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

// The lines the record's checks report.
struct Lines {
  int dist, offset;
};
constexpr Lines kDwgIn{520, 521};
constexpr Lines kDwgOut{541, 542};
constexpr Lines kDxfIn{564, 568};
constexpr Lines kDxfOut{585, 586};
constexpr int kDwgInKindLine = 525;
constexpr int kDwgOutKindLine = 546;

}  // namespace

Acad::ErrorStatus KRV_CPosZMDim::dwgInFields(AcDbDwgFiler* filer, long /*version*/)
{
  KRV_LABEL_CHECK(filer->readDouble(&m_DimLineDist), kDwgIn.dist);
  KRV_LABEL_CHECK(filer->readVector3d(&m_TextOffset), kDwgIn.offset);
  // Must be the same condition as in dwgOutFields; otherwise the reader would take the next item
  // of the stream for the kind, or leave the kind unread.
  if (keepsPartKind(filer)) {
    // Starts from the present kind, so a read that delivers nothing changes nothing.
    Adesk::Int32 kind = m_PartKind;
    KRV_LABEL_CHECK(filer->readInt32(&kind), kDwgInKindLine);
    m_PartKind = kind;
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosZMDim::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_LABEL_CHECK(filer->writeDouble(m_DimLineDist), kDwgOut.dist);
  KRV_LABEL_CHECK(filer->writeVector3d(m_TextOffset), kDwgOut.offset);
  if (keepsPartKind(filer)) KRV_LABEL_CHECK(filer->writeInt32(m_PartKind), kDwgOutKindLine);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosZMDim::dxfInFields(AcDbDxfFiler* filer, long /*version*/)
{
  krv::reinf::DxfItems items(filer, krv::reinf::kSrcLabelRecords);
  items.real(m_DimLineDist, AcDb::kDxfReal, kDxfIn.dist);
  items.vector(m_TextOffset, AcDb::kDxfNormalX, kDxfIn.offset);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPosZMDim::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_LABEL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_DimLineDist), kDxfOut.dist);
  KRV_LABEL_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_TextOffset), kDxfOut.offset);
  return filer->filerStatus();
}
