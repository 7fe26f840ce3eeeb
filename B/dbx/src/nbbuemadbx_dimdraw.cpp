// The dimension texts of a bar extract: each dimensioned leg gets its
// length written parallel to it, centred on a point beside it (no
// dimension or extension lines), and the radial dimension entities of the
// extract are drawn as they are.
#include "KRV_CExDimAdds.h"

#include "KRV_CRcBMView.h"
#include "KRV_CRcParam.h"
#include "krvb_leglengths.h"
#include "krvb_lengthtext.h"
#include "krvb_meshdraw.h"
#include "krvb_perpfoot.h"
#include "krvb_stirrup.h"
#include "nbbuemadbx_filing.h"

#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvdrawhelpers.h"
#include "krvnumeric.h"
#include "krvpolyline.h"

#include "db/dbentity.h"
#include "db/dbopen.h"
#include "db/dbpline.h"
#include "db/dbucs.h"
#include "ge/gearc3d.h"
#include "ge/gemat3d.h"
#include "gi/gidraw.h"
#include "gi/gitextstyle.h"

#include <cfloat>
#include <cmath>

namespace {

// Texts are placed by calcInsertPoint and drawn by drawLinearDim, which walks the dimensions and
// skips those that are hidden or have no usable points. For each one the shape code decides which
// leg is measured, which vertex the text sits beside and whether a fixed text replaces the
// measured length. Two polylines take part: the placing one gives the points for the text, the
// viewed one the plane and the length. Text direction is settled in two steps, first for reading
// along the leg and then for the current view, and both must agree or the text lands beside its
// place. drawRadialDim is independent of this and also prunes the list of entity ids.
constexpr double kPi = 3.141592653589793;
constexpr double kGlEps = 2.220446049250313e-10;
constexpr double kMinTextSize = 0.0001;

bool isSpiral(KRV_CNBEnums::ShapeForm code) { return code == KRV_CNBEnums::kE1 || code == KRV_CNBEnums::k77; }

// The fixed text of dimension i from the table's texts, by shape.
CString fixedText(const CStringArray* texts, KRV_CNBEnums::ShapeForm code, int i)
{
  // The list must reach past i itself, even where the shape maps i to a lower entry. An empty
  // result is no error: calcInsertPoint then writes the measured length.
  if (!texts || texts->GetSize() <= i) return CString();
  int entry = i;
  if (code == KRV_CNBEnums::kB4 && i == 3) entry = 1;
  if ((code == KRV_CNBEnums::kC3 || code == KRV_CNBEnums::k46) && i == 7) entry = 6;
  if ((code == KRV_CNBEnums::kC3 || code == KRV_CNBEnums::k46) && i == 8) entry = 5;
  if (code == KRV_CNBEnums::k46 && i == 3) entry = 1;
  if (code == KRV_CNBEnums::kE3) {
    // This shape has a fixed text for its first dimension only, and takes it from entry 1.
    if (i != 0) return CString();
    entry = 1;
  }
  // A list shorter than the entry the shape maps to gives no text.
  return entry < texts->GetSize() ? (*texts)[entry] : CString();
}

// The leg whose length dimension `dim` (on segment `mode`) shows.
int lengthLeg(KRV_CNBEnums::ShapeForm code, int dim, int mode)
{
  // Takes both numbers because some shapes go by the dimension and others by the segment
  // setIndexRotate chose. For kE2, dimensions 1, 2, 3 and 4 show legs 2, 1, 1 and 3, and dimension
  // 0 shows leg `mode`.
  switch (code) {
  case KRV_CNBEnums::kB1: return mode == 0 ? 1 : mode == 1 ? 0 : mode;
  case KRV_CNBEnums::kB3: return dim == 2 ? 0 : dim == 3 ? 2 : mode;
  case KRV_CNBEnums::kC1:
  case KRV_CNBEnums::kC2:
  case KRV_CNBEnums::k15:
  case KRV_CNBEnums::k26: return dim == 4 ? 1 : mode;
  case KRV_CNBEnums::kC3:
  case KRV_CNBEnums::k46:
    if (dim == 4) return 4;
    return dim == 5 || dim == 6 || dim == 8 ? 1 : mode;
  case KRV_CNBEnums::kE2:
    if (dim == 2 || dim == 3) return 1;
    return dim == 1 ? 2 : dim == 4 ? 3 : mode;
  default: return mode;
  }
}

bool vertexAt(const AcDbPolyline& poly, int index, AcGePoint3d& point)
{
  // The negative test comes first, as the cast would turn -1 into a huge index. On false the point
  // is left untouched.
  if (index < 0 || static_cast<unsigned>(index) >= poly.numVerts()) return false;
  KRV_EX_CHECK(poly.getPointAt(static_cast<unsigned>(index), point));
  return true;
}

AcGePoint3d foot(const AcGePoint3d& p, const AcGePoint3d& a, const AcGePoint3d& b)
{
  AcGePoint3d f;
  krv_LotRX(p, a, b, f);
  return f;
}

// The point beside which dimension text `mode` is set.
bool referencePoint(KRV_CNBEnums::ShapeForm code, int mode, const AcDbPolyline& viewPoly,
                    const AcDbPolyline& placePoly, const std::vector<AcGePoint3d>& points3d, AcGePoint3d& r)
{
  if (code == KRV_CNBEnums::kB1 && (mode == 0 || mode == 1)) {
    // The corner of the bar as drawn: a bar view brings a copy of its
    // polyline into drawn form (schematic, scaled) first.
    const auto* barView = dynamic_cast<const KRV_CRcBMView*>(&viewPoly);
    if (!barView) return vertexAt(viewPoly, mode, r);
    // The viewed polyline is const and must stay as it is, so the correction is made on a copy.
    AcDbPolyline drawn;
    KRV_EX_CHECK(krv_copyPoly(viewPoly, drawn));
    AcGePolyline3d scratch;
    barView->correct4ScaleFactor(drawn, scratch);
    return vertexAt(drawn, mode, r);
  }
  AcGePoint3d v[4];
  if (code == KRV_CNBEnums::k12b && mode == 2) {
    if (!vertexAt(placePoly, 0, v[0]) || !vertexAt(placePoly, 1, v[1]) || !vertexAt(placePoly, 2, v[2])) return false;
    r = foot(v[2], v[1], v[0]);
    return true;
  }
  if (code == KRV_CNBEnums::k13 && (mode == 1 || mode == 2)) {
    AcGePoint3d a;
    // Parameter 1.5 is the middle of the segment between vertices 1 and 2; its foot is then taken
    // on the neighbouring segment, 1-0 or 2-3.
    KRV_EX_CHECK(placePoly.getPointAtParam(1.5, a));
    if (mode == 1) {
      if (!vertexAt(placePoly, 1, v[1]) || !vertexAt(placePoly, 0, v[0])) return false;
      r = foot(a, v[1], v[0]);
    } else {
      if (!vertexAt(placePoly, 2, v[2]) || !vertexAt(placePoly, 3, v[3])) return false;
      r = foot(a, v[2], v[3]);
    }
    return true;
  }
  if (code == KRV_CNBEnums::kX3D) {
    if (mode < 0 || static_cast<std::size_t>(mode) >= points3d.size()) return false;
    r = points3d[static_cast<std::size_t>(mode)];
    return true;
  }
  int index = mode;
  if (code == KRV_CNBEnums::k12b && mode == 1) index = 2;
  // Modes 0 to 5 map to vertices 0, 1, 2, 0, 3 and 4: mode 3 returns to the first vertex, and
  // later ones lag by one.
  if (code == KRV_CNBEnums::k25) index = mode == 3 ? 0 : mode == 4 ? 3 : mode >= 5 ? mode - 1 : mode;
  return vertexAt(placePoly, index, r);
}

}  // namespace

int KRV_CExDimAdds::drawLinearDim(AcGiCommonDraw* draw, KRV_CNBEnums::ShapeForm code, const AcDbPolyline& viewPoly,
                                  const AcDbPolyline& placePoly, const AcGiTextStyle& style, double& scale,
                                  double& angle, int mirror, const std::vector<AcGePoint3d>& points3d,
                                  KRV_CNBEnums::ExtractDisplay display, double realDiameter, double diameter,
                                  double hookRollDiameter, double scaleFactor, KRV_CNBEnums::Units& unit,
                                  const double* step, const CStringArray* texts, const AcDbPolyline* view) const
{
  bool flipNormal = false;
  bool flipDirection = false;
  krv_arrangeTextDir(viewPoly.normal(), AcGeVector3d::kXAxis, draw, flipNormal, flipDirection);
  const auto* barView = dynamic_cast<const KRV_CRcBMView*>(&viewPoly);
  const bool textsVisible = style.textSize() > kMinTextSize;
  const int count = getNumberDim();
  for (int i = 0; i < count; ++i) {
    const bool hookDimOff = barView && !barView->isB1HookDimOn();
    if (code == KRV_CNBEnums::kB1 && i == 2 && hookDimOff) continue;
    if (!m_VecDimValues[static_cast<std::size_t>(i)].m_DimVisible) continue;
    // Fresh for each dimension, because calcInsertPoint fills an empty text through the reference
    // and that same string is drawn below.
    CString text = fixedText(texts, code, i);
    if (textsVisible)
      krv_CommonDrawText(draw, AcGePoint3d::kOrigin, viewPoly.normal(), AcGeVector3d(0, 0, 0), L"", -1, 0, style,
                         false, 0.0);
    // With only two dimensions kB1 has no last one: `last` is 3, so isLast would need i == 2,
    // which the loop does not reach. With three, i == 2 is the last.
    const int last = code == KRV_CNBEnums::kB1 && count == 2 ? 3 : count;
    const int isLast = i == last - 1 ? 1 : 0;
    AcGePoint3d insertPoint;
    AcGePoint3d textPoint;
    AcGeVector3d direction;
    if (calcInsertPoint(i, isLast, code, scale, angle, insertPoint, textPoint, direction, viewPoly, placePoly, style,
                        text, mirror, realDiameter, diameter, hookRollDiameter, draw, points3d, display, scaleFactor,
                        unit, step, view, flipNormal ? 1 : 0)) {
      AcGeVector3d normal = viewPoly.normal();
      AcGeVector3d d = direction;
      // A direction along the normal has no part in the text plane, and the cross product below
      // would be zero, so any axis of the plane serves.
      if (d.isParallelTo(normal)) {
        d = krv_GetArbitraryXAxis(normal);
      } else {
        // At 90 degrees the quotient is 1 and the direction stays. At 60 degrees it is 0.667, so
        // the normal is turned a quarter towards d, which gives the direction of d's projection on
        // the plane.
        const double quarters = krv_wmod(normal.angleTo(d)) / (kPi / 2.0);
        // A direction out of the text plane is brought into it.
        if (std::fabs(quarters - std::round(quarters)) > kGlEps) {
          const AcGeVector3d axis = normal.crossProduct(d);
          d = normal;
          d.rotateBy(kPi / 2.0, axis);
        }
      }
      // Set before the text is drawn so that each dimension can be picked by itself; dimension 2
      // has marker 1002.
      krvSetSelectionMarker(draw, 1000 + i);
      bool turnNormal = false;
      bool turnDirection = false;
      krv_arrangeTextDir(normal, d, draw, turnNormal, turnDirection);
      if (turnNormal) normal.negate();
      if (turnDirection) d.negate();
      if (textsVisible) krv_CommonDrawText(draw, insertPoint, normal, d, text.GetString(), -1, 0, style, false, 0.0);
    }
    // Spirals show their first dimension only, even when calcInsertPoint gave no place for it.
    if (isSpiral(code)) break;
  }
  return 1;
}

// Returns 0 when there is nothing to show; insertPoint, textPoint and direction are set only just
// before the return of 1 and must not be used otherwise. `draw` may be null, in which case the
// adjustment to the view is left out.
int KRV_CExDimAdds::calcInsertPoint(int dim, int isLast, const KRV_CNBEnums::ShapeForm& code, const double& scale,
                                    const double& angle, AcGePoint3d& insertPoint, AcGePoint3d& textPoint,
                                    AcGeVector3d& direction, const AcDbPolyline& viewPoly,
                                    const AcDbPolyline& placePoly, const AcGiTextStyle& style, CString& text,
                                    int mirror, double realDiameter, double diameter, double hookRollDiameter,
                                    AcGiCommonDraw* draw, const std::vector<AcGePoint3d>& points3d,
                                    KRV_CNBEnums::ExtractDisplay, double scaleFactor, KRV_CNBEnums::Units& unit,
                                    const double* step, const AcDbPolyline* view, int flipNormal) const
{
  // A text size at or near FLT_MAX marks a style that shows no texts.
  const double h = style.textSize();
  const double fromMax = std::fabs(h - FLT_MAX);
  // Near means within 0.1, or within a thousandth of the size itself.
  if (fromMax <= 0.1 || (h != 0.0 && fromMax <= std::fabs(h) * 0.1 * 0.01)) return 0;
  if (dim > getNumberDim() - 1) return 0;

  int mode = dim;
  int leg = dim;
  bool rotate = false;
  // May change all three: `mode` picks the reference point, `leg` goes to getPts4Dim, and `rotate`
  // asks for a quarter turn. Without a shape both indices equal the dimension.
  if (code != KRV_CNBEnums::kNoShape) setIndexRotate(code, dim, mode, leg, rotate);

  AcGePoint3d p[2];
  AcGePoint3d q[2];
  AcGeVector3d bulge(0, 0, 0);
  if (!getPts4Dim(dim, leg, isLast, code, p, placePoly, q, viewPoly, hookRollDiameter, realDiameter, diameter, mirror,
                  scaleFactor, points3d, scale, bulge))
    return 0;
  // Equal points give no direction, and the unit vectors below could not be formed.
  if (p[0].isEqualTo(p[1]) || q[0].isEqualTo(q[1])) return 0;

  const AcGeVector3d normal = viewPoly.normal();
  // u belongs to the viewed polyline and goes into the length calculation, d to the placing one
  // and directs the text. Each turn below is made on both to keep them in step.
  AcGeVector3d u = q[1] - q[0];
  AcGeVector3d d = p[1] - p[0];
  if (rotate) {
    u.rotateBy(kPi / 2.0, normal);
    d.rotateBy(kPi / 2.0, normal);
  }
  AcGeVector3d xAxis;
  AcGeContext::gOrthoVector(normal, xAxis);
  const double c = xAxis.angleTo(d, normal);
  // Kept from before the reading turn; the text's up direction is worked out from it.
  const AcGeVector3d d0 = d;
  // Seen from the back the angle is mirrored: 30 degrees reads as 150.
  const double readAngle = flipNormal ? krv_wmod(kPi - c) : c;
  if (turnTextDir(readAngle, draw)) {
    d.negate();
    u.negate();
  }

  // The stored offset is in the plane's own axes; its first 0.125 stands
  // for the text size.
  AcGeVector3d offset = m_VecDimValues[static_cast<std::size_t>(dim)].m_DimOffset;
  const AcGeVector3d planeX = xAxis.normal();
  const AcGeVector3d planeY = normal.crossProduct(xAxis).normal();
  offset.transformBy(AcGeMatrix3d::alignCoordSys(AcGePoint3d::kOrigin, AcGeVector3d::kXAxis, AcGeVector3d::kYAxis,
                                                 AcGeVector3d::kZAxis, AcGePoint3d::kOrigin, planeX, planeY, normal));
  // An offset of length 0.2 with text size 0.25 grows to 0.325. A zero offset has no direction to
  // stretch along and stays zero.
  if (!offset.isZeroLength()) offset += offset.normal() * (h - 0.125);
  // c was measured before d could be negated, so turning a text for reading does not move it to
  // the other side of the leg.
  offset.rotateBy(c + angle, normal);
  if (mirror) offset.negate();

  AcGePoint3d r;
  if (!referencePoint(code, mode, viewPoly, placePoly, points3d, r)) return 0;

  AcGeVector3d turned = xAxis;
  turned.rotateBy(c, normal);
  // Rotating the x axis by c gives back the direction before the reading turn, so this is false
  // when d was negated.
  const bool sameSide = d.normal().isEqualTo(turned.normal());

  // Taken from the points and not from d, so neither the quarter turn nor the reading turn shifts
  // the middle of the leg.
  AcGeVector3d half = (p[1] - p[0]) * 0.5;
  AcGePoint3d t;
  if (isSpiral(code)) {
    double v[3] = {p[1].x - p[0].x, p[1].y - p[0].y, p[1].z - p[0].z};
    // The true flag marks v as a displacement, so the origin of the user coordinate system is not
    // applied.
    acdbWcs2Ucs(v, v, true);
    t = r + AcGeVector3d(v[0], v[1], v[2]) * 0.5 + offset;
  } else if (code == KRV_CNBEnums::kD3a && dim == 2) {
    t = r + half + offset;
  } else {
    t = r + half + offset + bulge;
  }
  // Mirrors the place through the leg's end: with the end at 10 and t at 7 it becomes 13.
  if (code == KRV_CNBEnums::kB1 && dim == 2) t = p[1] + (p[1] - t);
  if (code == KRV_CNBEnums::kE3 && mode > 1 && static_cast<unsigned>(mode) < placePoly.numVerts() &&
      placePoly.segType(static_cast<unsigned>(mode)) == AcDbPolyline::kArc) {
    AcGeCircArc3d arc;
    KRV_EX_CHECK(placePoly.getArcSegAt(static_cast<unsigned>(mode), arc));
    // The apex lies where the line from the centre through the chord's
    // midpoint meets the arc: at the arc's middle angle.
    const AcGePoint3d apex = arc.evalPoint((arc.startAng() + arc.endAng()) / 2.0);
    const AcGePoint3d chordMid = arc.startPoint() + (arc.endPoint() - arc.startPoint()) * 0.5;
    // Moves the text from the chord to the arc by the arc's height; a half circle of radius 2
    // shifts it by 2.
    t += apex - chordMid;
  }

  // The last leg is calculated without the step, because it gets its own rounding below.
  double length = calcLegLength(lengthLeg(code, dim, mode), viewPoly, 1, isLast, code, scale, hookRollDiameter,
                                realDiameter, diameter, mirror, scaleFactor, &u, isLast ? nullptr : step, view);
  const bool radius = (code == KRV_CNBEnums::kD3a && dim == 2) || (code == KRV_CNBEnums::kE3 && mode == 1);
  if (code == KRV_CNBEnums::kE3 && mode == 1) {
    length *= 0.5;
    // Under this norm setting a length of 0.2 with diameter 10 gives 0.1 - 0.01 = 0.09.
    if (KRV_CRcParam::instance(nullptr)->getNorm4Shape() == 1) length -= diameter / 1000.0;
  }
  // Comes before the text is looked at, so a leg without length shows nothing, not even a fixed
  // text.
  if (length < kGlEps) return 0;
  if (isLast && step) {
    specialRound(length, false, *step);
    length = krv_round1(length, *step);
  }
  if (text.IsEmpty()) {
    if (!view) length = krv_round(length, 2);
    text = krvLenAsString(length, unit, radius ? 1 : 0, 0, step);
    if (text.IsEmpty()) return 0;
  }

  const AcGePoint2d extents = style.extents(text.GetString(), Adesk::kTrue, -1, Adesk::kFalse);
  AcGeVector3d n = d.normal();
  AcGeVector3d textNormal = normal;
  bool turnDirection = false;
  // The same arrangement drawLinearDim makes before drawing. The insertion point has to be worked
  // out with the turned direction, or the text would run away from its centre instead of across
  // it.
  if (draw) {
    bool turnNormal = false;
    krv_arrangeTextDir(textNormal, n, draw, turnNormal, turnDirection);
    if (turnNormal) textNormal.negate();
    if (turnDirection) n.negate();
  }
  insertPoint = t - n * (extents.x * 0.5);
  // This text is not centred: it starts at the leg's end plus the offset.
  if (code == KRV_CNBEnums::kB1 && dim == 2) insertPoint = p[1] + offset;
  AcGeVector3d up = d0.normal();
  // The quarter turn goes the other way when d was negated, so `up` points to the top of the
  // letters as they are read.
  up.rotateBy(sameSide ? kPi / 2.0 : -kPi / 2.0, textNormal);
  if (turnDirection) up.negate();
  // Half the height down puts the text's middle on the point: a height of 2 lowers it by 1.
  insertPoint -= up * (extents.y * 0.5);
  if (!draw && code == KRV_CNBEnums::kB1 && dim == 2) insertPoint += up * extents.y;
  textPoint = t;
  // Handed back without the turn for the view, since drawLinearDim applies that itself.
  direction = d;
  return 1;
}

void KRV_CExDimAdds::drawRadialDim(AcGiCommonDraw* draw) const
{
  int i = 0;
  while (i < m_DimIds.length()) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenAcDbEntity(entity, m_DimIds[i], AcDb::kForRead, false) != Acad::eOk || !entity) {
      // Ids that cannot be opened, erased entities among them, leave the list. The index stays,
      // because the next id has moved into this slot.
      m_DimIds.removeAt(i);
      continue;
    }
    // An entity is drawn through one interface only, whichever kind `draw` turns out to be.
    if (auto* viewportDraw = AcGiViewportDraw::cast(draw))
      entity->viewportDraw(viewportDraw);
    else if (auto* worldDraw = AcGiWorldDraw::cast(draw))
      entity->worldDraw(worldDraw);
    KRV_EX_CHECK(entity->close());
    ++i;
  }
}
