// The test module of loads: KRV_TestLoadElement and the three test loads.
#include "testloads.h"

#include "DBX_Application.h"

#include "doc.h"
#include "geomSegmentedCurve.h"
#include "krv_draw.h"
#include "load_interpolation.h"
#include "usesystem.h"

#include "db/dbline.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "gi/gidraw.h"
#include "gi/gigeometry.h"
#include "rx/rxentry.h"
#include "rx/rxregsvc.h"

#include <boost/bind/bind.hpp>
#include <boost/make_shared.hpp>

// Implements a line entity that carries loads in its element state, and the point, line and area
// loads themselves. The entity passes drawing, erasing and transformation on through the trigger
// calls of its base. The line and area loads derive a curve from their vertices and rebuild it
// after reading and after a transformation, so that it follows the vertices. For the display they
// supply a function that gives the load value along the curve or at a position. Static objects at
// the end of the load code register the loads by id, and theApp registers the entity class.
ACRX_DXF_DEFINE_MEMBERS(KRV_TestLoadElement, AcDbEntity, 21, 126, 0, KRV_TEST_LOAD_ELEMENT, KRV_TESTS)

namespace {

// The structural system of the element, or the default display settings
// for an element of a drawing without one.
krv::System& systemOf(krv::UseSystem& use)
{
  // One fallback object serves all elements without a system, and callers get a reference to it,
  // so a change made through it would show in the others.
  static krv::System fallback;
  return use ? *use : fallback;
}

// A segmented curve of lines through the points, closed back to the first.
boost::shared_ptr<krv::geom::KRV_SegmentedCurve> polyline(const std::deque<AcGePoint3d>& points, bool closed)
{
  auto curve = boost::make_shared<krv::geom::KRV_SegmentedCurve>();
  const std::size_t n = points.size();
  // Four points give four segments when closed, the last running from point 3 back to point 0
  // through the modulo below, and three when open. Two points are not closed, since the way back
  // would repeat the same line.
  const std::size_t segments = closed && n >= 3 ? n : n - 1;
  // The test n >= 2 also covers an empty list, where the unsigned n - 1 wraps round to a huge
  // number of segments.
  for (std::size_t i = 0; n >= 2 && i < segments; ++i)
    curve->appendSegment(krv::geom::KRV_SegmentedCurve::createSegment(boost::shared_ptr<AcDbCurve>(
                             new AcDbLine(points[i], points[(i + 1) % n]))),
                         krv::geom::KRV_SegmentedCurve::AF_ALLOW_CLOSED);
  return curve;
}

template <class Load>
std::deque<AcGePoint3d> pointsOf(const Load& load)
{
  // The points are copied, so a caller can drop some of them without touching the load's vertices.
  std::deque<AcGePoint3d> points;
  for (const auto& v : load.getVertices())
    points.push_back(v.pt);
  return points;
}

// The value as the drawing needs it: a display length or the load's own.
double valueFor(const krv::System& system, int type, double v, bool display)
{
  return display ? krv::elem::scaleLoadValueForDisplay(system, type, v) : v;
}

}  // namespace

Acad::ErrorStatus KRV_TestLoadElement::dwgOutFields(AcDbDwgFiler* filer) const
{
  assertReadEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgOutFields(filer);
  // Version, start, end and element state must be written in the order in which dwgInFields reads
  // them.
  if (es == Acad::eOk) es = filer->writeInt32(1);
  if (es == Acad::eOk) es = filer->writePoint3d(m_start);
  if (es == Acad::eOk) es = filer->writePoint3d(m_end);
  return es == Acad::eOk ? ElementBase::dwgOutFields(*filer) : es;
}

Acad::ErrorStatus KRV_TestLoadElement::dwgInFields(AcDbDwgFiler* filer)
{
  assertWriteEnabled();
  Acad::ErrorStatus es = AcDbEntity::dwgInFields(filer);
  Adesk::Int32 version = 0;
  if (es == Acad::eOk) es = filer->readInt32(&version);
  // The version is judged before the points are read: 2 or higher makes the host keep the object
  // as a proxy.
  if (es == Acad::eOk && version > 1) return Acad::eMakeMeProxy;
  if (es == Acad::eOk) es = filer->readPoint3d(&m_start);
  if (es == Acad::eOk) es = filer->readPoint3d(&m_end);
  return es == Acad::eOk ? ElementBase::dwgInFields(*filer) : es;
}

Acad::ErrorStatus KRV_TestLoadElement::dxfOutFields(AcDbDxfFiler* filer) const
{
  Acad::ErrorStatus es = AcDbEntity::dxfOutFields(filer);
  if (es != Acad::eOk) return es;
  filer->writeItem(AcDb::kDxfSubclass, L"KRV_TestLoadElement");
  filer->writeItem(static_cast<AcDb::DxfCode>(10), m_start);
  return filer->writeItem(static_cast<AcDb::DxfCode>(11), m_end);
}

Acad::ErrorStatus KRV_TestLoadElement::dxfInFields(AcDbDxfFiler* filer)
{
  Acad::ErrorStatus es = AcDbEntity::dxfInFields(filer);
  if (es != Acad::eOk || !filer->atSubclassData(L"KRV_TestLoadElement")) return es;
  // The two end points, and no further: what follows is the next record's.
  resbuf rb;
  for (int k = 0; k < 2 && filer->readItem(&rb) == Acad::eOk; ++k) {
    // The group code decides which point is set, so the two may arrive in either order.
    if (rb.restype == 10) m_start.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    else if (rb.restype == 11) m_end.set(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  }
  return filer->filerStatus();
}

Adesk::Boolean KRV_TestLoadElement::subWorldDraw(AcGiWorldDraw* draw)
{
  const AcGePoint3d pts[2] = {m_start, m_end};
  draw->geometry().worldLine(pts);
  triggerOnPreWorldDraw(*draw);
  // use stays a named local so that it outlives the trigger call, which works with the system
  // taken from it.
  krv::UseSystem use(this);
  krv::AcadWorldDraw facade(*draw);
  triggerOnWorldDraw(facade, systemOf(use));
  // kFalse asks the host to call subViewportDraw for each viewport, where the line and area loads
  // draw their texts.
  return Adesk::kFalse;
}

void KRV_TestLoadElement::subViewportDraw(AcGiViewportDraw* draw)
{
  triggerOnPreViewportDraw(*draw);
  krv::UseSystem use(this);
  krv::AcadViewportDraw facade(*draw);
  triggerOnViewportDraw(facade, systemOf(use));
}

Acad::ErrorStatus KRV_TestLoadElement::subErase(Adesk::Boolean erasing)
{
  const Acad::ErrorStatus es = AcDbEntity::subErase(erasing);
  if (es == Acad::eOk) triggerOnErase(erasing != 0);
  return es;
}

Acad::ErrorStatus KRV_TestLoadElement::subTransformBy(const AcGeMatrix3d& xform)
{
  assertWriteEnabled();
  // The refusal comes before any point or load is touched, so a rejected transformation leaves the
  // element as it was.
  if (!canBeTransformed()) return Acad::eNotApplicable;
  // The pre-transform step gets a copy, as xform is const. The points and the post-transform step
  // then use the matrix as that step leaves it, which keeps line and loads together.
  AcGeMatrix3d m = xform;
  triggerOnPreTransform(m);
  m_start.transformBy(m);
  m_end.transformBy(m);
  triggerOnPostTransform(m);
  return Acad::eOk;
}

namespace krvtest {

// ---- the point load

const std::string& TestPointLoad::id()
{
  // A static inside the function is built on the first call. The registrations below call id()
  // while the module's static objects are being built, so the text has to be ready by then.
  static const std::string text("krv.test.load.point");
  return text;
}

boost::shared_ptr<krv::elem::ElementBase::IPlugin> TestPointLoad::create()
{
  return boost::shared_ptr<krv::elem::ElementBase::IPlugin>(new TestPointLoad);
}

// ---- the line load

const std::string& TestLineLoad::id()
{
  static const std::string text("krv.test.load.line");
  return text;
}

boost::shared_ptr<krv::elem::ElementBase::IPlugin> TestLineLoad::create()
{
  return boost::shared_ptr<krv::elem::ElementBase::IPlugin>(new TestLineLoad);
}

bool TestLineLoad::onUpdateVisualisationGeometry()
{
  std::deque<AcGePoint3d> points = pointsOf(*this);
  // The curve runs straight from the first vertex to the last: of four points, those at 1 and 2
  // are dropped. The list is a copy, so the vertices keep their values.
  if (points.size() > 2)
    points.erase(points.begin() + 1, points.end() - 1);
  // With fewer than two points the curve is set to an empty pointer, which replaces any earlier
  // one, and the method returns false.
  setVisCurve(points.size() == 2 ? polyline(points, false) : boost::shared_ptr<krv::geom::KRV_SegmentedCurve>());
  return m_visCurve != nullptr;
}

bool TestLineLoad::configureLoadInterpolation(const krv::System& system,
                                              krv::elem::detail::LoadVisualizationData& data) const
{
  const Vertices& vertices = getVertices();
  if (vertices.empty() || !data.visCurve)
    return false;
  const double length = data.visCurve->length();
  // The value at the start comes from the first vertex and the value at the end from the last.
  // Vertices between them have no influence, in keeping with the two-point curve.
  const double start = valueFor(system, getType(), vertices.front().value, data.displayValues);
  const double end = valueFor(system, getType(), vertices.back().value, data.displayValues);
  // bind stores copies of length, start and end, so the function stays usable after this method
  // has returned.
  data.getValueAtDistFn = boost::bind(&krv::elem::_getValueAtDist_linear, length, start, end, boost::placeholders::_1);
  return true;
}

void TestLineLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  GenericLoad::onViewportDraw(draw, system);
  // Without a curve there is no place for the texts, and without vertices numVertices() - 1 would
  // not be a valid index.
  if (!m_vis || !m_vis->visCurve || numVertices() == 0)
    return;
  _draw_lineload_text_at(draw, system, 0.0, 0);
  // The last vertex is labelled at the full curve length: with three vertices and a length of 10,
  // vertex 2 gets its text at 10.
  _draw_lineload_text_at(draw, system, m_vis->visCurve->length(), numVertices() - 1);
}

bool TestLineLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  const bool ok = ElementLoad::onLoad(ar, version);
  // The curve is rebuilt from the vertices as they stand after reading, whatever the outcome; the
  // return value reports the reading alone.
  onUpdateVisualisationGeometry();
  return ok;
}

void TestLineLoad::onPostTransform(const AcGeMatrix3d& xform)
{
  ElementLoad::onPostTransform(xform);
  // The rebuild follows the base class step, so that the curve is made from the vertices as that
  // step leaves them.
  onUpdateVisualisationGeometry();
}

// ---- the area load

const std::string& TestAreaLoad::id()
{
  static const std::string text("krv.test.load.area");
  return text;
}

boost::shared_ptr<krv::elem::ElementBase::IPlugin> TestAreaLoad::create()
{
  return boost::shared_ptr<krv::elem::ElementBase::IPlugin>(new TestAreaLoad);
}

bool TestAreaLoad::onUpdateVisualisationGeometry()
{
  const std::deque<AcGePoint3d> points = pointsOf(*this);
  // An area needs at least three points. Four corners give an outline of four lines; with fewer
  // than three points the curve is emptied and the method returns false.
  setVisCurve(points.size() >= 3 ? polyline(points, true) : boost::shared_ptr<krv::geom::KRV_SegmentedCurve>());
  return m_visCurve != nullptr;
}

bool TestAreaLoad::configureLoadInterpolation(const krv::System& system,
                                              krv::elem::detail::LoadVisualizationData& data) const
{
  if (getVertices().empty())
    return false;
  // The value of the first vertex stands for the whole area. Unlike the line load this needs no
  // curve, because no length enters into it.
  const double v = valueFor(system, getType(), getVertices().front().value, data.displayValues);
  data.getValueAtPosFn = boost::bind(&krv::elem::_getValueAtPos_uniform, v, boost::placeholders::_1);
  return true;
}

void TestAreaLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  GenericLoad::onViewportDraw(draw, system);
  // This return also protects the division by the number of vertices below.
  if (getVertices().empty())
    return;
  AcGeVector3d sum;
  for (const Vertex& v : getVertices())
    sum += v.pt.asVector();
  // The text goes to the mean of the vertices, not to the centroid of the area: the corners (0,
  // 0), (4, 0), (4, 3), (0, 3) give (2, 1.5), but extra vertices on one side would pull it that
  // way.
  const AcGePoint3d centre = AcGePoint3d::kOrigin + sum / static_cast<double>(getVertices().size());
  _draw_areaload_text_at(draw, system, centre, 0, L"R");
}

bool TestAreaLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  const bool ok = GenericLoad::onLoad(ar, version);
  // As with the line load, the outline must follow the vertices just read.
  onUpdateVisualisationGeometry();
  return ok;
}

void TestAreaLoad::onPostTransform(const AcGeMatrix3d& xform)
{
  GenericLoad::onPostTransform(xform);
  onUpdateVisualisationGeometry();
}

namespace {
// Nothing refers to this array by name; its use lies in the construction of its entries when the
// module is loaded. A new load needs a row here with its id and its create function.
const krv::elem::PluginCreatorRegistration registrations[] = {
    {TestPointLoad::id(), &TestPointLoad::create},
    {TestLineLoad::id(), &TestLineLoad::create},
    {TestAreaLoad::id(), &TestAreaLoad::create},
};
}  // namespace

}  // namespace krvtest

namespace {

class TestLoadsApp : public krv::DBX_Application {
public:
  TestLoadsApp() : DBX_Application(L"krv_elemloads_x64.dbx") {}
  int registerClasses(void*) override
  {
    // rxInit has to precede the rebuilding of the class hierarchy, or the entity class would be
    // missing from it.
    KRV_TestLoadElement::rxInit();
    acrxBuildClassHierarchy();
    return 0;
  }
};

// Built when the module is loaded, so it exists before the host sends its first message to
// acrxEntryPoint.
TestLoadsApp theApp;

}  // namespace

extern "C" KRV_EXPORT AcRx::AppRetCode acrxEntryPoint(AcRx::AppMsgCode msg, void* appId)
{
  // The host calls this through a C interface, so an exception is turned into kRetError instead of
  // leaving the module.
  try {
    return theApp.dispatch(msg, appId);
  } catch (...) {
    return AcRx::kRetError;
  }
}
