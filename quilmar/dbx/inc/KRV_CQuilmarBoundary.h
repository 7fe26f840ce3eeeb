#pragma once
// KRV_CQuilmarBoundary: the elastic line support of the finite-element model,
// laid along an open chain of nodes, with a bedding type, bedding values at
// both ends, a bedding normal, a direction of addition and a name. It keeps
// itself registered at its nodes, files itself, draws its polyline with its
// number and grips its segments. Transforms, explodes, clones, erasing, index
// grips, moved nodes and the info dialog belong to the boundary extension a
// companion application sets; without it the boundary keeps its data.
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

#include <cstdint>
#include <deque>
#include <map>
#include <string>

class AcGeMatrix3d;
class KRV_CQuilmarBoundary;

class QUILMAR_EXPORT KRV_CQuilmarBoundary : public KRV_CQuilmarEntity<AcDbEntity> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarBoundary);

  static constexpr Adesk::UInt16 kCurrentVersion = 1;
  // The longest name kept; a name read from DWG is brought to this length.
  static constexpr std::size_t kNameLength = 32;
  // The record files the node count in 16 bits.
  static constexpr std::size_t kMaxNodes = 65535;

  // A node of the chain with its position as last taken from it; a null id
  // is a free point.
  using NodeHolder = KRV_CQuilmarNodeHolder;

  KRV_CQuilmarBoundary();
  // The default boundary, then the other's properties.
  KRV_CQuilmarBoundary(const KRV_CQuilmarBoundary& other);
  KRV_CQuilmarBoundary& operator=(const KRV_CQuilmarBoundary&) = delete;
  ~KRV_CQuilmarBoundary() override;

  // Node list; each node operation registers the boundary at the node and
  // takes the node's position. The second argument has no effect.
  void appendNode(const AcDbObjectId& node, bool unused = false);
  void prependNode(const AcDbObjectId& node);
  // Before the holder at index; an index at or past the end changes nothing.
  void insertNode(const AcDbObjectId& node, std::uint64_t index);
  void setNodeIds(const std::deque<AcDbObjectId>& ids);
  void getNodeIds(std::deque<AcDbObjectId>& ids) const;
  // Free points, registered nowhere.
  void setPoints(const std::deque<AcGePoint3d>& points);
  // Leaves every node and restores the bedding defaults; the name stays.
  void resetData();
  AcDbObjectId getStartNodeId() const;
  AcDbObjectId getEndNodeId() const;
  // Of an empty list: reported, the origin.
  AcGePoint3d getStartPoint() const;
  AcGePoint3d getEndPoint() const;

  KRV_FE::Boundary::BeddingType getBeddingType() const;
  void setBeddingType(KRV_FE::Boundary::BeddingType type);
  KRV_FE::Boundary::DirectionOfAddition getDirectionOfAddition() const;
  void setDirectionOfAddition(KRV_FE::Boundary::DirectionOfAddition direction);
  double getStartBedding() const;
  void setStartBedding(double bedding);
  double getEndBedding() const;
  void setEndBedding(double bedding);
  AcGeVector3d getBeddingNormal() const;
  void setBeddingNormal(const AcGeVector3d& normal);
  std::wstring getName() const;
  // Keeps the first 32 characters.
  void setName(const std::wstring& name);

  static KRV_CQuilmarBoundaryPE* getProtExt();
  static void setProtExt(KRV_CQuilmarBoundaryPE* protExt);
  KRV_CQuilmarBoundaryPE* getProtocolExtension() const;
  static KRV_CQuilmarBoundaryPE* ms_pProtocolExtension;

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
  void _updatePointsFromNodes();

private:
  // Undo guard and write access; false while undo or redo runs.
  bool startChange();
  void leaveNodes();
  void insertHolder(std::deque<NodeHolder>::iterator where, const AcDbObjectId& node);
  // Has the node links read checked once the drawing is read.
  void takeNodeLinks();

  std::deque<NodeHolder> m_nodes;
  Adesk::Int32 m_beddingType = KRV_FE::Boundary::BT_DEFAULT;
  Adesk::Int32 m_directionOfAddition = KRV_FE::Boundary::DA_DEFAULT;
  double m_startBedding = 0.0;
  double m_endBedding = 0.0;
  AcGeVector3d m_beddingNormal{0.0, 0.0, 1.0};
  std::wstring m_name;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reserved{&m_reservedByte};
  // Rebuilt by every grip-data query, read by the next grip move.
  mutable std::map<void*, std::uint64_t> m_gripSegments;
};
