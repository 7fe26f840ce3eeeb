// The shared body of the area and the linear object: forwarding to the
// wrapped polyline, property setters, drawing, listing, pieces of the same
// kind, the object-list lookup and the shared record.
#include "KRV_CPolyCurve.h"
#include "KRV_CSE_ARX_Interface.h"
#include "rr_filing.h"

#include "krvpolyline.h"

#include "ap/commandline.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "dbextents.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"


using krv::rr::check;

namespace {

// An edit that changes the outline: the polyline's answer; success tells the
// derived class.
template <class Edit>
Acad::ErrorStatus guardedEdit(bool& reported, Edit&& edit)
{
  // The flag is the caller's static variable and is passed by reference, so each editing method
  // keeps its own. The edit calls borderChanged itself; this function only hands back the status.
  return krv::base::guardCritical(reported, std::forward<Edit>(edit));
}

}  // namespace

KRV_CPolyCurve::KRV_CPolyCurve(const AcDbPolyline& polyline)
{
  // Outline first, then properties: the wrapped polyline is what gets drawn, so it must carry the
  // colour, layer and linetype of this entity. Unlike setPolyline, the constructor does not call
  // borderChanged.
  krv_copyPoly(polyline, m_polyline);
  m_polyline.setPropertiesFrom(this, true);
}

KRV_CPolyCurve::~KRV_CPolyCurve() = default;

// The order matters. The properties are set after the copy, so those of this entity win over
// whatever the given polyline brought along, and borderChanged comes last, when outline and
// properties are both complete.
void KRV_CPolyCurve::setPolyline(const AcDbPolyline& polyline)
{
  assertWriteEnabled();
  krv_copyPoly(polyline, m_polyline);
  m_polyline.setPropertiesFrom(this, true);
  borderChanged();
}

// Brings the polyline back in line after a property was changed on the entity alone, that is, by a
// setter called with doSubents false.
void KRV_CPolyCurve::setPropertiesToSubobjects() { m_polyline.setPropertiesFrom(this, true); }

bool KRV_CPolyCurve::isVisibleFor(CString name) const
{
  const bool listed = m_listNames.count(name) != 0;
  // With the list {A}, A is visible and B hidden; with m_excludeNames set it is the other way
  // round. An empty list therefore hides the object for every name, or shows it for every name
  // when excluding.
  return m_excludeNames ? !listed : listed;
}

void KRV_CPolyCurve::setVisibilityFilter(const std::set<CString>& names, bool excludeNames)
{
  assertWriteEnabled();
  m_listNames = names;
  m_excludeNames = excludeNames;
}

// ---- properties

Acad::ErrorStatus KRV_CPolyCurve::setColor(const AcCmColor& color, Adesk::Boolean doSubents)
{
  // The entity is asked first and its status is the result; the polyline follows only on success
  // and with doSubents. Otherwise the polyline keeps its colour, and since it is what subWorldDraw
  // draws, the picture keeps it too. The other property setters follow the same pattern.
  const Acad::ErrorStatus es = AcDbEntity::setColor(color, doSubents);
  if (es == Acad::eOk && doSubents) m_polyline.setColor(color, doSubents);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = AcDbEntity::setColorIndex(color, doSubents);
  if (es == Acad::eOk && doSubents) m_polyline.setColorIndex(color, doSubents);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::setLinetype(AcDbObjectId id, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = AcDbEntity::setLinetype(id, doSubents);
  if (es == Acad::eOk && doSubents) m_polyline.setLinetype(id, doSubents);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::setLinetype(const ACHAR* name, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = AcDbEntity::setLinetype(name, doSubents);
  // The entity has already resolved the name, so the polyline gets the resulting id. This avoids a
  // second lookup by name on a member that is not itself an object of the drawing.
  if (es == Acad::eOk && doSubents) m_polyline.setLinetype(linetypeId(), doSubents);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::setLinetypeScale(double scale, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = AcDbEntity::setLinetypeScale(scale, doSubents);
  if (es == Acad::eOk && doSubents) m_polyline.setLinetypeScale(scale, doSubents);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = AcDbEntity::setLineWeight(weight, doSubents);
  if (es == Acad::eOk && doSubents) m_polyline.setLineWeight(weight, doSubents);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::setLayer(const ACHAR* name, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = AcDbEntity::setLayer(name, doSubents);
  // Uses the id the entity has just resolved, as with the linetype. The last argument is the
  // host's switch for allowing hidden layers, which stays off.
  if (es == Acad::eOk && doSubents) m_polyline.setLayer(layerId(), doSubents, false);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::setLayer(AcDbObjectId id, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = AcDbEntity::setLayer(id, doSubents);
  if (es == Acad::eOk && doSubents) m_polyline.setLayer(id, doSubents, false);
  return es;
}

// ---- drawing and listing

Adesk::Boolean KRV_CPolyCurve::subWorldDraw(AcGiWorldDraw* wd)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    wd->geometry().draw(&m_polyline);
    return Acad::eOk;
  });
  // True tells the host that the picture is the same in all viewports, so it needs no further call
  // for each of them. It is returned whatever the guarded drawing gave.
  return Adesk::kTrue;
}

void KRV_CPolyCurve::subViewportDraw(AcGiViewportDraw* vd)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    vd->geometry().draw(&m_polyline);
    return Acad::eOk;
  });
}

void KRV_CPolyCurve::subList() const
{
  assertReadEnabled();
  AcDbCurve::subList();
  m_polyline.list();
  // The normal is printed separately with three decimals; for an outline in the XY plane the line
  // reads (0.000, 0.000, 1.000).
  const AcGeVector3d n = m_polyline.normal();
  acutPrintf(L"Normal = (%.3f, %.3f, %.3f)\n", n.x, n.y, n.z);
}

// ---- entity queries and edits

Acad::ErrorStatus KRV_CPolyCurve::subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker,
                                                   const AcGePoint3d& pick, const AcGePoint3d& last,
                                                   const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                                   AcDbIntArray& geomIds) const
{
  return m_polyline.getOsnapPoints(mode, marker, pick, last, view, points, geomIds);
}

// The results are the lines and arcs of the outline, not objects of this class, and they belong to
// the caller.
Acad::ErrorStatus KRV_CPolyCurve::subExplode(AcDbVoidPtrArray& entities) const
{
  return m_polyline.explode(entities);
}

// The order of these points is a contract with subMoveGripPointsAt, whose indices count in the
// polyline's own grip list. Adding or dropping a grip here without adapting the other method would
// move the wrong vertex.
Acad::ErrorStatus KRV_CPolyCurve::subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& modes,
                                                  AcDbIntArray& ids) const
{
  return m_polyline.getGripPoints(points, modes, ids);
}

Acad::ErrorStatus KRV_CPolyCurve::subGetStretchPoints(AcGePoint3dArray& points) const
{
  return m_polyline.getStretchPoints(points);
}

Acad::ErrorStatus KRV_CPolyCurve::subGetGeomExtents(AcDbExtents& extents) const
{
  return m_polyline.getGeomExtents(extents);
}

Acad::ErrorStatus KRV_CPolyCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                  AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                                  Adesk::GsMarker otherMarker) const
{
  return m_polyline.intersectWith(other, type, points, thisMarker, otherMarker);
}

Acad::ErrorStatus KRV_CPolyCurve::subIntersectWith(const AcDbEntity* other, AcDb::Intersect type,
                                                  const AcGePlane& plane, AcGePoint3dArray& points,
                                                  Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const
{
  return m_polyline.intersectWith(other, type, plane, points, thisMarker, otherMarker);
}

// The write check lies inside the guarded edit and comes before the polyline is touched.
// borderChanged is called only after success, so a refused move leaves the derived class
// undisturbed.
Acad::ErrorStatus KRV_CPolyCurve::subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return guardedEdit(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus es = m_polyline.moveGripPointsAt(indices, offset);
    if (es == Acad::eOk) borderChanged();
    return es;
  });
}

// The indices refer to the points from subGetStretchPoints; otherwise this works as
// subMoveGripPointsAt does.
Acad::ErrorStatus KRV_CPolyCurve::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool reported = false;
  return guardedEdit(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus es = m_polyline.moveStretchPointsAt(indices, offset);
    if (es == Acad::eOk) borderChanged();
    return es;
  });
}

// The polyline may refuse a matrix, for instance one that scales unevenly. That status goes back
// to the caller and borderChanged is skipped.
Acad::ErrorStatus KRV_CPolyCurve::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool reported = false;
  return guardedEdit(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus es = m_polyline.transformBy(xform);
    if (es == Acad::eOk) borderChanged();
    return es;
  });
}

// ---- curve queries

Adesk::Boolean KRV_CPolyCurve::isClosed() const { return m_polyline.isClosed(); }
Adesk::Boolean KRV_CPolyCurve::isPeriodic() const { return m_polyline.isPeriodic(); }
Acad::ErrorStatus KRV_CPolyCurve::getStartParam(double& p) const { return m_polyline.getStartParam(p); }
// Parameters count vertices: a closed outline with four vertices runs from 0 to 4, an open one
// from 0 to 3. At 0 and 4 the closed one has the same point.
Acad::ErrorStatus KRV_CPolyCurve::getEndParam(double& p) const { return m_polyline.getEndParam(p); }
Acad::ErrorStatus KRV_CPolyCurve::getStartPoint(AcGePoint3d& p) const { return m_polyline.getStartPoint(p); }
Acad::ErrorStatus KRV_CPolyCurve::getEndPoint(AcGePoint3d& p) const { return m_polyline.getEndPoint(p); }

Acad::ErrorStatus KRV_CPolyCurve::getPointAtParam(double param, AcGePoint3d& point) const
{
  return m_polyline.getPointAtParam(param, point);
}

// The point has to lie on the outline. For a point beside it, getClosestPointTo gives one that can
// be used here.
Acad::ErrorStatus KRV_CPolyCurve::getParamAtPoint(const AcGePoint3d& point, double& param) const
{
  return m_polyline.getParamAtPoint(point, param);
}

Acad::ErrorStatus KRV_CPolyCurve::getDistAtParam(double param, double& dist) const
{
  return m_polyline.getDistAtParam(param, dist);
}

Acad::ErrorStatus KRV_CPolyCurve::getParamAtDist(double dist, double& param) const
{
  return m_polyline.getParamAtDist(dist, param);
}

Acad::ErrorStatus KRV_CPolyCurve::getDistAtPoint(const AcGePoint3d& point, double& dist) const
{
  return m_polyline.getDistAtPoint(point, dist);
}

Acad::ErrorStatus KRV_CPolyCurve::getPointAtDist(double dist, AcGePoint3d& point) const
{
  return m_polyline.getPointAtDist(dist, point);
}

Acad::ErrorStatus KRV_CPolyCurve::getFirstDeriv(double param, AcGeVector3d& deriv) const
{
  return m_polyline.getFirstDeriv(param, deriv);
}

Acad::ErrorStatus KRV_CPolyCurve::getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  return m_polyline.getFirstDeriv(point, deriv);
}

Acad::ErrorStatus KRV_CPolyCurve::getSecondDeriv(double param, AcGeVector3d& deriv) const
{
  return m_polyline.getSecondDeriv(param, deriv);
}

Acad::ErrorStatus KRV_CPolyCurve::getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const
{
  return m_polyline.getSecondDeriv(point, deriv);
}

Acad::ErrorStatus KRV_CPolyCurve::getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                                   Adesk::Boolean extend) const
{
  return m_polyline.getClosestPointTo(given, onCurve, extend);
}

Acad::ErrorStatus KRV_CPolyCurve::getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction,
                                                   AcGePoint3d& onCurve, Adesk::Boolean extend) const
{
  return m_polyline.getClosestPointTo(given, direction, onCurve, extend);
}

// ---- projections and pieces of the same kind

Acad::ErrorStatus KRV_CPolyCurve::takeProjection(Acad::ErrorStatus es, AcDbCurve* curve, AcDbCurve*& projected) const
{
  // The output pointer is written only if the polyline succeeded and supplied a curve. In the
  // other cases it keeps the value the caller gave it, so callers should start with null.
  if (es != Acad::eOk || !curve) return es;
  // A projection that is not a polyline is handed on as the polyline gave it.
  if (AcDbPolyline* polyline = AcDbPolyline::cast(curve)) {
    // The polyline is only a pattern for a new object of the derived kind and is deleted right
    // after. makeNewCurve must therefore copy what it needs and keep no reference to its argument.
    projected = makeNewCurve(*polyline);
    delete curve;
  } else {
    // Nothing is copied or deleted on this path; the curve itself passes to the caller.
    projected = curve;
  }
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const
{
  // Starts as null because takeProjection uses the pointer to tell whether a curve came back.
  AcDbCurve* curve = nullptr;
  const Acad::ErrorStatus es = m_polyline.getOrthoProjectedCurve(plane, curve);
  return takeProjection(es, curve, projected);
}

Acad::ErrorStatus KRV_CPolyCurve::getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                                   AcDbCurve*& projected) const
{
  AcDbCurve* curve = nullptr;
  const Acad::ErrorStatus es = m_polyline.getProjectedCurve(plane, direction, curve);
  return takeProjection(es, curve, projected);
}

// Takes over every curve in the first array: each is deleted here, whether it was converted or
// not, so the array holds dead pointers afterwards and must not be used again. The new objects are
// appended to pieces and belong to the caller; entries already there stay.
Acad::ErrorStatus KRV_CPolyCurve::takePieces(AcDbVoidPtrArray& curves, AcDbVoidPtrArray& pieces,
                                            bool straightenLast) const
{
  for (int i = 0; i < curves.length(); ++i) {
    auto* curve = static_cast<AcDbCurve*>(curves[i]);
    AcDbPolyline* piece = AcDbPolyline::cast(curve);
    // A piece that is not a polyline cannot be turned into an object of this kind and is dropped,
    // whereas takeProjection hands such a curve on.
    if (!piece) {
      delete curve;
      continue;
    }
    // The bulge at the last vertex shapes the segment that closing adds. With three vertices that
    // is the bulge at index 2, and zero makes the segment from the third vertex back to the first
    // straight. The vertex test keeps an empty piece from asking for index -1.
    if (straightenLast && piece->numVerts() > 0) piece->setBulgeAt(piece->numVerts() - 1, 0.0);
    piece->setClosed(true);
    // Must follow the two changes above, since the new object is built from the piece as it is
    // now.
    pieces.append(makeNewCurve(*piece));
    delete piece;
  }
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CPolyCurve::getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& pieces) const
{
  AcDbVoidPtrArray curves;
  const Acad::ErrorStatus es = m_polyline.getSplitCurves(params, curves);
  // Runs whatever the status was, so that curves already delivered by a split that failed are
  // still converted and freed. With an empty array it does nothing.
  takePieces(curves, pieces, true);
  return es;
}

Acad::ErrorStatus KRV_CPolyCurve::getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& pieces) const
{
  AcDbVoidPtrArray curves;
  const Acad::ErrorStatus es = m_polyline.getSplitCurves(points, curves);
  takePieces(curves, pieces, false);
  return es;
}

// ---- object lists

std::vector<AcDbObjectId> KRV_CPolyCurve::getObjects(AcRxClass* cls, const CString& listName,
                                                    KRV_CRoreraRiduObjectCache& cache, unsigned long& number,
                                                    AcDbDatabase* db)
{
  // The list name is the only key: on a hit neither cls nor db is looked at. One cache must
  // therefore serve a single class and drawing, or it would return lists that belong to another.
  if (cache.hasList(listName)) {
    number = cache.sequenceNumber();
    return cache.listOfObjects(listName);
  }
  if (KRV_CSE_ARX_Interface* bridge = KRV_CSE_ARX_Interface::instance()) {
    // A null database stands for the current drawing. It is resolved only here, where the bridge
    // really has to collect.
    if (!db) db = acdbHostApplicationServices()->workingDatabase();
    const std::vector<AcDbObjectId> ids = bridge->collectObjects(cls, listName, db);
    cache.setListOfObject(listName, ids);
    // Read after storing, because setListOfObject raises the counter: if it stood at 4, the caller
    // gets 5. A caller that keeps the number can tell later whether lists were stored since.
    number = cache.sequenceNumber();
    return ids;
  }
  // Nothing is stored without a bridge, so a later call can still collect the list once a bridge
  // is set.
  number = cache.sequenceNumber();
  return {};
}

// ---- the shared record

Acad::ErrorStatus KRV_CPolyCurve::dwgOutRecord(AcDbDwgFiler* filer, const Record& record) const
{
  assertReadEnabled();
  const char* src = record.source;
  // The sequence is base entity, version, polyline, number of names, names, exclude flag, end
  // marker. dwgInRecord reads exactly this sequence, so a change here needs the same change there.
  check(AcDbEntity::dwgOutFields(filer), src, __LINE__);
  // Stands ahead of the polyline so that a reader can turn down a layout it does not know before
  // it touches any of this class's data.
  check(filer->writeInt32(krv::rr::kRecordVersion), src, __LINE__);
  check(m_polyline.dwgOutFields(filer), src, __LINE__);
  check(filer->writeUInt32(static_cast<Adesk::UInt32>(m_listNames.size())), src, __LINE__);
  // A set is walked in sorted order, so equal name lists produce equal records however they were
  // filled.
  for (const CString& name : m_listNames) check(filer->writeString(name.GetString()), src, __LINE__);
  check(filer->writeBool(m_excludeNames), src, __LINE__);
  check(filer->writeInt32(record.endMarker), src, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPolyCurve::dwgInRecord(AcDbDwgFiler* filer, const Record& record)
{
  assertWriteEnabled();
  const char* src = record.source;
  check(AcDbEntity::dwgInFields(filer), src, __LINE__);
  Adesk::Int32 version = 0;
  check(filer->readInt32(&version), src, __LINE__);
  // Leaves before the polyline and the names are changed; the host then keeps the object as a
  // proxy.
  if (!krv::rr::acceptVersion(version)) return Acad::eMakeMeProxy;
  check(m_polyline.dwgInFields(filer), src, __LINE__);
  Adesk::UInt32 count = 0;
  check(filer->readUInt32(&count), src, __LINE__);
  // In the earlier layout the end marker follows the polyline directly, so the number read as a
  // count is really the marker and the record ends here. Both are 32-bit values and the cast
  // compares their bits: a marker of -2 would be matched as 4294967294. Names and flag keep their
  // present values.
  if (record.earlierLayout && count == static_cast<Adesk::UInt32>(record.endMarker)) return filer->filerStatus();
  // Cleared only after the test for the earlier layout, which has no names to put in place of the
  // present ones.
  m_listNames.clear();
  // The count cannot promise more names than the record holds: the first
  // read past them fails the filer, and reading stops there.
  for (Adesk::UInt32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i) {
    AcString name;
    check(filer->readString(name), src, __LINE__);
    // The status is tested again before inserting, because the read just made may have failed and
    // its name must not enter the set. Names that occur twice end up as one entry.
    if (filer->filerStatus() == Acad::eOk) m_listNames.insert(CString(name.kwszPtr()));
  }
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  // Starts from the present value, so a read that fails without setting it leaves the flag as it
  // was.
  bool exclude = m_excludeNames;
  check(filer->readBool(&exclude), src, __LINE__);
  m_excludeNames = exclude;
  Adesk::Int32 marker = 0;
  check(filer->readInt32(&marker), src, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPolyCurve::dxfOutRecord(AcDbDxfFiler* filer, const Record& record) const
{
  assertReadEnabled();
  const char* src = record.source;
  // Same sequence as in the DWG record, but with the subclass name ahead of the version and
  // without an end marker after the flag.
  check(AcDbEntity::dxfOutFields(filer), src, __LINE__);
  check(filer->writeString(AcDb::kDxfSubclass, record.subclass), src, __LINE__);
  check(filer->writeInt32(AcDb::kDxfInt32, krv::rr::kRecordVersion), src, __LINE__);
  check(m_polyline.dxfOutFields(filer), src, __LINE__);
  check(filer->writeUInt32(AcDb::kDxfInt32, static_cast<Adesk::UInt32>(m_listNames.size())), src, __LINE__);
  for (const CString& name : m_listNames) check(filer->writeString(AcDb::kDxfText, name.GetString()), src, __LINE__);
  check(filer->writeBool(AcDb::kDxfBool, m_excludeNames), src, __LINE__);
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CPolyCurve::dxfInRecord(AcDbDxfFiler* filer, const Record& record)
{
  assertWriteEnabled();
  const char* src = record.source;
  check(AcDbEntity::dxfInFields(filer), src, __LINE__);
  // Without the subclass name at this point the following groups cannot be matched to this record,
  // so reading stops before the version.
  if (!filer->atSubclassData(record.subclass)) return Acad::eBadDxfSequence;
  krv::rr::DxfItems items(filer, src);
  if (!krv::rr::acceptVersion(static_cast<Adesk::Int32>(items.int32(AcDb::kDxfInt32, __LINE__)))) return Acad::eMakeMeProxy;
  check(krv::base::dxfInEmbedded(m_polyline, filer), src, __LINE__);
  // Stops here if the polyline could not be read; the next integer would otherwise be taken for
  // the number of names although the filer's position is not known.
  if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
  const auto count = static_cast<Adesk::UInt32>(items.int32(AcDb::kDxfInt32, __LINE__));
  // The same test for the earlier layout as in dwgInRecord, made on the lower 32 bits of the
  // integer read.
  if (record.earlierLayout && count == static_cast<Adesk::UInt32>(record.endMarker)) return filer->filerStatus();
  m_listNames.clear();
  // The callback runs for the promised names and inserts only those whose text could be read. If
  // entries reports failure, the filer's status is returned and the exclude flag stays unchanged.
  if (!items.entries(count, AcDb::kDxfText, __LINE__, [&](Adesk::Int64) {
        CString name;
        if (items.text(name, AcDb::kDxfText, __LINE__)) m_listNames.insert(name);
      }))
    return filer->filerStatus();
  // The flag is fetched as a small integer, and any value other than 0 counts as true.
  m_excludeNames = items.int16(AcDb::kDxfBool, __LINE__) != 0;
  return filer->filerStatus();
}
