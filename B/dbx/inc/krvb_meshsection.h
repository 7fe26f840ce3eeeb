#pragma once
// The diagonal of a placed mesh's outline that carries its label, and the
// section line of a mesh shown in a side view.
#include "tekoralb_export.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

class AcGiCommonDraw;
class KRV_CMeshPlaced;
class KRV_CMeshStyle;

// Of the outline corners c[0] to c[3] (in the order corner 0, 2, 3, 1) the
// diagonal c[0]-c[2] or c[1]-c[3], as the style's tilt angle and the mesh
// view choose; dir runs along it, turned where a text in that direction
// (turned further by `offset`) would not stay readable. Without a style
// nothing is set.
TEKORALB_EXPORT void getDiagonalPts(const AcGePoint3d c[4], AcGeVector3d& dir, AcGePoint3d out[2], int view,
                                    const KRV_CMeshStyle* style, double offset, const AcGiCommonDraw* draw);

// The section line of a side view: p[0]-p[1] moved by dist across the
// placed mesh's line (or, for a bent field, onto the circle of radius dist
// about the field's insertion point) and the direction of its text. With
// useLabel the field's label distance decides dist first; 0 when the field
// gives none, else 1.
TEKORALB_EXPORT int getSectionViewPts(const AcGePoint3d p[2], AcGeVector3d& dir, AcGePoint3d out[2], int side,
                                      const KRV_CMeshPlaced* placed, double& dist, const AcGiCommonDraw* draw,
                                      int useLabel);
