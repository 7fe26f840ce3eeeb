// The reinforcement-area object exploded: the outline's segments, each
// active direction's arrow as lines and its parameters as a multi-line
// text, written for the carpet application's current viewport.
#include "KRV_COMBRIX_ARX_Interface.h"
#include "KRV_CReinfAreaObject.h"
#include "om_reinfarea.h"

#include "KRV_CGiWorldDraw.h"
#include "krv_basecheck.h"

#include "db/dbline.h"
#include "db/dbmtext.h"
#include "ge/gecomp2d.h"
#include "ge/geplane.h"

namespace {
bool g_reportedExplode = false;
}  // namespace

void KRV_CReinfAreaObject::explodeOneDir(AcDbVoidPtrArray& entities, const AcGePoint3d& point,
                                         const AcGeVector3d& vector, const AcGePlane& plane,
                                         const AcGeMatrix3d& toPlane, const AcGeCompositeCurve2d& curve, double size,
                                         double scale, const CString& text) const
{
  // A direction without length gives neither arrow lines nor text.
  if (vector.isZeroLength(AcGeContext::gTol)) return;
  std::vector<std::vector<AcGePoint3d>> polylines;
  calculateArrow(point, vector, plane, toPlane, curve, size, polylines);
  // A polyline of n points becomes n - 1 lines: the shaft gives 1 and each head 2, so a full arrow
  // adds 5 lines, which the caller receives in the array.
  for (const std::vector<AcGePoint3d>& points : polylines)
    for (std::size_t k = 0; k + 1 < points.size(); ++k) {
      auto* line = new AcDbLine(points[k], points[k + 1]);
      if (layerId().isValid()) line->setLayer(layerId(), Adesk::kTrue, false);
      line->setColorIndex(colorIndex(), Adesk::kTrue);
      line->setLinetype(L"AUSGEZOGEN");
      line->setLineWeight(AcDb::kLnWt000);
      entities.append(line);
    }
  // A text of its own, not the shared one used for drawing, because the array hands it on to the
  // caller. If formatText refuses, it stays out of the array and is deleted here.
  auto* label = new AcDbMText();
  KRV_CGiViewportDraw view;
  AcGePoint3d box[5];
  // The box is not used here, so the same string can serve as both shown and measured.
  if (formatText(label, &view, point, vector, layerId(), scale, text, text, box))
    entities.append(label);
  else
    delete label;
}

Acad::ErrorStatus KRV_CReinfAreaObject::subExplode(AcDbVoidPtrArray& entities) const
{
  try {
    // The status of the outline's explode is kept and returned at the end; arrows and texts are
    // added whatever it says.
    const Acad::ErrorStatus es = KRV_CAreaObject::subExplode(entities);
    AcGePlane plane;
    AcGeMatrix3d toPlane;
    AcGeCompositeCurve2d curve;
    double size = 0.0;
    prepareDrawParameters(plane, toPlane, curve, size);
    double scale = krv::ombrix::kReinfAreaDefaultScale;
    // Without the bridge the texts get their height from the default scale.
    if (KRV_COMBRIX_ARX_Interface* bridge = KRV_COMBRIX_ARX_Interface::instance())
      scale = krv::ombrix::reinfAreaViewportScale(bridge->currentViewport());
    for (const Direction* d : {&m_xsiDirection, &m_etaDirection}) {
      if (!d->m_active) continue;
      explodeOneDir(entities, d->m_displayPoint, d->m_displayDirection.normal(AcGeContext::gTol), plane, toPlane,
                    curve, size, scale, d->formatParameters().first);
    }
    return es;
  } catch (...) {
    krv::base::reportCriticalError(g_reportedExplode);
    return Acad::eNotApplicable;
  }
}
