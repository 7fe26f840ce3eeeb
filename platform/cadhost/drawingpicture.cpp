#include "drawingpicture.h"

#include "modulefault.h"

#include "db/dbdatabase.h"
#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"
#include "io/filereplace.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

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

constexpr double kViewPixels = 1000.0;  // the height of the view, in pixels

// The drawing's current model-space view (its "*ACTIVE" viewport record):
// the view's middle, direction and height, kViewPixels high. Without a
// usable record, the plan view of the default viewport.
plat::gi::ViewportSpec currentView(AcDbDatabase* db)
{
  plat::gi::ViewportSpec spec;
  AcDbViewportTableRecord* vport = nullptr;
  if (acdbOpenObject(vport, db->activeViewportId(), AcDb::kForRead) != Acad::eOk)
    return spec;
  const double height = vport->height();
  const double width = vport->width();
  const AcGeVector3d direction = vport->viewDirection();
  if (height > 0.0 && std::isfinite(height) && !direction.isZeroLength()) {
    // View axes as the recorder's viewports take them: up is the y axis
    // (or the x axis when looking along y), turned by the twist.
    const AcGeVector3d z = direction.normal();
    AcGeVector3d x = AcGeVector3d::kYAxis.crossProduct(z);
    x = x.isZeroLength() ? AcGeVector3d::kXAxis : x.normal();
    AcGeVector3d up = z.crossProduct(x);
    up.rotateBy(vport->viewTwist(), z);
    x = up.crossProduct(z);
    const AcGePoint2d centre = vport->centerPoint();
    spec.target = vport->target() + x * centre.x + up * centre.y;
    spec.camera = spec.target + z;
    spec.up = up;
    spec.pixelsPerUnit = kViewPixels / height;
    spec.heightPixels = static_cast<Adesk::UInt32>(kViewPixels);
    const double aspect = width > 0.0 && std::isfinite(width) ? width / height : 1.0;
    spec.widthPixels = static_cast<Adesk::UInt32>(std::clamp(kViewPixels * aspect, 1.0, 100.0 * kViewPixels));
  }
  vport->close();
  return spec;
}

}  // namespace

plat::gi::DisplayList drawModelSpace(AcDbDatabase* db)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  plat::gi::Recorder recorder(options, {currentView(db)});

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
    if (entity->visibility() == AcDb::kVisible && layerShown(entity->layerId())) {
      try {
        recorder.draw(entity);
      } catch (...) {
        const std::string fault = "drawing " + objectName(entity) + ": " + exceptionText();
        entity->close();
        throw ObjectFault(fault);
      }
    }
    entity->close();
  }
  return recorder.displayList();
}

bool writeModelSpaceSvg(AcDbDatabase* db, const std::string& path, std::string& error)
{
  const plat::gi::DisplayList list = drawModelSpace(db);
  plat::gi::SvgOptions options;
  options.layerStyle = plat::gi::layerStyleFromDatabase;
  std::ostringstream picture;
  plat::gi::writeSvg(picture, list, options);
  const std::string text = picture.str();
  std::wstring why;
  if (!plat::writeFileReplacing(plat::fromUtf8(path), text.data(), text.size(), why)) {
    error = "cannot write '" + path + "': " + plat::toUtf8(why);
    return false;
  }
  return true;
}

}  // namespace cadhost
