/*
 * Converts points and vectors between the working drawing's UCS, world coordinates and the object
 * coordinate system of a normal, and answers questions about units and the current viewport. A
 * conversion first builds a Frame, an origin with three axes, then goes through toWorld() or
 * fromWorld(). UCS to ECS and back pass through world coordinates in two steps. The conversions
 * return false and leave the output alone when a pointer is null, the normal has no length or a
 * needed working database is missing.
 */
#include "db/dbucs.h"

#include "db/dbdatabase.h"
#include "db/dbhostapp.h"
#include "db/dblayout.h"
#include "db/dbsymtb.h"
#include "db/dbviewport.h"
#include "ge/gemat3d.h"
#include "objectstate.h"

#include <cmath>
#include <cstring>

namespace {

// The axes have unit length. fromWorld() undoes toWorld() by dot products alone, which also relies
// on them being perpendicular.
struct Frame {
  AcGePoint3d origin;
  AcGeVector3d x, y, z;
};

// The working drawing's UCS. Drawables convert points one by one: the
// frame of the axes asked for last is kept, and made again only when the
// axes differ in any bit.
bool workingUcs(Frame& frame)
{
  const AcDbDatabase* db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr)
    return false;
  struct Axes {
    AcGeVector3d x, y;
  };
  // Kept per thread, so threads share no cache and need no lock. The key is the axes and not the
  // database: two drawings with equal axes can use the same entry.
  thread_local bool made = false;
  thread_local Axes madeFrom;
  thread_local AcGeVector3d x, y, z;
  const Axes axes{db->ucsxdir(), db->ucsydir()};
  if (!made || std::memcmp(&axes, &madeFrom, sizeof axes) != 0) {
    x = axes.x.normal();
    y = axes.y.normal();
    z = x.crossProduct(y).normal();
    madeFrom = axes;
    made = true;
  }
  // Read afresh on each call because the origin is not part of the cache key; moving the UCS
  // without turning it must still take effect.
  frame.origin = db->ucsorg();
  frame.x = x;
  frame.y = y;
  frame.z = z;
  return true;
}

// The object coordinate system of a normal: origin at the world origin,
// x axis by the arbitrary-axis rule.
bool ecsFrame(const double* normal, Frame& frame)
{
  if (normal == nullptr)
    return false;
  AcGeVector3d n(normal[0], normal[1], normal[2]);
  if (n.isZeroLength())
    return false;
  // The limit below is meant for a unit normal, so the length has to go first.
  n.normalize();
  const double limit = 1.0 / 64.0;
  // Near the world Z axis a cross product with Z would almost vanish, so Y is used there. Normal
  // (0,0,1) gives x (1,0,0) and y (0,1,0), the world axes; normal (1,0,0) takes the other branch
  // and gives x (0,1,0) and y (0,0,1).
  const AcGeVector3d ax = (std::fabs(n.x) < limit && std::fabs(n.y) < limit)
                              ? AcGeVector3d::kYAxis.crossProduct(n)
                              : AcGeVector3d::kZAxis.crossProduct(n);
  frame.origin = AcGePoint3d::kOrigin;
  frame.x = ax.normal();
  frame.y = n.crossProduct(frame.x).normal();
  frame.z = n;
  return true;
}

void toWorld(const Frame& f, const double* from, double* to, bool vec)
{
  // With origin (10,0,0), x (0,1,0) and y (-1,0,0), the point (2,3,0) becomes (7,2,0); as a vector
  // it skips the origin and becomes (-3,2,0). The sum is complete before the output is written, so
  // from and to may be the same array.
  AcGeVector3d v = f.x * from[0] + f.y * from[1] + f.z * from[2];
  if (!vec)
    v += f.origin.asVector();
  to[0] = v.x;
  to[1] = v.y;
  to[2] = v.z;
}

void fromWorld(const Frame& f, const double* from, double* to, bool vec)
{
  AcGeVector3d d(from[0], from[1], from[2]);
  if (!vec)
    d -= f.origin.asVector();
  const double x = d.dotProduct(f.x);
  const double y = d.dotProduct(f.y);
  const double z = d.dotProduct(f.z);
  to[0] = x;
  to[1] = y;
  to[2] = z;
}

// The length of one unit in metres.
double metres(AcDb::UnitsValue unit)
{
  switch (unit) {
  case AcDb::kUnitsInches: return 0.0254;
  case AcDb::kUnitsFeet: return 0.3048;
  case AcDb::kUnitsMiles: return 1609.344;
  case AcDb::kUnitsMillimeters: return 0.001;
  case AcDb::kUnitsCentimeters: return 0.01;
  case AcDb::kUnitsMeters: return 1.0;
  case AcDb::kUnitsKilometers: return 1000.0;
  case AcDb::kUnitsMicroinches: return 0.0254e-6;
  case AcDb::kUnitsMils: return 0.0254e-3;
  case AcDb::kUnitsYards: return 0.9144;
  case AcDb::kUnitsAngstroms: return 1e-10;
  case AcDb::kUnitsNanometers: return 1e-9;
  case AcDb::kUnitsMicrons: return 1e-6;
  case AcDb::kUnitsDecimeters: return 0.1;
  case AcDb::kUnitsDekameters: return 10.0;
  case AcDb::kUnitsHectometers: return 100.0;
  case AcDb::kUnitsGigameters: return 1e9;
  case AcDb::kUnitsAstronomical: return 1.495978707e11;
  case AcDb::kUnitsLightYears: return 9.4607304725808e15;
  case AcDb::kUnitsParsecs: return 3.0856775814913673e16;
  // Slightly longer than the foot above: about 0.3048006 against 0.3048.
  case AcDb::kUnitsUSSurveyFeet: return 1200.0 / 3937.0;
  default: return 0.0;
  }
}

// The number the host gives a sheet's own viewport, its view of the sheet.
constexpr int kSheetViewport = 1;

// The current viewport of a sheet: its own viewport, else the first
// viewport it holds; null when it holds none.
AcDbObjectId sheetViewport(AcDbObjectId block)
{
  const auto* record = AcDbBlockTableRecord::cast(plat::db::peek(block));
  if (record == nullptr)
    return AcDbObjectId::kNull;
  AcDbObjectId first;
  for (const AcDbObjectId& id : record->entityIds()) {
    if (id.isErased())
      continue;
    const auto* viewport = AcDbViewport::cast(plat::db::peek(id));
    if (viewport == nullptr)
      continue;
    // The sheet's own viewport wins wherever it stands in the block, so the search goes on after a
    // first candidate is found.
    if (viewport->number() == kSheetViewport)
      return id;
    if (first.isNull())
      first = id;
  }
  return first;
}

}  // namespace

bool acdbUcs2Wcs(const double* from, double* to, bool vec)
{
  Frame ucs;
  if (from == nullptr || to == nullptr || !workingUcs(ucs))
    return false;
  toWorld(ucs, from, to, vec);
  return true;
}

bool acdbWcs2Ucs(const double* from, double* to, bool vec)
{
  Frame ucs;
  if (from == nullptr || to == nullptr || !workingUcs(ucs))
    return false;
  fromWorld(ucs, from, to, vec);
  return true;
}

bool acdbWcs2Ecs(const double* from, double* to, const double* normal, bool vec)
{
  Frame ecs;
  if (from == nullptr || to == nullptr || !ecsFrame(normal, ecs))
    return false;
  fromWorld(ecs, from, to, vec);
  return true;
}

bool acdbEcs2Wcs(const double* from, double* to, const double* normal, bool vec)
{
  Frame ecs;
  if (from == nullptr || to == nullptr || !ecsFrame(normal, ecs))
    return false;
  toWorld(ecs, from, to, vec);
  return true;
}

bool acdbUcs2Ecs(const double* from, double* to, const double* normal, bool vec)
{
  double world[3];
  // If the first step fails, the && keeps the unfilled world array from being read. A null output
  // pointer is caught by the second step.
  return acdbUcs2Wcs(from, world, vec) && acdbWcs2Ecs(world, to, normal, vec);
}

bool acdbEcs2Ucs(const double* from, double* to, const double* normal, bool vec)
{
  double world[3];
  return acdbEcs2Wcs(from, world, normal, vec) && acdbWcs2Ucs(world, to, vec);
}

bool acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* db)
{
  // A null db means the working database. The cached frame is not used, as it follows the working
  // drawing and db may be another one.
  if (db == nullptr)
    db = acdbHostApplicationServices()->workingDatabase();
  if (db == nullptr)
    return false;
  const AcGeVector3d x = db->ucsxdir().normal();
  const AcGeVector3d y = db->ucsydir().normal();
  mat.setCoordSystem(db->ucsorg(), x, y, x.crossProduct(y).normal());
  return true;
}

Acad::ErrorStatus acdbGetUnitsConversion(AcDb::UnitsValue from, AcDb::UnitsValue to, double& conversionFactor)
{
  if (from < AcDb::kUnitsUndefined || from > AcDb::kUnitsMax || to < AcDb::kUnitsUndefined || to > AcDb::kUnitsMax)
    return Acad::eInvalidInput;
  // An undefined unit on either side means no scaling, not an error.
  if (from == AcDb::kUnitsUndefined || to == AcDb::kUnitsUndefined || from == to) {
    conversionFactor = 1.0;
    return Acad::eOk;
  }
  // Inches to millimetres: 0.0254 / 0.001 = 25.4. Multiply a length in the from unit by the factor
  // to get the to unit.
  conversionFactor = metres(from) / metres(to);
  return Acad::eOk;
}

AcDbObjectId acdbGetCurVportId(AcDbDatabase* db)
{
  if (db == nullptr)
    return AcDbObjectId::kNull;
  // In tile mode the database knows its active viewport; otherwise it is looked up in the active
  // layout's block, or in paper space when no layout is active.
  if (db->tilemode())
    return db->activeViewportId();
  AcDbLayoutManager layouts;
  AcDbObjectId sheet = layouts.getActiveLayoutBTRId(db);
  if (sheet.isNull())
    sheet = db->paperSpaceId();
  return sheetViewport(sheet);
}
