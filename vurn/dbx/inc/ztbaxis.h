#pragma once
// krv::ztbaxis: what the axis module reads of the project database's axis
// records, and the conversion between axis names and record keys. A key's
// second integer (kwl) is the axis name packed into a 32-bit word: up to
// four characters, the first in the lowest byte, blanks after the end. A
// secondary axis is written as the primary name, a dot and its letter.
#include "krv_blob.h"
#include "krv_vurn_export.h"

#include "ge/gepnt3d.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace krv {
namespace ztbaxis {

// An approximation point of an axis with its station.
struct GeomPoint {
  AcGePoint3d point;
  // Neither filed nor interpreted by the axis; 0 for points read from a
  // drawing.
  std::int32_t tag = 0;
  double s = 0.0;
};

// Record kinds (the first 32-bit integer of a record).
enum RecordKind : std::int32_t {
  RK_GEOMETRY = 9,
  RK_PLANE_101 = 101,
  RK_PLANE_102 = 102,
  RK_SECONDARY_AXIS = 104,
  RK_110 = 110,
  RK_PLANE_121 = 121,
  RK_PLANE_122 = 122,
  RK_181 = 181,
  RK_182 = 182,
};

// The kind of a record; false for a record shorter than 4 bytes.
KRV_VURN_EXPORT bool recordKind(const Blob& record, std::int32_t& kind);
// The second 32-bit integer of a record; false for a record shorter than 8
// bytes.
KRV_VURN_EXPORT bool recordSecondInteger(const Blob& record, std::int32_t& value);

// The project database's placement record as its block holds it: 32-bit
// little-endian integers and IEEE single-precision floats. The axis reads
// the packed placement identifier, the placement plugin the type code,
// station and rotations; the other bytes are the project database's own and
// are carried unread.
struct tagZTB_AXIS_PLC {
  std::uint8_t reserved0[8];
  std::int32_t typ;  // type code
  std::uint8_t reserved12[20];
  std::int32_t idp;  // placement identifier, packed as an axis name
  std::uint8_t reserved36[28];
  float s;  // station on the axis
  std::uint8_t reserved68[8];
  float rot_gravdir_z;  // rotation about the gravity direction
  float rot_local_x, rot_local_y, rot_local_z;
  std::uint8_t reserved92[96];
};
typedef tagZTB_AXIS_PLC typeZTB_AXIS_PLC;

static_assert(sizeof(typeZTB_AXIS_PLC) == 188, "a placement record is 188 bytes");
static_assert(offsetof(typeZTB_AXIS_PLC, typ) == 8 && offsetof(typeZTB_AXIS_PLC, idp) == 32 &&
                  offsetof(typeZTB_AXIS_PLC, s) == 64 && offsetof(typeZTB_AXIS_PLC, rot_gravdir_z) == 76 &&
                  offsetof(typeZTB_AXIS_PLC, rot_local_x) == 80 && offsetof(typeZTB_AXIS_PLC, rot_local_z) == 88,
              "the placement record's fields stand at the project database's offsets");

// A block shorter than this holds no placement record.
constexpr std::size_t kPlacementRecordSize = sizeof(typeZTB_AXIS_PLC);

KRV_VURN_EXPORT int kwl(const std::string& name);
// The packed axis name and the secondary letter (0 for a primary name).
// Throws std::out_of_range for a name that ends with '.'.
KRV_VURN_EXPORT std::pair<int, char> kwl_and_subid(const std::string& name);
KRV_VURN_EXPORT std::string name(const std::pair<int, int>& key);
KRV_VURN_EXPORT std::string name(const std::pair<int, int>& key, char sub);
KRV_VURN_EXPORT std::string name(const std::string& axisName, char sub);

namespace placement {
// The placement identifier of a placement record: the packed word cut at
// its first zero byte, without blanks at either end.
KRV_VURN_EXPORT std::string idp(const tagZTB_AXIS_PLC& record);
// The same of a record's block; empty for a block too short to be one.
KRV_VURN_EXPORT std::string idp(const Blob& record);
}  // namespace placement

}  // namespace ztbaxis
}  // namespace krv
