// Drawing the quad on its structural system: the edge outline or, shaded,
// the plate volume, and the element's local coordinate system.
#include "KRV_CWzqQuad.h"

#include "KRV_FE.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "system.h"
#include "usesystem.h"

#include "ge/geline3d.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <vector>

namespace {

// Draws the quad in two stages. subWorldDraw sets the colour, draws the local axes where wanted
// and leaves the body to subViewportDraw, where the shade mode decides between outline and plate
// volume. The extension's return value, or kFalse without one, tells the host whether that second
// stage follows. An extension gets its turn at the end of both stages. The axes and their labels
// share one origin, the middle point.
constexpr const char* kSrc = "quilmar/dbx/src/quad/quad_draw";

enum : unsigned int {
  SW_ELEMENTS = 0,
  SW_COORDINATE_SYSTEMS = 1,
  SW_SELECTED_COORDINATE_SYSTEMS = 5,
  SW_QUADS = 26,
  SW_ALL_COORDINATE_SYSTEMS = 68,
  CI_QUAD = 55,
  SI_COORDINATE_SYSTEM = 6
};

bool quadsShown(const krv::settings::Settings& settings)
{
  return settings.getSwitch(SW_QUADS) != 0 && settings.getSwitch(SW_ELEMENTS) == 1;
}

// The bottom and the four sides of the plate volume, then its top.
const Adesk::Int32 kVolumeFaces[] = {4, 0, 1, 2, 3, 4, 1, 5, 6, 2, 4, 2, 6, 7, 3, 4, 3, 7, 4, 0, 4, 0, 4, 5, 1};
// A face is listed as a corner count followed by that many point indices. In the volume list 0 to
// 3 are bottom points and 4 to 7 top points, so its five faces take 25 numbers.
const Adesk::Int32 kTopFace[] = {4, 0, 1, 2, 3};

}  // namespace

// Each corner is offset by its own thickness, so the plate may taper. With a converted thickness
// of 0.2, bottom and top lie at -0.1 and 0.1 from the vertex when centred, at 0 and 0.2 along the
// normal, at 0 and -0.2 against it. An unknown excentricity puts all points at the origin and
// returns false.
bool KRV_CWzqQuad::volumePoints(const krv::System& system, AcGePoint3d bottom[4], AcGePoint3d top[4]) const
{
  bool known = true;
  for (int k = 0; k < 4; ++k) {
    const AcGePoint3d v = vertex(k);
    const double h = system.converter().fromZtb(m_nodes[k].thickness);
    switch (m_excentricity) {
    case EXC_CENTRED:
      bottom[k] = v - (h / 2) * m_normal;
      top[k] = v + (h / 2) * m_normal;
      break;
    case EXC_AGAINST_NORMAL:
      bottom[k] = v;
      top[k] = v - h * m_normal;
      break;
    case EXC_ALONG_NORMAL:
      bottom[k] = v;
      top[k] = v + h * m_normal;
      break;
    default:
      bottom[k] = top[k] = AcGePoint3d::kOrigin;
      known = false;
    }
  }
  return known;
}

// SW_COORDINATE_SYSTEMS is the main switch. With it on, either all quads show their axes or,
// through the selection switch, those with m_showCoordinateSystem set.
bool KRV_CWzqQuad::showsCoordinateSystem(const krv::System& system) const
{
  const krv::settings::Settings& settings = system.visSettings();
  return settings.getSwitch(SW_COORDINATE_SYSTEMS) == 1 &&
         (settings.getSwitch(SW_ALL_COORDINATE_SYSTEMS) == 1 ||
          (settings.getSwitch(SW_SELECTED_COORDINATE_SYSTEMS) == 1 && m_showCoordinateSystem));
}

Acad::ErrorStatus KRV_CWzqQuad::drawLocalCoordinateSystem(krv::AcadWorldDraw& draw, const krv::System& system) const
{
  const AcGeVector3d x = m_localXAxis.normal();
  const AcGeVector3d z = m_normal;
  krv::drawCoordinateSystem(draw, getMiddlePoint(), x, z.crossProduct(x), z,
                            system.visSettings().getSize(SI_COORDINATE_SYSTEM));
  return Acad::eOk;
}

// Origin, axes and size must match drawLocalCoordinateSystem, or the labels would come away from
// the axes. The last argument is a fifth of the axis size: 10 gives 2.
Acad::ErrorStatus KRV_CWzqQuad::drawLocalCoordinateSystemText(krv::AcadViewportDraw& draw,
                                                              const krv::System& system) const
{
  const AcGeVector3d x = m_localXAxis.normal();
  const AcGeVector3d z = m_normal;
  const double size = system.visSettings().getSize(SI_COORDINATE_SYSTEM);
  krv::drawCoordinateSystemText(draw, getMiddlePoint(), x, z.crossProduct(x), z, size, 0.2 * size);
  return Acad::eOk;
}

Adesk::Boolean KRV_CWzqQuad::subWorldDraw(AcGiWorldDraw* worldDraw)
{
  assertReadEnabled();
  krv::UseSystem system(this);
  if (!system || !quadsShown(system->visSettings())) return Adesk::kTrue;
  if (!worldDraw) {
    krv::base::raiseAssert("wd", kSrc, __LINE__);
    return Adesk::kTrue;
  }
  krv::AcadWorldDraw draw(*worldDraw, *this);
  draw.color(system->visSettings().getColour(CI_QUAD));
  if (showsCoordinateSystem(*system)) drawLocalCoordinateSystem(draw, *system);
  if (KRV_CWzqQuadARX* protExt = getProtExt()) return protExt->worldDraw(this, worldDraw);
  return Adesk::kFalse;
}

void KRV_CWzqQuad::subViewportDraw(AcGiViewportDraw* viewportDraw)
{
  assertReadEnabled();
  krv::UseSystem system(this);
  if (!system || !quadsShown(system->visSettings())) return;
  if (!viewportDraw) {
    krv::base::raiseAssert("mode", kSrc, __LINE__);
    return;
  }
  {
    // The enclosing block ends this wrapper's life before the extension or the base class draws on
    // the same viewportDraw.
    krv::AcadViewportDraw draw(*viewportDraw, *this);
    draw.color(system->visSettings().getColour(CI_QUAD));
    // An orthotropic quad keeps its outline even in shaded mode.
    if (m_orthotropic == 1 || krv::getShadeMode() != krv::SHADE_MODE_SHADED) {
      std::vector<AcGeLine3d> drawn;
      for (int k = 0; k < 4; ++k) {
        const AcGePoint3d from = vertex(k);
        const AcGePoint3d to = vertex((k + 1) % 4);
        const AcGeLine3d line(from, to);
        bool known = false;
        for (const AcGeLine3d& other : drawn) known = known || other.isEqualTo(line);
        if (known) continue;
        drawn.push_back(line);
        draw.line(from, to);
      }
    } else {
      AcGePoint3d bottom[4];
      AcGePoint3d top[4];
      volumePoints(*system, bottom, top);
      const AcGePoint3d points[8] = {bottom[0], bottom[1], bottom[2], bottom[3], top[0], top[1], top[2], top[3]};
      // Traits apply to what is drawn after them, so the fill must be set before the shells.
      draw.subEntityTraits().setFillType(kAcGiFillAlways);
      draw.geometry().shell(8, points, sizeof(kVolumeFaces) / sizeof(kVolumeFaces[0]), kVolumeFaces, nullptr, nullptr,
                            nullptr, nullptr, true);
      // The order 1, 0, 3, 2 runs round the ring against the bottom's 0, 1, 2, 3, so the two faces
      // are wound oppositely, as on one closed body.
      const AcGePoint3d upper[4] = {top[1], top[0], top[3], top[2]};
      draw.geometry().shell(4, upper, 5, kTopFace, nullptr, nullptr, nullptr, nullptr, true);
    }
    if (!isNewObject() && showsCoordinateSystem(*system)) drawLocalCoordinateSystemText(draw, *system);
  }
  if (KRV_CWzqQuadARX* protExt = getProtExt())
    protExt->viewportDraw(this, viewportDraw);
  else
    AcDbEntity::subViewportDraw(viewportDraw);
}
