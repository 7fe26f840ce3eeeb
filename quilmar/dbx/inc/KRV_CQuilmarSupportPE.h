/*
 * Three abstract interfaces through which an entity hands over an operation, passing itself as the
 * first argument, so that one extension object can serve all entities of its class. Results come
 * back as an error status, through reference arguments, or as changes made through the entity's
 * writable pointer. Cloning and exploding get a const entity and must leave the source as it is.
 * The operations are pure virtual, so an implementation has to supply the full set of its
 * interface before it can be created.
 */
#pragma once
// The protocol extensions of the spring, the boundary and the kinematic
// constraint: editing, transforming, cloning, erasing and the following of
// moved nodes that the companion application supplies. The module declares
// and calls them; each class keeps its own pointer, null until set, and
// never owns the extension.
#include "quilmar_export.h"

#include "acadstrc.h"
#include "db/dbarrays.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxobject.h"
#include "win/guid.h"

// Names suffice here, as these types are used only through pointers and references. The spring's
// header includes this one, so including it back would make a cycle.
class AcDbAuditInfo;
class AcDbIdMapping;
class AcDbObject;
class AcGeMatrix3d;
class KRV_CQuilmarBoundary;
class KRV_CQuilmarKinematicConstraint;
class KRV_CQuilmarSpring;

// No runtime class is declared, so isA() answers that of AcRxObject unless an implementation
// declares its own. The order of the virtual methods is a binary contract: after a change, caller
// and implementation must be rebuilt together.
class QUILMAR_EXPORT KRV_CQuilmarSpringPE : public AcRxObject {
public:
  ~KRV_CQuilmarSpringPE() override;

  virtual void infoEdit(KRV_CQuilmarSpring* spring) = 0;
  virtual Acad::ErrorStatus audit(KRV_CQuilmarSpring* spring, AcDbAuditInfo* info) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarSpring* spring, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CQuilmarSpring* spring, const AcGeMatrix3d& matrix) = 0;
  // Returns nothing, so a failure cannot reach the caller; the normal goes back through the
  // spring, whose setNormalZtbCS normalises it.
  virtual void updateNormal(KRV_CQuilmarSpring* spring) = 0;
  // A spring can stand between two nodes, so the id tells which end is concerned.
  virtual Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarSpring* spring, const AcDbObjectId& nodeId,
                                           const AcGePoint3d& point) = 0;
  virtual Acad::ErrorStatus onMoved(KRV_CQuilmarSpring* spring) = 0;
  // Serves both directions: true erases, false restores an erased spring.
  virtual Acad::ErrorStatus erase(KRV_CQuilmarSpring* spring, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus deepClone(const KRV_CQuilmarSpring* spring, AcDbObject* owner, AcDbObject*& clone,
                                      AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  // The owner is an AcRxObject, not an AcDbObject as in deepClone, because ObjectARX may pass a
  // database here.
  virtual Acad::ErrorStatus wblockClone(const KRV_CQuilmarSpring* spring, AcRxObject* owner, AcDbObject*& clone,
                                        AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus getClassID(CLSID* classId) = 0;
};

// Differs from the spring's set: it adds explode, and has neither audit nor updateNormal.
class QUILMAR_EXPORT KRV_CQuilmarBoundaryPE : public AcRxObject {
public:
  ~KRV_CQuilmarBoundaryPE() override;

  virtual void infoEdit(KRV_CQuilmarBoundary* boundary) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CQuilmarBoundary* boundary, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CQuilmarBoundary* boundary, const AcGeMatrix3d& matrix) = 0;
  virtual Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarBoundary* boundary, const AcDbObjectId& nodeId,
                                           const AcGePoint3d& point) = 0;
  virtual Acad::ErrorStatus onMoved(KRV_CQuilmarBoundary* boundary) = 0;
  virtual Acad::ErrorStatus erase(KRV_CQuilmarBoundary* boundary, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus deepClone(const KRV_CQuilmarBoundary* boundary, AcDbObject* owner, AcDbObject*& clone,
                                      AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus wblockClone(const KRV_CQuilmarBoundary* boundary, AcRxObject* owner,
                                        AcDbObject*& clone, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus explode(const KRV_CQuilmarBoundary* boundary, AcDbVoidPtrArray& entitySet) = 0;
  virtual Acad::ErrorStatus getClassID(CLSID* classId) = 0;
};

// Has no grip or explode operation, but shares audit and updateNormal with the spring's set.
class QUILMAR_EXPORT KRV_CQuilmarKinematicConstraintPE : public AcRxObject {
public:
  ~KRV_CQuilmarKinematicConstraintPE() override;

  virtual void infoEdit(KRV_CQuilmarKinematicConstraint* constraint) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CQuilmarKinematicConstraint* constraint, const AcGeMatrix3d& matrix) = 0;
  virtual void updateNormal(KRV_CQuilmarKinematicConstraint* constraint) = 0;
  virtual Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarKinematicConstraint* constraint, const AcDbObjectId& nodeId,
                                           const AcGePoint3d& point) = 0;
  virtual Acad::ErrorStatus onMoved(KRV_CQuilmarKinematicConstraint* constraint) = 0;
  virtual Acad::ErrorStatus erase(KRV_CQuilmarKinematicConstraint* constraint, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus deepClone(const KRV_CQuilmarKinematicConstraint* constraint, AcDbObject* owner,
                                      AcDbObject*& clone, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus wblockClone(const KRV_CQuilmarKinematicConstraint* constraint, AcRxObject* owner,
                                        AcDbObject*& clone, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus audit(KRV_CQuilmarKinematicConstraint* constraint, AcDbAuditInfo* info) = 0;
  // Takes no constraint, since the id belongs to the class and not to one object.
  virtual Acad::ErrorStatus getClassID(CLSID* classId) = 0;
};
