// The free line load: vertex points from their positions along the curve,
// the part of a structural line it covers, its value functions and peak
// arrow, labels, element information and records.
#include "freeLineLoad.h"
#include "base/assertSources.h"

#include "beBase.h"
#include "beBeam.h"
#include "beCurve.h"
#include "loads/freeLoadCommon.h"

#include "dbelement.h"
#include "doc.h"
#include "geomSegmentedCurve.h"
#include "krv_draw.h"
#include "load_interpolation.h"
#include "loadbase.h"
#include "usesystem.h"

#include "SmartAssert.h"
#include "krvserialization.h"

#include <boost/bind/bind.hpp>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {
constexpr const char* kSource = krv::be::source::kLineLoad;
}  // namespace

namespace krv {
namespace elem {

namespace {
#define KRV_LINE_ASSERT(expression) KRV_REPORT_AT(expression, kSource, __LINE__)
using boost::placeholders::_1;

// Distances at the curve's start and end; false when a query fails.
bool curveDistances(const krv::geom::KRV_SegmentedCurve& curve, double& start, double& end)
{
  double p0 = 0.0, p1 = 0.0;
  // The chain stops at the first failure, so start may already be written when false is returned.
  // Callers that go on must reset their distances, as the two methods below do.
  return curve.getStartParam(p0) == Acad::eOk && curve.getEndParam(p1) == Acad::eOk &&
         curve.getDistAtParam(p0, start) == Acad::eOk && curve.getDistAtParam(p1, end) == Acad::eOk;
}

double curveLength(const krv::geom::KRV_SegmentedCurve& curve)
{
  double start = 0.0, end = 0.0;
  // The absolute value covers a curve whose distances run backwards; a failed query counts as
  // length 0.
  return curveDistances(curve, start, end) ? std::fabs(end - start) : 0.0;
}

// A vertex position as a distance along a curve of length L.
double distanceOf(const LoadParam& param, double L) { return param.kind == 1 ? param.s : param.s * L; }

// The value along the drawn curve of length L for a predefined shape of P.
boost::function<double(double)> predefinedShape(int curve, double L, double P)
{
  // The bind copies L and P, so the function does not depend on the caller's variables. Curve 1
  // with L = 4 and P = 8 runs from 8 at the start to 0 at the end. Numbers not listed, such as 4
  // and 8, give a constant P.
  switch (curve) {
  case 1: return boost::bind(&_getValueAtDist_linear, L, P, 0.0, _1);
  case 2: return boost::bind(&_getValueAtDist_linear, L, 0.0, P, _1);
  case 3: return boost::bind(&_getValueAtDist_linearMid, L, 0.0, P, _1);
  case 5: return boost::bind(&_getValueAtDist_quadratic_P_at_start, L, P, _1);
  case 6: return boost::bind(&_getValueAtDist_quadratic_P_at_end, L, P, _1);
  case 7: return boost::bind(&_getValueAtDist_quadratic_P_at_mid_inverse, L, P, _1);
  case 9: return boost::bind(&_getValueAtDist_cubic_P_at_start, L, P, _1);
  case 10: return boost::bind(&_getValueAtDist_cubic_P_at_end, L, P, _1);
  default: return boost::bind(&_getValueAtDist_linear, L, P, P, _1);
  }
}

// Where a predefined shape is labelled: vertex and position (0 start, 1 middle, 2 end).
std::pair<size_t, int> predefinedLabel(int curve)
{
  // The label goes where the shape reaches P, so this table must stay in step with
  // predefinedShape. Labels at the end use vertex 1, which onValuesChanged keeps equal to vertex
  // 0.
  switch (curve) {
  case 2:
  case 6:
  case 10: return {1, 2};
  case 3:
  case 7: return {0, 1};
  default: return {0, 0};
  }
}
}  // namespace

FreeLineLoad::FreeLineLoad() { setDistribution(LD_LINE); }
FreeLineLoad::~FreeLineLoad() = default;

KRV_DEFINE_LOAD_PLUGIN(FreeLineLoad, "krv.load.freelineload.1");

LineLoadDistribution FreeLineLoad::getLineLoadDistribution() const
{
  assertReadEnabled();
  return m_distribution;
}

void FreeLineLoad::setLineLoadDistribution(LineLoadDistribution distribution)
{
  assertWriteEnabled();
  requestRefreshGraphics();
  m_distribution = distribution;
}

LineLoadDistributionCurve FreeLineLoad::getPredefDistributionCurve() const
{
  assertReadEnabled();
  return m_curve;
}

void FreeLineLoad::setPredefDistributionCurve(LineLoadDistributionCurve curve)
{
  assertWriteEnabled();
  requestRefreshGraphics();
  // The curve number is kept whatever the distribution is, but takes effect only with
  // LLD_PREDEFINED.
  m_curve = curve;
}

// Turns vertex positions into points. With param.s = 0.5 on a curve of length 6, kind 1 means
// distance 0.5, while the other kinds mean half the length, distance 3.
void FreeLineLoad::updateVertexPoints(const krv::geom::KRV_SegmentedCurve& curve)
{
  const double L = curveLength(curve);
  for (Vertex& v : getVerticesForWrite()) {
    // Vertices whose position does not come from a parameter keep the point they have.
    if (v.posSource != PS_PARAM)
      continue;
    if (v.param.kind == 1) {
      if (curve.getPointAtDist(v.param.s, v.pt) != Acad::eOk)
        KRV_LINE_ASSERT("crv.getPointAtDist(vtx.param.s,vtx.pt)");
    } else if (curve.getPointAtDist(v.param.s * L, v.pt) != Acad::eOk) {
      KRV_LINE_ASSERT("crv.getPointAtDist(vtx.param.s*L,vtx.pt)");
    }
  }
}

// For an unbound load the owner's curve is the load line and only the vertex points are refreshed.
// For a bound load the stretch between the first and last vertex is cut from the element's curve,
// projected if the type asks for it, and copied into the owner's curve.
bool FreeLineLoad::onUpdateVisualisationGeometry()
{
  assertWriteEnabled();
  requestRefreshGraphics();
  const AcDbObjectId element = getElement();
  if (element.isNull()) {
    if (!owner())
      KRV_LINE_ASSERT("this->owner()");
    auto* ownerCurve = dynamic_cast<krv::geom::KRV_SegmentedCurve*>(owner());
    if (!ownerCurve)
      KRV_LINE_ASSERT("ownerCurve");
    else if (!ownerCurve->empty())
      updateVertexPoints(*ownerCurve);
    return true;
  }
  KRV_VUVTransactionManager tm(element.database());
  const auto* curve = openBoundElement<krv::geom::KRV_SegmentedCurve>(tm, element);
  if (!curve) {
    KRV_LINE_ASSERT("elem");
    return false;
  }
  updateVertexPoints(*curve);
  double dStart = 0.0, dEnd = 0.0;
  // A failed query may have left one distance set. With both at 0 the length and the range below
  // collapse to 0.
  if (!curveDistances(*curve, dStart, dEnd))
    dStart = dEnd = 0.0;
  const double L = std::fabs(dEnd - dStart);
  const Vertices& vertices = getVertices();
  double from = 0.0, to = 0.0;
  if (!vertices.empty()) {
    // Positions beyond the ends are clamped to the curve. On a curve from 0 to 10, fractions 0.2
    // and 1.5 give 2 and 15, and the part runs from 2 to 10. The two ends are not sorted, so
    // vertices in reverse order give from greater than to.
    const double lo = std::min(dStart, dEnd), hi = std::max(dStart, dEnd);
    from = std::min(hi, std::max(lo, distanceOf(vertices.front().param, L)));
    to = std::min(hi, std::max(lo, distanceOf(vertices.back().param, L)));
  }
  krv::geom::KRV_SegmentedCurve* created = nullptr;
  if (curve->createCurve(from, to, created) != Acad::eOk)
    KRV_LINE_ASSERT("elem->createCurve(param1,param2,crv)");
  // The new curve belongs to this method; the owner receives a copy of its geometry below, and the
  // part is freed on return.
  std::unique_ptr<krv::geom::KRV_SegmentedCurve> part(created);
  // With no part to show, the owner's curve keeps its previous geometry.
  if (!part)
    return true;
  if (isProjected(getType())) {
    const auto* entity = dynamic_cast<const AcDbEntity*>(owner());
    krv::UseSystem system(entity);
    if (!system) {
      KRV_LINE_ASSERT("system");
    } else {
      AcGeVector3d direction = getDirectionFor(*system, getType(), getElementXform());
      // A negative first value reverses the load, so the projection has to use the opposite
      // direction.
      if (!vertices.empty() && vertices.front().value < 0)
        direction = -direction;
      krv::geom::KRV_SegmentedCurve* projected = nullptr;
      if (getProjectedLoadCurve(direction, *part, projected)) {
        std::unique_ptr<krv::geom::KRV_SegmentedCurve> keep(projected);
        // A projection of zero length would leave nothing to draw, so the unprojected part is
        // kept. Otherwise the move replaces the part and frees it.
        if (krv::be::getCurveLength(*keep) > 0)
          part = std::move(keep);
      }
    }
  }
  if (!owner())
    KRV_LINE_ASSERT("this->owner()");
  auto* ownerCurve = dynamic_cast<krv::geom::KRV_SegmentedCurve*>(owner());
  if (!ownerCurve)
    KRV_LINE_ASSERT("ownerCurve");
  else
    ownerCurve->copyGeometryFrom(*part);
  return true;
}

// Builds the function that gives the value at a distance along the drawn curve. It needs that
// curve and at least two vertices, and returns false without them.
bool FreeLineLoad::configureLoadInterpolation(const krv::System& system, detail::LoadVisualizationData& data) const
{
  assertReadEnabled();
  if (!data.visCurve) {
    KRV_LINE_ASSERT("visData.visCurve");
    return false;
  }
  const Vertices& vertices = getVertices();
  if (vertices.size() < 2) {
    KRV_LINE_ASSERT("m_vertices.size() >= 2");
    return false;
  }
  // This is the length of the drawn curve, not of the whole element, so the shape spans just the
  // part the load covers.
  const double L = krv::be::getCurveLength(*data.visCurve);
  if (std::fabs(L) <= 2.220446049250313e-10)
    KRV_LINE_ASSERT("!EQUAL(L,0.,GL_EPS)");
  const int type = getType();
  auto shown = [&](double value) {
    if (!data.displayValues)
      return value;
    // For these types the shown value is multiplied by the drawn length before scaling. With a
    // value of 3, L = 4 and a conversion factor of 1, scaling receives 12. When displayValues is
    // off the stored value is returned above, untouched.
    if (type >= 54 && type <= 56)
      value = value * L * system.converter().toZtb(1.0);
    return scaleLoadValueForDisplay(system, type, value);
  };
  const double P = shown(vertices[0].value);
  // A predefined shape uses the value of vertex 0 alone. The other distributions run linearly from
  // vertex 0 to vertex 1, which comes out constant for a uniform load once onValuesChanged has
  // made the two equal.
  if (m_distribution == LLD_PREDEFINED)
    data.getValueAtDistFn = predefinedShape(m_curve, L, P);
  else
    data.getValueAtDistFn = boost::bind(&_getValueAtDist_linear, L, P, shown(vertices[1].value), _1);
  return true;
}

void FreeLineLoad::postprocessInterpolationData(detail::LoadVisualizationData& data) const
{
  // Curves 3 and 7 are the shapes with their peak in the middle; for the others no vertex is
  // added.
  if (!data.visCurve || !data.getValueAtDistFn || m_distribution != LLD_PREDEFINED || (m_curve != 3 && m_curve != 7))
    return;
  if (data.visCurve->empty())
    KRV_LINE_ASSERT("!visData.visCurve->empty()");
  // The peak of a mid-peaked shape always carries an arrow.
  const double d = krv::be::getCurveLength(*data.visCurve) / 2.0;
  double start = 0.0, end = 0.0;
  // The value function counts from 0 at the start of the drawn curve, while getPointAtDist uses
  // the curve's own distances. If those begin at 5 and the length is 4, the point is taken at 7
  // and the value at 2. After a failed query the start is taken as 0.
  if (!curveDistances(*data.visCurve, start, end))
    start = 0.0;
  AcGePoint3d point;
  if (data.visCurve->getPointAtDist(start + d, point) != Acad::eOk)
    point = AcGePoint3d::kOrigin;
  insertVisualisationVertex(data, makeVisualisationVertex(data, point, data.getValueAtDistFn(d), true, d));
}

// Vertex 0 is the master value for uniform and predefined loads and is copied to the others.
// Linear loads keep separate values, so they return before the vertices are requested for writing.
void FreeLineLoad::onValuesChanged()
{
  if (getVertices().empty()) {
    KRV_LINE_ASSERT("!m_vertices.empty()");
    return;
  }
  assertReadEnabled();
  if ((m_distribution != LLD_UNIFORM && m_distribution != LLD_PREDEFINED) || getVertices().size() < 2)
    return;
  Vertices& vertices = getVerticesForWrite();
  for (size_t i = 1; i < vertices.size(); ++i)
    vertices[i].value = vertices[0].value;
}

void FreeLineLoad::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  FreeLoadBase::onWorldDraw(draw, system);
}

void FreeLineLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  assertReadEnabled();
  // A load of a local type without an element skips the base drawing, but its labels are still
  // drawn if a drawing curve exists.
  if (!(isLocal(getType()) && getElement().isNull()))
    GenericLoad::onViewportDraw(draw, system);
  if (!m_vis || !m_vis->visCurve)
    return;
  const double L = krv::be::getCurveLength(*m_vis->visCurve);
  // Labels sit where the value they name applies: the middle for a uniform load, both ends for a
  // linear one.
  switch (m_distribution) {
  case LLD_UNIFORM: _draw_lineload_text_at(draw, system, L / 2, 0); break;
  case LLD_LINEAR:
    _draw_lineload_text_at(draw, system, 0, 0);
    _draw_lineload_text_at(draw, system, L, 1);
    break;
  case LLD_PREDEFINED: {
    const std::pair<size_t, int> label = predefinedLabel(m_curve);
    // Position 0, 1 or 2 counts half lengths: with L = 6 the label lands at 0, 3 or 6. L is a
    // double, so position 1 is not lost to integer division.
    _draw_lineload_text_at(draw, system, label.second * L / 2, label.first);
    break;
  }
  default: _draw_lineload_text_at(draw, system, 0, 0); break;
  }
}

void FreeLineLoad::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  if (!owner())
    KRV_LINE_ASSERT("owner()");
  ctx.m_stream << loadInfoHeader<krv::be::KRV_BECurve>(getElement(), L"Free Line Load", L"Load on Structural Line %1",
                                                       L"Load on unknown Structural Line");
  // The header is written in any case; the details need both end vertices.
  if (getVertices().size() >= 2)
    appendLoadDetails(ctx, getVertices(), getLoadCases(), 2);
}

bool FreeLineLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!FreeLoadBase::onSave(ar))
    return false;
  // onLoad reads these in the same order after the base part, with kMagic closing the record.
  ar & kVersion & static_cast<int>(m_distribution) & static_cast<int>(m_curve) & kMagic;
  return true;
}

bool FreeLineLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!FreeLoadBase::onLoad(ar, version))
    return false;
  unsigned int own = 0;
  ar & own;
  if (!acceptLoadVersion(own, kVersion, kSource, __LINE__))
    return false;
  // Such records hold neither distribution nor curve, so nothing may be read for them here, or the
  // marker read below would start at the wrong place.
  if (own < 2) {
    // The older records were linear.
    m_distribution = LLD_LINEAR;
  } else {
    int distribution = 0, curve = 0;
    ar & distribution & curve;
    m_distribution = static_cast<LineLoadDistribution>(distribution);
    m_curve = curve;
  }
  // Sets the kind again after the base part has been read, so a loaded object matches one fresh
  // from the constructor.
  setDistribution(LD_LINE);
  return readLoadMarker(ar, kMagic, kSource, __LINE__);
}

bool FreeLineLoad::onSave(krv::KeyValueStorage& kv) const
{
  FreeLoadBase::onSave(kv);
  std::string prefix;
  // The prefix depends on the general load kind and on whether an element is bound, not on the
  // line distribution stored under it.
  LoadBase::createSaveString(getDistribution(), getElement().isNull(), prefix);
  kv.put(prefix + "line_load_distribution_type", static_cast<int>(m_distribution));
  kv.put(prefix + "line_load_distribution_curve", static_cast<int>(m_curve));
  return true;
}

void FreeLineLoad::onElementChanged() { updateDrawBaseCurve(); }
void FreeLineLoad::onLoadTypeChanged() { updateDrawBaseCurve(); }

void FreeLineLoad::updateDrawBaseCurve()
{
  auto* base = dynamic_cast<krv::be::BEBase*>(owner());
  if (!base) {
    KRV_LINE_ASSERT("0");
    return;
  }
  // A projected load also needs its base line drawn when bound, because the owner's curve then
  // holds the projection and no longer lies on the element's line.
  base->drawBaseGeometry(getElement().isNull() || isProjected(getType()));
}

}  // namespace elem
}  // namespace krv
