// Level-mark audit and damaged marks: the checks of the mark's links and
// enumerations, their repairs, the layer of damaged marks and the emergency
// chain of a mark that lost its chain.
#include "KRV_CHoehenKote.h"

#include "KRV_CHoehenKotenKette.h"
#include "KRV_CInfoDialogBase.h"
#include "KRV_CLevelMarkAnno.h"
#include "gm_annoscales.h"
#include "gm_common.h"

#include "krv_dbhelpers.h"

#include "ap/commandline.h"
#include "db/dbaudit.h"
#include "db/dbhostapp.h"

#include <functional>
#include <string>

using krv::gm::checkStatus;
using krv::gm::kSrcMark;

namespace {
const wchar_t* const kDamagedLayer = L"KRV_DAMAGED_LM";

// The name the block of a kind has in the mark's drawing: with the external
// reference's prefix when the drawing is one.
CString symbolBlockName(AcDbDatabase* db, const CString& name)
{
  if (!db || !db->xrefBlockId().isValid()) return name;
  AcDbBlockTableRecord* xref = nullptr;
  const Acad::ErrorStatus es = acdbOpenObject(xref, db->xrefBlockId(), AcDb::kForRead);
  checkStatus(es, kSrcMark, __LINE__);
  if (es != Acad::eOk || !xref) return name;
  CString result = name;
  if (xref->isFromExternalReference()) {
    AcString xrefName;
    checkStatus(xref->getName(xrefName), kSrcMark, __LINE__);
    result = CString(xrefName.kwszPtr()) + L"|" + name;
  }
  xref->close();
  return result;
}

bool blockOpens(AcDbDatabase* db, const CString& name)
{
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return false;
  AcDbObjectId id;
  const bool found = !name.IsEmpty() && table->getAt(name, id) == Acad::eOk;
  table->close();
  return found;
}
}  // namespace

bool KRV_CHoehenKote::auditAnno() const
{
  if (m_annotative == 0) return true;
  AcRxObject* x = desc()->queryX(AcDbObjectContextInterface::desc());
  if (!x || !dynamic_cast<KRV_CLevelMarkContext*>(x)) return false;
  return krv::gm::anyAnnoScaleIn(database(), m_annoScales);
}

Acad::ErrorStatus KRV_CHoehenKote::audit(AcDbAuditInfo* info)
{
  try {
    KRV_VUVTransactionManager tm(database());
    // Its name is made for the first error only: most audits find none.
    std::wstring name;
    // Each defect is one error with its line, repaired once when the audit
    // fixes; `damage` counts the repairs that move the mark to the layer of
    // damaged marks.
    int errors = 0, damage = 0;
    const auto error = [&](const std::wstring& value, const wchar_t* validation, bool damaging,
                           const std::function<std::wstring()>& fix) {
      ++errors;
      const int before = info->numFixes();
      if (name.empty()) name = plat::db::auditName(this);
      plat::db::auditError(info, name, value, validation, [&]() {
        assertWriteEnabled();
        return fix();
      });
      if (damaging && info->numFixes() > before) ++damage;
    };
    const auto number = [](Adesk::Int32 value) { return std::to_wstring(value); };

    KRV_CHoehenKotenKette* chain =
        m_chainId.isValid() ? krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForRead, true) : nullptr;
    // A chain this audit erased as it was left without marks is joined
    // again; any other erased one is missing.
    const bool revive = chain && chain->erasedForWantOfMarks(info);
    if (chain && chain->isErased() && !revive) chain = nullptr;
    // A chain kept as read (of a newer version, or refused by its reader)
    // is still the mark's, as the reading took the link: whether it lists
    // the mark cannot be told.
    const bool keptChain = !chain && krv::gm::keptAsRead<KRV_CHoehenKotenKette>(m_chainId);
    if (!chain && !keptChain) {
      // A new chain lists the mark already: one repair.
      error(L"Chain " + plat::db::auditHandle(m_chainId), L"Not a level-mark chain", true, [&]() {
        createEmergencyChainObject();
        return std::wstring(L"Placed in a chain of its own");
      });
    } else if (chain && (revive || !chain->lists(objectId()))) {
      error(L"Chain " + plat::db::auditHandle(m_chainId), L"Does not list the mark", true, [&]() -> std::wstring {
        KRV_CHoehenKotenKette* target = krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForWrite, revive);
        if (!target) return {};
        if (revive) checkStatus(target->erase(false), kSrcMark, __LINE__);
        target->add(*this);
        return L"Listed by its chain";
      });
    }
    bool badDim = !m_dimStyleId.isValid();
    if (!badDim) {
      // A link read from a file may name an object of another class.
      try {
        badDim = !openDimStyle();
      } catch (...) {
        badDim = true;
      }
    }
    if (badDim)
      error(L"Dimension style " + plat::db::auditHandle(m_dimStyleId), L"Not a dimension style", true, [&]() {
        m_dimStyleId = acdbHostApplicationServices()->workingDatabase()->dimstyle();
        return std::wstring(L"Set to the current dimension style");
      });
    if (m_direction < 0 || m_direction > 1)
      error(L"Direction " + number(m_direction), L"Neither 0 nor 1", true, [&]() {
        m_direction = 0;
        return std::wstring(L"Set to 0");
      });
    // A kind out of range is repaired to the first kind; its symbol block
    // is then the one the mark needs.
    const bool badKind = m_kind < kRoh || m_kind > kUserDefined;
    if (badKind)
      error(L"Kind " + number(m_kind), L"Not a kind of level mark", true, [&]() {
        m_kind = kRoh;
        return std::wstring(L"Set to 0");
      });
    // The block of the kind as repaired (a check alone leaves the kind as it
    // is: the block names its first kind's then; the name comes from the
    // mark's own kind, which is put back at once).
    const Adesk::Int32 kind = badKind ? Adesk::Int32(kRoh) : m_kind;
    const Adesk::Int32 kept = m_kind;
    m_kind = kind;
    const CString kindBlock = kindToBlockname(static_cast<KotenArt>(kind));
    m_kind = kept;
    if (!blockOpens(database(), symbolBlockName(database(), kindBlock))) {
      // A missing symbol block that the repair does not bring is a defect
      // no audit repairs.
      const std::wstring value = L"Symbol block of kind " + number(kind);
      if (info->fixErrors()) {
        if (m_kind == kUserDefined) {
          assertWriteEnabled();
          m_kind = kRoh;
        }
        bool made = false;
        if (KRV_CInfoDialogBase* dialog = KRV_CInfoDialogBase::instance()) {
          dialog->beforeSymbolBlockCheck();
          made = blockOpens(database(), kindToBlockname(static_cast<KotenArt>(m_kind)));
        }
        if (made) {
          error(value, L"Not in the drawing", true, []() { return std::wstring(L"Made"); });
        } else {
          ++errors;
          info->errorNotRepairable(plat::db::Unrepairable::LevelMarkSymbolBlock);
          if (name.empty()) name = plat::db::auditName(this);
          info->printError(name.c_str(), value.c_str(), L"Not in the drawing", L"Left as it is");
        }
      } else {
        error(value, L"Not in the drawing", false, []() { return std::wstring(); });
      }
    }
    if (!m_symbolBlockId.isNull() && !krv::gm::openAs<AcDbBlockTableRecord>(tm, m_symbolBlockId, AcDb::kForRead))
      error(L"Symbol block " + plat::db::auditHandle(m_symbolBlockId), L"Not a block", false, [&]() {
        m_symbolBlockId.setNull();
        return std::wstring(L"Cleared");
      });
    // Counted, but no damage that moves the mark.
    if (!auditAnno())
      error(L"Annotation scales", L"None of the drawing's", false, [&]() {
        m_annotative = 0;
        return std::wstring(L"Not annotative");
      });
    if (damage > 0) {
      moveObjectToLayerForDamagedObjects();
      acutPrintf(L"%s\n", krv::gm::resString(krv::gm::kIdsDamaged).GetString());
    }
    if (errors == 0) return Acad::eOk;
    return static_cast<Acad::ErrorStatus>(info->fixErrors() ? 120 : 122);
  } catch (...) {
    static bool reported = false;
    krv::base::reportCriticalError(reported);
    return static_cast<Acad::ErrorStatus>(123);
  }
}

void KRV_CHoehenKote::moveObjectToLayerForDamagedObjects() { krv::gm::moveToDamagedLayer(*this); }

void krv::gm::moveToDamagedLayer(AcDbEntity& entity)
{
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (!working) return;
  AcDbLayerTable* layers = nullptr;
  const Acad::ErrorStatus es = working->getLayerTable(layers, AcDb::kForWrite);
  checkStatus(es, kSrcMark, __LINE__);
  if (es != Acad::eOk || !layers) return;
  if (!layers->has(kDamagedLayer)) {
    AcDbLayerTableRecord* record = new AcDbLayerTableRecord();
    checkStatus(record->setName(kDamagedLayer), kSrcMark, __LINE__);
    AcDbObjectId id;
    const Acad::ErrorStatus added = layers->add(id, record);
    checkStatus(added, kSrcMark, __LINE__);
    if (added == Acad::eOk)
      checkStatus(record->close(), kSrcMark, __LINE__);
    else
      delete record;
  }
  AcDbObjectId layerId;
  checkStatus(layers->getAt(kDamagedLayer, layerId), kSrcMark, __LINE__);
  // A mark of another drawing keeps its layer: the host refuses a foreign one.
  checkStatus(entity.setLayer(layerId, true, false), kSrcMark, __LINE__);
  layers->close();
}

void KRV_CHoehenKote::createEmergencyChainObject()
{
  AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
  if (!working) return;
  KRV_VUVTransactionManager tm(working);
  const AcGeVector3d x = working->tilemode() ? working->ucsxdir() : working->pucsxdir();
  KRV_CHoehenKotenKette* chain = new KRV_CHoehenKotenKette(x, AcGePoint3d::kOrigin, krv::gm::kHalfPi, 0.0);
  AcDbObjectId chainId;
  if (!krv_AddToDatabaseDbx(chain, chainId, blockId())) {
    krv::base::raiseAssert("krv_AddToDatabaseDbx(neueKette, chainId, blockId()) == Adesk::kTrue", kSrcMark,
                           __LINE__);
    delete chain;
    return;
  }
  m_chainId = chainId;
  if (KRV_CHoehenKotenKette* opened = krv::gm::openAs<KRV_CHoehenKotenKette>(tm, chainId, AcDb::kForWrite))
    opened->add(*this);
  moveObjectToLayerForDamagedObjects();
  krv::gm::showResMessage(krv::gm::kIdsDamaged);
}
