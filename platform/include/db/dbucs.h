#pragma once
#include "acadstrc.h"
#include "db/dbdefs.h"
#include "db/dbid.h"

class AcDbDatabase;
class AcGeMatrix3d;

// Coordinate conversions with the user coordinate system of the working
// database's header (the host has no editor with a UCS of its own) and the
// object coordinate system of a normal (the arbitrary-axis rule). Points
// and vectors are three doubles; vec true converts a displacement. Input
// and output may be the same array. False when there is no working
// database or the normal is zero.
bool acdbUcs2Wcs(const double* from, double* to, bool vec);
bool acdbWcs2Ucs(const double* from, double* to, bool vec);
bool acdbUcs2Ecs(const double* from, double* to, const double* normal, bool vec);
bool acdbEcs2Ucs(const double* from, double* to, const double* normal, bool vec);
bool acdbWcs2Ecs(const double* from, double* to, const double* normal, bool vec);
bool acdbEcs2Wcs(const double* from, double* to, const double* normal, bool vec);
// The matrix from UCS to WCS of db (the working database when null).
bool acdbUcsMatrix(AcGeMatrix3d& mat, AcDbDatabase* db = nullptr);

// The factor that converts lengths in unit `from` to unit `to`. An
// undefined unit converts with 1.
Acad::ErrorStatus acdbGetUnitsConversion(AcDb::UnitsValue from, AcDb::UnitsValue to, double& conversionFactor);

// The current viewport of db: in model space (tile mode on) its "*ACTIVE"
// viewport record; on a sheet a viewport entity of the active sheet: the
// sheet's own (numbered 1), else its first viewport; null when the sheet
// has none.
AcDbObjectId acdbGetCurVportId(AcDbDatabase* db);
