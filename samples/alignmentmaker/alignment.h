#pragma once
// The objects of the alignment-sections module along one axis: the
// standard cross sections "0001" and "0002" in "STCS" of "TEKORALV", the
// axis (a line), a region naming "0001" on it, a cross section from "0001"
// that stands upright on the axis with its flat copy beside it and the
// height labels it names as its level marks, and below the axis its
// gradient band (with a crest and a sag) and its cross-fall band. Where
// they stand and how long the axis is comes from the layout; its defaults
// are the alignment sample's drawing.
#include "db/dbid.h"
#include "ge/gevec3d.h"

class AcDbDatabase;
class KRV_CV164StCrSect;

namespace alignment {

struct Layout {
  // Added to every point.
  AcGeVector3d offset;
  // The stations of the bands, their heights above 100 m and their
  // rounding radii, and the axis and its region, are the sample's times
  // this factor.
  double lengthFactor = 1.0;
  // Above the axis: the flat copy of the cross section, its height labels.
  double copyY = 40.0;
  double labelY = 60.0;
  double labelHeight = 0.35;
  // The side label's distance from the cross section's middle (its start;
  // the ground label starts at the middle).
  double sideLabelX = -3.5;
  // Below the axis: where the gradient and the cross-fall band start.
  double gradY = -120.0;
  double qnbY = -260.0;
  // How many times higher the cross falls are drawn than they are.
  double qnbSuperelevation = 2.0;
  // The bands' texts in paper millimetres; 0 keeps the bands' own size.
  double bandTextMM = 0.0;
  // The bands' names, drawn left of their first station.
  const wchar_t* gradName = L"Gradiente Achse 1";
  const wchar_t* qnbName = L"Querneigung Achse 1";
};

// What the objects were made as, for the callers that link to them.
struct Made {
  AcDbObjectId axis;
  AcDbObjectId region;
  AcDbObjectId crossSection;
  AcDbObjectId grad;
  AcDbObjectId qnb;
};

// The standard cross sections, once per drawing. The first one is handed
// back open for write: the caller passes it to addCrossSection and closes
// it. It carries the drawing's station options: no hectometres and, when
// asked for, leading zeros (an option of the open drawing only: it is not
// filed, so a drawing read back shows stations without them).
bool addSections(AcDbDatabase* db, KRV_CV164StCrSect*& first, bool leadingZeros = true);
// The axis and what stands on it, from the open standard cross section.
bool addCrossSection(AcDbDatabase* db, KRV_CV164StCrSect* standard, const Layout& layout, Made* made = nullptr);
// The entry `name` of the dictionary `owner`, made when missing.
AcDbObjectId subDictionary(AcDbObjectId owner, const wchar_t* name);

}  // namespace alignment
