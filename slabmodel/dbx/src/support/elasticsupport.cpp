// Elastic supports of structural points: their DWG record by the owner's
// version. DXF carries none of them.
#include "KRV_CColumnSup.h"

#include "elem/tasvine_checks.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

using krv::tasvine::checked;
using krv::tasvine::kSrcPoint;

// Files an elastic support inside the owner's DWG record. The writer files the full current form,
// while the reader is told the owner's version and takes only the fields which that version had.
// The DXF methods and the listing carry no data.
KRV_CElasticSupport::KRV_CElasticSupport(ESUPPDIR direction) : m_direction(direction) {}

Acad::ErrorStatus KRV_CElasticSupport::dwgOutFields(AcDbDwgFiler* filer) const
{
  for (double value : m_values) checked(filer->writeDouble(value), kSrcPoint, __LINE__);
  checked(filer->writeInt32(m_int1), kSrcPoint, __LINE__);
  checked(filer->writeInt32(m_int2), kSrcPoint, __LINE__);
  checked(filer->writeInt32(m_int3), kSrcPoint, __LINE__);
  checked(filer->writeDouble(m_value10), kSrcPoint, __LINE__);
  checked(filer->writeInt32(m_int4), kSrcPoint, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CElasticSupport::dwgInFields(AcDbDwgFiler* filer, int v)
{
  for (double& value : m_values) checked(filer->readDouble(&value), kSrcPoint, __LINE__);
  // Older records marked an unused value 6 or 7 with 999.
  if (v < 123) {
    // The mark is cleared only below version 123; from there on 999 is an ordinary value and is
    // kept.
    if (m_values[5] == 999.0) m_values[5] = 0.0;
    if (m_values[6] == 999.0) m_values[6] = 0.0;
  }
  // Versions up to 102 end after the values, 103 to 122 add m_int1, and from 123 on all five
  // further fields follow. Reading more than was filed would take the owner's next fields.
  if (v > 102) checked(filer->readInt32(&m_int1), kSrcPoint, __LINE__);
  if (v >= 123) {
    checked(filer->readInt32(&m_int2), kSrcPoint, __LINE__);
    checked(filer->readInt32(&m_int3), kSrcPoint, __LINE__);
    checked(filer->readDouble(&m_value10), kSrcPoint, __LINE__);
    checked(filer->readInt32(&m_int4), kSrcPoint, __LINE__);
  }
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CElasticSupport::dxfInFields(AcDbDxfFiler* filer, int, int)
{
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CElasticSupport::dxfOutFields(AcDbDxfFiler* filer, int, int) const
{
  return filer->filerStatus();
}

void KRV_CElasticSupport::InfoList(int) const {}
