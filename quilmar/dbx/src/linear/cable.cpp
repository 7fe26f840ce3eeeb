// The cable element's values and its DWG record.
#include "KRV_CQuilmarCable.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "linear/rod_record.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarCable, KRV_CQuilmarLinear, 31, 81, 0, KRV_CQUILMARCABLE, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarcable";

bool s_dwgInReported = false;
bool s_dwgOutReported = false;

}  // namespace

KRV_CQuilmarCable::KRV_CQuilmarCable() = default;

KRV_CQuilmarCable::~KRV_CQuilmarCable() = default;

Adesk::UInt32 KRV_CQuilmarCable::getCrossSectionIndex() const
{
  assertReadEnabled();
  return m_crossSectionIndex;
}

void KRV_CQuilmarCable::setCrossSectionIndex(Adesk::UInt32 index)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_crossSectionIndex = index;
}

double KRV_CQuilmarCable::getPrestressForce() const
{
  assertReadEnabled();
  return m_prestressForce;
}

void KRV_CQuilmarCable::setPrestressForce(double force)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_prestressForce = force;
}

Acad::ErrorStatus KRV_CQuilmarCable::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(s_dwgOutReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    krv::base::statusCheck(linearDwgOut(filer), kSrc, __LINE__);
    return krv::fe::writeRodRecord(filer, kVersion, m_crossSectionIndex, m_prestressForce, m_reservedChunk, kSrc);
  });
}

Acad::ErrorStatus KRV_CQuilmarCable::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(s_dwgInReported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    Acad::ErrorStatus es = linearDwgIn(filer);
    krv::base::statusCheck(es, kSrc, __LINE__);
    if (es == Acad::eMakeMeProxy) return es;
    return krv::fe::readRodRecord(filer, kVersion, {m_crossSectionIndex, m_prestressForce, m_reservedChunk}, kSrc);
  });
}
