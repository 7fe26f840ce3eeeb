// The section polygon: registration, construction of its boundary, its
// vertices and members.
#include "KRV_YqxsectionPolygon.h"

#include "KRV_VUVTransactionManager.h"
#include "KRV_YqxCommon.h"
#include "SmartAssert.h"
#include "geomUtils.h"

#include "db/dbarc.h"
#include "db/dbpline.h"
#include "db/dbline.h"
#include "ge/gearc3d.h"
#include "rx/rxregsvc.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using krv::geom::KRV_SegmentedCurve;

ACRX_DXF_DEFINE_MEMBERS(KRV_YqxsectionPolygon, KRV_BEArea, 31, 81, 0, KRV_YQX_SECTION_POLYGON, KRV_OE_LOADER_201)

KRV_YqxsectionPolygon_2ARX* KRV_YqxsectionPolygon::ms_pProtExt = nullptr;

namespace {

constexpr unsigned int kSnapAndNotify = KRV_SegmentedCurve::AF_SNAP_ENDPOINT | KRV_SegmentedCurve::AF_NOTIFY_CHANGE;
constexpr double kBulgeTolerance = 1e-5;

bool markerIsZero(double m)
{
  return std::fabs(m) <= krv::yqx::kZeroTolerance;
}

bool markersEqual(double a, double b)
{
  if (!std::isfinite(a) || !std::isfinite(b)) return false;  // no tolerance holds for these
  const double d = std::fabs(a - b);
  if (d <= krv::yqx::kZeroTolerance) return true;
  return !markerIsZero(a) && !markerIsZero(b) && d <= std::fabs(a) * krv::yqx::kZeroTolerance * 0.01;
}

AcGePoint3d at(const AcGePoint2d& p)
{
  return AcGePoint3d(p.x, p.y, 0.0);
}

void outOfRange()
{
  throw std::out_of_range("invalid deque<T> subscript");
}

}  // namespace

KRV_YqxsectionPolygon::KRV_YqxsectionPolygon() = default;

KRV_YqxsectionPolygon::KRV_YqxsectionPolygon(AcArray<AcGePoint2d>& points, const std::deque<Vertex>& vertices,
                                             AcArray<AcGePoint3d>& bulges, const int& birth, const int& death,
                                             long subElemIndex)
    : m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex)),
      m_constructionStageBirth(birth),
      m_constructionStageDeath(death),
      m_vertices(vertices)
{
  auto polyline = std::make_unique<AcDbPolyline>();
  for (int i = 0; i < points.length(); ++i) {
    KRV_YQX_REPORT(polyline->addVertexAt(i, points[i], 0.0, -1.0, -1.0));
    if (i < bulges.length() && std::fabs(bulges[i].z) > kBulgeTolerance)
      KRV_YQX_REPORT(polyline->setBulgeAt(i, bulges[i].z));
  }
  polyline->setClosed(Adesk::kTrue);
  krv::geom::CurveList curves;
  krv::geom::extractCurves(polyline.get(), curves);
  polyline.reset();
  appendCurves(curves, kSnapAndNotify);
}

KRV_YqxsectionPolygon::KRV_YqxsectionPolygon(AcArray<AcGePoint2d>& points, const std::deque<Vertex>& vertices,
                                             std::vector<double>& arcMarkers, const int& birth, const int& death,
                                             long subElemIndex)
{
  init(points, vertices, arcMarkers, birth, death, subElemIndex);
}

KRV_YqxsectionPolygon::KRV_YqxsectionPolygon(AcArray<AcGePoint2d>& points, long subElemIndex)
    : m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex))
{
  auto polyline = std::make_unique<AcDbPolyline>();
  for (int i = 0; i < points.length(); ++i) {
    polyline->addVertexAt(i, points[i], 0.0, -1.0, -1.0);
    CString name;
    krv_YqxassembleInternalVertexName(m_subElemIndex, i, name);
    addExternalNameOfVertexI(name);
  }
  polyline->setClosed(Adesk::kTrue);
  krv::geom::CurveList curves;
  krv::geom::extractCurves(polyline.get(), curves);
  polyline.reset();
  appendCurves(curves, KRV_SegmentedCurve::AF_ALLOW_CLOSED);
}

KRV_YqxsectionPolygon::KRV_YqxsectionPolygon(AcDbObjectId& curveId, long subElemIndex)
    : m_subElemIndex(static_cast<Adesk::Int32>(subElemIndex))
{
  KRV_VUVTransactionManager transaction;
  AcDbObject* object = nullptr;
  KRV_YQX_REPORT(transaction.getObject(object, curveId, AcDb::kForRead, false, false));
  const AcDbCurve* curve = object && !object->isAProxy() ? AcDbCurve::cast(object) : nullptr;
  if (!curve) return;
  krv::geom::CurveList curves;
  krv::geom::extractCurves(curve, curves);
  int k = 0;
  for (const auto& piece : curves) {
    appendSegment(createSegment(piece), kSnapAndNotify);
    CString name;
    krv_YqxassembleInternalVertexName(m_subElemIndex, k++, name);
    addExternalNameOfVertexI(name);
  }
}

KRV_YqxsectionPolygon::~KRV_YqxsectionPolygon() = default;

void KRV_YqxsectionPolygon::appendCurves(std::deque<boost::shared_ptr<AcDbCurve>>& curves, unsigned int flags)
{
  for (const auto& curve : curves) appendSegment(createSegment(curve), flags);
}

void KRV_YqxsectionPolygon::init(AcArray<AcGePoint2d>& points, const std::deque<Vertex>& vertices,
                                 std::vector<double>& arcMarkers, const int& birth, const int& death,
                                 long subElemIndex)
{
  m_vertices = vertices;
  m_subElemIndex = static_cast<Adesk::Int32>(subElemIndex);
  m_constructionStageBirth = birth;
  m_constructionStageDeath = death;
  appendMarkedBoundary(points, arcMarkers);
}

void KRV_YqxsectionPolygon::appendMarkedBoundary(AcArray<AcGePoint2d>& points, std::vector<double>& arcMarkers)
{
  const int count = points.length();
  if (count == 0) return;
  auto appendLine = [this](const AcGePoint3d& from, const AcGePoint3d& to) {
    appendSegment(createSegment(boost::shared_ptr<AcDbCurve>(new AcDbLine(from, to))), kSnapAndNotify);
  };
  auto appendArc = [this](const AcGePoint3d& start, const AcGePoint3d& through, const AcGePoint3d& end) {
    boost::shared_ptr<AcDbArc> arc(new AcDbArc());
    krv::to_arc(AcGeCircArc3d(start, through, end), *arc);
    appendSegment(createSegment(arc), kSnapAndNotify);
  };
  auto marker = [&arcMarkers](int i) { return i < static_cast<int>(arcMarkers.size()) ? arcMarkers[i] : 0.0; };

  const AcGePoint3d first = at(points[0]);
  AcGePoint3d previous = first;
  double previousMarker = marker(0);
  AcGePoint3d start, through;
  int run = 0;
  for (int i = 1; i < count; ++i) {
    const AcGePoint3d q = at(points[i]);
    const double m = marker(i);
    if (markersEqual(m, previousMarker)) {
      if (markerIsZero(previousMarker)) {
        appendLine(previous, q);
      } else {
        through = run <= 2 ? q : previous;
        ++run;
      }
    } else if (markerIsZero(previousMarker)) {
      start = previous;
      through = q;
      run = 1;
    } else if (markerIsZero(m)) {
      run = 0;
      appendArc(start, through, q);
      start = q;
    } else {
      run = 0;
    }
    previous = q;
    previousMarker = m;
  }
  if (run != 0)
    appendArc(start, through, first);
  else
    appendLine(previous, first);
}

void KRV_YqxsectionPolygon::addExternalNameOfVertexI(const CString& name)
{
  assertWriteEnabled();
  Vertex vertex;
  vertex.externalName = name.GetString();
  m_vertices.push_back(vertex);
}

CString KRV_YqxsectionPolygon::getExternalNameOfVertexI(int indexVertex) const
{
  assertReadEnabled();
  KRV_ASSERT(indexVertex >= 0 && indexVertex < (int)m_vertices.size())(indexVertex)(m_vertices.size())
      .debug("out of bounds");
  if (indexVertex < 0 || indexVertex >= static_cast<int>(m_vertices.size())) return CString();
  return CString(m_vertices[indexVertex].externalName.c_str());
}

void KRV_YqxsectionPolygon::setExternalNameOfVertexI(int indexVertex, const CString& name)
{
  KRV_ASSERT(indexVertex >= 0 && indexVertex < (int)m_vertices.size())(indexVertex)(m_vertices.size())
      .debug("out of bounds");
  if (indexVertex < 0 || indexVertex >= static_cast<int>(m_vertices.size())) return;
  assertWriteEnabled();
  m_vertices[indexVertex].externalName = name.GetString();
}

bool KRV_YqxsectionPolygon::isNameUsedAsExternalName(const CString& name) const
{
  return getVertexIndexByExternalName(name) >= 0;
}

int KRV_YqxsectionPolygon::getVertexIndexByExternalName(const CString& name) const
{
  assertReadEnabled();
  for (std::size_t i = 0; i < m_vertices.size(); ++i)
    if (m_vertices[i].externalName == name.GetString()) return static_cast<int>(i);
  return -1;
}

bool KRV_YqxsectionPolygon::getVertexPositionByExternalName(const CString& name, AcGePoint3d& point) const
{
  assertReadEnabled();
  const int indexVertex = getVertexIndexByExternalName(name);
  if (indexVertex < 0) return false;
  const krv::geom::KRV_GeomCurve* pSegment = static_cast<std::size_t>(indexVertex) < getSegmentCount()
                                                 ? getSegmentAt(static_cast<std::size_t>(indexVertex))
                                                 : nullptr;
  if (!pSegment) {
    KRV_ASSERT(pSegment)(indexVertex)(getSegmentCount()).error("no segment");
    return false;
  }
  const Acad::ErrorStatus es = pSegment->getStartPoint(point);
  KRV_ASSERT(es == Acad::eOk)("pSegment->getStartPoint(point)").error("status");
  return true;
}

void KRV_YqxsectionPolygon::getNextFreeVertexName(CString& name) const
{
  assertReadEnabled();
  for (int n = static_cast<int>(m_vertices.size());; ++n) {
    krv_YqxassembleInternalVertexName(m_subElemIndex, n, name);
    if (!isNameUsedAsExternalName(name)) return;
  }
}

void KRV_YqxsectionPolygon::insertVertexAtPos(size_t pos)
{
  assertWriteEnabled();
  CString name;
  getNextFreeVertexName(name);
  if (pos < 1 || pos > m_vertices.size()) outOfRange();
  Vertex vertex = m_vertices[pos - 1];
  vertex.externalName = name.GetString();
  m_vertices.insert(m_vertices.begin() + static_cast<std::ptrdiff_t>(pos), vertex);
}

CString KRV_YqxsectionPolygon::eraseVertexAtPos(size_t pos)
{
  assertWriteEnabled();
  if (pos >= m_vertices.size()) outOfRange();
  const CString name(m_vertices[pos].externalName.c_str());
  m_vertices.erase(m_vertices.begin() + static_cast<std::ptrdiff_t>(pos));
  return name;
}

const std::deque<KRV_YqxsectionPolygon::Vertex>& KRV_YqxsectionPolygon::getVertices() const
{
  assertReadEnabled();
  return m_vertices;
}

void KRV_YqxsectionPolygon::setVertices(const std::deque<Vertex>& vertices)
{
  assertWriteEnabled();
  m_vertices = vertices;
}

void KRV_YqxsectionPolygon::reverseVertexList()
{
  assertWriteEnabled();
  std::reverse(m_vertices.begin(), m_vertices.end());
}

krv::Blob KRV_YqxsectionPolygon::getBlob() const
{
  assertReadEnabled();
  return m_blob;
}

void KRV_YqxsectionPolygon::setBlob(krv::Blob& blob)
{
  assertWriteEnabled();
  if (&blob != &m_blob) m_blob = blob;
}

bool KRV_YqxsectionPolygon::hasReinforcement() const
{
  assertReadEnabled();
  return m_hasReinforcement;
}

void KRV_YqxsectionPolygon::setHasReinforcement(bool has)
{
  assertWriteEnabled();
  m_hasReinforcement = has;
}

void KRV_YqxsectionPolygon::setSubElemIndex(int index)
{
  assertWriteEnabled();
  m_subElemIndex = index;
}

long KRV_YqxsectionPolygon::getConstructionStageBirth() const
{
  assertReadEnabled();
  return m_constructionStageBirth;
}

void KRV_YqxsectionPolygon::setConstructionStageBirth(int stage)
{
  assertWriteEnabled();
  m_constructionStageBirth = stage;
}

long KRV_YqxsectionPolygon::getConstructionStageDeath() const
{
  assertReadEnabled();
  return m_constructionStageDeath;
}

void KRV_YqxsectionPolygon::setConstructionStageDeath(int stage)
{
  assertWriteEnabled();
  m_constructionStageDeath = stage;
}

void KRV_YqxsectionPolygon::setElemType(const CString& type)
{
  assertWriteEnabled();
  m_elemType = type.GetString();
}

unsigned long KRV_YqxsectionPolygon::getSectionMaterial() const
{
  assertReadEnabled();
  return m_sectionMaterial;
}

void KRV_YqxsectionPolygon::setSectionMaterial(unsigned long material)
{
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) assertWriteEnabled();
  m_sectionMaterial = static_cast<Adesk::UInt32>(material);
}

void KRV_YqxsectionPolygon::acdb_assertWriteEnabled() { assertWriteEnabled(); }
void KRV_YqxsectionPolygon::acdb_assertReadEnabled() const { assertReadEnabled(); }
AcRxClass* KRV_YqxsectionPolygon::acdb_isA() const { return isA(); }
int KRV_YqxsectionPolygon::acdb_isNewObject() const { return isNewObject() ? 1 : 0; }
AcDbObjectId KRV_YqxsectionPolygon::acdb_id() const { return objectId(); }

void KRV_YqxsectionPolygon::onPostClone()
{
  assertWriteEnabled();
  if (KRV_YqxDbxArxProtExt* bridge = KRV_YqxDbxArxProtExt::getProtExt()) bridge->postCloneSectionPolygon(this);
}

bool KRV_YqxsectionPolygon::isReversible() const
{
  assertReadEnabled();
  return true;
}
