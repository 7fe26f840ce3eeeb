// The kinematic constraint's values, its node links and registration at the
// nodes, its normal, reset and property copy.
#include "KRV_CQuilmarKinematicConstraint.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"

ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarKinematicConstraint, AcDbEntity, 31, 81, 0, KRV_CQUILMARKINEMATICCONSTRAINT,
                        KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarkinematicconstraint";

}  // namespace

KRV_CQuilmarKinematicConstraintPE* KRV_CQuilmarKinematicConstraint::ms_pProtocolExtension = nullptr;

KRV_CQuilmarKinematicConstraint::KRV_CQuilmarKinematicConstraint() = default;

KRV_CQuilmarKinematicConstraint::KRV_CQuilmarKinematicConstraint(const KRV_CQuilmarKinematicConstraint& other)
{
  resetData();
  copyPropertiesFrom(other, 0);
}

KRV_CQuilmarKinematicConstraint::~KRV_CQuilmarKinematicConstraint() = default;

bool KRV_CQuilmarKinematicConstraint::startChange()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return false;
  assertWriteEnabled();
  return true;
}

AcDbObjectId KRV_CQuilmarKinematicConstraint::getNode() const
{
  assertReadEnabled();
  return m_node.id;
}

AcDbObjectId KRV_CQuilmarKinematicConstraint::getReferenceNode2() const
{
  assertReadEnabled();
  return m_referenceNode2.id;
}

void KRV_CQuilmarKinematicConstraint::link(ReferenceNode& node, const AcDbObjectId& id)
{
  if (!startChange()) return;
  if (id != node.id && !node.id.isNull()) KRV_FE::removeConnectedElementFromNode(node.id, objectId());
  node.id = id;
  if (!node.id.isNull()) {
    KRV_FE::addConnectedElementToNode(node.id, objectId());
    node.updatePoint(kSrc);
  }
  _updateNormal();
}

void KRV_CQuilmarKinematicConstraint::setNode(const AcDbObjectId& id)
{
  link(m_node, id);
}

void KRV_CQuilmarKinematicConstraint::setReferenceNode2(const AcDbObjectId& id)
{
  link(m_referenceNode2, id);
}

AcGePoint3d KRV_CQuilmarKinematicConstraint::getStartPoint() const
{
  assertReadEnabled();
  return m_node.point;
}

AcGePoint3d KRV_CQuilmarKinematicConstraint::getEndPoint() const
{
  assertReadEnabled();
  return m_referenceNode2.point;
}

KRV_FE::KinematicConstraint::Type KRV_CQuilmarKinematicConstraint::getType() const
{
  return m_referenceNode2.id.isNull() ? KRV_FE::KinematicConstraint::KT_AT_NODE
                                      : KRV_FE::KinematicConstraint::KT_BETWEEN_NODES;
}

bool KRV_CQuilmarKinematicConstraint::isReferencingTwoNodes() const
{
  return !m_node.id.isNull() && !m_referenceNode2.id.isNull();
}

KRV_FE::KinematicConstraint::ConstraintType KRV_CQuilmarKinematicConstraint::getConstraintType() const
{
  assertReadEnabled();
  return static_cast<KRV_FE::KinematicConstraint::ConstraintType>(m_constraintType);
}

void KRV_CQuilmarKinematicConstraint::setConstraintType(KRV_FE::KinematicConstraint::ConstraintType type)
{
  if (startChange()) m_constraintType = type;
}

KRV_FE::NormalMode KRV_CQuilmarKinematicConstraint::getNormalMode() const
{
  assertReadEnabled();
  return static_cast<KRV_FE::NormalMode>(m_normalMode);
}

void KRV_CQuilmarKinematicConstraint::setNormalMode(KRV_FE::NormalMode mode)
{
  if (!startChange()) return;
  m_normalMode = mode;
  if (mode != KRV_FE::NM_MANUAL) _updateNormal();
}

AcGeVector3d KRV_CQuilmarKinematicConstraint::getNormalZtbCS() const
{
  assertReadEnabled();
  return m_normal;
}

void KRV_CQuilmarKinematicConstraint::setNormalZtbCS(const AcGeVector3d& normal)
{
  if (!startChange()) return;
  m_normal = normal;
  m_normalNeedsUpdate = false;
}

double KRV_CQuilmarKinematicConstraint::getInterpolationFactor() const
{
  assertReadEnabled();
  return m_interpolationFactor;
}

void KRV_CQuilmarKinematicConstraint::setInterpolationFactor(double factor)
{
  if (startChange()) m_interpolationFactor = factor;
}

double KRV_CQuilmarKinematicConstraint::getMultiplicationFactor() const
{
  assertReadEnabled();
  return m_multiplicationFactor;
}

void KRV_CQuilmarKinematicConstraint::setMultiplicationFactor(double factor)
{
  if (startChange()) m_multiplicationFactor = factor;
}

void KRV_CQuilmarKinematicConstraint::setGroupNumber(Adesk::UInt16 group)
{
  if (startChange()) m_groupNumber = static_cast<Adesk::Int16>(group);
}

void KRV_CQuilmarKinematicConstraint::_updateNormal(bool)
{
  if (!startChange()) return;
  if (KRV_CQuilmarKinematicConstraintPE* protExt = getProtExt()) protExt->updateNormal(this);
  m_normalNeedsUpdate = false;
}

void KRV_CQuilmarKinematicConstraint::_updatePointsFromNodes()
{
  if (!startChange()) return;
  m_node.updatePoint(kSrc);
  m_referenceNode2.updatePoint(kSrc);
  m_normalNeedsUpdate = true;
}

void KRV_CQuilmarKinematicConstraint::resetData()
{
  if (!startChange()) return;
  removeSelfFromNode(m_node.id);
  removeSelfFromNode(m_referenceNode2.id);
  m_node.reset();
  m_referenceNode2.reset();
  m_multiplicationFactor = m_interpolationFactor = 1.0;
  m_normal = AcGeVector3d::kZAxis;
}

Acad::ErrorStatus KRV_CQuilmarKinematicConstraint::copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags)
{
  if (!startChange()) return Acad::eOk;
  KRV_CQuilmarBase::copyPropertiesFrom(other, flags);
  const auto* constraint = dynamic_cast<const KRV_CQuilmarKinematicConstraint*>(&other);
  if (!constraint) {
    KRV_ASSERT(false).debug("cast failed");
    return Acad::eInvalidInput;
  }
  resetData();
  m_normalNeedsUpdate = constraint->m_normalNeedsUpdate;
  m_normal = constraint->m_normal;
  m_normalMode = constraint->m_normalMode;
  m_node = constraint->m_node;
  m_referenceNode2 = constraint->m_referenceNode2;
  addSelfToNode(m_node.id);
  addSelfToNode(m_referenceNode2.id);
  m_constraintType = constraint->m_constraintType;
  m_multiplicationFactor = constraint->m_multiplicationFactor;
  m_interpolationFactor = constraint->m_interpolationFactor;
  return Acad::eOk;
}

bool KRV_CQuilmarKinematicConstraint::onErase()
{
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) {
    KRV_CQuilmarBase::onErase();
    resetData();
  }
  return true;
}

void KRV_CQuilmarKinematicConstraint::onReplaceReferencesToNode(const AcDbObjectId& oldNodeId,
                                                                const AcDbObjectId& newNodeId)
{
  if (!getProtExt()) return;
  if (getNode() == oldNodeId) setNode(newNodeId);
  if (m_referenceNode2.id == oldNodeId) setReferenceNode2(newNodeId);
}

KRV_CQuilmarKinematicConstraintPE* KRV_CQuilmarKinematicConstraint::getProtExt()
{
  return ms_pProtocolExtension;
}

void KRV_CQuilmarKinematicConstraint::setProtExt(KRV_CQuilmarKinematicConstraintPE* protExt)
{
  ms_pProtocolExtension = protExt;
}

KRV_CQuilmarKinematicConstraintPE* KRV_CQuilmarKinematicConstraint::getProtocolExtension() const
{
  return ms_pProtocolExtension;
}
