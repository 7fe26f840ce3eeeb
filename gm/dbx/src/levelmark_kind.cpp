// Level-mark kinds and symbol blocks: the block of a kind, found by name, by
// an external reference's prefix or by a case-insensitive suffix; the text
// place of a user-defined block from its insertion-point attribute.
#include "KRV_CHoehenKote.h"

#include "gm_common.h"

#include "KRV_CSimpleDocLockDBX.h"

#include "ap/commandline.h"
#include "db/dbattr.h"
#include "db/dbblkref.h"
#include "dbextents.h"
#include "db/dbobjcontext.h"
#include "db/dbhostapp.h"
#include "db/dbplat.h"
#include "win/resources.h"

using krv::gm::checkStatus;
using krv::gm::kSrcMark;

namespace {

// Looks name up in the drawing's block table: exact, then through the
// external reference's prefix, then by a case-insensitive suffix.
void findSymbolBlock(AcDbDatabase* db, const CString& name, AcDbObjectId& id)
{
  KRV_VUVTransactionManager tm(db);
  AcDbBlockTable* table = nullptr;
  if (db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) {
    if (!id.isValid()) id.setNull();
    return;
  }
  AcDbObjectId found;
  if (table->getAt(name, found) == Acad::eOk) {
    id = found;
    table->close();
    return;
  }
  if (!id.isValid()) id.setNull();
  if (db->xrefBlockId().isValid()) {
    AcDbBlockTableRecord* xref = nullptr;
    const Acad::ErrorStatus es = acdbOpenObject(xref, db->xrefBlockId(), AcDb::kForRead);
    checkStatus(es, kSrcMark, __LINE__);
    if (es == Acad::eOk && xref) {
      if (xref->isFromExternalReference()) {
        AcString xrefName;
        checkStatus(xref->getName(xrefName), kSrcMark, __LINE__);
        const CString prefixed = CString(xrefName.kwszPtr()) + L"|" + name;
        if (table->getAt(prefixed, found) == Acad::eOk)
          id = found;
        else if (!id.isValid())
          id.setNull();
      }
      xref->close();
    }
  }
  if (!id.isValid() && !name.IsEmpty()) {
    AcDbBlockTableIterator* it = nullptr;
    checkStatus(table->newIterator(it), kSrcMark, __LINE__);
    const std::wstring wanted = CString(name).MakeLower().GetString();
    for (; it && !it->done(); it->step()) {
      AcDbBlockTableRecord* record = nullptr;
      if (it->getRecord(record, AcDb::kForRead) != Acad::eOk || !record) continue;
      AcString recordName;
      checkStatus(record->getName(recordName), kSrcMark, __LINE__);
      const AcDbObjectId recordId = record->objectId();
      record->close();
      std::wstring lower = CString(recordName.kwszPtr()).MakeLower().GetString();
      if (lower.size() >= wanted.size() && lower.compare(lower.size() - wanted.size(), wanted.size(), wanted) == 0) {
        id = recordId;
        break;
      }
    }
    delete it;
  }
  table->close();
}

// The user-defined block by its exact name in db.
void findUserBlock(AcDbDatabase* db, const CString& name, AcDbObjectId& id)
{
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) {
    if (!id.isValid()) id.setNull();
    return;
  }
  AcDbObjectId found;
  if (table->getAt(name, found) == Acad::eOk)
    id = found;
  else if (!id.isValid())
    id.setNull();
  checkStatus(table->close(), kSrcMark, __LINE__);
}

void reportMissingBlock(const CString& name)
{
  CString text;
  text.Format(krv::gm::resString(krv::gm::kIdsBlockMissing), name.GetString());
  acutPrintf(L"%s\n", text.GetString());
}

}  // namespace

KRV_CHoehenKote::KotenArt KRV_CHoehenKote::kind() const
{
  assertReadEnabled();
  return static_cast<KotenArt>(m_kind);
}

CString KRV_CHoehenKote::kindToBlockname(KotenArt) const
{
  switch (m_kind) {
  case kRoh: return L"KRV_LevelMark_Raw";
  case kFertig: return L"KRV_LevelMark_Finished";
  case kHalbhalb: return L"KRV_LevelMark_Half";
  case kDraufsicht: return L"KRV_LevelMark_TopView";
  case kUserDefined: return m_userDefinedBlock;
  default: return CString();
  }
}

void KRV_CHoehenKote::kindInternal(const CString& blockName)
{
  AcDbDatabase* db = database() ? database() : acdbHostApplicationServices()->workingDatabase();
  if (db) findSymbolBlock(db, blockName, m_symbolBlockId);
}

void KRV_CHoehenKote::lookUpKind()
{
  if (m_kind >= 0 && m_kind < 4) {
    kindInternal(kindToBlockname(static_cast<KotenArt>(m_kind)));
  } else if (m_kind == 4) {
    try {
      findUserBlock(acdbHostApplicationServices()->workingDatabase(), m_userDefinedBlock, m_symbolBlockId);
    } catch (...) {
      reportMissingBlock(m_userDefinedBlock);
      m_symbolBlockId.setNull();
    }
  }
}

void KRV_CHoehenKote::kind(KotenArt art)
{
  plat::ScopedResourceHandle resources(static_cast<HINSTANCE>(krv::gm::moduleInstance()));
  KRV_VUVTransactionManager tm(database());
  assertWriteEnabled();
  m_kind = art;
  try {
    lookUpKind();
    if (m_symbolBlockId.isValid()) checkStatus(acdbSetReferenced(m_symbolBlockId), kSrcMark, __LINE__);
  } catch (const Acad::ErrorStatus& es) {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    if (es == Acad::eKeyNotFound && database() && database() != working) {
      KRV_CDisableUndoRecording noUndo(true);
      acdbHostApplicationServices()->setWorkingDatabase(database());
      try {
        if (m_kind == 4)
          findUserBlock(database(), m_userDefinedBlock, m_symbolBlockId);
        else if (m_kind >= 0 && m_kind < 4)
          kindInternal(kindToBlockname(static_cast<KotenArt>(m_kind)));
      } catch (...) {
        reportMissingBlock(m_userDefinedBlock);
        m_symbolBlockId.setNull();
      }
      acdbHostApplicationServices()->setWorkingDatabase(working);
    }
  }
}

CString KRV_CHoehenKote::userDefinedBlock() const
{
  assertReadEnabled();
  return m_userDefinedBlock;
}

void KRV_CHoehenKote::userDefinedBlock(const CString& name)
{
  assertWriteEnabled();
  m_userDefinedBlock = name;
  if (m_kind == kUserDefined) kind(kUserDefined);
}

// The block the mark's kind names in its drawing, null where none: the
// one a mark read from DXF, which files no block, finds as it is drawn.
AcDbObjectId KRV_CHoehenKote::blockOfKind() const
{
  AcDbObjectId found;
  AcDbDatabase* db = database();
  if (!db) return found;
  if (m_kind >= 0 && m_kind < 4)
    findSymbolBlock(db, kindToBlockname(static_cast<KotenArt>(m_kind)), found);
  else if (m_kind == kUserDefined)
    findUserBlock(db, m_userDefinedBlock, found);
  return found;
}

void KRV_CHoehenKote::ensureBlockId()
{
  // A block the kind does not name (a binary record may file any block) is
  // looked up anew, so that a mark draws alike from either format; an
  // erased one draws nothing either way and stays as filed.
  if (m_symbolBlockId.isValid() && !m_symbolBlockId.isErased()) {
    if (m_symbolBlockId == blockOfKind()) return;
    m_symbolBlockId.setNull();
  }
  if (m_kind == kUserDefined) {
    AcDbBlockTable* table = nullptr;
    if (!database() || database()->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return;
    AcDbObjectId found;
    const bool ok = table->getAt(m_userDefinedBlock, found) == Acad::eOk;
    if (ok) m_symbolBlockId = found;
    checkStatus(table->close(), kSrcMark, __LINE__);
    if (!ok) return;
  }
  if (!database() || objectId().isNull()) return;
  KRV_VUVTransactionManager tm(database());
  if (KRV_CHoehenKote* self = krv::gm::openAs<KRV_CHoehenKote>(tm, objectId(), AcDb::kForWrite)) {
    self->kind(static_cast<KotenArt>(self->m_kind));
    return;
  }
  // Open for read by the draw call: the block id is derived drawing state
  // like the symbol size, resolved in place (a mark read from DXF has none).
  lookUpKind();
}

void KRV_CHoehenKote::getAndAdjustTextPosUserDefined(double th, double b, AcGeVector3d& v,
                                                     AcDbMText::AttachmentPoint& att)
{
  const double w = m_symbolSize;
  ensureBlockId();
  AcDbBlockTableRecord* block = nullptr;
  if (acdbOpenObject(block, m_symbolBlockId, AcDb::kForRead) != Acad::eOk || !block) {
    // No block to measure: the text keeps the default offset.
    return;
  }
  bool found = false;
  AcDbBlockTableRecordIterator* it = nullptr;
  checkStatus(block->newIterator(it), kSrcMark, __LINE__);
  for (; it && !it->done() && !found; it->step()) {
    AcDbObjectId id;
    checkStatus(it->getEntityId(id), kSrcMark, __LINE__);
    AcDbAttributeDefinition* def = nullptr;
    if (acdbOpenObject(def, id, AcDb::kForRead) != Acad::eOk || !def) continue;
    if (std::wstring(def->tagConst()) == L"KRV_LM_INSERT_POINT") {
      const AcGePoint3d p = def->position();
      v.set(w * b * p.x, b * th * 0.5 + w * b * p.y, w * b * p.z);
      const AcDb::TextHorzMode mode = def->horizontalMode();
      if (mode == AcDb::kTextLeft || mode == AcDb::kTextRight)
        att = m_direction == 1 ? AcDbMText::kBottomRight : AcDbMText::kBottomLeft;
      else
        att = AcDbMText::kBottomCenter;
      found = true;
    }
    def->close();
  }
  delete it;
  if (!found) {
    AcDbBlockReference ref(AcGePoint3d::kOrigin, m_symbolBlockId);
    AcDbExtents extents;
    if (ref.getGeomExtents(extents) == Acad::eOk) v.set(0.0, (extents.maxPoint().y * w + th) * b, 0.0);
  }
  block->close();
}
