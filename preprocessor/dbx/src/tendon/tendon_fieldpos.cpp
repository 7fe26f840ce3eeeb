// Field positions of the tendon geometry: distances along the tendon as
// segment-based field positions (1 the start, n + 1 the end of n segments)
// and as positions counted in high points, and back.
#include "KRV_TendonGeometry.h"

#include "SmartAssert.h"

#include <cmath>

namespace krv {

namespace {

// Where a fraction is tested: one million times the machine epsilon.
constexpr double kFractionTol = 2.220446049250313e-10;

}  // namespace

double KRV_TendonGeometry::getGeometricalFieldPositionAt(double s) const
{
  if (curve_.empty()) {
    KRV_ASSERT(!curve_.empty());
    return -1;
  }
  assertReadEnabled();
  const double L = curve_.length();
  KRV_ASSERT(s >= 0. && s <= L)(s)(L);
  const std::size_t n = curve_.size();
  if (std::fabs(L - s) < kDistanceEps)
    return static_cast<double>(n + 1);
  for (std::size_t k = 1; k <= n; ++k) {
    const double lk = curve_.at(k - 1)->length();
    if (s - lk <= 0)
      return static_cast<double>(k) + s / lk;
    s -= lk;
  }
  return -1;
}

double KRV_TendonGeometry::getPositionForGeometricalFieldPosition(double x) const
{
  const double a = std::floor(x);
  const double seg = a - 1;
  const double n = static_cast<double>(curve_.size());
  if (!(seg >= 0 && seg <= n)) {
    KRV_ASSERT(seg >= 0 && seg <= curve_.size());
    return -1;
  }
  const std::size_t k = static_cast<std::size_t>(seg);
  double result = 0.0;
  for (std::size_t i = 0; i < k; ++i)
    result += curve_.at(i)->length();
  // A fraction beyond the last segment has no segment to take a share of:
  // the end it is.
  if (x - a > kFractionTol && k < curve_.size())
    result += curve_.at(k)->length() * (x - a);
  return result;
}

double KRV_TendonGeometry::getPositionForFieldPosition(double fs) const
{
  KRV_ASSERT(fs >= 1.)(fs);
  double b = 0;
  auto lastHP = m_positions.end();
  for (auto it = m_positions.begin(); it != m_positions.end(); ++it) {
    if (it->m_type == PT_HIGH_POINT)
      b += 1;
    if (std::fabs(b - fs) <= kFractionTol)
      return it->m_param;
    if (fs < b) {
      KRV_ASSERT(it != m_positions.begin());
      KRV_ASSERT(lastHP != m_positions.end());
      if (lastHP == m_positions.end())
        return -1;
      return lastHP->m_param + (it->m_param - lastHP->m_param) * (b - fs);
    }
    if (it->m_type == PT_HIGH_POINT)
      lastHP = it;
  }
  return -1;
}

// The inverse of getPositionForFieldPosition: between two high points the
// field position counts back from the following one by the share of the
// distance between them, so both agree everywhere.
double KRV_TendonGeometry::getFieldPositionAt(double s) const
{
  KRV_ASSERT(s >= 0.)(s);
  if (std::fabs(s) < kDistanceEps)
    return 1;
  double b = 0;
  auto lastHP = m_positions.end();
  for (auto it = m_positions.begin(); it != m_positions.end(); ++it) {
    if (it->m_type != PT_HIGH_POINT)
      continue;
    b += 1;
    if (std::fabs(it->m_param - s) < kDistanceEps)
      return b;
    if (it->m_param > s) {
      if (lastHP == m_positions.end())
        return b;
      const double span = it->m_param - lastHP->m_param;
      return span > 0 ? b - (s - lastHP->m_param) / span : b;
    }
    lastHP = it;
  }
  return b;
}

}  // namespace krv
