// The names of an axis: the primary name, the letter of a secondary axis
// and the fully qualified name through the primary axis.
#include "KRV_VURN_Axis.h"
#include "axis/axis_assert.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include <boost/container/small_vector.hpp>

#include <algorithm>

namespace krv {

namespace {

// The primary axis of a secondary axis, opened for read; null for an erased
// object, a proxy or another class.
const KRV_VURN_Axis* openForName(KRV_VUVTransactionManager& tm, const AcDbObjectId& id)
{
  return krvGetObject<KRV_VURN_Axis>(tm, id, AcDb::kForRead, false);
}

}  // namespace

std::string KRV_VURN_Axis::fullyQualifiedAxisName() const
{
  const std::pair<std::string, std::string> parts = fullyQualifiedAxisNameParts();
  if (parts.second.empty()) return parts.first;
  return parts.first + "." + parts.second;
}

std::pair<std::string, std::string> KRV_VURN_Axis::fullyQualifiedAxisNameParts() const
{
  assertReadEnabled();
  if (m_type == T_PRIMARY) {
    VURN_AXIS_ASSERT(m_primary_axis_data);
    if (!m_primary_axis_data) return {};
    return {m_primary_axis_data->name, std::string()};
  }
  VURN_AXIS_ASSERT(m_secondary_axis_data);
  if (!m_secondary_axis_data) return {};
  KRV_VUVTransactionManager tm(database(), false);
  const KRV_VURN_Axis* primary_axis = openForName(tm, m_secondary_axis_data->primaryAxisId);
  VURN_AXIS_ASSERT(primary_axis);
  if (!primary_axis) return {};
  const boost::optional<std::string> primary_axis_name = primary_axis->primaryAxisName();
  VURN_AXIS_ASSERT(primary_axis_name);
  if (!primary_axis_name) return {};
  return {*primary_axis_name, std::string(1, m_secondary_axis_data->name)};
}

boost::optional<std::string> KRV_VURN_Axis::primaryAxisName() const
{
  assertReadEnabled();
  if (m_primary_axis_data) return m_primary_axis_data->name;
  if (!m_secondary_axis_data) return boost::none;
  // A file may name a secondary axis as the primary of another, and so on
  // round in a circle: the walk along the primary links stops at an axis it
  // has passed, and such a circle names no primary axis.
  KRV_VUVTransactionManager tm(database(), false);
  boost::container::small_vector<const KRV_VURN_Axis*, 4> passed{this};
  const KRV_VURN_Axis* axis = this;
  while (axis->m_secondary_axis_data) {
    axis = openForName(tm, axis->m_secondary_axis_data->primaryAxisId);
    if (!axis || std::find(passed.begin(), passed.end(), axis) != passed.end()) return boost::none;
    if (axis->m_primary_axis_data) return axis->m_primary_axis_data->name;
    passed.push_back(axis);
  }
  return boost::none;
}

void KRV_VURN_Axis::setPrimaryAxisName(const std::string& name)
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(m_type == T_PRIMARY);
  VURN_AXIS_ASSERT(m_primary_axis_data);
  if (m_primary_axis_data) m_primary_axis_data->name = name;
}

boost::optional<char> KRV_VURN_Axis::secondaryAxisName() const
{
  assertReadEnabled();
  if (!m_secondary_axis_data) return boost::none;
  return m_secondary_axis_data->name;
}

boost::optional<int> KRV_VURN_Axis::secondaryAxisId() const
{
  const boost::optional<char> letter = secondaryAxisName();
  if (!letter) return boost::none;
  return static_cast<int>(*letter) - 64;
}

void KRV_VURN_Axis::setSecondaryAxisName(char name)
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(m_type == T_SECONDARY);
  VURN_AXIS_ASSERT(m_secondary_axis_data);
  VURN_AXIS_ASSERT(name >= 'A' && name <= 'Z')(name);
  if (m_secondary_axis_data) m_secondary_axis_data->name = name;
}

}  // namespace krv
