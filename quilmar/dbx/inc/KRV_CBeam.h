#pragma once
// KRV_CBeam: the beam element: a line element with bedding, structural
// edge, hinge codes, cross sections at both ends, the axis mode and the
// user-defined cross-section stations.
#include "KRV_CQuilmarLinear.h"

#include <vector>

class AcDbDwgFiler;

// One cross-section station of a beam, filed inside the beam's record.
class QUILMAR_EXPORT KRV_CBeamSection {
public:
  virtual ~KRV_CBeamSection() = default;

  Adesk::Int32 index() const { return m_index; }
  void setIndex(Adesk::Int32 index) { m_index = index; }
  Adesk::Int32 profileIndex() const { return m_profileIndex; }
  // Values below 1 are stored as 0.
  void setProfileIndex(Adesk::Int32 index) { m_profileIndex = index < 1 ? 0 : index; }
  Adesk::Int32 ityp() const { return m_ityp; }
  void setItyp(Adesk::Int32 type) { m_ityp = type; }
  Adesk::Int32 itp2() const { return m_itp2; }
  void setItp2(Adesk::Int32 hinge) { m_itp2 = hinge; }
  Adesk::Int32 springWorkLaw() const { return m_springWorkLaw; }
  void setSpringWorkLaw(Adesk::Int32 law) { m_springWorkLaw = law; }
  double ratio() const { return m_ratio; }
  void setRatio(double ratio) { m_ratio = ratio; }

  // Index, packed hinge word (work law x 65536 + hinge code), type,
  // profile index, ratio.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;

private:
  Adesk::Int32 m_index = 0;
  Adesk::Int32 m_profileIndex = 0;
  Adesk::Int32 m_ityp = 1;
  Adesk::Int32 m_itp2 = 0;
  Adesk::Int32 m_springWorkLaw = 0;
  double m_ratio = 0.0;
};

class QUILMAR_EXPORT KRV_CBeam : public KRV_CQuilmarLinear {
public:
  ACRX_DECLARE_MEMBERS(KRV_CBeam);

  static constexpr Adesk::UInt16 kVersion = 4;
  static constexpr Adesk::Int32 kMagic = 40130877;

  enum AxisMode : Adesk::Int32 { kCentred = 0, kExcentric = 1, kPile = 2 };
  using Sections = std::vector<KRV_CBeamSection>;

  KRV_CBeam();
  ~KRV_CBeam() override;

  Adesk::Int16 getBeddingProfileIndex() const;
  Adesk::Int16 numberStructEdge() const;
  Adesk::Int32 getStartHinge() const;
  Adesk::Int32 getEndHinge() const;
  Adesk::UInt32 getStartCrossSection() const;
  Adesk::UInt32 getEndCrossSection() const;
  AxisMode getAxisMode() const;
  bool getAutoGenerateSections() const;
  bool showSections() const;
  const Sections& getUserDefinedSections() const;

  // Label switch 43 and colour 52 of the element's structural system;
  // without one on and yellow.
  bool getVis_text_on() const override;
  krv::ColourRGBA getVis_text_color() const override;
  KRV_CQuilmarLinearARX* getProtocolExtension() const override;
  static KRV_CBeamARX* getProtExt();
  // For the companion application; the beam never owns the extension.
  static void setProtExt(KRV_CBeamARX* extension);

  static KRV_CBeamARX* ms_pProtocolExtension;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

private:
  Adesk::Int16 m_beddingProfileIndex = 0;
  Adesk::Int16 m_numberStructEdge = 0;
  Adesk::Int32 m_startHinge = 0;
  Adesk::Int32 m_endHinge = 0;
  Adesk::UInt32 m_startCrossSection = 1;
  Adesk::UInt32 m_endCrossSection = 1;
  AxisMode m_axisMode = kCentred;
  bool m_autoGenerateSections = true;
  Adesk::UInt16 m_autoSectionCount = 5;
  Sections m_sections;
  Sections m_generatedSections;
  Adesk::Int32 m_showSections = 0;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
