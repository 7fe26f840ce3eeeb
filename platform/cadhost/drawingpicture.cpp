#include "drawingpicture.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>

namespace cadhost {

namespace {

bool layerShown(AcDbObjectId layerId)
{
  AcDbLayerTableRecord* layer = nullptr;
  if (acdbOpenObject(layer, layerId, AcDb::kForRead) != Acad::eOk)
    return true;
  const bool shown = !layer->isOff() && !layer->isFrozen();
  layer->close();
  return shown;
}

}  // namespace

plat::gi::DisplayList drawModelSpace(AcDbDatabase* db)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, std::vector<plat::gi::ViewportSpec>(1));

  AcDbBlockTableRecord* space = nullptr;
  if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForRead) != Acad::eOk)
    return {};
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (space->newIterator(raw) != Acad::eOk) {
    space->close();
    return {};
  }
  std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
  std::vector<AcDbObjectId> ids;
  for (; !it->done(); it->step()) {
    AcDbObjectId id;
    if (it->getEntityId(id) == Acad::eOk)
      ids.push_back(id);
  }
  it.reset();
  space->close();

  for (AcDbObjectId id : ids) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (entity->visibility() == AcDb::kVisible && layerShown(entity->layerId()))
      recorder.draw(entity);
    entity->close();
  }
  return recorder.displayList();
}

bool writeModelSpaceSvg(AcDbDatabase* db, const std::string& path, std::string& error)
{
  const plat::gi::DisplayList list = drawModelSpace(db);
  plat::gi::SvgOptions options;
  options.layerStyle = plat::gi::layerStyleFromDatabase;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (out)
    plat::gi::writeSvg(out, list, options);
  out.close();
  if (!out) {
    error = "cannot write '" + path + "': " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace cadhost
