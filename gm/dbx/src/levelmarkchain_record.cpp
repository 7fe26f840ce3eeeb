// The level-mark chain's DWG and DXF records and its audit.
#include "KRV_CHoehenKotenKette.h"

#include "KRV_CHoehenKote.h"
#include "KRV_CInfoDialogBase.h"
#include "gm_common.h"
#include "gm_filing.h"

#include "krv_setupaccess.h"
#include "krv_versionrule.h"
#include "krv_versionwarn.h"
#include "krvdxfitems.h"

#include "db/dbaudit.h"
#include "db/dbentname.h"
#include "db/dblinks.h"
#include "db/dbhostapp.h"

#include <functional>
#include <string>
#include <vector>

using krv::gm::checkStatus;
using krv::gm::kSrcChain;
using krv::gm::dxfInt;
using krv::gm::dxfPoint;
using krv::gm::dxfReal;

namespace {
const CString kApp = L"Tekoral.ARX";
}

void KRV_CHoehenKotenKette::refreshDisplayOptions(AcDb::FilerType filerType) const
{
  bool superscript = !krv::gm::smallMmOfSetup(acdbHostApplicationServices()->workingDatabase());
  if (filerType == AcDb::kFileFiler)
    if (KRV_CInfoDialogBase* info = KRV_CInfoDialogBase::instance()) info->adjustSuperscript(superscript);
  for (unsigned char& b : m_displayOptions) b = 0;
  m_displayOptions[4] = superscript ? 1 : 0;
}

Acad::ErrorStatus KRV_CHoehenKotenKette::dwgOutFields(AcDbDwgFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    checkStatus(AcDbEntity::dwgOutFields(filer), kSrcChain, __LINE__);
    checkStatus(filer->writeInt32(kCurrentVersion), kSrcChain, __LINE__);
    checkStatus(filer->writeVector3d(m_zeroDirection), kSrcChain, __LINE__);
    checkStatus(filer->writeDouble(m_koordinatenZuwachs), kSrcChain, __LINE__);
    checkStatus(filer->writeDouble(m_basisHoehe), kSrcChain, __LINE__);
    checkStatus(filer->writePoint3d(m_referenzPunkt), kSrcChain, __LINE__);
    checkStatus(filer->writeBool(m_plusPrefix), kSrcChain, __LINE__);
    checkStatus(filer->writeInt32(m_markIds.length()), kSrcChain, __LINE__);
    for (int i = 0; i < m_markIds.length(); ++i) checkStatus(filer->writeSoftPointerId(m_markIds[i]), kSrcChain, __LINE__);
    checkStatus(filer->writeBool(m_useNormalAsDir), kSrcChain, __LINE__);
    refreshDisplayOptions(filer->filerType());
    m_displayChunk.dwgOutFields(filer);
    checkStatus(filer->writeInt32(ms_dUzurOvede), kSrcChain, __LINE__);
    return filer->filerStatus();
  });
}

// Its entries name level marks: any other object, an erased one or one the
// drawing lacks leaves the list once the drawing is read, as a null entry
// read does in both formats. The DXF writer leaves a null entry out; the
// binary record counts it, and its reader passes over it.
void KRV_CHoehenKotenKette::takeMarkLinks()
{
  plat::takeLinks(this, m_markIds, KRV_CHoehenKote::desc(), plat::NullLinks::LeftOut);
}

Acad::ErrorStatus KRV_CHoehenKotenKette::dwgInFields(AcDbDwgFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dwgInBody(filer); });
}

Acad::ErrorStatus KRV_CHoehenKotenKette::dwgInBody(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  checkStatus(AcDbEntity::dwgInFields(filer), kSrcChain, __LINE__);
  Adesk::Int32 version = 0;
  checkStatus(filer->readInt32(&version), kSrcChain, __LINE__);
  // A version below zero is the same bits as a newer one unsigned.
  if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
  krv_warnOnNewVersion(version, kCurrentVersion, kApp);
  checkStatus(filer->readVector3d(&m_zeroDirection), kSrcChain, __LINE__);
  checkStatus(filer->readDouble(&m_koordinatenZuwachs), kSrcChain, __LINE__);
  checkStatus(filer->readDouble(&m_basisHoehe), kSrcChain, __LINE__);
  checkStatus(filer->readPoint3d(&m_referenzPunkt), kSrcChain, __LINE__);
  checkStatus(filer->readBool(&m_plusPrefix), kSrcChain, __LINE__);
  Adesk::Int32 count = 0;
  checkStatus(filer->readInt32(&count), kSrcChain, __LINE__);
  // A count the record cannot hold fails the read instead of driving the loop.
  const Acad::ErrorStatus bad = krv::gm::checkDwgCount(filer, count);
  if (bad != Acad::eOk) return bad;
  m_markIds.setLogicalLength(0);
  m_listedKept = false;
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    const Acad::ErrorStatus es = filer->readSoftPointerId(&id);
    checkStatus(es, kSrcChain, __LINE__);
    if (es == Acad::eOk && krv::gm::keepsId(id)) m_markIds.append(id);
  }
  takeMarkLinks();
  if (version >= 2)
    checkStatus(filer->readBool(&m_useNormalAsDir), kSrcChain, __LINE__);
  else
    m_useNormalAsDir = false;
  m_displayChunk.dwgInFields(filer);
  Adesk::Int32 marker = 0;
  checkStatus(filer->readInt32(&marker), kSrcChain, __LINE__);
  if (filer->filerType() == AcDb::kFileFiler)
    if (KRV_CInfoDialogBase* info = KRV_CInfoDialogBase::instance()) info->notifySuperscript(superscript());
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CHoehenKotenKette::dxfOutFields(AcDbDxfFiler* filer) const
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() {
    assertReadEnabled();
    checkStatus(AcDbEntity::dxfOutFields(filer), kSrcChain, __LINE__);
    checkStatus(filer->writeItem(AcDb::kDxfSubclass, L"KRV_CHoehenKotenKette"), kSrcChain, __LINE__);
    checkStatus(filer->writeInt32(static_cast<AcDb::DxfCode>(90), kCurrentVersion), kSrcChain, __LINE__);
    checkStatus(filer->writeVector3d(static_cast<AcDb::DxfCode>(10), m_zeroDirection), kSrcChain,
          __LINE__);
    checkStatus(filer->writeDouble(static_cast<AcDb::DxfCode>(40), m_koordinatenZuwachs), kSrcChain, __LINE__);
    checkStatus(filer->writeDouble(static_cast<AcDb::DxfCode>(41), m_basisHoehe), kSrcChain, __LINE__);
    checkStatus(filer->writePoint3d(static_cast<AcDb::DxfCode>(11), m_referenzPunkt), kSrcChain, __LINE__);
    checkStatus(filer->writeBool(static_cast<AcDb::DxfCode>(70), m_plusPrefix), kSrcChain, __LINE__);
    Adesk::Int32 count = 0;
    for (int i = 0; i < m_markIds.length(); ++i)
      if (!m_markIds[i].isNull()) ++count;
    checkStatus(filer->writeInt32(static_cast<AcDb::DxfCode>(91), count), kSrcChain, __LINE__);
    for (int i = 0; i < m_markIds.length(); ++i)
      if (!m_markIds[i].isNull())
        checkStatus(filer->writeObjectId(static_cast<AcDb::DxfCode>(330), m_markIds[i]), kSrcChain, __LINE__);
    checkStatus(filer->writeBool(static_cast<AcDb::DxfCode>(71), m_useNormalAsDir), kSrcChain, __LINE__);
    refreshDisplayOptions(filer->filerType());
    m_displayChunk.dxfOutFields(filer);
    return filer->filerStatus();
  });
}

Acad::ErrorStatus KRV_CHoehenKotenKette::dxfInFields(AcDbDxfFiler* filer)
{
  static bool reported = false;
  return krv::base::guardCritical(reported, [&]() { return dxfInBody(filer); });
}

Acad::ErrorStatus KRV_CHoehenKotenKette::dxfInBody(AcDbDxfFiler* filer)
{
  assertWriteEnabled();
  checkStatus(AcDbEntity::dxfInFields(filer), kSrcChain, __LINE__);
  if (!filer->atSubclassData(L"KRV_CHoehenKotenKette")) return Acad::eBadDxfSequence;
  m_koordinatenZuwachs = krv::gm::kHalfPi;
  m_basisHoehe = 0.0;
  m_referenzPunkt = AcGePoint3d::kOrigin;
  m_useNormalAsDir = false;
  resbuf rb{};
  while (!filer->atEndOfObject() && filer->readItem(&rb) == Acad::eOk) {
    bool known = true;
    switch (rb.restype) {
    case 10: m_zeroDirection = dxfPoint(rb).asVector(); break;
    case 11: m_referenzPunkt = dxfPoint(rb); break;
    case 40: m_koordinatenZuwachs = dxfReal(rb); break;
    case 41: m_basisHoehe = dxfReal(rb); break;
    case 70: m_plusPrefix = dxfInt(rb) != 0; break;
    case 71: m_useNormalAsDir = dxfInt(rb) != 0; break;
    case 90: {
      const int version = static_cast<int>(dxfInt(rb));
      // A version below zero is the same bits as a newer one unsigned.
      if (krv::isNewerVersion(version, kCurrentVersion)) return Acad::eMakeMeProxy;
      krv_warnOnNewVersion(version, kCurrentVersion, kApp);
      break;
    }
    case 91: {
      const long count = dxfInt(rb);
      const Acad::ErrorStatus bad = krv::gm::checkDxfCount(filer, count);
      if (bad != Acad::eOk) return bad;
      m_markIds.setLogicalLength(0);
      m_listedKept = false;
      krv::base::DxfItemReader marks(filer, kSrcChain);
      if (!marks.entries(count, AcDb::kDxfSoftPointerId, __LINE__, [&](Adesk::Int64) {
            const AcDbObjectId id = marks.id(AcDb::kDxfSoftPointerId, __LINE__);
            if (!id.isNull()) m_markIds.append(id);
          }))
        return filer->filerStatus();
      takeMarkLinks();
      break;
    }
    default: known = false; break;
    }
    if (!known) {
      filer->pushBackItem();
      break;
    }
  }
  m_displayChunk.dxfInFields(filer);
  return filer->filerStatus();
}

namespace {

// The mark an entry names, opened in that mode; null when it names none.
KRV_CHoehenKote* entryMark(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, AcDb::OpenMode mode)
{
  return id.isValid() ? krv::gm::openAs<KRV_CHoehenKote>(tm, id, mode) : nullptr;
}

// Whether the id names a chain: one that opens, or one the audit erased
// for want of marks, which its marks join again.
bool namesChain(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, const AcDbAuditInfo* info)
{
  if (!id.isValid()) return false;
  const KRV_CHoehenKotenKette* chain = krv::gm::openAs<KRV_CHoehenKotenKette>(tm, id, AcDb::kForRead, true);
  return chain && (!chain->isErased() || chain->erasedForWantOfMarks(info));
}

}  // namespace

bool KRV_CHoehenKotenKette::adoptEntry(KRV_VUVTransactionManager& tm, const AcDbAuditInfo* info, int index)
{
  // An entry that names no level mark, or a mark of another chain, goes,
  // the first one too: kept, it would be reported by every audit. A mark
  // whose own chain is missing stays, made to name this chain.
  const AcDbObjectId id = m_markIds[index];
  const KRV_CHoehenKote* mark = entryMark(tm, id, AcDb::kForRead);
  if (!mark || namesChain(tm, mark->getKotenKettenId(), info)) return false;
  KRV_CHoehenKote* adopted = entryMark(tm, id, AcDb::kForWrite);
  if (!adopted) return false;
  adopted->setKotenKette(objectId());
  return true;
}

Acad::ErrorStatus KRV_CHoehenKotenKette::audit(AcDbAuditInfo* info)
{
  try {
    KRV_VUVTransactionManager tm(database());
    // Its name is made for the first error only: most audits find none.
    std::wstring name;
    int errors = 0;
    const auto error = [&](const std::wstring& value, const wchar_t* validation,
                           const std::function<std::wstring()>& fix) {
      ++errors;
      if (name.empty()) name = plat::db::auditName(this);
      plat::db::auditError(info, name, value, validation, [&]() {
        assertWriteEnabled();
        return fix();
      });
    };
    AcDbObjectId markLayer;
    const AcDbObjectId self = objectId();
    const bool listsNone = m_markIds.isEmpty();
    // Each entry that names no mark of this chain is one error; the
    // entries repaired to go are taken out after them all.
    std::vector<bool> goes(static_cast<std::size_t>(m_markIds.length()), false);
    for (int i = 0; i < m_markIds.length(); ++i) {
      const AcDbObjectId id = m_markIds[i];
      const KRV_CHoehenKote* mark = entryMark(tm, id, AcDb::kForRead);
      // A mark kept as read (of a newer version, or refused by its reader)
      // is still one, as the reading took the entry: it stays listed.
      if (!mark && krv::gm::keptAsRead<KRV_CHoehenKote>(id)) continue;
      if (mark) markLayer = mark->layerId();
      // The mark's chain is compared by id: this chain is open already.
      if (mark && mark->getKotenKettenId() == self) continue;
      error(L"Mark " + plat::db::auditHandle(id), mark ? L"Of another chain" : L"Not a level mark", [&]() {
        if (adoptEntry(tm, info, i)) return std::wstring(L"Made to name the chain");
        goes[static_cast<std::size_t>(i)] = true;
        return std::wstring(L"Removed");
      });
    }
    int kept = 0;
    for (int i = 0; i < m_markIds.length(); ++i)
      if (!goes[static_cast<std::size_t>(i)]) m_markIds[kept++] = m_markIds[i];
    if (kept != m_markIds.length()) {
      m_markIds.setLogicalLength(kept);
      m_listedKept = false;
    }
    if (!layerId().isValid())
      error(L"Layer " + plat::db::auditHandle(layerId()), L"Not a layer", [&]() {
        // Without a mark to take the layer from, the chain goes on layer "0".
        const AcDbObjectId layer = markLayer.isValid() ? markLayer : database()->layerZero();
        checkStatus(setLayer(layer, true, false), kSrcChain, __LINE__);
        return std::wstring(L"Set to the layer of its marks");
      });
    // A chain without marks goes (one whose entries all went with them,
    // as their repair); a mark that names it and that this audit meets
    // later joins it again.
    const auto eraseEmpty = [&]() {
      checkStatus(erase(), kSrcChain, __LINE__);
      m_emptiedBy = info;
      return std::wstring(L"Erased");
    };
    if (listsNone)
      error(L"Marks: none", L"A chain lists at least one mark", eraseEmpty);
    else if (m_markIds.isEmpty() && info->fixErrors())
      eraseEmpty();
    if (errors == 0) return Acad::eOk;
    return static_cast<Acad::ErrorStatus>(info->fixErrors() ? 120 : 122);
  } catch (...) {
    static bool reported = false;
    krv::base::reportCriticalError(reported);
    return static_cast<Acad::ErrorStatus>(123);
  }
}
