#pragma once
// What drawing a drawing mesh shares between its bar and dimension
// drawing: the mesh field's style (or the drawing's actual one), a line,
// the field's rotation of a vector.
#include "KRV_CAcMeshField.h"
#include "KRV_CMeshStyle.h"
#include "krvb_drawline.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gitextstyle.h"

class AcGiCommonDraw;

namespace krv {
namespace reinf {
namespace drawmesh {

// The mesh field's style; without one the working drawing's actual style;
// null when there is none either.
const KRV_CMeshStyle* dimStyle(const KRV_CAcMeshField& field);

// v turned by angle about the field's normal.
AcGeVector3d turned(const KRV_CAcMeshField& field, AcGeVector3d v, double angle);

// The dimension text style of the kind at the field's scale; a plain
// style without a mesh style.
const AcGiTextStyle& dimTextStyle(const KRV_CMeshStyle* style, AcGiCommonDraw* draw, double nmCorrect);

}  // namespace drawmesh
}  // namespace reinf
}  // namespace krv
