// The line element base: its node links, its point queries, its local
// coordinate system and the operations that turn it.
#include "KRV_CQuilmarLinear.h"

#include "KRV_CWzqNode.h"
#include "KRV_FE.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "linear/linear_support.h"
#include "system.h"
#include "usesystem.h"

#include "db/dbproxy.h"
#include "ge/getol.h"

#include <cmath>

// The runtime class is registered without a constructor, so the host can create only derived
// elements from a drawing, not this base by itself.
ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CQuilmarLinear, AcDbLine)

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarlinear";

bool s_identicalReported = false;
bool s_copyReported = false;

// Undo and redo put the recorded state of elements and nodes back themselves. The changing methods
// below ask this first and do nothing then, since their own changes would come on top of the
// restored state.
bool undoRedoActive()
{
  return KRV_VUVTransactionManager::getUndoRedoActive();
}

}  // namespace

bool KRV_CQuilmarLinear::ms_displayLoadArxWarning = true;

KRV_CQuilmarLinear::KRV_CQuilmarLinear() = default;

KRV_CQuilmarLinear::~KRV_CQuilmarLinear() = default;

AcDbObjectId KRV_CQuilmarLinear::getStartNodeId() const
{
  return m_startNode;
}

AcDbObjectId KRV_CQuilmarLinear::getEndNodeId() const
{
  return m_endNode;
}

AcGePoint3d KRV_CQuilmarLinear::getStartPoint() const
{
  return startPoint();
}

AcGePoint3d KRV_CQuilmarLinear::getEndPoint() const
{
  return endPoint();
}

double KRV_CQuilmarLinear::length() const
{
  assertReadEnabled();
  return (endPoint() - startPoint()).length();
}

AcGePoint3d KRV_CQuilmarLinear::getPointOnLine(double ratio) const
{
  if (!isReadEnabled() && !isWriteEnabled())
    krv::base::raiseAssert("isReadEnabled() || isWriteEnabled()", kSrc, __LINE__);
  if (!(ratio >= 0 && (1. - ratio) <= 1e7)) {
    krv::smartassert::createSmartAssert("ratio >= 0 && (1. - ratio) <= 1e7")
        .setFileContext(kSrc, __LINE__)
        .printValue(ratio, "ratio")
        .error("");
  }
  // Ratio 0 is the start and 1 the end: from (0,0,0) to (10,0,0), 0.25 gives (2.5,0,0).
  return startPoint() + (endPoint() - startPoint()) * ratio;
}

AcGeVector3d KRV_CQuilmarLinear::getXAxis() const
{
  assertReadEnabled();
  return (endPoint() - startPoint()).normal();
}

// The normal serves as local z, and z cross x gives a right-handed system: x (1,0,0) and normal
// (0,0,1) give y (0,1,0). A normal along the axis has no such product; getLocalCoordinateSystem
// covers that case.
AcGeVector3d KRV_CQuilmarLinear::getYAxis() const
{
  assertReadEnabled();
  return normal().crossProduct(getXAxis()).normal();
}

void KRV_CQuilmarLinear::getLocalCoordinateSystem(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y,
                                                  AcGeVector3d& z) const
{
  assertReadEnabled();
  origin = startPoint();
  x = (endPoint() - startPoint()).normal();
  z = normal().normal();
  // With the normal along the axis the product below would be zero, so some direction
  // perpendicular to x takes its place. Otherwise z is the normal as stored and need not be
  // exactly perpendicular to x.
  if (x.isParallelTo(z)) z = x.perpVector();
  y = z.crossProduct(x).normal();
}

bool KRV_CQuilmarLinear::isGeometricallyIdenticalTo(KRV_CQuilmarLinear* other, double tolerance) const
{
  try {
    if (!other) return false;
    KRV_VUVTransactionManager tm;
    AcGeTol tol;
    tol.setEqualPoint(tolerance);
    const AcGePoint3d s = startPoint(), e = endPoint();
    const AcGePoint3d os = other->startPoint(), oe = other->endPoint();
    // Parallel includes the opposite direction, so an element drawn the other way round gets past
    // this test. It uses the default tolerance, not the one passed in.
    if (!getXAxis().isParallelTo(other->getXAxis())) return false;
    // An element from A to B equals one from B to A as well; the tolerance applies to the distance
    // of each pair of ends.
    return (s.isEqualTo(os, tol) && e.isEqualTo(oe, tol)) || (s.isEqualTo(oe, tol) && e.isEqualTo(os, tol));
  } catch (...) {
    krv::base::reportCriticalError(s_identicalReported);
    return false;
  }
}

void KRV_CQuilmarLinear::visualizeLocalCoordinateSystem(bool visualize)
{
  m_visualizeLocalCoordinateSystem = visualize;
}

bool KRV_CQuilmarLinear::isLocalCoordinateSystemVisualized() const
{
  return m_visualizeLocalCoordinateSystem;
}

Acad::ErrorStatus KRV_CQuilmarLinear::setStartNode(const AcDbObjectId& nodeId, bool updateGeometry)
{
  return setNode(true, nodeId, updateGeometry);
}

Acad::ErrorStatus KRV_CQuilmarLinear::setEndNode(const AcDbObjectId& nodeId, bool updateGeometry)
{
  return setNode(false, nodeId, updateGeometry);
}

// Does the work for both ends: it moves the link from the old node to the new one and, if asked,
// puts the end of the line on the node's point.
Acad::ErrorStatus KRV_CQuilmarLinear::setNode(bool start, const AcDbObjectId& nodeId, bool updateGeometry)
{
  if (undoRedoActive()) return Acad::eOk;
  KRV_VUVTransactionManager tm;
  // A reference to the member itself, so the assignment further down changes the element's own
  // link.
  AcDbObjectId& current = start ? m_startNode : m_endNode;
  AcDbObject* object = nullptr;
  const KRV_CWzqNode* node = nullptr;
  // The same node again needs no new links, only its point if the geometry is wanted. turnAround
  // depends on this branch after swapping the two ids.
  if (nodeId == current) {
    if (!updateGeometry) return Acad::eOk;
    krv::base::statusCheck(tm.getObject(object, nodeId, AcDb::kForRead, true, true), kSrc, __LINE__);
    node = KRV_CWzqNode::cast(object);
  } else {
    if (!nodeId.isNull())
      krv::base::statusCheck(tm.getObject(object, nodeId, AcDb::kForRead, true, true), kSrc, __LINE__);
    node = KRV_CWzqNode::cast(object);
    // A null id or an object that is no node is refused here, before the present link is touched.
    if (!node) return Acad::eInvalidInput;
    assertWriteEnabled();
    // The old node must be released while current still names it. The new node learns of the
    // element after the link is set.
    if (!current.isNull()) KRV_FE::removeConnectedElementFromNode(current, objectId());
    current = nodeId;
    KRV_FE::addConnectedElementToNode(nodeId, objectId());
    if (!updateGeometry) return Acad::eOk;
  }
  if (!node) return Acad::eInvalidInput;
  const AcGePoint3d point = node->getKnotPoint();
  assertWriteEnabled();
  const Acad::ErrorStatus es = start ? setStartPoint(point) : setEndPoint(point);
  updateLocalCoordinateSystem();
  return es;
}

void KRV_CQuilmarLinear::updateLocalCoordinateSystem()
{
  if (undoRedoActive()) return;
  // Without two nodes and two distinct points there is no axis to build on. This is normal while
  // an element is being linked one end at a time, and the call for the second end then does the
  // work.
  if (startPoint().isEqualTo(endPoint()) || m_startNode.isNull() || m_endNode.isNull()) return;
  assertWriteEnabled();
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  getLocalCoordinateSystem(origin, x, y, z);
  if (!x.isParallelTo(z)) y = z.crossProduct(x);
  // Makes the normal perpendicular to the axis. With x (1,0,0) and a stored normal (0.6,0,0.8), y
  // is (0,0.8,0) and z becomes (0,0,0.8), which is stored as (0,0,1).
  z = x.crossProduct(y);
  setNormal(z.normal());
  // Read again, because the check has to see the axes that follow from the normal just stored.
  getLocalCoordinateSystem(origin, x, y, z);
  if (!krv::fe::isValidCoordinateSystem(x, y, z)) {
    krv::smartassert::createSmartAssert("isValidCoordinateSystem(x,y,z)")
        .setFileContext(kSrc, __LINE__)
        .printValue(krv::fe::vectorText(x), "x")
        .printValue(krv::fe::vectorText(y), "y")
        .printValue(krv::fe::vectorText(z), "z")
        .error("");
  }
  recordGraphicsModified(true);
}

void KRV_CQuilmarLinear::onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId)
{
  if (undoRedoActive()) return;
  assertWriteEnabled();
  // Passing true also moves the end of the line to the new node's point, not only the link.
  if (m_startNode == oldNodeId)
    setStartNode(newNodeId, true);
  else if (m_endNode == oldNodeId)
    setEndNode(newNodeId, true);
}

// Swaps the nodes and lets the line follow them, so the node links themselves remain in place.
Acad::ErrorStatus KRV_CQuilmarLinear::turnAround()
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  krv::UseSystem system(this);
  // Tested before the swap, so that a refusal leaves the element unchanged.
  if (!system) {
    krv::base::raiseAssert("system", kSrc, __LINE__);
    return Acad::eInvalidInput;
  }
  std::swap(m_startNode, m_endNode);
  // The id already matches after the swap, so only the point is fetched. If the line lay on its
  // nodes, both ends now coincide and the axes are left alone until the end has been set as well.
  setStartNode(m_startNode, true);
  setEndNode(m_endNode, true);
  // Reversing x alone also reverses y, as y is z cross x. Negating the normal too, as done for
  // this system type, keeps y and reverses z instead.
  if (static_cast<int>(system->get_type()) == 1) setNormal(-normal());
  return Acad::eOk;
}

// Turns y about the axis and rebuilds the normal from it; the angle is in radians. With x (1,0,0)
// and normal (0,0,1), a quarter turn takes y to (0,0,1) and the normal to (0,-1,0).
Acad::ErrorStatus KRV_CQuilmarLinear::rotateAboutLocalXAxis(double angle)
{
  if (undoRedoActive()) return Acad::eOk;
  assertWriteEnabled();
  const AcGeVector3d x = (endPoint() - startPoint()).normal();
  AcGeVector3d y = normal().crossProduct(x);
  y.rotateBy(angle, x).normalize();
  setNormal(x.crossProduct(y).normal());
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarLinear::onHasBeenSplit(const AcDbObjectId& sourceId, const AcGePoint3d&)
{
  if (undoRedoActive()) return Acad::eOk;
  KRV_VUVTransactionManager tm;
  AcDbObject* object = nullptr;
  const Acad::ErrorStatus es = tm.getObject(object, sourceId, AcDb::kForRead, false, true);
  krv::base::statusCheck(es, kSrc, __LINE__);
  if (es != Acad::eOk || !object || object->isKindOf(AcDbProxyEntity::desc())) return Acad::eInvalidInput;
  const KRV_CQuilmarLinear* source = cast(object);
  if (!source) return Acad::eInvalidInput;
  const AcGeVector3d x = (endPoint() - startPoint()).normal();
  const AcGeVector3d n = source->normal();
  // The new part takes the source's normal without its component along its own axis. If the normal
  // runs along the axis nothing remains of it, and the orientation comes from gravity.
  if (x.isParallelTo(n))
    orientToGravity();
  else
    setNormal(x.crossProduct(n.crossProduct(x)).normal());
  return Acad::eOk;
}

// An exception from the base copy ends here and the result is still eOk, so an override such as
// the beam's goes on to copy its own fields.
Acad::ErrorStatus KRV_CQuilmarLinear::copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags)
{
  if (undoRedoActive()) return Acad::eOk;
  try {
    KRV_VUVTransactionManager tm;
    krv::base::statusCheck(KRV_CQuilmarBase::copyPropertiesFrom(other, flags), kSrc, __LINE__);
  } catch (...) {
    krv::base::reportCriticalError(s_copyReported);
  }
  return Acad::eOk;
}

bool KRV_CQuilmarLinear::onErase()
{
  // Agrees to the erase without the base class's handling while undo or redo runs.
  if (undoRedoActive()) return true;
  return KRV_CQuilmarBase::onErase();
}
