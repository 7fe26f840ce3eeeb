#pragma once
#include "acstring.h"
#include "db/dbcompoundid.h"
#include "db/dbobject.h"
#include "db/dbsubeid.h"

#include <memory>
#include <vector>

class AcDbAssocPersSubentId;

// The host's associativity objects, as holders of their data: networks of
// actions, actions with the dependencies they own, variables, and
// dependencies on (sub-entities of) objects. Nothing is evaluated.

// An action: the network it belongs to and its dependencies.
class AcDbAssocAction : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocAction);
  AcDbAssocAction();
  ~AcDbAssocAction() override;

  AcDbObjectId owningNetwork() const;
  Acad::ErrorStatus setOwningNetwork(const AcDbObjectId& networkId, bool alsoSetAsDatabaseOwner);

  // The dependencies that read, write (or both) as asked.
  Acad::ErrorStatus getDependencies(bool readDependenciesWanted, bool writeDependenciesWanted,
                                    AcDbObjectIdArray& dependencyIds) const;
  // eNullObjectId for a null id, eWrongObjectType for an object that is no
  // dependency, eAlreadyInDb for one already added. The action becomes the
  // dependency's owning action (and its database owner) when asked.
  Acad::ErrorStatus addDependency(const AcDbObjectId& dependencyId, bool setThisActionAsOwningAction = true);
  Acad::ErrorStatus removeDependency(const AcDbObjectId& dependencyId, bool alsoEraseIt);
  Acad::ErrorStatus removeAllDependencies(bool alsoEraseThem);

  // Erasing an action erases the dependencies it owns.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  struct Member {
    AcDbObjectId id;
    bool owned = false;
  };

private:
  AcDbObjectId mNetwork;
  std::vector<Member> mDependencies;
};

// A network of actions. A database has networks under keys of the
// dictionary "ACAD_ASSOCNETWORK" of its named-object dictionary; the
// default network has the empty key.
class AcDbAssocNetwork : public AcDbAssocAction {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocNetwork);
  AcDbAssocNetwork();
  ~AcDbAssocNetwork() override;

  // The id of the network under the key; made when asked and missing. Null
  // without a database or when there is none.
  static AcDbObjectId getInstanceFromDatabase(AcDbDatabase* database, bool createIfDoesNotExist,
                                              const AcString& dictionaryKey = AcString());

  const AcDbObjectIdArray& getActions() const;
  // eNullObjectId, eWrongObjectType (no action), eAlreadyInDb (added before).
  // The action's owning network becomes this one (and its database owner
  // too when asked).
  Acad::ErrorStatus addAction(const AcDbObjectId& actionId, bool alsoSetAsDatabaseOwner);
  // eKeyNotFound for an action of another network.
  Acad::ErrorStatus removeAction(const AcDbObjectId& actionId, bool alsoEraseIt);

  // Erasing a network erases the actions it owns.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::vector<AcDbAssocAction::Member> mActions;
  AcDbObjectIdArray mActionIds;  // the ids of mActions, as getActions hands them out
};

// A named variable of a network.
class AcDbAssocVariable : public AcDbAssocAction {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocVariable);
  AcDbAssocVariable();
  ~AcDbAssocVariable() override;

  const AcString& name() const;
  // eInvalidInput for an empty name. No expressions are kept, so there are
  // none to update.
  Acad::ErrorStatus setName(const AcString& newName, bool updateReferencingExpressions);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcString mName;
};

// A dependency of an action on an object.
class AcDbAssocDependency : public AcDbObject {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocDependency);
  AcDbAssocDependency();
  ~AcDbAssocDependency() override;

  AcDbObjectId owningAction() const;
  Acad::ErrorStatus setOwningAction(const AcDbObjectId& actionId, bool alsoSetAsDatabaseOwner);
  bool isReadDependency() const;
  bool isWriteDependency() const;
  Acad::ErrorStatus setIsReadDependency(bool yesNo);
  Acad::ErrorStatus setIsWriteDependency(bool yesNo);

  // eInvalidInput for an empty compound id.
  virtual Acad::ErrorStatus attachToObject(const AcDbCompoundObjectId& compoundId);
  virtual Acad::ErrorStatus detachFromObject();
  AcDbObjectId dependentOnObject() const;
  Acad::ErrorStatus getDependentOnCompoundObject(AcDbCompoundObjectId& compoundId) const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcDbObjectId mAction;
  bool mRead = true;
  bool mWrite = true;
  AcDbCompoundObjectId mObject;
};

// A dependency on a sub-entity of an entity, kept as a persistent
// sub-entity id.
class AcDbAssocGeomDependency : public AcDbAssocDependency {
public:
  ACRX_DECLARE_MEMBERS(AcDbAssocGeomDependency);
  AcDbAssocGeomDependency();
  ~AcDbAssocGeomDependency() override;

  // Names the sub-entity of the attached entity persistently, through the
  // entity's AcDbAssocPersSubentIdPE (the platform's own answer when the
  // class has none). eNullObjectId when nothing is attached, eWasErased or
  // eNotThatKindOfClass when the attached object is gone or no entity,
  // eInvalidInput for a null sub-entity.
  Acad::ErrorStatus setSubentity(const AcDbSubentId& transientSubentId);
  // The sub-entity ids the persistent id stands for now, again through the
  // protocol extension; none before setSubentity.
  Acad::ErrorStatus getTransientSubentIds(AcArray<AcDbSubentId>& transientSubentIds) const;
  AcDb::SubentType subentType() const;
  const AcDbAssocPersSubentId* persistentSubentId() const;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  std::unique_ptr<AcDbAssocPersSubentId> mPersSubentId;
};
