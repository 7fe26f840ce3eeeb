// The changed display of an E1 spiral without start and end sections: a
// representative piece of three turns around the spiral's middle.
#include "KRV_CRcBMView.h"

#include "KRV_CBarMark.h"
#include "KRV_CSpiralData.h"
#include "rc_vwbmdbx.h"

#include "krv_basecheck.h"
#include "krvcommondraw.h"
#include "krvpolyline.h"

// Builds a spiral three pitches long with the barmark's pitch and diameter, shifts its points and
// draws them as a polyline. commonDrawE1Changed() empties the given polyline and refills it from
// getE1ChangedPts(); without spiral data no points are added, so the polyline stays empty.
void KRV_CRcBMView::getE1ChangedPts(std::vector<AcGePoint3d>& points) const
{
  const KRV_CBarMark* barMark = getBarMark();
  const KRV_CSpiralData* spiral = barMark ? barMark->getSpiralData() : nullptr;
  if (!spiral) return;
  const double pitch = spiral->getPitch(1);
  KRV_CSpiralData piece(nullptr);
  piece.setDist(1, 3.0 * pitch);
  piece.setPitch(1, pitch);
  piece.calcTotalSpiral(getSpiralPtMid(), m_Angle, normal(), barMark->getSpiralDiameter(nullptr), points,
                        m_nmCorrection * getScaleFactor());
  if (points.size() < 8) return;
  const AcGePoint3d mid = points[1] + (points[3] - points[1]) * 0.5;
  // The second term takes back half the run from point 0 to point 7, the first half the offset of
  // point 2 from the middle of points 1 and 3. Index 7 is why at least eight points are needed.
  const AcGeVector3d move = -((mid - points[2]) * 0.5 + (points[7] - points[0]) * 0.5);
  for (AcGePoint3d& p : points) p += move;
}

int KRV_CRcBMView::commonDrawE1Changed(AcGiCommonDraw* draw, AcDbPolyline& poly)
{
  std::vector<AcGePoint3d> points;
  getE1ChangedPts(points);
  KRV_BM_CHECK(poly.reset(Adesk::kFalse, 0));
  unsigned int i = 0;
  for (const AcGePoint3d& p : points) KRV_BM_CHECK(krvAddVertexAt(poly, i++, p, 0.0, -1.0, -1.0));
  krv_CommonDrawPline(draw, poly, -1, false, 0.0);
  return 1;
}
