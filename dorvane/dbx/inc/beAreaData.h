/*
 * Keeps the settings as plain values in a plugin that an element carries, reached through getters
 * and setters and filed in two ways: a versioned archive record and a key-value storage. New data
 * starts from the defaults given at the fields. The area's slab drawing takes thickness and
 * alignment from here; the plugin's own world draw is empty, leaving it only the hook that runs
 * before drawing.
 */
#pragma once
// krv::be::BEPlugin_StructuralAreaData: the analysis data of a structural
// area: thickness, alignment, stiffness switches, orthotropic definition,
// materials, supports, beddings and the regular-mesh switch.
#include "krvidorvane_export.h"

#include "base.h"

#include <boost/array.hpp>
#include <boost/noncopyable.hpp>
#include <boost/shared_ptr.hpp>

#include <string>

namespace krv {

// A bedding in one direction: mode 0 takes the value as a factor, mode 1 as
// an absolute bedding value; the value stored is never negative.
struct BeddingValue {
  int mode = 1;
  double value = 0.0;
};

namespace be {

class KRVIDORVANE_EXPORT BEPlugin_StructuralAreaData : public krv::elem::ElementBase::IPlugin {
public:
  static constexpr unsigned int kVersion = 6;
  static constexpr unsigned int kMagic = 0x1273fba2u;

  // Position of the body relative to the area plane.
  enum Excentricity : int { EX_CENTERED = 0, EX_BELOW = 1, EX_ABOVE = 2 };

  // MATID_LAST is the number of materials, not a material: it sizes m_materials, so the valid ids
  // are 0 and 1. A new id belongs before it.
  enum MaterialId : unsigned int { MATID_AREA = 0, MATID_REINFORCEMENT = 1, MATID_LAST = 2 };

  struct OrthotropicElement {
    bool enabled = false;
    double tx = 0.0;
    double txy = 0.0;
    double ty = 0.0;
    double td = 0.0;
    int tx_cross_section = 0;
    int ty_cross_section = 0;
  };

  BEPlugin_StructuralAreaData();
  ~BEPlugin_StructuralAreaData() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  double getThickness() const;
  void setThickness(double thickness);
  Excentricity getExcentricity() const;
  void setExcentricity(Excentricity alignment);

  unsigned char getStiffnessFlags() const;
  void setStiffnessFlags(unsigned char flags);
  bool isPlateElement() const;
  bool isFrameElement() const;
  bool isRotationalElement() const;
  void setPlateElement(bool on);
  void setFrameElement(bool on);
  void setRotationalElement(bool on);

  const OrthotropicElement& getOrthotropicElement() const;
  // Takes the definition as a whole. To change tx alone, copy the current element, edit the copy
  // and pass that; a freshly built one carries the defaults for the other fields.
  void setOrthotropicElement(const OrthotropicElement& element);

  unsigned int getMaterial(MaterialId id) const;
  void setMaterial(MaterialId id, unsigned int no);

  unsigned int getBoundaryConditions() const;
  void setBoundaryConditions(unsigned int conditions);

  const krv::BeddingValue& getVerticalBedding() const;
  const krv::BeddingValue& getTangentialBedding() const;
  void setVerticalBedding(const krv::BeddingValue& val);
  void setTangentialBedding(const krv::BeddingValue& val);

  bool isRegularMeshEnabled() const;
  void setRegularMeshEnabled(bool on);

protected:
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& draw) override;
  void onWorldDraw(krv::AcadWorldDraw&, krv::System&) override {}
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  // The archive load is told the record's version, the key-value load is not.
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  void setStiffnessBit(unsigned char bit, bool on);
  void storeBedding(std::size_t index, const krv::BeddingValue& val);

  // Not in drawing units: the area scales it by a length factor for its slab.
  double m_thickness = 0.2;
  Excentricity m_excentricity = EX_CENTERED;
  unsigned char m_stiffnessFlags = 0;
  OrthotropicElement m_orthotropic;
  // Indexed by MaterialId: the area starts with material 1, the reinforcement with 2. An entry
  // without an initial value here would start as 0.
  boost::array<unsigned int, MATID_LAST> m_materials{{1, 2}};
  unsigned int m_boundaryConditions = 0;
  // Both start as mode 1 with value 0, an absolute bedding of zero.
  boost::array<krv::BeddingValue, 2> m_beddings;
  bool m_regularMesh = false;
};

}  // namespace be
}  // namespace krv
