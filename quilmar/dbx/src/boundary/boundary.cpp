// The boundary's node chain and its registration at the nodes, its bedding
// values and name, its reset and property copy.
#include "KRV_CQuilmarBoundary.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "ge/gemat3d.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarBoundary, AcDbEntity, 31, 81, 0, KRV_CQUILMARBOUNDARY, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "krv_cquilmarboundary";

}  // namespace

KRV_CQuilmarBoundaryPE* KRV_CQuilmarBoundary::ms_pProtocolExtension = nullptr;

KRV_CQuilmarBoundary::KRV_CQuilmarBoundary()
{
  resetData();
}

KRV_CQuilmarBoundary::KRV_CQuilmarBoundary(const KRV_CQuilmarBoundary& other) : KRV_CQuilmarBoundary()
{
  copyPropertiesFrom(other, 0);
}

KRV_CQuilmarBoundary::~KRV_CQuilmarBoundary() = default;

bool KRV_CQuilmarBoundary::startChange()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return false;
  assertWriteEnabled();
  return true;
}

void KRV_CQuilmarBoundary::leaveNodes()
{
  for (const NodeHolder& holder : m_nodes) removeSelfFromNode(holder.id);
}

void KRV_CQuilmarBoundary::insertHolder(std::deque<NodeHolder>::iterator where, const AcDbObjectId& node)
{
  NodeHolder& holder = *m_nodes.insert(where, NodeHolder(node, AcGePoint3d::kOrigin));
  addSelfToNode(holder.id);
  holder.updatePoint(kSrc);
  recordGraphicsModified();
}

void KRV_CQuilmarBoundary::appendNode(const AcDbObjectId& node, bool)
{
  if (startChange()) insertHolder(m_nodes.end(), node);
}

void KRV_CQuilmarBoundary::prependNode(const AcDbObjectId& node)
{
  if (startChange()) insertHolder(m_nodes.begin(), node);
}

void KRV_CQuilmarBoundary::insertNode(const AcDbObjectId& node, std::uint64_t index)
{
  if (!startChange() || index >= m_nodes.size()) return;
  insertHolder(m_nodes.begin() + static_cast<std::ptrdiff_t>(index), node);
}

void KRV_CQuilmarBoundary::setNodeIds(const std::deque<AcDbObjectId>& ids)
{
  if (!startChange()) return;
  leaveNodes();
  m_nodes.clear();
  for (const AcDbObjectId& id : ids) {
    m_nodes.emplace_back(id, AcGePoint3d::kOrigin);
    m_nodes.back().updatePoint(kSrc);
  }
  for (const NodeHolder& holder : m_nodes) addSelfToNode(holder.id);
  recordGraphicsModified();
}

void KRV_CQuilmarBoundary::getNodeIds(std::deque<AcDbObjectId>& ids) const
{
  assertReadEnabled();
  ids.clear();
  for (const NodeHolder& holder : m_nodes) ids.push_back(holder.id);
}

void KRV_CQuilmarBoundary::setPoints(const std::deque<AcGePoint3d>& points)
{
  if (!startChange()) return;
  leaveNodes();
  m_nodes.clear();
  for (const AcGePoint3d& point : points) m_nodes.emplace_back(point);
  recordGraphicsModified();
}

void KRV_CQuilmarBoundary::resetData()
{
  if (!startChange()) return;
  leaveNodes();
  m_nodes.clear();
  m_beddingType = KRV_FE::Boundary::BT_DEFAULT;
  m_directionOfAddition = KRV_FE::Boundary::DA_DEFAULT;
  m_startBedding = m_endBedding = 0.0;
  m_beddingNormal = AcGeVector3d::kZAxis;
}

void KRV_CQuilmarBoundary::_updatePointsFromNodes()
{
  if (!startChange()) return;
  for (NodeHolder& holder : m_nodes) holder.updatePoint(kSrc);
}

AcDbObjectId KRV_CQuilmarBoundary::getStartNodeId() const
{
  assertReadEnabled();
  return m_nodes.empty() ? AcDbObjectId() : AcDbObjectId(m_nodes.front().id);
}

AcDbObjectId KRV_CQuilmarBoundary::getEndNodeId() const
{
  assertReadEnabled();
  return m_nodes.empty() ? AcDbObjectId() : AcDbObjectId(m_nodes.back().id);
}

AcGePoint3d KRV_CQuilmarBoundary::getStartPoint() const
{
  assertReadEnabled();
  if (m_nodes.empty()) {
    krv::base::raiseAssert("!m_nodes.empty()", kSrc, __LINE__);
    return AcGePoint3d::kOrigin;
  }
  return m_nodes.front().point;
}

AcGePoint3d KRV_CQuilmarBoundary::getEndPoint() const
{
  assertReadEnabled();
  if (m_nodes.empty()) {
    krv::base::raiseAssert("!m_nodes.empty()", kSrc, __LINE__);
    return AcGePoint3d::kOrigin;
  }
  return m_nodes.back().point;
}

KRV_FE::Boundary::BeddingType KRV_CQuilmarBoundary::getBeddingType() const
{
  assertReadEnabled();
  return static_cast<KRV_FE::Boundary::BeddingType>(m_beddingType);
}

void KRV_CQuilmarBoundary::setBeddingType(KRV_FE::Boundary::BeddingType type)
{
  if (startChange()) m_beddingType = type;
}

KRV_FE::Boundary::DirectionOfAddition KRV_CQuilmarBoundary::getDirectionOfAddition() const
{
  assertReadEnabled();
  return static_cast<KRV_FE::Boundary::DirectionOfAddition>(m_directionOfAddition);
}

void KRV_CQuilmarBoundary::setDirectionOfAddition(KRV_FE::Boundary::DirectionOfAddition direction)
{
  if (startChange()) m_directionOfAddition = direction;
}

double KRV_CQuilmarBoundary::getStartBedding() const
{
  assertReadEnabled();
  return m_startBedding;
}

void KRV_CQuilmarBoundary::setStartBedding(double bedding)
{
  if (startChange()) m_startBedding = bedding;
}

double KRV_CQuilmarBoundary::getEndBedding() const
{
  assertReadEnabled();
  return m_endBedding;
}

void KRV_CQuilmarBoundary::setEndBedding(double bedding)
{
  if (startChange()) m_endBedding = bedding;
}

AcGeVector3d KRV_CQuilmarBoundary::getBeddingNormal() const
{
  assertReadEnabled();
  return m_beddingNormal;
}

void KRV_CQuilmarBoundary::setBeddingNormal(const AcGeVector3d& normal)
{
  if (startChange()) m_beddingNormal = normal;
}

std::wstring KRV_CQuilmarBoundary::getName() const
{
  assertReadEnabled();
  return m_name;
}

void KRV_CQuilmarBoundary::setName(const std::wstring& name)
{
  if (startChange()) m_name = name.substr(0, kNameLength);
}

Acad::ErrorStatus KRV_CQuilmarBoundary::copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags)
{
  if (!startChange()) return Acad::eOk;
  KRV_CQuilmarBase::copyPropertiesFrom(other, flags);
  const auto* boundary = dynamic_cast<const KRV_CQuilmarBoundary*>(&other);
  if (!boundary) return Acad::eInvalidInput;
  resetData();
  m_beddingType = boundary->m_beddingType;
  m_directionOfAddition = boundary->m_directionOfAddition;
  m_startBedding = boundary->m_startBedding;
  m_endBedding = boundary->m_endBedding;
  m_beddingNormal = boundary->m_beddingNormal;
  m_nodes = boundary->m_nodes;
  for (const NodeHolder& holder : m_nodes) addSelfToNode(holder.id);
  return Acad::eOk;
}

void KRV_CQuilmarBoundary::onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId)
{
  std::deque<AcDbObjectId> ids;
  getNodeIds(ids);
  bool replaced = false;
  for (AcDbObjectId& id : ids) {
    if (id != oldNodeId) continue;
    id = newNodeId;
    replaced = true;
  }
  if (replaced) setNodeIds(ids);
}

bool KRV_CQuilmarBoundary::onErase()
{
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) {
    KRV_CQuilmarBase::onErase();
    resetData();
  }
  return true;
}

KRV_CQuilmarBoundaryPE* KRV_CQuilmarBoundary::getProtExt()
{
  return ms_pProtocolExtension;
}

void KRV_CQuilmarBoundary::setProtExt(KRV_CQuilmarBoundaryPE* protExt)
{
  ms_pProtocolExtension = protExt;
}

KRV_CQuilmarBoundaryPE* KRV_CQuilmarBoundary::getProtocolExtension() const
{
  return ms_pProtocolExtension;
}
