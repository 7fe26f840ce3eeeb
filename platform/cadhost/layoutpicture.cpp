#include "drawingpicture.h"

#include "drawingview.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbopen.h"
#include "db/dbviewport.h"
#include "gi/gidraw.h"
#include "gi/giviewport.h"
#include "win/codepage.h"

#include <algorithm>
#include <cmath>
#include <utility>

// The picture of a layout: its sheet with the views of model space its
// viewports show (see drawingpicture.h).

namespace cadhost {

namespace {

// The number the host gives a layout's own viewport, the sheet's view.
constexpr int kSheetViewport = 1;

// A viewport of the sheet that shows model space.
struct ModelWindow {
  AcDbObjectId id;
  AcGePoint3d centre;  // of its rectangle on the sheet
  double width = 0.0;
  double height = 0.0;
  double scale = 0.0;  // sheet units per drawing unit
  int number = -1;     // the host's number; -1 none yet
  plat::gi::ViewportSpec spec;
};

bool isFinite(const AcGePoint3d& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }
bool isFinite(const AcGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A viewport read with an endless or undefined rectangle has none on the sheet.
bool hasRectangle(const AcDbViewport* vp)
{
  const AcGePoint3d c = vp->centerPoint();
  const double w = vp->width() / 2.0, h = vp->height() / 2.0;
  return std::isfinite(c.x + w) && std::isfinite(c.x - w) && std::isfinite(c.y + h) && std::isfinite(c.y - h);
}

// Whether the view `spec` looks at is one the recorder can draw: every part
// of it finite, its axes not squashed to nothing by an endless direction.
bool isUsableView(const plat::gi::ViewportSpec& spec)
{
  return isFinite(spec.target) && isFinite(spec.camera) && isFinite(spec.up) && !spec.up.isZeroLength() &&
         !(spec.camera - spec.target).isZeroLength();
}

// The viewports of the sheet: the sheet's own (if any) and those that show
// model space (on, with a usable view).
void findViewports(const std::vector<AcDbObjectId>& sheet, AcDbObjectId& own, std::vector<ModelWindow>& windows)
{
  for (AcDbObjectId id : sheet) {
    AcDbViewport* vp = nullptr;
    if (acdbOpenObject(vp, id, AcDb::kForRead) != Acad::eOk)
      continue;
    if (vp->number() == kSheetViewport) {
      own = id;
    } else if (vp->isOn() && vp->width() > 0.0 && vp->height() > 0.0 && hasRectangle(vp) &&
               vp->viewHeight() > 0.0 && std::isfinite(vp->viewHeight()) && std::isfinite(vp->customScale()) &&
               vp->customScale() > 0.0) {
      ModelWindow w;
      w.id = id;
      w.centre = vp->centerPoint();
      w.width = vp->width();
      w.height = vp->height();
      w.scale = vp->customScale();
      w.spec.objectId = id;
      w.number = vp->number();
      lookAt(w.spec, vp->viewTarget(), vp->viewDirection(), vp->twistAngle(), vp->viewCenter());
      AcDbObjectIdArray frozen;
      vp->getFrozenLayerList(frozen);
      w.spec.hiddenLayers.assign(frozen.begin(), frozen.end());
      if (isUsableView(w.spec))
        windows.push_back(w);
    }
    vp->close();
  }
  // Viewports the host has not numbered yet take the next free numbers.
  int last = kSheetViewport;
  for (const ModelWindow& w : windows)
    last = std::max(last, w.number);
  for (ModelWindow& w : windows)
    w.spec.number = static_cast<Adesk::ULongPtr>(w.number >= 0 ? w.number : ++last);
}

// The view of the sheet: its own viewport's rectangle, else the box round
// the other viewports; kViewPixels high.
plat::gi::ViewportSpec sheetView(AcDbObjectId own, const std::vector<ModelWindow>& windows)
{
  plat::gi::ViewportSpec spec;
  spec.number = kSheetViewport;
  spec.objectId = own;
  double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;
  bool any = false;
  auto add = [&](const AcGePoint3d& c, double w, double h) {
    minX = any ? std::min(minX, c.x - w / 2) : c.x - w / 2;
    maxX = any ? std::max(maxX, c.x + w / 2) : c.x + w / 2;
    minY = any ? std::min(minY, c.y - h / 2) : c.y - h / 2;
    maxY = any ? std::max(maxY, c.y + h / 2) : c.y + h / 2;
    any = true;
  };
  AcDbViewport* vp = nullptr;
  if (!own.isNull() && acdbOpenObject(vp, own, AcDb::kForRead) == Acad::eOk) {
    if (vp->width() > 0.0 && vp->height() > 0.0 && hasRectangle(vp))
      add(vp->centerPoint(), vp->width(), vp->height());
    vp->close();
  }
  if (!any)
    for (const ModelWindow& w : windows)
      add(w.centre, w.width, w.height);
  if (!any || maxY <= minY || !std::isfinite(maxX - minX) || !std::isfinite(maxY - minY))
    return spec;
  spec.target = AcGePoint3d((minX + maxX) / 2, (minY + maxY) / 2, 0.0);
  spec.camera = spec.target + AcGeVector3d::kZAxis;
  spec.pixelsPerUnit = kViewPixels / (maxY - minY);
  spec.heightPixels = static_cast<Adesk::UInt32>(kViewPixels);
  spec.widthPixels = pixelCount(kViewPixels * (maxX - minX) / (maxY - minY));
  return spec;
}

// Whether every coordinate of a drawn entry is finite.
struct FiniteEntry {
  static bool of(const AcGePoint3d& p) { return isFinite(p); }
  static bool of(const AcGeVector3d& v) { return isFinite(v); }
  static bool of(const std::vector<AcGePoint3d>& points)
  {
    return std::all_of(points.begin(), points.end(), [](const AcGePoint3d& p) { return isFinite(p); });
  }
  bool operator()(const plat::gi::Polyline& p) const { return of(p.points); }
  bool operator()(const plat::gi::Arc& a) const { return of(a.center) && of(a.major) && of(a.minor); }
  bool operator()(const plat::gi::Text& t) const { return of(t.position) && of(t.xAxis) && of(t.yAxis); }
  bool operator()(const plat::gi::Points& p) const { return of(p.points); }
  bool operator()(const plat::gi::Mesh& m) const { return of(m.vertices); }
  bool operator()(const plat::gi::Shell& s) const { return of(s.vertices); }
  bool operator()(const plat::gi::InfiniteLine& l) const { return of(l.base) && of(l.direction); }
  bool operator()(const plat::gi::Image& i) const { return of(i.position) && of(i.u) && of(i.v); }
  bool operator()(const plat::gi::ClipBegin& c) const { return of(c.boundary); }
  bool operator()(const plat::gi::ClipEnd&) const { return true; }
};

// Appends what a recorder drew for all viewports and for viewport `index`,
// carried by `toSheet`, as entries for all viewports; entries on `hidden`
// layers are left out.
void appendView(plat::gi::DisplayList& out, const plat::gi::DisplayList& drawn, int index,
                const AcGeMatrix3d& toSheet, const std::vector<AcDbObjectId>& hidden)
{
  for (const plat::gi::DisplayEntry& e : drawn) {
    if (e.viewport >= 0 && e.viewport != index)
      continue;
    const bool clip = std::holds_alternative<plat::gi::ClipBegin>(e.primitive) ||
                      std::holds_alternative<plat::gi::ClipEnd>(e.primitive);
    if (!clip && std::find(hidden.begin(), hidden.end(), e.traits.layer) != hidden.end())
      continue;
    out.push_back(e);
    out.back().viewport = -1;
    plat::gi::transformBy(out.back(), toSheet);
  }
}

// The names of the drawing's layouts, for messages.
std::string layoutNames(AcDbDatabase* db)
{
  std::string names;
  AcDbDictionary* dict = nullptr;
  if (db->getLayoutDictionary(dict, AcDb::kForRead) != Acad::eOk)
    return names;
  AcDbDictionaryIterator* it = dict->newIterator();
  for (; it != nullptr && !it->done(); it->next())
    names += (names.empty() ? "" : ", ") + plat::toUtf8(it->name());
  delete it;
  dict->close();
  return names;
}

}  // namespace

bool drawLayout(AcDbDatabase* db, const std::string& name, plat::gi::DisplayList& list, std::string& error)
{
  AcDbLayoutManager layouts;
  AcDbLayout* layout = nullptr;
  if (layouts.getLayoutNamed(plat::fromUtf8(name).c_str(), layout, AcDb::kForRead, db) != Acad::eOk) {
    error = "no layout named '" + name + "' (the drawing has: " + layoutNames(db) + ")";
    return false;
  }
  const bool model = layout->modelType();
  const AcDbObjectId block = layout->getBlockTableRecordId();
  const AcDbObjectId layoutId = layout->objectId();
  layout->close();
  if (model) {
    list = drawModelSpace(db);
    return true;
  }
  const ShownLayout shown(db, false, layoutId);

  const std::vector<AcDbObjectId> sheet = blockEntities(block);
  AcDbObjectId own;
  std::vector<ModelWindow> windows;
  findViewports(sheet, own, windows);
  const plat::gi::ViewportSpec sheetSpec = sheetView(own, windows);
  // A scale too large for the sheet's pixels leaves the window without a view.
  windows.erase(std::remove_if(windows.begin(), windows.end(),
                               [&](const ModelWindow& w) {
                                 return !std::isfinite(sheetSpec.pixelsPerUnit * w.scale) ||
                                        !std::isfinite(w.width * sheetSpec.pixelsPerUnit) ||
                                        !std::isfinite(w.height * sheetSpec.pixelsPerUnit);
                               }),
                windows.end());

  // Model space once, for every window: a world draw serves them all, a
  // viewport draw is made for each.
  plat::gi::RecorderOptions options;
  options.database = db;
  options.keepTextStyles = true;
  std::vector<plat::gi::ViewportSpec> specs;
  for (ModelWindow& w : windows) {
    w.spec.pixelsPerUnit = sheetSpec.pixelsPerUnit * w.scale;
    w.spec.widthPixels = pixelCount(w.width * sheetSpec.pixelsPerUnit);
    w.spec.heightPixels = pixelCount(w.height * sheetSpec.pixelsPerUnit);
    specs.push_back(w.spec);
  }
  plat::gi::Recorder modelRecorder(options, specs);
  if (!windows.empty())
    for (AcDbObjectId id : blockEntities(db->modelSpaceId()))
      drawEntity(modelRecorder, id);

  plat::gi::Recorder sheetRecorder(options, {sheetSpec});
  list.clear();
  for (AcDbObjectId id : sheet) {
    if (id == own)
      continue;
    sheetRecorder.clear();
    if (!drawEntity(sheetRecorder, id))
      continue;
    appendView(list, sheetRecorder.displayList(), 0, AcGeMatrix3d::kIdentity, {});
    const auto w = std::find_if(windows.begin(), windows.end(), [id](const ModelWindow& m) { return m.id == id; });
    if (w == windows.end())
      continue;
    const int index = static_cast<int>(w - windows.begin());
    // Model space onto the sheet: the view's eye system, scaled, its middle
    // at the middle of the rectangle.
    AcGeMatrix3d worldToEye;
    modelRecorder.viewportDraw(static_cast<std::size_t>(index)).viewport().getWorldToEyeTransform(worldToEye);
    const AcGeMatrix3d toSheet =
        AcGeMatrix3d::translation(w->centre.asVector()) * AcGeMatrix3d::scaling(w->scale) * worldToEye;
    const double hw = w->width / 2, hh = w->height / 2;
    plat::gi::ClipBegin rectangle;
    for (const auto& [x, y] : {std::pair(-hw, -hh), std::pair(hw, -hh), std::pair(hw, hh), std::pair(-hw, hh)})
      rectangle.boundary.push_back(w->centre + AcGeVector3d(x, y, 0.0));
    plat::gi::DisplayList view;
    appendView(view, modelRecorder.displayList(), index, toSheet, w->spec.hiddenLayers);
    // A view that carries model space beyond the doubles shows nothing.
    if (!std::all_of(view.begin(), view.end(),
                     [](const plat::gi::DisplayEntry& e) { return std::visit(FiniteEntry{}, e.primitive); }))
      continue;
    list.push_back(plat::gi::DisplayEntry{rectangle, plat::gi::Traits(), -1, id});
    list.insert(list.end(), view.begin(), view.end());
    list.push_back(plat::gi::DisplayEntry{plat::gi::ClipEnd{}, plat::gi::Traits(), -1, id});
  }
  return true;
}

}  // namespace cadhost
