#pragma once
// KRV_CWzqQuad: the shell element of the finite-element model, a host face
// whose four vertices are its drawn corners, spanned by four corner nodes.
// It adds corner and middle thicknesses, materials, element kind flags,
// bedding, the excentricity of the plate volume, a normal and a local x
// axis. It draws its outline or plate volume and its local coordinate
// system, grips its edges and explodes into edges or a face. Transform,
// index grips, cloning, erasing, auditing and node notifications belong to
// the quad extension the companion application sets; without it the quad
// keeps its data and answers fixed results.
#include "quilmar_export.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CQuilmarEntity.h"
#include "krvrxuti_dbx.h"

#include "db/dbid.h"
#include "db/dbsimple.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"

#include <deque>
#include <map>
#include <utility>

class AcDbAuditInfo;
class AcGeTol;
class KRV_CWzqQuad;
namespace krv {
class AcadViewportDraw;
class AcadWorldDraw;
class System;
}  // namespace krv

// Set from outside; the quad only calls it.
class QUILMAR_EXPORT KRV_CWzqQuadARX {
public:
  virtual ~KRV_CWzqQuadARX();
  virtual void infoEdit(AcDbEntity* entity) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CWzqQuad* quad, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) = 0;
  virtual Acad::ErrorStatus transformBy(KRV_CWzqQuad* quad, const AcGeMatrix3d& matrix) = 0;
  virtual Acad::ErrorStatus audit(KRV_CWzqQuad* quad, AcDbAuditInfo* info) = 0;
  virtual Adesk::Boolean worldDraw(const KRV_CWzqQuad* quad, AcGiWorldDraw* worldDraw) = 0;
  virtual void viewportDraw(const KRV_CWzqQuad* quad, AcGiViewportDraw* viewportDraw) = 0;
  virtual Acad::ErrorStatus deepClone(const KRV_CWzqQuad* quad, AcDbObject* owner, AcDbObject*& clone,
                                      AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus wblockClone(const KRV_CWzqQuad* quad, AcRxObject* owner, AcDbObject*& clone,
                                        AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus fixOnMovedNode(AcDbEntity* entity, const AcDbObjectId& nodeId,
                                           const AcGePoint3d& point) = 0;
  virtual Acad::ErrorStatus onMoved(AcDbEntity* entity) = 0;
  virtual void onReplaceReferencesToNode(AcDbEntity* entity, const AcDbObjectId& oldNodeId,
                                         const AcDbObjectId& newNodeId) = 0;
  virtual Acad::ErrorStatus erase(KRV_CWzqQuad* quad, Adesk::Boolean erasing) = 0;
  virtual Acad::ErrorStatus getClassID(CLSID* classId) = 0;
};

class QUILMAR_EXPORT KRV_CWzqQuad : public KRV_CQuilmarEntity<AcDbFace> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CWzqQuad);

  static constexpr Adesk::UInt32 kCurrentVersionNumber = 3;

  enum ExplodeMode : int { EXPLODE_VOLUME_EDGES = 0, EXPLODE_NODE_FACE = 1 };
  enum Excentricity : Adesk::Int32 { EXC_CENTRED = 0, EXC_AGAINST_NORMAL = 1, EXC_ALONG_NORMAL = 2 };

  using Edge = std::pair<AcGePoint3d, AcGePoint3d>;

  KRV_CWzqQuad();
  ~KRV_CWzqQuad() override;
  KRV_CWzqQuad(const KRV_CWzqQuad&) = delete;
  KRV_CWzqQuad& operator=(const KRV_CWzqQuad&) = delete;

  // Corners 0 to 3; another position is reported and answers a null id.
  AcDbObjectId getNodeIdAt(int position) const;
  // Corners 0 to 3, the middle at 4; another position is reported and
  // answers 0.
  double getThicknessAt(int position) const;
  double getCrossOrthoAt(int position) const;
  bool getEqualThickness() const;
  // Changes nothing while undo or redo runs.
  void setEqualThickness(bool equal);
  Excentricity getExcentricity() const;
  int getMaterialIndex() const;
  int getReinforcementMaterialIndex() const;
  bool isPlateElement() const;
  bool isFrameElement() const;
  bool isRotationalElement() const;
  bool isOrthotropicElement() const;
  double getBedding() const;
  double getTangentialBedding() const;
  double getReservedValue() const;
  // As stored, not normalised.
  AcGeVector3d getNormal() const;
  AcGeVector3d getLocalXAxis() const;
  AcGeVector3d getLocalYAxis() const;
  // Stores the in-plane direction of the vector, normalised; nothing is
  // stored while undo or redo runs.
  Acad::ErrorStatus setLocalXAxis(const AcGeVector3d& vector);
  Acad::ErrorStatus setLocalYAxis(const AcGeVector3d& vector);
  void rotateAroundZ(double angle);

  // By node ids: two neighbouring corners on one node make a triangle.
  bool isTriangle() const;
  bool isQuad() const;
  bool isGeometryValid() const;
  bool isConvex() const;
  bool isConcave() const;
  bool isCornerPoint(const AcGePoint3d& point) const;
  bool isOnEdge(const AcGePoint3d& point) const;
  bool isOnEdge(const AcGePoint3d& point, int& index) const;
  int getCornerPoints(std::deque<AcGePoint3d>& points) const;
  int getEdges(std::deque<Edge>& edges) const;
  bool getThicknessAtPointOnEdge(const AcGePoint3d& point, double& thickness) const;
  AcGePoint3d getMiddlePoint() const;

  static const AcGeTol& quadTolerance();
  static void setExplodeMode(ExplodeMode mode);
  static ExplodeMode getExplodeMode();

  static KRV_CWzqQuadARX* getProtExt();
  static void setProtExt(KRV_CWzqQuadARX* protExt);

  static KRV_CWzqQuadARX* ms_pProtExt;
  static KRV_CDocData<ExplodeMode> ms_explodeMode;

  // Host entity.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // A quad read from a file takes the corners it lacks from its nodes here.
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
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
  void onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId) override;
  Acad::ErrorStatus fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point) override;

private:
  struct Corner {
    AcDbHardPointerId nodeId;
    double thickness = 0.2;
  };

  AcGePoint3d vertex(int k) const;
  // Bottom and top points of the plate volume at the four corners, on the
  // system's drawing units; false for an excentricity without a rule.
  bool volumePoints(const krv::System& system, AcGePoint3d bottom[4], AcGePoint3d top[4]) const;
  bool showsCoordinateSystem(const krv::System& system) const;
  Acad::ErrorStatus drawLocalCoordinateSystem(krv::AcadWorldDraw& draw, const krv::System& system) const;
  Acad::ErrorStatus drawLocalCoordinateSystemText(krv::AcadViewportDraw& draw, const krv::System& system) const;
  void readNumber(Adesk::Int32 number, bool fromDxf);
  // After a read from a file: every corner is to be taken from its node.
  void takeCornersFromNodesLater(AcDb::FilerType filerType);
  void takeCornersFromNodes();

  Corner m_nodes[4];
  Adesk::Int32 m_equalThickness = 1;
  double m_middleThickness = 0.0;
  Adesk::Int32 m_crossOrtho[5] = {0, 0, 0, 0, 0};
  Adesk::Int32 m_excentricity = EXC_CENTRED;
  Adesk::Int32 m_material = 1;
  Adesk::Int32 m_reinforcementMaterial = 2;
  Adesk::Int32 m_plate = 1;
  Adesk::Int32 m_frame = 1;
  Adesk::Int32 m_rotational = 1;
  Adesk::Int32 m_orthotropic = 0;
  double m_bedding = 0.0;
  AcGeVector3d m_normal;
  AcGeVector3d m_localXAxis;
  double m_tangentialBedding = 0.0;
  double m_reserved = 0.0;
  // Bit k set: vertex k is still to be taken from the node of corner k.
  // The face vertices are not filed, so a quad read from a file takes them
  // from its nodes as soon as these can be opened.
  Adesk::UInt8 m_cornersFromNodes = 0;
  // Rebuilt by every grip-data query, read by the next grip move.
  mutable std::map<void*, Adesk::Int16> m_gripMap;
};
