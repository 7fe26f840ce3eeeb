#pragma once
// krv::be::BEPlugin_InterfaceElement: the interface elements along a
// structural line, each a krv::be::InterfaceElement record (group, side,
// bedding, constraint, material, bedding values, distance, support width),
// drawn as offset copies of the line on the chosen sides.
#include "beDataPlugin.h"
#include "krvidorvane_export.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <deque>
#include <string>

namespace krv {
class AcadWorldDraw;
class System;

namespace be {

class KRV_BECurve;

class KRVIDORVANE_EXPORT InterfaceElement {
public:
  // 5: the side the line's normal points to, 6 the other, 7 both.
  using InterfaceSide = int;
  // 0 and 2 are shown with switch 120 and colour 107, the others with
  // switch 6 and colour 108.
  using BeddingType = int;

  static constexpr int MAX_GROUP_NR = 999;
  // The material of the structural area applies.
  static constexpr int kMaterialFromSAR = 0;

  InterfaceElement();
  InterfaceElement(const InterfaceElement&) = default;
  InterfaceElement& operator=(const InterfaceElement&) = default;
  // The integers exactly, the doubles within GL_EPS (or relative to it).
  bool operator==(const InterfaceElement& other) const;

  int getGroupNumber() const { return m_groupNumber; }
  // Kept within 0..MAX_GROUP_NR.
  void setGroupNumber(int nr);
  InterfaceSide getInterfaceSide() { return m_side; }
  void setInterfaceSide(InterfaceSide side) { m_side = side; }
  BeddingType getBeddingType() { return m_beddingType; }
  void setBeddingType(BeddingType type) { m_beddingType = type; }
  unsigned int getKinematicConstraint() const { return m_constraint; }
  void setKinematicConstraint(unsigned int constraint) { m_constraint = constraint; }
  int getBedingMaterialNumber() const { return m_materialNumber; }
  void setBeddingMaterialNumber(int nr);
  double getAxialBeddingValue() const { return m_axialBedding; }
  void setAxialBeddingValue(double val);
  double getLateralBeddingValue() const { return m_lateralBedding; }
  void setLateralBeddingValue(double val);
  double getDistance() const { return m_distance; }
  void setDistance(double distance);
  double getSupportWidth() const { return m_supportWidth; }
  void setSupportWidth(double width);

  bool onSave(krv::serialization::IOutArchive& ar) const;
  bool onLoad(krv::serialization::IInArchive& ar);
  bool onSave(krv::KeyValueStorage& kv, const std::string& prefix) const;
  bool onLoad(const krv::KeyValueStorage& kv, const std::string& prefix);

  void onPreWorldDraw(const AcDbEntity&, AcGiWorldDraw&) {}
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system, const KRV_BECurve& line);

  // Bytes of one record in an archive.
  static constexpr std::size_t kRecordBytes = 5 * 4 + 4 * 8;

private:
  void drawOneInterfaceEdge(krv::AcadWorldDraw& draw, const KRV_BECurve& line, const AcGeVector3d& direction,
                            double d);

  int m_groupNumber = 0;
  InterfaceSide m_side = 7;
  BeddingType m_beddingType = 2;
  unsigned int m_constraint = 0;
  int m_materialNumber = kMaterialFromSAR;
  double m_axialBedding = 10000.0;
  double m_lateralBedding = 0.0;
  double m_distance = 0.0;
  double m_supportWidth = 1.0;
};

class KRVIDORVANE_EXPORT BEPlugin_InterfaceElement : public BEDataPlugin_Base {
public:
  static constexpr unsigned int kVersion = 1;
  static constexpr unsigned int kMagic = 0xb9c6a4a4u;

  BEPlugin_InterfaceElement();
  ~BEPlugin_InterfaceElement() override;

  static boost::shared_ptr<krv::elem::ElementBase::IPlugin> createPlugin();
  static const std::string& static_pluginId();
  const std::string& pluginId() const override;

  std::size_t size() const;
  // Reports an index out of range, then throws std::out_of_range.
  const InterfaceElement& at(std::size_t idx) const;
  void add(const InterfaceElement& element);
  void clear();
  // An index out of range is reported and changes nothing.
  void setAt(std::size_t idx, const InterfaceElement& element);
  // The last record takes the removed one's place.
  void removeAt(std::size_t idx);

protected:
  void onPreWorldDraw(const AcDbEntity& entity, AcGiWorldDraw& wd) override;
  void onWorldDraw(krv::AcadWorldDraw& draw, krv::System& system) override;
  bool onSave(krv::serialization::IOutArchive& ar) const override;
  bool onSave(krv::KeyValueStorage& kv) const override;
  bool onLoad(krv::serialization::IInArchive& ar, unsigned int version) override;
  bool onLoad(const krv::KeyValueStorage& kv) override;

private:
  bool checkIndex(std::size_t idx) const;

  std::deque<InterfaceElement> m_interfaceElements;
};

}  // namespace be
}  // namespace krv
