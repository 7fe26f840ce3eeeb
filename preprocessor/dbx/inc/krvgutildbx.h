#pragma once
// Functions of the pre-processor module for the element modules: filing a
// project-database record inside an object's DWG data, the coordinate
// system of the project database, the text of a free load's points and the
// lines and texts drawn during an entity's draw.
#include "marvexon_export.h"

#include "acadstrc.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <string>
#include <vector>

class AcDbDwgFiler;
class AcGiViewportDraw;
class AcGiWorldDraw;

// What a free load is: its number of defining points follows from it.
enum LoadNature { kPointLoad = 0, kLineLoad = 1, kAreaLoad = 2, kVolumeLoad = 3 };

// One record as an Int32 byte count and the bytes. A negative length or
// missing data for a positive one writes nothing and answers eInvalidInput.
MARVEXON_EXPORT Acad::ErrorStatus KrvZtbWriteItem(AcDbDwgFiler* filer, const void* data, long length);
// Reads a record into the caller's buffer of `length` bytes (left as it
// is): 301 for a stored count above the buffer or below zero, the bytes
// past the record untouched; the filer's error when the count cannot be
// read.
MARVEXON_EXPORT Acad::ErrorStatus KrvZtbReadItem(AcDbDwgFiler* filer, void* buffer, long& length);

// The coordinate system of the user coordinate system "ASO_G_" + suffix of
// the working database; without a suffix the suffix comes from the layers
// named "X___????_..." (what follows their ninth character, every matching
// layer in table order). Without such a coordinate system the matrix stays.
MARVEXON_EXPORT void getDbKs(AcGeMatrix3d& matrix, const CString& suffix);
// Its axes; the world axes without such a coordinate system.
MARVEXON_EXPORT void getDbKs(AcGeVector3d& xAxis, AcGeVector3d& yAxis, AcGeVector3d& zAxis, const CString& suffix);

// The points a load of the nature needs, x, y and z with two decimals,
// separated by " - ": false, the text unchanged, for a nature without such
// a text or fewer points than it needs.
MARVEXON_EXPORT bool getLoadCoordinatesAsString(CString& text, LoadNature nature,
                                                const std::vector<AcGePoint3d>& points);

// A line of two points.
MARVEXON_EXPORT void krvg_line(const AcGiWorldDraw* worldDraw, const AcGePoint3d& from, const AcGePoint3d& to);
// A multi-line text in the style "Standard", the colour and layer of the
// draw's traits, attached bottom left at the location.
MARVEXON_EXPORT void krvg_text(AcGiWorldDraw* worldDraw, const CString& text, const AcGePoint3d& location,
                               const AcGeVector3d& direction, const AcGeVector3d& normal, double height);
// A text lying flat on the screen in the drawing's style of that name, in
// the given colour; nothing without a draw.
MARVEXON_EXPORT void krvg_text(AcGiViewportDraw* viewportDraw, const std::wstring& text, const AcGePoint3d& position,
                               double height, const std::wstring& styleName, unsigned short colour);
