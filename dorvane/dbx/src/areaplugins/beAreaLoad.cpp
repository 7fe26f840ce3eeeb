// The legacy area load on a structural area: its record, its display
// geometry from the area's outline and its arrows and text.
#include "beAreaLoad.h"
#include "beArea.h"
#include "beLoadDirection.h"

#include "areaplugins/pluginRecordChecks.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_Load.h"
#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "doc.h"
#include "geomSegmentedCurve.h"
#include "krv_checkstatus.h"
#include "krv_draw.h"
#include "krvserialization.h"
#include "load_draw.h"
#include "loadtypes.h"

#include "db/dbhostapp.h"

#include <boost/make_shared.hpp>

#include <memory>

namespace krv {
namespace be {
namespace legacy {

namespace {

// Files an area load and turns the outline of its structural area into load vertices and arrows.
// The update step opens the area that the load refers to, clones its segments into m_visCurve and
// gives the load one vertex more than there are segments, all with the value of the first.
// Viewport drawing is a separate path: it opens the area again, works out the load direction and
// places an arrow head and the text at the start of each segment. The sign of the first vertex's
// value decides which way the arrows point.
const krv::elem::PluginCreatorRegistration registration("krv.load.se_area_load.1", &SEAreaLoad::createPlugin);

// wstring: the text in front of a load's own text.
constexpr unsigned int PropId_LoadTextPrefix = 30001;
constexpr unsigned int kSuppressSwitch = 115;
constexpr unsigned int kLoadColour = 153;
constexpr unsigned int kTextSize = 4;
// The flag of a vertex given by its point.
constexpr int kByPoint = 1;

// This is a macro so that the failure report carries the text of the call and the place where it
// stands. It ends without a semicolon, which lets it be used in an if/else without braces.
#define KRV_LOAD_CHECK(call) ::krv::arx::checkErrorStatusEqual((call), Acad::eOk, #call, __FILE__, __LINE__)

// Finds the end point through the curve's parameter range: first the start or end parameter, then
// the point at it.
AcGePoint3d pointAt(const krv::geom::KRV_GeomCurve& crv, bool atEnd)
{
  double param = 0.0;
  if (atEnd)
    KRV_LOAD_CHECK(crv.getEndParam(param));
  else
    KRV_LOAD_CHECK(crv.getStartParam(param));
  AcGePoint3d pt;
  KRV_LOAD_CHECK(crv.getPointAtParam(param, pt));
  return pt;
}

// A prefix of L"A" and a load text of L"5.0" give L"A:5.0". Without a prefix property of type
// wstring the load's own text stands alone.
std::wstring loadText(const krv::elem::legacy::KRV_Load& load)
{
  std::wstring text;
  const boost::shared_ptr<krv::property_base> prefix = load.getProperties().find(PropId_LoadTextPrefix);
  if (prefix && prefix->valueType() == typeid(std::wstring))
    text = boost::any_cast<std::wstring>(prefix->toAny()) + L":";
  return text + load.getTextAtStart();
}

}  // namespace

SEAreaLoad::SEAreaLoad() = default;
SEAreaLoad::~SEAreaLoad() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> SEAreaLoad::createPlugin()
{
  return boost::make_shared<SEAreaLoad>();
}

const std::string& SEAreaLoad::static_pluginId()
{
  static const std::string id("krv.load.se_area_load.1");
  return id;
}

const std::string& SEAreaLoad::pluginId() const
{
  return static_pluginId();
}

// The base class record comes first, then version and magic; onLoad must read them in this order.
bool SEAreaLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!ElementLoad::onSave(ar))
    return false;
  ar & kVersion & kMagic;
  return true;
}

bool SEAreaLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!ElementLoad::onLoad(ar, version))
    return false;
  unsigned int recordVersion = 0;
  ar & recordVersion;
  checkPluginVersion(recordVersion, kVersion, __FILE__, __LINE__);
  // Versions from 2 on are refused before the magic number is read.
  if (recordVersion >= 2)
    return false;
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, __FILE__, __LINE__);
}

// Returns false when the owner is missing or is no KRV_Load, when the area cannot be had, or when
// it has no segments. In the last case the old m_visCurve has already been dropped.
bool SEAreaLoad::onUpdateVisualisationGeometry()
{
  assertWriteEnabled();
  if (!owner())
    return false;
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  auto* load = dynamic_cast<krv::elem::legacy::KRV_Load*>(owner());
  if (!load)
    return false;
  const KRV_BEArea* area = krvGetObject<KRV_BEArea>(tm, load->getElement(), AcDb::kForRead);
  if (!area) {
    ::krv::smartassert::createSmartAssert("elem").setFileContext(__FILE__, __LINE__);
    return false;
  }
  m_visCurve.reset();
  const std::size_t n = area->getSegmentCount();
  if (n == 0)
    return false;
  m_visCurve = boost::make_shared<krv::geom::KRV_SegmentedCurve>();

  // This is a working copy; the load sees the changes when setVertices is called after the loop.
  // An outline of four segments gives five vertices, and existing entries keep their values
  // through the resize.
  krv::elem::LoadBase::Vertices vertices = load->getVertices();
  vertices.resize(n + 1);
  for (std::size_t i = 0; i < n; ++i) {
    const krv::geom::KRV_GeomCurve* seg = area->getSegmentAt(i);
    if (!seg) {
      ::krv::smartassert::createSmartAssert("seg").setFileContext(__FILE__, __LINE__);
      continue;
    }
    // A clone is appended, so the curve does not share the area's own segment.
    m_visCurve->appendSegment(seg->makeClone(), 3);
    vertices[i].posSource = kByPoint;
    // The start point is needed for the first segment alone. A later vertex i already got its
    // point as the end of segment i - 1 in the pass before.
    if (i == 0)
      vertices[i].pt = pointAt(*seg, false);
    else
      vertices[i].value = vertices[0].value;
    vertices[i + 1].posSource = kByPoint;
    vertices[i + 1].pt = pointAt(*seg, true);
    vertices[i + 1].value = vertices[0].value;
  }
  load->setVertices(vertices);
  return true;
}

// Returns true when a drawing call asks to stop, and false when all segments are done or there is
// nothing to draw. The direction is taken by value because a negative load turns it round.
bool SEAreaLoad::drawAlongOutline(krv::AcadViewportDraw& draw, krv::System& system,
                                  const krv::elem::legacy::KRV_Load& load,
                                  const krv::geom::KRV_SegmentedCurve& outline, AcGeVector3d d)
{
  const krv::elem::LoadBase::Vertices& vertices = load.getVertices();
  if (vertices.empty()) {
    ::krv::smartassert::createSmartAssert("vertices.size() >= 1")
        .setFileContext(__FILE__, __LINE__)
        .printValue(vertices.size(), std::string("vertices.size()"));
    return false;
  }
  // The first vertex stands for the whole load, since the update step copies its value to the
  // others.
  const double q = vertices.front().value;
  if (q < 0)
    d.negate();
  const int type = load.getType();
  const bool moment = krv::elem::isMoment(type);
  const std::wstring text = loadText(load);
  const double a = krv::elem::getArrowHeadLen(system, krv::elem::scaleLoadValueForDisplay(system, type, q));
  draw.color(system.visSettings().getColour(kLoadColour));
  draw.textSize(system.visSettings().getSize(kTextSize));

  std::unique_ptr<krv::geom::KRV_SegmentedCurve> projected;
  const krv::geom::KRV_SegmentedCurve* along = &outline;
  if (krv::elem::isProjected(type)) {
    krv::geom::KRV_SegmentedCurve* made = nullptr;
    const bool ok = krv::elem::getProjectedLoadCurve(d, outline, made);
    // The raw pointer is taken over before the result is tested, so a curve handed back by a
    // failed call is freed as well.
    projected.reset(made);
    if (!ok || !projected || projected->getSegmentCount() == 0)
      return false;
    // This pointer only borrows; projected owns the curve and must outlive the loop.
    along = projected.get();
  }
  for (std::size_t i = 0; i < along->getSegmentCount(); ++i) {
    const krv::geom::KRV_GeomCurve* seg = along->getSegmentAt(i);
    if (!seg)
      continue;
    const AcGePoint3d start = seg->startPoint();
    if (krv::drawArrowHead2D(draw, start, -d, a, moment, true))
      return true;
    // The text is shifted from the arrow's point by the head length along the view direction. An
    // empty text is not drawn.
    if (!text.empty() && draw.text(start + a * draw.viewDir(), text))
      return true;
  }
  return false;
}

void SEAreaLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  if (system.visSettings().isOn(kSuppressSwitch))
    return;
  const auto* load = dynamic_cast<const krv::elem::legacy::KRV_Load*>(owner());
  if (!load)
    return;
  // The reference is tested before the transaction is set up; a null or invalid one asserts and
  // draws nothing.
  if (load->getElement().isNull() || !load->getElement().isValid()) {
    ::krv::smartassert::createSmartAssert("!load.getElement().isNull() && load.getElement().isValid()")
        .setFileContext(__FILE__, __LINE__)
        .debug("SEAreaLoad: reference to element is invalid");
    return;
  }
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const KRV_BEArea* area = krvGetObject<KRV_BEArea>(tm, load->getElement(), AcDb::kForRead);
  if (!area || area->getSegmentCount() == 0)
    return;
  const AcGeVector3d d = krv::be::getLoadDirection(system, load->getType(), area);
  // The area itself serves as the outline, so the arrows follow its present segments and not the
  // stored m_visCurve.
  drawAlongOutline(draw, system, *load, *area, d);
}

}  // namespace legacy
}  // namespace be
}  // namespace krv
