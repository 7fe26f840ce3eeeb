#pragma once
// The sub-records of an inserted steel section's record: a 32-bit type,
// then fields at fixed offsets (floats in the record's units). A field a
// sub-record is too short to hold is not there: the sub-record is skipped.
#include "krv_blob.h"

#include "acarray.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace krv {
namespace yqx {

enum SteelSubRecordType : std::int32_t { kCentreMark = 100, kOutlineVertex = 101, kCircle = 102, kPlate = 103 };

// The 32-bit type of a sub-record, or 0 for one shorter than that.
std::int32_t subRecordType(const Blob& sub);
// The float or 32-bit word at `at`; false when the sub-record ends before it.
bool subRecordFloat(const Blob& sub, std::size_t at, double& value);
bool subRecordWord(const Blob& sub, std::size_t at, std::uint32_t& value);

// Gathers outline vertices into polygons: a vertex with bit 7 of its flag
// word set completes the outline, as does one equal to the first point once
// more than one point is held; neither is added. `complete` receives each
// finished outline.
class OutlineCollector {
public:
  explicit OutlineCollector(std::function<void(AcArray<AcGePoint2d>&)> complete) : m_complete(std::move(complete)) {}
  void add(const Blob& vertex);

private:
  std::function<void(AcArray<AcGePoint2d>&)> m_complete;
  AcArray<AcGePoint2d> m_points;
};

}  // namespace yqx
}  // namespace krv
