// The older line load on a structural line: its vertices placed along the
// line, the loaded stretch as its visualisation curve, its end arrows and
// texts, its element information and its record.
#include "beCurve.h"
#include "base/assertSources.h"
#include "beLegacyLoads.h"
#include "beLoadDirection.h"
#include "beLoadTexts.h"
#include "openElement.h"

#include "KRV_VUVTransactionManager.h"
#include "SmartAssert.h"
#include "doc.h"
#include "krv_checkstatus.h"
#include "krv_draw.h"
#include "load_draw.h"
#include "plugin_general.h"

#include "db/dbhostapp.h"

#include <algorithm>
#include <ostream>
#include <boost/make_shared.hpp>

namespace {
// Places a line load's vertices on the structural line it is bound to, draws an arrow head and a
// text at its first two vertices, and describes and files the load. The update must run before
// drawing or information output, because it turns the stored line parameters into the points those
// read. It also cuts the loaded stretch out of the line as the visualisation curve. The line is
// reopened through a new transaction manager in each of these methods, and no pointer to it is
// kept. The record ends with the trailer shared by the older loads.
constexpr const char* kSource = krv::be::source::kSELineLoad;
}  // namespace

namespace krv {
namespace be {
namespace legacy {

namespace {

// Runs during static initialisation of the library. The literal must equal the id returned by
// static_pluginId, or the class is registered under another name than it reports.
const krv::elem::PluginCreatorRegistration registerLineLoad("krv.load.se_line_load.1", &SELineLoad::createPlugin);

constexpr unsigned int kLoadNameProperty = 30001;
constexpr unsigned int kSizeText = 4;

// Its start and end distances and its length. Once a query fails the rest
// are skipped: the distances not obtained stay 0 and the length is 0.
struct Stretch {
  double start = 0.0;
  double end = 0.0;
  bool complete = false;
  // The absolute difference lets a line whose distances run backwards still have a positive
  // length.
  double length() const { return complete ? std::fabs(end - start) : 0.0; }
};

Stretch stretchOf(const KRV_BECurve& line)
{
  Stretch s;
  double startParam = 0.0, endParam = 0.0, start = 0.0, end = 0.0;
  if (line.getStartParam(startParam) != Acad::eOk || line.getEndParam(endParam) != Acad::eOk ||
      line.getDistAtParam(startParam, start) != Acad::eOk)
    return s;
  s.start = start;
  if (line.getDistAtParam(endParam, end) != Acad::eOk)
    return s;
  s.end = end;
  s.complete = true;
  return s;
}

// Kind 1 holds a distance along the line, other kinds a fraction of its length. On a line of
// length 8, kind 1 with s = 2 and a fraction of 0.25 both give 2.
double distanceOf(const krv::elem::LoadParam& param, double length)
{
  return param.kind == 1 ? param.s : param.s * length;
}

// Reports a wrong count but does not stop the caller, which goes on to read vertices 0 and 1.
void checkTwoVertices(std::size_t count)
{
  if (count != 2)
    KRV_REPORT_AT("getVertices().size() == 2", kSource, __LINE__)
        .printValue(count, std::string("getVertices().size()"))
        .error("");
}

void writePoint(std::wostream& out, const AcGePoint3d& pt)
{
  out << L"Point3d(" << pt.x << L", " << pt.y << L", " << pt.z << L")";
}

}  // namespace

SELineLoad::SELineLoad() = default;
SELineLoad::~SELineLoad() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> SELineLoad::createPlugin()
{
  return boost::make_shared<SELineLoad>();
}

const std::string& SELineLoad::static_pluginId()
{
  static const std::string id("krv.load.se_line_load.1");
  return id;
}

const std::string& SELineLoad::pluginId() const { return static_pluginId(); }

// Fails when the line cannot be opened, since there is then nothing to place the vertices on.
// Problems with a single vertex or with the curve are reported, and the update still returns true.
bool SELineLoad::onUpdateVisualisationGeometry()
{
  assertWriteEnabled();
  // elem is open through tm, so tm has to stay in scope until the curve has been created.
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const KRV_BECurve* elem = openAs<const KRV_BECurve>(tm, ElementLoad::getElement(), AcDb::kForRead);
  if (!elem) {
    KRV_ASSERT_AT(elem, kSource, __LINE__).error("");
    return false;
  }
  const Stretch stretch = stretchOf(*elem);
  const double L = stretch.length();
  Vertices& vertices = getVerticesForWrite();
  for (Vertex& vtx : vertices) {
    // A vertex whose position does not come from a line parameter keeps its point, and the loop
    // goes on with the next one.
    if (vtx.posSource != PS_PARAM) {
      KRV_ASSERT_AT(vtx.posSource == PS_PARAM, kSource, __LINE__).error("");
      continue;
    }
    // The same choice as in distanceOf, written out so that the report names the call that failed.
    if (vtx.param.kind == 1)
      krv::arx::checkErrorStatusEqual(elem->getPointAtDist(vtx.param.s, vtx.pt), Acad::eOk,
                                      "elem->getPointAtDist(vtx.param.s,vtx.pt)", kSource, __LINE__);
    else
      krv::arx::checkErrorStatusEqual(elem->getPointAtDist(vtx.param.s * L, vtx.pt), Acad::eOk,
                                      "elem->getPointAtDist(vtx.param.s*L,vtx.pt)", kSource, __LINE__);
  }
  // Without vertices there is no stretch to show.
  if (vertices.empty())
    return true;
  // std::clamp requires its lower bound not to exceed the upper one, so the two are sorted first.
  const double lo = std::min(stretch.start, stretch.end), hi = std::max(stretch.start, stretch.end);
  // Keeps the curve's ends on the line: with a stretch from 0 to 10, a distance of 12 becomes 10.
  // The vertex points above are placed with the distance as given.
  const double param1 = std::clamp(distanceOf(vertices.front().param, L), lo, hi);
  const double param2 = std::clamp(distanceOf(vertices.back().param, L), lo, hi);
  krv::geom::KRV_SegmentedCurve* crv = nullptr;
  krv::arx::checkErrorStatusEqual(elem->createCurve(param1, param2, crv), Acad::eOk,
                                  "elem->createCurve(param1,param2,crv)", kSource, __LINE__);
  // Without a new curve the one set earlier stays in place.
  if (crv) {
    // The shared pointer takes over ownership of the raw curve, so crv must not be deleted here.
    setVisCurve(boost::shared_ptr<krv::geom::KRV_SegmentedCurve>(crv));
    // piece is the same object as crv under another type, and it receives the owner's database id
    // and name. The cast gives null for a curve of another class, which is then left as created.
    if (KRV_BECurve* piece = KRV_BECurve::cast(crv); piece && owner())
      piece->setNodDatabaseId(owner()->getNodDatabaseId(), owner()->getNodDatabaseName());
  }
  return true;
}

void SELineLoad::onAppendElementInfo(krv::ElementInfoContext& ctx) const
{
  if (!owner())
    KRV_REPORT_AT("owner()", kSource, __LINE__).error("");
  std::wostream& out = ctx.m_stream;
  {
    // The enclosing block ends the manager's life once the header is written; the rest needs just
    // the load's own data.
    KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
    if (const KRV_BECurve* line = openAs<const KRV_BECurve>(tm, ElementLoad::getElement(), AcDb::kForRead)) {
      const auto* general = line->getPlugin<krv::elem::Plugin_General>();
      out << (general ? replacePlaceholderBy(L"Load on Structural Line %1", L"%1", general->getNumber())
                      : replacePlaceholder(L"Load on Structural Line %1", L"%1", L"INVALID"));
    } else {
      out << L"Load on unknown Structural Line:";
    }
  }
  const Vertices& vertices = getVertices();
  const std::wstring cases = joinLoadCases(getLoadCases(), L",");
  if (ctx.m_brief) {
    out << L" LC " << cases << L", " << vertices.at(0).text << L" to " << vertices.at(1).text << L"\n";
    return;
  }
  out << L"\n" << L"  Type: ?" << L"\n" << L"  Load Case(s): " << cases << L"\n";
  checkTwoVertices(vertices.size());
  out << L"  " << vertices.at(0).text << L" at ";
  writePoint(out, vertices.at(0).pt);
  out << L"\n" << L"  " << vertices.at(1).text << L" at ";
  writePoint(out, vertices.at(1).pt);
  out << L"\n";
}

void SELineLoad::onViewportDraw(krv::AcadViewportDraw& draw, krv::System& system)
{
  if (!owner())
    KRV_REPORT_AT("owner()", kSource, __LINE__).error("");
  const ColourRGBA& red = krv::Colours::Red;
  // A slightly darker red: the three colour channels and the alpha are scaled to 90 percent.
  draw.color(ColourRGBA(red.red * 0.9, red.green * 0.9, red.blue * 0.9, red.alpha * 0.9));
  const Vertices& vertices = getVertices();
  checkTwoVertices(vertices.size());
  const Vertex& first = vertices.at(0);
  const Vertex& second = vertices.at(1);
  KRV_VUVTransactionManager tm(acdbHostApplicationServices()->workingDatabase());
  const KRV_BECurve* elem = openAs<const KRV_BECurve>(tm, ElementLoad::getElement(), AcDb::kForRead);
  if (!elem) {
    KRV_ASSERT_AT(elem, kSource, __LINE__).error("");
    return;
  }
  const int type = getType();
  // One direction is computed for the whole load and shared by both heads.
  const AcGeVector3d dir = getLoadDirection(system, type, elem);
  const bool moment = krv::elem::isMoment(type);
  double len[2] = {0.0, 0.0};
  for (int i = 0; i < 2; ++i) {
    const Vertex& vtx = vertices[i];
    // A negative value turns its own arrow round, so a load from -3 to 5 shows two heads pointing
    // opposite ways.
    const AcGeVector3d d = vtx.value < 0 ? -dir : dir;
    // The lengths are kept because the texts below are offset by them.
    len[i] = krv::elem::getArrowHeadLen(system, krv::elem::scaleLoadValueForDisplay(system, type, vtx.value));
    krv::drawArrowHead2D(draw, vtx.pt, -d, len[i], moment, true);
  }
  std::wstring label = first.text;
  // owner() is tested again because a missing owner was just reported above and drawing went on.
  // The name goes in front of the first text alone.
  if (owner())
    if (const auto name = owner()->getProperties().getValueNotThrow<std::wstring>(kLoadNameProperty))
      label = *name + L":" + first.text;
  // A name by itself is not drawn. If just the second text is present, the first vertex still
  // shows the name and its colon.
  if (first.text.empty() && second.text.empty())
    return;
  draw.textSize(system.visSettings().getSize(kSizeText));
  // The offset runs along the view direction, by the length of that vertex's arrow head.
  if (!label.empty())
    draw.text(first.pt + len[0] * draw.viewDir(), label);
  if (!second.text.empty())
    draw.text(second.pt + len[1] * draw.viewDir(), second.text);
}

bool SELineLoad::onSave(krv::serialization::IOutArchive& ar) const
{
  if (!ElementLoad::onSave(ar))
    return false;
  // The trailer goes after the base data, and onLoad reads it back in that position.
  writeLegacyLoadTrailer(ar);
  return true;
}

bool SELineLoad::onLoad(krv::serialization::IInArchive& ar, unsigned int version)
{
  if (!ElementLoad::onLoad(ar, version))
    return false;
  // Passing this file's source name and line lets the shared reader report the failure as one of
  // the line load.
  return readLegacyLoadTrailer(ar, kSource, __LINE__);
}

}  // namespace legacy
}  // namespace be
}  // namespace krv
