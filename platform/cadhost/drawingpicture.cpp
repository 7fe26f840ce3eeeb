#include "drawingpicture.h"

#include "drawingview.h"

#include "db/dbdatabase.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "gi/girecorder.h"
#include "gi/svgwriter.h"
#include "win/codepage.h"
#include "win/filereplace.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include <unistd.h>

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

// The entries of one entity held at most before they are handed on.
constexpr std::size_t kEntriesHandedOn = 4096;

// The line telling what a picture left out; empty where it left out nothing.
std::string leftOutLine(const plat::gi::SvgLeftOut& leftOut)
{
  if (leftOut.primitives == 0)
    return std::string();
  std::string line = std::to_string(leftOut.primitives) + (leftOut.primitives == 1 ? " primitive" : " primitives");
  if (leftOut.drawables > 0 && !leftOut.first.isNull()) {
    ACHAR handle[32] = {};
    leftOut.first.handle().getIntoAsciiBuffer(handle);
    line += " of " + std::to_string(leftOut.drawables) + (leftOut.drawables == 1 ? " object" : " objects") +
            " (the first drawn by " + plat::toUtf8(handle) + ")";
  }
  return line + " left out of the picture: their places or sizes are not finite or too far from the origin to be shown";
}

}  // namespace

void drawModelSpace(AcDbDatabase* db, const DrawnEntries& drawn)
{
  plat::gi::RecorderOptions options;
  options.database = db;
  options.keepTextStyles = true;
  plat::gi::Recorder recorder(options, {currentView(db)});
  // An entity of a great many primitives is handed on a run at a time.
  recorder.handOn(kEntriesHandedOn, [&drawn](const plat::gi::DisplayList& run) { drawn(run, false); });
  const ShownLayout shown(db, true);
  for (AcDbObjectId id : blockEntities(db->modelSpaceId())) {
    drawEntity(recorder, id);
    drawn(recorder.displayList(), true);
    recorder.clear();
  }
}

plat::gi::DisplayList drawModelSpace(AcDbDatabase* db)
{
  plat::gi::DisplayList list;
  drawModelSpace(db, [&list](const plat::gi::DisplayList& entries, bool) {
    list.insert(list.end(), entries.begin(), entries.end());
  });
  return list;
}

bool writeDrawingSvg(AcDbDatabase* db, const std::string& path, const std::string& layout, std::string& error,
                     std::string& warning)
{
  warning.clear();
  plat::gi::SvgOptions options;
  options.layerStyle = plat::gi::layerStyleFromDatabase;
  options.linetypeDashes = plat::gi::linetypeDashesFromDatabase;
  options.linetypeScale = db->ltscale();
  // Model space goes into the picture entity by entity as it is drawn.
  plat::gi::SvgStream picture(options);
  if (layout.empty()) {
    drawModelSpace(db, [&picture](const plat::gi::DisplayList& entries, bool) { picture.add(entries); });
  } else {
    plat::gi::DisplayList list;
    if (!drawLayout(db, layout, list, error))
      return false;
    picture.add(list);
  }
  std::wstring why, said;
  const bool written = plat::writeFileReplacing(
      plat::fromUtf8KeepingBytes(path),
      [&picture](int fd, std::wstring& failure) {
        int fault = 0;
        const bool done = picture.finish([fd, &fault](const char* data, std::size_t size) {
          while (size > 0) {
            const ssize_t n = ::write(fd, data, size);
            if (n < 0 && errno == EINTR)
              continue;
            if (n <= 0) {
              fault = n < 0 ? errno : EIO;
              return false;
            }
            data += n;
            size -= static_cast<std::size_t>(n);
          }
          return true;
        });
        if (!done)
          failure = L"cannot write the file: " + plat::fromUtf8(std::strerror(fault != 0 ? fault : errno != 0 ? errno : EIO));
        return done;
      },
      why, said);
  if (!written) {
    error = "cannot write '" + path + "': " + plat::toUtf8(why);
    return false;
  }
  if (!said.empty())
    warning = path + ": " + plat::toUtf8(said);
  if (const std::string line = leftOutLine(picture.leftOut()); !line.empty())
    warning += (warning.empty() ? "" : "\n") + path + ": " + line;
  return true;
}

}  // namespace cadhost
