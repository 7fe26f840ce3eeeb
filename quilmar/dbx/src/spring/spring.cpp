// The spring's values, its nodes and points, its reset and property copy.
#include "KRV_CQuilmarSpring.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

// Defines the class's run-time type members and ties it to its DXF name and application name.
// Drawings find the class by these names, so changing them cuts off springs already saved.
ACRX_DXF_DEFINE_MEMBERS(KRV_CQuilmarSpring, AcDbEntity, 31, 81, 0, KRV_CQUILMARSPRING, KRV_OE_LOADER_201)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarspring";

// A node's position; a failed lookup is reported and leaves the origin.
AcGePoint3d nodePoint(const AcDbObjectId& nodeId)
{
  AcGePoint3d point;
  krv::base::statusCheck(KRV_FE::getNodePoint(nodeId, point), kSrc, __LINE__);
  return point;
}

}  // namespace

// One extension serves all springs. It stays null until setProtExt is called, so each user in this
// file has to cope with null.
KRV_CQuilmarSpringPE* KRV_CQuilmarSpring::ms_pProtocolExtension = nullptr;

KRV_CQuilmarSpring::KRV_CQuilmarSpring()
{
  setDefaults();
}

// Runs the default constructor first because copyPropertiesFrom calls resetData, which reads the
// node ids before it overwrites them. If undo or redo is active the copy is skipped and the
// defaults remain.
KRV_CQuilmarSpring::KRV_CQuilmarSpring(const KRV_CQuilmarSpring& other) : KRV_CQuilmarSpring()
{
  copyPropertiesFrom(other, 0);
}

KRV_CQuilmarSpring::~KRV_CQuilmarSpring() = default;

// Writes the fields directly, with no write check and no unlinking from nodes. For a spring
// already in use go through resetData, which does both first.
void KRV_CQuilmarSpring::setDefaults()
{
  m_firstNode = AcDbHardPointerId();
  m_secondNode = AcDbHardPointerId();
  m_startPoint = AcGePoint3d::kOrigin;
  m_normal = AcGeVector3d::kZAxis;
  // Keeps the end one unit along the normal from the start: (0,0,0) and (0,0,1).
  m_endPoint = m_startPoint + m_normal;
  m_type = KRV_FE::Spring::ST_BETWEEN_NODES;
  m_normalMode = KRV_FE::NM_AUTOMATIC;
  m_stiffness = 1000.0;
  m_transverseStiffness = m_torsionalStiffness = m_prestress = m_referenceArea = 0.0;
  m_material = m_reservedInt = 0;
  m_dataSource = DS_DEFAULT;
  m_pointsFromNodes = m_nonlinear = m_dampingEnabled = false;
  m_slip = m_maxTensionForce = m_yieldingLoad = m_frictionCross = m_cohesionCross = 0.0;
  m_dilatancyFactor = m_verticalStressFactor = 0.0;
  m_dampingConstant = m_dampingShear = m_dampingMoment = 0.0;
  m_dampingExpp = m_dampingExpq = m_dampingExpm = 1.0;
}

// Common path of the plain setters. Field and value must have exactly the same type for T to be
// deduced, which is why the enum setters cast to Adesk::Int32 first.
template <class T>
void KRV_CQuilmarSpring::store(T& field, T value)
{
  // While undo or redo is active the value is dropped, and the return comes before
  // assertWriteEnabled, which would otherwise record a new undo step.
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  field = value;
}

AcDbObjectId KRV_CQuilmarSpring::getFirstNodeId() const
{
  assertReadEnabled();
  return m_firstNode;
}

AcDbObjectId KRV_CQuilmarSpring::getSecondNodeId() const
{
  assertReadEnabled();
  return m_secondNode;
}

void KRV_CQuilmarSpring::setFirstNodeId(const AcDbObjectId& id)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  // The old node must be released while m_firstNode still names it; after the assignment its id is
  // gone. Setting the same id again skips the release.
  if (id != m_firstNode) removeSelfFromNode(m_firstNode);
  m_firstNode = id;
  addSelfToNode(m_firstNode);
  m_startPoint = nodePoint(m_firstNode);
  // In automatic mode without a second node the normal is left as it is; any other mode, or a
  // second node, has it worked out again.
  if (m_normalMode != KRV_FE::NM_AUTOMATIC || !m_secondNode.isNull()) _updateNormal();
}

// The second node decides the type. With one, the spring runs between nodes and ends at that node;
// with a null id it becomes a spring at its first node and its end point falls onto the start
// point.
void KRV_CQuilmarSpring::setSecondNodeId(const AcDbObjectId& id)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  if (id != m_secondNode) removeSelfFromNode(m_secondNode);
  m_secondNode = id;
  addSelfToNode(m_secondNode);
  if (!m_secondNode.isNull()) {
    m_endPoint = nodePoint(m_secondNode);
    m_type = KRV_FE::Spring::ST_BETWEEN_NODES;
  } else {
    // Uses the start point as it is now, so the first node should be set beforehand; a later
    // setFirstNodeId moves the start and not this end.
    m_endPoint = m_startPoint;
    m_type = KRV_FE::Spring::ST_AT_NODE;
  }
  _updateNormal();
}

AcGePoint3d KRV_CQuilmarSpring::getStartPoint() const
{
  assertReadEnabled();
  return m_startPoint;
}

AcGePoint3d KRV_CQuilmarSpring::getEndPoint() const
{
  assertReadEnabled();
  return m_endPoint;
}

KRV_FE::Spring::Type KRV_CQuilmarSpring::getType() const
{
  assertReadEnabled();
  return static_cast<KRV_FE::Spring::Type>(m_type);
}

void KRV_CQuilmarSpring::setType(KRV_FE::Spring::Type type)
{
  // Stores the type alone; nodes and points stay. The next setSecondNodeId sets the type anew from
  // whether it gets a node.
  store(m_type, static_cast<Adesk::Int32>(type));
}

KRV_FE::NormalMode KRV_CQuilmarSpring::getNormalMode() const
{
  assertReadEnabled();
  return static_cast<KRV_FE::NormalMode>(m_normalMode);
}

void KRV_CQuilmarSpring::setNormalMode(KRV_FE::NormalMode mode)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_normalMode = mode;
  // Manual mode keeps the normal the spring has at the moment of the switch; for the other modes
  // the extension works it out at once.
  if (mode != KRV_FE::NM_MANUAL) _updateNormal();
}

AcGeVector3d KRV_CQuilmarSpring::getNormalZtbCS() const
{
  assertReadEnabled();
  return m_normal;
}

void KRV_CQuilmarSpring::setNormalZtbCS(const AcGeVector3d& normal)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  // Stored at unit length: (0,0,5) becomes (0,0,1). The normal mode is not changed by this call.
  m_normal = normal.normal();
  m_pointsFromNodes = false;
  recordGraphicsModified();
}

// The calculation lies with the extension; without one the normal keeps its value. The bool
// parameter is not used.
void KRV_CQuilmarSpring::_updateNormal(bool)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  if (KRV_CQuilmarSpringPE* protExt = getProtExt()) protExt->updateNormal(this);
}

void KRV_CQuilmarSpring::_updatePointsFromNodes()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  m_startPoint = nodePoint(m_firstNode);
  // Without a second node only the start point is refreshed; the end point and m_pointsFromNodes
  // keep their values.
  if (!m_secondNode.isNull()) {
    m_endPoint = nodePoint(m_secondNode);
    m_pointsFromNodes = true;
  }
  recordGraphicsModified();
}

// Makes a checked getter and a setter that goes through store, so these values share its undo
// guard. Type must match the field's own type exactly. The setters do not mark the graphics as
// modified.
#define KRV_SPRING_VALUE(Type, get, set, field) \
  Type KRV_CQuilmarSpring::get() const          \
  {                                             \
    assertReadEnabled();                        \
    return field;                               \
  }                                             \
  void KRV_CQuilmarSpring::set(Type value) { store(field, value); }

KRV_SPRING_VALUE(double, getStiffness, setStiffness, m_stiffness)
KRV_SPRING_VALUE(double, getTransverseStiffness, setTransverseStiffness, m_transverseStiffness)
KRV_SPRING_VALUE(double, getTorsionalStiffness, setTorsionalStiffness, m_torsionalStiffness)
KRV_SPRING_VALUE(double, getPrestress, setPrestress, m_prestress)
KRV_SPRING_VALUE(double, getReferenceArea, setReferenceArea, m_referenceArea)
KRV_SPRING_VALUE(Adesk::Int32, getMaterial, setMaterial, m_material)
KRV_SPRING_VALUE(bool, isNonlinear, setIsNonlinear, m_nonlinear)
KRV_SPRING_VALUE(double, getSlip, setSlip, m_slip)
KRV_SPRING_VALUE(double, getMaxTensionForce, setMaxTensionForce, m_maxTensionForce)
KRV_SPRING_VALUE(double, getYieldingLoad, setYieldingLoad, m_yieldingLoad)
KRV_SPRING_VALUE(double, getFrictionCross, setFrictionCross, m_frictionCross)
KRV_SPRING_VALUE(double, getCohesionCross, setCohesionCross, m_cohesionCross)
KRV_SPRING_VALUE(double, getDilatancyFactor, setDilatancyFactor, m_dilatancyFactor)
KRV_SPRING_VALUE(double, getVerticalStressFactor, setVerticalStressFactor, m_verticalStressFactor)
KRV_SPRING_VALUE(bool, getDampingEnabled, setDampingEnabled, m_dampingEnabled)
KRV_SPRING_VALUE(double, getDampingConstant, setDampingConstant, m_dampingConstant)
KRV_SPRING_VALUE(double, getDampingShear, setDampingShear, m_dampingShear)
KRV_SPRING_VALUE(double, getDampingMoment, setDampingMoment, m_dampingMoment)
KRV_SPRING_VALUE(double, getDampingExpp, setDampingExpp, m_dampingExpp)
KRV_SPRING_VALUE(double, getDampingExpq, setDampingExpq, m_dampingExpq)
KRV_SPRING_VALUE(double, getDampingExpm, setDampingExpm, m_dampingExpm)

#undef KRV_SPRING_VALUE

KRV_CQuilmarSpring::DataSource KRV_CQuilmarSpring::getDataSource() const
{
  assertReadEnabled();
  return static_cast<DataSource>(m_dataSource);
}

void KRV_CQuilmarSpring::setDataSource(DataSource value)
{
  store(m_dataSource, static_cast<Adesk::Int32>(value));
}

void KRV_CQuilmarSpring::resetData()
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  assertWriteEnabled();
  // Both nodes are released before setDefaults clears the ids; in the other order the nodes would
  // keep a link to a spring that no longer names them.
  removeSelfFromNode(m_firstNode);
  removeSelfFromNode(m_secondNode);
  setDefaults();
}

Acad::ErrorStatus KRV_CQuilmarSpring::copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  // The base part is copied before the type test, so a source that is no spring still passes on
  // its common properties; the spring's own fields then stay unchanged.
  KRV_CQuilmarBase::copyPropertiesFrom(other, flags);
  const auto* spring = dynamic_cast<const KRV_CQuilmarSpring*>(&other);
  if (!spring) return Acad::eInvalidInput;
  // Releases the nodes this spring had before, which the assignments below would otherwise
  // overwrite unseen.
  resetData();
  m_type = spring->m_type;
  m_startPoint = spring->m_startPoint;
  m_endPoint = spring->m_endPoint;
  m_pointsFromNodes = spring->m_pointsFromNodes;
  // The ids are assigned directly, not through the setters, which would recompute the points, type
  // and normal just copied. The links to the nodes therefore have to be added by hand.
  m_firstNode = spring->m_firstNode;
  m_secondNode = spring->m_secondNode;
  addSelfToNode(m_firstNode);
  addSelfToNode(m_secondNode);
  m_normalMode = spring->m_normalMode;
  m_normal = spring->m_normal;
  m_stiffness = spring->m_stiffness;
  m_transverseStiffness = spring->m_transverseStiffness;
  m_torsionalStiffness = spring->m_torsionalStiffness;
  m_prestress = spring->m_prestress;
  m_referenceArea = spring->m_referenceArea;
  m_material = spring->m_material;
  m_reservedInt = spring->m_reservedInt;
  m_dataSource = spring->m_dataSource;
  m_nonlinear = spring->m_nonlinear;
  m_slip = spring->m_slip;
  m_maxTensionForce = spring->m_maxTensionForce;
  m_yieldingLoad = spring->m_yieldingLoad;
  m_frictionCross = spring->m_frictionCross;
  m_cohesionCross = spring->m_cohesionCross;
  m_dilatancyFactor = spring->m_dilatancyFactor;
  m_verticalStressFactor = spring->m_verticalStressFactor;
  m_dampingEnabled = spring->m_dampingEnabled;
  m_dampingConstant = spring->m_dampingConstant;
  m_dampingShear = spring->m_dampingShear;
  m_dampingMoment = spring->m_dampingMoment;
  m_dampingExpp = spring->m_dampingExpp;
  m_dampingExpq = spring->m_dampingExpq;
  m_dampingExpm = spring->m_dampingExpm;
  return Acad::eOk;
}

// Resetting releases both nodes, so they do not go on naming an erased spring. During undo or redo
// nothing is touched; the answer is true either way.
bool KRV_CQuilmarSpring::onErase()
{
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) {
    KRV_CQuilmarBase::onErase();
    resetData();
  }
  return true;
}

void KRV_CQuilmarSpring::onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId)
{
  if (!getProtExt()) return;
  // Two separate tests, so a spring with both ends on the old node has both replaced. Going
  // through the setters moves the links and refreshes point and normal as well.
  if (m_firstNode == oldNodeId) setFirstNodeId(newNodeId);
  if (m_secondNode == oldNodeId) setSecondNodeId(newNodeId);
}

KRV_CQuilmarSpringPE* KRV_CQuilmarSpring::getProtExt()
{
  return ms_pProtocolExtension;
}

// Only the pointer is kept; nothing here deletes it. Passing null withdraws the extension, after
// which _updateNormal and node replacement have no effect.
void KRV_CQuilmarSpring::setProtExt(KRV_CQuilmarSpringPE* protExt)
{
  ms_pProtocolExtension = protExt;
}

KRV_CQuilmarSpringPE* KRV_CQuilmarSpring::getProtocolExtension() const
{
  return ms_pProtocolExtension;
}
