// The sheets of the building drawing: for bay 0, one sheet per region of
// the bay (two for the plan), as a user reads the drawing. Each sheet
// (paper in millimetres) holds viewports onto its region, in columns side
// by side and one under the other in a column, each at a scale where the
// region's texts are read on paper; the default sheet "Layout1" becomes the
// sheet of the plan.
#include "building.h"

#include "db/dbdatabase.h"
#include "db/dbdict.h"
#include "db/dblayout.h"
#include "db/dbopen.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace building {

namespace {

// A window of a region (relative to the region's corner, in metres) shown
// at 1:scale, in a column of the sheet.
struct Window {
  double x0, y0, x1, y1;
  double scale;
  int column = 0;
};

struct Sheet {
  const wchar_t* name;
  const Region* region;
  std::vector<Window> windows;  // each column's from the top of the sheet down
};

// The space between two viewports and round them, in millimetres.
constexpr double kGap = 10.0;

bool failed(const char* what, const wchar_t* sheet)
{
  std::fprintf(stderr, "sheets: %s of the sheet %ls could not be made\n", what, sheet);
  return false;
}

// The default sheet renamed; its block.
AcDbObjectId renameDefaultSheet(AcDbDatabase* db, const wchar_t* name)
{
  AcDbDictionary* layouts = nullptr;
  if (db->getLayoutDictionary(layouts, AcDb::kForWrite) != Acad::eOk || !layouts) return AcDbObjectId::kNull;
  AcDbObject* found = nullptr;
  AcDbObjectId block;
  if (layouts->getAt(L"Layout1", found, AcDb::kForWrite) == Acad::eOk) {
    if (auto* layout = AcDbLayout::cast(found); layout && layout->setLayoutName(name) == Acad::eOk &&
                                                 layouts->setName(L"Layout1", name))
      block = layout->getBlockTableRecordId();
    found->close();
  }
  layouts->close();
  return block;
}

// The width of a window on paper, in millimetres.
double paperWidth(const Window& w)
{
  return (w.x1 - w.x0) * 1000.0 / w.scale;
}

// The viewports of `sheet` on its block: the columns side by side, each
// column's windows centred one under the other.
bool addViewports(AcDbObjectId block, const Sheet& sheet, const Bay& bay)
{
  AcDbBlockTableRecord* record = nullptr;
  if (acdbOpenObject(record, block, AcDb::kForWrite) != Acad::eOk || !record) return false;
  std::vector<double> widths, tops;
  for (const Window& w : sheet.windows) {
    if (static_cast<int>(widths.size()) <= w.column) widths.resize(w.column + 1, 0.0), tops.resize(w.column + 1, 0.0);
    widths[w.column] = std::max(widths[w.column], paperWidth(w));
  }
  bool ok = true;
  for (const Window& w : sheet.windows) {
    double left = kGap;
    for (int c = 0; c < w.column; ++c)
      left += widths[c] + kGap;
    const double perMetre = 1000.0 / w.scale;
    const double height = (w.y1 - w.y0) * perMetre;
    double& top = tops[w.column];
    const AcGePoint3d middle = bay.at(*sheet.region, (w.x0 + w.x1) / 2, (w.y0 + w.y1) / 2);
    auto* viewport = new AcDbViewport();
    viewport->setDatabaseDefaults(record->database());
    viewport->setCenterPoint(AcGePoint3d(left + widths[w.column] / 2, top - kGap - height / 2, 0.0));
    viewport->setWidth(paperWidth(w));
    viewport->setHeight(height);
    viewport->setViewCenter(AcGePoint2d(middle.x, middle.y));
    viewport->setCustomScale(perMetre);
    viewport->setOn();
    AcDbObjectId id;
    if (record->appendAcDbEntity(id, viewport) != Acad::eOk) {
      delete viewport;
      ok = false;
      break;
    }
    viewport->close();
    top -= kGap + height;
  }
  record->close();
  return ok;
}

// The sheets, the plan's first: every text of its region at least half a
// percent of the sheet's width, none over another. The carpets' and the
// reinforcement areas' labels and the position symbols' texts keep their
// size on paper while the geometry follows the scale: the plan's panels
// between axes A and C (the reinforcement areas' units with the smallest
// texts, so the narrowest sheet) in two halves at 1:100, one under the
// other; the row of level marks and position symbols between C and D at
// 1:50, where their texts stand apart. The reinforcement detail's and the
// alignment section's labels stand apart at 1:50, the scale the drawing's
// texts are made for (on a sheet at another scale they take its size); the
// detail's smallest texts keep their size in the model and take a window
// at most 25 m wide: two halves, one under the other. The side region,
// long and narrow, stands in two halves side by side.
const std::vector<Sheet>& sheets()
{
  static const std::vector<Sheet> all = {
      {L"Plan", &kPlan, {{-3.5, -0.5, 12.0, 12.0, 100.0}, {12.0, -0.5, 27.5, 12.0, 100.0}}},
      {L"Plan symbols", &kPlan, {{-3.5, 12.0, 30.0, 24.0, 50.0}}},
      {L"Structural model", &kModel, {{-2.5, -2.5, 25.5, 20.0, 100.0}}},
      {L"Analysis", &kAnalysis, {{-0.5, -0.5, 24.5, 19.0, 100.0}}},
      {L"Loads", &kLoads, {{-0.5, -0.5, 25.0, 18.5, 100.0}}},
      {L"Detail", &kDetail, {{-0.5, 0.5, 13.5, 33.0, 50.0}, {13.5, 0.5, 27.5, 33.0, 50.0}}},
      {L"Side", &kSide, {{-0.5, -0.5, 24.0, 44.5, 50.0, 0}, {-0.5, 44.5, 24.0, 89.0, 50.0, 1}}},
  };
  return all;
}

}  // namespace

bool addSheets(Drawing& drawing, const Bay& bay)
{
  for (const Sheet& sheet : sheets()) {
    const bool first = &sheet == &sheets().front();
    const AcDbObjectId block = first ? renameDefaultSheet(drawing.db, sheet.name) : addSheet(drawing.db, sheet.name);
    if (block.isNull()) return failed("the layout", sheet.name);
    if (!addViewports(block, sheet, bay)) return failed("the viewports", sheet.name);
  }
  return true;
}

}  // namespace building
