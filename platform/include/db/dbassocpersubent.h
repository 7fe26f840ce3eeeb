#pragma once
#include "acarray.h"
#include "db/dbsubeid.h"
#include "rx/rxboiler.h"
#include "rx/rxobject.h"

class AcDbCompoundObjectId;
class AcDbDatabase;
class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbEntity;

// A name for a sub-entity of an entity that lasts while the entity
// changes; the entity (or its protocol extension) turns it into the
// sub-entity ids of the moment. Its record starts with its class name, so
// a reader can make an object of the right class.
class AcDbAssocPersSubentId : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocPersSubentId);
  ~AcDbAssocPersSubentId() override;

  virtual Acad::ErrorStatus getTransientSubentIds(const AcDbEntity* entity,
                                                  AcArray<AcDbSubentId>& subentIds) const = 0;
  virtual AcDb::SubentType subentType(const AcDbEntity* entity) const = 0;
  // Whether it names nothing.
  virtual bool isNull() const = 0;

  // The base writes the class name and its version; a derived class calls
  // it first, then files its own data. The base reader reads the version
  // (the class name is read by the creating functions below).
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);

  // Reads a record written by dwgOutFields (dxfOutFields) into a new object
  // of its class; the caller deletes it. A class that is not registered as
  // a persistent sub-entity id, or a newer record, answers eMakeMeProxy;
  // created is null on every failure.
  static Acad::ErrorStatus createObjectAndDwgInFields(AcDbDwgFiler* filer, AcDbAssocPersSubentId*& created,
                                                      AcDbDatabase* database = nullptr);
  static Acad::ErrorStatus createObjectAndDxfInFields(AcDbDxfFiler* filer, AcDbAssocPersSubentId*& created);

protected:
  AcDbAssocPersSubentId();
};

// The simplest persistent name: the sub-entity id itself.
class AcDbAssocSimplePersSubentId : public AcDbAssocPersSubentId {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocSimplePersSubentId);
  AcDbAssocSimplePersSubentId();
  explicit AcDbAssocSimplePersSubentId(const AcDbSubentId& subentId);
  ~AcDbAssocSimplePersSubentId() override;

  AcDbSubentId subentId() const { return mSubentId; }
  void setSubentId(const AcDbSubentId& subentId) { mSubentId = subentId; }

  Acad::ErrorStatus getTransientSubentIds(const AcDbEntity* entity,
                                          AcArray<AcDbSubentId>& subentIds) const override;
  AcDb::SubentType subentType(const AcDbEntity* entity) const override;
  bool isNull() const override;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;

private:
  AcDbSubentId mSubentId;
};

// The protocol extension through which an entity class names its
// sub-entities persistently. The platform's own answers: simple persistent
// ids, turned back into their sub-entity ids.
class AcDbAssocPersSubentIdPE : public AcRxObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocPersSubentIdPE);
  AcDbAssocPersSubentIdPE();
  ~AcDbAssocPersSubentIdPE() override;

  virtual Acad::ErrorStatus createNewPersSubent(AcDbEntity* entity, const AcDbCompoundObjectId& compoundId,
                                                const AcDbSubentId& subentId,
                                                AcDbAssocPersSubentId*& persSubentId);
  virtual Acad::ErrorStatus getTransientSubentIds(const AcDbEntity* entity,
                                                  const AcDbAssocPersSubentId* persSubentId,
                                                  AcArray<AcDbSubentId>& subentIds) const;
};
