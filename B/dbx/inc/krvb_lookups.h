#pragma once
// Translations and look-ups of reinforcement data: bending-shape codes and
// their texts, stirrup-mesh type names, the default material grades, the
// number of meshes in a lapped run, temporary entities for sub-entity
// paths, the entities of a block and the secondary-scale correction at a
// point.
#include "KRV_CNBEnums.h"
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

class AcDbEntity;
class AcDbFullSubentPath;

// The text of a bending-shape code in the drawing's shape norm. Codes
// without a text (9, 10 and anything outside 0 to 40) raise an assertion
// and answer "Never to reach!".
TEKORALB_EXPORT CString krvGetShapeAsStr(KRV_CNBEnums::ShapeForm shape);
// The code of a shape text (case-sensitive; "VE" and the empty text are
// 21); an unknown text is 10. Not the exact inverse of krvGetShapeAsStr.
TEKORALB_EXPORT KRV_CNBEnums::ShapeForm krvGetStrAsShape(const CString& text);

// The mesh-type name without its stirrup-mesh suffix "-B" or "-BT".
TEKORALB_EXPORT CString makeNakedSMType(const CString& name);

// The default concrete grade "C20/25", written into a buffer of at least
// seven characters; answers the buffer.
TEKORALB_EXPORT wchar_t* krv_bbmatrDBX(wchar_t* buffer);
// The default mesh steel grade "B500A".
TEKORALB_EXPORT void krv_bmmatrDBX(CString& grade);
// The default bar steel grade "B500B".
TEKORALB_EXPORT void krv_bsmatrDBX(CString& grade);

// The number of meshes of length meshLength laid with lap `lap` along a run
// of length runLength; `rest` receives the length the last mesh covers
// beyond the previous one. A run whose last mesh cannot be placed sensibly
// (a lap above half the mesh length, or a rest shorter than one and a half
// laps) answers -1 unless `accept` is set. A mesh not longer than its lap
// covers nothing: -1, with the whole run as rest.
TEKORALB_EXPORT int lytkX_Meshes_PassMesh_LapFix(double& rest, double meshLength, double runLength, double lap,
                                                 int accept);

// A new entity (not in a database, the caller owns it) standing for the
// sub-entity of the path: a line along the first segment the entity draws
// under the path's marker, else an arc along its first arc; null when it
// draws neither.
TEKORALB_EXPORT AcDbEntity* krvsubentPtr(const AcDbEntity* entity, const AcDbFullSubentPath& path);

// Appends the ids of the entities of a block (erased ones left out), in the
// block's order; an id that is no block adds nothing. Always eOk.
TEKORALB_EXPORT Acad::ErrorStatus addAllFromBlock(AcDbObjectIdArray& ids, const AcDbObjectId& blockId);

// The correction of text and symbol sizes at a point: 1 over the secondary
// scale that holds it, looked for in model space or for an entity inside a
// block. The fallback answers a drawing without a positive drawing scale
// and any failure.
TEKORALB_EXPORT double krv_getNM(const AcGePoint3d& point, double fallback, const AcDbEntity* entity);
