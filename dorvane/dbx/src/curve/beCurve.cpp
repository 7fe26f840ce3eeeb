// The structural line: registration, the element state's access to the
// drawing object, reference data, the record, copying and the clone
// decisions.
#define KRV_BE_FILER_SOURCE ::krv::be::source::kCurve
#include "beCurve.h"
#include "base/assertSources.h"

#include "base/endMarkerCheck.h"
#include "base/objectAccess.h"
#include "beElementProperties.h"
#include "frame/dorvane_resources.h"

#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "krv_versionwarn.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dblinks.h"
#include "filer/memorydwgfiler.h"
#include "rx/acutmem.h"
#include "rx/rxregsvc.h"
#include "krv_versionrule.h"

namespace {
constexpr const char* kSource = krv::be::source::kCurve;
}  // namespace

namespace krv {
namespace be {

// Registers the class with KRV_BESegmentedCurve as its parent, which the isA, desc and cast calls
// on this class rest on.
ACRX_DXF_DEFINE_MEMBERS(KRV_BECurve, KRV_BESegmentedCurve, 31, 81, 0, KRV_BECURVE, KRV_OE_LOADER_201)

BECurvePE* KRV_BECurve::ms_protExt = nullptr;

BECurvePE::~BECurvePE() = default;

// The element state gets a reference to this same drawing object, not to a second one, so it
// reaches the object it is part of.
KRV_BECurve::KRV_BECurve() : BEBase(static_cast<AcDbObject&>(*this)) {}

// The default constructor runs first, so the element state exists before the segment is appended.
// The result is a line of one segment that shares ownership of the passed curve.
KRV_BECurve::KRV_BECurve(boost::shared_ptr<AcDbCurve> curve) : KRV_BECurve()
{
  appendAtStartOrEnd(createSegment(curve), AF_SNAP_ENDPOINT | AF_NOTIFY_CHANGE);
}

KRV_BECurve::~KRV_BECurve() = default;

KRV_BE_DEFINE_OBJECT_ACCESS(KRV_BECurve)

KRV_BECurve::ReferenceMode KRV_BECurve::getReferenceMode() const
{
  // ObjectARX needs an object open at least for read before its members are read, and this check
  // enforces it before the member is touched.
  assertReadEnabled();
  return m_refMode;
}

krv::ParameterOnCurve::Mode KRV_BECurve::getReferenceParameterMode() const
{
  assertReadEnabled();
  return m_refData.paramMode;
}

// Stores the mode alone. Neither param1 and param2 are converted nor is updateGeometry called, so
// the stored numbers are read in the new sense at the next rebuild.
void KRV_BECurve::setReferenceParameterMode(krv::ParameterOnCurve::Mode mode)
{
  guardedAssign(m_refData.paramMode, mode);
}

AcDbObjectId KRV_BECurve::getRefElement() const
{
  assertReadEnabled();
  return m_refData.axisId;
}

// Stores the id only. The segments follow the new element at the next updateGeometry, which picks
// the rebuild by the reference mode.
void KRV_BECurve::setRefElement(const AcDbObjectId& id)
{
  guardedAssign(m_refData.axisId, id);
}

double KRV_BECurve::getRefParameter1() const
{
  assertReadEnabled();
  return m_refData.param1;
}

double KRV_BECurve::getRefParameter2() const
{
  assertReadEnabled();
  return m_refData.param2;
}

// Hands out the live member, not a copy, so later changes show through the reference and it must
// not outlive the line.
const KRV_BECurve::ReferenceData& KRV_BECurve::getReferenceData() const
{
  assertReadEnabled();
  return m_refData;
}

AcGeVector3d KRV_BECurve::normal() const
{
  assertReadEnabled();
  return m_normal;
}

// The order of the writes is the record's format, and readFields must read the same values in the
// same order. The parent's part comes first, then this class's own version number and fields.
Acad::ErrorStatus KRV_BECurve::dwgOutFields(AcDbDwgFiler* filer) const
{
  if (!filer) {
    KRV_REPORT_AT("filer", kSource, __LINE__);
    return Acad::eNullObjectPointer;
  }
  assertReadEnabled();
  // The segmented curve's part has reported its own failure.
  if (const Acad::ErrorStatus es = KRV_BESegmentedCurve::dwgOutFields(filer); es != Acad::eOk)
    return es;
  // Written after the parent's part, so this number governs only the fields that follow it. A new
  // field needs a higher kVersion and a matching version test in readFields.
  KRV_BE_FILE(filer->writeInt32(kVersion));
  KRV_BE_FILE(ElementBase::dwgOutFields(*filer));
  KRV_BE_FILE(filer->writeVector3d(m_normal));
  KRV_BE_FILE(filer->writeUInt32(m_refMode));
  KRV_BE_FILE(filer->writeUInt32(m_refData.paramMode));
  KRV_BE_FILE(filer->writeDouble(m_refData.param1));
  KRV_BE_FILE(filer->writeDouble(m_refData.param2));
  // A soft pointer refers to the axis or area without owning it, and the host can translate the id
  // when objects are cloned.
  KRV_BE_FILE(filer->writeSoftPointerId(m_refData.axisId));
  KRV_BE_FILE(filer->writeUInt32(m_refData.flags));
  KRV_BE_FILE(filer->writePoint3d(m_refData.startPoint));
  KRV_BE_FILE(filer->writePoint3d(m_refData.endPoint));
  KRV_BE_FILE(m_reservedChunk.dwgOutFields(filer));
  // The closing marker lets the reader notice that it has consumed more or fewer fields than were
  // written, so it has to stay last.
  KRV_BE_FILE(filer->writeInt32(kMagic));
  return filer->filerStatus();
}

// A null filer is refused before the object is touched. The field order itself lives in
// readFields, which readHostRecord receives as a callback.
Acad::ErrorStatus KRV_BECurve::dwgInFields(AcDbDwgFiler* filer)
{
  if (!filer) {
    KRV_REPORT_AT("filer", kSource, __LINE__);
    return Acad::eNullObjectPointer;
  }
  assertWriteEnabled();
  return readHostRecord([&] { return readFields(filer); });
}

// Segments are cleared before the parent reads its part, so an object that already holds a line
// does not start from its old segments.
Acad::ErrorStatus KRV_BECurve::readFields(AcDbDwgFiler* filer)
{
  clear();
  // A refused or failing segmented-curve part has reported what it had to.
  if (const Acad::ErrorStatus es = KRV_BESegmentedCurve::dwgInFields(filer); es != Acad::eOk)
    return es;
  Adesk::Int32 version = 0;
  KRV_BE_FILE(filer->readInt32(&version));
  // eMakeMeProxy makes the host keep the record as a proxy. The test therefore comes before the
  // first field of this class is read.
  if (krv::isNewerVersion(version, kVersion))
    return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kVersion, kCompanionAppName);
  KRV_BE_FILE(ElementBase::dwgInFields(*filer));
  KRV_BE_FILE(filer->readVector3d(&m_normal));
  // Resets the reference data so that fields missing from older records hold defaults, not the
  // object's previous values. A version 2 record supplies neither paramMode nor the flags and
  // ends; a version 3 record supplies paramMode only.
  m_refData = ReferenceData();
  Adesk::UInt32 mode = REF_FREE;
  KRV_BE_FILE(filer->readUInt32(&mode));
  m_refMode = static_cast<ReferenceMode>(mode);
  if (version >= 3) {
    Adesk::UInt32 paramMode = krv::ParameterOnCurve::M_ABSOLUTE;
    KRV_BE_FILE(filer->readUInt32(&paramMode));
    m_refData.paramMode = static_cast<krv::ParameterOnCurve::Mode>(paramMode);
  }
  KRV_BE_FILE(filer->readDouble(&m_refData.param1));
  KRV_BE_FILE(filer->readDouble(&m_refData.param2));
  AcDbSoftPointerId refElement;
  KRV_BE_FILE(filer->readSoftPointerId(&refElement));
  m_refData.axisId = refElement;
  // An axis or a structural area: a drawing's entity.
  plat::takeLink(this, m_refData.axisId, AcDbEntity::desc());
  if (version >= 4) {
    KRV_BE_FILE(filer->readUInt32(&m_refData.flags));
    KRV_BE_FILE(filer->readPoint3d(&m_refData.startPoint));
    KRV_BE_FILE(filer->readPoint3d(&m_refData.endPoint));
  }
  KRV_BE_FILE(m_reservedChunk.dwgInFields(filer));
  Adesk::Int32 magicNo = 0;
  KRV_BE_FILE(filer->readInt32(&magicNo));
  checkEndMarker(kVersion, version, kMagic, magicNo, kSource, __LINE__);
  KRV_BE_FILE(filer->filerStatus());
  return Acad::eOk;
}

// The parent audits first. The protocol extension, when installed, then decides the returned
// status.
Acad::ErrorStatus KRV_BECurve::audit(AcDbAuditInfo* info)
{
  KRV_BESegmentedCurve::audit(info);
  if (ms_protExt)
    return ms_protExt->audit(this, info);
  return Acad::eOk;
}

namespace {

// The host object's own part (its extended data), without the derived
// classes' fields.
Acad::ErrorStatus copyHostObjectPart(const AcDbObject& source, AcDbObject& target)
{
  // A round trip through memory: write, rewind to the start, read back. The qualified AcDbObject
  // calls bypass virtual dispatch; plain calls would pull in the fields of the derived classes.
  plat::MemoryDwgFiler filer(AcDb::kCopyFiler, source.database());
  if (const Acad::ErrorStatus es = source.AcDbObject::dwgOutFields(&filer); es != Acad::eOk)
    return es;
  filer.rewind();
  return target.AcDbObject::dwgInFields(&filer);
}

}  // namespace

Acad::ErrorStatus KRV_BECurve::copyFrom(const AcRxObject* other)
{
  // During undo or redo the write check is skipped; in all other cases the target must be open for
  // write.
  if (!KRV_VUVTransactionManager::getUndoRedoActive())
    assertWriteEnabled();
  // A cross cast from the runtime object to the element interface, so a source of another element
  // class is accepted too, provided it is also an entity.
  const auto* otherElement = dynamic_cast<const krv::elem::ElementBase*>(other);
  if (!otherElement) {
    KRV_REPORT_AT("other", kSource, __LINE__);
    return Acad::eNotImplementedYet;
  }
  const AcDbEntity* otherEnt = AcDbEntity::cast(other);
  if (!otherEnt) {
    KRV_REPORT_AT("otherEnt", kSource, __LINE__);
    return Acad::eNotImplementedYet;
  }
  if (otherEnt == this)
    return Acad::eOk;
  const Acad::ErrorStatus es = copyHostObjectPart(*otherEnt, *this);
  if (!::krv::arx::checkErrorStatusEqual(es, Acad::eOk, "es", kSource, __LINE__))
    return es;
  setNodDatabaseId(otherElement->getNodDatabaseId(), otherElement->getNodDatabaseName());
  // layer() returns an allocated string that the caller must release with acutDelBuffer. A null
  // result leaves the layer as it is.
  if (ACHAR* layerName = otherEnt->layer()) {
    setLayer(layerName, true, false);
    acutDelBuffer(layerName);
  }
  setColor(otherEnt->color(), true);

  krv::KeyValueStorage storage;
  otherElement->save(storage);
  // Missing plugins are created before load, so that the saved data finds a plugin to go to. If
  // the source has plugins A and B and this line has A, only B is created, and an id the registry
  // cannot create is passed over.
  for (const auto& plugin : otherElement->getConstPluginIterator())
    if (plugin && !getFirstPlugin(plugin->pluginId()))
      if (boost::shared_ptr<IPlugin> created = krv::elem::ElementPluginRegistry::create(plugin->pluginId()))
        addPlugin(created);
  load(storage);

  if (const boost::optional<unsigned int> group =
          otherElement->getProperties().getValueNotThrow<unsigned int>(PropId_GroupNumber))
    setProperties().setValue<unsigned int>(PropId_GroupNumber, *group);

  // Only a line that already lives in a database has an id to register; a free copy skips this
  // step.
  if (AcDbDatabase* db = database(); db && !objectId().isNull()) {
    krv::MovedElements& moved = krv::MovedElements::instance(db);
    moved.add(objectId(), isA());
    moved.queuePostCloneProcessing();
  }
  return Acad::eOk;
}

// Returns null when cloning is denied, so callers must test the result.
AcRxObject* KRV_BECurve::clone() const
{
  if (!canBeCloned(nullptr))
    return nullptr;
  return KRV_BESegmentedCurve::clone();
}

void KRV_BECurve::appendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  if (ms_protExt)
    ms_protExt->appendElementInfo(this, ctx);
}

// Only a stored bool of false forbids cloning here. A missing key, or a value of another type such
// as an int 0, makes the pointer form of any_cast yield null, and canBeClonedImpl decides.
bool KRV_BECurve::canBeCloned(AcDbIdMapping* mapping) const
{
  assertReadEnabled();
  if (const auto child = properties().get_child_optional(kCanBeClonedKey))
    if (const bool* allowed = boost::any_cast<bool>(&child->data()); allowed && !*allowed)
      return false;
  return canBeClonedImpl(mapping);
}

// A line bound to an axis or area takes its shape from there, and the next rebuild would overwrite
// a direct change. For a free line an unset property counts as transformable.
bool KRV_BECurve::canBeModified() const
{
  if (!ms_protExt || m_refMode != REF_FREE)
    return false;
  return getProperties().getValueNotThrow<bool>(PropId_Transformable).value_or(true);
}

bool KRV_BECurve::canBeSplit() const
{
  return ms_protExt && m_refMode == REF_FREE;
}

// The property is set even when no database is known. The line's own database is preferred, and db
// serves a clone that has not been added to one yet.
void KRV_BECurve::markAsCloned(AcDbDatabase* db)
{
  setProperties().setValue<bool>(PropId_Cloned, true);
  AcDbDatabase* target = database() ? database() : db;
  if (!target)
    return;
  krv::MovedElements::instance(target).queuePostCloneProcessing();
}

// A denied line reports success with a null clone, so the host's clone operation goes on without
// it. A missing protocol extension is an error instead, tested after the denial.
Acad::ErrorStatus KRV_BECurve::subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                            Adesk::Boolean isPrimary) const
{
  if (!canBeCloned(nullptr)) {
    clone = nullptr;
    return Acad::eOk;
  }
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  return KRV_BESegmentedCurve::subDeepClone(owner, clone, idMap, isPrimary);
}

Acad::ErrorStatus KRV_BECurve::subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                              Adesk::Boolean isPrimary) const
{
  if (!canBeCloned(nullptr)) {
    clone = nullptr;
    return Acad::eOk;
  }
  if (!ms_protExt)
    return Acad::eNotImplementedYet;
  return KRV_BESegmentedCurve::subWblockClone(owner, clone, idMap, isPrimary);
}

// Clears bit 0, which updateGeometryFromArea tests as kEndsRemembered. The clone's next rebuild
// then uses its stored parameters and not the remembered end points; flags of 3 become 2.
void KRV_BECurve::onPostClone()
{
  if (m_refMode == REF_AREA)
    m_refData.flags &= ~1u;
}

}  // namespace be
}  // namespace krv
