#pragma once
// krv::be::BEPlugin_SupportLine: makes a structural line a line support of
// the analysis model: the fixities of the line, elastic beddings along it
// and the walls below and above it with the groups of their springs. It
// draws the support, bedding, wall-spring and end-release symbols.
#include "beBedding.h"
#include "beDataPlugin.h"
#include "krvidorvane_export.h"

#include "ge/gevec3d.h"

#include <boost/shared_ptr.hpp>

#include <deque>
#include <string>

class CKrvZeichne;
struct tagFeder;

namespace krv {
namespace geom {
struct EvalAtPt;
}

namespace SLN {

// A wall on which a slab edge rests or into which it is clamped.
struct Wall {
  unsigned int material = 1;
  double height = 0.0;
  double thickness = 0.2;
  double endFixity = 0.0;
  // The wall restrains rotation / supports vertically.
  bool rotational = false;
  bool vertical = false;
};

}  // namespace SLN

namespace be {

class KRVIDORVANE_EXPORT BEPlugin_SupportLine : public BEDataPlugin_Base {
public:
  static constexpr unsigned int kVersion = 7;
  static constexpr unsigned int kMagic = 0xd7d6a5a4u;
  // The support group in the plugin's property tree.
  static const char* const kGroupProp;
  // Element properties of the owning line.
  static constexpr unsigned int kSupportWidthProperty = 30022;
  static constexpr unsigned int kStartHingeProperty = 30010;
  static constexpr unsigned int kEndHingeProperty = 30011;

  BEPlugin_SupportLine();
  ~BEPlugin_SupportLine() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  // Bits 0 to 5 the global displacements and rotations, 7 to 12 the local
  // ones, bit 6 a seventh local degree of freedom.
  unsigned int getSupports() const;
  void setSupports(unsigned int supports);
  bool getBeddingValuesEnabled() const;
  void setBeddingValuesEnabled(bool enabled);

  std::size_t size() const;
  // An index out of range is reported, then refused by the list.
  const SEBedding::Value& at(std::size_t idx) const;
  void add(const SEBedding::Value& value);
  void setAt(std::size_t idx, const SEBedding::Value& value);
  // The last value takes the place of the removed one.
  void removeAt(std::size_t idx);
  void clear();

  const SLN::Wall& getLowerWall() const;
  void setLowerWall(const SLN::Wall& wall);
  const SLN::Wall& getUpperWall() const;
  void setUpperWall(const SLN::Wall& wall);
  // A negative group is reported and stored all the same.
  int getWallVerticalGroup() const { return m_wallVerticalGroup; }
  int getWallRotationalGroup() const { return m_wallRotationalGroup; }
  void setWallVerticalGroup(int grp);
  void setWallRotationalGroup(int grp);

  using krv::elem::ElementBase::IPlugin::load;
  using krv::elem::ElementBase::IPlugin::save;

protected:
  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) override {}
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  // Every older version; a newer one after a report in this layout.
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  bool load(SLN::Wall& wall, krv::serialization::IInArchive& ar, unsigned int version);
  bool save(const SLN::Wall& wall, krv::serialization::IOutArchive& ar) const;
  // One bedding value at every station.
  void drawSpring(CKrvZeichne* sink, tagFeder& record, const SEBedding::Value& value,
                  const std::deque<krv::geom::EvalAtPt>& stations, const AcGeVector3d& gX, const AcGeVector3d& gY,
                  const AcGeVector3d& gZ, double length) const;
  void checkIndex(std::size_t idx) const;

  unsigned int m_supports = 0;
  bool m_beddingValuesEnabled = true;
  std::deque<SEBedding::Value> m_bedding;
  SLN::Wall m_lowerWall;
  SLN::Wall m_upperWall;
  int m_wallRotationalGroup = 0;
  int m_wallVerticalGroup = 0;
};

}  // namespace be
}  // namespace krv
