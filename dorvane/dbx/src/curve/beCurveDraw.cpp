// The structural line shown: its segments, the arrows of an area line, its
// end markers and local coordinate system, and its plugins' drawing.
#include "beArea.h"
#include "base/assertSources.h"
#include "beCurve.h"
#include "bePluginGeneral.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "doc.h"
#include "krv_draw.h"
#include "usesystem.h"

#include "db/dbhostapp.h"
#include "gi/gidraw.h"

namespace {
constexpr const char* kSource = krv::be::source::kCurve;
}  // namespace

namespace krv {
namespace be {

namespace {

// Switches, colours and sizes of the display settings the line reads.
constexpr unsigned int kSwitchDraw = 0;
constexpr unsigned int kSwitchEndMarkers = 7;
constexpr unsigned int kSwitchDrawGeneral = 106;
constexpr unsigned int kSwitchGeneralColour = 117;
constexpr unsigned int kColourGeneral = 102;
constexpr unsigned int kSizeEndMarker = 101;

// The colour of a line with general data: the settings' or its own.
void applyGeneralColour(krv::AcadCommonDraw& facade, const krv::settings::Settings& settings,
                        const AcDbEntity& line)
{
  // With the switch on, lines with general data share one colour from the settings; otherwise the
  // entity's own colour is set as a true colour.
  if (settings.isOn(kSwitchGeneralColour))
    facade.color(settings.getColour(kColourGeneral));
  else
    facade.subEntityTraits().setTrueColor(line.entityColor());
}

}  // namespace

// The presence of the plugin is the test. It gates general drawing, the end markers and the
// end-point sub-entities in the editing code.
bool KRV_BECurve::hasGeneral() const
{
  return getPlugin<BEPlugin_General>() != nullptr;
}

// For the host, true means the drawing is complete and false asks for subViewportDraw in each
// viewport. The early exits return true, so a line that is switched off gets no viewport drawing
// either.
Adesk::Boolean KRV_BECurve::subWorldDraw(AcGiWorldDraw* wd)
{
  const UseSystem system(this);
  if (!system || !system->visSettings().isOn(kSwitchDraw))
    return true;
  const krv::settings::Settings& settings = system->visSettings();
  const bool general = hasGeneral();
  if (general && !settings.isOn(kSwitchDrawGeneral))
    return true;
  if (!wd) {
    KRV_REPORT_AT("mode", kSource, __LINE__).error("");
    return true;
  }
  krv::AcadWorldDraw facade(*wd, *this);
  triggerOnPreWorldDraw(*wd);
  if (general)
    applyGeneralColour(facade, settings, *this);
  if (drawBaseGeometry()) {
    // The line type tells an enabled line from a disabled one and must be set before the parent
    // draws the segments.
    if (general)
      facade.lineType(isEnabled() ? L"AUSGEZOGEN" : L"STRICHLINIE");
    // When the parent reports that it has finished, the plugins, arrows and coordinate system are
    // left out as well.
    if (KRV_BESegmentedCurve::subWorldDraw(wd))
      return true;
  }
  wd->subEntityTraits().setLineWeight(lineWeight());
  triggerOnWorldDraw(facade, *system);

  if (m_refMode == REF_AREA) {
    KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
    if (const KRV_BEArea* area = acquireArea(tm)) {
      // The first member tells whether the area has a usable centre; without one no arrows are
      // drawn.
      const std::pair<bool, AcGePoint3d> centre = area->_getCenter();
      if (centre.first) {
        const double arrowLength = system->converter().fromZtb(0.2);
        for (size_t i = 0; i < getSegmentCount(); ++i) {
          const krv::geom::KRV_GeomCurve* seg = getSegmentAt(i);
          if (!seg)
            continue;
          // The arrow sits at the segment's middle, square to the tangent and on the centre's
          // side. With t = (1,0,0) and v = (0,1,0) pointing away from the centre, a is (0,0,1) and
          // d is (0,-1,0), back towards the centre.
          const AcGePoint3d m = seg->getPointAtNormalizedDist(0.5);
          const AcGeVector3d v = (m - centre.second).normal();
          const AcGeVector3d t = seg->startTangent();
          const AcGeVector3d a = t.crossProduct(v).normal();
          const AcGeVector3d d = t.crossProduct(a).normal();
          krv::drawArrow(facade, m, d, arrowLength);
        }
      }
    }
  }

  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 0.0;
  if (general && isDisplayCS() && getCSParameter(origin, x, y, z, size)) {
    facade.subEntityTraits().setSelectionMarker(s_coordinateSystemGsMarker);
    return krv::drawCoordinateSystem(facade, origin, x, y, z, size);
  }
  return false;
}

void KRV_BECurve::subViewportDraw(AcGiViewportDraw* vd)
{
  // The end markers below need a start and an end point, so a line without segments leaves first.
  if (!vd || getSegmentCount() == 0)
    return;
  const UseSystem system(this);
  if (!system || !system->visSettings().isOn(kSwitchDraw))
    return;
  const krv::settings::Settings& settings = system->visSettings();
  const bool general = hasGeneral();
  if (general && !settings.isOn(kSwitchDrawGeneral))
    return;
  krv::AcadViewportDraw facade(*vd, *this);
  if (general) {
    applyGeneralColour(facade, settings, *this);
    if (settings.isOn(kSwitchEndMarkers)) {
      // Filled circles with the view direction as their normal appear as discs facing the viewer
      // in each viewport. The radius is 0.3 of the configured size, so a size of 10 gives 3.
      facade.subEntityTraits().setFillType(kAcGiFillAlways);
      const double r = 0.3 * settings.getSize(kSizeEndMarker);
      // A selection marker applies to the geometry drawn after it, so it is set before each
      // circle. The editing code recognises these two markers as the line's ends.
      facade.subEntityTraits().setSelectionMarker(s_startPointGsMarker);
      facade.geometry().circle(startPoint(), r, facade.viewDir());
      facade.subEntityTraits().setSelectionMarker(s_endPointGsMarker);
      facade.geometry().circle(endPoint(), r, facade.viewDir());
    }
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    double size = 0.0;
    // The axes are drawn in subWorldDraw and only their labels here, with a text height of 0.2
    // times the size: 5 gives 1.
    if (isDisplayCS() && getCSParameter(origin, x, y, z, size)) {
      facade.subEntityTraits().setSelectionMarker(s_coordinateSystemGsMarker);
      krv::drawCoordinateSystemText(facade, origin, x, y, z, size, 0.2 * size);
    }
  }
  triggerOnPreViewportDraw(*vd);
  triggerOnViewportDraw(facade, *system);
}

}  // namespace be
}  // namespace krv
