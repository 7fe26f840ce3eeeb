// The free area load: uniform or planar values over a closed outline, the
// outline's corners in the drawn value surface, the text form inside a
// structural area's drawing, its labels, element information and records.
#include "freeAreaLoad.h"
#include "base/assertSources.h"

#include "beArea.h"
#include "beBase.h"
#include "frame/dorvane_resources.h"
#include "loads/freeLoadCommon.h"

#include "dbelement.h"
#include "doc.h"
#include "geomSegmentedCurve.h"
#include "geomUtils.h"
#include "krv_draw.h"
#include "load_interpolation.h"
#include "loadbase.h"
#include "usesystem.h"

#include "SmartAssert.h"
#include "krvserialization.h"

#include "db/dbentity.h"
#include "ge/gegbl.h"
#include "gi/gidraw.h"
#include "win/resources.h"

#include <boost/bind/bind.hpp>

#include <cmath>

namespace {
constexpr const char* kSource = krv::be::source::kAreaLoad;
}  // namespace

namespace krv {
namespace elem {

namespace {
#define KRV_AREA_ASSERT(expression) KRV_REPORT_AT(expression, kSource, __LINE__)

std::wstring loadCaseLabel()
{
  // The scope of this handle covers the string lookup below; "LC" stands in when the resource
  // chain yields no text.
  plat::ScopedResourceHandle resources(krv::be::moduleInstance());
  const auto text = plat::loadStringFromChain(krv::be::IDS_LOAD_CASE);
  return text ? *text : std::wstring(L"LC");
}
}  // namespace

// The first two vertices that differ from vertex 0, as directions from it;
// the indices stay 0 when there are none.
void findValuePlaneDirections(const GenericLoad::Vertices& vertices, AcGeVector3d& u, size_t& uIndex,
                              AcGeVector3d& v, size_t& vIndex)
{
  // Index 0 can mean "not found" because vertex 0 is the origin of both directions and the search
  // starts at 1.
  uIndex = vIndex = 0;
  for (size_t i = 1; i < vertices.size() && vIndex == 0; ++i) {
    const AcGeVector3d d = vertices[i].pt - vertices[0].pt;
    // Vertices that coincide with vertex 0 give no direction. With points (0,0), (0,0), (4,0),
    // (4,3) the result is uIndex 2 and vIndex 3. The vectors keep their full length, which
    // setupValuePlane needs for the slopes, and whether they are parallel is left for it to test.
    if (d.isZeroLength(AcGeContext::gTol))
      continue;
    if (uIndex == 0) {
      u = d;
      uIndex = i;
    } else {
      v = d;
      vIndex = i;
    }
  }
}

FreeAreaLoad::FreeAreaLoad() = default;
FreeAreaLoad::~FreeAreaLoad() = default;

KRV_DEFINE_LOAD_PLUGIN(FreeAreaLoad, "krv.load.freeareaload.1");

AreaLoadDistribution FreeAreaLoad::getAreaLoadDistribution() const
{
  assertReadEnabled();
  return m_distribution;
}

void FreeAreaLoad::setAreaLoadDistribution(AreaLoadDistribution distribution)
{
  assertWriteEnabled();
  // This method neither changes vertex values nor recalculates the derived ones; that happens in
  // updateAreaLoadVertexGeometry.
  requestRefreshGraphics();
  m_distribution = distribution;
}

// Stores the placement that onWorldDraw uses for the text form. Without an entity as owner the
// data is dropped and the previous placement stays.
void FreeAreaLoad::setDrawAsTextData(const DrawAsTextData& data)
{
  assertWriteEnabled();
  auto* entity = dynamic_cast<AcDbEntity*>(owner());
  if (!entity)
    return;
  m_drawAsText = data;
  entity->recordGraphicsModified(true);
}

// Builds two planes whose distance along the geometry normal at a point is the load value there.
// It returns false for fewer than three vertices, for fewer than two distinct directions, or for
// collinear ones; valuePlane is then not set, so callers must test the result before using it.
// With scaleForDisplay off the distances are the stored values.
bool FreeAreaLoad::setupValuePlane(const krv::System& system, int loadType, const Vertices& vertices,
                                   AcGePlane& geometryPlane, AcGePlane& valuePlane, bool scaleForDisplay)
{
  if (vertices.size() < 3) {
    const size_t n = vertices.size();
    KRV_AREA_ASSERT("vertices.size() >= 3").printValue(n, std::string("vertices.size()"));
    return false;
  }
  AcGeVector3d u, v;
  size_t uIndex = 0, vIndex = 0;
  findValuePlaneDirections(vertices, u, uIndex, v, vIndex);
  if (uIndex < 1 || vIndex < 1) {
    KRV_AREA_ASSERT("uIndex>=1 && vIndex>=1").debug("Invalid load geometry - could not determine u and v.");
    return false;
  }
  const AcGeVector3d uDir = u.normal(AcGeContext::gTol);
  const AcGeVector3d vDir = v.normal(AcGeContext::gTol);
  const AcGePoint3d& origin = vertices[0].pt;
  geometryPlane.set(origin, uDir, vDir);
  // Collinear points fix no plane. This case returns without a report, unlike the two checks
  // above, and configureLoadInterpolation then falls back to the uniform value.
  if (uDir.isParallelTo(vDir, AcGeContext::gTol))
    return false;

  double val0 = vertices[0].value, valU = vertices[uIndex].value, valV = vertices[vIndex].value;
  // Both branches below go through this, so with scaleForDisplay off the shared factor is 1 and
  // the values stay as stored.
  auto shown = [&](double value) { return scaleForDisplay ? scaleLoadValueForDisplay(system, loadType, value) : value; };
  if (system.visSettings().isOn(151)) {
    // One factor for all three keeps their ratios on the logarithmic scale.
    const double a0 = std::fabs(val0), aU = std::fabs(valU), aV = std::fabs(valV);
    const char* zeroText = nullptr;
    double largest = 0.0;
    bool found = true;
    // The largest magnitude picks the value, which keeps its sign for the scaling; on a tie the
    // earlier one wins. Some branch matches unless a value is NaN, and then found is false and the
    // three values stay unscaled.
    if (a0 >= aU && a0 >= aV) {
      largest = val0;
      zeroText = "value_0 != 0.";
    } else if (aU >= a0 && aU >= aV) {
      largest = valU;
      zeroText = "value_u != 0.";
    } else if (aV >= a0 && aV >= aU) {
      largest = valV;
      zeroText = "value_v != 0.";
    } else {
      found = false;
    }
    if (found) {
      // If 10, 5 and 0 are given and 10 is shown as 2, the factor is 0.2 and the plane passes
      // through 2, 1 and 0. The zero test keeps the division below from running on 0.
      const double s = shown(largest);
      if (largest == 0.0) {
        // All three are 0: the plane of value 0.
        KRV_AREA_ASSERT(zeroText);
      } else {
        const double factor = s / largest;
        val0 *= factor;
        valU *= factor;
        valV *= factor;
      }
    }
  } else {
    val0 = shown(val0);
    valU = shown(valU);
    valV = shown(valV);
  }
  const double du = u.length(), dv = v.length();
  if (du == 0.0)
    KRV_AREA_ASSERT("du_length != 0.");
  if (dv == 0.0)
    KRV_AREA_ASSERT("dv_length != 0.");
  const AcGeVector3d n = geometryPlane.normal();
  // The origin is lifted by val0 and both directions are tilted by the change in value per unit of
  // length. With val0 = 2, valU = 6 and du = 4 the slope is 1, so 4 units along u the plane stands
  // at 2 + 4 = 6, the value of that vertex.
  valuePlane.set(origin + n * val0, uDir + n * ((valU - val0) / du), vDir + n * ((valV - val0) / dv));
  return true;
}

// Rewrites the values from firstIndex onward so that they lie on the plane through the defining
// vertices. If no plane can be set up the vertices are left as they were; the result is 0 either
// way.
int FreeAreaLoad::calcLoadValues(const krv::System& system, int loadType, Vertices& vertices, size_t firstIndex)
{
  AcGePlane geometryPlane, valuePlane;
  // The planes are fixed before the loop, so overwriting a defining vertex inside it cannot shift
  // the values of later ones. Display scaling is off because the results are stored in the
  // vertices.
  if (!setupValuePlane(system, loadType, vertices, geometryPlane, valuePlane, false))
    return 0;
  for (size_t i = firstIndex; i < vertices.size(); ++i) {
    vertices[i].value = krv::geom::getValueOnGeomAndValuePlanes(geometryPlane, valuePlane, vertices[i].pt);
    updateVertexText(vertices[i]);
  }
  return 0;
}

// Chooses the function that gives the value at a point. A planar load whose vertices fix no plane
// is treated as uniform with the value of vertex 0, so false is returned only when there are no
// vertices.
bool FreeAreaLoad::configureLoadInterpolation(const krv::System& system, detail::LoadVisualizationData& data) const
{
  assertReadEnabled();
  const Vertices& vertices = getVertices();
  if (vertices.empty()) {
    KRV_AREA_ASSERT("m_vertices.size() >= 1");
    return false;
  }
  if (m_distribution == ALD_PLANAR) {
    AcGePlane geometryPlane, valuePlane;
    if (setupValuePlane(system, getType(), vertices, geometryPlane, valuePlane, data.displayValues)) {
      // The bind holds its own copies of both planes, so the function stays valid after these
      // locals are gone.
      data.getValueAtPosFn = boost::bind(&_getValueAtPos_planar, geometryPlane, valuePlane, boost::placeholders::_1);
      return true;
    }
  }
  double value = vertices[0].value;
  if (data.displayValues)
    value = scaleLoadValueForDisplay(system, getType(), value);
  data.getValueAtPosFn = boost::bind(&_getValueAtPos_uniform, value, boost::placeholders::_1);
  return true;
}

// Moves the vertices onto the outline, then recalculates the dependent values. Vertex i takes the
// start of segment i; with 4 segments and 3 vertices three points move, and vertices beyond the
// segment count keep their points.
void FreeAreaLoad::updateAreaLoadVertexGeometry(krv::geom::KRV_SegmentedCurve& curve)
{
  assertWriteEnabled();
  Vertices& vertices = getVerticesForWrite();
  const size_t corners = std::min(curve.getSegmentCount(), vertices.size());
  for (size_t i = 0; i < corners; ++i)
    if (const krv::geom::KRV_GeomCurve* segment = curve.getSegmentAt(i))
      vertices[i].pt = segment->startPoint();
  if (vertices.size() < 4)
    return;
  // Vertices 0 to 2 define the load; the others follow from them.
  detail::LoadVisualizationData data;
  // The results go back into the vertices, so they must be stored values, not ones scaled for
  // drawing.
  data.displayValues = false;
  data.valueScale = 1.0;
  krv::UseSystem use(&curve);
  const krv::System fallback;
  // The function pointer is tested below in place of the return value. For a uniform load the loop
  // gives vertices 3 and up the value of vertex 0.
  configureLoadInterpolation(use ? *use : fallback, data);
  if (!data.getValueAtPosFn) {
    KRV_AREA_ASSERT("visData.getValueAtPosFn");
    return;
  }
  const size_t n = vertices.size();
  for (size_t i = 3; i < n; ++i) {
    vertices[i].value = data.getValueAtPosFn(vertices[i].pt);
    updateVertexText(vertices[i]);
  }
}

// A bound load takes its outline from the element and copies it to the owner's curve; an unbound
// load uses the owner's curve as its outline. Only an element that cannot be opened as a segmented
// curve gives false.
bool FreeAreaLoad::onUpdateVisualisationGeometry()
{
  assertWriteEnabled();
  requestRefreshGraphics();
  const AcDbObjectId element = getElement();
  if (!element.isNull()) {
    KRV_VUVTransactionManager tm(element.database());
    auto* curve = openBoundElement<krv::geom::KRV_SegmentedCurve>(tm, element);
    if (!curve) {
      KRV_AREA_ASSERT("elem");
      return false;
    }
    updateAreaLoadVertexGeometry(*curve);
    // An empty element outline drops the cached drawing curve, and the owner's geometry is left
    // unchanged.
    if (curve->empty()) {
      m_visCurve.reset();
    } else if (auto* ownerCurve = dynamic_cast<krv::geom::KRV_SegmentedCurve*>(owner())) {
      ownerCurve->copyGeometryFrom(*curve);
    } else {
      KRV_AREA_ASSERT("ownerCurve");
    }
    return true;
  }
  if (!owner())
    KRV_AREA_ASSERT("this->owner()");
  auto* ownerCurve = dynamic_cast<krv::geom::KRV_SegmentedCurve*>(owner());
  if (!ownerCurve)
    KRV_AREA_ASSERT("ownerCurve");
  else if (!ownerCurve->empty())
    updateAreaLoadVertexGeometry(*ownerCurve);
  return true;
}

// Nothing to do here: vertex points and values are refreshed in onUpdateVisualisationGeometry.
void FreeAreaLoad::onGeometryModified() {}

// Adds a drawing vertex at the end of each segment, so the value surface gets a point at the
// outline's corners. It needs the position function set by configureLoadInterpolation and returns
// quietly without it.
void FreeAreaLoad::postprocessInterpolationData(detail::LoadVisualizationData& data) const
{
  if (!data.visCurve || !data.getValueAtPosFn)
    return;
  const krv::geom::KRV_SegmentedCurve& curve = *data.visCurve;
  const bool stems = (data.flags & detail::LoadVisualizationData::kArrowsInner) != 0;
  for (size_t k = 0; k < curve.getSegmentCount(); ++k) {
    const krv::geom::KRV_GeomCurve* segment = curve.getSegmentAt(k);
    if (!segment) {
      KRV_AREA_ASSERT("seg");
      continue;
    }
    const AcGePoint3d e = segment->endPoint();
    double dist = 0.0;
    if (curve.getDistAtPoint(e, dist) != Acad::eOk)
      KRV_AREA_ASSERT("visData.visCurve->getDistAtPoint(seg->endPoint(),vtx.dist)");
    insertVisualisationVertex(data, makeVisualisationVertex(data, e, data.getValueAtPosFn(e), stems, dist));
  }
}

// The three draw methods share this test, so the text form and the value surface exclude each
// other. An unbound load is never drawn as text.
bool FreeAreaLoad::drawnAsText(const krv::System& system) const
{
  return !getElement().isNull() && system.visSettings().isOn(115);
}

void FreeAreaLoad::onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw)
{
  assertReadEnabled();
  krv::UseSystem system(&entity);
  if (!system) {
    KRV_AREA_ASSERT("sys");
    return;
  }
  // The colour has to be set before onWorldDraw emits the text, since traits apply to the geometry
  // that follows.
  if (drawnAsText(*system))
    draw.subEntityTraits().setTrueColor(system->visSettings().getColour(106).toEntityColor());
}

void FreeAreaLoad::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  if (!drawnAsText(system)) {
    FreeLoadBase::onWorldDraw(draw, system);
    return;
  }
  // Until setDrawAsTextData has stored a placement, the text form draws nothing.
  if (!m_drawAsText)
    return;
  // A uniform load shows the text of vertex 0; a planar one appends those of vertices 1 and 2, as
  // in "5 - 6 - 7" after the load cases.
  std::wstring text = loadCaseLabel() + joinLoadCases(getLoadCases()) + L" " + getTextAt(0);
  if (m_distribution == ALD_PLANAR)
    text += L" - " + getTextAt(1) + L" - " + getTextAt(2);
  draw.textAttachment(static_cast<AcDbMText::AttachmentPoint>(m_drawAsText->attachment));
  draw.textSize(m_drawAsText->textSize);
  draw.text(m_drawAsText->position, text, m_drawAsText->direction, m_drawAsText->normal);
}

void FreeAreaLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  if (drawnAsText(system))
    return;
  FreeLoadBase::onViewportDraw(draw, system);
  const auto* curve = dynamic_cast<const krv::geom::KRV_SegmentedCurve*>(owner());
  if (!curve) {
    KRV_AREA_ASSERT("ownerCrv");
    return;
  }
  // Without a centre no labels are drawn, not even the planar ones, which sit at the vertices.
  const std::pair<bool, AcGePoint3d> centre = curve->_getCenter();
  if (!centre.first)
    return;
  if (m_distribution != ALD_PLANAR) {
    _draw_areaload_text_at(draw, system, centre.second, 0, std::wstring());
    return;
  }
  static const wchar_t* const prefixes[] = {L"P=", L"P2=", L"P3="};
  const Vertices& vertices = getVertices();
  for (size_t i = 0; i < vertices.size(); ++i) {
    const AcGePoint3d pt = vertices[i].pt;
    // Vertices from index 3 on are labelled without a prefix because their values follow from the
    // first three.
    _draw_areaload_text_at(draw, system, pt, i, i < 3 ? prefixes[i] : L"");
  }
}

void FreeAreaLoad::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  if (!owner())
    KRV_AREA_ASSERT("owner()");
  ctx.m_stream << loadInfoHeader<krv::be::KRV_BEArea>(getElement(), L"Free Area Load", L"Load on Structural Area %1",
                                                      L"Load on unknown Structural Area");
  if (!getVertices().empty())
    appendLoadDetails(ctx, getVertices(), getLoadCases(), 1);
}

void FreeAreaLoad::onMoved()
{
  assertWriteEnabled();
  // An unbound load has its outline in the owner, so its vertex points must follow the move; a
  // bound one takes its outline from the element.
  if (getElement().isNull())
    onUpdateVisualisationGeometry();
  requestRefreshGraphics();
}

bool FreeAreaLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!FreeLoadBase::onSave(ar))
    return false;
  // onLoad reads these fields in the same order, after the base part; a new field needs a higher
  // kVersion and a matching test there.
  ar & kVersion & static_cast<int>(m_distribution) & kMagic;
  return true;
}

bool FreeAreaLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!FreeLoadBase::onLoad(ar, version))
    return false;
  // This class keeps its own version in the record, separate from the one passed in for the base
  // part.
  unsigned int own = 0;
  ar & own;
  if (!acceptLoadVersion(own, kVersion, kSource, __LINE__))
    return false;
  // Records with an own version below 2 hold no distribution and load as uniform.
  int distribution = ALD_UNIFORM;
  if (own >= 2)
    ar & distribution;
  m_distribution = static_cast<AreaLoadDistribution>(distribution);
  return readLoadMarker(ar, kMagic, kSource, __LINE__);
}

bool FreeAreaLoad::onSave(krv::KeyValueStorage& kv) const
{
  FreeLoadBase::onSave(kv);
  std::string prefix;
  LoadBase::createSaveString(getDistribution(), getElement().isNull(), prefix);
  kv.put(prefix + "area_load_distribution_type", static_cast<int>(m_distribution));
  return true;
}

void FreeAreaLoad::onElementChanged() { updateDrawBaseCurve(); }
void FreeAreaLoad::onLoadTypeChanged() { updateDrawBaseCurve(); }

void FreeAreaLoad::updateDrawBaseCurve()
{
  // The owner draws its base outline for an unbound load and not for a bound one. Other owners are
  // skipped without a report.
  if (auto* base = dynamic_cast<krv::be::BEBase*>(owner()))
    base->drawBaseGeometry(getElement().isNull());
}

}  // namespace elem
}  // namespace krv
