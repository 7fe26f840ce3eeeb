// Drawing the kinematic constraint on its structural system: three rings at
// its node, or a chain of rings to its second reference node.
#include "KRV_CQuilmarKinematicConstraint.h"

#include "KrvZeichne.h"
#include "fe/float_points.h"
#include "krv_basecheck.h"
#include "krvg_feder.h"
#include "system.h"
#include "usesystem.h"

#include "gi/gitraits.h"
#include "gi/gidraw.h"

namespace {

// Positions in the drawing's display settings: SW_ values go to isOff and isOn, CI_ to getColour,
// SI_ to getSize.
enum : unsigned int { SW_ELEMENTS = 0, SW_CONSTRAINTS = 29, CI_CONSTRAINT = 58, SI_CONSTRAINT = 5 };

bool s_worldDrawReported = false;

}  // namespace

Adesk::Boolean KRV_CQuilmarKinematicConstraint::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  try {
    krv::UseSystem system(this);
    if (!system) return Adesk::kFalse;
    const krv::settings::Settings& settings = system->visSettings();
    // Its own switch must not be off and the element switch must be on, or nothing is drawn.
    if (settings.isOff(SW_CONSTRAINTS) || !settings.isOn(SW_ELEMENTS)) return Adesk::kFalse;
    worldDraw->subEntityTraits().setTrueColor(settings.getColour(CI_CONSTRAINT).toEntityColor());

    tagFeder record;
    record.flags = tagFeder::F_FILLED | tagFeder::F_QUIET;
    record.position = krv::fe::toFloat(m_node.point);
    record.length = static_cast<float>(settings.getSize(SI_CONSTRAINT));
    // With no second node the symbol stands at m_node along m_normal; otherwise it runs on to the
    // second point, and its direction is a unit-length copy of the normal.
    if (m_referenceNode2.id.isNull()) {
      record.type = tagFeder::T_CONSTRAINT;
      record.direction = krv::fe::toFloat(m_normal);
    } else {
      record.type = tagFeder::T_COUPLING;
      record.direction = krv::fe::toFloat(m_normal.normal());
      record.endPoint = krv::fe::toFloat(m_referenceNode2.point);
    }
    // One size setting gives both measures: a size of 2 makes length and coil diameter 2.
    record.coilDiameter = record.length;
    CKrvZeichne sink(worldDraw);
    krvg_drawFeder(&record, &sink);
  } catch (...) {
    // The exception ends here, since it must not unwind into the host's drawing code; kTrue is
    // still returned.
    krv::base::reportCriticalError(s_worldDrawReported);
  }
  return Adesk::kTrue;
}

void KRV_CQuilmarKinematicConstraint::subViewportDraw(AcGiViewportDraw*) {}
