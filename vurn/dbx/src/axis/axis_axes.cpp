// Primary and secondary axes: the secondary's link to its primary axis,
// the numbers of a primary's secondary axes and their removal.
#include "KRV_VURN_Axis.h"
#include "axis/axis_assert.h"

#include "KRV_CObjOpenPtr.h"
#include "KRV_VUVTransactionManager.h"

#include "db/dbhostapp.h"

namespace krv {

AcDbObjectId KRV_VURN_Axis::getPrimaryAxisId() const
{
  // Both asserts report a call on an axis that is not secondary, and the return still yields kNull
  // without data, so callers have to be ready for a null id.
  assertReadEnabled();
  VURN_AXIS_ASSERT(m_type == T_SECONDARY);
  VURN_AXIS_ASSERT(m_secondary_axis_data);
  return m_secondary_axis_data ? m_secondary_axis_data->primaryAxisId : AcDbObjectId::kNull;
}

void KRV_VURN_Axis::setPrimaryAxisId(const AcDbObjectId& id)
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(m_type == T_SECONDARY);
  VURN_AXIS_ASSERT(m_secondary_axis_data);
  if (m_secondary_axis_data) m_secondary_axis_data->primaryAxisId = id;
}

// On a primary axis the answer is the axis itself and tm is not used. On a secondary the linked
// axis is opened through the caller's tm in the given mode. Without secondary data, as on an axis
// whose type is not yet set, the answer is null, and a link that cannot be opened gives null as
// well.
KRV_VURN_Axis* KRV_VURN_Axis::openPrimaryAxis(KRV_VUVTransactionManager& tm, AcDb::OpenMode mode)
{
  if (mode == AcDb::kForWrite)
    assertWriteEnabled();
  else
    assertReadEnabled();
  if (m_type == T_PRIMARY) return this;
  VURN_AXIS_ASSERT(m_secondary_axis_data);
  if (!m_secondary_axis_data) return nullptr;
  KRV_VURN_Axis* primary_axis = krvGetObject<KRV_VURN_Axis>(tm, m_secondary_axis_data->primaryAxisId, mode, false);
  VURN_AXIS_ASSERT(primary_axis);
  return primary_axis;
}

const KRV_VURN_Axis* KRV_VURN_Axis::openPrimaryAxis(KRV_VUVTransactionManager& tm) const
{
  assertReadEnabled();
  if (m_type == T_PRIMARY) return this;
  VURN_AXIS_ASSERT(m_secondary_axis_data);
  if (!m_secondary_axis_data) return nullptr;
  const KRV_VURN_Axis* primary_axis =
      krvGetObject<KRV_VURN_Axis>(tm, m_secondary_axis_data->primaryAxisId, AcDb::kForRead, false);
  VURN_AXIS_ASSERT(primary_axis);
  return primary_axis;
}

// Collects the numbers from the primary's own records rather than by opening the secondary axes.
// The set sorts them, and two records with the same byte give one entry. Called on another type,
// it reports that and returns an empty set.
std::set<char> KRV_VURN_Axis::enumerateSecondaryAxisIds() const
{
  assertReadEnabled();
  std::set<char> ids;
  VURN_AXIS_ASSERT(m_type == T_PRIMARY);
  if (m_type != T_PRIMARY) return ids;
  VURN_AXIS_ASSERT(m_primary_axis_data);
  if (!m_primary_axis_data) return ids;
  for (const Blob& b : m_primary_axis_data->blobs) {
    std::int32_t kind = 0, number = 0;
    // The second integer has to be readable before data[4] is touched, so a record too short to
    // hold it is passed over.
    if (ztbaxis::recordKind(b, kind) && kind == ztbaxis::RK_SECONDARY_AXIS && ztbaxis::recordSecondInteger(b, number))
      ids.insert(static_cast<char>(b.data[4]));
  }
  return ids;
}

// Works from the primary or from one of its secondaries, because openPrimaryAxis finds the primary
// in both cases. The number has to be read from the secondary while it still exists, so the record
// goes first and the entity is erased last. The result is true even when no record matched; false
// means that the primary, its data or the secondary could not be had.
bool KRV_VURN_Axis::removeSecondaryAxis(const AcDbObjectId& secondaryId, bool erase)
{
  assertWriteEnabled();
  VURN_AXIS_ASSERT(secondaryId != objectId());
  KRV_VUVTransactionManager tm(secondaryId.database(), false);
  KRV_VURN_Axis* primary_axis = openPrimaryAxis(tm, AcDb::kForWrite);
  VURN_AXIS_ASSERT(primary_axis && primary_axis->m_primary_axis_data);
  if (!primary_axis || !primary_axis->m_primary_axis_data) return false;
  const KRV_VURN_Axis* secondary = krvGetObject<KRV_VURN_Axis>(tm, secondaryId, AcDb::kForRead, false);
  VURN_AXIS_ASSERT(secondary);
  if (!secondary) return false;
  VURN_AXIS_ASSERT(secondary->isSecondaryAxis());
  const boost::optional<int> secondaryNumber = secondary->secondaryAxisId();
  if (!secondaryNumber) {
    VURN_AXIS_RAISE("secondaryId");
  } else {
    std::list<Blob>& blobs = primary_axis->m_primary_axis_data->blobs;
    for (auto it = blobs.begin(); it != blobs.end(); ++it) {
      std::int32_t kind = 0, number = 0;
      if (ztbaxis::recordKind(*it, kind) && kind == ztbaxis::RK_SECONDARY_AXIS &&
          ztbaxis::recordSecondInteger(*it, number) && number == *secondaryNumber) {
        // Erasing invalidates the iterator, so the loop has to end here; one matching record is
        // removed per call.
        blobs.erase(it);
        break;
      }
    }
  }
  if (erase) {
    KRV_VUVTransactionManager working(acdbHostApplicationServices()->workingDatabase(), false);
    if (AcDbEntity* entity = krvGetObject<AcDbEntity>(working, secondaryId, AcDb::kForWrite, false))
      entity->erase(true);
  }
  return true;
}

}  // namespace krv
