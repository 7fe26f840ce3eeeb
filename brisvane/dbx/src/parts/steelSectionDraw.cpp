// The inserted steel section's drawing and snap points: the thick
// representation from outline polygons, centre marks and circles, the thin
// one from a temporary panel per plate, both in record coordinates under
// the placement matrix.
#include "KRV_YqxinsertedSteelSection.h"

#include "KRV_YqxCommon.h"
#include "KRV_YqxDrawContext.h"
#include "KRV_YqxsectionPanel.h"
#include "KRV_YqxsectionPolygon.h"
#include "parts/steelSubRecords.h"
#include "segments/yqxSegmentParts.h"

#include "krv_draw.h"

#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <memory>

namespace {

const wchar_t* const kThick = L"StahlprofilDick";
const wchar_t* const kThin = L"StahlprofilD\u00fcnn";

// The section polygon of a completed outline, as a plain segmented curve
// in colour 1 (the curve's own drawing and snaps, not the polygon's).
std::unique_ptr<krv::geom::KRV_SegmentedCurve> outlineCurve(AcArray<AcGePoint2d>& points, long subElemIndex)
{
  KRV_YqxsectionPolygon polygon(points, subElemIndex);
  polygon.setElemType(kThick);
  auto curve = std::make_unique<krv::geom::KRV_SegmentedCurve>();
  polygon.copyGeometryTo(*curve);
  KRV_YQX_REPORT(curve->setColorIndex(1));
  return curve;
}

// The temporary panel of a plate sub-record, in colour 1; null for a
// sub-record too short for the plate's axis and thickness.
std::unique_ptr<KRV_YqxsectionPanel> platePanel(const krv::Blob& plate)
{
  double x1, y1, x2, y2, t;
  if (!krv::yqx::subRecordFloat(plate, 16, x1) || !krv::yqx::subRecordFloat(plate, 20, y1) ||
      !krv::yqx::subRecordFloat(plate, 24, x2) || !krv::yqx::subRecordFloat(plate, 28, y2) ||
      !krv::yqx::subRecordFloat(plate, 32, t))
    return nullptr;
  auto panel = std::make_unique<KRV_YqxsectionPanel>(plate, AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0), t);
  KRV_YQX_REPORT(panel->setColorIndex(1));
  return panel;
}

}  // namespace

Adesk::Boolean KRV_YqxinsertedSteelSection::subWorldDraw(AcGiWorldDraw* draw)
{
  const AcGiRegenType regen = draw->regenType();
  krv::PushModelTransform placed(draw->geometry(), m_transformation);
  if (m_type == kThick) {
    const bool shaded = regen == kAcGiHideOrShadeCommand || regen == kAcGiShadedDisplay;
    if (!shaded || !krv::yqx::drawRegion(draw, *this, L"Global")) worldDrawThickSteelSection(draw);
  } else if (m_type == kThin) {
    worldDrawThinSteelSection(draw);
  }
  return Adesk::kFalse;
}

void KRV_YqxinsertedSteelSection::worldDrawThickSteelSection(AcGiWorldDraw* draw)
{
  KRV_YqxDbxArxProtExt* ext = KRV_YqxDbxArxProtExt::getProtExt();
  const double lengthFactor = ext ? ext->getLengthFactor() : 1.0;
  const KRV_YqxDrawContext context(this);
  AcGiGeometry& geometry = draw->geometry();
  krv::yqx::OutlineCollector outlines([&](AcArray<AcGePoint2d>& points) {
    std::unique_ptr<krv::geom::KRV_SegmentedCurve> curve = outlineCurve(points, m_subElemIndex);
    geometry.draw(curve.get());
  });
  for (const krv::Blob& sub : krv::splitBlob(m_record)) {
    double x, y, r;
    switch (krv::yqx::subRecordType(sub)) {
    case krv::yqx::kCentreMark: {
      if (!krv::yqx::subRecordFloat(sub, 16, x) || !krv::yqx::subRecordFloat(sub, 20, y)) break;
      if (ext) ext->worldDraw(this, draw);
      const AcGePoint3d c(x, y, 0.0);
      const double radius = 0.15 * context.scale;
      geometry.circle(c, radius, context.normal);
      const AcGePoint3d across[2] = {c - AcGeVector3d::kXAxis * radius, c + AcGeVector3d::kXAxis * radius};
      const AcGePoint3d up[2] = {c - AcGeVector3d::kYAxis * radius, c + AcGeVector3d::kYAxis * radius};
      geometry.worldLine(across);
      geometry.worldLine(up);
      break;
    }
    case krv::yqx::kOutlineVertex:
      outlines.add(sub);
      break;
    case krv::yqx::kCircle:
      if (krv::yqx::subRecordFloat(sub, 16, x) && krv::yqx::subRecordFloat(sub, 20, y) &&
          krv::yqx::subRecordFloat(sub, 24, r))
        geometry.circle(AcGePoint3d(x, y, 0.0), r / lengthFactor, context.normal);
      break;
    default:
      break;
    }
  }
}

// Each plate draws as its panel's world drawing alone, in this section's
// model transform and colour 1: a temporary panel has no drawing of its own
// to draw into per viewport.
void KRV_YqxinsertedSteelSection::worldDrawThinSteelSection(AcGiWorldDraw* draw)
{
  AcGiSubEntityTraits& traits = draw->subEntityTraits();
  const Adesk::UInt16 colour = traits.color();
  for (const krv::Blob& sub : krv::splitBlob(m_record))
    if (krv::yqx::subRecordType(sub) == krv::yqx::kPlate)
      if (std::unique_ptr<KRV_YqxsectionPanel> panel = platePanel(sub)) {
        traits.setColor(1);
        panel->worldDraw(draw);
      }
  traits.setColor(colour);
}

Acad::ErrorStatus KRV_YqxinsertedSteelSection::subGetOsnapPoints(
    AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds,
    const AcGeMatrix3d& insertionMat) const
{
  static bool reported = false;
  try {
    assertReadEnabled();
    if (m_type == kThick)
      return subGetOsnapPointsThick(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                                    insertionMat);
    if (m_type == kThin)
      return subGetOsnapPointsThin(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds,
                                   insertionMat);
    return Acad::eOk;
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_YqxinsertedSteelSection::subGetOsnapPointsThick(
    AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds, const AcGeMatrix3d&) const
{
  static bool reported = false;
  try {
    krv::yqx::OutlineCollector outlines([&](AcArray<AcGePoint2d>& points) {
      std::unique_ptr<krv::geom::KRV_SegmentedCurve> curve = outlineCurve(points, m_subElemIndex);
      curve->transformBy(m_transformation);
      curve->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    });
    for (const krv::Blob& sub : krv::splitBlob(m_record))
      if (krv::yqx::subRecordType(sub) == krv::yqx::kOutlineVertex) outlines.add(sub);
    return Acad::eOk;
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}

Acad::ErrorStatus KRV_YqxinsertedSteelSection::subGetOsnapPointsThin(
    AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark, const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
    const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints, AcDbIntArray& geomIds, const AcGeMatrix3d&) const
{
  static bool reported = false;
  try {
    for (const krv::Blob& sub : krv::splitBlob(m_record)) {
      if (krv::yqx::subRecordType(sub) != krv::yqx::kPlate) continue;
      std::unique_ptr<KRV_YqxsectionPanel> panel = platePanel(sub);
      if (!panel) continue;
      panel->transformBy(m_transformation);
      panel->getOsnapPoints(mode, gsSelectionMark, pickPoint, lastPoint, viewXform, snapPoints, geomIds);
    }
    return Acad::eOk;
  } catch (...) {
    krv::yqx::reportCriticalError(reported);
    return Acad::eNotApplicable;
  }
}
