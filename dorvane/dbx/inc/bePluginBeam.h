#pragma once
// krv::be::BEPlugin_Beam: the beam data of a structural line (type, material,
// cross sections at both ends, bore profile). The hinge codes and meshing
// options live in property maps and travel with the key/value form; solids
// and shaded drawing are left to hooks a companion application may install.
#include "beDataPlugin.h"
#include "krvidorvane_export.h"

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {
class AcadWorldDraw;
class System;

namespace be {

class KRVIDORVANE_EXPORT BEPlugin_Beam : public BEDataPlugin_Base {
public:
  // -1: no type set; other values are the editing application's.
  using Type = int;

  static constexpr unsigned int kVersion = 5;
  static constexpr unsigned int kMagic = 0x5ae487bbu;
  // A hinge code: the hinge flags in bits 0 to 6 plus the working law times this.
  static constexpr unsigned int HINGES_WORKING_LAW_FACTOR = 0x10000u;

  // Keys of the beam data kept in property maps.
  static constexpr unsigned int kPropStartHinges = 30010;  // element, unsigned
  static constexpr unsigned int kPropEndHinges = 30011;    // element, unsigned
  static constexpr unsigned int kPropHingesOnEachElement = 30012;  // element, bool
  static constexpr unsigned int kPropMeshingOptions = 30020;  // plugin, int
  static constexpr unsigned int kPropMaxEdgeLength = 30021;   // plugin, double
  static constexpr unsigned int kPropDoIntersect = 30023;     // plugin, bool

  using CreateSolidFn = boost::function<void(const krv::elem::ElementBase&, const BEPlugin_Beam&, krv::System&)>;
  using WorldDrawFn = boost::function<void(const krv::elem::ElementBase&, const BEPlugin_Beam&, krv::AcadWorldDraw&,
                                           krv::System&)>;
  // Empty unless a companion application sets them.
  static CreateSolidFn s_fnCreateSolid;
  static WorldDrawFn s_fnWorldDraw;

  BEPlugin_Beam();
  ~BEPlugin_Beam() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  Type getType() const;
  void setType(Type type);
  unsigned int getMaterial() const;
  void setMaterial(unsigned int material);
  unsigned int getStartCrossSection() const;
  void setStartCrossSection(unsigned int cs);
  unsigned int getEndCrossSection() const;
  void setEndCrossSection(unsigned int cs);
  void setCrossSections(unsigned int start, unsigned int end);
  unsigned int getBoreProfile() const;
  void setBoreProfile(unsigned int profile);

  // Hands the owner and this beam to s_fnCreateSolid when one is set.
  void createSolid(krv::System& system);

protected:
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& wd) override;
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  Type m_type = -1;
  unsigned int m_material = 0;
  unsigned int m_startCrossSection = 0;
  unsigned int m_endCrossSection = 0;
  unsigned int m_boreProfile = 0;
};

}  // namespace be
}  // namespace krv
