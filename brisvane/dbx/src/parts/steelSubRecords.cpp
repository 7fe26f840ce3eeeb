// Reading the sub-records of an inserted steel section.
#include "steelSubRecords.h"

#include "ge/gegbl.h"

#include <cstring>

namespace krv {
namespace yqx {

std::int32_t subRecordType(const Blob& sub)
{
  std::uint32_t type = 0;
  return subRecordWord(sub, 0, type) ? static_cast<std::int32_t>(type) : 0;
}

bool subRecordWord(const Blob& sub, std::size_t at, std::uint32_t& value)
{
  if (!sub.data || sub.len < at + 4) return false;
  std::memcpy(&value, sub.data + at, 4);
  return true;
}

bool subRecordFloat(const Blob& sub, std::size_t at, double& value)
{
  if (!sub.data || sub.len < at + 4) return false;
  float f = 0.0f;
  std::memcpy(&f, sub.data + at, 4);
  value = f;
  return true;
}

void OutlineCollector::add(const Blob& vertex)
{
  std::uint32_t flags = 0;
  double x = 0.0, y = 0.0;
  if (!subRecordWord(vertex, 8, flags) || !subRecordFloat(vertex, 16, x) || !subRecordFloat(vertex, 20, y)) return;
  const AcGePoint2d p(x, y);
  const bool last = (flags % 256) >= 128;
  const bool closing = m_points.length() > 1 && p.isEqualTo(m_points[0], AcGeContext::gTol);
  if (!last && !closing) {
    m_points.append(p);
    return;
  }
  if (!m_points.isEmpty()) m_complete(m_points);
  m_points.setLogicalLength(0);
}

}  // namespace yqx
}  // namespace krv
