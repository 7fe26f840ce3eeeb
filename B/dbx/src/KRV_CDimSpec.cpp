// Dimension placements of bar ends and their filing.
#include "KRV_CDimSpec.h"

#include "krvserialization.h"

namespace {

// The first record version that holds the rotation angle.
constexpr int kRotationVersion = 1200;

}  // namespace

// Moves add up until resetOffset, which leaves visibility and rotation alone.
void KRV_CDimSpec::move(const AcGeVector2d& v)
{
  m_offset.x += v.x;
  m_offset.y += v.y;
}

void KRV_CDimSpec::resetOffset() { m_offset = AcGeVector2d::kIdentity; }

// The angle is written without a version test, so such a record must be read back with version
// 1200 or later.
void KRV_CDimSpec::writeData(krv::serialization::IOutArchive& archive) const
{
  archive & m_show & m_offset & m_rotationAngle;
}

void KRV_CDimSpec::readData(krv::serialization::IInArchive& archive, int version)
{
  archive & m_show & m_offset;
  // Older records end before the angle, which then keeps its present value.
  if (version >= kRotationVersion) archive & m_rotationAngle;
}

void KRV_CDimSpecStartEnd::writeData(krv::serialization::IOutArchive& archive) const
{
  m_start.writeData(archive);
  m_end.writeData(archive);
}

// Start before end, as in writeData.
void KRV_CDimSpecStartEnd::readData(krv::serialization::IInArchive& archive, int version)
{
  m_start.readData(archive, version);
  m_end.readData(archive, version);
}
