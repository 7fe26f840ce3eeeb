// Drawing the spring on its structural system: the coil through the spring
// symbol, the direction arrow of a manual normal, and the element number.
#include "KRV_CQuilmarSpring.h"

#include "KrvZeichne.h"
#include "fe/float_points.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "krvg_feder.h"
#include "system.h"
#include "usesystem.h"

#include "gi/gitraits.h"
#include "gi/gidraw.h"

#include <string>

namespace {

constexpr const char* kSrc = "quilmar/dbx/krv_cquilmarspring";

// Indexes into the drawing's settings: SW_ values go to isOn and isOff, CI_ values to getColour
// and SI_ values to getSize. They must agree with the numbering used there.
enum : unsigned int {
  SW_ELEMENTS = 0,
  SW_COORDINATE_SYSTEMS = 1,
  SW_SELECTED_COORDINATE_SYSTEMS = 5,
  SW_SPRINGS = 28,
  SW_SPRING_NUMBERS = 48,
  SW_ALL_COORDINATE_SYSTEMS = 69,
  CI_SPRING_NUMBER = 57,
  CI_SPRING = 58,
  SI_TEXT = 4,
  SI_SPRING = 5,
  SI_ARROW = 6
};

// One flag for each draw method, shared by all springs and handed to reportCriticalError.
bool s_worldDrawReported = false;
bool s_viewportDrawReported = false;

// Both switches must allow the spring; the number drawing uses this test too, so a hidden spring
// shows no number.
bool springsShown(const krv::settings::Settings& settings)
{
  return !settings.isOff(SW_SPRINGS) && settings.isOn(SW_ELEMENTS);
}

}  // namespace

// The return value steers the host: kTrue says the drawing is complete, kFalse asks for
// subViewportDraw, which adds the number. The early exits return kTrue, so no number is drawn for
// them.
Adesk::Boolean KRV_CQuilmarSpring::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  try {
    assertReadEnabled();
    krv::UseSystem system(this);
    if (!system) {
      krv::base::raiseAssert("system", kSrc, __LINE__);
      return Adesk::kTrue;
    }
    const krv::settings::Settings& settings = system->visSettings();
    if (!springsShown(settings)) return Adesk::kTrue;
    worldDraw->subEntityTraits().setTrueColor(settings.getColour(CI_SPRING).toEntityColor());
    const AcGeVector3d d = system->converter().normalFromZtb(m_normal);
    const bool manual = m_normalMode == KRV_FE::NM_MANUAL;

    tagFeder record;
    record.flags = tagFeder::F_FILLED | tagFeder::F_QUIET;
    record.position = krv::fe::toFloat(m_startPoint);
    // With one node the coil follows the converted normal. With two it runs to the end point,
    // directed along the connection unless the normal is manual: from (0,0,0) to (3,0,0) the
    // direction is (1,0,0).
    if (m_secondNode.isNull()) {
      record.type = tagFeder::T_SPRING;
      record.direction = krv::fe::toFloat(d);
    } else {
      record.type = tagFeder::T_SPRING_2PT;
      record.endPoint = krv::fe::toFloat(m_endPoint);
      record.direction = krv::fe::toFloat(manual ? d : (m_endPoint - m_startPoint).normal());
    }
    const double size = settings.getSize(SI_SPRING);
    // The symbol is twice as long as its coil is wide: size 0.5 gives length 1.0 and diameter 0.5.
    record.length = static_cast<float>(2.0 * size);
    record.coilDiameter = static_cast<float>(size);
    CKrvZeichne sink(worldDraw);
    krvg_drawFeder(&record, &sink);

    // Either the switch for all coordinate systems is on, or the one for selected ones is on and
    // this spring has its own flag set.
    const bool arrows = settings.isOn(SW_ALL_COORDINATE_SYSTEMS) ||
                        (settings.isOn(SW_SELECTED_COORDINATE_SYSTEMS) && m_showCoordinateSystem);
    if (settings.isOn(SW_COORDINATE_SYSTEMS) && arrows && !m_secondNode.isNull() && manual) {
      krv::AcadWorldDraw draw(*worldDraw, *this);
      krv::drawArrow(draw, m_startPoint, d, settings.getSize(SI_ARROW));
    }
  } catch (...) {
    // Caught here so that no exception passes into the host's drawing code.
    krv::base::reportCriticalError(s_worldDrawReported);
    return Adesk::kTrue;
  }
  return Adesk::kFalse;
}

void KRV_CQuilmarSpring::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  try {
    krv::UseSystem system(this);
    if (!system) {
      krv::base::raiseAssert("sys", kSrc, __LINE__);
      return;
    }
    const krv::settings::Settings& settings = system->visSettings();
    // The switches are read again, since this pass opens the system anew and shares no state with
    // subWorldDraw.
    if (!springsShown(settings) || !settings.isOn(SW_SPRING_NUMBERS)) return;
    krv::AcadViewportDraw draw(*viewportDraw, *this);
    draw.textSize(settings.getSize(SI_TEXT));
    draw.color(settings.getColour(CI_SPRING_NUMBER));
    // Between two nodes the number stands halfway along the coil: at the
    // start point it would cover the first node's own number.
    const AcGePoint3d at = m_secondNode.isNull() ? m_startPoint : m_startPoint + (m_endPoint - m_startPoint) * 0.5;
    draw.text(at, std::to_wstring(static_cast<int>(m_number)));
  } catch (...) {
    krv::base::reportCriticalError(s_viewportDrawReported);
  }
}
