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
    int errors = 0;
    bool notInChain = false, chainMissing = false, badDim = false, blockMissing = false, badScales = false;
    KRV_CHoehenKotenKette* chain =
        m_chainId.isValid() ? krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForRead, true) : nullptr;
    // A chain this audit erased as it was left without marks is joined
    // again; any other erased one is missing.
    const bool revive = chain && chain->erasedForWantOfMarks(info);
    if (chain && chain->isErased() && !revive) chain = nullptr;
    if (chain) {
      if (revive || !chain->lists(objectId())) {
        ++errors;
        notInChain = true;
      }
    } else {
      ++errors;
      chainMissing = true;
    }
    if (!m_dimStyleId.isValid()) {
      ++errors;
      badDim = true;
    } else {
      // A link read from a file may name an object of another class.
      try {
        if (!openDimStyle()) {
          ++errors;
          badDim = true;
        }
      } catch (...) {
        ++errors;
        badDim = true;
      }
    }
    const bool badDirection = m_direction > 1;
    if (badDirection) ++errors;
    const bool badKind = m_kind > 4;
    if (badKind) ++errors;
    const CString blockName = symbolBlockName(database(), kindToBlockname(static_cast<KotenArt>(m_kind)));
    if (!blockOpens(database(), blockName)) {
      ++errors;
      blockMissing = true;
    }
    if (!auditAnno()) {
      ++errors;
      badScales = true;
    }
    // A missing symbol block that the repairs below do not bring is a
    // defect no audit repairs, reported as such there.
    info->errorsFound(blockMissing && info->fixErrors() ? errors - 1 : errors);
    if (!m_symbolBlockId.isNull() && !krv::gm::openAs<AcDbBlockTableRecord>(tm, m_symbolBlockId, AcDb::kForRead))
      m_symbolBlockId.setNull();
    if (errors == 0) return Acad::eOk;
    if (!info->fixErrors()) return static_cast<Acad::ErrorStatus>(122);

    assertWriteEnabled();
    int fixed = 0;
    if (badDirection) {
      m_direction = 0;
      ++fixed;
    }
    if (badKind) {
      m_kind = 0;
      ++fixed;
    }
    if (badDim) {
      m_dimStyleId = acdbHostApplicationServices()->workingDatabase()->dimstyle();
      ++fixed;
    }
    // A new chain lists the mark already: one repair.
    if (chainMissing) {
      createEmergencyChainObject();
      ++fixed;
    }
    if (notInChain) {
      if (KRV_CHoehenKotenKette* target =
              krv::gm::openAs<KRV_CHoehenKotenKette>(tm, m_chainId, AcDb::kForWrite, revive)) {
        if (revive) checkStatus(target->erase(false), kSrcMark, __LINE__);
        target->add(*this);
        ++fixed;
      }
    }
    if (blockMissing) {
      if (m_kind == kUserDefined) m_kind = kRoh;
      bool made = false;
      if (KRV_CInfoDialogBase* dialog = KRV_CInfoDialogBase::instance()) {
        dialog->beforeSymbolBlockCheck();
        made = blockOpens(database(), kindToBlockname(static_cast<KotenArt>(m_kind)));
      }
      if (made) {
        info->errorsFound(1);
        ++fixed;
      } else {
        info->errorNotRepairable(plat::db::Unrepairable::LevelMarkSymbolBlock);
      }
    }
    if (fixed > 0) {
      moveObjectToLayerForDamagedObjects();
      acutPrintf(L"%s\n", krv::gm::resString(krv::gm::kIdsDamaged).GetString());
    }
    // Counted, but no damage that moves the mark.
    if (badScales) {
      m_annotative = 0;
      ++fixed;
    }
    info->errorsFixed(fixed);
    return static_cast<Acad::ErrorStatus>(120);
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
