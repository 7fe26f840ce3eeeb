#include "drawingpicture.h"

#include "drawingview.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"
#include "io/filereplace.h"
#include "win/codepage.h"

#include <cmath>
#include <sstream>

// The picture of model space and the writing of pictures.

namespace cadhost {

namespace {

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
    lookAt(spec, vport->target(), direction, vport->viewTwist(), vport->centerPoint());
    spec.pixelsPerUnit = kViewPixels / height;
    spec.heightPixels = static_cast<Adesk::UInt32>(kViewPixels);
    const double aspect = width > 0.0 && std::isfinite(width) ? width / height : 1.0;
    spec.widthPixels = pixelCount(kViewPixels * aspect);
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
  for (AcDbObjectId id : blockEntities(db->modelSpaceId()))
    drawEntity(recorder, id);
  return recorder.displayList();
}

bool writeDrawingSvg(AcDbDatabase* db, const std::string& path, const std::string& layout, std::string& error)
{
  plat::gi::DisplayList list;
  if (layout.empty())
    list = drawModelSpace(db);
  else if (!drawLayout(db, layout, list, error))
    return false;
  plat::gi::SvgOptions options;
  options.layerStyle = plat::gi::layerStyleFromDatabase;
  options.linetypeDashes = plat::gi::linetypeDashesFromDatabase;
  options.linetypeScale = db->ltscale();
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
