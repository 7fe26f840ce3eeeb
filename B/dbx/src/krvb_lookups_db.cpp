// Look-ups that go through a drawing: sub-entities, block contents and the
// secondary-scale correction.
#include "krvb_lookups.h"

#include "KRV_CDrawScaler.h"
#include "KRV_CGiWorldDraw.h"
#include "KRV_CSScale.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_setupaccess.h"
#include "krvgeomqueries.h"
#include "krvostream.h"
#include "krvpolyline.h"

#include "db/dbarc.h"
#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dbline.h"
#include "db/dbsubeid.h"
#include "db/dbsymtb.h"
#include "db/dbucs.h"

#include <memory>

namespace {

const char* const kSrcLookupsDb = "B/dbx/src/krvb_lookups_db";

#define KRV_LOOKUP_CHECK(expr) ::krv::base::statusCheck((expr), kSrcLookupsDb, __LINE__)

constexpr AcGiRegenType kRegenStandard = AcGiRegenType(2);

AcDbDatabase* workingDatabase() { return acdbHostApplicationServices()->workingDatabase(); }

// Whether the entity's owner is a block other than model or paper space.
bool liesInBlock(const AcDbEntity& entity)
{
  // An entity without a valid owner, or whose owner cannot be opened, counts as not lying in a
  // block.
  const AcDbObjectId owner = entity.blockId();
  if (!owner.isValid()) return false;
  KRV_VUVTransactionManager trans(owner.database());
  AcDbObject* obj = nullptr;
  if (trans.getObject(obj, owner, AcDb::kForRead, false, false) != Acad::eOk) return false;
  const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(obj);
  return block && !block->isLayout();
}

}  // namespace

// Finds the geometry behind a sub-entity by drawing the entity into a recorder with the path's
// marker, then copies the first recorded line, or the first arc if there is no line. The result is
// a new entity that is not added to a drawing here, so the caller takes charge of it. Null means
// that neither was recorded or that the arc's normal failed its check.
AcDbEntity* krvsubentPtr(const AcDbEntity* entity, const AcDbFullSubentPath& path)
{
  if (!entity) return nullptr;
  const Adesk::LongPtr marker = path.subentId().index();
  KRV_CGiWorldDraw world(kRegenStandard, 1, marker);
  krv_recordDraw(entity, world, kRegenStandard, marker, nullptr);
  const auto& lines = world.myGeometry().getLineSegs();
  const auto& arcs = world.myGeometry().getCircArcs();
  if (!lines.empty()) {
    auto* line = new AcDbLine(lines.front().startPoint(), lines.front().endPoint());
    line->setDatabaseDefaults();
    return line;
  }
  if (arcs.empty()) return nullptr;
  const AcGeCircArc3d& arc = arcs.front();
  if (!krvDBGChk(arc.normal())) return nullptr;
  // The recorded angles count from the arc's reference vector, the entity's
  // from the arbitrary X axis of its normal.
  const double shift = krv_GetArbitraryXAxis(arc.normal()).angleTo(arc.refVec(), arc.normal());
  auto* result = new AcDbArc(arc.center(), arc.normal(), arc.radius(), arc.startAng() + shift, arc.endAng() + shift);
  result->setDatabaseDefaults();
  return result;
}

// Appends to ids without clearing it. A block that cannot be opened also gives eOk, so the status
// does not tell whether anything was added.
Acad::ErrorStatus addAllFromBlock(AcDbObjectIdArray& ids, const AcDbObjectId& blockId)
{
  try {
    KRV_VUVTransactionManager trans(nullptr);
    AcDbObject* obj = nullptr;
    trans.getObject(obj, blockId, AcDb::kForRead, false, true);
    const AcDbBlockTableRecord* block = AcDbBlockTableRecord::cast(obj);
    if (!block) return Acad::eOk;
    AcDbBlockTableRecordIterator* it = nullptr;
    // The last argument, here and in step, skips erased entities; both calls must agree.
    KRV_LOOKUP_CHECK(block->newIterator(it, true, true));
    std::unique_ptr<AcDbBlockTableRecordIterator> owned(it);
    for (; it && !it->done(); it->step(true, true)) {
      AcDbObjectId id;
      KRV_LOOKUP_CHECK(it->getEntityId(id));
      ids.append(id);
    }
  } catch (const std::runtime_error&) {
    // No drawing to open the block in: nothing to add.
  }
  return Acad::eOk;
}

// Gives the reciprocal of the scale that krv_nm_checkEnt finds at the point, so a scale of 2 gives
// 0.5. The fallback is returned without a working drawing, without a positive drawing scale, or on
// any exception.
double krv_getNM(const AcGePoint3d& point, double fallback, const AcDbEntity* entity)
{
  try {
    AcDbDatabase* db = workingDatabase();
    if (!db || !(krv_getDwgScaleFromSetup(db) > 0.0)) return fallback;
    AcGePoint3d p = point;
    p.transformBy(KRV_CDrawScaler::getScaleMatrix());
    double ucs[3] = {p.x, p.y, p.z};
    // The false marks a point, not a direction, so the UCS origin is taken into account as well as
    // its axes.
    acdbWcs2Ucs(ucs, ucs, false);
    const bool inBlock = entity && liesInBlock(*entity);
    double s = 1.0;
    // With tilemode off and the entity in no block, s stays 1 and the result is 1, not the
    // fallback.
    if (db->tilemode() || inBlock) s = krv_nm_checkEnt(ucs, 0, inBlock ? entity : nullptr);
    return 1.0 / s;
  } catch (...) {
    return fallback;
  }
}
