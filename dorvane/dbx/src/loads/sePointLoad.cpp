// The older point load on a structural point: its vertex kept on the
// point, its arrow and text, its element information and its record.
#include "beLegacyLoads.h"
#include "base/assertSources.h"
#include "beLoadDirection.h"
#include "beLoadTexts.h"
#include "bePoint.h"
#include "openElement.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "doc.h"
#include "krv_draw.h"
#include "load_draw.h"
#include "loadbase.h"
#include "plugin_general.h"

#include "db/dbhostapp.h"

#include <ostream>
#include <boost/make_shared.hpp>

namespace {
constexpr const char* kSource = krv::be::source::kPoint;
}  // namespace

namespace krv {
namespace be {
namespace legacy {

namespace {

// The id string here repeats the one in static_pluginId(). Both have to stay equal, so that an
// object made under this id also reports it.
const krv::elem::PluginCreatorRegistration registerPointLoad("krv.load.se_point_load.1", &SEPointLoad::createPlugin);

constexpr unsigned int kLoadNameProperty = 30001;
constexpr unsigned int kColourLoad = 151;
constexpr unsigned int kSizeText = 4;

// The loaded structural point, open in tm; null for no element, a failed
// open, a proxy or another class.
KRV_BEPoint* openPoint(KRV_VUVTransactionManager& tm, const krv::elem::LoadBase& load)
{
  // Every caller keeps its tm in scope until the last use of the returned pointer. Read access is
  // enough, as callers take only position, direction or number from the point.
  return openAs<KRV_BEPoint>(tm, load.getElement(), AcDb::kForRead);
}

// A point load has one vertex; any other count is reported.
void checkOneVertex(const krv::elem::LoadBase& load)
{
  const std::size_t count = load.getVertices().size();
  // This reports and does not stop. The callers go on with vertex 0, so with two vertices the
  // second is ignored.
  if (count != 1)
    KRV_REPORT_AT("load.getVertices().size() == 1", kSource, __LINE__)
        .printValue(count, std::string("load.getVertices().size()"))
        .error("");
}

}  // namespace

SEPointLoad::SEPointLoad() = default;
SEPointLoad::~SEPointLoad() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> SEPointLoad::createPlugin()
{
  return boost::make_shared<SEPointLoad>();
}

const std::string& SEPointLoad::static_pluginId()
{
  static const std::string id("krv.load.se_point_load.1");
  return id;
}

const std::string& SEPointLoad::pluginId() const { return static_pluginId(); }

// Copies the position of the structural point into the vertex of the load. Both draw methods place
// the load by vertex.pt and not by the point itself, so this has to run after the point has moved
// and before the next drawing. The value held in the vertex stays as it was.
bool SEPointLoad::onUpdateVisualisationGeometry()
{
  assertWriteEnabled();
  auto* load = dynamic_cast<krv::elem::LoadBase*>(owner());
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  // An owner that is no load and a point that cannot be opened both end in the same failure branch
  // below.
  const KRV_BEPoint* elem = load ? openPoint(tm, *load) : nullptr;
  if (!elem) {
    KRV_ASSERT_AT(elem, kSource, __LINE__).error("");
    return false;
  }
  krv::elem::LoadBase::Vertices& vertices = load->getVertices();
  KRV_ASSERT_AT(!vertices.empty(), kSource, __LINE__).error("");
  // A load without a vertex is reported but still counts as updated, and no vertex is added for
  // it.
  if (!vertices.empty())
    vertices.front().pt = elem->getPosition();
  return true;
}

// Draws the load symbol itself. The arrow head and the text are added by onViewportDraw, which
// repeats the same checks because each pass can run without the other.
void SEPointLoad::onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system)
{
  assertReadEnabled();
  const auto* load = dynamic_cast<const krv::elem::LoadBase*>(owner());
  if (!load) {
    KRV_REPORT_AT("owner()", kSource, __LINE__).error("");
    return;
  }
  draw.color(system.visSettings().getColour(kColourLoad));
  checkOneVertex(*load);
  const krv::elem::LoadBase::Vertex& vertex = load->getVertices().at(0);
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const KRV_BEPoint* elem = openPoint(tm, *load);
  if (!elem) {
    KRV_ASSERT_AT(elem, kSource, __LINE__).error("");
    return;
  }
  // The point is opened for the direction only; the place comes from the vertex.
  const AcGeVector3d d = getLoadDirection(system, load->getType(), elem);
  // The line type has to be set before drawPointLoad to have an effect on it. Other load classes
  // keep the current one.
  if (load->getClass() == krv::elem::LOAD_KIND_DASHED)
    draw.lineType(L"STRICHLINIE");
  krv::elem::drawPointLoad(draw, system, -d, vertex.pt,
                           krv::elem::scaleLoadValueForDisplay(system, load->getType(), vertex.value));
}

void SEPointLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  assertReadEnabled();
  const auto* load = dynamic_cast<const krv::elem::LoadBase*>(owner());
  if (!load) {
    KRV_REPORT_AT("owner()", kSource, __LINE__).error("");
    return;
  }
  draw.color(system.visSettings().getColour(kColourLoad));
  checkOneVertex(*load);
  const krv::elem::LoadBase::Vertex& vertex = load->getVertices().at(0);
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const KRV_BEPoint* elem = openPoint(tm, *load);
  if (!elem) {
    KRV_ASSERT_AT(elem, kSource, __LINE__).error("");
    return;
  }
  const int type = load->getType();
  // Unit length matters here: d * sv below must be a shift of exactly the displayed length.
  const AcGeVector3d d = getLoadDirection(system, type, elem).normal();
  const double v = vertex.value;
  // The sign of the raw value picks the side. For v = -5, ds is -d, so the head is drawn along d
  // instead of -d.
  const AcGeVector3d ds = v >= 0 ? d : -d;
  const double sv = krv::elem::scaleLoadValueForDisplay(system, type, v);
  const double head = krv::elem::getArrowHeadLen(system, sv);
  krv::drawArrowHead2D(draw, vertex.pt, -ds, head, krv::elem::isMoment(type), true);

  std::wstring text;
  // A name "A" with the load text "5.0" gives "A:5.0". The prefix alone already makes the text
  // non-empty.
  if (const auto name = load->getProperties().getValueNotThrow<std::wstring>(kLoadNameProperty))
    text = *name + L":";
  text += load->getTextAtStart();
  // The arrow head is drawn by now, so only the label is left out.
  if (text.empty())
    return;
  draw.textSize(system.visSettings().getSize(kSizeText));
  // The label sits at the far end of the arrow. With d = (0, 0, -1) and sv = 2 it lies 2 above the
  // vertex, with sv = -2 it lies 2 below and the reading direction turns round.
  krv::drawOrientedReadableText(draw, vertex.pt - d * sv, sv > 0 ? d : -d, text);
}

void SEPointLoad::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  assertReadEnabled();
  const auto* load = dynamic_cast<const krv::elem::LoadBase*>(owner());
  if (!load) {
    KRV_REPORT_AT("owner()", kSource, __LINE__).error("");
    return;
  }
  std::wostream& out = ctx.m_stream;
  {
    // The inner block ends this transaction manager once the heading is written; the lines after
    // it need only the load.
    KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
    // A missing point is no error here, unlike in drawing: the information is still written, with
    // a heading that says so.
    if (const KRV_BEPoint* point = openPoint(tm, *load)) {
      const auto* general = point->getPlugin<krv::elem::Plugin_General>();
      out << (general ? replacePlaceholderBy(L"Load on Structural Point %1", L"%1", general->getNumber())
                      : replacePlaceholder(L"Load on Structural Point %1", L"%1", L"INVALID"));
    } else {
      out << L"Load on unknown Structural Point:";
    }
  }
  const std::wstring cases = joinLoadCases(load->getLoadCases(), L",");
  // The brief form continues the heading on one line, such as "Load on Structural Point 7 LC 1,2,
  // 5.0". It returns before the vertex is needed, so the vertex count is checked in the long form
  // only.
  if (ctx.m_brief) {
    out << L" LC " << cases << L", " << load->getTextAtStart() << L"\n";
    return;
  }
  out << L"\n" << L"  Type: ?" << L"\n" << L"  Load Case(s): " << cases << L"\n";
  checkOneVertex(*load);
  const AcGePoint3d& pt = load->getVertices().at(0).pt;
  out << L"  " << load->getTextAtStart() << L" at " << L"Point3d(" << pt.x << L", " << pt.y << L", " << pt.z
      << L")" << L"\n";
}

bool SEPointLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  // The base record comes first and the trailer after it. onLoad reads in the same order, and a
  // failed base record gets no trailer.
  if (!ElementLoad::onSave(ar))
    return false;
  writeLegacyLoadTrailer(ar);
  return true;
}

bool SEPointLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!ElementLoad::onLoad(ar, version))
    return false;
  return readLegacyLoadTrailer(ar, kSource, __LINE__);
}

}  // namespace legacy
}  // namespace be
}  // namespace krv
