// The structural edge as an entity: drawing, the style of its referenced
// curve, explode, erase, audit, transform, grip move and listing.
#include "KRV_CStructEdge.h"

#include "edge/stedge_checks.h"
#include "frame/tasvine_resources.h"

#include "KRV_CRightClickRx.h"
#include "elem/tasvine_ext.h"
#include "KRV_VUVTransactionManager.h"

#include "ap/commandline.h"
#include "db/dbaudit.h"
#include "db/dbpoly2d.h"
#include "db/dbpoly3d.h"
#include "db/dbspline.h"
#include "rx/acutmem.h"
#include "win/crt.h"

#include <memory>

using krv::tasvine::edgeCheck;

namespace {

// The referenced entity, opened through the scope; null when it cannot be
// opened (reported) or is no entity.
AcDbEntity* referenced(KRV_VUVTransactionManager& scope, const AcDbObjectId& id, AcDb::OpenMode mode,
                       bool openErased, Acad::ErrorStatus& es)
{
  AcDbObject* object = nullptr;
  es = edgeCheck(scope.getObject(object, id, mode, openErased, true), __LINE__);
  // A null result with es at eOk means that the object opened but is no entity; a null with
  // another status means that it did not open. subExplode relies on this difference.
  return es == Acad::eOk ? AcDbEntity::cast(object) : nullptr;
}

// The widths of every vertex of a 2d polyline.
void setVertexWidths(AcDb2dPolyline* polyline, double width, KRV_VUVTransactionManager& scope)
{
  // The iterator is allocated for the caller, who must delete it; the smart pointer does that on
  // leaving.
  std::unique_ptr<AcDbObjectIterator> it(polyline->vertexIterator());
  for (it->start(); it && !it->done(); it->step()) {
    AcDbObject* object = nullptr;
    // A vertex that does not open is reported and passed over, and the remaining ones still get
    // their width.
    if (edgeCheck(scope.getObject(object, it->objectId(), AcDb::kForWrite, false, true), __LINE__) != Acad::eOk)
      continue;
    if (auto* vertex = AcDb2dVertex::cast(object)) {
      edgeCheck(vertex->setStartWidth(width), __LINE__);
      edgeCheck(vertex->setEndWidth(width), __LINE__);
    }
  }
}

}  // namespace

// Draws nothing and does not call the polyline's own drawing. Answering kTrue tells AutoCAD that
// no separate drawing for each viewport is needed.
Adesk::Boolean KRV_CStructEdge::subWorldDraw(AcGiWorldDraw*)
{
  return Adesk::kTrue;
}

// Brings the edge, and the curve it refers to if there is one, into line with the edge's present
// data. Both are modified, so the edge must be open for write, and the curve is opened for write
// through the scope.
void KRV_CStructEdge::setStyle()
{
  assertWriteEnabled();
  ACHAR* layerName = layer();
  edgeCheck(setConstantWidth(0.0), __LINE__);
  // Any value other than exactly 0 in the three springs counts here, without the tolerance used
  // elsewhere. A bedded edge gets linetype scale 0.5, so its pattern is twice as dense as at 1.0.
  const bool bedded = m_bedding.value[0] != 0.0 || m_bedding.value[1] != 0.0 || m_bedding.value[2] != 0.0;
  edgeCheck(setLinetypeScale(bedded ? 0.5 : 1.0, Adesk::kTrue), __LINE__);
  if (!carrierId().isNull()) {
    KRV_VUVTransactionManager scope;
    Acad::ErrorStatus es = Acad::eOk;
    if (AcDbEntity* curve = referenced(scope, carrierId(), AcDb::kForWrite, false, es)) {
      // An edge without a layer id leaves the curve on the layer it has.
      if (!layerId().isNull()) edgeCheck(curve->setLayer(layerId(), Adesk::kTrue, false), __LINE__);
      edgeCheck(curve->setColor(color(), Adesk::kTrue), __LINE__);
      edgeCheck(curve->setLineWeight(lineWeight(), Adesk::kTrue), __LINE__);
      // linetype() returns a buffer that the caller has to free, so it is released as soon as the
      // curve has taken the name.
      ACHAR* linetypeName = linetype();
      edgeCheck(curve->setLinetype(linetypeName, Adesk::kTrue), __LINE__);
      acutDelBuffer(linetypeName);
      edgeCheck(setVisibility(AcDb::kVisible, Adesk::kTrue), __LINE__);
      double width = 0.0;
      edgeCheck(getConstantWidth(width), __LINE__);
      // Widths at the vertices and linetype generation are set only for the older 2d polyline
      // type; other curves are done at this point.
      if (auto* polyline2d = AcDb2dPolyline::cast(curve)) {
        edgeCheck(polyline2d->setLinetypeGenerationOn(), __LINE__);
        setVertexWidths(polyline2d, width, scope);
      }
    }
  }
  acutDelBuffer(layerName);
}

// An edge without a carrier explodes as the polyline it is; otherwise the carrier curve supplies
// the pieces. The carrier is opened even if erased, so the edge can still be exploded then.
Acad::ErrorStatus KRV_CStructEdge::subExplode(AcDbVoidPtrArray& entitySet) const
{
  const AcDbObjectId carrier = carrierId();
  if (carrier.isNull()) return AcDbPolyline::subExplode(entitySet);
  KRV_VUVTransactionManager scope;
  Acad::ErrorStatus es = Acad::eOk;
  AcDbEntity* entity = referenced(scope, carrier, AcDb::kForRead, true, es);
  // A carrier that cannot be opened fails the explode, while an object that is no entity gives an
  // empty result with eOk.
  if (es != Acad::eOk) return es;
  if (!entity) return Acad::eOk;
  const AcDbSpline* spline = AcDbSpline::cast(entity);
  // Other curves explode by their own method. A spline is answered with one new spline built from
  // its NURBS data, so its exact shape is kept.
  if (!spline) return entity->explode(entitySet);
  int degree = 0;
  Adesk::Boolean rational = 0, closed = 0, periodic = 0;
  AcGePoint3dArray points;
  AcGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  edgeCheck(spline->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol),
            __LINE__);
  auto* copy = new AcDbSpline(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
  // The new spline goes on the layer of the edge, not on that of the spline it was built from.
  edgeCheck(copy->setLayer(layerId(), Adesk::kTrue, false), __LINE__);
  // The new entity is not in any database yet; whoever asked for the explode takes it over with
  // the array.
  entitySet.append(copy);
  return Acad::eOk;
}

// The right-click extension, if there is one, goes first and its status is the result; without one
// the result is eOk. onErase or onUnerase then runs whatever that status was.
Acad::ErrorStatus KRV_CStructEdge::subErase(Adesk::Boolean erasing)
{
  KRV_CRightClickRx* rx = krv::tasvine::rightClickRx(this);
  const Acad::ErrorStatus es = rx ? rx->subErase(this, erasing) : Acad::eOk;
  if (erasing)
    onErase();
  else
    onUnerase();
  return es;
}

Acad::ErrorStatus KRV_CStructEdge::audit(AcDbAuditInfo* info)
{
  // A carrier link that could lead back to the edge is an error; fixing
  // clears it, and the edge keeps its own vertices.
  if (info && !m_idPolyline.isNull() && carrierId().isNull())
    plat::db::auditError(info, L"KRV_STRUCT_EDGE", L"curve link", L"names a structural edge", [this]() {
      assertWriteEnabled();
      m_idPolyline = AcDbObjectId::kNull;
      return std::wstring(L"none");
    });
  // Runs whether or not the link was in error, so both audits report in one pass.
  return krv::tasvine::sharedAudit(this, info);
}

Acad::ErrorStatus KRV_CStructEdge::subTransformBy(const AcGeMatrix3d& matrix)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eNotApplicable, [&] {
    assertWriteEnabled();
    AcDbPolyline::subTransformBy(matrix);
    recordGraphicsModified(Adesk::kTrue);
    // The loads are placed by the edge's geometry, so after the edge has moved they are marked for
    // redrawing too, with their write check made first.
    assertWriteEnabledForLoads();
    recordGraphicsModifiedForLoads();
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CStructEdge::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, Acad::eOk, [&] {
    assertWriteEnabled();
    // The loads of an edge that is still new are not marked; for other edges this happens before
    // the grip points move.
    if (!isNewObject()) recordGraphicsModifiedForLoads();
    return AcDbPolyline::subMoveGripPointsAt(indices, offset);
  });
}

// The work is done by the protocol extension. With none set, the call has no effect.
void KRV_CStructEdge::updateLoadGeometry()
{
  if (ms_pProtExt) ms_pProtExt->updateLoadGeometry(this);
}

// ---- listing

void KRV_CStructEdge::Info() const
{
  assertReadEnabled();
  InfoList(1);
}

// Prints the edge line by line, each with a label and its value. The flag chooses the width of the
// label column: 28 for Info, 20 for subList.
void KRV_CStructEdge::InfoList(int wide) const
{
  using krv::tasvine::loadString;
  assertReadEnabled();
  const int c = wide ? 28 : 20;
  wchar_t line[1024];
  // The finished line is passed as an argument and not as the format, so a percent sign in a name
  // is printed as it stands.
  const auto print = [&line] { acutPrintf(L"%s\n", line); };
  const CString description = loadString(1), number = loadString(2);
  // The star takes the column width from c and the minus sets the label to the left, so the values
  // line up below each other.
  wsprintfW(line, L"%-*s%s    %s %d", c, static_cast<const wchar_t*>(description), m_name,
            static_cast<const wchar_t*>(number), m_number);
  print();
  wsprintfW(line, L"%-*s %s%d    %s %d", c, static_cast<const wchar_t*>(number),
            static_cast<const wchar_t*>(loadString(19)), m_startNr, static_cast<const wchar_t*>(loadString(20)),
            m_endNr);
  print();
  wsprintfW(line, L"%-*s%s", c, static_cast<const wchar_t*>(loadString(3)), getFixString(m_ibc).c_str());
  print();
  wsprintfW(line, L"%-*s%d", c, static_cast<const wchar_t*>(loadString(21)), m_group);
  print();
  // Section 0 means that none is assigned, and the line is left out.
  if (m_section > 0) {
    wsprintfW(line, L"%-*s%d", c, static_cast<const wchar_t*>(loadString(22)), m_section);
    print();
  }
  if (m_chunk.boreProfile > 0) {
    wsprintfW(line, L"%-*s%d", c, static_cast<const wchar_t*>(loadString(23)), m_chunk.boreProfile);
    print();
  }
  // The heading appears only if at least one of the springs is above 0; the loop below then skips
  // those that are not.
  if (m_bedding.value[1] > 0 || m_bedding.value[2] > 0 || m_bedding.value[0] > 0) {
    acutPrintf(L"\n");
    wsprintfW(line, L"%-s", static_cast<const wchar_t*>(loadString(24)));
    print();
    const struct {
      unsigned id;
      double value;
    } springs[] = {{25, m_bedding.value[1]}, {26, m_bedding.value[2]}, {27, m_bedding.value[0]}};
    for (const auto& spring : springs) {
      if (!(spring.value > 0)) continue;
      wsprintfW(line, L"%-*s%g", c, static_cast<const wchar_t*>(loadString(spring.id)), spring.value);
      print();
    }
  }
  if (m_supAbove.m_present) m_supAbove.InfoList(wide, static_cast<const wchar_t*>(loadString(28)));
  if (m_supBelow.m_present) m_supBelow.InfoList(wide, static_cast<const wchar_t*>(loadString(29)));
}

void KRV_CStructEdge::subList() const
{
  assertReadEnabled();
  if (!carrierId().isNull()) {
    KRV_VUVTransactionManager scope;
    Acad::ErrorStatus es = Acad::eOk;
    AcDbEntity* entity = referenced(scope, carrierId(), AcDb::kForRead, false, es);
    // Only 2d and 3d polylines list themselves here. With another kind of carrier, or one that
    // does not open, the listing is just the edge's own data.
    if (entity && (AcDb2dPolyline::cast(entity) || AcDb3dPolyline::cast(entity))) entity->list();
  } else {
    AcDbPolyline::subList();
  }
  InfoList(0);
}

// The line break comes first and not last, so output that follows continues on the same line
// unless it starts a new one.
void KRV_CStructEdge::Dump() const
{
  assertReadEnabled();
  acutPrintf(L"\n    edge%3d  count%3d  objectId %ld", m_number, m_count,
             static_cast<long>(objectId().asOldId()));
}
