// Editing the quad: its edge grips, explode, and what it forwards to the quad
// extension (transform, index grips, cloning, erasing, audit and the node
// notifications). Without the extension the quad keeps its data.
#include "KRV_CWzqQuad.h"

#include "KRV_FE.h"
#include "fe/node_links.h"
#include "krv_basecheck.h"
#include "system.h"
#include "usesystem.h"

#include "db/dbgrip.h"
#include "db/dbline.h"

namespace {

// Source name handed to every statusCheck and raiseAssert in this file, together with the line
// number.
constexpr const char* kSrc = "quilmar/dbx/src/quad/quad_edit";

}  // namespace

void KRV_CWzqQuad::infoEdit()
{
  if (KRV_CWzqQuadARX* protExt = getProtExt()) protExt->infoEdit(this);
}

// The corner links are checked here, the rest by the extension.
Acad::ErrorStatus KRV_CWzqQuad::audit(AcDbAuditInfo* info)
{
  // Runs before the extension is looked up, so the corner links are checked even when there is
  // none. The status returned comes from the extension alone.
  krv::fe::auditNodeLinks(*this, info, {&m_nodes[0].nodeId, &m_nodes[1].nodeId, &m_nodes[2].nodeId, &m_nodes[3].nodeId});
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->audit(this, info) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuad::subTransformBy(const AcGeMatrix3d& matrix)
{
  // While the quad counts as new, the call reports success and leaves the vertices as they are;
  // the extension is not asked.
  if (isNewObject()) return Acad::eOk;
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->transformBy(this, matrix) : Acad::eOk;
}

// Index-based grips go straight to the extension. The overload taking application data does the
// move itself and only tests that an extension is there.
Acad::ErrorStatus KRV_CWzqQuad::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->moveGripPointsAt(this, indices, offset) : Acad::eOk;
}

// Without an extension the status is eOk and clone keeps what the caller put in it, so eOk alone
// does not prove that a clone was made.
Acad::ErrorStatus KRV_CWzqQuad::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                             Adesk::Boolean isPrimary) const
{
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->deepClone(this, owner, clone, idMap, isPrimary) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuad::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                               Adesk::Boolean isPrimary) const
{
  if (KRV_CWzqQuadARX* protExt = getProtExt()) protExt->wblockClone(this, owner, clone, idMap, isPrimary);
  return Acad::eNotApplicable;
}

Acad::ErrorStatus KRV_CWzqQuad::subErase(Adesk::Boolean erasing)
{
  // Comes before the forward, so the write check is made even when no extension takes the call.
  assertWriteEnabled();
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->erase(this, erasing) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuad::subGetClassID(CLSID* classId) const
{
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->getClassID(classId) : Acad::eOk;
}

// The one forward here that reports a lacking extension through a status of its own,
// eNoExtensionDictionary, where others answer eOk.
Acad::ErrorStatus KRV_CWzqQuad::onMoved()
{
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->onMoved(this) : Acad::eNoExtensionDictionary;
}

void KRV_CWzqQuad::onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId)
{
  if (KRV_CWzqQuadARX* protExt = getProtExt()) protExt->onReplaceReferencesToNode(this, oldNodeId, newNodeId);
}

Acad::ErrorStatus KRV_CWzqQuad::fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point)
{
  KRV_CWzqQuadARX* protExt = getProtExt();
  return protExt ? protExt->fixOnMovedNode(this, nodeId, point) : Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqQuad::subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                                 AcDbIntArray& geomIds) const
{
  assertReadEnabled();
  // The extension only switches these grips on; the points themselves come from the base class.
  if (!getProtExt()) return Acad::eNotImplementedYet;
  return AcDbEntity::subGetGripPoints(gripPoints, osnapModes, geomIds);
}

// The grips of the four edges, as temporary lines along them hand them out;
// each grip's application data remembers its edge.
Acad::ErrorStatus KRV_CWzqQuad::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                 const int gripSize, const AcGeVector3d& curViewDir,
                                                 const int bitflags) const
{
  assertReadEnabled();
  // Cleared before the extension is tested: a call that fails leaves the map empty, and
  // subMoveGripPointsAt then refuses instead of using edges from an earlier call.
  m_gripMap.clear();
  if (!getProtExt()) return Acad::eNotImplementedYet;
  const int before = grips.length();
  for (int k = 0; k < 4; ++k) {
    // The modulo closes the ring: edge 3 runs from vertex 3 back to vertex 0. The line lives for
    // one pass of the loop; only its grip data is handed on.
    AcDbLine edge(vertex(k), vertex((k + 1) % 4));
    AcDbGripDataPtrArray edgeGrips;
    krv::base::statusCheck(edge.getGripPoints(edgeGrips, curViewUnitSize, gripSize, curViewDir, bitflags), kSrc,
                           __LINE__);
    for (int i = 0; i < edgeGrips.length(); ++i) {
      // The key is the application data pointer itself, the same value that comes back in
      // gripAppData when the grip is dragged.
      m_gripMap[edgeGrips[i]->appData()] = static_cast<Adesk::Int16>(k);
      grips.append(edgeGrips[i]);
    }
  }
  // The caller's array may already hold grips, so success is judged by growth: 5 before and 5
  // after gives eNotImplementedYet.
  return grips.length() > before ? Acad::eOk : Acad::eNotImplementedYet;
}

// Only the first grip moves: an end grip moves one vertex of its edge, the
// middle grip both. The corner nodes stay where they are.
Acad::ErrorStatus KRV_CWzqQuad::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                    const int bitflags)
{
  assertWriteEnabled();
  // Depends on an earlier subGetGripPoints on this same object, which fills m_gripMap.
  if (!getProtExt() || m_gripMap.empty()) return Acad::eNotImplementedYet;
  if (gripAppData.isEmpty() || offset.isZeroLength()) return Acad::eOk;
  const auto found = m_gripMap.find(gripAppData[0]);
  // Reached with a pointer the last grip request did not hand out, or an edge index outside 0 to
  // 3. Nothing has been changed at this point.
  if (found == m_gripMap.end() || found->second >= 4 || found->second < 0) {
    krv::base::raiseAssert("0", kSrc, __LINE__);
    return Acad::eNotImplementedYet;
  }
  const int c = found->second;
  const int d = (c + 1) % 4;
  // A temporary line with the edge's present ends works out the move, since it was a line of this
  // kind that issued the grip data.
  AcDbLine edge(vertex(c), vertex(d));
  AcDbVoidPtrArray first;
  first.append(gripAppData[0]);
  const Acad::ErrorStatus es = edge.moveGripPointsAt(first, offset, bitflags);
  // The line is only a copy of the edge, so after a failed move both vertices of the quad are
  // untouched.
  if (es != Acad::eOk) {
    krv::base::statusCheck(es, kSrc, __LINE__);
    return Acad::eOk;
  }
  // Both ends are written back whichever grip moved; an end that stayed put gets its old position
  // again. For edge 3 these are vertices 3 and 0.
  setVertexAt(static_cast<Adesk::UInt16>(c), edge.startPoint());
  setVertexAt(static_cast<Adesk::UInt16>(d), edge.endPoint());
  addMovedElement(objectId());
  return Acad::eOk;
}

// Appends either one face through the corner nodes or twelve lines along the edges of the quad's
// volume, depending on the explode mode. The new entities belong to the caller through entitySet.
Acad::ErrorStatus KRV_CWzqQuad::subExplode(AcDbVoidPtrArray& entitySet) const
{
  assertReadEnabled();
  if (!getProtExt()) return Acad::eInvalidInput;
  if (getExplodeMode() == EXPLODE_NODE_FACE) {
    AcGePoint3d points[4];
    for (int k = 0; k < 4; ++k) {
      // The positions come from the nodes, not from the quad's own vertices, which differ after a
      // grip move. A node that cannot be read is reported and its corner is put at the origin.
      const Acad::ErrorStatus es = KRV_FE::getNodePoint(getNodeIdAt(k), points[k]);
      krv::base::statusCheck(es, kSrc, __LINE__);
      if (es != Acad::eOk) points[k] = AcGePoint3d::kOrigin;
    }
    entitySet.append(new AcDbFace(points[0], points[1], points[2], points[3]));
    return Acad::eOk;
  }
  krv::UseSystem system(this);
  if (!system) {
    krv::base::raiseAssert("system", kSrc, __LINE__);
    return Acad::eInvalidInput;
  }
  AcGePoint3d b[4];
  AcGePoint3d t[4];
  if (!volumePoints(*system, b, t)) krv::base::raiseAssert("0", kSrc, __LINE__);
  // Four lines join the b points in a ring, four do the same for the t points, and four connect
  // b[k] with t[k].
  const AcGePoint3d lines[12][2] = {{b[0], b[1]}, {b[1], b[2]}, {b[2], b[3]}, {b[3], b[0]},
                                    {b[0], t[0]}, {t[0], t[1]}, {t[1], b[1]}, {t[1], t[2]},
                                    {b[2], t[2]}, {t[2], t[3]}, {b[3], t[3]}, {t[3], t[0]}};
  for (const auto& line : lines) entitySet.append(new AcDbLine(line[0], line[1]));
  return Acad::eOk;
}
