// The tendon entity with an arc as its geometry.
#include "KRV_CWzqTendon.h"

#include "db/dbarc.h"

KRV_CWzqTendon::KRV_CWzqTendon() = default;

KRV_CWzqTendon::KRV_CWzqTendon(const KRV_CWzqTendon&) : AcDbEntity() {}

KRV_CWzqTendon& KRV_CWzqTendon::operator=(const KRV_CWzqTendon& other)
{
  m_pGeoEnt = other.m_pGeoEnt;
  return *this;
}

KRV_CWzqTendon::~KRV_CWzqTendon() = default;

Acad::ErrorStatus KRV_CWzqTendon::setGeoEnt(AcDbEntity* entity)
{
  assertWriteEnabled(true, true);
  if (!entity || !entity->isKindOf(AcDbArc::desc())) return Acad::eInvalidInput;
  m_pGeoEnt = entity;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqTendon::getGeoEnt(AcDbEntity*) const
{
  assertReadEnabled();
  return Acad::eOk;
}
