// Editing the continuous beam: splitting at nodes, its derived geometry,
// and how it follows host and element events.
#include "KRV_CQuilmarContinuousBeam.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "geomSegmentedCurve.h"
#include "krv_basecheck.h"
#include "krv_checkstatus.h"
#include "system.h"
#include "usesystem.h"

#include "db/dbline.h"
#include "ge/gemat3d.h"

#include <cstdlib>

namespace {

using krv::ParameterOnCurve;

// True tells the caller to return without changing the beam. The assertion in here repeats the
// condition just found false, so it fails on purpose and reports the refused call.
bool undoRedoRefused()
{
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) return false;
  KRV_ASSERT(!KRV_VUVTransactionManager::getUndoRedoActive()).error("");
  return true;
}

// The line is a parameter because __LINE__ written in here would name this helper instead of the
// place that calls it.
void raiseAt(const char* expression, int line)
{
  KRV_REPORT_AT(expression, __FILE__, line).error("");
}

}  // namespace

// Each entry walks the chain from its start again, since an earlier entry may have inserted a
// segment. With segments of 4 and 6, a relative position of 0.25 means 2.5 and cuts the first into
// 2.5 and 1.5. A following absolute 7 then passes those two pieces, d = 4, and cuts the last
// segment at local distance 3.
void KRV_CQuilmarContinuousBeam::splitAt(const SplitRequest& request)
{
  if (undoRedoRefused()) return;
  assertWriteEnabled();
  if (m_beams.empty() || request.empty()) return;
  const krv::KRV_CSaveLayer layerName(layer());
  // Taken once before the loop: a split divides a segment without changing the total, so relative
  // positions keep their meaning for later entries.
  const double L = getLengthOfBeams();
  for (const auto& entry : request) {
    const ParameterOnCurve& poc = entry.first;
    const AcDbObjectId& splitId = entry.second;
    const double absDist = poc.mode == ParameterOnCurve::M_ABSOLUTE ? poc.s : poc.s * L;
    double d = 0.0;
    for (std::size_t i = 0; i < m_beams.size(); ++i) {
      const Segment seg = m_beams[i];
      KRV_ASSERT(seg);
      if (!seg) continue;
      const double segL = seg->length();
      // Both ends belong to the range, so a position on a joint goes to the earlier segment. A
      // position outside the chain matches no segment, and the entry passes without effect.
      if (!(d <= absDist && absDist <= d + segL)) {
        d += segL;
        continue;
      }
      const double localDist = absDist - d;
      AcGePoint3d q;
      const Acad::ErrorStatus es = seg->getPointAtDist(localDist, q);
      KRV_ASSERT(es == Acad::eOk)(es)(localDist)(absDist)(L)(segL)(poc.s).error("");
      // A cut at an existing vertex would give a piece of almost no length and a second vertex at
      // the same place. The entry is dropped and the next one goes on.
      if (es != Acad::eOk || hasVertexAt(q)) break;
      // The new vertex has to refer to a node, so a position without one is not split.
      if (splitId.isNull()) {
        KRV_ASSERT(!splitId.isNull()).error("");
        break;
      }
      // The pieces are of the beam's element type, whatever the class of
      // the segment they replace; the other segments stay until the next
      // rebuild.
      const Segment left = createElem(m_elementType);
      const Segment right = createElem(m_elementType);
      // Tested before the chain is touched, so that a failed creation leaves segments and vertices
      // as they were.
      if (!left || !right) {
        KRV_ASSERT(left && right).error("");
        break;
      }
      left->setLayer(layerName.c_str(), true, false);
      right->setLayer(layerName.c_str(), true, false);
      // Both pieces use the same q and keep the outer ends of the old segment, so the chain stays
      // joined.
      left->setStartPoint(seg->startPoint());
      left->setEndPoint(q);
      right->setStartPoint(q);
      right->setEndPoint(seg->endPoint());
      m_beams[i] = left;
      // Segment i runs from vertex i to vertex i + 1, so the right piece and the new vertex both
      // go in at i + 1. Vertices A, B, C with segments AB, BC become A, q, B, C with Aq, qB, BC.
      // Inserting one without the other would break the rule of one vertex more than segments.
      m_beams.insert(m_beams.begin() + static_cast<std::ptrdiff_t>(i) + 1, right);
      Vertex vertex(AcDbHardPointerId(splitId), q);
      vertex.flags = Vertex::VF_AUTO_SPLIT;
      vertex.fixedSubdivisionIndex = 0;
      m_nodes.insert(m_nodes.begin() + static_cast<std::ptrdiff_t>(i) + 1, vertex);
      // The node must know the beam as its member; onErase takes the registration back.
      addSelfToNode(vertex.id);
      // One cut per entry. The inserted right piece must not be examined again for the same
      // position.
      break;
    }
  }
}

// Without a system the answer is true, which keeps splitAt from cutting where it can't compare
// positions.
bool KRV_CQuilmarContinuousBeam::hasVertexAt(const AcGePoint3d& point) const
{
  assertReadEnabled();
  krv::UseSystem system(this);
  if (!system) {
    raiseAt("!system.empty()", __LINE__);
    return true;
  }
  // The tolerance follows the system's scale: with a factor of 10 it is 1.0 in drawing units. A
  // vertex exactly at that distance does not count.
  const double tol = 0.1 * system->scaleZtb2Wcs();
  for (const Vertex& vertex : m_nodes)
    if (vertex.point.distanceTo(point) < tol) return true;
  return false;
}

// Same comparison as hasVertexAt, the two ends of the chain included, but without a system the
// answer is false.
bool KRV_CQuilmarContinuousBeam::isSegmentConnectionPoint(const AcGePoint3d& point) const
{
  assertReadEnabled();
  krv::UseSystem system(this);
  if (!system) {
    raiseAt("system", __LINE__);
    return false;
  }
  const double tol = 0.1 * system->scaleZtb2Wcs();
  for (const Vertex& vertex : m_nodes)
    if (vertex.point.distanceTo(point) < tol) return true;
  return false;
}

// Builds a new curve of plain lines from the segments. Null is returned without an editable system
// or when there is nothing to join, so a caller has to test the pointer.
boost::shared_ptr<krv::geom::KRV_SegmentedCurve> KRV_CQuilmarContinuousBeam::createRawSegmentedCurve() const
{
  assertReadEnabled();
  boost::shared_ptr<krv::geom::KRV_SegmentedCurve> result;
  krv::UseSystem system(this);
  if (!system || !system->editable()) return result;
  Segments computed;
  const Segments* source = &m_beams;
  if (m_refGeometry && m_segmentator) {
    Vertices vertices;
    // With reference geometry and a segmentator the division is computed afresh into local
    // containers. The beam's own segments and vertices, with any automatic splits, are neither
    // used nor changed.
    m_segmentator->create(*m_refGeometry, m_fixedSubdivisions, *system, m_elementType, computed, vertices);
    source = &computed;
  }
  if (source->empty()) return result;
  result.reset(new krv::geom::KRV_SegmentedCurve());
  for (const Segment& seg : *source) {
    KRV_ASSERT(seg);
    if (!seg) continue;
    boost::shared_ptr<AcDbCurve> line(new AcDbLine(seg->startPoint(), seg->endPoint()));
    result->appendAtStartOrEnd(krv::geom::KRV_SegmentedCurve::createSegment(line),
                               krv::geom::KRV_SegmentedCurve::AF_SNAP_ENDPOINT |
                                   krv::geom::KRV_SegmentedCurve::AF_NOTIFY_CHANGE);
  }
  // An empty curve is turned into null, so that a non-null result holds at least one segment.
  if (result->empty()) result.reset();
  return result;
}

AcGePoint3d KRV_CQuilmarContinuousBeam::startPoint() const
{
  assertReadEnabled();
  // Answers the origin where getStartPoint would report an error, so the result alone does not
  // tell an empty beam from one that starts there.
  if (m_beams.empty() || !m_beams.front()) return AcGePoint3d::kOrigin;
  return m_beams.front()->startPoint();
}

// The reference points into the beam and must not outlive it.
const KRV_CQuilmarContinuousBeam::SegmentAccess& KRV_CQuilmarContinuousBeam::segments() const
{
  assertReadEnabled();
  return m_segmentAccess;
}

const KRV_CQuilmarContinuousBeam::Vertices& KRV_CQuilmarContinuousBeam::vertices() const
{
  assertReadEnabled();
  return m_nodes;
}

void KRV_CQuilmarContinuousBeam::onReplaceReferencesToNode(const AcDbObjectId& oldNodeId,
                                                            const AcDbObjectId& newNodeId)
{
  assertWriteEnabled();
  for (Vertex& vertex : m_nodes) {
    if (vertex.id != oldNodeId) continue;
    // The old id is needed to deregister, so this comes before the id is overwritten. The loop
    // runs on after a match because several vertices may refer to the same node.
    removeSelfFromNode(vertex.id);
    addSelfToNode(AcDbHardPointerId(newNodeId));
    vertex.id = newNodeId;
    // Replaces the copied position, which still belongs to the old node, by that of the new one.
    vertex.updatePoint();
  }
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::onMoved()
{
  assertWriteEnabled();
  // The reaction to a move lies wholly in the extension; without one the call has no effect and
  // still answers eOk.
  if (KRV_CQuilmarContinuousBeamPE* protExt = getProtExt()) protExt->onMoved(this);
  return Acad::eOk;
}

bool KRV_CQuilmarContinuousBeam::onErase()
{
  assertWriteEnabled();
  // Static, so this flag is shared by all beams and lasts for the session.
  static bool reported = false;
  krv::base::guardCritical(reported, [this] {
    KRV_VUVTransactionManager transaction(acdbHostApplicationServices()->workingDatabase());
    KRV_CQuilmarBase::onErase();
    // While undo or redo runs, the registrations at the nodes are left alone. The vertices keep
    // their ids in either case.
    if (!KRV_VUVTransactionManager::getUndoRedoActive())
      for (const Vertex& vertex : m_nodes) removeSelfFromNode(vertex.id);
    return Acad::eOk;
  });
  return true;
}

bool KRV_CQuilmarContinuousBeam::onUnerase()
{
  assertWriteEnabled();
  return KRV_CQuilmarBase::onUnerase();
}

// The results of the two handlers are not passed on: the host gets eOk either way.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subErase(Adesk::Boolean erasing)
{
  assertWriteEnabled();
  KRV_CQuilmarBase& base = *this;
  if (erasing)
    base.onErase();
  else
    base.onUnerase();
  return Acad::eOk;
}

// The beam does not clone itself: the extension does the work and its status is returned. Without
// one the clone pointer is left as it was.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subDeepClone(AcDbObject* owner, AcDbObject*& clone,
                                                           AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarContinuousBeamPE* protExt = getProtExt();
  if (!protExt) {
    KRV_ASSERT(getProtExt()).error("");
    return Acad::eNotImplementedYet;
  }
  return protExt->deepClone(this, owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subWblockClone(AcRxObject* owner, AcDbObject*& clone,
                                                             AcDbIdMapping& idMap, Adesk::Boolean isPrimary) const
{
  KRV_CQuilmarContinuousBeamPE* protExt = getProtExt();
  if (!protExt) {
    KRV_ASSERT(getProtExt()).error("");
    return Acad::eNotImplementedYet;
  }
  return protExt->wblockClone(this, owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subTransformBy(const AcGeMatrix3d& xform)
{
  krv::UseSystem system(this);
  // The host gets eOk although nothing moves, here and in the undo case below.
  if (!system || !system->editable()) return Acad::eOk;
  if (undoRedoRefused()) return Acad::eOk;
  assertWriteEnabled();
  // Reference geometry, segments and vertex points must all get the same matrix, or the chain
  // would part from its vertices. Only the copied points of the vertices move here, not the nodes
  // themselves.
  if (m_refGeometry) m_refGeometry->transformBy(xform);
  for (const Segment& seg : m_beams) {
    KRV_ASSERT(seg);
    if (seg) seg->transformLineBy(xform);
  }
  for (Vertex& vertex : m_nodes) vertex.transformBy(xform);
  addMovedElement(objectId());
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::setLayer(const ACHAR* layerName, Adesk::Boolean doSubents,
                                                       bool allowHiddenLayer)
{
  assertWriteEnabled();
  // The returned status is that of the beam itself; what the segments answer is not looked at.
  // They get the layer even when the beam's own call failed.
  const Acad::ErrorStatus es = AcDbEntity::setLayer(layerName, doSubents, allowHiddenLayer);
  for (const Segment& seg : m_beams)
    if (seg) seg->setLayer(layerName, doSubents, allowHiddenLayer);
  return es;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::setLayer(AcDbObjectId layerId, Adesk::Boolean doSubents,
                                                       bool allowHiddenLayer)
{
  assertWriteEnabled();
  const Acad::ErrorStatus es = AcDbEntity::setLayer(layerId, doSubents, allowHiddenLayer);
  for (const Segment& seg : m_beams)
    if (seg) seg->setLayer(layerId, doSubents, allowHiddenLayer);
  return es;
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::copyPropertiesFrom(const KRV_CQuilmarBase& otherBase, int flags)
{
  if (undoRedoRefused()) return Acad::eOk;
  assertWriteEnabled();
  static bool reported = false;
  // The work is in copyBeamFrom so that it runs as a whole inside the guard; the reported flag is
  // shared by all beams.
  return krv::base::guardCritical(reported, [&] { return copyBeamFrom(otherBase, flags); });
}

Acad::ErrorStatus KRV_CQuilmarContinuousBeam::copyBeamFrom(const KRV_CQuilmarBase& otherBase, int flags)
{
  KRV_VUVTransactionManager transaction(acdbHostApplicationServices()->workingDatabase());
  // A failure here is reported, but the copy goes on.
  const Acad::ErrorStatus es = KRV_CQuilmarBase::copyPropertiesFrom(otherBase, flags);
  krv::arx::checkErrorStatusEqual(es, Acad::eOk, "KRV_CQuilmarBase::copyPropertiesFrom( otherBase, flags )",
                                  __FILE__, __LINE__);
  const auto* other = dynamic_cast<const KRV_CQuilmarContinuousBeam*>(&otherBase);
  // The common part has been copied by now, so eInvalidInput for an object of another class does
  // not mean an unchanged beam.
  if (!other) return Acad::eInvalidInput;
  // Has to be set before the loop below, which creates the segments from it.
  m_elementType = other->m_elementType;
  m_segmentator.reset();
  // The beam gets a segmentator of its own instead of sharing the other's.
  if (other->m_segmentator) m_segmentator = other->m_segmentator->makeClone();
  m_refGeometry.reset();
  if (other->m_refGeometry) {
    // Placed first, so that a failed copy leaves an empty curve here and not a null pointer.
    m_refGeometry.reset(new krv::geom::KRV_SegmentedCurve());
    AcDbEntity* copy = nullptr;
    const Acad::ErrorStatus copied = other->m_refGeometry->getTransformedCopy(AcGeMatrix3d::kIdentity, copy);
    krv::arx::checkErrorStatusEqual(copied, Acad::eOk, "es", __FILE__, __LINE__);
    if (auto* crv = krv::geom::KRV_SegmentedCurve::cast(copy)) {
      // From here the smart pointer owns the copy. In the other branch nobody has taken it over,
      // so it is deleted there; deleting null has no effect.
      m_refGeometry.reset(crv);
    } else {
      raiseAt("crv", __LINE__);
      delete copy;
    }
  }
  // The chain becomes the other's: a beam that had vertices and segments
  // keeps one vertex more than segments.
  for (const Vertex& vertex : m_nodes) removeSelfFromNode(vertex.id);
  // The old vertices had to be deregistered first, because their ids are lost with this
  // assignment.
  m_nodes = other->m_nodes;
  m_fixedSubdivisions = other->m_fixedSubdivisions;
  m_beams.clear();
  for (const Segment& otherSeg : other->m_beams) {
    // New objects are created rather than the other's pointers copied, so that editing one beam
    // does not alter the segments of the other.
    const Segment clone = createElem(m_elementType);
    if (!clone) {
      KRV_ASSERT(clone).error("");
      continue;
    }
    if (!otherSeg) continue;
    const Acad::ErrorStatus segStatus = clone->copyPropertiesFrom(*otherSeg, flags);
    krv::arx::checkErrorStatusEqual(segStatus, Acad::eOk, "es", __FILE__, __LINE__);
    // A segment that could not be copied was reported above and is left out of the chain.
    if (segStatus == Acad::eOk) m_beams.push_back(clone);
  }
  return Acad::eOk;
}
