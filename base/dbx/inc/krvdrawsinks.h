#pragma once
// Where the primitives of the recording draw contexts end. Normally a sink
// appends the primitive to the recorder's list. In create mode (switched on
// by an outside application, and only for recorders of the host's standard
// display) the sinks build plain drawing entities instead, with the
// properties of the current sub-entity traits, in the chosen block.
#include "krvibase_export.h"

#include "gi/gidraw.h"
#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "db/dbid.h"
#include "win/cstring.h"

#include <vector>

class AcDbEntity;
class AcGiDrawable;
class AcGiSubEntityTraits;
class AcGiTextStyle;
class KRV_CGiSubEntityTraits;

// The module-wide mode. Only a value of 1 switches the create flag on.
KRVIBASE_EXPORT void krvSetCreateAndDrawEntites(int value);
// 1 when the create flag is set and regenType is the standard display.
KRVIBASE_EXPORT int krvGetCreateAndDrawEntites(AcGiRegenType regenType);
// The block table record that receives the created entities.
KRVIBASE_EXPORT void krvSetBTRObjIdOrigin(const AcDbObjectId& blockId);
// The layer of the copies of drawn objects.
KRVIBASE_EXPORT void krvSetScaleDependentLayerName(CString name);

// The sinks; the traits are the recorder's KRV_CGiSubEntityTraits.
KRVIBASE_EXPORT void pushBackLine(AcGeLineSeg3d& segment, AcGiSubEntityTraits& traits,
                                  std::vector<AcGeLineSeg3d>& lines, AcGiRegenType regenType);
KRVIBASE_EXPORT void pushBackArc(AcGeCircArc3d& arc, AcGiSubEntityTraits& traits, std::vector<AcGeCircArc3d>& arcs,
                                 AcGiRegenType regenType);
// Records position + heightVector; creates a single-line text.
KRVIBASE_EXPORT void pushBackText(const AcGePoint3d& position, const AcGeVector3d& heightVector,
                                  AcGiSubEntityTraits& traits, std::vector<AcGePoint3d>& points,
                                  AcGiRegenType regenType, const AcGeVector3d& normal,
                                  const AcGeVector3d& direction, const wchar_t* string,
                                  const AcGiTextStyle& textStyle);
// Records the corners of the drawable's extents (through the model
// transform); creates a copy of the drawable on the scale-dependent layer.
KRVIBASE_EXPORT void pushBackDrawable(AcGiDrawable* drawable, AcGiRegenType regenType,
                                      std::vector<AcGePoint3d>& points, const AcGeMatrix3d& modelTransform);

// Gives a new entity the traits' colour, layer, linetype, line weight and
// linetype scale and appends it to the owner block (which closes it). An
// entity that cannot be appended is deleted.
KRVIBASE_EXPORT void setEntityProperties(AcDbEntity* entity, const KRV_CGiSubEntityTraits& traits);

// The solid fill of a filled polygon in create mode; points are in world
// coordinates. Nothing is created for fewer than three distinct points, for
// points on one line, or for points that do not lie in one plane.
KRVIBASE_EXPORT void krvCreateSolidFill(const std::vector<AcGePoint3d>& points, const KRV_CGiSubEntityTraits& traits);
