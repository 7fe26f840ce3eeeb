#pragma once
#include "db/cmcolor.h"
#include "db/dbdatabase.h"

#include <optional>
#include <string>

// The header values a drawing file carries, each present or not: files of
// other programs may leave any of them out.
namespace plat::io {

struct HeaderValues {
  std::optional<bool> tilemode;
  std::optional<Adesk::Int16> insunits, luprec, lunits, aunits, auprec, measurement, celweight, proxygraphics;
  std::optional<std::wstring> cannoscale;
  // Records by id (binary) or by name (DXF).
  std::optional<AcDbObjectId> clayer, celtype, cmaterial, textstyle, dimstyle;
  std::optional<std::wstring> clayerName, celtypeName, textstyleName, dimstyleName;
  std::optional<AcCmColor> cecolor;
  std::optional<double> celtscale, ltscale;
  std::optional<AcGePoint3d> ucsorg;
  std::optional<AcGeVector3d> ucsxdir, ucsydir;
};

HeaderValues captureHeader(AcDbDatabase* db);
// Sets what is present; names are looked up in the tables. A value the
// database refuses (an id of no layer, axes not perpendicular) is skipped.
void applyHeader(AcDbDatabase* db, const HeaderValues& values);
// The same but for the values that name objects outside the symbol tables
// (the annotation scale, the material): a reader sets these once the
// tables and their records are read, before the other objects, whose
// readers may ask for the current layer, line type or text style.
void applyTableHeader(AcDbDatabase* db, const HeaderValues& values);
// Sets only the drawing's units and their display (insertion, linear and
// angular units, measurement): objects read them while they are read, so a
// reader sets them before the objects.
void applyUnitsHeader(AcDbDatabase* db, const HeaderValues& values);
// Name of a symbol-table record, empty for none.
std::wstring recordName(AcDbObjectId id);

}  // namespace plat::io
