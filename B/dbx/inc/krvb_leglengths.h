#pragma once
// The legs of a bending shape: the length of one leg in metres by the rules
// of the shape, and the two points between which a dimension of the shape
// is measured and placed. Both work on private copies of the polylines they
// are handed.
#include "KRV_CNBEnums.h"
#include "tekoralb_export.h"

#include "db/dbpline.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <vector>

class AcDbPolyline;

// Length of leg `leg` of the shape polyline in metres: straight and arc
// measures divided by `scale` (drawing units per metre). Arc legs of E3,
// E2, D3a, "12", "13" and "33" count by radius or diameter, the straight
// legs beside the arc of "12", "13" and "33" reach to the tangent
// intersection, and "25" measures its legs 3, 4, 5, 6 ... on legs 0, 2, 4, 5 ...
// A straight leg measures along `direction` when one is given; a leg that
// starts at the last vertex measures back to the one before. `step`
// (metres, may be null): rounded to it, part lengths rounded down when the
// drawing's parameters say so. 0, unrounded, for a leg without a start
// vertex. Spirals measure the diameter of the barmark of the bar view
// `view`, 3D shapes the distance between its points in space; both give 0
// without a bar view. The unnamed arguments are what callers hand on (roll, real and
// nominal diameter, mirror flag, text scale); they do not enter the result.
TEKORALB_EXPORT double calcLegLength(int leg, const AcDbPolyline& shape, int, int, KRV_CNBEnums::ShapeForm code,
                                     const double& scale, double, double, double, int, double,
                                     const AcGeVector3d* direction, const double* step, const AcDbPolyline* view);

// The copy of a shape (krv_copyPoly's) its legs are measured on, made when
// first asked for: the legs of one shape measured in turn share it.
class LegShapeCopy {
public:
  explicit LegShapeCopy(const AcDbPolyline& shape) : m_shape(shape) {}
  const AcDbPolyline& shape() const { return m_shape; }
  const AcDbPolyline& copy();

private:
  const AcDbPolyline& m_shape;
  AcDbPolyline m_copy;
  bool m_made = false;
};
// calcLegLength on the shape of `shape`, measured on its copy.
double calcLegLength(int leg, LegShapeCopy& shape, KRV_CNBEnums::ShapeForm code, const double& scale,
                     const AcGeVector3d* direction, const double* step, const AcDbPolyline* view);

// The points of dimension `dim` (on leg `leg`) of a shape: pts[0], pts[1]
// on `measure`, the polyline the texts are placed on, and pts2 on `other`,
// the bar view's own polyline; for an arc leg `bulge` gets the vector from
// the chord's midpoint to the arc's. Stirrups, links and the numbered
// shapes take corners and feet of perpendiculars to their reference legs;
// 3D shapes take the pair from points3d. 0 when the default rule finds no
// vertex for the leg (or points3d has none), else 1; points whose vertex
// is missing keep what the caller put in. The unnamed arguments do not
// enter the result.
TEKORALB_EXPORT int getPts4Dim(int dim, int leg, int, KRV_CNBEnums::ShapeForm code, AcGePoint3d* pts,
                               const AcDbPolyline& measure, AcGePoint3d* pts2, const AcDbPolyline& other, double,
                               double, double, int, double, const std::vector<AcGePoint3d>& points3d, double,
                               AcGeVector3d& bulge);

class KRV_CBarMark;
class KRV_CRcBMView;

// What a bar bent at p1 (coming from p0, going on to p2, in the plane of
// `normal`) loses on its dimensioned legs when the angle between them is
// acute: |D cot(a/2)| - D, with D the barmark's bending-roll diameter plus
// its real bar diameter and a the angle from p0 - p1 to p2 - p1 about the
// normal; 0 for angles from a right angle to three right angles.
TEKORALB_EXPORT double correct4AcuteVertex(const KRV_CBarMark& mark, const AcGePoint3d& p0, const AcGePoint3d& p1,
                                           const AcGePoint3d& p2, const AcGeVector3d& normal);


// The correction of leg `leg` of the view for acute angles at its two ends
// (corners between two straight segments only), metres, 0 or more.
TEKORALB_EXPORT double correct4AcuteAngles(const KRV_CRcBMView* view, int leg);

// The length less the acute-angle corrections of all legs of the
// barmark's original view; corrections (when given) gets one entry per
// leg. Stirrups and shapes other than X1 and "99" keep the length and leave
// the vector alone, as does a barmark without an original view.
TEKORALB_EXPORT double correct4AcuteAngle(const KRV_CBarMark* mark, double length, std::vector<double>* corrections);
