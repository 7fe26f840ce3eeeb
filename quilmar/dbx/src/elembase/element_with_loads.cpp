// The attached loads of a model element: adding and removing load ids,
// their block in the element's DWG and DXF records, and the erase and
// restore hooks forwarded to the attached-loads extension.
#include "KRV_CWzqElementWithLoads.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "krv_basecheck.h"
#include "krvdxfitems.h"

#include "db/dbentity.h"
#include "db/dbentname.h"
#include "db/dblinks.h"
#include "filer/dwgfiler.h"
#include "filer/dxfcount.h"
#include "filer/dxffiler.h"
#include "filer/resbuf.h"

namespace {

// A filer call that failed: reported, and filing goes on.
void reportFilerError(Acad::ErrorStatus es, const char* message, int line)
{
  if (es == Acad::eOk) return;
  KRV_REPORT_AT("es==Acad::eOk", __FILE__, line)
      .printValue(static_cast<int>(es), "es")
      .debug(message);
}

// While undo or redo runs, adding and removing a single id skip the write check, and
// removeElementLoads leaves the ids alone.
bool undoRedoActive()
{
  return KRV_VUVTransactionManager::getUndoRedoActive();
}

}  // namespace

KRV_CWzqElementWithLoadsPE::~KRV_CWzqElementWithLoadsPE() = default;

// Shared by all elements and null until set. The pointer is not deleted here, so whoever sets the
// extension must keep it alive and set null before destroying it.
KRV_CWzqElementWithLoadsPE* KRV_CWzqElementWithLoads::ms_elementWithLoadsProtExt = nullptr;

KRV_CWzqElementWithLoads::KRV_CWzqElementWithLoads() = default;

KRV_CWzqElementWithLoads::~KRV_CWzqElementWithLoads() = default;

KRV_CWzqElementWithLoadsPE* KRV_CWzqElementWithLoads::getElementWithLoadsProtExt()
{
  return ms_elementWithLoadsProtExt;
}

void KRV_CWzqElementWithLoads::setElementWithLoadsProtExt(KRV_CWzqElementWithLoadsPE* protExt)
{
  ms_elementWithLoadsProtExt = protExt;
}

// Inserts the id as given; unlike the two readers, it does not filter out a null id.
Acad::ErrorStatus KRV_CWzqElementWithLoads::addElementLoad(const AcDbObjectId& loadId)
{
  if (!undoRedoActive()) acdb_assertWriteEnabled();
  m_elementLoads.insert(loadId);
  return Acad::eOk;
}

// An id that is not attached gives eInvalidInput and leaves the container unchanged. The write
// check comes before the search, so it applies to a failing removal as well.
Acad::ErrorStatus KRV_CWzqElementWithLoads::removeElementLoad(const AcDbObjectId& loadId)
{
  if (!undoRedoActive()) acdb_assertWriteEnabled();
  auto it = m_elementLoads.find(loadId);
  if (it == m_elementLoads.end()) return Acad::eInvalidInput;
  m_elementLoads.erase(it);
  return Acad::eOk;
}

void KRV_CWzqElementWithLoads::removeElementLoads()
{
  if (undoRedoActive()) return;
  acdb_assertWriteEnabled();
  m_elementLoads.clear();
}

// Returns a copy, so a caller can loop over it while loads are being added or removed.
KRV_CWzqElementWithLoads::LoadIds KRV_CWzqElementWithLoads::getElementLoads() const
{
  return m_elementLoads;
}

// Gives direct access without any open check: a caller that changes the ids must have the element
// open for write itself.
KRV_CWzqElementWithLoads::LoadIds& KRV_CWzqElementWithLoads::getElementLoadsRef()
{
  return m_elementLoads;
}

const KRV_CWzqElementWithLoads::LoadIds& KRV_CWzqElementWithLoads::getElementLoadsRef() const
{
  return m_elementLoads;
}

Acad::ErrorStatus KRV_CWzqElementWithLoads::_readElementLoads(AcDbDwgFiler* filer)
{
  KRV_ASSERT(filer);
  if (!filer) return Acad::eNullObjectPointer;
  Adesk::Int32 count = static_cast<Adesk::Int32>(m_elementLoads.size());
  const Acad::ErrorStatus countStatus = filer->readInt32(&count);
  reportFilerError(countStatus, "filer read error: vector size", __LINE__);
  // Cleared before the status is tested, so that a failed count leaves the element without loads
  // rather than with those from before the read.
  m_elementLoads.clear();
  // A count the filer could not deliver reads no ids; a filer that fails
  // once fails for every further field, so reading stops there.
  if (countStatus != Acad::eOk) return Acad::eOk;
  // With a count of 3 and a second id that fails while the filer itself still reports eOk, the
  // first and third ids are kept. Once the filer's own status is bad, the loop ends. A count of
  // zero or less reads nothing.
  for (Adesk::Int32 i = 0; i < count; ++i) {
    AcDbSoftPointerId id;
    const Acad::ErrorStatus es = filer->readSoftPointerId(&id);
    reportFilerError(es, "filer read error: load id", __LINE__);
    if (es != Acad::eOk) {
      if (filer->filerStatus() != Acad::eOk) break;
      continue;
    }
    // A null id uses up its place in the record but is not attached.
    if (!id.isNull()) m_elementLoads.insert(id);
  }
  takeElementLoads();
  return Acad::eOk;
}

// The 32-bit count comes first because the reader relies on it to know where the ids end and the
// element's next field begins. Failed writes are only reported; the return value tells no more
// than that a filer was given.
Acad::ErrorStatus KRV_CWzqElementWithLoads::_writeElementLoads(AcDbDwgFiler* filer) const
{
  KRV_ASSERT(filer);
  if (!filer) return Acad::eNullObjectPointer;
  reportFilerError(filer->writeInt32(static_cast<Adesk::Int32>(m_elementLoads.size())),
                   "filer write error: vector size", __LINE__);
  for (const AcDbObjectId& id : m_elementLoads)
    reportFilerError(filer->writeSoftPointerId(AcDbSoftPointerId(id)), "filer write error: load id", __LINE__);
  return Acad::eOk;
}

// The DXF count has only 16 bits, so int16Count fits the size to it, and the reader treats the
// largest value as a lower bound. The caller chooses both group codes and must pass the same pair
// when reading.
Acad::ErrorStatus KRV_CWzqElementWithLoads::_writeElementLoads(AcDbDxfFiler* filer, Adesk::Int16 countGroup,
                                                               Adesk::Int16 idGroup) const
{
  KRV_ASSERT(filer);
  if (!filer) return Acad::eNullObjectPointer;
  reportFilerError(filer->writeInt16(static_cast<AcDb::DxfCode>(countGroup), plat::int16Count(m_elementLoads.size())),
                   "filer write error: vector size", __LINE__);
  for (const AcDbObjectId& id : m_elementLoads)
    reportFilerError(filer->writeObjectId(static_cast<AcDb::DxfCode>(idGroup), id), "filer write error: load id",
                     __LINE__);
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CWzqElementWithLoads::_readElementLoads(AcDbDxfFiler* filer, Adesk::Int16 countGroup,
                                                             Adesk::Int16 idGroup)
{
  KRV_ASSERT(filer);
  if (!filer) return Acad::eNullObjectPointer;
  krv::base::DxfItemReader loads(filer, __FILE__);
  // Two cases end here. If the filer has already failed, eOk is returned and the failure stays
  // with the filer; if a different group follows, the missing count is set as a new error.
  if (!loads.groupFollows(static_cast<AcDb::DxfCode>(countGroup), __LINE__)) {
    if (loads.failed()) return Acad::eOk;
    return filer->setError(Acad::eInvalidDxfCode, L"attached loads: no count");
  }
  const Adesk::Int16 count = loads.int16(static_cast<AcDb::DxfCode>(countGroup), __LINE__);
  if (count < 0) return filer->setError(Acad::eDxfReadFailed, L"attached loads: a count of %d", count);
  const AcDb::DxfCode ids = static_cast<AcDb::DxfCode>(idGroup);
  // The index parameter is ignored, which lets the loop after the counted ids call the same lambda
  // with 0.
  const auto readId = [&](Adesk::Int64) {
    const AcDbObjectId id = loads.idOrNull(ids, __LINE__);
    if (!id.isNull()) m_elementLoads.insert(id);
  };
  if (!loads.entries(count, ids, __LINE__, readId)) return filer->filerStatus();
  // The largest count stands for at least as many: the ids that follow are
  // read as they stand.
  if (count == plat::kLargestInt16Count)
    while (!loads.failed() && loads.groupFollows(ids, __LINE__)) readId(0);
  // The ids are handed to takeElementLoads only after a read that did not fail.
  if (loads.failed()) return filer->filerStatus();
  takeElementLoads();
  return Acad::eOk;
}

// Last step of both readers. The cast reaches the AcDbObject side of the complete object at run
// time and gives null if there is none.
void KRV_CWzqElementWithLoads::takeElementLoads()
{
  // Free loads and finite-element loads alike may be attached; every one of
  // them is an entity.
  plat::takeLinks(dynamic_cast<AcDbObject*>(this), m_elementLoads, AcDbEntity::desc());
}

// Opens each load for write, so that its state is recorded for undo and it is marked as modified
// before it changes along with the element. A load that cannot be opened is reported, and the loop
// goes on with the next.
void KRV_CWzqElementWithLoads::assertWriteEnabledForLoads()
{
  if (m_elementLoads.empty()) return;
  KRV_VUVTransactionManager tm;
  for (const AcDbObjectId& id : m_elementLoads) {
    AcDbObject* load = nullptr;
    const Acad::ErrorStatus es = tm.getObject(load, id, AcDb::kForWrite, false, true);
    krv::base::statusCheck(es, __FILE__, __LINE__);
    if (es == Acad::eOk && load) load->assertWriteEnabled(true, true);
  }
}

void KRV_CWzqElementWithLoads::recordGraphicsModifiedForLoads()
{
  // Without loads no transaction manager is created.
  if (m_elementLoads.empty()) return;
  KRV_VUVTransactionManager tm;
  for (const AcDbObjectId& id : m_elementLoads) {
    AcDbObject* load = nullptr;
    const Acad::ErrorStatus es = tm.getObject(load, id, AcDb::kForWrite, true, true);
    krv::base::statusCheck(es, __FILE__, __LINE__);
    if (es != Acad::eOk || !load) continue;
    // The cast gives null for an object that is not an entity, which is then passed over. The
    // others are marked so that their graphics are regenerated.
    if (AcDbEntity* entity = AcDbEntity::cast(load)) entity->recordGraphicsModified(true);
  }
}

Acad::ErrorStatus KRV_CWzqElementWithLoads::onMoved()
{
  return Acad::eOk;
}

// Without the extension the answer is true, so the erase is not objected to; onUnerase answers the
// same way.
bool KRV_CWzqElementWithLoads::onErase()
{
  KRV_CWzqElementWithLoadsPE* protExt = getElementWithLoadsProtExt();
  return protExt ? protExt->onErase(this) : true;
}

bool KRV_CWzqElementWithLoads::onUnerase()
{
  KRV_CWzqElementWithLoadsPE* protExt = getElementWithLoadsProtExt();
  return protExt ? protExt->onUnerase(this) : true;
}

void KRV_CWzqElementWithLoads::updateLoadGeometry() {}
