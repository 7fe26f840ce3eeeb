#pragma once
// The building drawing: one storey of a building per bay, bays side by side
// along x (the drawing at building size repeats the bay). Every module's
// objects stand in a region of the bay of their own, in metres (one drawing
// unit is one metre unless a family says otherwise for its detail):
//   plan      the storey plan: the axis grid, the slab with its holes and
//             edge modifiers, the carpets laid on it, level marks and
//             position symbols;
//   model     the structural model on the building-model axes: axes,
//             structural elements with supports, springs and loads,
//             associativity networks;
//   analysis  the analysis model on the same grid: finite elements and the
//             slab model;
//   loads     the pre-processor's loads, its tendon and the prestressed
//             beam;
//   detail    the reinforcement detail and the cross sections with their
//             reinforcement;
//   side      the alignment section, the macro dictionary and the base
//             module's objects.
// Each family of objects is added by a function of its own source file,
// once per bay; what is drawn once per drawing (styles, layouts, lists) it
// adds for bay 0 only.
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <map>
#include <string>

class AcDbDatabase;

namespace building {

// The x distance from one bay to the next.
constexpr double kBayPitch = 60.0;

// The grid of the storey plan, relative to a region's corner: axes 1 to 5
// at these x, axes A to D at these y.
constexpr double kGridX[] = {0.0, 6.0, 12.0, 18.0, 24.0};
constexpr double kGridY[] = {0.0, 6.0, 12.0, 18.0};
extern const wchar_t* const kGridXNames[5];
extern const wchar_t* const kGridYNames[4];

// A rectangle of a bay, relative to the bay's origin.
struct Region {
  double x0, y0, x1, y1;
};
constexpr Region kPlan{0.0, 0.0, 24.0, 18.0};
constexpr Region kModel{0.0, 30.0, 24.0, 48.0};
constexpr Region kAnalysis{0.0, 60.0, 24.0, 78.0};
constexpr Region kLoads{0.0, 90.0, 24.0, 108.0};
constexpr Region kDetail{0.0, -35.0, 24.0, -5.0};
constexpr Region kSide{32.0, -35.0, 56.0, 108.0};

struct Bay {
  int index = 0;
  // The bay's origin in the drawing.
  AcGeVector3d offset;
  // A point of a region of this bay, given relative to the region's corner.
  AcGePoint3d at(const Region& region, double x, double y, double z = 0.0) const;
  // The name under which this bay keeps an object for the families after
  // the one that made it ("2:A1" for "A1" in bay 2).
  std::wstring key(const wchar_t* name) const;
};

// The drawing being made and the objects its families keep for each other.
struct Drawing {
  AcDbDatabase* db = nullptr;
  std::map<std::wstring, AcDbObjectId> named;
  AcDbObjectId find(const Bay& bay, const wchar_t* name) const;
};

// A new sheet named `name` with a paper-space block of its own, its tab
// after those there are; its block (null when it could not be made).
AcDbObjectId addSheet(AcDbDatabase* db, const wchar_t* name);

// The families, in the order the maker calls them for each bay; each
// answers false (after a message on stderr) when it could not add its
// objects.
bool addAxesAndStructure(Drawing& drawing, const Bay& bay);  // model (and the plan's axis grid)
bool addAnalysisModel(Drawing& drawing, const Bay& bay);     // analysis: finite elements, slab model
bool addLoadsAndTendon(Drawing& drawing, const Bay& bay);    // loads: pre-processor, prestressing
bool addSlabAndCarpets(Drawing& drawing, const Bay& bay);    // plan, and the layout of lists
bool addReinforcement(Drawing& drawing, const Bay& bay);     // detail
bool addPlanSymbols(Drawing& drawing, const Bay& bay);       // plan symbols and the side region

// The sheets of the drawing, one per region of `bay` (the maker adds them
// for bay 0, once per drawing, after every bay); false (after a message on
// stderr) when one could not be made.
bool addSheets(Drawing& drawing, const Bay& bay);

}  // namespace building
