// The edge modifier: runtime class, plugins, lists, drawing, owner change,
// audit and record.
#include "KRV_CEdgeModifier.h"
#include "rr_plugins.h"

#include "dbextents.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "ge/gemat3d.h"

// Extends the linear object with a map of plugin ids by name and answers list queries from a cache
// that all edge modifiers share. Constructing a modifier or opening one for writing clears the
// working lists, so that a later query does not answer from lists made before the change. Drawing
// and filing both run the base class first and then go through the plugins. The read methods take
// the fields in exactly the order in which the write methods put them.
ACRX_DXF_DEFINE_MEMBERS(KRV_CEdgeModifier, KRV_CLinearObject, 31, 81, 0, KRV_EDGE_MODIFIER, KRV_SLAB_ELEMENTS_DBX)

const Adesk::Int32 KRV_CEdgeModifier::ms_dUzurOvede = static_cast<Adesk::Int32>(0xEE9A1258u);
KRV_CDocData<KRV_CRoreraRiduObjectCache> KRV_CEdgeModifier::m_objCache{KRV_CRoreraRiduObjectCache()};
// Not set until setDBX2ARX is called; while it is null, audit answers eOk.
KRV_CEdgeModifierDBX2ARX* KRV_CEdgeModifier::m_pDBX2ARX = nullptr;

namespace {
constexpr const char* kSrc = "EdgeModifier";
// Clearing leaves the sequence number alone, so a caller that compares numbers sees a change only
// once a list is stored again.
void clearWorkingLists() { KRV_CEdgeModifier::m_objCache.get(nullptr).clear(); }
}  // namespace

KRV_CEdgeModifier::KRV_CEdgeModifier() { clearWorkingLists(); }

KRV_CEdgeModifier::KRV_CEdgeModifier(const AcDbPolyline& polyline) : KRV_CLinearObject(polyline)
{
  clearWorkingLists();
}

// Copies only the ids, so the new modifier first refers to the model's own plugin objects;
// setOwnerId is where takeOwnCopies is called for them.
KRV_CEdgeModifier::KRV_CEdgeModifier(const AcDbPolyline& polyline, const KRV_CEdgeModifier& model)
    : KRV_CLinearObject(polyline), m_plugins(model.m_plugins)
{
  clearWorkingLists();
}

KRV_CLinearObject* KRV_CEdgeModifier::makeNewObj(const AcDbPolyline& polyline) const
{
  return new KRV_CEdgeModifier(polyline, *this);
}

// A name that is already in the map gets the new id in place of the old one.
void KRV_CEdgeModifier::addPlugin(const CString& name, std::unique_ptr<KRV_CEdgeModifierPlugin> plugin)
{
  m_plugins[name] = krv::rr::addOwnedPlugin(*this, std::move(plugin), kSrc);
}

// Uses find because operator[] would add an empty entry for an unknown name, which would then be
// filed with the rest.
AcDbObjectId KRV_CEdgeModifier::getPlugin(const CString& name) const
{
  const auto it = m_plugins.find(name);
  return it == m_plugins.end() ? AcDbObjectId::kNull : it->second;
}

std::vector<AcDbObjectId> KRV_CEdgeModifier::getEdgeModifiers(const CString& listName, AcDbDatabase* db)
{
  // getObjects wants a number to work with; this caller has no use for it.
  unsigned long number = 0;
  return getObjects(desc(), listName, m_objCache.get(db), number, db);
}

bool KRV_CEdgeModifier::getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids,
                                        unsigned long& number, AcDbDatabase* db)
{
  // The caller's number has to be saved before getObjects receives the variable. With 3
  // remembered, the answer is true if the cache stands at any other number after the query, and
  // false if it still stands at 3.
  const unsigned long remembered = number;
  KRV_CRoreraRiduObjectCache& cache = m_objCache.get(db);
  ids = getObjects(desc(), listName, cache, number, db);
  return cache.hasChanged(remembered);
}

void KRV_CEdgeModifier::setDBX2ARX(KRV_CEdgeModifierDBX2ARX* audit) { m_pDBX2ARX = audit; }

Acad::ErrorStatus KRV_CEdgeModifier::audit(AcDbAuditInfo* info)
{
  return m_pDBX2ARX ? m_pDBX2ARX->audit(this, info) : Acad::eOk;
}

Acad::ErrorStatus KRV_CEdgeModifier::subOpen(AcDb::OpenMode mode)
{
  const Acad::ErrorStatus es = KRV_CLinearObject::subOpen(mode);
  // Runs whatever the base class answered; opening for reading or for notification keeps the
  // lists.
  if (mode == AcDb::kForWrite) clearWorkingLists();
  return es;
}

Acad::ErrorStatus KRV_CEdgeModifier::setOwnerId(AcDbObjectId owner)
{
  // Must be read before the base class call, which replaces the owner. Copies are taken only on
  // the step from no owner to an owner, when that step succeeded and the object is not new; a
  // later change of owner keeps the plugins as they are.
  const AcDbObjectId former = ownerId();
  const Acad::ErrorStatus es = KRV_CLinearObject::setOwnerId(owner);
  if (!former.isNull() || es != Acad::eOk || isNewObject()) return es;
  krv::rr::takeOwnCopies<KRV_CEdgeModifierPlugin>(*this, m_plugins, kSrc);
  return es;
}

Adesk::Boolean KRV_CEdgeModifier::subWorldDraw(AcGiWorldDraw* wd)
{
  static bool reported = false;
  krv::base::guardCritical(reported, [&]() {
    KRV_CLinearObject::subWorldDraw(wd);
    AcDbExtents extents;
    krv::rr::check(getGeomExtents(extents), kSrc, __LINE__);
    // Midpoint of the extents: corners (2,0,0) and (10,4,0) give (6,2,0), and a plugin that draws
    // at its origin appears there. The base class has drawn before the push, so its geometry is
    // not shifted.
    const AcGePoint3d centre = extents.minPoint() + (extents.maxPoint() - extents.minPoint()) / 2.0;
    wd->geometry().pushModelTransform(AcGeMatrix3d::translation(centre.asVector()));
    krv::rr::forEachPlugin<KRV_CEdgeModifierPlugin>(m_plugins, kSrc, [&](const CString&, KRV_CEdgeModifierPlugin* p) {
      p->worldDraw(wd);
      return true;
    });
    // Every push needs its pop, or whatever is drawn afterwards would be shifted as well.
    wd->geometry().popModelTransform();
    return Acad::eOk;
  });
  // True even when the guarded part failed: it tells the host that no drawing per viewport is
  // needed.
  return Adesk::kTrue;
}

Acad::ErrorStatus KRV_CEdgeModifier::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    krv::rr::check(KRV_CLinearObject::dwgOutFields(filer), kSrc, __LINE__);
    krv::rr::check(filer->writeInt32(krv::rr::kRecordVersion), kSrc, __LINE__);
    krv::rr::dwgOutPlugins(filer, m_plugins, kSrc);
    krv::rr::check(filer->writeInt32(ms_dUzurOvede), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CEdgeModifier::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CLinearObject::dwgInFields(filer);
    krv::rr::check(base, kSrc, __LINE__);
    if (base != Acad::eOk) return base;
    Adesk::Int32 version = 0;
    krv::rr::check(filer->readInt32(&version), kSrc, __LINE__);
    // Makes the host keep the object as a proxy, so that the data of a version not accepted here
    // survives instead of being misread.
    if (!krv::rr::acceptVersion(version)) return Acad::eMakeMeProxy;
    krv::rr::dwgInPlugins(filer, this, m_plugins, KRV_CEdgeModifierPlugin::desc(), kSrc);
    // After a failed plugin list the position in the record is unknown, so nothing more is read.
    if (filer->filerStatus() != Acad::eOk) return filer->filerStatus();
    // Read to move past the closing number that dwgOutFields wrote; its value is not compared.
    Adesk::Int32 marker = 0;
    krv::rr::check(filer->readInt32(&marker), kSrc, __LINE__);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CEdgeModifier::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    krv::rr::check(KRV_CLinearObject::dxfOutFields(filer), kSrc, __LINE__);
    // Starts this class's section behind the base class data; dxfInFields looks for exactly this
    // text. The DXF form carries no closing number.
    krv::rr::check(filer->writeString(AcDb::kDxfSubclass, L"KRV_CEdgeModifier"), kSrc, __LINE__);
    krv::rr::check(filer->writeInt32(AcDb::kDxfInt32, krv::rr::kRecordVersion), kSrc, __LINE__);
    krv::rr::dxfOutPlugins(filer, m_plugins, kSrc);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CEdgeModifier::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertWriteEnabled();
    const Acad::ErrorStatus base = KRV_CLinearObject::dxfInFields(filer);
    if (base != Acad::eOk) return base;
    if (!filer->atSubclassData(L"KRV_CEdgeModifier")) return Acad::eBadDxfSequence;
    krv::rr::DxfItems items(filer, kSrc);
    if (!krv::rr::acceptVersion(static_cast<Adesk::Int32>(items.int32(AcDb::kDxfInt32, __LINE__)))) return Acad::eMakeMeProxy;
    krv::rr::dxfInPlugins(items, this, m_plugins, KRV_CEdgeModifierPlugin::desc());
    return filer->filerStatus();
  });
}
