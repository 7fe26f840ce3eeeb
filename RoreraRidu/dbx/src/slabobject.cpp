// The slab object: construction, values, the real border, the outline check
// and repair, plugins, drawing, owner change and audit.
#include "KRV_CSlabObject.h"
#include "KRV_CSE_ARX_Interface.h"
#include "rr_plugins.h"
#include "rr_realborder.h"
#include "rr_turnbacks.h"

#include "KRV_CSaveProxyDbx.h"

#include "db/dbaudit.h"
#include "dbextents.h"
#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

// Keeps a slab's outline together with a second polyline, the real border, which is derived from
// the outline and the coverage. The constructors and setPolyline first repair the outline and then
// recompute the border, and the audit applies the same repair rule to outlines already in a
// drawing. Property setters pass their change on to the border, except for the linetype, which the
// border has of its own. Plugins are held as a map from name to object id; they vote on whether
// the slab is drawn and then add their own graphics.
ACRX_DXF_DEFINE_MEMBERS(KRV_CSlabObject, KRV_CAreaObject, 31, 81, 0, KRV_SLAB_OBJECT, KRV_RoreraRiduDBX)

const Adesk::Int32 KRV_CSlabObject::ms_dUzurOvede = static_cast<Adesk::Int32>(0xEE91B23Au);

namespace {

constexpr const char* kSrc = "SlabObject";
using krv::rr::check;

const wchar_t* vertexWord(unsigned int count) { return count == 1 ? L"vertex" : L"vertices"; }

// What is wrong with an outline, for the audit's line.
CString outlineText(const krv::rr::OutlineRepair& repair)
{
  CString text;
  // Turning back is named first, even for two vertices. Without it an invalid outline has either
  // two vertices and no arc or fewer than two, so the last case prints, for example, "Outline of 1
  // vertex".
  if (repair.turningBack > 0)
    text.Format(L"Outline of %u vertices, %u turning back", repair.vertices, repair.turningBack);
  else if (repair.vertices == 2)
    text = L"Outline of 2 vertices without an arc";
  else
    text.Format(L"Outline of %u %s", repair.vertices, vertexWord(repair.vertices));
  return text;
}

// The object as the audit names it: its class and its handle.
CString auditName(const AcDbObject& object)
{
  ACHAR handle[32] = {};
  object.objectId().handle().getIntoAsciiBuffer(handle);
  return CString(object.isA()->name()) + L"(" + handle + L")";
}

}  // namespace

KRV_CSlabObject::KRV_CSlabObject(const AcDbPolyline& outline, double coverage, double slabWidth)
    : KRV_CAreaObject(outline), m_coverage(coverage), m_slabWidth(slabWidth)
{
  // The order matters: the border is offset from m_polyline, so the outline has to be repaired
  // before calcRealBorder runs.
  lookUpLinetype();
  fixPolyline(&m_polyline);
  calcRealBorder();
}

// Takes the model's values but not its real border, which is computed anew for the given outline.
// The plugin map copies ids only, so at this point both slabs name the same plugin objects.
KRV_CSlabObject::KRV_CSlabObject(const AcDbPolyline& outline, const KRV_CSlabObject& model)
    : KRV_CAreaObject(outline), m_coverage(model.m_coverage), m_slabWidth(model.m_slabWidth),
      m_reinfMainDir(model.m_reinfMainDir), m_reinfCrossDir(model.m_reinfCrossDir),
      m_reinfThirdDir(model.m_reinfThirdDir), m_concreteGrade(model.m_concreteGrade),
      m_steelGrade(model.m_steelGrade), m_plugins(model.m_plugins)
{
  lookUpLinetype();
  fixPolyline(&m_polyline);
  calcRealBorder();
}

KRV_CAreaObject* KRV_CSlabObject::makeNewObj(const AcDbPolyline& outline) const
{
  return new KRV_CSlabObject(outline, *this);
}

void KRV_CSlabObject::lookUpLinetype()
{
  // Without the interface object the linetype id stays as it is, and reapplyBorderLinetype does
  // nothing while that id is not valid.
  if (KRV_CSE_ARX_Interface* bridge = KRV_CSE_ARX_Interface::instance())
    m_realBorderLinetypeId = bridge->linetypeId(L"AUSGEZOGEN");
}

// ---- values

void KRV_CSlabObject::setPolyline(const AcDbPolyline& outline)
{
  KRV_CAreaObject::setPolyline(outline);
  fixPolyline(&m_polyline);
  calcRealBorder();
}

// The coverage is the margin of the real border, so a change has to recompute it. The slab width
// has no part in the border, and its setter leaves the border alone.
void KRV_CSlabObject::changeCoverage(double coverage)
{
  assertWriteEnabled();
  m_coverage = coverage;
  calcRealBorder();
}

void KRV_CSlabObject::concreteGrade(const CString& grade)
{
  assertWriteEnabled();
  m_concreteGrade = grade;
}

CString KRV_CSlabObject::concreteGrade() const
{
  assertReadEnabled();
  return m_concreteGrade;
}

void KRV_CSlabObject::steelGrade(const CString& grade)
{
  assertWriteEnabled();
  m_steelGrade = grade;
}

CString KRV_CSlabObject::steelGrade() const
{
  assertReadEnabled();
  return m_steelGrade;
}

void KRV_CSlabObject::slabWidth(double width)
{
  assertWriteEnabled();
  m_slabWidth = width;
}

double KRV_CSlabObject::slabWidth() const
{
  assertReadEnabled();
  return m_slabWidth;
}

// Drops the part of v along the outline's normal and expresses the rest in the polyline's own
// coordinate system. With normal (0,0,1) and axes as in the world, (3,4,5) loses 5 along the
// normal and gives (3,4). The length is not normalised, and a vector parallel to the normal gives
// (0,0).
AcGeVector2d KRV_CSlabObject::transformToPlane(const AcGeVector3d& v) const
{
  const AcGeVector3d n = m_polyline.normal().normal();
  const AcGeVector3d inPlane = v - n * n.dotProduct(v);
  AcGeMatrix3d ecs;
  m_polyline.getEcs(ecs);
  const AcGeVector3d local = ecs.inverse() * inPlane;
  return AcGeVector2d(local.x, local.y);
}

// The setter takes a vector in space, while the getter returns the two coordinates in the
// outline's plane, so what is read back is not what was passed in.
void KRV_CSlabObject::reinfMainDir(const AcGeVector3d& dir)
{
  assertWriteEnabled();
  m_reinfMainDir = transformToPlane(dir);
}

AcGeVector2d KRV_CSlabObject::reinfMainDir() const
{
  assertReadEnabled();
  return m_reinfMainDir;
}

void KRV_CSlabObject::reinfCrossDir(const AcGeVector3d& dir)
{
  assertWriteEnabled();
  m_reinfCrossDir = transformToPlane(dir);
}

AcGeVector2d KRV_CSlabObject::reinfCrossDir() const
{
  assertReadEnabled();
  return m_reinfCrossDir;
}

void KRV_CSlabObject::reinfThirdDir(const AcGeVector3d& dir)
{
  assertWriteEnabled();
  m_reinfThirdDir = transformToPlane(dir);
}

AcGeVector2d KRV_CSlabObject::reinfThirdDir() const
{
  assertReadEnabled();
  return m_reinfThirdDir;
}

// ---- real border and properties

void KRV_CSlabObject::calcRealBorder()
{
  // Both flags are false: the object must be open for write, but this call neither records undo
  // nor marks it modified. Setters such as changeCoverage make the full call themselves before
  // they change a value.
  assertWriteEnabled(false, false);
  krv::rr::computeRealBorder(m_polyline, m_coverage, m_realBorder, *this, true, kSrc);
}

// The caller owns the result. Unlike in calcRealBorder, the sign of d goes straight to the offset,
// so the side depends on the outline's orientation.
AcDbPolyline* KRV_CSlabObject::offsetCurve(double d) const { return krv::rr::offsetOutline(m_polyline, d, true, kSrc); }

void KRV_CSlabObject::reapplyBorderLinetype()
{
  if (m_realBorderLinetypeId.isValid()) check(m_realBorder.setLinetype(m_realBorderLinetypeId, true), kSrc, __LINE__);
}

Acad::ErrorStatus KRV_CSlabObject::setColor(const AcCmColor& color, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setColor(color, doSubents), doSubents,
                               [&]() { m_realBorder.setColor(color, doSubents); });
}

Acad::ErrorStatus KRV_CSlabObject::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setColorIndex(color, doSubents), doSubents,
                               [&]() { m_realBorder.setColorIndex(color, doSubents); });
}

Acad::ErrorStatus KRV_CSlabObject::setLinetypeScale(double scale, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLinetypeScale(scale, doSubents), doSubents,
                               [&]() { m_realBorder.setLinetypeScale(scale, doSubents); });
}

Acad::ErrorStatus KRV_CSlabObject::setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLineWeight(weight, doSubents), doSubents,
                               [&]() { m_realBorder.setLineWeight(weight, doSubents); });
}

Acad::ErrorStatus KRV_CSlabObject::setLayer(const ACHAR* name, Adesk::Boolean doSubents)
{
  // The border gets the layer id that the base class has just resolved from the name, so the name
  // is looked up once and both end on the same layer.
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLayer(name, doSubents), doSubents,
                               [&]() { m_realBorder.setLayer(layerId(), doSubents, false); });
}

Acad::ErrorStatus KRV_CSlabObject::setLayer(AcDbObjectId id, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLayer(id, doSubents), doSubents,
                               [&]() { m_realBorder.setLayer(id, doSubents, false); });
}

// The slab's linetype is not handed to the border. The border's own is set again whatever the base
// class answered, and the caller gets the base class's status.
Acad::ErrorStatus KRV_CSlabObject::setLinetype(AcDbObjectId id, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = KRV_CAreaObject::setLinetype(id, doSubents);
  reapplyBorderLinetype();
  return es;
}

Acad::ErrorStatus KRV_CSlabObject::setLinetype(const ACHAR* name, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = KRV_CAreaObject::setLinetype(name, doSubents);
  reapplyBorderLinetype();
  return es;
}

void KRV_CSlabObject::setPropertiesToSubobjects()
{
  KRV_CAreaObject::setPropertiesToSubobjects();
  m_realBorder.setPropertiesFrom(this, true);
  // Has to follow setPropertiesFrom, which has just given the border the slab's linetype.
  reapplyBorderLinetype();
}

// ---- outline check and repair

bool KRV_CSlabObject::checkPolyline(AcDbPolyline* outline) const
{
  return krv::rr::isValidOutline(krv::rr::cornersOf(*outline, kSrc));
}

// Two vertices without an arc enclose nothing and cannot be repaired: a slab that is in a drawing
// is erased, one without an object id, as during construction, keeps the outline. Two vertices
// with an arc can be valid, for example two half circles.
void KRV_CSlabObject::fixPolyline(AcDbPolyline* outline)
{
  if (outline->numVerts() == 2 && !krv::rr::findTurnBacks(krv::rr::cornersOf(*outline, kSrc)).arc) {
    if (!objectId().isNull()) check(erase(), kSrc, __LINE__);
    return;
  }
  krv::rr::repairTurnBacks(*outline, true, kSrc);
}

Acad::ErrorStatus KRV_CSlabObject::audit(AcDbAuditInfo* info)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    const bool fixing = info->fixErrors();
    if (fixing) assertWriteEnabled();
    // With fixing false this only counts what a repair would do. With fixing true the outline is
    // already changed when the call returns, so write access has to be asserted before it.
    const krv::rr::OutlineRepair repair = krv::rr::repairTurnBacks(m_polyline, fixing, kSrc);
    if (repair.wasValid) return Acad::eOk;
    // Reached only when fixing. A plain check reports an outline that cannot be repaired through
    // auditError below, like other invalid ones.
    if (fixing && !repair.repairable) {
      info->errorNotRepairable(plat::db::Unrepairable::SlabOutline);
      CString left;
      left.Format(L"Left as it is: a repair would leave %u %s", repair.left, vertexWord(repair.left));
      info->printError(auditName(*this), outlineText(repair), L"Not a valid slab outline", left);
      return Acad::eOk;
    }
    plat::db::auditError(info, auditName(*this).GetString(), outlineText(repair).GetString(),
                         L"Not a valid slab outline", [&]() {
                           // The vertices are already removed here; what is left is the follow-up
                           // for the border and the text. Six vertices with one removed give
                           // "Removed 1 vertex turning back, 5 left".
                           borderChanged();
                           CString done;
                           done.Format(L"Removed %u %s turning back, %u left", repair.removed,
                                       vertexWord(repair.removed), repair.left);
                           return std::wstring(done.GetString());
                         });
    return Acad::eOk;
  });
}

// ---- plugins

void KRV_CSlabObject::addPlugin(const CString& name, std::unique_ptr<KRV_CSlabObjectPlugin> plugin)
{
  m_plugins[name] = krv::rr::addOwnedPlugin(*this, std::move(plugin), kSrc);
}

// Null stands both for an unknown name and for a name whose plugin the drawing refused.
AcDbObjectId KRV_CSlabObject::getPlugin(const CString& name) const
{
  const auto it = m_plugins.find(name);
  return it == m_plugins.end() ? AcDbObjectId::kNull : it->second;
}

Acad::ErrorStatus KRV_CSlabObject::setOwnerId(AcDbObjectId owner)
{
  // Read before the base class call, which replaces it.
  const AcDbObjectId former = ownerId();
  const Acad::ErrorStatus es = KRV_CAreaObject::setOwnerId(owner);
  // Copies are taken only when there was no owner before, the base class accepted the new one and
  // the object is not new. In the other cases the map keeps its ids.
  if (!former.isNull() || es != Acad::eOk || isNewObject()) return es;
  krv::rr::takeOwnCopies<KRV_CSlabObjectPlugin>(*this, m_plugins, kSrc);
  return es;
}

// ---- drawing

bool KRV_CSlabObject::showObject(AcGiCommonDraw* draw) const
{
  if (m_plugins.empty()) return true;
  bool hidden = false;
  bool shown = false;
  krv::rr::forEachPlugin<KRV_CSlabObjectPlugin>(m_plugins, kSrc, [&](const CString&, KRV_CSlabObjectPlugin* p) {
    bool hide = false;
    bool show = false;
    p->showObject(draw, hide, show);
    // One vote to show outweighs votes to hide and ends the visit. If the first plugin hides and
    // the second shows, the slab is drawn and a third is not asked.
    if (show) {
      shown = true;
      return false;
    }
    hidden = hidden || hide;
    return true;
  });
  // Hidden only when some plugin hides and none shows; without votes the slab is drawn.
  return shown || !hidden;
}

// Returning false makes AutoCAD call the viewport draw for each viewport, and that is where the
// slab draws itself.
Adesk::Boolean KRV_CSlabObject::subWorldDraw(AcGiWorldDraw*) { return Adesk::kFalse; }

void KRV_CSlabObject::subViewportDraw(AcGiViewportDraw* vd)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    commonDraw(vd);
    return Acad::eOk;
  });
}

void KRV_CSlabObject::commonDraw(AcGiCommonDraw* draw)
{
  if (!showObject(draw)) return;
  // The draw object may be of either kind, as subViewportDraw and saveAs both come here, so the
  // matching base class method is chosen at run time.
  if (auto* wd = AcGiWorldDraw::cast(draw))
    KRV_CAreaObject::subWorldDraw(wd);
  else if (auto* vd = AcGiViewportDraw::cast(draw))
    KRV_CAreaObject::subViewportDraw(vd);
  AcDbExtents extents;
  check(getGeomExtents(extents), kSrc, __LINE__);
  const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
  AcGiGeometry* geometry = draw->rawGeometry();
  // Plugins draw with the centre of the slab's extents as their origin: extents from (0,0,0) to
  // (10,4,0) put it at (5,2,0). The push needs its pop after the loop, under the same test.
  if (geometry) geometry->pushModelTransform(AcGeMatrix3d::translation(centre.asVector()));
  krv::rr::forEachPlugin<KRV_CSlabObjectPlugin>(m_plugins, kSrc, [&](const CString&, KRV_CSlabObjectPlugin* p) {
    p->commonDraw(draw);
    return true;
  });
  if (geometry) geometry->popModelTransform();
}

void KRV_CSlabObject::saveAs(AcGiWorldDraw* wd, AcDb::SaveType)
{
  // Calls commonDraw directly because subWorldDraw draws nothing; without the save-proxy setting
  // no graphics are given out.
  if (krv_getSaveProxy()) commonDraw(wd);
}
