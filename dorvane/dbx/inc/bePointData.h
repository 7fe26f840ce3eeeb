#pragma once
// The data plugins of a structural point: the point as a point of the
// analysis model (column cross-section, thickness, the columns below and
// above, the groups of the column springs), and the column head with its
// haunch as two project-database records. Both draw at the point.
#include "beDataPlugin.h"
#include "krvidorvane_export.h"

#include "ge/gevec2d.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace krv {

// The project database's column-head and haunch records (six words each).
struct tagZTB_GPT_COH {
  std::int32_t kind;  // 1 for the head; not filed by the plugin
  std::int32_t m_ns;  // cross-section number
  float x;
  float y;
  float value4;  // filed, not used here
  float thickness;
};
struct tagZTB_GPT_HAU {
  std::int32_t kind;  // 2 for the haunch; not filed by the plugin
  std::int32_t m_ns;
  float x;
  float y;
  float value4;
  float thickness;
};

namespace SPT {

// 0 circular, 1 rectangular, 2 none.
using GeometryType = int;

// A column below or above a structural point.
struct Column {
  unsigned int material = 1;
  double length = 0.0;
  double endFixity = 0.0;
  // The column acts as a rotational / vertical spring at the point.
  bool rotational = false;
  bool vertical = false;
  GeometryType geometryType = 1;
  // In project-database units.
  double w = 0.0;
  double h = 0.0;
  double r = 0.0;
};

}  // namespace SPT

namespace be {

class KRVIDORVANE_EXPORT BEPlugin_PointData : public BEDataPlugin_Base {
public:
  static constexpr unsigned int kVersion = 4;
  static constexpr unsigned int kMagic = 0x4b57aa23u;

  // Properties of the plugin: the column section the point draws (in
  // project-database units) and the half-space pile.
  enum PropertyId : unsigned int {
    PropId_SptGeometryR = 10101,
    PropId_SptGeometryW = 10102,
    PropId_SptGeometryH = 10103,
    PropId_SptCreateColumnMacro = 10104,
    PropId_HalfSpacePileLength = 10201,
    PropId_HalfSpacePileSkinFriction = 10202,
    PropId_HalfSpacePileInactiveLength = 10203,
    PropId_HalfSpacePileMaxSkinFriction = 10204,
    PropId_HalfSpacePileMaxLoad = 10205,
    PropId_HalfSpacePileCrossSection = 10206,
    PropId_HalfSpacePileEnabled = 10207
  };

  BEPlugin_PointData();
  ~BEPlugin_PointData() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  SPT::GeometryType getGeometryType() const;
  void setGeometryType(SPT::GeometryType type);
  double getThickness() const;
  void setThickness(double thickness);
  const SPT::Column& getLowerColumn() const;
  const SPT::Column& getUpperColumn() const;
  void setLowerColumn(const SPT::Column& column);
  void setUpperColumn(const SPT::Column& column);
  // A negative group is reported and stored all the same.
  int getColumnVerticalGroup() const { return m_columnVerticalGroup; }
  int getColumnRotationalGroup() const { return m_columnRotationalGroup; }
  void setColumnVerticalGroup(int grp);
  void setColumnRotationalGroup(int grp);

  // The plugin frame's filing, beside the column filing below.
  using krv::elem::ElementBase::IPlugin::load;
  using krv::elem::ElementBase::IPlugin::save;

protected:
  // The column section and the column springs, whether enabled or not.
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  // Written only: the form is not read back.
  bool onSave(krv::KeyValueStorage& kv) const override;
  // A record newer than this one is refused.
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  using BEDataPlugin_Base::onLoad;

private:
  bool save(const SPT::Column& column, krv::serialization::IOutArchive& ar) const;
  bool load(SPT::Column& column, krv::serialization::IInArchive& ar, unsigned int version);

  SPT::GeometryType m_geometryType = 2;
  double m_thickness = 0.0;
  SPT::Column m_lowerColumn;
  SPT::Column m_upperColumn;
  int m_columnVerticalGroup = 0;
  int m_columnRotationalGroup = 0;
};

class KRVIDORVANE_EXPORT BEPlugin_ColumnHead : public BEDataPlugin_Base {
public:
  static constexpr unsigned int kVersion = 2;
  static constexpr unsigned int kMagic = 0x647a7efcu;

  enum GeometryType : int { HEAD_ONLY = 0, HAUNCH_ONLY = 1, HEAD_AND_HAUNCH = 2 };

  BEPlugin_ColumnHead();
  ~BEPlugin_ColumnHead() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  const tagZTB_GPT_COH& getHeadData() const { return m_head; }
  void setHeadData(const tagZTB_GPT_COH& head) { m_head = head; }
  const tagZTB_GPT_HAU& getHaunchData() const { return m_haunch; }
  void setHaunchData(const tagZTB_GPT_HAU& haunch) { m_haunch = haunch; }
  AcGeVector2d getHeadDimensions() const;
  AcGeVector2d getHaunchDimensions() const;
  void setHeadDimensions(const AcGeVector2d& xy);
  void setHaunchDimensions(const AcGeVector2d& xy);
  // The haunch's for a haunch only, else the head's.
  double getPlateThickness() const;
  // Both thicknesses.
  void setPlateThickness(double t);
  GeometryType getType() const { return m_type; }
  void setType(GeometryType type) { m_type = type; }
  // Obsolete: the head's cross-section number.
  unsigned int getCrossSection() const;
  void setCrossSection(unsigned int number);

protected:
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override {}
  // The outlines of head and haunch around a column of the point data.
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  // A record newer than this one is read in this layout after a report.
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  tagZTB_GPT_COH m_head;
  tagZTB_GPT_HAU m_haunch;
  GeometryType m_type = HEAD_ONLY;
};

}  // namespace be
}  // namespace krv
