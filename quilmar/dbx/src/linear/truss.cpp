// The truss element's values and its DWG record.
#include "KRV_CQuilmarTruss.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "linear/rod_record.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarTruss, KRV_CQuilmarLinear, 31, 81, 0, KRV_CQUILMARTRUSS, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmartruss";

bool s_dwgInReported = false;
bool s_dwgOutReported = false;

}  // namespace

KRV_CQuilmarTruss::KRV_CQuilmarTruss() = default;

KRV_CQuilmarTruss::~KRV_CQuilmarTruss() = default;

Adesk::UInt32 KRV_CQuilmarTruss::getCrossSectionIndex() const
{
  assertReadEnabled();
  return m_crossSectionIndex;
}

void KRV_CQuilmarTruss::setCrossSectionIndex(Adesk::UInt32 index)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_crossSectionIndex = index;
}

double KRV_CQuilmarTruss::getPrestressForce() const
{
  assertReadEnabled();
  return m_prestressForce;
}

void KRV_CQuilmarTruss::setPrestressForce(double force)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_prestressForce = force;
}

Acad::ErrorStatus KRV_CQuilmarTruss::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    krv::base::statusCheck(linearDwgOut(filer), kSrc, __LINE__);
    return krv::fe::writeRodRecord(filer, kVersion, m_crossSectionIndex, m_prestressForce, m_reservedChunk, kSrc);
  });
}

Acad::ErrorStatus KRV_CQuilmarTruss::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    Acad::ErrorStatus es = linearDwgIn(filer);
    krv::base::statusCheck(es, kSrc, __LINE__);
    if (es == Acad::eMakeMeProxy) return es;
    return krv::fe::readRodRecord(filer, kVersion, {m_crossSectionIndex, m_prestressForce, m_reservedChunk}, kSrc);
  });
}
