#pragma once
// What the straight cross-section parts on the segmented curve share (line
// reinforcement, non-effective area, panel): their line from two points or
// from a drawing curve, their external vertex names and how they are
// filed, the clone mark, erasing with the companion's notification, the
// titles the companion names and the size of arrows and labels.
#include "geomSegmentedCurve.h"

#include "acadstrc.h"
#include "win/cstring.h"

#include <functional>
#include <vector>

class AcDbDwgFiler;
class AcGiWorldDraw;

namespace krv {
struct Blob;
namespace elem {
class ElementBase;
}
}  // namespace krv

namespace krv {
namespace yqx {

using VertexNames = std::vector<CString>;

// Appends the simple curves of the entity as segments, in their order; a
// piece that meets the chain with its end (an arc a polyline gives for a
// negative bulge) is turned round first.
void appendCurves(geom::KRV_SegmentedCurve& curve, const AcDbEntity& entity);
// Appends the simple curves of a line from `from` to `to` as segments.
void appendLine(geom::KRV_SegmentedCurve& curve, const AcGePoint3d& from, const AcGePoint3d& to);
// Appends the simple curves of the drawing's curve `id` as segments;
// nothing when it cannot be opened or is no curve.
void appendCurveOf(geom::KRV_SegmentedCurve& curve, const AcDbObjectId& id);

// The first index whose name equals `name` exactly, or -1.
int vertexIndexByName(const VertexNames& names, const CString& name);
// Index 0 gives the start, 1 the end of the first segment; other indices
// leave `position` as it is. False, position unchanged, for a name not in
// the list.
bool vertexPositionByName(const geom::KRV_SegmentedCurve& curve, const VertexNames& names, const CString& name,
                          AcGePoint3d& position);

// The names as a count and the strings (stopping checks).
void writeVertexNames(AcDbDwgFiler* filer, const VertexNames& names);
// Reads the count (stopping check; a negative one is a damaged record and
// stops the read) and the names, which replace `names`. A failing name read
// is reported without stopping; the names after it cannot be read and the
// list ends there.
void readVertexNames(AcDbDwgFiler* filer, VertexNames& names);

// Sets the clone mark, boolean property 1010, and queues post-clone
// processing in the moved-element list of the object's database, else of
// `db`.
void markCloned(elem::ElementBase& element, const AcDbObject& object, AcDbDatabase* db);

// subErase of the parts: nothing while an undo or redo runs; otherwise the
// host's erase (which asserts write access), and on success `notify`. Exceptions are reported once per
// flag and answered with eNotApplicable.
Acad::ErrorStatus eraseAndNotify(const std::function<Acad::ErrorStatus()>& hostErase, bool& reported,
                                 const std::function<void()>& notify);

// The title the companion gives the name field (bytes 12 to 15) of the
// record: its buffer up to the first zero, at most four characters,
// trailing blanks removed. False without the companion or for a record too
// short to hold the field.
bool companionTitle(const Blob& record, CString& title);

// Arrow size of a part of length `length` drawn with symbol size `s`:
// 0.5 s, or a quarter of the length when the part is shorter than 2 s.
double arrowSize(double s, double length);

// The strip of width `width` centred on the line from `start` to `end`:
// start + w/2 n, end + w/2 n, end - w/2 n, start - w/2 n and the first
// again, n being (end - start) x Z normalised.
void stripCorners(const AcGePoint3d& start, const AcGePoint3d& end, double width, AcGePoint3d (&corners)[5]);

// Draws the region of the outline's pieces with the named material, its
// traits set as for an entity of its own; false when no region results.
bool drawRegion(AcGiWorldDraw* draw, const AcDbEntity& outline, const wchar_t* material);

// Draws a closed outline of five points (the last equal to the first): in
// hidden-line and shaded regenerations the region of it with the named
// material, else, or when no region results, the outline as one polyline.
void drawArea(AcGiWorldDraw* draw, const AcGePoint3d (&corners)[5], const wchar_t* material);

// Queues the object for regeneration (after its highlight changed).
void queueRegen(const AcDbObject& object);

// The middle of the two points in the plane z = 0.
AcGePoint3d middleInPlane(const AcGePoint3d& a, const AcGePoint3d& b);

}  // namespace yqx
}  // namespace krv
