// The shared pieces of the free loads: value texts, outline samples,
// element information and record checks.
#include "loads/freeLoadCommon.h"

#include "dbelement.h"
#include "plugin_general.h"

#include "SmartAssert.h"
#include "geomTol.h"
#include "krv_versionwarn.h"
#include "krvlabeltext.h"
#include "krvserialization.h"
#include "krv_versionrule.h"

#include <boost/algorithm/string/replace.hpp>
#include <regex>

#include <cmath>

namespace krv {
namespace elem {

// Holds the helpers that the free load classes call while they update, draw, describe and load
// themselves. Outline samples are built by makeVisualisationVertex and can then go through
// insertVisualisationVertex, which keeps the list ordered by distance along the curve. The text
// helpers build on each other: appendLoadDetails writes the list from joinLoadCases after a header
// the caller has already streamed. The record checks run in file order, the version first and the
// closing marker last. No state is shared between calls apart from one compiled regular
// expression.
void updateVertexText(GenericLoad::Vertex& vertex)
{
  // A value that has no place in a label is left out of the text.
  static const std::wregex number(L"(-?\\d{1,})(\\.?)(\\d*)");
  // Sign, decimal point and decimals belong to the match, so "-12.5 kN" loses "-12.5" as one piece
  // and keeps " kN". A text without digits stays as it is.
  vertex.text = std::regex_replace(vertex.text, number, krv_labelStreamed(vertex.value));
}

namespace {
// Within the point tolerance, or relatively so for two non-zero distances.
bool near(double a, double b)
{
  // The relative test widens the match once |a| exceeds 100: at a = 1000 the allowed gap is 10
  // times t. Both callers pass the new sample's distance as a.
  const double t = krv::geom::gTol().equalPoint();
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double d = std::fabs(a - b);
  if (d <= t)
    return true;
  return a != 0.0 && b != 0.0 && t != 0.0 && d <= std::fabs(a) * t * 0.01;
}
}  // namespace

void insertVisualisationVertex(detail::LoadVisualizationData& data,
                               const detail::LoadVisualizationData::Vertex& vertex)
{
  auto& list = data.vertices;
  if (list.empty()) {
    list.push_back(vertex);
    return;
  }
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    // The last sample is paired with the first. In an ascending list nothing lies between those
    // two, so a distance beyond either end falls through the loop and is dropped.
    const size_t j = (i + 1) % n;
    const bool atI = near(vertex.dist, list[i].dist);
    if (atI || near(vertex.dist, list[j].dist)) {
      // The sample already there carries the stem.
      if (vertex.drawArrow)
        list[atI ? i : j].drawArrow = true;
      return;
    }
    // With samples at 0, 5 and 10, a distance of 7 fits the pair at i = 1 and goes in at index 2,
    // which keeps the order the next call relies on.
    if (list[i].dist < vertex.dist && vertex.dist < list[j].dist) {
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(i + 1), vertex);
      return;
    }
  }
}

detail::LoadVisualizationData::Vertex makeVisualisationVertex(const detail::LoadVisualizationData& data,
                                                              const AcGePoint3d& point, double value, bool stem,
                                                              double dist)
{
  detail::LoadVisualizationData::Vertex v;
  v.point = point;
  // The value is drawn against the load direction: value 2, scale 0.5 and direction (0,0,-1) put
  // the value point 1 above the curve. A negative value lands on the other side.
  v.valuePoint = point - value * data.direction * data.valueScale;
  v.value = value;
  v.drawArrow = stem;
  // Zero counts as positive here and gets -1.
  v.arrowSign = value >= 0 ? -1 : 1;
  v.dist = dist;
  return v;
}

std::wstring joinLoadCases(const std::set<unsigned int>& cases)
{
  std::wstring text;
  for (unsigned int c : cases) {
    if (!text.empty())
      text += L",";
    text += std::to_wstring(c);
  }
  return text;
}

std::wstring headerWithNumber(const std::wstring& pattern, const krv::elem::ElementBase& element)
{
  const auto* general = element.getPlugin<Plugin_General>();
  std::wstring text = pattern;
  boost::algorithm::replace_all(text, L"%1", general ? std::to_wstring(general->getNumber()) : L"INVALID");
  return text;
}

void appendLoadDetails(krv::ElementInfoContext& ctx, const GenericLoad::Vertices& vertices,
                       const std::set<unsigned int>& cases, size_t count)
{
  std::wostream& out = ctx.m_stream;
  if (ctx.m_brief) {
    // The caller must pass at least one vertex, and two when count is above 1. The full layout
    // below is bounded by the list size as well.
    out << L" LC " << joinLoadCases(cases) << L", " << vertices[0].text;
    if (count > 1)
      out << L" to " << vertices[1].text;
    out << L"\n";
    return;
  }
  out << L"\n  Type: ?\n  Load Case(s): " << joinLoadCases(cases) << L"\n";
  for (size_t i = 0; i < count && i < vertices.size(); ++i) {
    const AcGePoint3d& p = vertices[i].pt;
    out << L"  " << vertices[i].text << L" at Point3d(" << p.x << L", " << p.y << L", " << p.z << L")\n";
  }
}

bool acceptLoadVersion(unsigned int version, unsigned int current, const char* file, int line)
{
  // file and line come from the caller, so the report points at the record being read.
  if (krv::isNewerVersion(version, current))
    KRV_REPORT_AT("version <= kVersion", file, line)
        .printValue(version, std::string("version"))
        .printValue(current, std::string("kVersion"));
  krv_warnOnNewVersion(static_cast<int>(version), static_cast<int>(current), L"VAVIDUREDI.RUR");
  return !krv::isNewerVersion(version, current);
}

bool readLoadMarker(krv::serialization::IInArchive& ar, unsigned int expected, const char* file, int line)
{
  unsigned int magic = 0;
  ar & magic;
  // The marker closes a record, so a mismatch shows that the fields before it were read out of
  // step with how they were written.
  if (magic == expected)
    return true;
  KRV_REPORT_AT("magic == kMagic", file, line)
      .printValue(magic, std::string("magic"))
      .printValue(expected, std::string("kMagic"))
      .debug("filing error");
  return false;
}

}  // namespace elem
}  // namespace krv
