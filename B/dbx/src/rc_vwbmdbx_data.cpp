// The per-viewport record of bending-shape views: label vector and angle.
#include "KRV_CBMViewData.h"

#include "krvb_filing.h"
#include "krvb_globals.h"
#include "rc_vwbmdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"

Acad::ErrorStatus KRV_CBMViewData::dwgInFields(AcDbDwgFiler* filer, long /*version*/)
{
  KRV_BM_CHECK(filer->readVector3d(&m_VecToBlock));
  KRV_BM_CHECK(filer->readDouble(&m_Angle4Block));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CBMViewData::dwgOutFields(AcDbDwgFiler* filer) const
{
  KRV_BM_CHECK(filer->writeVector3d(m_VecToBlock));
  KRV_BM_CHECK(filer->writeDouble(m_Angle4Block));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CBMViewData::dxfInFields(AcDbDxfFiler* filer, long /*version*/)
{
  krv::reinf::DxfGroups in(filer, krv::reinf::kSrcBMView);
  m_VecToBlock = in.point(AcDb::kDxfNormalX, __LINE__).asVector();
  m_Angle4Block = in.real(AcDb::kDxfReal, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CBMViewData::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_BM_CHECK(filer->writeVector3d(AcDb::kDxfNormalX, m_VecToBlock));
  KRV_BM_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Angle4Block));
  return filer->filerStatus();
}

void KRV_CBMViewData::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  using krv::base::raiseAssert;
  using krv::reinf::kSrcBMView;
  if (!krvDBGChk(m_VecToBlock)) raiseAssert("krvDBGChk ( m_VecToBlock )", kSrcBMView, __LINE__);
  if (!(m_VecToBlock.length() < 10000000)) raiseAssert("m_VecToBlock.length() < 10000000", kSrcBMView, __LINE__);
  if (!(m_Angle4Block >= 0. && m_Angle4Block <= 6.283185307401631))
    raiseAssert("m_Angle4Block >= 0. && m_Angle4Block <= M_2PI+GL_EPS", kSrcBMView, __LINE__);
}
