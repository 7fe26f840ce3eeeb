// The tendon geometry: its positions along the curve, kept sorted and apart,
// with a start and an end position; the tendon data and the curve's length.
#include "KRV_TendonGeometry.h"

#include "KRV_VUVTransactionManager.h"
#include "MovedElements.h"
#include "SmartAssert.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace krv {

ACRX_DXF_DEFINE_MEMBERS(KRV_TendonGeometry, SegmentedCurveEntity, 31, 81, 0, KRV_TENDONGEOMETRY, KRV_OE_LOADER_201)

KRV_TendonGeometryArx* KRV_TendonGeometry::ms_protocolExtension = nullptr;

namespace {

// The automation wrapper's class, {0649713B-5EA5-4071-B7E9-6E06F9BEF05F}.
const CLSID kTendonClassId = {0x0649713B, 0x5EA5, 0x4071, {0xB7, 0xE9, 0x6E, 0x06, 0xF9, 0xBE, 0xF0, 0x5F}};

bool near(double a, double b)
{
  return std::fabs(a - b) < KRV_TendonGeometry::kDistanceEps;
}

}  // namespace

KRV_TendonGeometryArx::~KRV_TendonGeometryArx() = default;

void KRV_TendonGeometryArx::storeNumber(KRV_TendonGeometry& entity, Adesk::Int32 number)
{
  entity.assertWriteEnabled();
  entity.m_number = number;
}
KRV_TendonGeometry::FlagFilterBase::~FlagFilterBase() = default;

KRV_TendonGeometry::KRV_TendonGeometry() : ElementBase(static_cast<AcDbObject&>(*this))
{
  // The curve is empty: the start position alone.
  m_positions.push_back(PointOnGeometry());
}

KRV_TendonGeometry::~KRV_TendonGeometry() = default;

void KRV_TendonGeometry::addToMoved() const
{
  const AcDbObjectId id = objectId();
  if (!id.isNull())
    MovedElements::instance(database()).add(id, isA());
}

Acad::ErrorStatus KRV_TendonGeometry::subGetClassID(CLSID* clsid) const
{
  if (ms_protocolExtension && clsid)
    *clsid = kTendonClassId;
  return Acad::eOk;
}

// ---- positions

void KRV_TendonGeometry::addPositionAt(const PointOnGeometry& pt)
{
  assertWriteEnabled();
  setPositionAt(pt);
}

void KRV_TendonGeometry::setPositionAt(const PointOnGeometry& pt)
{
  assertWriteEnabled();
  KRV_ASSERT(pt.m_type < PT_LAST)(pt.m_type)(PT_LAST);
  const double L = curve_.length();
  PointOnGeometry thePt = pt;
  if (std::fabs(pt.m_param) < kDistanceEps || std::fabs(L - pt.m_param) < kDistanceEps) {
    KRV_ASSERT(thePt.m_flags & PF_AUTO);
    thePt.m_flags |= PF_AUTO;
  }
  for (auto it = m_positions.begin(); it != m_positions.end();)
    it = near(it->m_param, pt.m_param) ? m_positions.erase(it) : it + 1;
  auto at = m_positions.begin();
  while (at != m_positions.end() && !(at->m_param - pt.m_param > kDistanceEps))
    ++at;
  m_positions.insert(at, thePt);
}

void KRV_TendonGeometry::removePositionAt(double s)
{
  assertWriteEnabled();
  const double L = curve_.length();
  const bool isStartOrEnd = s < kDistanceEps || s > L - kDistanceEps;
  if (isStartOrEnd) {
    KRV_ASSERT(!isStartOrEnd).debug("cannot remove start and end positions");
    return;
  }
  const auto it = getPositionIteratorAt(s);
  if (it != m_positions.end())
    m_positions.erase(it);
}

void KRV_TendonGeometry::removePositions(PointType type, const FlagFilterBase& filter)
{
  assertWriteEnabled();
  KRV_ASSERT(type <= PT_LAST)(type)(PT_LAST);
  const double L = curve_.length();
  for (auto it = m_positions.begin(); it != m_positions.end();) {
    const bool interior = std::fabs(it->m_param) >= kDistanceEps && std::fabs(it->m_param - L) >= kDistanceEps;
    const bool ofType = type == PT_LAST || it->m_type == type;
    it = interior && ofType && filter.test(it->m_flags) ? m_positions.erase(it) : it + 1;
  }
}

void KRV_TendonGeometry::removeAllPositions()
{
  assertWriteEnabled();
  m_positions.clear();
  createDefaultPositions();
}

void KRV_TendonGeometry::createDefaultPositions()
{
  assertReadEnabled();
  const double L = curve_.length();
  setPositionAt(PointOnGeometry());
  if (L > kDistanceEps) {
    PointOnGeometry end;
    end.m_param = L;
    setPositionAt(end);
  }
}

void KRV_TendonGeometry::clearSourceIdForStartAndEndPoints()
{
  assertWriteEnabled();
  if (m_positions.empty())
    return;
  m_positions.front().m_sourceId = AcDbObjectId::kNull;
  m_positions.back().m_sourceId = AcDbObjectId::kNull;
}

KRV_TendonGeometry::Positions::iterator KRV_TendonGeometry::getPositionIteratorAt(double s)
{
  auto it = m_positions.begin();
  while (it != m_positions.end() && !near(it->m_param, s))
    ++it;
  return it;
}

KRV_TendonGeometry::Positions::const_iterator KRV_TendonGeometry::getConstPositionIteratorAt(double s) const
{
  auto it = m_positions.begin();
  while (it != m_positions.end() && !near(it->m_param, s))
    ++it;
  return it;
}

std::pair<bool, KRV_TendonGeometry::PointOnGeometry> KRV_TendonGeometry::getPositionAt(double s) const
{
  assertReadEnabled();
  const auto it = getConstPositionIteratorAt(s);
  if (it == m_positions.end())
    return {false, PointOnGeometry()};
  return {true, *it};
}

std::uint64_t KRV_TendonGeometry::getPositions(Positions& out, PointType type, const FlagFilterBase& filter) const
{
  assertReadEnabled();
  std::uint64_t count = 0;
  for (const PointOnGeometry& pt : m_positions)
    if ((type == PT_LAST || pt.m_type == type) && filter.test(pt.m_flags)) {
      out.push_back(pt);
      ++count;
    }
  return count;
}

std::vector<double> KRV_TendonGeometry::getPositionParams(PointType type, const FlagFilterBase& filter) const
{
  Positions selected;
  getPositions(selected, type, filter);
  std::vector<double> params;
  for (const PointOnGeometry& pt : selected)
    params.push_back(pt.m_param);
  return params;
}

// ---- tendon data

Adesk::Int32 KRV_TendonGeometry::getNumber() const
{
  assertReadEnabled();
  return m_number;
}

Acad::ErrorStatus KRV_TendonGeometry::setNumber(Adesk::Int32 number)
{
  if (!ms_protocolExtension)
    return Acad::eNotImplementedYet;
  return ms_protocolExtension->setNumber(*this, number);
}

krv::Blob KRV_TendonGeometry::getStressingTechnique() const
{
  assertReadEnabled();
  krv::Blob technique = m_stressingTechnique;
  // Bytes 8 to 11 carry the number; a shorter record has no room for it.
  if (technique.len >= 12) {
    const std::uint32_t n = static_cast<std::uint32_t>(m_number);
    const unsigned char bytes[4] = {static_cast<unsigned char>(n), static_cast<unsigned char>(n >> 8),
                                    static_cast<unsigned char>(n >> 16), static_cast<unsigned char>(n >> 24)};
    std::memcpy(technique.data + 8, bytes, sizeof bytes);
  }
  return technique;
}

void KRV_TendonGeometry::setStressingTechnique(const krv::Blob& technique)
{
  if (KRV_VUVTransactionManager::getUndoRedoActive())
    return;
  acdb_assertWriteEnabled();
  if (&technique != &m_stressingTechnique)
    m_stressingTechnique = technique;
}

bool KRV_TendonGeometry::autoDetectPositions() const
{
  assertReadEnabled();
  return (m_options & OPT_AUTO_DETECT_POSITIONS) != 0;
}

void KRV_TendonGeometry::setAutoDetectPositions(bool on)
{
  if (!KRV_VUVTransactionManager::getUndoRedoActive()) {
    acdb_assertWriteEnabled();
    if (on)
      m_options |= OPT_AUTO_DETECT_POSITIONS;
    else
      m_options &= ~OPT_AUTO_DETECT_POSITIONS;
  }
  if (m_options & OPT_AUTO_DETECT_POSITIONS)
    addToMoved();
}

double KRV_TendonGeometry::getLength() const
{
  assertReadEnabled();
  return curve_.length();
}

AcGePoint3d KRV_TendonGeometry::startPoint() const
{
  return curve_.empty() ? AcGePoint3d::kOrigin : curve_.first()->startPoint();
}

AcGePoint3d KRV_TendonGeometry::endPoint() const
{
  return curve_.empty() ? AcGePoint3d::kOrigin : curve_.last()->endPoint();
}

// ---- geometry

void KRV_TendonGeometry::invert()
{
  assertWriteEnabled();
  assertReadEnabled();
  const double L = curve_.length();
  SegmentedCurveEntity::invert();
  for (PointOnGeometry& pt : m_positions)
    pt.m_param = L - pt.m_param;
  std::reverse(m_positions.begin(), m_positions.end());
}

bool KRV_TendonGeometry::fromSegments(const std::deque<krv::segmentizer::CurveSegment>& pieces)
{
  m_positions.clear();
  const bool ok = SegmentedCurveEntity::fromSegments(pieces);
  createDefaultPositions();
  return ok;
}

}  // namespace krv
