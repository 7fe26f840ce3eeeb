#pragma once
// KRV_CBeam: the beam element: a line element with bedding, structural
// edge, hinge codes and work laws at both ends, cross sections at both
// ends, the axis mode and the user-defined cross-section stations.
#include "KRV_CBeamSection.h"
#include "KRV_CQuilmarLinear.h"

#include <vector>

class AcDbDwgFiler;
class AcDbDxfFiler;

class QUILMAR_EXPORT KRV_CBeam : public KRV_CQuilmarLinear {
public:
  ACRX_DECLARE_MEMBERS(KRV_CBeam);

  static constexpr Adesk::UInt16 kVersion = 4;
  static constexpr Adesk::Int32 kMagic = 40130877;
  // A station closer to an end than this ratio lies at that end.
  static constexpr double kEndTolerance = 0.0011920928955078125;

  enum AxisMode : Adesk::Int32 { kCentred = 0, kExcentric = 1, kPile = 2 };
  using Sections = std::vector<KRV_CBeamSection>;

  KRV_CBeam();
  ~KRV_CBeam() override;

  // Every getter asserts read access. The setters change nothing while
  // undo or redo runs unless told otherwise.
  Adesk::Int16 getBeddingProfileIndex() const;
  void setBeddingProfileIndex(Adesk::Int16 index);
  Adesk::Int16 numberStructEdge() const;
  void setNumberStructEdge(Adesk::Int16 number);
  AxisMode getAxisMode() const;
  void setAxisMode(AxisMode mode);
  bool getAutoGenerateSections() const;
  void setAutoGenerateSections(bool generate);
  bool showSections() const;
  void showSections(bool show);

  // A change of number empties the generated stations, also while undo or
  // redo runs (when the number itself stays).
  Adesk::UInt32 getStartCrossSection() const;
  void setStartCrossSection(Adesk::UInt32 number);
  Adesk::UInt32 getEndCrossSection() const;
  void setEndCrossSection(Adesk::UInt32 number);

  // Hinge codes: bits 0 to 6 the seven releases, the work law in the upper
  // part (the code over 65536, truncated toward zero). A station at the
  // start (end) takes the start (end) code into its bits 0 to 6, also
  // while undo or redo runs.
  Adesk::Int32 getStartHinge() const;
  void setStartHinge(Adesk::Int32 code);
  void setStartHinge(bool r1, bool r2, bool r3, bool r4, bool r5, bool r6, bool r7);
  Adesk::Int32 getEndHinge() const;
  void setEndHinge(Adesk::Int32 code);
  void setEndHinge(bool r1, bool r2, bool r3, bool r4, bool r5, bool r6, bool r7);
  Adesk::Int32 getStartWorklaw() const;
  Adesk::Int32 getEndWorklaw() const;
  // Replace a positive work law of the code (a negative one stays and the
  // new law is added to it); no undo test.
  void setStartWorklaw(Adesk::Int32 law);
  void setEndWorklaw(Adesk::Int32 law);

  // The stations, ascending by ratio. Reading them first gives a station at
  // the start the start cross section, else one at the end the end cross
  // section.
  const Sections& getUserDefinedSections() const;
  // Sorted by ratio, each marked user-defined (type bit 2).
  void setUserDefinedSections(const Sections& sections);
  // Ratio r to 1 - r, the order reversed.
  static void invertSections(Sections& sections);
  static bool liesAtStart(const KRV_CBeamSection& section);
  static bool liesAtEnd(const KRV_CBeamSection& section);

  // Element base.
  Acad::ErrorStatus copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags) override;
  void appendElementInfo(krv::ElementInfoContext& context) const override;

  // Reverses the line element and, when it could, the stations; nothing
  // while undo or redo runs.
  Acad::ErrorStatus turnAround() override;

  // Label switch 43 and colour 52 of the element's structural system;
  // without one on and blue.
  bool getVis_text_on() const override;
  krv::ColourRGBA getVis_text_color() const override;
  KRV_CQuilmarLinearARX* getProtocolExtension() const override;
  static KRV_CBeamARX* getProtExt();
  // For the companion application; the beam never owns the extension.
  static void setProtExt(KRV_CBeamARX* extension);

  static KRV_CBeamARX* ms_pProtocolExtension;

  // The extension draws when set; else the beam takes colour 52 of its
  // structural system and draws as a line element.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  // The extension's class id; without one 0 and the id untouched.
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;

  // The record of version 4; the readers take every older version.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  // The new piece of a split beam takes the source beam's properties, not
  // its stations.
  Acad::ErrorStatus onHasBeenSplit(const AcDbObjectId& sourceId, const AcGePoint3d& splitPoint) override;

private:
  Acad::ErrorStatus readDwg(AcDbDwgFiler* filer);
  Acad::ErrorStatus readDwgVersion1(AcDbDwgFiler* filer);
  Acad::ErrorStatus readDxf(AcDbDxfFiler* filer);
  void readDxfVersion1(AcDbDxfFiler* filer);
  void readDxfSections(AcDbDxfFiler* filer, Adesk::Int64 count);
  void clearSections();
  // What a version-1 record leaves to be derived: the end values from the
  // first and last station, the axis mode from the bedding and axis code.
  void completeVersion1(Adesk::Int16 beddingAndAxis);
  void storeHinge(Adesk::Int32& code, Adesk::Int32 value, bool atStart);
  void storeCrossSection(Adesk::UInt32& stored, Adesk::UInt32 number);

  Adesk::Int16 m_beddingProfileIndex = 0;
  Adesk::Int16 m_numberStructEdge = 0;
  Adesk::Int32 m_startHinge = 0;
  Adesk::Int32 m_endHinge = 0;
  Adesk::UInt32 m_startCrossSection = 1;
  Adesk::UInt32 m_endCrossSection = 1;
  AxisMode m_axisMode = kCentred;
  bool m_autoGenerateSections = true;
  Adesk::UInt16 m_autoSectionCount = 5;
  // Brought in step with the end cross sections when read.
  mutable Sections m_sections;
  Sections m_generatedSections;
  Adesk::Int32 m_showSections = 0;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
