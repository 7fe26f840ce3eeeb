// The area's edge records: access, effective thickness, edge highlighting,
// the edge coordinate systems and the archive record.
#include "beAreaEdges.h"
#include "beArea.h"

#include "areaplugins/pluginRecordChecks.h"

#include "SmartAssert.h"
#include "geomCurve.h"
#include "krv_checkstatus.h"
#include "krv_draw.h"
#include "krvserialization.h"
#include "serarchives.h"

#include "db/dbsubeid.h"
#include "ge/gemat3d.h"
#include "krv_versionrule.h"

#include <boost/make_shared.hpp>

#include <cmath>
#include <stdexcept>

namespace krv {
namespace be {

namespace {

// Keeps a sequence of edge records addressed by index and files them between a version and a
// closing magic number. The accessors assert read or write access before they touch the records.
// Highlighting works on a separate set of edge indexes that is not filed: a change to the set
// redraws the area, and onWorldDraw draws a coordinate system on the segments named in it. The
// effective thickness of an edge comes from its own record or from one neighbour.
const krv::elem::PluginCreatorRegistration registration("krv.structuralarea.edgedata.1",
                                                        &BEPlugin_AreaEdgeData::createPlugin);

// Below this an edge thickness counts as unset.
constexpr double kThicknessEpsilon = 0.0011920928955078125;
// Segments up to this length are passed over when the edge coordinate systems are drawn.
constexpr double kLengthEpsilon = 2.220446049250313e-10;
constexpr double kHalfPi = 1.5707963267948966;
// The bytes of one record in the archive: word, four doubles, flag, thickness.
constexpr std::uint64_t kRecordBytes = 4 + 4 * 8 + 1 + 8;

// The magnitude is compared, so -0.2 counts as set just as 0.2 does, while 0.0005 does not.
bool isSet(double thickness)
{
  return std::fabs(thickness) > kThicknessEpsilon;
}

// Runs fn on each sub-entity path of the area's edge k.
template <class Fn>
void forEachEdgePath(KRV_BEArea& area, std::uint64_t k, Fn fn)
{
  int count = 0;
  AcDbFullSubentPath* paths = nullptr;
  // Edge markers start at 2, so edge 0 is looked up under marker 2 and edge 3 under marker 5.
  const Adesk::GsMarker marker = static_cast<Adesk::GsMarker>(k + 2);
  if (area.getSubentPathsAtGsMarker(AcDb::kEdgeSubentType, marker, AcGePoint3d::kOrigin, AcGeMatrix3d::kIdentity,
                                    count, paths) == Acad::eOk)
    for (int i = 0; i < count; ++i) fn(paths[i]);
  // This runs after a failed lookup too; paths starts as null, and delete[] on null does nothing.
  delete[] paths;
}

}  // namespace

BEPlugin_AreaEdgeData::BEPlugin_AreaEdgeData() = default;
BEPlugin_AreaEdgeData::~BEPlugin_AreaEdgeData() = default;

boost::shared_ptr<krv::elem::ElementBase::IPlugin> BEPlugin_AreaEdgeData::createPlugin()
{
  return boost::make_shared<BEPlugin_AreaEdgeData>();
}

const std::string& BEPlugin_AreaEdgeData::static_pluginId()
{
  static const std::string id("krv.structuralarea.edgedata.1");
  return id;
}

const std::string& BEPlugin_AreaEdgeData::pluginId() const
{
  return static_pluginId();
}

std::uint64_t BEPlugin_AreaEdgeData::size() const
{
  assertReadEnabled();
  return m_edges.size();
}

bool BEPlugin_AreaEdgeData::empty() const
{
  return size() == 0;
}

// Throws for an index past the end, so the returned reference names an existing record. It must
// not be kept across changes to the sequence.
const BEPlugin_AreaEdgeData::EdgeData& BEPlugin_AreaEdgeData::at(std::uint64_t i) const
{
  assertReadEnabled();
  if (i >= m_edges.size())
    throw std::out_of_range("invalid deque<T> subscript");
  return m_edges[i];
}

BEPlugin_AreaEdgeData::Edges::const_iterator BEPlugin_AreaEdgeData::begin() const
{
  assertReadEnabled();
  return m_edges.begin();
}

BEPlugin_AreaEdgeData::Edges::const_iterator BEPlugin_AreaEdgeData::end() const
{
  assertReadEnabled();
  return m_edges.end();
}

void BEPlugin_AreaEdgeData::set_at(std::uint64_t i, const EdgeData& data)
{
  assertWriteEnabled();
  m_edges.at(i) = data;
}

// An index equal to the size is allowed and appends; a larger one throws.
void BEPlugin_AreaEdgeData::insert_at(std::uint64_t i, const EdgeData& data)
{
  assertWriteEnabled();
  if (i > m_edges.size())
    throw std::out_of_range("invalid deque<T> iterator");
  m_edges.insert(m_edges.begin() + static_cast<std::ptrdiff_t>(i), data);
}

// A bad index asserts and leaves the records as they are, where at and insert_at throw.
void BEPlugin_AreaEdgeData::remove_at(std::uint64_t i)
{
  assertWriteEnabled();
  if (i >= m_edges.size()) {
    ::krv::smartassert::createSmartAssert("0").setFileContext(__FILE__, __LINE__).printValue(i, std::string("i"));
    return;
  }
  m_edges.erase(m_edges.begin() + static_cast<std::ptrdiff_t>(i));
}

void BEPlugin_AreaEdgeData::push_back(const EdgeData& data)
{
  assertWriteEnabled();
  m_edges.push_back(data);
}

void BEPlugin_AreaEdgeData::resize(std::uint64_t n)
{
  assertWriteEnabled();
  m_edges.resize(n);
}

void BEPlugin_AreaEdgeData::clear()
{
  assertWriteEnabled();
  m_edges.clear();
}

// Tries the edge's own thickness first, then that of the one neighbour chosen by previous. It
// looks no further, so the result is none when both are unset or when the index is past the end.
boost::optional<double> BEPlugin_AreaEdgeData::getEffectiveThickness(std::uint64_t i, bool previous) const
{
  const std::uint64_t n = size();
  if (i >= n)
    return boost::none;
  if (isSet(m_edges[i].thickness))
    return m_edges[i].thickness;
  // With a single edge the neighbour would be the edge itself.
  if (n < 2)
    return boost::none;
  // The edges form a ring: with four edges, the one before edge 0 is edge 3 and the one after edge
  // 3 is edge 0.
  const std::uint64_t neighbour = previous ? (i == 0 ? n - 1 : i - 1) : (i + 1 == n ? 0 : i + 1);
  if (isSet(m_edges[neighbour].thickness))
    return m_edges[neighbour].thickness;
  return boost::none;
}

// Gives null when there is no owner, which asserts, and also when the owner is not a KRV_BEArea,
// which does not. Callers must test the result.
KRV_BEArea* BEPlugin_AreaEdgeData::ownerArea()
{
  assertWriteEnabled();
  if (!owner()) {
    ::krv::smartassert::createSmartAssert("owner()").setFileContext(__FILE__, __LINE__);
    return nullptr;
  }
  return dynamic_cast<KRV_BEArea*>(owner());
}

void BEPlugin_AreaEdgeData::highlightEdge(std::uint64_t i)
{
  KRV_BEArea* area = ownerArea();
  if (!area)
    return;
  // The set changes before the redraw because onWorldDraw reads it to decide which edges get a
  // coordinate system.
  m_highlighted.insert(i);
  area->draw();
  forEachEdgePath(*area, i, [area](const AcDbFullSubentPath& path) { area->highlight(path); });
}

void BEPlugin_AreaEdgeData::unhighlightEdge(std::uint64_t i)
{
  KRV_BEArea* area = ownerArea();
  if (!area)
    return;
  m_highlighted.erase(i);
  area->draw();
  forEachEdgePath(*area, i, [area](const AcDbFullSubentPath& path) { area->unhighlight(path); });
}

void BEPlugin_AreaEdgeData::unhighlightAllEdges()
{
  KRV_BEArea* area = ownerArea();
  if (!area)
    return;
  m_highlighted.clear();
  area->draw();
  // Called without a path, this addresses the entity as a whole, so the edges need not be walked.
  area->unhighlight();
}

// Returns true when the caller may go on to the next edge, which includes a segment too short to
// draw, and false when drawing should stop.
bool drawEdgeCoordinateSystem(krv::AcadWorldDraw& draw, const krv::geom::KRV_GeomCurve& segment,
                              const AcGePoint3d& origin, const AcGeVector3d& normal, double size)
{
  const double length = segment.length();
  if (length <= kLengthEpsilon)
    return true;
  AcGePoint3d pt;
  segment.getPointAtDist(0.49 * length, pt);
  AcGeVector3d x;
  ::krv::arx::checkErrorStatusEqual(segment.getFirstDeriv(pt, x), Acad::eOk, "seg->getFirstDeriv(pt, x)", __FILE__,
                                    __LINE__);
  // Builds the axes from the tangent and the area's normal. With the tangent along x and the
  // normal along z, u points along y and w along z.
  AcGeVector3d t = x.normalize();
  AcGeVector3d u = normal.crossProduct(t);
  AcGeVector3d w = t.crossProduct(u);
  // The second axis points away from the area's origin.
  if (u.angleTo(origin - pt) < kHalfPi) {
    // Both axes are turned together, so their cross product w keeps its direction and the system
    // stays right-handed.
    t.negate();
    u.negate();
    w = t.crossProduct(u);
  }
  return !krv::drawCoordinateSystem(draw, pt, t, u, w, size);
}

void BEPlugin_AreaEdgeData::onWorldDraw(krv::AcadWorldDraw& draw, krv::System&)
{
  if (!owner()) {
    ::krv::smartassert::createSmartAssert("owner()").setFileContext(__FILE__, __LINE__);
    return;
  }
  const KRV_BEArea* area = dynamic_cast<const KRV_BEArea*>(owner());
  if (!area)
    return;
  for (const std::uint64_t k : m_highlighted) {
    // highlightEdge stores its index without comparing it to the segment count, so the range is
    // checked here and a stray index is skipped.
    if (k >= area->getSegmentCount()) {
      ::krv::smartassert::createSmartAssert("isValidEdgeId").setFileContext(__FILE__, __LINE__).printValue(k, "k");
      continue;
    }
    const krv::geom::KRV_GeomCurve* seg = area->getSegmentAt(static_cast<std::size_t>(k));
    if (!seg) {
      ::krv::smartassert::createSmartAssert("seg").setFileContext(__FILE__, __LINE__);
      continue;
    }
    AcGePoint3d origin;
    AcGeVector3d x, y, z;
    double size = 0.0;
    if (!area->getCSParameter(origin, x, y, z, size))
      continue;
    if (!drawEdgeCoordinateSystem(draw, *seg, origin, z, size))
      return;
  }
}

bool BEPlugin_AreaEdgeData::onSave(krv::serialization::IOutArchive& ar) const
{
  ar & kVersion & static_cast<unsigned int>(m_edges.size());
  for (const EdgeData& edge : m_edges) {
    ar & edge.word;
    for (const double value : edge.values) ar & value;
    // The constant false fills the place of a flag that onLoad reads and discards. It is one of
    // the 45 bytes in kRecordBytes, so leaving it out would shift the fields after it.
    ar & false & edge.thickness;
  }
  ar & kMagic;
  return true;
}

bool BEPlugin_AreaEdgeData::onLoad(krv::serialization::IInArchive& ar, unsigned int)
{
  unsigned int version = 0;
  ar & version;
  checkPluginVersion(version, kVersion, __FILE__, __LINE__);
  // A newer record is refused before the clear below, so the present edges survive.
  if (krv::isNewerVersion(version, kVersion))
    return false;
  m_edges.clear();
  unsigned int count = 0;
  ar & count;
  // The count sizes the records before they are read: it must fit the record.
  if (const auto* binary = dynamic_cast<const krv::serialization::BinaryInArchive*>(&ar))
    if (count > binary->remaining() / kRecordBytes) {
      ::krv::smartassert::createSmartAssert("count <= remaining / kRecordBytes")
          .setFileContext(__FILE__, __LINE__)
          .printValue(count, std::string("count"))
          .debug("filing error");
      return false;
    }
  // In a binary archive with 100 bytes left, at most 100 / 45 = 2 records pass the check above. A
  // refused count leaves the sequence empty, since it was cleared before.
  m_edges.resize(count);
  for (EdgeData& edge : m_edges) {
    ar & edge.word;
    for (double& value : edge.values) ar & value;
    bool dropped = false;
    ar & dropped & edge.thickness;
  }
  unsigned int magic = 0;
  ar & magic;
  return checkPluginMagic(magic, kMagic, __FILE__, __LINE__);
}

}  // namespace be
}  // namespace krv
