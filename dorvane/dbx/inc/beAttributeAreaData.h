#pragma once
// krv::be::BEPlugin_AttributeAreaData: makes a structural area an attribute
// area: one switch per attribute and the attribute values, carried by an
// embedded set of area data.
#include "beAreaData.h"
#include "krvidorvane_export.h"

#include "base.h"

#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
namespace be {

class KRVIDORVANE_EXPORT BEPlugin_AttributeAreaData : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xb0d542ccu;

  // The attribute numbers in use.
  enum Attribute : int {
    ATTR_GROUP = 0,
    ATTR_BEDDING_MATERIAL = 1,
    ATTR_REINFORCEMENT_MATERIAL = 2,
    ATTR_STIFFNESS = 3,
    ATTR_ALIGNMENT = 4,
    ATTR_THICKNESS = 5,
    ATTR_VERTICAL_BEDDING = 6,
    ATTR_TANGENTIAL_BEDDING = 7,
    ATTR_DIRECTION = 10,
    ATTR_MESHING = 12,
    ATTR_SUPPORT = 30,
  };

  BEPlugin_AttributeAreaData();
  ~BEPlugin_AttributeAreaData() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  int getBitpattern() const { return m_bitpattern; }
  void setBitpattern(int bits) { m_bitpattern = bits; }
  int getGroupId() const { return m_groupId; }
  void setGroupId(int id) { m_groupId = id; }
  // An id outside 0 to 31 is reported; its lowest five bits choose the bit.
  void enableAttribute(int attributeId, bool on);
  bool isAttributeEnabled(int attributeId) const;

  BEPlugin_StructuralAreaData* pAreaData() { return &m_areaData; }
  const BEPlugin_StructuralAreaData* pAreaData() const { return &m_areaData; }

protected:
  void onAttached() override;
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  void setBit(int bit, bool on);

  bool m_constantThickness = false;
  bool m_orthotropic = false;
  BEPlugin_StructuralAreaData m_areaData;
  int m_bitpattern = 0;
  int m_groupId = 0;
};

}  // namespace be
}  // namespace krv
