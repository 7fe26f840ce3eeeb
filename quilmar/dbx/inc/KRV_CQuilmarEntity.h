#pragma once
// KRV_CQuilmarEntity<T>: a finite-element element class on the host entity
// class T. It answers the element base's access operations from the entity
// part, so that each element class writes only its own behaviour.
#include "KRV_CQuilmarBase.h"

#include "KRV_CEntity.h"

#include "db/dbdatabase.h"

template <class T>
class KRV_CQuilmarEntity : public KRV_CEntity<T>, public KRV_CQuilmarBase {
public:
  void acdb_assertReadEnabled() const override { this->assertReadEnabled(); }
  void acdb_assertWriteEnabled() override { this->assertWriteEnabled(true, true); }
  Adesk::Boolean acdb_isReadEnabled() const override { return this->isReadEnabled(); }
  Adesk::Boolean acdb_isWriteEnabled() const override { return this->isWriteEnabled(); }
  Acad::ErrorStatus acdb_close() override { return this->close(); }
  AcDbObjectId acdb_id() const override { return this->objectId(); }
  AcDbDatabase* acdb_database() const override { return this->database(); }
  AcRxClass* acrx_isA() const override { return this->isA(); }
  Acad::ErrorStatus acdb_erase() override { return this->erase(true); }
  Adesk::Boolean acdb_isNewObject() const override { return this->isNewObject(); }
};
