/*
 * Walks the block table of one drawing and, in each block that belongs to a layout, its entities,
 * handing those of the wanted classes to the caller's function. The class is read from the object
 * id, so an entity of another class is passed over without being opened. Blocks and entities are
 * opened through one transaction that spans the whole walk. Nothing is caught here, so an
 * exception from the caller's function ends the walk; a caller that wants the rest visited must
 * catch inside it.
 */
#include "krvb_layoutentities.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbsymtb.h"

#include <algorithm>
#include <memory>

namespace {
constexpr const char* kSrcLayoutEntities = "B/dbx/src/krvb_layoutentities";
}

void krv::reinf::forEachInLayouts(AcDbDatabase* db, const std::vector<const AcRxClass*>& classes,
                                  const std::function<void(AcDbEntity&)>& visit)
{
  AcDbBlockTable* table = nullptr;
  if (!db || db->getBlockTable(table, AcDb::kForRead) != Acad::eOk || !table) return;
  AcDbBlockTableIterator* blocks = nullptr;
  krv::base::statusCheck(table->newIterator(blocks), kSrcLayoutEntities, __LINE__);
  // The caller of newIterator must delete the iterator; held this way, it is freed on an exception
  // too.
  const std::unique_ptr<AcDbBlockTableIterator> ownedBlocks(blocks);
  krv::base::statusCheck(table->close(), kSrcLayoutEntities, __LINE__);
  KRV_VUVTransactionManager trans(db);
  for (; blocks && !blocks->done(); blocks->step()) {
    AcDbObjectId blockId;
    krv::base::statusCheck(blocks->getRecordId(blockId), kSrcLayoutEntities, __LINE__);
    const auto* block = krvGetObject<AcDbBlockTableRecord>(trans, blockId, AcDb::kForRead);
    // Model space counts as a layout here; the blocks of ordinary block definitions are passed
    // over.
    if (!block || !block->isLayout()) continue;
    AcDbBlockTableRecordIterator* entities = nullptr;
    krv::base::statusCheck(block->newIterator(entities), kSrcLayoutEntities, __LINE__);
    const std::unique_ptr<AcDbBlockTableRecordIterator> ownedEntities(entities);
    for (; entities && !entities->done(); entities->step()) {
      AcDbObjectId id;
      krv::base::statusCheck(entities->getEntityId(id), kSrcLayoutEntities, __LINE__);
      const AcRxClass* entityClass = id.objectClass();
      if (!entityClass || std::none_of(classes.begin(), classes.end(), [&](const AcRxClass* cls) {
            return cls && entityClass->isDerivedFrom(cls);
          }))
        continue;
      if (AcDbEntity* entity = krvGetObject<AcDbEntity>(trans, id, AcDb::kForRead)) visit(*entity);
    }
  }
}
