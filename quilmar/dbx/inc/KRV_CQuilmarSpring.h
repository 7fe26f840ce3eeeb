#pragma once
// KRV_CQuilmarSpring: the spring of the finite-element model, standing at one
// node along a direction or between two nodes, with its stiffnesses,
// prestress, nonlinear and damping values. It keeps itself registered at its
// nodes, takes its points from them, files itself, draws its coil, an
// optional direction arrow and its number. Editing dialogs, the normal,
// moved nodes, transforms, erasing, cloning and audits belong to the spring
// extension a companion application sets; without it the spring keeps its
// data and answers success.
#include "quilmar_export.h"

#include "KRV_CQuilmarEntity.h"
#include "KRV_CQuilmarSupportPE.h"
#include "KRV_FE.h"
#include "krvrxuti_dbx.h"

#include "db/dbentity.h"
#include "db/dbgrip.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

class AcDbAuditInfo;
class KRV_CQuilmarSpring;

class QUILMAR_EXPORT KRV_CQuilmarSpring : public KRV_CQuilmarEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarSpring);

  static constexpr Adesk::UInt16 kCurrentVersion = 5;

  // Stored and filed; only the default is fixed here.
  enum DataSource : Adesk::Int32 { DS_DEFAULT = 2 };

  KRV_CQuilmarSpring();
  // The default spring, then the other's properties.
  KRV_CQuilmarSpring(const KRV_CQuilmarSpring& other);
  KRV_CQuilmarSpring& operator=(const KRV_CQuilmarSpring&) = delete;
  ~KRV_CQuilmarSpring() override;

  // Nodes: the spring leaves the old node, registers at the new one and takes
  // its point from it. Clearing the second node makes a spring at one node.
  AcDbObjectId getFirstNodeId() const;
  void setFirstNodeId(const AcDbObjectId& id);
  AcDbObjectId getSecondNodeId() const;
  void setSecondNodeId(const AcDbObjectId& id);
  AcGePoint3d getStartPoint() const;
  AcGePoint3d getEndPoint() const;

  KRV_FE::Spring::Type getType() const;
  void setType(KRV_FE::Spring::Type type);
  KRV_FE::NormalMode getNormalMode() const;
  // Any mode but manual asks the extension for the normal.
  void setNormalMode(KRV_FE::NormalMode mode);
  AcGeVector3d getNormalZtbCS() const;
  // Stored normalised; the spring is redrawn.
  void setNormalZtbCS(const AcGeVector3d& normal);

  // The analysis values, stored as given; nothing changes while undo or
  // redo runs.
  double getStiffness() const;
  void setStiffness(double value);
  double getTransverseStiffness() const;
  void setTransverseStiffness(double value);
  double getTorsionalStiffness() const;
  void setTorsionalStiffness(double value);
  double getPrestress() const;
  void setPrestress(double value);
  double getReferenceArea() const;
  void setReferenceArea(double value);
  Adesk::Int32 getMaterial() const;
  void setMaterial(Adesk::Int32 value);
  DataSource getDataSource() const;
  void setDataSource(DataSource value);
  bool isNonlinear() const;
  void setIsNonlinear(bool value);
  double getSlip() const;
  void setSlip(double value);
  double getMaxTensionForce() const;
  void setMaxTensionForce(double value);
  double getYieldingLoad() const;
  void setYieldingLoad(double value);
  double getFrictionCross() const;
  void setFrictionCross(double value);
  double getCohesionCross() const;
  void setCohesionCross(double value);
  double getDilatancyFactor() const;
  void setDilatancyFactor(double value);
  double getVerticalStressFactor() const;
  void setVerticalStressFactor(double value);
  bool getDampingEnabled() const;
  void setDampingEnabled(bool value);
  double getDampingConstant() const;
  void setDampingConstant(double value);
  double getDampingShear() const;
  void setDampingShear(double value);
  double getDampingMoment() const;
  void setDampingMoment(double value);
  double getDampingExpp() const;
  void setDampingExpp(double value);
  double getDampingExpq() const;
  void setDampingExpq(double value);
  double getDampingExpm() const;
  void setDampingExpm(double value);

  // Leaves both nodes and gives every value its default.
  void resetData();

  static KRV_CQuilmarSpringPE* getProtExt();
  static void setProtExt(KRV_CQuilmarSpringPE* protExt);
  KRV_CQuilmarSpringPE* getProtocolExtension() const;
  static KRV_CQuilmarSpringPE* ms_pProtocolExtension;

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
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;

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
  void setDefaults();
  // Setter body: nothing while undo or redo runs, else write access and store.
  template <class T>
  void store(T& field, T value);

  AcDbHardPointerId m_firstNode;
  AcDbHardPointerId m_secondNode;
  AcGePoint3d m_startPoint;
  AcGePoint3d m_endPoint;
  Adesk::Int32 m_type = 1;
  Adesk::Int32 m_normalMode = 0;
  AcGeVector3d m_normal;
  double m_stiffness = 1000.0;
  double m_transverseStiffness = 0.0;
  double m_torsionalStiffness = 0.0;
  double m_prestress = 0.0;
  double m_referenceArea = 0.0;
  Adesk::Int32 m_material = 0;
  Adesk::Int32 m_reservedInt = 0;
  Adesk::Int32 m_dataSource = DS_DEFAULT;
  bool m_pointsFromNodes = false;
  bool m_nonlinear = false;
  double m_slip = 0.0;
  double m_maxTensionForce = 0.0;
  double m_yieldingLoad = 0.0;
  double m_frictionCross = 0.0;
  double m_cohesionCross = 0.0;
  double m_dilatancyFactor = 0.0;
  double m_verticalStressFactor = 0.0;
  bool m_dampingEnabled = false;
  double m_dampingConstant = 0.0;
  double m_dampingShear = 0.0;
  double m_dampingMoment = 0.0;
  double m_dampingExpp = 1.0;
  double m_dampingExpq = 1.0;
  double m_dampingExpm = 1.0;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
