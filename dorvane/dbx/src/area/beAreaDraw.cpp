// The structural area's drawing: its body by surface kind, the generated
// mesh, markers of the check log, the coordinate system with its rotation
// angle, edge directions, the plugins' drawings and the openings, governed
// by the structural system's display settings.
#include "beArea.h"

#include "area/areaSurfaces.h"
#include "beAreaData.h"
#include "beAreaEdges.h"

#include "Exceptions.h"
#include "SmartAssert.h"
#include "doc.h"
#include "geomTol.h"
#include "geomUtils.h"
#include "krv_basecheck.h"
#include "krv_draw.h"
#include "krvlabeltext.h"
#include "usesystem.h"
#include "visualization_settings.h"

#include "db/dbhostapp.h"
#include "db/dbsubdmesh.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "gi/gitraits.h"

#include <boost/any.hpp>

#include <algorithm>

#include <cmath>

namespace krv {
namespace be {

namespace {

// Draws the area in two passes. The world pass leaves early when the display settings hide the
// area; otherwise it sets the traits, draws the body or outline, and adds the mesh, log markers,
// axes, edge arrows, plugin drawings and inner loops in that order. Helpers report a stop request
// from the draw calls, and the pass then ends at once. The viewport pass adds the axis labels and
// the rotation angle, using the same getCSParameter as the world pass so that both agree on origin
// and size.
const char* const kAreaDataPluginId = "krv.se.area.data";
const char* const kOpeningDataPluginId = "krv.se.opening.data";
const char* const kAttributeAreaPluginId = "krv.se.attribute_area.data";
const char* const kEdgeDataPluginId = "krv.structuralarea.edgedata.1";

constexpr unsigned int kPropHighlighted = 1011;
constexpr unsigned int kPropShowEdgeDirections = 20002;

constexpr Adesk::GsMarker kMarkerBody = 1;
constexpr Adesk::GsMarker kMarkerWorldCS = 1202;
constexpr Adesk::GsMarker kMarkerViewport = 1203;

bool g_worldDrawReported = false;

void raiseDebug(const char* expression, int line)
{
  KRV_REPORT_AT(expression, __FILE__, line).debug("");
}

// The unit vector from the centre to p, the x axis where there is none.
AcGeVector3d fromCentre(const std::pair<bool, AcGePoint3d>& centre, const AcGePoint3d& p)
{
  // With no centre, or a point lying on it, a fixed direction stands in, since a vector of no
  // length cannot be normalised.
  AcGeVector3d d = centre.first ? (p - centre.second) : AcGeVector3d::kXAxis;
  if (d.isZeroLength())
    return AcGeVector3d::kXAxis;
  return d.normal();
}

// An arrow of size s along d that stops 0.1 s before p; its start.
AcGePoint3d arrowTo(krv::AcadWorldDraw& draw, const std::pair<bool, AcGePoint3d>& centre, const AcGePoint3d& p,
                    double s, bool& stop)
{
  const AcGeVector3d d = fromCentre(centre, p);
  // For s = 10 and a point 100 along d from the centre, the arrow starts at 89 and its tip is at
  // 99, one short of the point.
  const AcGePoint3d base = p - 1.1 * s * d;
  stop = krv::drawArrow(draw, base, d, s);
  return base;
}

}  // namespace

bool KRV_BEArea::hasPlugin(const char* id) const
{
  return getFirstPlugin(id) != nullptr;
}

Adesk::Boolean KRV_BEArea::subWorldDraw(AcGiWorldDraw* wd)
{
  if (!wd)
    return KRV_BESegmentedCurve::subWorldDraw(wd);
  // An exception must not pass into the host's regeneration, so it is reported here and the draw
  // ends. To the host, true means that no viewport draw is needed and false asks for
  // subViewportDraw.
  try {
    return drawWorld(*wd);
  } catch (...) {
    krv::base::reportCriticalError(g_worldDrawReported);
    return true;
  }
}

bool KRV_BEArea::drawWorld(AcGiWorldDraw& wd)
{
  krv::UseSystem sys(this);
  if (!sys) {
    raiseDebug("sys", __LINE__);
    return true;
  }
  const krv::settings::Settings& settings = sys->visSettings();
  const bool hasAreaData = hasPlugin(kAreaDataPluginId);
  const bool hasOpening = hasPlugin(kOpeningDataPluginId);
  // Setting 0 hides every area; the others hide an area by the data plugin it carries. One match
  // is enough, also for an area with several of these plugins.
  if (settings.isOff(0) || (hasAreaData && settings.isOff(107)) || (hasOpening && settings.isOff(113)) ||
      (hasPlugin(kAttributeAreaPluginId) && settings.isOff(114)))
    return true;

  AcGiSubEntityTraits& traits = wd.subEntityTraits();
  traits.setSelectionMarker(kMarkerBody);
  krv::AcadWorldDraw draw(wd, *this);
  const AcGiRegenType regen = wd.regenType();
  const SurfaceType kind = getSurfaceType();
  AcDbObjectId material = materialId();
  // An area without a material of its own takes the named default from the working database.
  if (material.isNull())
    material = krv::getMaterialId(L"Korvalis_StructuralArea", acdbHostApplicationServices()->workingDatabase());
  traits.setMaterial(material);
  triggerOnPreWorldDraw(wd);
  // Set after the plugins' hook, so that the colour for invalid geometry prevails over one set
  // there.
  if (!m_geometryValid)
    draw.color(1);

  const double lengthFactor = sys->converter().scaleFromZtb;
  if (drawBaseGeometry()) {
    // The mesh and the slab take the outline's place, so they clear this. The patch leaves it set
    // and is drawn together with the outline.
    bool boundary = true;
    if (kind == ST_POLYMESH) {
      _worlddraw_PolyMesh(wd, material);
      boundary = false;
    } else if (kind == ST_EXTERNAL_SURFACE) {
      AcDbObjectId dashed;
      if (krvg_getAnyLinetypeIdFromString(CString(L"STRICHLINIE"), dashed) == Acad::eOk)
        traits.setLineType(dashed);
      traits.setLineTypeScale(0.02 * lengthFactor);
    } else if (kind != ST_LOOP_ON_NURB_SURFACE && kind != ST_KIND_4 && hasAreaData &&
               (regen == kAcGiHideOrShadeCommand || regen == kAcGiShadedDisplay) && !empty() && isLogEmpty()) {
      if (kind == ST_PLANAR) {
        // The system's point size in drawing lengths serves as the deviation. The return value is
        // not needed, because _worlddraw_Planar draws the outline itself when no slab can be
        // built.
        _worlddraw_Planar(wd, *sys, material, sys->pointSize() * lengthFactor, settings.isOn(252));
        boundary = false;
      } else if (kind == ST_QUADRILATERAL_PATCH) {
        _worlddraw_quadrilateralPatch(wd, material);
      }
    }
    if (boundary && KRV_BESegmentedCurve::subWorldDraw(&wd))
      return true;
  }

  // Shown when setting 128 is on, or for a highlighted area when setting 127 is on. Layer, colour
  // and material are copied before each draw, so the mesh follows changes made to the area.
  if (m_zendrixMesh && (settings.isOn(128) || (settings.isOn(127) && isHighlightedInTree()))) {
    m_zendrixMesh->setLayer(layer(), true, false);
    m_zendrixMesh->setColor(color(), true);
    m_zendrixMesh->setMaterial(materialId(), true);
    wd.geometry().draw(m_zendrixMesh.get());
  }

  const std::pair<bool, AcGePoint3d> centre = _getCenter();
  if (!isLogEmpty() && drawLogMarkers(draw, settings, centre))
    return true;

  AcGePoint3d origin;
  AcGeVector3d x, y, z;
  double size = 0.0;
  if (isDisplayCS() && getCSParameter(origin, x, y, z, size)) {
    // The axes get their own marker, so that a pick on them can be told from a pick on the body.
    traits.setSelectionMarker(kMarkerWorldCS);
    if (krv::drawCoordinateSystem(draw, origin, x, y, z, size))
      return true;
  }

  // An area with opening data gets no arrows here, whatever the setting or its own property says.
  if (!hasOpening && (settings.isOn(125) || getProperties().getValueNotThrow<bool>(kPropShowEdgeDirections).value_or(false))) {
    const double s = settings.getSize(2);
    for (std::size_t i = 0; i < getSegmentCount(); ++i) {
      const krv::geom::KRV_GeomCurve* seg = getSegmentAt(i);
      if (!seg) {
        raiseDebug("seg", __LINE__);
        continue;
      }
      draw.color(5);
      bool stop = false;
      // The arrow points outward from the centre to the start of the segment, which marks where
      // each edge begins.
      arrowTo(draw, centre, seg->startPoint(), s, stop);
      if (stop)
        return true;
    }
  }

  triggerOnWorldDraw(draw, *sys);
  for (std::size_t i = 0; i < numInnerLoops(); ++i) {
    const KRV_BEArea* loop = getInnerLoop(i);
    if (!loop) {
      raiseDebug("loop", __LINE__);
      continue;
    }
    // Inner loops are areas themselves and are drawn as entities, with their own settings and
    // traits. The cast is needed because draw takes a non-const object.
    wd.geometry().draw(const_cast<KRV_BEArea*>(loop));
  }
  return false;
}

// Goes through the values of each log entry in order. A point draws an arrow and leaves the
// arrow's start in base; a distance that follows is written there. The entries from _isPlanar
// alternate in just this way.
bool KRV_BEArea::drawLogMarkers(krv::AcadWorldDraw& draw, const krv::settings::Settings& settings,
                                const std::pair<bool, AcGePoint3d>& centre) const
{
  const double s = settings.getSize(2);
  for (const krv::ElementLog::Entry& entry : getLog()) {
    bool pointSeen = false;
    AcGePoint3d base;
    for (const boost::any& value : entry.values) {
      try {
        if (const AcGePoint3d* p = boost::any_cast<AcGePoint3d>(&value)) {
          pointSeen = true;
          draw.color(6);
          bool stop = false;
          base = arrowTo(draw, centre, *p, s, stop);
        } else if (const double* v = boost::any_cast<double>(&value)) {
          // Numbers in other entries, or ahead of the first point, have no place to be written and
          // are passed over.
          if (entry.msgId != kMsgNotPlanar || !pointSeen)
            continue;
          const std::wstring value = krv_labelStreamed(*v);
          if (value.empty())
            continue;
          draw.textSize(settings.getSize(4));
          if (draw.text(base, L"D=" + value))
            return true;
        }
      } catch (const std::exception&) {
        // A value that cannot be shown is left out.
      }
    }
  }
  return false;
}

void KRV_BEArea::onWorldDrawForSegment(AcGiWorldDraw*, size_t, const krv::geom::KRV_GeomCurve&) {}

// Reads the mark that subHighlight puts into the property tree. A missing key or a value that is
// not a bool counts as not highlighted.
bool KRV_BEArea::isHighlightedInTree() const
{
  const boost::optional<const krv::elem::PropertyTree&> node =
      properties().get_child_optional(krv::elem::PropertyTree::path_type("is_highlighted"));
  if (!node)
    return false;
  const bool* value = boost::any_cast<bool>(&node->data());
  return value && *value;
}

// Collects the plugin values for buildSlab, converted to drawing lengths. Without area data the
// thickness stays 0 and the alignment centred.
SlabInput KRV_BEArea::slabInput(double lengthFactor) const
{
  SlabInput input;
  if (const auto* data = dynamic_cast<const BEPlugin_StructuralAreaData*>(getFirstPlugin(kAreaDataPluginId))) {
    input.thickness = data->getThickness() * lengthFactor;
    input.alignment = data->getExcentricity();
  }
  const auto* edges = dynamic_cast<const BEPlugin_AreaEdgeData*>(getFirstPlugin(kEdgeDataPluginId));
  input.hasEdgeData = edges != nullptr;
  if (!edges)
    return input;
  const auto scaled = [lengthFactor](const boost::optional<double>& t) -> boost::optional<double> {
    if (t)
      return *t * lengthFactor;
    return boost::none;
  };
  // Bounded by both counts, so neither list is read past its end: with four segments and three
  // slots, three thicknesses are passed on. An edge with no thickness set keeps its place as an
  // empty value, so that the index still matches the edge.
  const std::uint64_t slots = std::min<std::uint64_t>(getSegmentCount(), edges->size());
  for (std::uint64_t i = 0; i < slots; ++i)
    input.edgeThickness.push_back(scaled(edges->getEffectiveThickness(i, false)));
  input.firstEdgeBackward = scaled(edges->getEffectiveThickness(0, true));
  return input;
}

bool KRV_BEArea::_worlddraw_Planar(AcGiWorldDraw& wd, krv::System& system, const AcDbObjectId&, double deviation, bool solid)
{
  ShellData shell;
  if (!buildSlab(*this, normal(), slabInput(system.converter().scaleFromZtb), deviation, solid, shell))
    return KRV_BESegmentedCurve::subWorldDraw(&wd);
  // The second count is the length of the face list in integers, with the vertex count that
  // precedes each face included, not the number of faces.
  wd.geometry().shell(static_cast<Adesk::UInt32>(shell.vertices.size()), shell.vertices.data(),
                      static_cast<Adesk::UInt32>(shell.faces.size()), shell.faces.data());
  return false;
}

bool KRV_BEArea::_worlddraw_quadrilateralPatch(AcGiWorldDraw& wd, const AcDbObjectId&)
{
  ShellData shell;
  // If the patch cannot be built nothing is added, and the caller still draws the outline.
  if (buildPatch(*this, shell))
    wd.geometry().shell(static_cast<Adesk::UInt32>(shell.vertices.size()), shell.vertices.data(),
                        static_cast<Adesk::UInt32>(shell.faces.size()), shell.faces.data());
  return false;
}

bool KRV_BEArea::_worlddraw_PolyMesh(AcGiWorldDraw& wd, const AcDbObjectId&)
{
  const SurfaceType kind = getSurfaceType();
  if (kind != ST_POLYMESH)
    ::krv::smartassert::createSmartAssert("getSurfaceType() == ST_POLYMESH")
        .setFileContext(__FILE__, __LINE__)
        .printValue(static_cast<unsigned>(kind), std::string("getSurfaceType()"))
        .debug("");
  const std::size_t rows = completeMeshRows(), columns = m_curvedSurface.nSize;
  // A mesh with fewer than three rows or columns is not drawn.
  if (rows <= 2 || columns <= 2)
    return false;
  // The host reads the points row by row, the same layout that the surface grips use for their
  // index.
  return wd.geometry().mesh(static_cast<Adesk::UInt32>(rows), static_cast<Adesk::UInt32>(columns),
                            m_curvedSurface.points.asArrayPtr());
}

void KRV_BEArea::subViewportDraw(AcGiViewportDraw* vd)
{
  if (!vd)
    return;
  try {
    krv::UseSystem sys(this);
    if (!sys) {
      raiseDebug("sys", __LINE__);
      return;
    }
    vd->subEntityTraits().setSelectionMarker(kMarkerViewport);
    krv::AcadViewportDraw draw(*vd, *this);
    triggerOnPreViewportDraw(*vd);
    triggerOnViewportDraw(draw, *sys);

    AcGePoint3d o;
    AcGeVector3d x, y, z;
    double s = 0.0;
    // The plugins have drawn by now; everything below belongs to the axes and is left out together
    // with them.
    if (!isDisplayCS() || !getCSParameter(o, x, y, z, s))
      return;
    krv::AcadViewportDraw labels(*vd, *this);
    krv::drawCoordinateSystemText(labels, o, x, y, z, s, 0.2 * s);
    const AcDbObjectId reference =
        getProperties().getValueNotThrow<AcDbObjectId>(PropId_LocalXReference).value_or(AcDbObjectId());
    const double phi = getProperties().getValueNotThrow<double>(PropId_LocalXRotation).value_or(0.0);
    // The angle is shown only for a live reference and a rotation that is not practically zero.
    if (reference.isNull() || reference.isErased() || std::fabs(phi) <= krv::geom::GL_EPS)
      return;
    const double r = 0.6 * s;
    AcGeVector3d d = x;
    // Turning x back by phi recovers the direction before the rotation. The arc starts there and
    // sweeps phi about z to the present x axis; for s = 10 it has radius 6, and the line along d
    // is 10 long.
    d.rotateBy(-phi, z).normalize();
    labels.color(krv::Colours::Cyan);
    labels.line(o, o + s * d);
    vd->geometry().circularArc(o, r, z, d, phi);
    krv::drawArrowHeadTo(labels, o + r * x, x.crossProduct(z), 0.1 * r, false);
    labels.textSize(sys->visSettings().getSize(4) * 0.25);
    AcGeVector3d m = x;
    // Half the angle back from x puts the label at the middle of the arc: for a rotation of 30
    // degrees it stands 15 degrees from either end.
    m.rotateBy(-phi / 2, z);
    const std::wstring angle = krv_labelStreamed(phi / 3.141592653589793 * 180, 1, true);
    if (!angle.empty()) labels.text(o + r * m, angle + L"\u00b0", z.crossProduct(m), AcGeVector3d::kZAxis);
  }
  KRV_CATCH_ALL
}

// Both passes ask this, so axes and labels appear together. An area with area data needs settings
// 1 and 111 and must be neither new nor empty, or else setting 5 and the stored highlight
// property.
bool KRV_BEArea::isDisplayCS() const
{
  krv::UseSystem sys(this);
  if (!sys) {
    raiseDebug("sys", __LINE__);
    return false;
  }
  const krv::settings::Settings& settings = sys->visSettings();
  if (hasPlugin(kAreaDataPluginId)) {
    if (settings.isOn(1) && settings.isOn(111) && !isNewObject() && !empty())
      return true;
    return settings.isOn(5) && getProperties().getValueNotThrow<bool>(kPropHighlighted).value_or(false);
  }
  if (hasPlugin(kAttributeAreaPluginId))
    return getProperties().find(PropId_LocalXReference) != nullptr;
  return false;
}

}  // namespace be
}  // namespace krv
