// The redraw of entities that were asked to draw before their drawing was
// completely loaded.
#include "KRV_CAcMeshField.h"
#include "krvb_meshfieldstatics.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbhostapp.h"
#include "db/dbsymtb.h"

#include <cwchar>

namespace krv {
namespace reinf {

namespace {

// The source and the fixed lines under which failed opens are reported.
constexpr const char* kSrcMeshField = "nbmeshfldbx";
constexpr int kLineOwnerOpen = 1082;
constexpr int kLineQueuedOpen = 964;
constexpr int kLineBlockOpen = 994;
constexpr int kLineReferenceList = 996;
constexpr int kLineReferenceOpen = 1000;

// Hands the status back after reporting it, so a caller can report a failed call and branch on it
// in one condition.
Acad::ErrorStatus check(Acad::ErrorStatus status, int line)
{
  krv::base::statusCheck(status, kSrcMeshField, line);
  return status;
}

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Opens the object for write (unlocking a locked layer) and marks its
// graphics modified when it is an entity.
void markModified(KRV_VUVTransactionManager& tm, const AcDbObjectId& id, bool openErased, int line)
{
  AcDbObject* object = nullptr;
  // A failed open is reported under the caller's line and ends here, so one bad id does not stop
  // the caller's loop. An object that opens but is no entity is left unmarked.
  if (check(tm.getObject(object, id, AcDb::kForWrite, openErased, true), line) != Acad::eOk) return;
  if (AcDbEntity* entity = AcDbEntity::cast(object)) entity->recordGraphicsModified(true);
}

}  // namespace

// True means the entity was queued instead of drawn. That happens only while the load flag is 0
// and a layout tab is current. With the flag set, no working drawing, or tilemode on, nothing is
// queued and the result is false.
bool MeshFieldStatics::deferDrawUntilLoaded(AcDbEntity* entity)
{
  const AcDbDatabase* working = workingDatabase();
  if (getLoadComplete() || !working || working->tilemode()) return false;
  addObject2Redraw(entity);
  return true;
}

// Queues the entity and, when it sits inside a block definition, that block's record too, because
// what shows on screen then are the references to the block. Both sets hold bare pointers that the
// redraw dereferences later, so the objects must live until then. Queuing the same one twice has
// no further effect.
void MeshFieldStatics::addObject2Redraw(AcDbEntity* entity)
{
  std::set<AcDbEntity*>& objects = KRV_CAcMeshField::ms_Objects2Redraw.get();
  std::set<AcDbBlockTableRecord*>& blocks = KRV_CAcMeshField::ms_Blocks2Redraw.get();
  const wchar_t* block = krv_BlockTable(entity);
  AcDbDatabase* working = workingDatabase();
  // The owner is opened through a transaction on the working drawing, so an entity of another
  // database, or one without a block name, queues no block.
  if (block && std::wcscmp(block, L"*Model_Space") != 0 && std::wcscmp(block, L"*Paper_Space") != 0 &&
      entity->database() == working) {
    KRV_VUVTransactionManager tm(working);
    AcDbObject* owner = nullptr;
    if (check(tm.getObject(owner, entity->ownerId(), AcDb::kForRead, false, true), kLineOwnerOpen) == Acad::eOk)
      if (AcDbBlockTableRecord* record = AcDbBlockTableRecord::cast(owner)) blocks.insert(record);
  }
  // An erased entity is not queued itself, but its block may have been queued above, so the
  // references are still redrawn without it.
  if (!entity->isErased()) objects.insert(entity);
}

const std::set<AcDbEntity*>& MeshFieldStatics::getOBjects2Redraw() { return KRV_CAcMeshField::ms_Objects2Redraw.get(); }

// Works off the entities first, then the blocks, and sets the load flag last. Without a working
// drawing it returns early and leaves both queues and the flag as they are.
void MeshFieldStatics::redrawObject2Redraw()
{
  AcDbDatabase* working = workingDatabase();
  if (!working) return;
  KRV_VUVTransactionManager tm(working);
  std::set<AcDbEntity*>& objects = KRV_CAcMeshField::ms_Objects2Redraw.get();
  if (!working->tilemode()) {
    // A copy: marking may draw, and a draw may queue again.
    const std::set<AcDbEntity*> queued = objects;
    // An entity that is in no drawing has nothing to open.
    for (AcDbEntity* entity : queued)
      if (!entity->objectId().isNull()) markModified(tm, entity->objectId(), false, kLineQueuedOpen);
  }
  // Also drops entities that were queued again while the loop marked them, and with tilemode on
  // the whole queue, unmarked.
  objects.clear();
  redrawBlocks2Redraw();
  // From here on deferDrawUntilLoaded returns false and entities draw at once.
  setLoadComplete(1);
}

void MeshFieldStatics::redrawBlocks2Redraw()
{
  AcDbDatabase* working = workingDatabase();
  if (!working) return;
  KRV_VUVTransactionManager tm(working);
  std::set<AcDbBlockTableRecord*>& blocks = KRV_CAcMeshField::ms_Blocks2Redraw.get();
  // The copy limits the pass to the blocks queued at its start, whatever marking the references
  // adds to the set.
  const std::set<AcDbBlockTableRecord*> queued = blocks;
  for (AcDbBlockTableRecord* queuedBlock : queued) {
    AcDbObject* opened = nullptr;
    if (check(tm.getObject(opened, queuedBlock->objectId(), AcDb::kForWrite, true, true), kLineBlockOpen) != Acad::eOk)
      continue;
    AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(opened);
    if (!block) continue;
    AcDbObjectIdArray references(0, 8);
    // Direct references only: if block A is inserted in block B, the insert of A inside B is
    // listed, but not the inserts of B.
    if (check(block->getBlockReferenceIds(references, true, false), kLineReferenceList) != Acad::eOk) continue;
    for (const AcDbObjectId& reference : references) markModified(tm, reference, false, kLineReferenceOpen);
  }
  blocks.clear();
}

}  // namespace reinf
}  // namespace krv
