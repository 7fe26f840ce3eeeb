#pragma once
// The structural system of one project database of a drawing: its type,
// gravity, extents, unit factor and frame read from the records 10/0, 10/102
// and 10/101, the conversion between drawing and database coordinates, and
// the display settings its elements draw with.
#include "zodazav_export.h"

#include "ObjectProperties.h"
#include "krv_blob.h"
#include "visualization_settings.h"

#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec2d.h"
#include "ge/gevec3d.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace krv {

namespace ztb {
class IZtb;
}

enum SYSTEM : int { RAUM = 0, SYSTEM_1 = 1, SYSTEM_3 = 3 };
enum ZUSTAND : int { ZUSTAND_0 = 0 };
enum GravityOrientation : int { GO_NEG_Z = -3, GO_NEG_Y = -2, GO_NEG_X = -1, GO_NONE = 0, GO_X = 1, GO_Y = 2, GO_Z = 3 };

// Record 10/0 as the system writes it (352 bytes, little-endian).
struct tagZTB_SYST {
  std::int32_t iprob;
  std::int32_t iachs;
  std::int32_t sys_anzkn;
  std::int32_t sys_maxkn;
  std::int32_t igdiv;
  std::int32_t igres;
  float boxMin[3];
  float boxMax[3];
  float m_tg[12];  // origin, x axis, y axis, z axis
  unsigned char rest[256];
};
using typeZTB_SYST = tagZTB_SYST;
static_assert(sizeof(tagZTB_SYST) == 352, "record 10/0 has 352 bytes");

// Record 10/102: the drawing's unit and the factor to database lengths.
struct PersistentSystemInfo {
  std::int32_t version = 2;
  std::int32_t drawingUnit = 13;
  double drawing_unit_wcs2ztb = 1.0;
};
static_assert(sizeof(PersistentSystemInfo) == 16, "record 10/102 has 16 bytes");

// The bytes of a record as the system holds them.
struct RecordBytes : krv::Blob {
  RecordBytes() = default;
  RecordBytes(const krv::Blob& other) : krv::Blob(other) {}
  bool is_empty() const { return len == 0; }
  std::size_t size() const { return len; }
};

// A rotation and a uniform scale each way between WCS and database.
struct ZODAZAV_EXPORT Converter {
  AcGeMatrix3d wcs2ztb;
  AcGeMatrix3d ztb2wcs;
  double scaleFromZtb = 1.0;
  double scaleToZtb = 1.0;

  void prepare(const AcGeMatrix3d& matrix, double scale);
  AcGePoint3d toZtb(const AcGePoint3d& p) const;
  AcGeVector3d toZtb(const AcGeVector3d& v) const;
  double toZtb(double length) const { return length * scaleToZtb; }
  AcGePoint3d fromZtb(const AcGePoint3d& p) const;
  AcGeVector3d fromZtb(const AcGeVector3d& v) const;
  double fromZtb(double length) const { return length * scaleFromZtb; }
  AcGeVector3d normalToZtb(const AcGeVector3d& v) const;
  AcGeVector3d normalFromZtb(const AcGeVector3d& v) const;
  AcGeVector2d scaleToZtb2d(const AcGeVector2d& v) const { return AcGeVector2d(v.x * scaleToZtb, v.y * scaleToZtb); }
  AcGeVector2d scaleFromZtb2d(const AcGeVector2d& v) const
  {
    return AcGeVector2d(v.x * scaleFromZtb, v.y * scaleFromZtb);
  }
  const AcGeMatrix3d& getWcs2Ztb() const { return wcs2ztb; }
  const AcGeMatrix3d& getZtb2Wcs() const { return ztb2wcs; }
};

class ZODAZAV_EXPORT System {
public:
  enum GroupLayerMode { GLM_GROUP_IN_LAYER = 1 };
  struct SettingsBlock {
    std::int32_t first = 10;
    std::int32_t second = 1;
    double pointSize = 0.01;
  };

  System();
  ~System();

  bool updateFrom(const ztb::IZtb& ztb);
  bool updateTo(ztb::IZtb& ztb) const;
  bool updateSettingsFrom(const ztb::IZtb& ztb);
  bool updateSettingsTo(ztb::IZtb& ztb) const;
  bool updateVisFrom(const ztb::IZtb& ztb);
  bool updateVisTo(ztb::IZtb& ztb) const;

  const Converter& converter() const { return m_converter; }
  settings::Settings& visSettings() { return m_visSettings; }
  const settings::Settings& visSettings() const { return m_visSettings; }
  property_owner<std::string>& properties() { return m_properties; }
  const property_owner<std::string>& properties() const { return m_properties; }
  const AcGeMatrix3d& xformWcs2Ztb() const { return m_xformWcs2Ztb; }

  SYSTEM get_type() const;
  static SYSTEM get_type(const tagZTB_SYST& syst);
  SYSTEM get_system() const { return get_type(); }
  ZUSTAND get_zustand() const { return ZUSTAND_0; }
  GravityOrientation gravityDirection() const;
  AcGeVector3d gravityDirectionVectorWcs() const;
  AcGeVector3d gravityDirectionVector() const;
  // The gravity of the database axis code brought into world coordinates
  // (-Z for an unknown code); a unit vector.
  AcGeVector3d gravityDirectionVectorWcs2() const;
  void getCoordinateSystem(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;
  void getCoordinateSystem(AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const;
  void getCoordinateSystem(AcGeMatrix3d& matrix) const;
  void getExtents(AcGePoint3d& min, AcGePoint3d& max) const;
  void getExtentsWCS(AcGePoint3d& min, AcGePoint3d& max) const;
  void set_sys_box(const AcGePoint3d& min, const AcGePoint3d& max);
  void setDefaultExtents();
  int get_sys_anzkn() const;
  int get_sys_maxkn() const;
  int get_igdiv() const;
  void set_sys_anzkn(int n);
  void set_sys_numkn(int n);
  void set_sys_maxkn(int n);
  int drawingUnit() const { return m_sysInfo->drawingUnit; }
  double scaleWcs2Ztb() const;
  double scaleZtb2Wcs() const;
  double pointSize() const { return m_settingsBlock.pointSize; }
  void setPointSize(double value) { m_settingsBlock.pointSize = value; }
  bool editable() const { return m_editable; }
  // Nothing in the system sets it; the companion application and tests do.
  void setEditable(bool editable) { m_editable = editable; }
  bool isPrestressed() const { return false; }
  GroupLayerMode getGroupLayerMode() const { return GLM_GROUP_IN_LAYER; }

  // The held bytes of record 10/0 (empty when the database has none).
  const krv::Blob& record10_0() const { return m_data_10_0; }
  const SettingsBlock& settingsBlock() const { return m_settingsBlock; }

private:
  // A field of the held record; the fallback when the record ends before it.
  std::int32_t field(std::size_t offset, std::int32_t fallback) const;
  float fieldF(std::size_t offset) const;
  bool setField(std::size_t offset, std::int32_t value);
  void importLegacyDisplay(const ztb::IZtb& ztb);

  RecordBytes m_data_10_0;
  settings::Settings m_visSettings;
  boost::shared_ptr<PersistentSystemInfo> m_sysInfo;
  AcGeMatrix3d m_xformWcs2Ztb;
  bool m_editable = false;
  Converter m_converter;
  SettingsBlock m_settingsBlock;
  property_owner<std::string> m_properties;
};

}  // namespace krv
