// The geometry a load hands to exports: points along the load with its own
// values, at most 63, and the piece of the element curve a projected line
// load covers.
#include "load_draw.h"

#include "elemassert.h"

#include "approximate_curve.h"
#include "doc.h"
#include "geomSegmentedCurve.h"
#include "usesystem.h"

#include "KRV_VUVTransactionManager.h"

#include <algorithm>
#include <cmath>

namespace krv {
namespace elem {

namespace {
const char* const kFile = "base\\src\\zodazav\\dbx\\elem\\load_draw";
#define KRV_EXPORT_ASSERT(expression) KRV_ELEM_ASSERT_AT(kFile, expression)
const int kMaxExportPoints = 63;
}  // namespace

namespace detail {

// Turns the curve into a polyline of at most 63 points and evaluates the load at each of them.
// Needs the functions bound by prepare. The old vertices are cleared before the curve is
// approximated, so too few points leave the list empty.
bool LoadDrawing::createExportVertices(krv::System& system, LoadVisualizationData& data)
{
  if (!data.visCurve) {
    KRV_EXPORT_ASSERT("visData.visCurve");
    return false;
  }
  if (!data.getValueAtDistFn && !data.getValueAtPosFn) {
    KRV_EXPORT_ASSERT("visData.getValueAtDistFn || visData.getValueAtPosFn");
    return false;
  }
  data.vertices.clear();
  const krv::ApproximateCurve approximation(system.converter().fromZtb(5.0 * system.pointSize()));
  AcArray<AcGePoint3d> points = approximation.create(*data.visCurve);
  if (points.length() < 2) {
    KRV_EXPORT_ASSERT("points.length() >= 2");
    return false;
  }
  // Thin out the closest neighbours; the first and the last point stay.
  while (points.length() > kMaxExportPoints) {
    // Finds the shortest gap and removes the point at its far end. If points 3 and 4 are closest,
    // point 4 goes. The search ends at length - 2, so index 0 and the last index can never be
    // chosen. One point goes per pass, since every removal creates a new gap that has to be
    // measured.
    int closest = 1;
    double shortest = points[0].distanceTo(points[1]);
    for (int k = 2; k <= points.length() - 2; ++k) {
      const double d = points[k - 1].distanceTo(points[k]);
      if (d < shortest) {
        shortest = d;
        closest = k;
      }
    }
    points.removeAt(closest);
  }
  const int count = points.length();
  for (int i = 0; i < count; ++i) {
    LoadVisualizationData::Vertex v;
    v.point = points[i];
    // A distance function needs the position along the curve, which is looked up from the point;
    // if that fails, the value at distance 0 is used.
    if (data.getValueAtDistFn) {
      double d = 0.0;
      if (data.visCurve->getDistAtPoint(v.point, d) != Acad::eOk) {
        KRV_EXPORT_ASSERT("visData.visCurve->getDistAtPoint(pt,distance)");
        d = 0.0;
      }
      v.value = data.getValueAtDistFn(d);
    } else {
      v.value = data.getValueAtPosFn(v.point);
    }
    v.valuePoint = v.point - v.value * data.direction;
    v.drawArrow = (data.flags & LoadVisualizationData::kArrowsInner) != 0;
    if (i == 0 && (data.flags & LoadVisualizationData::kArrowAtStart))
      v.drawArrow = true;
    if (i == count - 1 && (data.flags & LoadVisualizationData::kArrowAtEnd))
      v.drawArrow = true;
    v.arrowSign = v.value >= 0 ? -1 : 1;
    // The distance is not kept, as the export takes just point and value from these vertices.
    v.dist = 0.0;
    data.vertices.push_back(v);
  }
  return data.vertices.size() > 1;
}

}  // namespace detail

// Builds its own drawing data, runs prepare and createExportVertices on it and copies the samples
// into load vertices. Point loads, a missing system and a missing curve give an empty list.
GenericLoad::Vertices GenericLoad::getVerticesForExport() const
{
  Vertices result;
  const AcDbEntity* entity = owner() ? dynamic_cast<const AcDbEntity*>(owner()) : nullptr;
  krv::UseSystem system(entity);
  if (!system) {
    KRV_EXPORT_ASSERT("system");
    return result;
  }
  if (m_distribution != LD_LINE && m_distribution != LD_AREA)
    return result;
  const krv::geom::KRV_SegmentedCurve* curve = dynamic_cast<const krv::geom::KRV_SegmentedCurve*>(owner());
  // Owns the temporary curve while the raw pointers below refer to it, so it has to live until
  // sampling is done.
  std::unique_ptr<krv::geom::KRV_SegmentedCurve> piece;
  // A projected line load on an element covers just a part of that element, so the piece replaces
  // the host's curve. If no piece can be made, the pointer is null and the stored curve takes over
  // below.
  if (m_distribution == LD_LINE && !m_element.isNull() && isProjected(m_type)) {
    piece = getExportCurveForProjectedLoad();
    if (!piece)
      KRV_EXPORT_ASSERT("tempCurveForProjectedLoads.get()");
    curve = piece.get();
  }
  if (!curve || curve->empty())
    curve = m_visCurve.get();
  if (!curve || curve->empty())
    return result;
  detail::LoadVisualizationData data;
  data.displayValues = false;
  data.visCurve = curve;
  // Preparing reads the load and lets it bind its value functions; neither
  // its drawing data nor its refresh flag is touched.
  detail::LoadDrawing::prepare(*system, *this, data);
  // The result can be ignored: the data is new, so a failure leaves no vertices and the loop adds
  // nothing.
  detail::LoadDrawing::createExportVertices(*system, data);
  for (const detail::LoadVisualizationData::Vertex& sample : data.vertices) {
    Vertex v;
    // Exported vertices stand by their coordinates alone, so number and parameter are reset to
    // neutral values.
    v.posSource = PS_POINT;
    v.number = 0;
    v.param = LoadParam();
    v.pt = sample.point;
    v.value = sample.value;
    result.push_back(v);
  }
  return result;
}

// Cuts the element's curve between the positions of the first and the last vertex; vertices
// between them have no influence. The caller owns the result, and null means that no piece could
// be made.
std::unique_ptr<krv::geom::KRV_SegmentedCurve> GenericLoad::getExportCurveForProjectedLoad() const
{
  if (m_element.isNull() || !isProjected(m_type) || m_vertices.empty()) {
    KRV_EXPORT_ASSERT("0");
    return nullptr;
  }
  // The transaction has to outlive the use of refCrv, which belongs to the opened element and is
  // read until the piece is created.
  KRV_VUVTransactionManager tm(m_element.database());
  AcDbObject* object = nullptr;
  const krv::geom::KRV_SegmentedCurve* refCrv = nullptr;
  if (tm->getObject(object, m_element, AcDb::kForRead, false, false) == Acad::eOk && object && !object->isAProxy())
    refCrv = dynamic_cast<const krv::geom::KRV_SegmentedCurve*>(object);
  if (!refCrv) {
    KRV_EXPORT_ASSERT("refCrv");
    return nullptr;
  }
  double p0 = 0.0, p1 = 0.0, dStart = 0.0, dEnd = 0.0;
  if (refCrv->getStartParam(p0) != Acad::eOk || refCrv->getEndParam(p1) != Acad::eOk ||
      refCrv->getDistAtParam(p0, dStart) != Acad::eOk || refCrv->getDistAtParam(p1, dEnd) != Acad::eOk)
    dStart = dEnd = 0.0;
  const double L = std::fabs(dEnd - dStart);
  auto position = [&](const LoadParam& param) {
    // Kind 1 holds a distance, any other kind a fraction of the length: 0.25 on a curve of length
    // 8 gives 2. The clamp then keeps positions beyond the ends on the curve.
    const double s = param.kind == 1 ? param.s : param.s * L;
    return std::min(std::max(s, dStart), dEnd);
  };
  // Both values are distances along the curve, in spite of their names.
  const double param1 = position(m_vertices.front().param);
  const double param2 = position(m_vertices.back().param);
  krv::geom::KRV_SegmentedCurve* newCrv = nullptr;
  if (refCrv->createCurve(param1, param2, newCrv) != Acad::eOk) {
    KRV_EXPORT_ASSERT("refCrv->createCurve(param1,param2,newCrv)");
    // A failed call may have left a curve behind; deleting a null pointer does nothing.
    delete newCrv;
    return nullptr;
  }
  return std::unique_ptr<krv::geom::KRV_SegmentedCurve>(newCrv);
}

}  // namespace elem
}  // namespace krv
