// Placing a mesh (its offset in the row, its real size and its label) and
// where it lies: insertion and corner points, the arc of a bent field, its
// outline and label point, the limits of polygonal fields and the snap
// points at its laps.
#include "KRV_CMeshPlaced.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBarMark.h"
#include "KRV_CMesh.h"
#include "KRV_CMeshRow.h"
#include "KRV_CPM.h"
#include "KRV_CStyleSub.h"
#include "krvb_meshgeom.h"
#include "krvb_meshsection.h"

#include "krv_basecheck.h"
#include "krvdrawhelpers.h"
#include "krvpolyline.h"

#include "ge/gemat3d.h"

#include <cmath>

namespace {

constexpr const char* kSrcMeshPlaced = "nbmeshpldbx";

// The plane system of the field: z its normal, x the arbitrary X axis.
struct PlaneSystem {
  // For a normal of (0,0,1) x is (1,0,0) and y is (0,1,0). The origin of the system is the world
  // origin, so the matrix only turns a vector into the plane and shifts nothing.
  explicit PlaneSystem(const AcGeVector3d& normal)
      : x(krv_GetArbitraryXAxis(normal)), y(normal.crossProduct(x).normal())
  {
    m.setCoordSystem(AcGePoint3d::kOrigin, x, y, normal);
  }
  // The order of these members matters: they are initialized as declared, and y is computed from
  // x.
  AcGeVector3d x;
  AcGeVector3d y;
  AcGeMatrix3d m;
};

// The comparison is case-sensitive, and a text shorter than the suffix never matches.
bool endsWith(const CString& text, const wchar_t* suffix)
{
  const CString tail(suffix);
  return text.GetLength() >= tail.GetLength() && text.Right(tail.GetLength()) == tail;
}

}  // namespace

// A null pointer leaves the value concerned as it is, so a caller can change a single one, such as
// the label angle, without knowing the others.
void KRV_CMeshPlaced::initGeoPL(const AcGeVector2d* displacement, const double* length, const double* width,
                                const double* locationMB, const double* distLabel, const double* locationDist,
                                const double* locationAngle)
{
  using krv::reinf::EQUAL;
  // This has to be worked out before the new sizes are stored below. The comparison has a
  // tolerance, so rounding differences do not count as a new size.
  const bool resized = (length && !EQUAL(m_RealLength, *length)) || (width && !EQUAL(m_RealWidth, *width));
  if (resized) {
    KRV_CPM<KRV_CMeshBarBase>* const manager = KRV_CPM<KRV_CMeshBarBase>::existing();
    // Only a changed length or width drops the manager's entry for this mesh; a new offset or
    // label placement keeps it.
    if (manager && manager->contains(this)) manager->remove(this);
  }
  if (displacement) m_Displacement = *displacement;
  if (length) m_RealLength = *length;
  if (width) m_RealWidth = *width;
  KRV_CMeshRwPlData& placement = getPlDataId();
  if (locationMB) placement.setLocationMB(*locationMB);
  if (distLabel) placement.setDistLabel(*distLabel);
  if (locationDist) placement.setLocationDist(*locationDist);
  if (locationAngle) placement.setLocationAngle(*locationAngle);
}

// Adds the row's offset and the mesh's own offset to the insertion point of the field, both scaled
// by the field's factor and turned by its angle. With insertion point (10,5,0), row offset
// (0,2,0), mesh offset (3,0), factor 1, no turn and normal Z the result is (13,7,0). The mesh must
// already belong to a row, as m_pMeshRow is used directly.
AcGePoint3d KRV_CMeshPlaced::insertPt(const KRV_CAcMeshField& field, const AcGeMatrix3d& m,
                                      const AcGeMatrix3d& turn) const
{
  const double c = field.getNmCorrect();
  AcGeVector3d r = m_pMeshRow->getDisplacement();
  // The row offset of a rectangular field is not taken through the plane system; only that of
  // other fields is.
  if (!field.isRectangular()) r.transformBy(m);
  r *= c;
  r.transformBy(turn);

  AcGeVector3d d(m_Displacement.x, m_Displacement.y, 0.0);
  // With displacement 1 the two parts change places: an offset of (3,0) is applied as (0,3).
  if (field.getDisplace2nd() == 1) d.set(m_Displacement.y, m_Displacement.x, 0.0);
  d.transformBy(m);
  d *= c;
  d.transformBy(turn);
  return field.getPtInsert() + r + d;
}

// This point ignores the arc of a bent field. There getCornerPts takes corner 0 from
// getBendedValues instead, so the two can differ.
AcGePoint3d KRV_CMeshPlaced::getInsertPt() const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return AcGePoint3d::kOrigin;
  const AcGeVector3d normal = field->normal();
  return insertPt(*field, PlaneSystem(normal).m, AcGeMatrix3d::rotation(field->getAngle(), normal));
}

AcGePoint3d KRV_CMeshPlaced::getCornerPt(KRV_CNBEnums::CornerPT corner) const
{
  AcGePoint3d corners[4];
  getCornerPts(corners);
  const int c = static_cast<int>(corner);
  if (c >= 1 && c <= 3) return corners[c];
  // Any other value is the insertion corner; on the arc of a bent field
  // every value but 0 is the arc's end.
  const KRV_CAcMeshField* const field = getMeshField();
  return c != 0 && field && field->bendedSideView() ? corners[1] : corners[0];
}

// Corner 0 is the insertion corner, 1 lies along the length, 2 across the width and 3 opposite.
// With corner 0 at (0,0), length 5, width 2, factor 1, normal Z and no turn they are (0,0), (0,5),
// (2,0) and (2,5). The numbering does not run round the outline, so users have to reorder it.
void KRV_CMeshPlaced::getCornerPts(AcGePoint3d corners[4]) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) {
    for (int i = 0; i < 4; ++i) corners[i] = AcGePoint3d::kOrigin;
    return;
  }
  // A negative size means that the mesh has none of its own and takes that of the field.
  double length = m_RealLength < 0.0 ? field->getLength() : m_RealLength;
  double width = m_RealWidth < 0.0 ? field->getWidth() : m_RealWidth;

  if (isAStirrup() && m_ShownAngle >= 0.0) {
    // A stirrup mesh shows its bars' length on the side they run along.
    const KRV_CBarMark* const extract = m_Label.IsEmpty() ? nullptr : getExtract();
    // With an extract for the label getSMLong decides. Without a label or an extract the length is
    // the shown side, unless the type of the field's mesh ends in -BT.
    const bool alongLength = ((m_Label.IsEmpty() || !extract) && !endsWith(field->getMesh().getType(), L"-BT")) ||
                             (extract && extract->getSMLong());
    if (alongLength) {
      length = m_ShownLength;
    } else {
      width = m_ShownLength;
      if (!krv::reinf::isUnset(m_RealLength)) length = m_RealLength;
    }
  }

  const AcGeVector3d normal = field->normal();
  if (field->bendedSideView()) {
    double bulge = 0.0;
    AcGeVector3d ends[2];
    getBendedValues(bulge, ends);
    corners[0] = field->getPtInsert() + ends[0];
    // An arc has only two ends, so corners 1 to 3 all get the far one. Code that picks corner 1 or
    // 2 by the side shown then works for bent fields too.
    for (int i = 1; i < 4; ++i) corners[i] = field->getPtInsert() + ends[1];
    return;
  }
  // One turn about the normal by the field's angle for the insertion corner
  // and both sides.
  const PlaneSystem plane(normal);
  const AcGeMatrix3d turn = AcGeMatrix3d::rotation(field->getAngle(), normal);
  const AcGePoint3d p = insertPt(*field, plane.m, turn);
  const double c = field->getNmCorrect();
  AcGeVector3d along = plane.y * (length * c);
  along.transformBy(turn);
  AcGeVector3d across = plane.x * (width * c);
  across.transformBy(turn);
  corners[0] = p;
  corners[1] = p + along;
  corners[2] = p + across;
  corners[3] = p + along + across;
}

// Gives the arc of the mesh as two vectors from the field's insertion point to its ends, and its
// bulge, the tangent of a quarter of the arc's angle. For radius 10 and a size of 5 the angle is
// 0.5 and the bulge tan(0.125), about 0.1257.
void KRV_CMeshPlaced::getBendedValues(double& bulge, AcGeVector3d vectors[2]) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  bulge = 0.0;
  if (!field) {
    vectors[0] = vectors[1] = AcGeVector3d(0.0, 0.0, 0.0);
    return;
  }
  // The start point is preset to the insertion point, which gives two zero vectors if
  // getStartPoint leaves it unchanged.
  AcGePoint3d start = field->getPtInsert();
  krv::base::statusCheck(field->getStartPoint(start), kSrcMeshPlaced, __LINE__);
  const AcGeVector3d normal = field->normal();
  const double radius = field->getRadius();
  vectors[0] = start - field->getPtInsert();
  // Both ends are made equal before the radius is tested. Without a radius the mesh then shrinks
  // to one point with bulge 0, and nothing is divided by 0.
  vectors[1] = vectors[0];
  // A field without a radius has no arc.
  if (krv::reinf::EQUAL(radius, 0.0)) return;
  // A distance along the arc divided by the radius is the angle to turn: an offset of 2 at radius
  // 10 gives 0.2.
  vectors[0].rotateBy(m_Displacement.length() / radius, normal);
  const double h = field->getSideView() == 1 ? m_RealWidth : m_RealLength;
  vectors[1] = vectors[0];
  vectors[1].rotateBy(h / radius, normal);
  bulge = std::tan(h / radius / 4.0);
}

// For a bent field the angle of the chord between the ends of the arc can be asked for; otherwise
// the angle of the field is returned, and 0 without a field.
double KRV_CMeshPlaced::getAngle(int bent) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return 0.0;
  if (!bent || !field->bendedSideView()) return field->getAngle();
  const KRV_CNBEnums::CornerPT other = KRV_CNBEnums::CornerPT(field->getSideView() == 1 ? 2 : 1);
  AcGePoint3d corners[4];
  getCornerPts(corners);
  const AcGeVector3d chord = corners[static_cast<int>(other)] - corners[0];
  const AcGeVector3d normal = field->normal();
  // The angle is measured about the normal from the plane's X axis and runs from 0 to 2 pi, so a
  // chord along negative Y gives 3/2 pi and not -1/2 pi.
  return krv_GetArbitraryXAxis(normal).angleTo(chord, normal);
}

AcGePoint3d KRV_CMeshPlaced::getPtsMesh(AcGePoint3d pts[5], AcGeVector3d& dir, AcGePoint3d* diagonalPts,
                                        const AcGiCommonDraw* draw) const
{
  const KRV_CTextBlockVecs& vecs = m_TextBlockVecs.get(draw);
  return ptsMesh(pts, dir, diagonalPts, draw, m_PlData.get(draw), vecs);
}

// Does the work of getPtsMesh for callers that have already looked up the viewport's data. The
// outline, direction and diagonal are filled even where the returned point is only the origin.
AcGePoint3d KRV_CMeshPlaced::ptsMesh(AcGePoint3d pts[5], AcGeVector3d& dir, AcGePoint3d* diagonalPts,
                                     const AcGiCommonDraw* draw, const KRV_CMeshRwPlData& placement,
                                     const KRV_CTextBlockVecs& vecs) const
{
  using krv::reinf::EQUAL;
  // Corners 0, 2, 3, 1 run round the outline, and the repeated 0 closes it. Taken in the order of
  // their numbers they would give crossing lines.
  static const int order[5] = {0, 2, 3, 1, 0};
  AcGePoint3d corners[4];
  getCornerPts(corners);
  for (int i = 0; i < 5; ++i) pts[i] = corners[order[i]];
  const AcGeVector3d normal = getNormal();
  const AcGeVector3d labelNormal = vecs.getNormal();
  if (!EQUAL(labelNormal.x, normal.x) || !EQUAL(labelNormal.y, normal.y) || !EQUAL(labelNormal.z, normal.z)) {
    const AcGePlane plane(pts[0], labelNormal);
    // The plane passes through pts[0], so that point needs no projection and the loop starts at 1.
    for (int i = 1; i < 5; ++i) pts[i] = pts[i].orthoProject(plane);
  }
  // The diagonal is derived from the outline after projection, so that it and the label point lie
  // in the plane of the label.
  getDiagonalPts(pts, dir, diagonalPts, getMeshView(), getMS(), placement.getLocationAngle(), draw);
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field || field->getDraw4PolymeshDlg()) return AcGePoint3d::kOrigin;
  return getTextBlockPt(diagonalPts, placement.getLocationMB(), normal, placement.getLocationDist(),
                        field->bendedSideView(), field->getPtInsert());
}

// One side at or below its limit is enough for TRUE; a mesh exactly as long as the limit also
// counts as too small.
int KRV_CMeshPlaced::tooSmall4Poly() const
{
  using krv::reinf::GL_EPS;
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return FALSE;
  const AcGePoint2d& minimal = field->getPolyMeshData().getMinimalSize();
  // A negative minimum stands for one derived from the lap: for a lap of 0.5 the limit is 0.75
  // plus the tolerance. Index 0 is the lap for the width and 1 the one for the length.
  const double minWidth = minimal.x < 0.0 ? std::fabs(1.5 * field->getMinLapLength(0) + GL_EPS) : minimal.x;
  const double minLength = minimal.y < 0.0 ? std::fabs(1.5 * field->getMinLapLength(1) + GL_EPS) : minimal.y;
  return m_RealLength <= minLength || m_RealWidth <= minWidth ? TRUE : FALSE;
}

// Appends up to eight points, two on each of the four edges, at the distance of the lap from
// either end. It returns eOk even if nothing is added.
Acad::ErrorStatus KRV_CMeshPlaced::osnapNode(AcArray<AcGePoint3d>& points) const
{
  const KRV_CMesh* const mesh = getMesh();
  if (!mesh) return Acad::eOk;
  AcGePoint3d corners[4];
  getCornerPts(corners);
  const AcGePoint3d& p0 = corners[0];
  const AcGePoint3d& p1 = corners[2];
  const AcGePoint3d& p2 = corners[3];
  const AcGePoint3d& p3 = corners[1];
  const bool sideViewMode = getMeshView() == 2;
  // Both ends of each of the two edges.
  const auto addLapEnds = [&points](const AcGePoint3d& a, const AcGePoint3d& b, const AcGePoint3d& c,
                                    const AcGePoint3d& d, double t) {
    AcGePoint3d q;
    krv_pzzpRX(a, b, t, q);
    points.append(q);
    krv_pzzpRX(b, a, t, q);
    points.append(q);
    krv_pzzpRX(c, d, t, q);
    points.append(q);
    krv_pzzpRX(d, c, t, q);
    points.append(q);
  };
  // The lap is turned into a fraction of the edge: 0.5 on a length of 5.0 gives 0.1, so the points
  // lie 0.5 and 4.5 along both length edges.
  const double alongLength = mesh->getLapLength(1) / m_RealLength;
  // From a fraction of 1 on, the points would lie at or beyond the opposite corner and are left
  // out. In view 2 only the side shown gets points: the length for side 0, the width for side 1.
  if (alongLength < 1.0 && !(sideViewMode && getSideView() != 0)) addLapEnds(p0, p3, p1, p2, alongLength);
  const double alongWidth = mesh->getLapLength(0) / m_RealWidth;
  if (alongWidth < 1.0 && !(sideViewMode && getSideView() != 1)) addLapEnds(p0, p1, p2, p3, alongWidth);
  return Acad::eOk;
}
