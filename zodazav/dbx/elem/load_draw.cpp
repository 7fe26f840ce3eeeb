// Drawing of loads: directions by load type, the drawing data of line and
// area loads (prepared, sampled, drawn as ordinates, value line and
// arrowheads), point-load arrows, the red hatch of area loads, the load
// colour and the projection of a load curve.
#include "load_draw.h"

#include "elemassert.h"
#include "plugin_general.h"

#include "doc.h"
#include "geomConvert.h"
#include "geomSegmentedCurve.h"
#include "geomTol.h"
#include "krv_draw.h"

#include "KRV_VUVTransactionManager.h"

#include "db/dbhatch.h"
#include "db/dbhostapp.h"
#include "dbextents.h"
#include "ge/gearrays.h"
#include "ge/geintrvl.h"
#include "ge/gelnsg3d.h"
#include "ge/geplane.h"
#include "gi/stepcount.h"

#include <algorithm>
#include <cmath>

namespace krv {
namespace elem {

namespace {
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\load_draw";
#define KRV_DRAW_ASSERT(expression) KRV_ELEM_ASSERT_AT(kFile, expression)
const double kEps = 2.220446049250313e-10;

// |dist(end) - dist(start)| of the curve; 0 when a query fails.
double curveLength(const krv::geom::KRV_SegmentedCurve& curve, double* start = nullptr)
{
  double p0 = 0.0, p1 = 0.0, d0 = 0.0, d1 = 0.0;
  if (curve.getStartParam(p0) != Acad::eOk || curve.getEndParam(p1) != Acad::eOk ||
      curve.getDistAtParam(p0, d0) != Acad::eOk || curve.getDistAtParam(p1, d1) != Acad::eOk)
    return 0.0;
  // The start distance is written only when all four queries succeed, so a caller has to
  // initialise its variable first.
  if (start)
    *start = d0;
  return std::fabs(d1 - d0);
}

// The element's host object seen as a non-empty segmented curve.
const krv::geom::KRV_SegmentedCurve* ownerCurve(const ElementBase* owner)
{
  // A null owner, an owner that is no segmented curve and an empty curve all come back as null, so
  // callers need one test.
  const auto* curve = dynamic_cast<const krv::geom::KRV_SegmentedCurve*>(owner);
  return curve && !curve->empty() ? curve : nullptr;
}
}  // namespace

detail::LoadVisualizationData::~LoadVisualizationData()
{
  // The vertices and the bound value functions go; visCurve is only pointed to and stays with
  // whoever owns it.
  vertices.clear();
  getValueAtDistFn.clear();
  getValueAtPosFn.clear();
}

// Picks the axes first, then the axis for the type. A local type with an element matrix gets the
// element's axes; a local type without one falls back to the axes of the system, as global types
// do.
AcGeVector3d getDirectionFor(const krv::System& system, int type, const boost::optional<AcGeMatrix3d>& elementXform)
{
  AcGeVector3d x, y, z;
  if (elementXform && isLocal(type)) {
    x = AcGeVector3d::kXAxis;
    y = AcGeVector3d::kYAxis;
    z = AcGeVector3d::kZAxis;
    x.transformBy(*elementXform);
    y.transformBy(*elementXform);
    z.transformBy(*elementXform);
  } else {
    AcGePoint3d origin;
    system.getCoordinateSystem(origin, x, y, z);
  }
  // Gravity follows the signed axis number of the system: -3 gives -z, and a number not listed
  // here gives +z.
  if (type == 10) {
    switch (system.gravityDirection()) {
    case 1: return x;
    case 2: return y;
    case -1: return -x;
    case -2: return -y;
    case -3: return -z;
    default: return z;
    }
  }
  // These six types run through the negated axes twice: 51 and 54 give -x, 52 and 55 give -y, 53
  // and 56 give -z.
  if (type >= 51 && type <= 56) {
    const int axis = (type - 51) % 3;
    return axis == 0 ? -x : axis == 1 ? -y : -z;
  }
  // Type 25 gives (25 - 11) % 10 % 3 = 1, so y; type 19 gives 8 % 3 = 2, so z. Types 20, 30 and 40
  // have to be excluded, because the remainder would turn them into x.
  if (type >= 11 && type <= 46 && type != 20 && type != 30 && type != 40) {
    // x, y, z in turn from 11, 14 and 17 of every decade.
    const int k = (type - 11) % 10 % 3;
    return k == 0 ? x : k == 1 ? y : z;
  }
  // Any other type has no direction. With a zero vector the value points fall onto the curve, and
  // drawLines then leaves out the shafts.
  return AcGeVector3d(0, 0, 0);
}

double getArrowHeadLen(const krv::System& system, double v)
{
  // The head shrinks with short shafts: with a size 2 of 0.2, a value of 0.5 gives 0.15 and a
  // value of 1 gives the full 0.2.
  return std::min(system.visSettings().getSize(2), 0.3 * std::fabs(v));
}

bool drawPointLoad(krv::AcadWorldDraw& draw, krv::System&, const AcGeVector3d& dir, const AcGePoint3d& pt, double v)
{
  return draw.line(pt, pt + v * dir);
}

// Samples the boundary into one closed polygon, expresses it in the hatch's own plane coordinates
// and lets a temporary hatch entity draw itself. The hatch is never added to a database. The
// result is false on every path, so it tells a caller nothing about success.
bool drawHatch(krv::AcadWorldDraw& draw, krv::System& system, const krv::geom::KRV_SegmentedCurve& boundary,
               const AcGeVector3d& normal)
{
  if (boundary.empty()) {
    KRV_DRAW_ASSERT("!boundary.empty()");
    return false;
  }
  AcGeVector3d n = normal.normal();
  // Opposite normals describe the same plane; turning n towards +Z gives both the same hatch
  // orientation.
  if (n.dotProduct(AcGeVector3d::kZAxis) < 0)
    n = -n;
  const AcGePlane plane(boundary.startPoint(), n);
  const AcGePoint3d closest = AcGePoint3d::kOrigin.orthoProject(plane);
  // The elevation is the signed distance of the plane from the origin along n. For the plane z =
  // -2 with n = +Z the closest point is (0, 0, -2): the length is 2, the dot product is negative,
  // and the elevation becomes -2.
  double elevation = closest.asVector().length();
  if (closest.asVector().dotProduct(n) < 0)
    elevation = -elevation;

  AcDbHatch h;
  h.setNormal(n);
  h.setElevation(elevation);
  h.setAssociative(false);
  AcDbHostApplicationServices* services = acdbHostApplicationServices();
  const int major = services->releaseMajorVersion();
  const int minor = services->releaseMinorVersion();
  const double size3 = system.visSettings().getSize(3);
  // From release 18.2 on the spacing is a twentieth of that for older hosts: a size 3 of 0.6 gives
  // 8 * 0.03 = 0.24 instead of 4.8.
  const double s = (major >= 19 || (major == 18 && minor == 2)) ? size3 * 0.05 : size3;
  h.setPatternSpace(8 * s);
  h.setPattern(AcDbHatch::kPreDefined, L"ANSI31");
  h.setPatternAngle(0.0);
  h.setHatchStyle(AcDbHatch::kNormal);
  h.setColor(AcCmColor(AcCmEntityColor(255, 0, 0)));

  AcGeMatrix3d ecs;
  h.getEcs(ecs);
  const AcGeMatrix3d inverse = ecs.inverse();
  const double approxEps = system.converter().fromZtb(0.05);
  AcGePoint2dArray hatchPoints;
  auto append = [&](const AcGePoint3d& p) {
    // Points are put onto the plane before the change of coordinates, so dropping the third
    // coordinate loses nothing but the offset from the plane.
    AcGePoint3d q = p.orthoProject(plane);
    q.transformBy(inverse);
    hatchPoints.append(AcGePoint2d(q.x, q.y));
  };
  for (std::size_t i = 0; i < boundary.getSegmentCount(); ++i) {
    const krv::geom::KRV_GeomCurve* segment = boundary.getSegmentAt(i);
    if (!segment)
      continue;
    boost::shared_ptr<AcGeCurve3d> curve = krv::geom::createGeCurve(*segment);
    // A segment without a geometry equivalent is replaced by its chord, which keeps the outline
    // connected.
    if (!curve)
      curve.reset(new AcGeLineSeg3d(segment->startPoint(), segment->endPoint()));
    AcGeInterval interval;
    curve->getInterval(interval);
    interval.setTolerance(1e-12);
    if (!interval.isBounded())
      KRV_DRAW_ASSERT("interval.isBounded()");
    AcGePoint3dArray pts;
    AcGeDoubleArray params;
    curve->getSamplePoints(interval.lowerBound(), interval.upperBound(), approxEps, pts, params);
    if (pts.length() < 2) {
      KRV_DRAW_ASSERT("pts.length()>=2").debug("failed to sample curve");
      continue;
    }
    // The last sample of a segment is left out because the next segment starts there; appending it
    // would give duplicate points. The end point of the whole boundary is added once after the
    // loop.
    for (int k = 0; k + 1 < pts.length(); ++k)
      append(pts[k]);
  }
  append(boundary.endPoint());
  // No bulges are needed: arcs have already been broken into short straight edges by the sampling.
  const AcGeDoubleArray bulges;
  if (h.appendLoop(AcDbHatch::kOutermost, hatchPoints, bulges) != Acad::eOk)
    KRV_DRAW_ASSERT("h.appendLoop(AcDbHatch::kOutermost,hatchPoints,bulges)");
  h.evaluateHatch();
  h.worldDraw(&draw.wd());
  return false;
}

bool getProjectedLoadCurve(const AcGeVector3d& dir, const krv::geom::KRV_SegmentedCurve& curve,
                           krv::geom::KRV_SegmentedCurve*& projected)
{
  if (curve.empty())
    return false;
  AcDbExtents extents;
  const Acad::ErrorStatus stat = curve.getGeomExtents(extents);
  if (stat != Acad::eOk && !acadErrorStatusText(stat))
    KRV_DRAW_ASSERT("acadErrorStatusText(stat)");
  // The plane passes through a corner on the side the direction comes from. For dir = (0, 0, -1)
  // the sum is -1, so the upper corner is taken and the curve is projected onto a plane at its
  // top.
  const AcGePoint3d corner = dir.x + dir.y + dir.z >= 0 ? extents.minPoint() : extents.maxPoint();
  AcDbCurve* result = nullptr;
  const Acad::ErrorStatus es = curve.getOrthoProjectedCurve(AcGePlane(corner, dir), result);
  // A projected curve of another class cannot be handed out, so it is deleted here and the output
  // pointer becomes null.
  projected = dynamic_cast<krv::geom::KRV_SegmentedCurve*>(result);
  if (!projected)
    delete result;
  return es == Acad::eOk && projected != nullptr;
}

// ---- the drawing data

namespace detail {

// Checks that curve and vertices fit the distribution, then derives flags, direction and
// projection from the load type and lets the load bind its value functions. It has to run before
// sample or createExportVertices, which both read these fields.
void LoadDrawing::prepare(krv::System& system, const GenericLoad& load, LoadVisualizationData& data)
{
  if (!data.visCurve) {
    KRV_DRAW_ASSERT("visData.visCurve");
    return;
  }
  const std::size_t n = load.m_vertices.size();
  if (load.m_distribution == LD_LINE) {
    if (data.visCurve->empty() || n == 0) {
      KRV_DRAW_ASSERT("0");
      return;
    }
    // Without a referenced element a line load needs at least as many vertices as its curve has
    // segments: three segments with two vertices are rejected.
    if (load.m_element.isNull() && n < data.visCurve->getSegmentCount()) {
      KRV_DRAW_ASSERT("0");
      return;
    }
  } else if (load.m_distribution == LD_AREA) {
    if (n < 3) {
      const std::size_t segments = data.visCurve->getSegmentCount();
      KRV_DRAW_ASSERT("vertices.size() >= 3")
          .printValue(n, "vertices.size()")
          .printValue(segments, "visData.visCurve->getSegmentCount()");
    }
    if (data.visCurve->empty() || n < 3)
      return;
  }
  const boost::optional<AcGeMatrix3d> xform = load.getElementXform();
  data.flags = LoadVisualizationData::kArrowAtStart | LoadVisualizationData::kArrowAtEnd;
  // Negated local types keep just the two end shafts, without heads; the others also get inner
  // shafts and heads.
  if (!isNegatedLocalType(load.m_type))
    data.flags |= LoadVisualizationData::kArrowsInner | LoadVisualizationData::kArrowHeads;
  if (isMoment(load.m_type))
    data.flags |= LoadVisualizationData::kDoubleArrowHead;
  data.valueScale = 1.0;
  data.direction = getDirectionFor(system, load.m_type, xform);
  data.projected = isProjected(load.m_type);
  // Old functions are dropped first, so that the load's binding decides alone whether values are
  // looked up by distance or by position.
  data.getValueAtDistFn.clear();
  data.getValueAtPosFn.clear();
  load.configureLoadInterpolation(system, data);
}

// Walks along the curve in equal steps and stores for each stop the point, its value and the end
// of its ordinate. Returns true when at least two vertices are there, the minimum for a value
// line.
bool LoadDrawing::sample(krv::System& system, LoadVisualizationData& data)
{
  if (!data.visCurve) {
    KRV_DRAW_ASSERT("visData.visCurve");
    return false;
  }
  if (!data.getValueAtDistFn && !data.getValueAtPosFn) {
    KRV_DRAW_ASSERT("visData.getValueAtDistFn || visData.getValueAtPosFn");
  } else {
    data.vertices.clear();
    double step = system.visSettings().getSize(3);
    // A step of practically zero cannot divide the length, so a default of 0.6 in converted units
    // takes its place.
    if (std::fabs(step) <= kEps) {
      KRV_DRAW_ASSERT("0");
      step = system.converter().fromZtb(0.6);
    }
    double start = 0.0;
    const double L = curveLength(*data.visCurve, &start);
    // A step the settings hold as no number, or below zero, gives the
    // fewest samples.
    const std::size_t n = std::max<std::size_t>(plat::gi::stepCount(L, step, plat::gi::StepRounding::Down, 50), 1);
    const bool inner = (data.flags & LoadVisualizationData::kArrowsInner) != 0;
    double d = start;
    for (std::size_t i = 0; i <= n; ++i) {
      LoadVisualizationData::Vertex v;
      if (data.visCurve->getPointAtDist(d, v.point) != Acad::eOk)
        v.point = AcGePoint3d::kOrigin;
      // The distance function has priority; the position function is asked only when no distance
      // function is bound.
      v.value = data.getValueAtDistFn ? data.getValueAtDistFn(d) : data.getValueAtPosFn(v.point);
      // The ordinate runs against the load, so that the arrow ends on the curve. A value of 2 with
      // direction (0, 0, -1) and scale 1 puts the value point 2 above the curve.
      v.valuePoint = v.point - v.value * data.direction * data.valueScale;
      v.drawArrow = inner;
      if (i == 0 && (data.flags & LoadVisualizationData::kArrowAtStart))
        v.drawArrow = true;
      if (i == n && (data.flags & LoadVisualizationData::kArrowAtEnd))
        v.drawArrow = true;
      // Times the direction, this sign gives a vector from the curve towards the value point: for
      // a value of 2 it is -direction, the way the ordinate was laid off, and for -2 it is
      // +direction.
      v.arrowSign = v.value >= 0 ? -1 : 1;
      v.dist = d;
      data.vertices.push_back(v);
      // The distance is summed up step by step, and the limit stops rounding from carrying the
      // last stop past the end. With start 0, L = 10 and n = 4 the stops are 0, 2.5, 5, 7.5 and
      // 10.
      d = std::min(L, d + L / static_cast<double>(n));
    }
  }
  if (data.vertices.size() > 1)
    return true;
  const std::size_t count = data.vertices.size();
  KRV_DRAW_ASSERT("visData.vertices.size() >= 2").printValue(count, "visData.vertices.size()");
  return false;
}

// The order is fixed: prepare binds the functions that sample calls, and the load's postprocessing
// works on the sampled vertices. It runs even if sampling failed, so it has to accept fewer than
// two vertices.
void LoadDrawing::update(krv::System& system, const GenericLoad& load, LoadVisualizationData& data)
{
  prepare(system, load, data);
  sample(system, data);
  load.postprocessInterpolationData(data);
}

bool LoadDrawing::drawLines(krv::AcadCommonDraw& draw, const LoadVisualizationData& data)
{
  const std::size_t n = data.vertices.size();
  if (n < 2) {
    KRV_DRAW_ASSERT("visData.vertices.size() >= 2");
    return false;
  }
  // Shafts shorter than the tolerance are skipped. A true result of a shaft's line call ends the
  // drawing at once and is passed on; results of the value line's pieces are not looked at.
  for (const LoadVisualizationData::Vertex& v : data.vertices)
    if (v.drawArrow && !v.point.isEqualTo(v.valuePoint, krv::geom::gTol()))
      if (draw.line(v.point, v.valuePoint))
        return true;
  for (std::size_t i = 0; i + 1 < n; ++i)
    draw.line(data.vertices[i].valuePoint, data.vertices[i + 1].valuePoint);
  return false;
}

// Draws the heads at the curve end of the shafts, from the vertices that sample stored. The
// viewport pass calls it, after the world pass has filled them.
bool LoadDrawing::drawArrowHeads(krv::AcadCommonDraw& draw, const LoadVisualizationData& data)
{
  const std::size_t n = data.vertices.size();
  if (n < 2) {
    KRV_DRAW_ASSERT("visData.vertices.size() >= 2");
    return false;
  }
  if (!(data.flags & LoadVisualizationData::kArrowHeads))
    return false;
  const bool doubled = (data.flags & LoadVisualizationData::kDoubleArrowHead) != 0;
  for (std::size_t i = 0; i < n; ++i) {
    const LoadVisualizationData::Vertex& v = data.vertices[i];
    if (!v.drawArrow)
      continue;
    const bool due = (i > 0 && i + 1 < n && (data.flags & LoadVisualizationData::kArrowsInner)) ||
                     (i == 0 && (data.flags & LoadVisualizationData::kArrowAtStart)) ||
                     (i + 1 == n && (data.flags & LoadVisualizationData::kArrowAtEnd));
    if (!due)
      continue;
    // The head takes a third of its shaft up to the limit: with a limit of 0.2, a shaft of 0.45
    // gets 0.15 and a shaft of 0.9 gets 0.2.
    const double length = std::min(v.point.distanceTo(v.valuePoint) / 3.0, data.maxArrowHeadLen);
    if (krv::drawArrowHead2D(draw, v.point, static_cast<double>(v.arrowSign) * data.direction, length, doubled, true))
      return true;
  }
  return false;
}

}  // namespace detail

// ---- GenericLoad's drawing

boost::optional<AcGeMatrix3d> GenericLoad::getElementXform() const
{
  // Global types need no element axes. Every failure below also ends in none, for which
  // getDirectionFor uses the system's axes.
  if (!isLocal(m_type) || m_element.isNull())
    return boost::none;
  KRV_VUVTransactionManager tm(m_element.database());
  AcDbObject* object = nullptr;
  if (tm->getObject(object, m_element, AcDb::kForRead, false, false) != Acad::eOk || !object || object->isAProxy())
    return boost::none;
  const auto* element = dynamic_cast<const ElementBase*>(object);
  const Plugin_General* general = element ? element->getPlugin<Plugin_General>() : nullptr;
  if (!general)
    return boost::none;
  return general->getCoordinateSystem();
}

namespace {
// Types 51 to 56 green, all others the red of loads.
void setLoadColour(int type, AcGiSubEntityTraits& traits)
{
  AcCmEntityColor colour;
  if (isNegatedLocalType(type)) {
    colour.setRGB(27, 186, 0);
  } else {
    const ColourRGBA& red = krv::Colours::Red;
    auto channel = [](double c) {
      // Each channel is darkened to nine tenths, clamped to 0 to 1 and cut to a byte: 1.0 becomes
      // 229. Without the clamp a component out of range could overflow the byte.
      return static_cast<Adesk::UInt8>(std::min(1.0, std::max(0.0, c * 0.9)) * 255.0);
    };
    colour.setRGB(channel(red.red), channel(red.green), channel(red.blue));
  }
  colour.setColorMethod(AcCmEntityColor::kByColor);
  traits.setTrueColor(colour);
}
}  // namespace

void GenericLoad::onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw& draw)
{
  setLoadColour(m_type, draw.subEntityTraits());
}

void GenericLoad::onPreViewportDraw(const AcDbEntity&, AcGiViewportDraw& draw)
{
  // The heads and labels come in the viewport pass, which has traits of its own, so the colour is
  // set here again.
  setLoadColour(m_type, draw.subEntityTraits());
}

void GenericLoad::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (!owner())
    KRV_DRAW_ASSERT("owner()");
  // A local type without an element has no axes to be drawn in. The cached data is still updated
  // below; only the output is left out.
  const bool skip = isLocal(m_type) && m_element.isNull();
  if (m_distribution == LD_POINT) {
    if (m_vertices.size() != 1) {
      const std::size_t n = m_vertices.size();
      KRV_DRAW_ASSERT("vertices.size() == 1").printValue(n, "vertices.size()");
    }
    if (m_vertices.empty())
      return;
    if (m_class == LOAD_KIND_DASHED)
      draw.lineType(L"STRICHLINIE");
    const AcGeVector3d dir = getDirectionFor(system, m_type, getElementXform());
    const double v = scaleLoadValueForDisplay(system, m_type, m_vertices.front().value);
    // The negated direction lays the shaft out from the load point against the load, the same side
    // on which sample puts its value points.
    drawPointLoad(draw, system, -dir, m_vertices.front().pt, v);
    return;
  }
  if (m_distribution != LD_LINE && m_distribution != LD_AREA)
    return;
  const krv::geom::KRV_SegmentedCurve* curve = ownerCurve(owner());
  // The host's own curve comes first; the curve stored with the load serves when the host is no
  // curve or an empty one.
  if (!curve && m_visCurve && !m_visCurve->empty())
    curve = m_visCurve.get();
  if (!curve)
    return;
  if (!m_vis) {
    m_vis.reset(new detail::LoadVisualizationData);
    m_vis->displayValues = true;
  }
  m_vis->maxArrowHeadLen = system.visSettings().getSize(2);
  // Curve and head limit are set at every draw, outside the refresh test, because the pointer is
  // not owned and the size setting can change between draws.
  m_vis->visCurve = curve;
  if (m_distribution == LD_AREA && m_vertices.size() < 3) {
    const std::size_t n = m_vertices.size();
    const std::size_t segments = curve->getSegmentCount();
    KRV_DRAW_ASSERT("vertices.size() >= 3")
        .printValue(n, "vertices.size()")
        .printValue(segments, "visCurve->getSegmentCount()");
  }
  // Sampling is repeated only while the flag is set. Whatever changes the load's values has to set
  // it, or the old vertices are drawn again.
  if (m_refresh) {
    detail::LoadDrawing::update(system, *this, *m_vis);
    m_refresh = false;
  }
  if (skip)
    return;
  detail::LoadDrawing::drawLines(draw, *m_vis);
  // The hatch needs a plane, so an area load whose curve yields no normal shows its ordinates
  // alone.
  if (m_distribution == LD_AREA)
    if (const boost::optional<AcGeVector3d> normal = curve->getNormalFromSegments())
      drawHatch(draw, system, *curve, *normal);
}

void GenericLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  const bool skip = isLocal(m_type) && m_element.isNull();
  // The drawing data exists only after a world draw of a line or area load; until then there are
  // no heads to draw.
  if (!skip && m_vis)
    detail::LoadDrawing::drawArrowHeads(draw, *m_vis);
  if (m_distribution != LD_POINT)
    return;
  const bool doubled = isMoment(m_type);
  const AcGeVector3d dir = getDirectionFor(system, m_type, getElementXform());
  draw.textSize(system.visSettings().getSize(4));
  if (m_vertices.size() != 1) {
    const std::size_t n = m_vertices.size();
    KRV_DRAW_ASSERT("vertices.size() == 1").printValue(n, "vertices.size()");
  }
  if (m_vertices.empty())
    return;
  const Vertex& vertex = m_vertices.front();
  const double v = scaleLoadValueForDisplay(system, m_type, vertex.value);
  if (!skip) {
    // The sign comes from the unscaled value and turns the head's vector back along the shaft. A
    // value of 0 counts as positive.
    const double sign = vertex.value < 0 ? -1.0 : 1.0;
    krv::drawArrowHead2D(draw, vertex.pt, sign * (-dir), getArrowHeadLen(system, v), doubled, true);
  }
  const std::wstring text = labelName() + vertex.text;
  if (text.empty())
    return;
  // The label sits at the far end of the shaft and reads away from or towards the load by the sign
  // of the value. It appears even for a local type without an element, where the head is skipped.
  krv::drawOrientedReadableText(draw, vertex.pt - v * dir, vertex.value > 0 ? dir : -dir, text);
}

}  // namespace elem
}  // namespace krv
