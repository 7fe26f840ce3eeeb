#include "drawingview.h"

#include "modulefault.h"

#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "ge/gepnt2d.h"

#include <memory>

// Views of pictures and the drawing of entities into them.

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

void lookAt(plat::gi::ViewportSpec& spec, const AcGePoint3d& target, const AcGeVector3d& direction, double twist,
            const AcGePoint2d& centre)
{
  // View axes as the recorder's viewports take them.
  const AcGeVector3d z = direction.isZeroLength() ? AcGeVector3d::kZAxis : direction.normal();
  AcGeVector3d x = AcGeVector3d::kYAxis.crossProduct(z);
  x = x.isZeroLength() ? AcGeVector3d::kXAxis : x.normal();
  AcGeVector3d up = z.crossProduct(x);
  up.rotateBy(twist, z);
  x = up.crossProduct(z);
  spec.target = target + x * centre.x + up * centre.y;
  spec.camera = spec.target + z;
  spec.up = up;
}

std::vector<AcDbObjectId> blockEntities(AcDbObjectId block)
{
  std::vector<AcDbObjectId> ids;
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, block, AcDb::kForRead) != Acad::eOk)
    return ids;
  AcDbBlockTableRecordIterator* raw = nullptr;
  if (record->newIterator(raw) == Acad::eOk) {
    std::unique_ptr<AcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      AcDbObjectId id;
      if (it->getEntityId(id) == Acad::eOk)
        ids.push_back(id);
    }
  }
  record->close();
  return ids;
}

bool drawEntity(plat::gi::Recorder& recorder, AcDbObjectId id)
{
  AcDbEntity* entity = nullptr;
  if (acdbOpenAcDbEntity(entity, id, AcDb::kForRead) != Acad::eOk)
    return false;
  const bool shown = entity->visibility() == AcDb::kVisible && layerShown(entity->layerId());
  if (shown) {
    try {
      recorder.draw(entity);
    } catch (...) {
      const std::string fault = "drawing " + objectName(entity) + ": " + exceptionText();
      entity->close();
      throw ObjectFault(fault);
    }
  }
  entity->close();
  return shown;
}

}  // namespace cadhost
