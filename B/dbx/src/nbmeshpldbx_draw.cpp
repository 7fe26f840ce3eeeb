// Drawing a placed mesh: its mesh-position view, its arc in bent fields and
// the cut markers on the leaders of the mesh-position label.
#include "KRV_CMeshPlaced.h"

#include "KRV_CAcMeshField.h"
#include "KRV_CBarMark.h"
#include "KRV_CMeshStyle.h"
#include "KRV_CRcBMView.h"
#include "KRV_CStyleSub.h"
#include "krvb_meshdraw.h"
#include "krvb_meshlabel.h"

#include "KRV_CDrawScaler.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_setupaccess.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"
#include "krvvpdraw.h"

#include "db/dbcurve.h"
#include "db/dbpline.h"
#include "db/dbucs.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <cfloat>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

// Draws the two points as a polyline, the first with the bulge, in the
// plane of the normal.
int drawArc(AcGiCommonDraw* draw, const AcGeVector3d& normal, const AcGePoint3d& from, double bulge,
            const AcGePoint3d& to)
{
  AcDbPolyline polyline;
  polyline.setNormal(normal);
  // A bulge belongs to the segment that starts at its vertex, so the arc is given at the first
  // point and the last one has 0. It is the tangent of a quarter of the arc's angle: a half circle
  // has bulge 1.
  krvAddVertexAt(polyline, 0, from, bulge, -1.0, -1.0);
  krvAddVertexAt(polyline, 1, to, 0.0, -1.0, -1.0);
  return krv_CommonDrawPline(draw, polyline, -1, false, 0.0);
}

// Restores the fill type of the draw context.
struct FillScope {
  // The old fill type is read before the body sets the new one, and the destructor restores it on
  // every way out. Copying is forbidden so that it is restored only once.
  explicit FillScope(AcGiCommonDraw* d) : draw(d), saved(d->subEntityTraits().fillType())
  {
    draw->subEntityTraits().setFillType(kAcGiFillNever);
  }
  ~FillScope() { draw->subEntityTraits().setFillType(saved); }
  FillScope(const FillScope&) = delete;
  FillScope& operator=(const FillScope&) = delete;
  AcGiCommonDraw* draw;
  AcGiFillType saved;
};

}  // namespace

int KRV_CMeshPlaced::cDrawMPOS(AcGiCommonDraw* draw) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return 0;
  std::vector<AcGePoint3d> corners(4);
  field->getCornerPts(corners, 1, nullptr, 0);
  // The direction runs along the first edge of the field and is reversed if the text would
  // otherwise be turned the wrong way.
  const AcGeVector3d dir = turnTextDir(field->getAngle(), draw) ? corners[0] - corners[1] : corners[1] - corners[0];
  const KRV_CMeshRwPlData& placement = m_PlData.get(draw);
  drawMeshBlock(draw, dir, field->getPtInsert(), this, nullptr, field->getNrMPOS4CPRM(), placement.getMBView(),
                placement.getLocationAngle(), m_TextBlockVecs.get(draw), nullptr, 0);
  return 0;
}

int KRV_CMeshPlaced::cDrawBendedSideView(AcGiCommonDraw* draw) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return 0;
  double bulge = 0.0;
  AcGeVector3d ends[2];
  // The two ends are vectors from the centre of the arc, which is the insertion point of the
  // field.
  getBendedValues(bulge, ends);
  const AcGePoint3d& centre = field->getPtInsert();
  return drawArc(draw, field->normal(), centre + ends[0], bulge, centre + ends[1]);
}

int KRV_CMeshPlaced::cDrawBendedBaseline(AcGiCommonDraw* draw, AcGePoint3d pts[2]) const
{
  const KRV_CAcMeshField* const field = getMeshField();
  if (!field) return 0;
  double bulge = 0.0;
  AcGeVector3d ends[2];
  getBendedValues(bulge, ends);
  const double distance = m_PlData.get(draw).getDistLabel();
  const AcGePoint3d& centre = field->getPtInsert();
  // Each end is moved along its ray to the label distance: an end 2.0 from the centre comes to 0.5
  // for a distance of 0.5. The angle stays the same, and with it the bulge. Without a field the
  // points are not written.
  for (int i = 0; i < 2; ++i) pts[i] = centre + ends[i].normal() * distance;
  return drawArc(draw, field->normal(), pts[0], bulge, pts[1]);
}

int KRV_CMeshPlaced::cDrawMPOSCutMarker(AcGiCommonDraw* draw, const AcDbPolyline& leader,
                                        const KRV_CBarMark* barMark, int index) const
{
  KRV_CAcMeshField* const field = getMeshFieldNc();
  if (!field || index < 0) return 0;
  const AcGeVector3d reference = krv_GetArbitraryXAxis(field->normal());
  std::vector<std::vector<BV3CutMark>>& allMarks = field->getCutMarksNc();
  while (allMarks.size() <= static_cast<std::size_t>(index)) allMarks.emplace_back();
  // The marks are kept per leader. The old ones are copied because the entry is replaced at the
  // end, and the new marks are worked out from them.
  std::vector<BV3CutMark> oldMarks = allMarks[index];
  std::vector<BV3CutMark> newMarks;

  int views = 0;
  if (barMark) {
    views = barMark->getNrOfViews();
    for (int i = 0; i < views; ++i) {
      const KRV_CRcBMView* const view = barMark->getViewNr(i);
      // A missing view is skipped but keeps its number, so the marks of the following views still
      // match their old ones.
      if (!view) continue;
      AcGePoint3dArray crossings;
      view->polyIntersectWith(&leader, AcDb::kOnBothOperands, crossings, 0, 0);
      // Only the first crossing of a view with the leader gets a marker.
      if (!crossings.isEmpty())
        cDrawMPOSCutMarker2(draw, leader, view, crossings[0], oldMarks, newMarks, reference, i);
    }
  }

  // The lines lie in the drawing's scale.
  AcDbPolyline scaled;
  krv_copyPoly(leader, scaled);
  scaled.transformBy(KRV_CDrawScaler::getScaleMatrix());
  std::vector<AcDbObjectId>& lines = field->getMPOSMeshlinesNc();
  KRV_VUVTransactionManager transaction(nullptr, false);
  // The index is advanced in the body only, because after an erase the next line has moved to the
  // same position.
  for (std::size_t k = 0; k < lines.size();) {
    AcDbObject* opened = nullptr;
    const bool open = lines[k].isValid() &&
                      transaction.getObject(opened, lines[k], AcDb::kForRead, false, false) == Acad::eOk;
    const AcDbCurve* const curve = open ? AcDbCurve::cast(opened) : nullptr;
    if (!curve) {
      // Lines that were deleted or are no curves are dropped from the field's list for good.
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(k));
      continue;
    }
    AcGePoint3dArray crossings;
    curve->intersectWith(&scaled, AcDb::kOnBothOperands, crossings, 0, 0);
    if (!crossings.isEmpty()) {
      // The crossing was found in drawing scale, while the marker function expects the unscaled
      // point.
      const AcGePoint3d point = KRV_CDrawScaler::getScaleMatrixInverse() * crossings[0];
      // Lines are numbered after the views: with 3 views the line at position 1 has number 4.
      cDrawMPOSCutMarker2(draw, leader, curve, point, oldMarks, newMarks, reference,
                          views + static_cast<int>(k));
    }
    ++k;
  }
  // A mark whose crossing no longer exists disappears here, as only the new ones are stored.
  allMarks[index] = newMarks;
  return 0;
}

int KRV_CMeshPlaced::cDrawMPOSCutMarker2(AcGiCommonDraw* draw, const AcDbPolyline& leader, const AcDbCurve* curve,
                                         const AcGePoint3d& point, std::vector<BV3CutMark>& oldMarks,
                                         std::vector<BV3CutMark>& newMarks, const AcGeVector3d& reference,
                                         int index) const
{
  using krv::reinf::EQUAL;
  using krv::reinf::GL_EPS;
  if (!curve) return 0;
  const KRV_CAcMeshField* const field = getMeshField();
  const KRV_CMeshStyle* const style = getMS();
  double size = style ? style->set_MeshLine(draw, field, KRV_CMSEnums::LineName(24), 0) : -FLT_MAX;
  // The size is meant for a scale of 50, so a scale of 100 doubles it. An unset size is not
  // scaled.
  if (!EQUAL(size, krv::reinf::kUnsetValue)) size *= krv_getDwgScaleFromSetup() / 50.0;
  size *= krv_GetViewPortTBCorrection(draw);
  const FillScope fill(draw);

  // A bending-shape view answers for unscaled points.
  double param = 0.0;
  const AcGePoint3d asked = KRV_CRcBMView::cast(curve) ? point : KRV_CDrawScaler::getScaleMatrix() * point;
  const bool onCurve = curve->getParamAtPoint(asked, param) == Acad::eOk;

  // The mark has to be entered before the return below, since its last entry decides whether
  // anything is drawn. A mark that is switched off stays in the list.
  krvRecalcNewCutMark(draw->regenType(), index, point, oldMarks, newMarks);
  if (!newMarks.back().m_DrawCut) return 1;

  const AcGeVector3d normal = field ? field->normal() : AcGeVector3d::kZAxis;
  int kind = style ? static_cast<int>(style->getIntersec()) : 0;
  AcGeVector3d v, w, d(0.0, 0.0, 0.0);
  const int proposed = krvGetCutMarkerVectors(point, *curve, leader, v, nullptr, normal, w, nullptr);
  // This runs before kind 0 is resolved, so only a style that asks for kind 2 itself gets the
  // adjusted direction.
  if (kind == 2 && AcDbPolyline::cast(curve)) krvAdjustCutMarkerDir(*curve, leader, point, d);
  // Kind 0 leaves the choice to the geometry: the proposed marker if the point lies on the curve,
  // otherwise the stroke.
  if (kind == 0) kind = onCurve ? proposed : 2;

  // Without a style the size is a huge negative number, and the function ends here.
  if (size <= GL_EPS) return 1;
  if (kind == 1) {
    krv_CommonDrawCircle(draw, point, size, normal);
  } else if (kind == 2) {
    // Both ways give a half stroke as long as the size: for 1.0, half is 0.7071 and the diagonal
    // vector has length 1.0, so the whole stroke is 2.0 long.
    const double half = size / std::sqrt(2.0);
    AcGeVector3d h(half, half, 0.0);
    if (d.length() > GL_EPS) h = d.normal() * half * 1.414213562;
    if (!onCurve && !v.isZeroLength()) h.rotateBy(reference.angleTo(v, normal) - kPi / 2, normal);
    const double ucs[3] = {h.x, h.y, h.z};
    double wcs[3] = {0.0, 0.0, 0.0};
    // The last argument true converts a direction, so the origin of the user coordinate system
    // does not shift the stroke.
    acdbUcs2Wcs(ucs, wcs, true);
    h.set(wcs[0], wcs[1], wcs[2]);
    const AcGePoint3d ends[2] = {point - h, point + h};
    draw->rawGeometry()->polyline(2, ends);
  }
  return 1;
}
