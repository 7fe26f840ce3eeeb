#pragma once
// KRV_CQuilmarKinematicConstraint: the kinematic constraint of the
// finite-element model, on one node or coupling it with a second reference
// node, with a constraint-type code, a normal and how it is found, and an
// interpolation and a multiplication factor. It keeps itself registered at
// its nodes, files itself, draws its ring or chain symbol and, with its
// extension set, grips its two points. Finding the normal, transforms,
// erasing, cloning, audits, info editing, moved nodes and the class id belong
// to the constraint extension a companion application sets.
#include "quilmar_export.h"

#include "KRV_CQuilmarEntity.h"
#include "KRV_CQuilmarSupportPE.h"
#include "KRV_FE.h"
#include "KRV_NodeHolders.h"
#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

class AcDbAuditInfo;
class KRV_CQuilmarKinematicConstraint;

class QUILMAR_EXPORT KRV_CQuilmarKinematicConstraint : public KRV_CQuilmarEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarKinematicConstraint);

  static constexpr Adesk::UInt16 kCurrentVersion = 3;

  // A node link with the node's position as last taken from it.
  using ReferenceNode = KRV_CQuilmarReferenceNode;

  KRV_CQuilmarKinematicConstraint();
  KRV_CQuilmarKinematicConstraint(const KRV_CQuilmarKinematicConstraint& other);
  KRV_CQuilmarKinematicConstraint& operator=(const KRV_CQuilmarKinematicConstraint&) = delete;
  ~KRV_CQuilmarKinematicConstraint() override;

  AcDbObjectId getNode() const;
  // Leaves the old node, registers at the new one, takes its position and
  // finds the normal.
  void setNode(const AcDbObjectId& id);
  AcDbObjectId getReferenceNode2() const;
  void setReferenceNode2(const AcDbObjectId& id);
  AcGePoint3d getStartPoint() const;
  AcGePoint3d getEndPoint() const;
  // 1 with a second reference node, else 0.
  KRV_FE::KinematicConstraint::Type getType() const;
  bool isReferencingTwoNodes() const;

  KRV_FE::KinematicConstraint::ConstraintType getConstraintType() const;
  void setConstraintType(KRV_FE::KinematicConstraint::ConstraintType type);
  KRV_FE::NormalMode getNormalMode() const;
  // Any mode but manual finds the normal.
  void setNormalMode(KRV_FE::NormalMode mode);
  AcGeVector3d getNormalZtbCS() const;
  // Stored as given.
  void setNormalZtbCS(const AcGeVector3d& normal);
  double getInterpolationFactor() const;
  void setInterpolationFactor(double factor);
  double getMultiplicationFactor() const;
  void setMultiplicationFactor(double factor);
  // The constraint's own setter, in 16 bits without sign; nothing while
  // undo or redo runs. The element base's setter stays as it is.
  void setGroupNumber(Adesk::UInt16 group);

  // Leaves both nodes; both factors 1, the normal (0, 0, 1).
  void resetData();

  static KRV_CQuilmarKinematicConstraintPE* getProtExt();
  static void setProtExt(KRV_CQuilmarKinematicConstraintPE* protExt);
  KRV_CQuilmarKinematicConstraintPE* getProtocolExtension() const;
  static KRV_CQuilmarKinematicConstraintPE* ms_pProtocolExtension;

  // Host entity.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& matrix) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  using KRV_CQuilmarEntity<AcDbEntity>::subMoveGripPointsAt;

  // Element base.
  void infoEdit() override;
  Acad::ErrorStatus onMoved() override;
  bool onErase() override;
  void onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId) override;
  Acad::ErrorStatus copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags) override;
  Acad::ErrorStatus fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point) override;

protected:
  // Asks the extension for the normal; the argument is not used.
  void _updateNormal(bool unused = false);
  void _updatePointsFromNodes();

private:
  // Undo guard and write access; false while undo or redo runs.
  bool startChange();
  void link(ReferenceNode& node, const AcDbObjectId& id);

  ReferenceNode m_node;
  ReferenceNode m_referenceNode2;
  Adesk::Int32 m_constraintType = KRV_FE::KinematicConstraint::CT_DEFAULT;
  Adesk::Int32 m_normalMode = KRV_FE::NM_AUTOMATIC;
  AcGeVector3d m_normal{0.0, 0.0, 1.0};
  double m_interpolationFactor = 0.0;
  double m_multiplicationFactor = 0.0;
  bool m_normalNeedsUpdate = true;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
