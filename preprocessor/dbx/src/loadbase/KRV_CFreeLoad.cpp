// The free-load base: its properties, the copy and clone of them, the hooks
// of attached loads on erase, the range check and the old-value conversion.
#include "KRV_CFreeLoad.h"

#include "loadhelpers.h"
#include "marvexon_strings.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbidmap.h"

// Keeps the properties that free loads have in common and the rules drawn from the load-type code.
// Setters ask for write access and store without testing ranges; check does that separately.
// copyPropertiesFrom carries the properties to another load, and deepClone uses it on the new
// object. Erasing or restoring an attached load goes through two replaceable hooks that update its
// owner element. The load-type code decides which loads count as global and which old values are
// divided by 1000 after reading.
ACRX_NO_CONS_DEFINE_MEMBERS(KRV_CFreeLoad, AcDbEntity)

KRV_LoadElementLinkFn g_unlinkLoadFromStElem = nullptr;
// Both hooks start as null and are set from elsewhere. Until both are present, subErase leaves the
// owner element alone.
KRV_LoadElementLinkFn g_linkLoadToStElem = nullptr;

namespace {

constexpr const char* kSrc = "KRV_CFreeLoad";

bool g_reportedAudit = false;
bool g_reportedErase = false;

}  // namespace

KRV_CFreeLoad::KRV_CFreeLoad() = default;

KRV_CFreeLoad::~KRV_CFreeLoad() = default;

// Tests three values independently, so one call can report several. Load case 1000 passes and 1001
// fails; load type 99999 passes and 100000 fails; the group number has no upper limit.
void KRV_CFreeLoad::check() const
{
  if (!(m_iLoadcase >= 0 && m_iLoadcase <= 1000))
    krv::base::raiseAssert("m_iLoadcase >= 0 && m_iLoadcase <= 1000", kSrc, __LINE__);
  if (!(m_iGroupNb >= 0)) krv::base::raiseAssert("m_iGroupNb >= 0", kSrc, __LINE__);
  if (!(m_iLoadType >= 0 && m_iLoadType < 100000))
    krv::base::raiseAssert("m_iLoadType >= 0 && m_iLoadType < 100000", kSrc, __LINE__);
}

void KRV_CFreeLoad::infoEdit() {}

void KRV_CFreeLoad::copyPropertiesFrom(const KRV_CWzqLoadBase& other)
{
  // While undo or redo is active the target keeps its values, and the caller gets no sign of it.
  if (KRV_VUVTransactionManager::getUndoRedoActive()) return;
  const auto* source = dynamic_cast<const KRV_CFreeLoad*>(&other);
  // A load of another class gives a null pointer here, and copying onto itself ends here too.
  // Neither case needs the object open for write.
  if (!source || source == this) return;
  assertWriteEnabled();
  m_iLoadcase = source->m_iLoadcase;
  m_iGroupNb = source->m_iGroupNb;
  m_iLoadType = source->m_iLoadType;
  m_strLayer = source->m_strLayer;
  m_strLoadType = source->m_strLoadType;
  m_strLoadName = source->m_strLoadName;
  m_dArrowSize = source->m_dArrowSize;
  m_iRefType = source->m_iRefType;
  m_bSimpleRep = source->m_bSimpleRep;
  m_dWidth = source->m_dWidth;
  m_bIsFreeLoad = source->m_bIsFreeLoad;
  m_ownerElId = source->m_ownerElId;
}

Acad::ErrorStatus KRV_CFreeLoad::deepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap, int isPrimary,
                                           const AcDbEntity*) const
{
  AcDbIdPair pair(objectId(), AcDbObjectId::kNull, false, isPrimary == 1, true);
  // A pair that already has a value means this load was cloned earlier in the same operation.
  // Going on would make a second clone; clone is left as the caller passed it.
  if (idMap.compute(pair) && !pair.value().isNull()) return Acad::eOk;

  const Acad::ErrorStatus es = AcDbEntity::deepClone(owner, clone, idMap, isPrimary != 0);
  krv::base::statusCheck(es, kSrc, __LINE__);
  // The cast yields null when the base made no clone, which skips the copying.
  if (auto* cloned = dynamic_cast<KRV_CFreeLoad*>(clone)) {
    cloned->copyPropertiesFrom(*this);
    // Set again because copyPropertiesFrom returns early during undo or redo. The clone then still
    // names the same owner element as its source.
    cloned->m_ownerElId = m_ownerElId;
  }
  return es;
}

void KRV_CFreeLoad::commonDraw(AcGiCommonDraw*) {}

long KRV_CFreeLoad::getLoadcase() const
{
  return m_iLoadcase;
}

void KRV_CFreeLoad::setLoadCase(long loadcase)
{
  assertWriteEnabled();
  m_iLoadcase = static_cast<Adesk::Int32>(loadcase);
}

long KRV_CFreeLoad::getGroupNb() const
{
  return m_iGroupNb;
}

void KRV_CFreeLoad::setGroupNb(long group)
{
  assertWriteEnabled();
  m_iGroupNb = static_cast<Adesk::Int32>(group);
}

long KRV_CFreeLoad::getLoadType() const
{
  return m_iLoadType;
}

void KRV_CFreeLoad::setLoadType(long loadType)
{
  assertWriteEnabled();
  m_iLoadType = static_cast<Adesk::Int32>(loadType);
}

std::wstring KRV_CFreeLoad::getStrLayer() const
{
  return m_strLayer;
}

void KRV_CFreeLoad::setstrLayer(const std::wstring& text)
{
  assertWriteEnabled();
  m_strLayer = text;
}

// Gives the mnemonic in front of the first " - ": from "PZ - abc" it returns "PZ". The text for
// varying values and a text without that separator both give an empty string.
std::wstring KRV_CFreeLoad::getLoadTypeText() const
{
  assertReadEnabled();
  const std::optional<std::wstring> varies = krv::preproc::moduleString(krv::preproc::kIdsVaries);
  // If the module string cannot be loaded, this comparison is left out and the separator alone
  // decides.
  if (varies && m_strLoadType == *varies) return std::wstring();
  const std::size_t separator = m_strLoadType.find(L" - ");
  if (separator == std::wstring::npos) return std::wstring();
  return m_strLoadType.substr(0, separator);
}

void KRV_CFreeLoad::setstrLoadType(const std::wstring& text)
{
  assertWriteEnabled();
  m_strLoadType = text;
}

const std::wstring& KRV_CFreeLoad::getLoadName() const
{
  assertReadEnabled();
  return m_strLoadName;
}

void KRV_CFreeLoad::setLoadName(const std::wstring& name)
{
  assertWriteEnabled();
  m_strLoadName = name;
}

void KRV_CFreeLoad::setArrowSize(double size) { m_dArrowSize = size; }

long KRV_CFreeLoad::getRefType() const
{
  return m_iRefType;
}

void KRV_CFreeLoad::setRefType(long refType)
{
  assertWriteEnabled();
  m_iRefType = static_cast<Adesk::Int32>(refType);
}

Adesk::Int32 KRV_CFreeLoad::getbSimpleRep() const { return m_bSimpleRep; }

void KRV_CFreeLoad::setbSimpleRep(bool simple)
{
  assertWriteEnabled();
  // Held as an integer but limited to 0 and 1 here; the writers file it as a boolean.
  m_bSimpleRep = simple ? 1 : 0;
}

double KRV_CFreeLoad::getWidth() const
{
  return m_dWidth;
}

void KRV_CFreeLoad::setWidth(double width)
{
  assertWriteEnabled();
  m_dWidth = width;
}

int KRV_CFreeLoad::getIsFreeLoad() const
{
  assertReadEnabled();
  return m_bIsFreeLoad;
}

void KRV_CFreeLoad::setIsFreeLoad(int isFree)
{
  assertWriteEnabled();
  m_bIsFreeLoad = isFree;
}

AcDbObjectId KRV_CFreeLoad::getOwnerId() const
{
  return m_ownerElId;
}

void KRV_CFreeLoad::setOwnerElId(const AcDbObjectId& id)
{
  assertWriteEnabled();
  m_ownerElId = id;
}

void KRV_CFreeLoad::setLayer4Entity() {}

Acad::ErrorStatus KRV_CFreeLoad::subErase(Adesk::Boolean erasing)
{
  return krv::base::guardCritical(g_reportedErase, Acad::eCannotBeErasedByCaller, [&]() -> Acad::ErrorStatus {
    krv::base::statusCheck(AcDbEntity::subErase(erasing), kSrc, __LINE__);
    // Only an attached load with a known owner has a link to maintain. Both hooks are required
    // although one is called, so that an erase which unlinks can be undone by a link.
    if (!m_bIsFreeLoad && !m_ownerElId.isNull() && g_unlinkLoadFromStElem && g_linkLoadToStElem) {
      const AcDbObjectId own = objectId();
      const Acad::ErrorStatus es =
          erasing ? g_unlinkLoadFromStElem(m_ownerElId, own) : g_linkLoadToStElem(m_ownerElId, own);
      if (es != Acad::eOk) krv::base::raiseAssert("es == Acad::eOk", kSrc, __LINE__);
    }
    return Acad::eOk;
  });
}

Acad::ErrorStatus KRV_CFreeLoad::audit(AcDbAuditInfo*)
{
  return krv::base::guardCritical(g_reportedAudit, Acad::eNotApplicable, []() { return Acad::eOk; });
}

bool KRV_CFreeLoad::loadIsGlobal() const
{
  // Digits from the fifth place up are dropped, but hundreds count: 20014 becomes 14 and is
  // global, while 114 stays 114 and is not.
  switch (m_iLoadType % 10000) {
  case 10: case 14: case 15: case 16: case 17: case 18: case 19: case 24: case 25: case 26:
    return true;
  default:
    return false;
  }
}

// False only for a global load whose flag is 0. Code 11 with flag 0 gives true, code 14 with flag
// 0 gives false.
bool KRV_CFreeLoad::showSimpleRep() const { return !(!m_bSimpleRep && loadIsGlobal()); }

bool KRV_CFreeLoad::convertsOldValue() const
{
  // Compares the full code without a modulo: 31 converts, while 40, 50 and 131 do not.
  return m_iLoadType >= 30 && m_iLoadType <= 56 && m_iLoadType != 40 && m_iLoadType != 50;
}

// Works on a copy of the points and hands it back through setLoadPntVec, turning 5000 into 5.
// Nothing records that this was done, so a second call with convert set would make it 0.005.
void KRV_CFreeLoad::onPostReadIn(bool convert)
{
  if (!convert || !convertsOldValue()) return;
  KRV_CLoadPntVec points = getLoadPntVec();
  for (KRV_CLoadPnt& p : points) p.m_dLoadValue /= 1000.0;
  setLoadPntVec(points);
}

void KRV_CFreeLoad::onPostReadFixPt(bool convert, KRV_CLoadPnt& point) const
{
  onPostReadFixValue(convert, point.m_dLoadValue);
}

void KRV_CFreeLoad::onPostReadFixPt(bool convert, KRV_CLoadPntVec& points) const
{
  for (KRV_CLoadPnt& p : points) onPostReadFixValue(convert, p.m_dLoadValue);
}

// Holds the rule for both onPostReadFixPt overloads. It changes the caller's value and not the
// load, hence const.
void KRV_CFreeLoad::onPostReadFixValue(bool convert, double& value) const
{
  if (convert && convertsOldValue()) value /= 1000.0;
}

void KRV_CFreeLoad::calcArrowDirVec(AcGeVector3d& v, double x) const
{
  krv::preproc::raiseDeactivated(kSrc, __LINE__);
  const int c = m_iLoadType % 100;
  // For codes below 10, above 26 or equal to 20, v keeps what the caller put in.
  if (c < 10 || c > 26 || c == 20) return;
  if (c == 10) {
    getOrientationOfGravity(v, x);
    return;
  }
  const AcGeVector3d axes[3] = {AcGeVector3d::kXAxis, AcGeVector3d::kYAxis, AcGeVector3d::kZAxis};
  // The axes repeat in threes. Code 18 gives 18 - 11 = 7 and 7 % 3 = 1, the Y axis, so x = 4 makes
  // v (0, -2, 0).
  v = axes[(c < 20 ? c - 11 : c - 21) % 3] * (-0.5 * x);
}

void KRV_CFreeLoad::getDbKSVecs(AcGeVector3d&, AcGeVector3d&, AcGeVector3d&) const
{
  krv::preproc::raiseDeactivated(kSrc, __LINE__);
}

void KRV_CFreeLoad::getOrientationOfGravity(AcGeVector3d&, double) const
{
  krv::preproc::raiseDeactivated(kSrc, __LINE__);
}

double KRV_CFreeLoad::calcVerts(AcGePoint3d[9], const AcGePoint3d&, const AcGeVector3d&, const AcGeVector3d&,
                                const AcGeVector3d&, double) const
{
  krv::preproc::raiseDeactivated(kSrc, __LINE__);
  return 1.0;
}
