// The continuous beam's grips: those of its reference geometry, one per
// vertex, and the push buttons beside the vertices and the beam's start.
#include "KRV_CQuilmarContinuousBeam.h"

#include "KRV_CWzqNode.h"
#include "KRV_VUVTransactionManager.h"
#include "GripColors.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "geomSegmentedCurve.h"
#include "system.h"
#include "usesystem.h"

#include "db/dbhostapp.h"
#include "win/messagebox.h"

#include <cmath>
#include <string>

namespace {

using Grips = krv::GripManager;
using DrawType = AcDbGripOperations::DrawType;

// Places push buttons one after another along a direction.
class GripButtonRow {
public:
  // The button size follows the zoom, so buttons keep their size on screen. With gripSize 5 and
  // curViewUnitSize 0.1 the size is 2 * 5 * 0.1 = 1.0 and the gap 0.2, so next() steps by 1.2.
  // Without a positive view unit the size falls back to 1.0; a size of 0 would stack all the
  // buttons on one point.
  GripButtonRow(const AcGePoint3d& anchor, const AcGeVector3d& direction, double curViewUnitSize, int gripSize)
      : m_current(anchor), m_direction(direction.normal())
  {
    if (curViewUnitSize > 0.) {
      m_size = 2.0 * gripSize * curViewUnitSize;
    } else {
      KRV_ASSERT(curViewUnitSize > 0.).error("");
      m_size = 1.0;
    }
    m_gap = 0.2 * m_size;
  }

  // Returns the current place and then moves on, so the first call gives the anchor itself unless
  // skip() came before it.
  AcGePoint3d next()
  {
    const AcGePoint3d point = m_current;
    m_current += (m_size + m_gap) * m_direction;
    return point;
  }
  void skip(double distance) { m_current += distance * m_direction; }
  double size() const { return m_size; }
  double gap() const { return m_gap; }

private:
  AcGePoint3d m_current;
  AcGeVector3d m_direction;
  double m_size = 1.0;
  double m_gap = 0.2;
};

void appendTooltipLine(std::wstring& tooltip, const std::wstring& text)
{
  // An empty text adds nothing, not even a bullet. The line break goes before every line but the
  // first: two calls give "* a", then "* a\n* b", with no break at the end.
  if (text.empty()) return;
  if (!tooltip.empty()) tooltip += L"\n";
  tooltip += L"* ";
  tooltip += text;
}

// Icons are drawn in a unit square; this is its middle.
const AcGePoint2d kCentre(0.5, 0.5);

void stroke(krv::VectorIconDraw& draw, double dx, double dy, double length)
{
  draw.line2d(kCentre, AcGeVector2d(dx, dy), length);
}

void drawIconExplode(krv::VectorIconDraw& draw, DrawType)
{
  // Eight rays from the centre. The diagonal ones are longer (0.55 against 0.4) so that they reach
  // towards the corners of the square.
  stroke(draw, -1, -1, 0.55);
  stroke(draw, -1, 0, 0.4);
  stroke(draw, -1, 1, 0.55);
  stroke(draw, 0, 1, 0.4);
  stroke(draw, 1, 1, 0.55);
  stroke(draw, 1, 0, 0.4);
  stroke(draw, 1, -1, 0.55);
  stroke(draw, 0, -1, 0.4);
}

void drawIconToggleButtons(krv::VectorIconDraw& draw, DrawType)
{
  const AcGePoint2d p[] = {{0.8, 0.8}, {0.2, 0.8}, {0.2, 0.2}, {0.8, 0.2}, {0.8, 0.4}, {0.3, 0.4}};
  // Six points give five strokes, hence the test on i + 1. The line stays open, as the last point
  // is not joined to the first.
  for (int i = 0; i + 1 < 6; ++i) draw.line2d(p[i], p[i + 1]);
}

void drawIconRemoveVertex(krv::VectorIconDraw& draw, DrawType)
{
  stroke(draw, -1, -1, 0.55);
  stroke(draw, -1, 1, 0.55);
  stroke(draw, 1, 1, 0.55);
  stroke(draw, 1, -1, 0.55);
}

void drawIconSnapBack(krv::VectorIconDraw& draw, DrawType)
{
  stroke(draw, -1, -1, 0.55);
  const double c = std::cos(M_PI / 4);
  const double s = std::sin(M_PI / 4);
  // u points along the diagonal and v at a right angle to it, both 0.2 long: about (0.141, 0.141)
  // and (0.141, -0.141). The quad thus starts at the centre, 0.4 wide across the diagonal and 0.2
  // deep along it, opposite the stroke above.
  const AcGeVector2d u(0.2 * c, 0.2 * s);
  const AcGeVector2d v(0.2 * s, -0.2 * c);
  draw.quad2d(kCentre + v, kCentre + u + v, kCentre + u - v, kCentre - v);
}

void drawIconFixPosition(krv::VectorIconDraw& draw, DrawType)
{
  stroke(draw, -1, 0, 0.4);
  draw.quad2d(AcGePoint2d(0.5, 0.3), AcGePoint2d(0.7, 0.3), AcGePoint2d(0.7, 0.7), AcGePoint2d(0.5, 0.7));
}

void drawIconEmpty(krv::VectorIconDraw&, DrawType) {}

const krv::GripColors& autoSplitGripPointColors()
{
  // Built on the first call and kept, so a later change of the custom colours does not reach
  // these. Apart from the warm fill they equal the custom ones.
  static const krv::GripColors colours = [] {
    krv::GripColors c = krv::getCustomGripPointColors();
    c.fill[AcDbGripOperations::kWarmGrip] = 7;
    return c;
  }();
  return colours;
}

// The flags are those the vertex had when its grip was created; a changed flag shows once the
// grips are built anew.
void onDrawGripPointIcon(Adesk::UInt32 flags, krv::VectorIconDraw& draw, DrawType drawType)
{
  using Vertex = KRV_CQuilmarContinuousBeam::Vertex;
  krv::drawGripPointIcon_GripButton(draw, drawType,
                                    (flags & Vertex::VF_AUTO_SPLIT) ? autoSplitGripPointColors()
                                                                    : krv::getCustomGripPointColors());
  // A fixed vertex gets four lines just outside the unit square, at -0.2 and 1.2, which frame the
  // button without covering it.
  if (flags & Vertex::VF_FIXED) {
    draw.colourIndex(8);
    draw.line2d(AcGePoint2d(-0.2, 0), AcGePoint2d(-0.2, 1));
    draw.line2d(AcGePoint2d(1.2, 0), AcGePoint2d(1.2, 1));
    draw.line2d(AcGePoint2d(0, -0.2), AcGePoint2d(1, -0.2));
    draw.line2d(AcGePoint2d(0, 1.2), AcGePoint2d(1, 1.2));
  }
}

// Runs a grip callback's body; an exception it lets out is reported once.
template <class Body>
void guarded(Body&& body)
{
  // Every lambda has a type of its own, so each callback gets its own instance of this template
  // and its own flag. A failure in one callback does not silence the report of another.
  static bool reported = false;
  try {
    body();
  } catch (...) {
    krv::base::reportCriticalError(reported);
  }
}

bool askYesNo(const wchar_t* question)
{
  return AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

constexpr const wchar_t* kRemoveAutoSplit = L"Remove vertex (automatic split result - now superfluous)";

}  // namespace

// The grip callbacks, bound at grip creation.
struct KRV_CQuilmarContinuousBeamGrips {
  using Beam = KRV_CQuilmarContinuousBeam;
  using Vertex = Beam::Vertex;

  // The clicked beam, opened for write for the length of the scope.
  class ClickedBeam {
  public:
    // Leaves m_beam null when the object cannot be opened, is a proxy or is not a beam. Callers
    // must test the object as a bool before they use the arrow, which does no check itself.
    explicit ClickedBeam(const AcDbObjectId& id) : m_tm(acdbHostApplicationServices()->workingDatabase())
    {
      AcDbObject* object = nullptr;
      if (m_tm.getObject(object, id, AcDb::kForWrite, false, true) != Acad::eOk || !object || object->isAProxy())
        return;
      m_beam = Beam::cast(object);
    }
    Beam* operator->() const { return m_beam; }
    explicit operator bool() const { return m_beam != nullptr; }

  private:
    // The transaction manager must live as long as m_beam is used, so both are members of the same
    // scope object.
    KRV_VUVTransactionManager m_tm;
    Beam* m_beam = nullptr;
  };

  // Moves one vertex and drags along what was joined to it. Segments are found by comparing their
  // end points with the old position, not by index, so the old point has to be kept before the
  // offset is added.
  static void onMoveGripPointsAt(std::size_t index, AcDbEntity* entity, const AcDbObjectId& id, void*,
                                 const AcGeVector3d& offset)
  {
    // Leaving here, before the flag is set, keeps a click without movement from fixing the vertex.
    if (offset.isZeroLength()) return;
    Beam* elem = Beam::cast(entity);
    if (!elem) {
      KRV_ASSERT(elem).error("");
      return;
    }
    krv::UseSystem system(elem);
    if (!system || !system->editable()) return;
    elem->assertWriteEnabled();
    // The index dates from the creation of the grip and the chain may have become shorter since.
    // Vertices from an automatic split are not moved by hand; subGetGripPoints() gives them no
    // point grip either.
    if (index >= elem->m_nodes.size() || (elem->m_nodes[index].flags & Vertex::VF_AUTO_SPLIT)) return;
    Vertex& vertex = elem->m_nodes[index];
    // A moved vertex counts as fixed from now on; unfixVertex() takes this back.
    vertex.flags |= Vertex::VF_FIXED;
    const AcGePoint3d oldPoint = vertex.point;
    vertex.point += offset;
    const AcGePoint3d newPoint = vertex.point;

    Beam::Segments& segs = elem->m_beams;
    bool started = false;
    for (std::size_t i = 0; i < segs.size(); ++i) {
      if (!segs[i] || !segs[i]->startPoint().isEqualTo(oldPoint)) continue;
      segs[i]->setStartPoint(newPoint);
      // The segment before the first one is the last one, which covers a closed chain. In an open
      // chain the last segment ends elsewhere, so the comparison with oldPoint leaves it alone.
      const Beam::Segment& previous = i > 0 ? segs[i - 1] : segs.back();
      if (previous && previous != segs[i] && previous->endPoint().isEqualTo(oldPoint)) previous->setEndPoint(newPoint);
      started = true;
      break;
    }
    // No segment starts at the last vertex of an open chain. With vertices 0, 1, 2 and two
    // segments, moving vertex 1 is settled in the loop, while moving vertex 2 gets here and shifts
    // the end of the second segment.
    if (!started && !segs.empty() && segs.back() && segs.back()->endPoint().isEqualTo(oldPoint))
      segs.back()->setEndPoint(newPoint);
    // In a closed chain the first and the last vertex are one point.
    const std::size_t last = elem->m_nodes.size() - 1;
    // Without this the chain would be torn open in m_nodes while its segments still meet. A single
    // vertex has no partner, hence last > 0.
    if (last > 0 && (index == 0 || index == last)) {
      Vertex& other = elem->m_nodes[index == 0 ? last : 0];
      if (other.point.isEqualTo(oldPoint)) other.point = newPoint;
    }
    elem->recordGraphicsModified(true);
    KRV_CQuilmarBase::addMovedElement(id);
  }

  // Only sets the flag: the vertex already lies where it is to stay, so nothing has to be rebuilt.
  static void fixVertex(std::size_t i, const AcDbObjectId& beamId, AcDbGripData*)
  {
    guarded([&] {
      ClickedBeam elem(beamId);
      if (!elem || i >= elem->m_nodes.size()) return;
      elem->m_nodes[i].flags |= Vertex::VF_FIXED;
    });
  }

  static void unfixVertex(std::size_t i, const AcDbObjectId& beamId, AcDbGripData*)
  {
    guarded([&] {
      ClickedBeam elem(beamId);
      if (!elem || i >= elem->m_nodes.size()) return;
      elem->m_nodes[i].flags &= ~static_cast<Adesk::UInt32>(Vertex::VF_FIXED);
      // The vertex keeps its moved position until the geometry is derived from the segmentator
      // again, so the flag has to be cleared before this call.
      elem->updateGeometryFromSegmentator();
    });
  }

  // k is the position of the parameter in the order of m_fixedSubdivisions, the same number a
  // vertex keeps in fixedSubdivisionIndex. Parameter and vertex go together, then the geometry is
  // rebuilt.
  static void removeExplicitSubdivPoint(std::size_t k, const AcDbObjectId& beamId, AcDbGripData*)
  {
    guarded([&] {
      ClickedBeam elem(beamId);
      if (!elem) return;
      auto it = elem->m_fixedSubdivisions.begin();
      // Walks step by step and stops at the end, so an outdated k ends in the assertion below
      // rather than past the container.
      for (std::size_t n = 0; n < k && it != elem->m_fixedSubdivisions.end(); ++n) ++it;
      if (it == elem->m_fixedSubdivisions.end()) {
        KRV_ASSERT(it != elem->m_fixedSubdivisions.end()).error("");
        return;
      }
      elem->m_fixedSubdivisions.erase(it);
      for (auto v = elem->m_nodes.begin(); v != elem->m_nodes.end(); ++v) {
        // The index counts only with the manual subdivision flag set; a vertex without it is
        // passed over even if its index equals k.
        if (v->fixedSubdivisionIndex != k || !(v->flags & Vertex::VF_MANUAL_SUBDIVISION)) continue;
        // The beam has to leave the node while the vertex still holds the id. After the erase the
        // iterator is no longer valid, so the loop must end there.
        elem->removeSelfFromNode(v->id);
        elem->m_nodes.erase(v);
        break;
      }
      elem->updateGeometryFromSegmentator();
    });
  }

  // Takes vertex i out of the chain: an inner vertex joins its two
  // segments into one; an end vertex stays as the chain's end without node.
  static void removeVertex(Beam& elem, std::size_t i)
  {
    Beam::Segments& segs = elem.m_beams;
    // Keeps one vertex more than segments. With vertices 0 to 3 and segments 0 to 2, removing
    // vertex 1 stretches segment 0 to the end of segment 1 and drops segment 1, leaving three
    // vertices and two segments. Vertices 0 and 3 go to the other branch, as does a vertex beside
    // a null segment.
    if (i > 0 && i < segs.size() && segs[i - 1] && segs[i]) {
      // The end point must be read before the erase, which shifts the later segments down by one.
      segs[i - 1]->setEndPoint(segs[i]->endPoint());
      segs.erase(segs.begin() + static_cast<std::ptrdiff_t>(i));
      elem.m_nodes.erase(elem.m_nodes.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      elem.m_nodes[i].id = AcDbHardPointerId();
      // Without this flag the vertex gets an ordinary point grip again and can be moved.
      elem.m_nodes[i].flags &= ~static_cast<Adesk::UInt32>(Vertex::VF_AUTO_SPLIT);
    }
    elem.recordGraphicsModified(true);
  }

  // Finds the vertex by its node and not by index, so the grip stays usable if the chain was
  // changed after it was created. The grip on the vertex itself asks first; the remove button
  // beside it does not.
  static void removeFreeAutoSplitNode(bool ask, const AcDbObjectId& nodeId, const AcDbObjectId& beamId,
                                      AcDbGripData*)
  {
    guarded([&] {
      ClickedBeam elem(beamId);
      if (!elem) return;
      if (ask && !askYesNo(L"Do you want to remove the left-over node of an automatic splitting operation?")) return;
      for (std::size_t i = 0; i < elem->m_nodes.size(); ++i) {
        if (elem->m_nodes[i].id != nodeId) continue;
        // The order matters: removeVertex() drops or clears the id, so the beam must leave the
        // node first. The node itself is erased last, when this beam no longer refers to it.
        elem->removeSelfFromNode(elem->m_nodes[i].id);
        removeVertex(*elem.operator->(), i);
        KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase(), true);
        AcDbObject* node = nullptr;
        if (tm.getObject(node, nodeId, AcDb::kForWrite, false, true) == Acad::eOk && node) node->erase();
        // Indices have shifted by now, so the loop must not go on.
        break;
      }
    });
  }

  // The switch is static and so applies to all beams at once. No beam is opened, as
  // subGetGripPoints() reads the switch when it next builds the grips.
  static void toggleButtonsAtGripPoints(const AcDbObjectId&, AcDbGripData*)
  {
    Beam::s_showButtonsAtGripPoints = !Beam::s_showButtonsAtGripPoints;
  }

  static void removeReferenceGeometry(const AcDbObjectId& beamId, AcDbGripData*)
  {
    guarded([&] {
      // Asked before the beam is opened, so a No leaves it untouched.
      if (!askYesNo(L"Do you really want to remove the reference geometry?\n\nNote, that the continuous beam with "
                    L"the currently created segments will still be kept intact."))
        return;
      ClickedBeam elem(beamId);
      if (!elem) return;
      // With an empty segmentator setSegmentator() skips the rebuild, which is what keeps the
      // present segments. It goes first so that no segmentator is left when the curve is cleared.
      elem->setSegmentator(boost::shared_ptr<Beam::ISegmentator>());
      elem->clearReferenceGeometry();
    });
  }

  // Whether the node of an automatic-split vertex is used by this beam alone.
  static bool removable(const Beam& elem, const AcDbObjectId& nodeId)
  {
    // Stays false when the node cannot be read or an exception is caught, so in doubt the node is
    // not offered for removal.
    bool result = false;
    guarded([&] {
      KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
      AcDbObject* object = nullptr;
      const KRV_CWzqNode* n = nullptr;
      if (tm.getObject(object, nodeId, AcDb::kForRead, false, true) == Acad::eOk) n = KRV_CWzqNode::cast(object);
      if (!n) {
        KRV_ASSERT(n).error("");
        return;
      }
      const auto members = n->getConMembersCopy();
      result = members.size() == 1 && *members.begin() == elem.objectId();
    });
    return result;
  }
};

// First lets the reference curve add its grips and redirects their move handlers, then adds push
// buttons at the start, and last the grips of the vertices. The callbacks capture indices, ids and
// flags by value, since they run long after this call and must not refer to a vertex here.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subGetGripPoints(AcDbGripDataPtrArray& grips,
                                                               const double curViewUnitSize, const int gripSize,
                                                               const AcGeVector3d& curViewDir,
                                                               const int bitflags) const
{
  using G = KRV_CQuilmarContinuousBeamGrips;
  krv::UseSystem system(this);
  // A beam that is not editable simply shows no grips; this is no error.
  if (!system || !system->editable()) return Acad::eOk;
  Grips::ScopedCreator creator(objectId(), grips);
  AcGePoint3dArray refGripPoints;
  if (m_refGeometry) {
    // Both marks are taken before the curve adds its grips: count is a position in the output
    // array, marker one in the creator's own list. They separate the new grips from those already
    // there.
    const int count = grips.length();
    const std::uint64_t marker = creator.getRecentGripsMarker();
    const Acad::ErrorStatus es =
        m_refGeometry->getGripPoints(grips, curViewUnitSize, gripSize, curViewDir, bitflags);
    for (int i = count; i < grips.length(); ++i)
      if (grips[i]) refGripPoints.append(grips[i]->gripPoint());
    KRV_ASSERT(es == Acad::eOk).debug("Segmentator and SegmentedCurve should handle 'old' grips.");
    AcArray<AcDbGripData*> recent;
    creator.getRecentGrips(recent);
    for (int i = static_cast<int>(marker); i < recent.length(); ++i) {
      AcDbGripData* grip = recent[i];
      KRV_ASSERT(grip).error("");
      if (!grip) continue;
      Grips::GripInfo* info = Grips::getGripInfo(grip);
      KRV_ASSERT(info).error("");
      if (!info) continue;
      KRV_ASSERT(info->magic == 0x12344321).error("");
      // The old handler is copied before it is replaced and the lambda keeps that copy; a
      // reference to info->moveFn would make the handler call itself. The wrapper is needed
      // because the grip manager passes in the beam, whereas the old handler expects the reference
      // curve.
      const Grips::MoveFn wrapped = info->moveFn;
      info->moveFn = [wrapped](AcDbEntity* entity, const AcDbObjectId& gripId, void* appData,
                               const AcGeVector3d& offset) { moveForwarder(wrapped, entity, gripId, appData, offset); };
    }
    if (es == Acad::eOk) {
      // The row starts 0.5 above the start point, so that its first button does not cover the grip
      // there.
      GripButtonRow row(startPoint() + AcGeVector3d(0, 0.5, 0), AcGeVector3d::kXAxis, curViewUnitSize, gripSize);
      creator.createToggleGrip(row.next(), &G::removeReferenceGeometry, &drawIconExplode,
                               L"Explode (remove reference geometry)");
      creator.createToggleGrip(row.next(), &G::toggleButtonsAtGripPoints, &drawIconToggleButtons,
                               L"Toggle buttons at continuous beam segment connection points");
      creator.createToggleGrip(row.next(), &G::removeReferenceGeometry, &drawIconEmpty, L"");
    }
  }

  for (std::size_t i = 0; i < m_nodes.size(); ++i) {
    const Vertex& vertex = m_nodes[i];
    bool atRefGrip = false;
    // Where the curve already has a grip the vertex gets none, as two grips on one point could not
    // be picked apart.
    for (int k = 0; k < refGripPoints.length() && !atRefGrip; ++k) atRefGrip = refGripPoints[k].isEqualTo(vertex.point);
    if (atRefGrip) continue;
    std::wstring tooltip;
    GripButtonRow row(vertex.point, AcGeVector3d::kXAxis, curViewUnitSize, gripSize);
    // Leaves room for the vertex grip itself. With size 1.0 and gap 0.2 the first button stands
    // 1.4 beside the vertex and the next one at 2.6.
    row.skip(row.size() + 2 * row.gap());
    const bool autoSplit = (vertex.flags & Vertex::VF_AUTO_SPLIT) != 0;
    // Fixing and snapping back make sense only while the positions are derived from a reference
    // curve. Without it a vertex gets just its point grip.
    if (m_segmentator && m_refGeometry && !autoSplit) {
      if (vertex.flags & Vertex::VF_FIXED) {
        appendTooltipLine(tooltip, L"Position is fixed");
        // The switch hides only the buttons. The tooltip line is added in either case.
        if (s_showButtonsAtGripPoints)
          creator.createToggleGrip(row.next(), [i](const AcDbObjectId& id, AcDbGripData* g) { G::unfixVertex(i, id, g); },
                                   &drawIconSnapBack, L"Snap back to reference geometry");
      } else {
        appendTooltipLine(tooltip, L"Click & move to fix position");
        if (s_showButtonsAtGripPoints)
          creator.createToggleGrip(row.next(), [i](const AcDbObjectId& id, AcDbGripData* g) { G::fixVertex(i, id, g); },
                                   &drawIconFixPosition, L"Fix position");
      }
      if (vertex.flags & Vertex::VF_MANUAL_SUBDIVISION) {
        appendTooltipLine(tooltip, L"Position is result of manual subdivision");
        const std::size_t k = vertex.fixedSubdivisionIndex;
        if (s_showButtonsAtGripPoints)
          creator.createToggleGrip(
              row.next(), [k](const AcDbObjectId& id, AcDbGripData* g) { G::removeExplicitSubdivPoint(k, id, g); },
              &drawIconRemoveVertex, L"Remove vertex (manual subdivision)");
      }
    }
    const Adesk::UInt32 flags = vertex.flags;
    const auto icon = [flags](krv::VectorIconDraw& draw, DrawType type) { onDrawGripPointIcon(flags, draw, type); };
    if (autoSplit) {
      const AcDbObjectId nodeId = vertex.id;
      // Opens the node and reads its members, so the result is kept for both grips below.
      const bool canRemove = G::removable(*this, nodeId);
      if (s_showButtonsAtGripPoints && canRemove)
        creator.createToggleGrip(
            row.next(),
            [nodeId](const AcDbObjectId& id, AcDbGripData* g) { G::removeFreeAutoSplitNode(false, nodeId, id, g); },
            &drawIconRemoveVertex, kRemoveAutoSplit);
      // The grip on the vertex is there even when the buttons are switched off. If the node is in
      // use elsewhere, it gets a callback that does nothing and serves only to show the tooltip.
      if (canRemove)
        creator.createToggleGrip(
            vertex.point,
            [nodeId](const AcDbObjectId& id, AcDbGripData* g) { G::removeFreeAutoSplitNode(true, nodeId, id, g); },
            icon, kRemoveAutoSplit);
      else
        creator.createToggleGrip(vertex.point, [](const AcDbObjectId&, AcDbGripData*) {}, icon,
                                 L"Vertex is result of automatic split and the node is still in use by more than "
                                 L"one element.");
      // Skips the point grip, so such a vertex cannot be dragged.
      continue;
    }
    appendTooltipLine(tooltip, L"Click, then right-click for options");
    creator.createPointGrip(
        vertex.point,
        [i](AcDbEntity* entity, const AcDbObjectId& id, void* appData, const AcGeVector3d& offset) {
          G::onMoveGripPointsAt(i, entity, id, appData, offset);
        },
        icon, tooltip);
  }
  return Acad::eOk;
}

// Grips known to the grip manager and foreign ones may come in one call. The manager handles its
// own first; the rest goes straight to the reference curve, after which the beam is brought up to
// date.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData,
                                                                  const AcGeVector3d& offset, const int bitflags)
{
  krv::UseSystem system(this);
  if (!system || !system->editable()) return Acad::eOk;
  assertWriteEnabled();
  AcArray<void*> mine;
  AcArray<void*> others;
  Grips& manager = Grips::instance();
  manager.filterMyAppData(database(), gripAppData, mine, others);
  manager.onMove(this, mine, offset, [this] { onMovedGripPointsOfReferenceCurve(); });
  if (others.isEmpty() || !m_refGeometry || offset.isZeroLength()) return Acad::eOk;
  const Acad::ErrorStatus es = m_refGeometry->moveGripPointsAt(others, offset, bitflags);
  // If the curve refuses the move, the beam is not rebuilt.
  if (es != Acad::eOk) return es;
  return onMovedGripPointsOfReferenceCurve();
}

void KRV_CQuilmarContinuousBeam::subGripStatus(const AcDb::GripStat status)
{
  Grips::instance().onGripStatus(objectId(), status);
  // The curve is no database entity the user picks, so it hears of the status only through the
  // beam.
  if (m_refGeometry) m_refGeometry->gripStatus(status);
}

// Brings the beam in line with the changed curve. It is registered as moved only if it has
// segments after the rebuild; an empty chain yields eInvalidInput.
Acad::ErrorStatus KRV_CQuilmarContinuousBeam::onMovedGripPointsOfReferenceCurve()
{
  assertWriteEnabled();
  if (m_segmentator) updateGeometryFromSegmentator();
  if (m_beams.empty()) return Acad::eInvalidInput;
  addMovedElement(objectId());
  return Acad::eOk;
}

// Swaps the entity: the call arrives with the beam, the wrapped handler gets its reference curve.
// If the curve has been removed in the meantime, the move is dropped.
void KRV_CQuilmarContinuousBeam::moveForwarder(const krv::GripManager::MoveFn& moveHandler, AcDbEntity* entity,
                                               const AcDbObjectId& gripId, void* appData, const AcGeVector3d& offset)
{
  KRV_CQuilmarContinuousBeam* elem = cast(entity);
  if (!elem) {
    KRV_ASSERT(elem).error("");
    return;
  }
  if (!moveHandler) {
    KRV_ASSERT(moveHandler).error("");
    return;
  }
  KRV_ASSERT(elem->m_segmentator).error("");
  if (elem->m_refGeometry) moveHandler(elem->m_refGeometry.get(), gripId, appData, offset);
}

void KRV_CQuilmarContinuousBeam::onDrawReferenceGeometryGripPointIcon(krv::VectorIconDraw& iconDraw,
                                                                      AcDbGripOperations::DrawType drawType)
{
  // The shape is that of the vertex grips; only the colours tell the two kinds apart.
  krv::drawGripPointIcon_GripButton(iconDraw, drawType, krv::getReferenceGeometryGripPointColors());
}
