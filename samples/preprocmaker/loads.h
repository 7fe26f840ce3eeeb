#pragma once
// The pre-processor module's objects as the pre-processor sample makes them,
// for the makers that draw them: the load cases' and the design parameters'
// records in the dictionaries of "MARVEXON_DATA", and on the database's
// layer a segmented curve, a numbered tendon with its positions, a support
// line, the four free loads and a load-distribution area. Each entity keeps
// the sample's shape, given in metres from the place's origin.
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcDbDatabase;

namespace preprocsample {

// Where an entity stands: its sample coordinates (metres) times `unit`
// drawing units, moved by `origin`.
struct Place {
  AcGeVector3d origin;
  double unit = 1.0;
  AcGePoint3d at(double x, double y) const { return AcGePoint3d(x * unit, y * unit, 0) + origin; }
  double length(double metres) const { return metres * unit; }
};

// The parameters of the dead load ("LC1") and of a traffic load ("LC2").
bool addLoadCases(AcDbDatabase* db);
// Design parameters number 5 ("DP5"): the three flags and the values 1 to 26.
bool addDesignParameters(AcDbDatabase* db);

// A line up 3 m from (11, 9) and a quarter arc of 3 m on to (8, 15).
bool addSegmentedCurve(AcDbDatabase* db, const Place& place);
// The tendon `number` from (11, -6): 9 m up, a quarter arc of 3 m, 8 m to
// (0, 6), with a low, a free and a high point at 4, 9 and 15 m.
bool addTendon(AcDbDatabase* db, const Place& place, int number);
// A support line from (0, -9) to (11, -9), its low point running linearly
// from 0.1 to 0.25.
bool addSupportLine(AcDbDatabase* db, const Place& place);

// A single load of 2.5 at (-3, 0) (code 10, gravity).
bool addSingleLoad(AcDbDatabase* db, const Place& place);
// A line load of 5 from (-6, 0) up 4 m (code 11).
bool addLineLoad(AcDbDatabase* db, const Place& place);
// An area load over the square of 3 m at (-12, 0) with 1, 2, 3 and the
// derived fourth corner (code 13).
bool addAreaLoad(AcDbDatabase* db, const Place& place);
// A volume load of 5.0 at (x, y) with the increment 0.5 along the
// system's +Z (code 10).
bool addVolumeLoad(AcDbDatabase* db, const Place& place, double x = -20.0, double y = 0.0);
// A triangle (-12, -6), (-6, -6), (-6, -2) of group 2 and thickness 0.2
// affecting groups 1 and 3.
bool addLoadDistributionArea(AcDbDatabase* db, const Place& place);

}  // namespace preprocsample
