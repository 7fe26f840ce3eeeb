// The values and the record the truss and the cable share.
#include "KRV_CQuilmarRod.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "linear/rod_record.h"

KRV_CQuilmarRod::KRV_CQuilmarRod(const Reporting& reporting) : m_reporting(reporting) {}

KRV_CQuilmarRod::~KRV_CQuilmarRod() = default;

Adesk::UInt32 KRV_CQuilmarRod::getCrossSectionIndex() const
{
  assertReadEnabled();
  return m_crossSectionIndex;
}

void KRV_CQuilmarRod::setCrossSectionIndex(Adesk::UInt32 index)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_crossSectionIndex = index;
}

double KRV_CQuilmarRod::getPrestressForce() const
{
  assertReadEnabled();
  return m_prestressForce;
}

void KRV_CQuilmarRod::setPrestressForce(double force)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_prestressForce = force;
}

Acad::ErrorStatus KRV_CQuilmarRod::dwgOutFields(AcDbDwgFiler* filer) const
{
  return krv::base::guardCritical(m_reporting.dwgOutReported, Acad::eNotApplicable, [&] {
    assertReadEnabled();
    krv::base::statusCheck(linearDwgOut(filer), m_reporting.src, __LINE__);
    return krv::fe::writeRodRecord(filer, kVersion, m_crossSectionIndex, m_prestressForce, m_reservedChunk,
                                   m_reporting.src);
  });
}

Acad::ErrorStatus KRV_CQuilmarRod::dwgInFields(AcDbDwgFiler* filer)
{
  return krv::base::guardCritical(m_reporting.dwgInReported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    Acad::ErrorStatus es = linearDwgIn(filer);
    krv::base::statusCheck(es, m_reporting.src, __LINE__);
    if (es == Acad::eMakeMeProxy) return es;
    return krv::fe::readRodRecord(filer, kVersion, {m_crossSectionIndex, m_prestressForce, m_reservedChunk},
                                  m_reporting.src);
  });
}
