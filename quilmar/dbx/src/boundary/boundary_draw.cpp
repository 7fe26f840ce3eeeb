// Drawing the boundary on its structural system: the polyline through its
// points and its number at the middle of the first segment.
#include "KRV_CQuilmarBoundary.h"

#include "krv_basecheck.h"
#include "krvgutildbx.h"
#include "system.h"
#include "usesystem.h"

#include "gi/gigeometry.h"
#include "gi/gitraits.h"
#include "gi/gidraw.h"

#include <vector>

namespace {

enum : unsigned int { SW_BOUNDARIES = 30, CI_BOUNDARY = 59, SI_TEXT = 4 };

bool s_worldDrawReported = false;

}  // namespace

Adesk::Boolean KRV_CQuilmarBoundary::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  try {
    assertReadEnabled();
    krv::UseSystem system(this);
    if (!system) return Adesk::kTrue;
    const krv::settings::Settings& settings = system->visSettings();
    if (settings.isOff(SW_BOUNDARIES)) return Adesk::kTrue;
    if (m_nodes.size() < 2) return Adesk::kFalse;
    worldDraw->subEntityTraits().setTrueColor(settings.getColour(CI_BOUNDARY).toEntityColor());
    std::vector<AcGePoint3d> points;
    points.reserve(m_nodes.size());
    for (const NodeHolder& holder : m_nodes) points.push_back(holder.point);
    worldDraw->geometry().polyline(static_cast<Adesk::UInt32>(points.size()), points.data(), nullptr, -1);

    const AcGePoint3d& p0 = points[0];
    const AcGePoint3d& p1 = points[1];
    // Two coincident first points give the label no direction: along X.
    const AcGeVector3d d = p0.isEqualTo(p1) ? AcGeVector3d::kXAxis : (p1 - p0).normal();
    CString text;
    text.Format(L"%d", static_cast<int>(getNumber()));
    krvg_text(worldDraw, text, p0 + d * (0.5 * p0.distanceTo(p1)), d, AcGeVector3d::kZAxis, settings.getSize(SI_TEXT));
  } catch (...) {
    krv::base::reportCriticalError(s_worldDrawReported);
  }
  return Adesk::kTrue;
}

void KRV_CQuilmarBoundary::subViewportDraw(AcGiViewportDraw*) {}
