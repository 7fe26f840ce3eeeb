// The hole object: construction, the real border, properties, lists,
// drawing and record.
#include "KRV_CHoleObject.h"
#include "KRV_CSE_ARX_Interface.h"
#include "rr_filing.h"
#include "rr_realborder.h"

#include "db/dblinks.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"

// Keeps a second polyline, the real border, derived from the outline and an offset, and draws it
// together with the outline. Property changes go to the base class first and then to the border,
// except that the border holds on to a linetype of its own. Lists of holes come from a cache
// shared by the class, which is cleared when a hole is constructed, opened for writing or given an
// owner. The record stores the border itself, so reading does not compute it again.
ACRX_DXF_DEFINE_MEMBERS(KRV_CHoleObject, KRV_CAreaObject, 31, 81, 0, KRV_HOLE_OBJECT, KRV_RoreraRiduDBX)

const Adesk::Int32 KRV_CHoleObject::ms_dUzurOvede = 0x23A912FF;
KRV_CDocData<KRV_CRoreraRiduObjectCache> KRV_CHoleObject::m_objCache{KRV_CRoreraRiduObjectCache()};

namespace {
constexpr const char* kSrc = "HoleObject";
using krv::rr::check;
void clearWorkingLists() { KRV_CHoleObject::m_objCache.get(nullptr).clear(); }
}  // namespace

KRV_CHoleObject::KRV_CHoleObject() { clearWorkingLists(); }

KRV_CHoleObject::KRV_CHoleObject(const AcDbPolyline& outline, double offset)
    : KRV_CAreaObject(outline), m_offset(offset)
{
  // Without a registered bridge no linetype is looked up, and reapplyBorderLinetype then leaves
  // the border's linetype alone.
  if (KRV_CSE_ARX_Interface* bridge = KRV_CSE_ARX_Interface::instance())
    m_realBorderLinetypeId = bridge->linetypeId(L"STRICHLINIE");
  // Needs the outline and the offset, which the initialiser list has already set.
  calcRealBorder();
  clearWorkingLists();
}

// Hands the offset on, so the new hole computes its own border from the new outline in the
// constructor.
KRV_CAreaObject* KRV_CHoleObject::makeNewObj(const AcDbPolyline& outline) const
{
  return new KRV_CHoleObject(outline, m_offset);
}

// The border depends on the offset, so code that sets m_offset directly would leave the old border
// in place.
void KRV_CHoleObject::changeOffset(double offset)
{
  assertWriteEnabled();
  m_offset = offset;
  calcRealBorder();
}

void KRV_CHoleObject::calcRealBorder()
{
  // Checks for write access without recording undo or marking the object modified. Callers that
  // change the hole do that themselves beforehand, as changeOffset does with its plain
  // assertWriteEnabled.
  assertWriteEnabled(false, false);
  krv::rr::computeRealBorder(m_polyline, m_offset, m_realBorder, *this, false, kSrc);
}

AcDbPolyline* KRV_CHoleObject::offsetCurve(double d) const { return krv::rr::offsetOutline(m_polyline, d, false, kSrc); }

std::vector<AcDbObjectId> KRV_CHoleObject::getHoles(const CString& listName, AcDbDatabase* db)
{
  // Needed only as an argument for getObjects; the value is dropped.
  unsigned long number = 0;
  return getObjects(desc(), listName, m_objCache.get(db), number, db);
}

bool KRV_CHoleObject::getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids, unsigned long& number,
                                      AcDbDatabase* db)
{
  // Saved first because getObjects is given the caller's variable. The comparison afterwards is
  // between this older number and the cache as it stands after the query, so a list stored during
  // the query counts as a change.
  const unsigned long remembered = number;
  KRV_CRoreraRiduObjectCache& cache = m_objCache.get(db);
  ids = getObjects(desc(), listName, cache, number, db);
  return cache.hasChanged(remembered);
}

// ---- properties

void KRV_CHoleObject::reapplyBorderLinetype()
{
  // Puts the border's own linetype back after a step that may have replaced it; with a null id
  // there is nothing to restore.
  if (m_realBorderLinetypeId.isValid()) check(m_realBorder.setLinetype(m_realBorderLinetypeId, true), kSrc, __LINE__);
}

Acad::ErrorStatus KRV_CHoleObject::setColor(const AcCmColor& color, Adesk::Boolean doSubents)
{
  // The base class setter runs first, as an argument. The border's call is only handed over as a
  // lambda, together with the base status and doSubents, and happens when alsoOnBorder invokes it.
  // The setters for colour index, linetype scale, line weight and layer follow the same pattern.
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setColor(color, doSubents), doSubents,
                               [&]() { m_realBorder.setColor(color, doSubents); });
}

Acad::ErrorStatus KRV_CHoleObject::setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setColorIndex(color, doSubents), doSubents,
                               [&]() { m_realBorder.setColorIndex(color, doSubents); });
}

Acad::ErrorStatus KRV_CHoleObject::setLinetypeScale(double scale, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLinetypeScale(scale, doSubents), doSubents,
                               [&]() { m_realBorder.setLinetypeScale(scale, doSubents); });
}

Acad::ErrorStatus KRV_CHoleObject::setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLineWeight(weight, doSubents), doSubents,
                               [&]() { m_realBorder.setLineWeight(weight, doSubents); });
}

Acad::ErrorStatus KRV_CHoleObject::setLayer(const ACHAR* name, Adesk::Boolean doSubents)
{
  // The border takes the layer by id, not by name. layerId() is read inside the lambda, after the
  // base class has resolved the name, so both end up on the same layer.
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLayer(name, doSubents), doSubents,
                               [&]() { m_realBorder.setLayer(layerId(), doSubents, false); });
}

Acad::ErrorStatus KRV_CHoleObject::setLayer(AcDbObjectId id, Adesk::Boolean doSubents)
{
  return krv::rr::alsoOnBorder(KRV_CAreaObject::setLayer(id, doSubents), doSubents,
                               [&]() { m_realBorder.setLayer(id, doSubents, false); });
}

Acad::ErrorStatus KRV_CHoleObject::setLinetype(AcDbObjectId id, Adesk::Boolean doSubents)
{
  // Unlike colour or layer, the requested linetype is not passed on to the border, which gets its
  // own one again. The status returned is that of the base class alone.
  const Acad::ErrorStatus es = KRV_CAreaObject::setLinetype(id, doSubents);
  reapplyBorderLinetype();
  return es;
}

Acad::ErrorStatus KRV_CHoleObject::setLinetype(const ACHAR* name, Adesk::Boolean doSubents)
{
  const Acad::ErrorStatus es = KRV_CAreaObject::setLinetype(name, doSubents);
  reapplyBorderLinetype();
  return es;
}

void KRV_CHoleObject::setPropertiesToSubobjects()
{
  KRV_CAreaObject::setPropertiesToSubobjects();
  // Copies the linetype along with the other properties, so the border's own linetype has to be
  // put back after this call and not before it.
  m_realBorder.setPropertiesFrom(this, true);
  reapplyBorderLinetype();
}

// ---- notifications and drawing

Acad::ErrorStatus KRV_CHoleObject::subOpen(AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = KRV_CAreaObject::subOpen(mode);
  // Opening for writing is the moment before a change, so the lists are dropped here and not in
  // each setter. This happens even if the base class refused the open.
  if (mode == AcDb::kForWrite) clearWorkingLists();
  return es;
}

Acad::ErrorStatus KRV_CHoleObject::setOwnerId(AcDbObjectId owner)
{
  const Acad::ErrorStatus es = KRV_CAreaObject::setOwnerId(owner);
  // A change of owner can alter which lists the hole belongs to, so they are collected again; the
  // result of the base class call plays no part.
  clearWorkingLists();
  return es;
}

Adesk::Boolean KRV_CHoleObject::subWorldDraw(AcGiWorldDraw* wd)
{
  static bool reported = false;
  const Acad::ErrorStatus es = krv::base::guardCritical(reported, [&]() {
    KRV_CAreaObject::subWorldDraw(wd);
    // Done before the border is drawn, so that it appears in its own linetype whatever was set on
    // it since the last draw.
    reapplyBorderLinetype();
    wd->geometry().draw(&m_realBorder);
    return Acad::eOk;
  });
  // False when the guarded part did not finish with eOk, in which case the host goes on to ask for
  // drawing per viewport.
  return es == Acad::eOk ? Adesk::kTrue : Adesk::kFalse;
}

// ---- record

Acad::ErrorStatus KRV_CHoleObject::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    check(KRV_CAreaObject::dwgOutFields(filer), kSrc, __LINE__);
    check(filer->writeInt32(krv::rr::kRecordVersion), kSrc, __LINE__);
    check(filer->writeDouble(m_offset), kSrc, __LINE__);
    // The border's fields are written inline, with no length or frame of their own here, so
    // dwgInFields has to read them at this same place, between the offset and the linetype id.
    check(m_realBorder.dwgOutFields(filer), kSrc, __LINE__);
    // A hard pointer keeps the linetype from being purged while the hole refers to it.
    check(filer->writeHardPointerId(m_realBorderLinetypeId), kSrc, __LINE__);
    check(filer->writeBoolean(m_activeUpper ? 1 : 0), kSrc, __LINE__);
    check(filer->writeBoolean(m_activeLower ? 1 : 0), kSrc, __LINE__);
    check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CHoleObject::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CAreaObject::dwgInFields(filer);
    // Nothing of the hole's own part is read if the base class part failed, and its members keep
    // their values.
    if (base != Acad::eOk) return base;
    Adesk::Int32 version = 0;
    check(filer->readInt32(&version), kSrc, __LINE__);
    if (!krv::rr::acceptVersion(version)) return Acad::eMakeMeProxy;
    check(filer->readDouble(&m_offset), kSrc, __LINE__);
    check(m_realBorder.dwgInFields(filer), kSrc, __LINE__);
    // readHardPointerId fills the typed id, which is then copied to the plain member.
    AcDbHardPointerId linetype;
    check(filer->readHardPointerId(&linetype), kSrc, __LINE__);
    m_realBorderLinetypeId = linetype;
    plat::takeLink(this, m_realBorderLinetypeId, AcDbLinetypeTableRecord::desc());
    Adesk::Boolean upper = 0, lower = 0;
    check(filer->readBoolean(&upper), kSrc, __LINE__);
    check(filer->readBoolean(&lower), kSrc, __LINE__);
    // Only a stored 1 counts as active, which is the value dwgOutFields writes for true.
    m_activeUpper = upper == 1;
    m_activeLower = lower == 1;
    Adesk::Int32 marker = 0;
    // Moves past the closing number; the value is not compared.
    check(filer->readInt32(&marker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CHoleObject::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    check(KRV_CAreaObject::dxfOutFields(filer), kSrc, __LINE__);
    check(filer->writeString(AcDb::kDxfSubclass, L"KRV_CHoleObject"), kSrc, __LINE__);
    AcDb::AcDbDwgVersion dwgVersion;
    AcDb::MaintenanceReleaseVersion release;
    check(filer->dwgVersion(dwgVersion, release), kSrc, __LINE__);
    check(filer->writeInt32(AcDb::kDxfInt32, krv::rr::kRecordVersion), kSrc, __LINE__);
    check(filer->writeDouble(AcDb::kDxfReal, m_offset), kSrc, __LINE__);
    check(m_realBorder.dxfOutFields(filer), kSrc, __LINE__);
    check(filer->writeObjectId(AcDb::kDxfHardPointerId, m_realBorderLinetypeId), kSrc, __LINE__);
    // Both flags go out under the same group code, so only their order tells upper from lower.
    check(filer->writeBool(AcDb::kDxfBool, m_activeUpper), kSrc, __LINE__);
    check(filer->writeBool(AcDb::kDxfBool, m_activeLower), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CHoleObject::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CAreaObject::dxfInFields(filer);
    if (base != Acad::eOk) return base;
    // The base class must have consumed exactly its own section; otherwise the marker is not next
    // and the read ends with eBadDxfSequence.
    if (!filer->atSubclassData(L"KRV_CHoleObject")) return Acad::eBadDxfSequence;
    AcDb::AcDbDwgVersion dwgVersion;
    AcDb::MaintenanceReleaseVersion release;
    check(filer->dwgVersion(dwgVersion, release), kSrc, __LINE__);
    krv::rr::DxfItems items(filer, kSrc);
    if (!krv::rr::acceptVersion(static_cast<Adesk::Int32>(items.int32(AcDb::kDxfInt32, __LINE__)))) return Acad::eMakeMeProxy;
    m_offset = items.real(AcDb::kDxfReal, __LINE__);
    check(krv::base::dxfInEmbedded(m_realBorder, filer), kSrc, __LINE__);
    // If the embedded border could not be read, the next group is not the linetype id, so the
    // items after it are left alone.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    m_realBorderLinetypeId = items.idOrNull(AcDb::kDxfHardPointerId, __LINE__);
    plat::takeLink(this, m_realBorderLinetypeId, AcDbLinetypeTableRecord::desc());
    m_activeUpper = items.int16(AcDb::kDxfBool, __LINE__) != 0;
    m_activeLower = items.int16(AcDb::kDxfBool, __LINE__) != 0;
    return filer->filerStatus();
  });
}
