/*
 * Draws one bay's plan symbols by running five part functions in turn, and holds the helpers they
 * share. Bay 0 has to come first: it makes the layers, and its parts store the styles and blocks
 * in drawing.named, where later bays look them up. The helpers report failure by a null id or
 * false, which ends the bay.
 */
#include "plansymbols.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"

#include <cstdio>

namespace building {

namespace plansymbols {

const wchar_t* const kLevelLayer = L"KRV_Levels";
const wchar_t* const kPositionLayer = L"KRV_Positions";
const wchar_t* const kSideLayer = L"KRV_Side";

namespace {

bool addLayers(AcDbDatabase* db)
{
  AcDbLayerTable* table = nullptr;
  if (db->getLayerTable(table, AcDb::kForWrite) != Acad::eOk) return false;
  bool ok = true;
  const std::pair<const wchar_t*, Adesk::UInt16> layers[] = {{kLevelLayer, 1}, {kPositionLayer, 5}, {kSideLayer, 3}};
  for (const auto& [name, color] : layers) {
    // A layer already in the drawing keeps its own colour.
    if (table->has(name)) continue;
    auto* record = new AcDbLayerTableRecord();
    record->setName(name);
    AcCmColor c;
    c.setColorIndex(color);
    record->setColor(c);
    AcDbObjectId id;
    if (table->add(id, record) == Acad::eOk) {
      record->close();
    } else {
      delete record;
      ok = false;
    }
  }
  table->close();
  return ok;
}

}  // namespace

AcDbObjectId append(AcDbDatabase* db, AcDbEntity* entity, const wchar_t* layer, AcDbObjectId block)
{
  AcDbBlockTableRecord* owner = nullptr;
  AcDbObjectId id;
  if (acdbOpenObject(owner, block.isNull() ? db->modelSpaceId() : block, AcDb::kForWrite) != Acad::eOk) {
    // The entity is consumed on this path too, so callers can pass a new expression directly and
    // test just the id.
    delete entity;
    return id;
  }
  entity->setDatabaseDefaults(db);
  // Must follow setDatabaseDefaults, which sets the layer as well and would overwrite this one.
  entity->setLayer(layer);
  const Acad::ErrorStatus es = owner->appendAcDbEntity(id, entity);
  owner->close();
  if (es != Acad::eOk) {
    delete entity;
    return AcDbObjectId();
  }
  entity->close();
  return id;
}

AcDbObjectId blockNamed(AcDbDatabase* db, const wchar_t* name)
{
  AcDbBlockTable* table = nullptr;
  AcDbObjectId id;
  if (db->getBlockTable(table, AcDb::kForWrite) != Acad::eOk) return id;
  // A block found here comes back with its contents, so appending to it again would double them.
  if (table->getAt(name, id) != Acad::eOk) {
    auto* record = new AcDbBlockTableRecord();
    record->setName(name);
    if (table->add(id, record) == Acad::eOk)
      record->close();
    else
      delete record;
  }
  table->close();
  return id;
}

bool failed(const Bay& bay, const char* what)
{
  std::fprintf(stderr, "plan symbols of bay %d: %s could not be made\n", bay.index, what);
  return false;
}

}  // namespace plansymbols

bool addPlanSymbols(Drawing& drawing, const Bay& bay)
{
  using namespace plansymbols;
  // The position symbols and the bands take their paper sizes from the
  // drawing's unit, the metre (set by the frame).
  if (bay.index == 0 && !addLayers(drawing.db)) return failed(bay, "the layers");
  // The first part to fail skips the rest; entities already appended stay in the drawing.
  return addLevelMarks(drawing, bay) && addPositions(drawing, bay) && addAlignmentSection(drawing, bay) &&
         addMacros(drawing, bay) && addBaseObjects(drawing, bay);
}

}  // namespace building
