#pragma once
// KRV_FE: the free functions the finite-element classes share: node data by
// node id, the classification of drawing objects as finite-element elements
// or loads, the texts of the normal modes and the module's string table; and
// the shade mode of the working drawing.
#include "quilmar_export.h"

#include "acadstrc.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

class AcRxObject;

namespace KRV_FE {

enum NormalMode : int {
  NM_AUTOMATIC = 0,
  NM_GLOBAL_X = 1,
  NM_GLOBAL_Y = 2,
  NM_GLOBAL_Z = 3,
  NM_MANUAL = 4,
  NM_GRAVITY = 5
};

namespace Spring {
enum Type : Adesk::Int32 { ST_AT_NODE = 0, ST_BETWEEN_NODES = 1 };
}
// Codes the companion application gives meaning to; only the defaults of a
// new boundary are named.
namespace Boundary {
enum BeddingType : Adesk::Int32 { BT_DEFAULT = 1 };
enum DirectionOfAddition : Adesk::Int32 { DA_DEFAULT = 0 };
}  // namespace Boundary
namespace KinematicConstraint {
enum ConstraintType : Adesk::Int32 { CT_DEFAULT = 0 };
enum Type : Adesk::Int32 { KT_AT_NODE = 0, KT_BETWEEN_NODES = 1 };
}  // namespace KinematicConstraint

// Node data, the node opened through the working database. A null id or an
// object that is no node is reported and answers 0.
QUILMAR_EXPORT int getNodeFix(const AcDbObjectId& nodeId);
QUILMAR_EXPORT int getNodeNumber(const AcDbObjectId& nodeId);
// Also of an erased node; status 21 (the point at the origin) for no node.
QUILMAR_EXPORT Acad::ErrorStatus getNodePoint(const AcDbObjectId& nodeId, AcGePoint3d& point);

// Registration of an element at a node (defined with the node).
QUILMAR_EXPORT Acad::ErrorStatus addConnectedElementToNode(const AcDbObjectId& nodeId, const AcDbObjectId& elemId);
// An auto-generated node left without members is erased.
QUILMAR_EXPORT Acad::ErrorStatus removeConnectedElementFromNode(const AcDbObjectId& nodeId,
                                                                const AcDbObjectId& elemId);

// Of the classes or of classes derived from them; false for null.
QUILMAR_EXPORT bool isFEElement(const AcRxObject* object);
QUILMAR_EXPORT bool isFELoad(const AcRxObject* object);
QUILMAR_EXPORT bool isFE(const AcRxObject* object);

// Empty, after an assertion, for a value outside the six modes.
QUILMAR_EXPORT CString getStringForNormalMode(NormalMode mode);
// A text that names no mode gives NM_MANUAL.
QUILMAR_EXPORT NormalMode getNormalModeForString(const CString& text);

// Text id of the module's string table, the fallback when it has none.
QUILMAR_EXPORT CString krv_quilmarDbx_str(unsigned int id, const CString& fallback);

}  // namespace KRV_FE

namespace krv {

enum ShadeMode : int { SHADE_MODE_NORMAL = 0, SHADE_MODE_SHADED = 1 };

// What the per-drawing slot holds.
struct ShadeModeWrapper {
  ShadeMode mode = SHADE_MODE_NORMAL;
};

// The shade mode of the working drawing (not saved with it).
QUILMAR_EXPORT ShadeMode getShadeMode();
// Switches between 0 and 1 and answers the new mode.
QUILMAR_EXPORT ShadeMode toggleShadeMode();

}  // namespace krv
