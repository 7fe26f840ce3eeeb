#pragma once
// KRV_CWzqTendon: an entity that keeps an arc, owned elsewhere, as the
// geometry of a tendon. It is no runtime class of its own and files and
// draws nothing.
#include "marvexon_export.h"

#include "db/dbentity.h"

class MARVEXON_EXPORT KRV_CWzqTendon : public AcDbEntity {
public:
  KRV_CWzqTendon();
  // A fresh entity: the geometry is not taken over.
  KRV_CWzqTendon(const KRV_CWzqTendon& other);
  // Takes over the geometry.
  KRV_CWzqTendon& operator=(const KRV_CWzqTendon& other);
  ~KRV_CWzqTendon() override;

  // Keeps an arc (or an entity of a class derived from the arc's) as the
  // geometry; eInvalidInput, the geometry unchanged, for anything else.
  Acad::ErrorStatus setGeoEnt(AcDbEntity* entity);
  // Only checks that the tendon is open for read: the argument is taken by
  // value and hands nothing back.
  Acad::ErrorStatus getGeoEnt(AcDbEntity* entity) const;

protected:
  AcDbEntity* m_pGeoEnt = nullptr;  // not owned, never opened here
};
