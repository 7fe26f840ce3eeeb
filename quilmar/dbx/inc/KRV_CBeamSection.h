#pragma once
// KRV_CBeamSection: one cross-section station of a beam: where along the
// beam it lies (a ratio of the beam length), the cross section there, its
// type flags, its hinge code and the work law of the hinge spring. Filed
// inside the beam's record; converted to and from the project database's
// beam-station record and built from the older section record.
#include "quilmar_export.h"

#include "acadstrc.h"
#include "adesk.h"

class AcDbDwgFiler;
class AcDbDxfFiler;

// The project database's beam-station record, the fields a station uses.
struct tagZTB_BEAM_SCT {
  Adesk::Int32 index = 0;
  Adesk::Int32 profileIndex = 0;
  Adesk::Int32 type = 0;
  Adesk::Int32 packedHinge = 0;  // work law x 65536 + hinge code
  float position = 0.0f;         // along the beam, in length units
};

// The older section record: the station takes its fields from byte 40 on.
struct ABSCHN {
  char head[40] = {};
  Adesk::Int32 profileIndex = 0;
  Adesk::Int32 type = 0;
  Adesk::Int32 packedHinge = 0;
  float position = 0.0f;
};

class QUILMAR_EXPORT KRV_CBeamSection {
public:
  KRV_CBeamSection() = default;
  KRV_CBeamSection(const KRV_CBeamSection&) = default;
  KRV_CBeamSection& operator=(const KRV_CBeamSection&) = default;
  // The ratio is the record's position over the length, 0 for a length of 0.
  KRV_CBeamSection(const tagZTB_BEAM_SCT& record, double length);
  // Station index 0 and work law 0.
  KRV_CBeamSection(const ABSCHN& record, double length);
  virtual ~KRV_CBeamSection();

  tagZTB_BEAM_SCT createZTBEntry(double length) const;

  // The packed hinge word of a record and back; the arithmetic wraps at
  // 32 bits, so that every word unpacks and packs to itself.
  static Adesk::Int32 packHinge(Adesk::Int32 workLaw, Adesk::Int32 hinge);
  static void unpackHinge(Adesk::Int32 word, Adesk::Int32& workLaw, Adesk::Int32& hinge);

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

  // Stations compare by their ratios only: equal closer than 0.0001.
  bool operator==(const KRV_CBeamSection& other) const;
  bool operator!=(const KRV_CBeamSection& other) const { return !(*this == other); }
  bool operator<(const KRV_CBeamSection& other) const { return m_ratio < other.m_ratio; }
  bool operator>(const KRV_CBeamSection& other) const { return m_ratio > other.m_ratio; }

  // DWG: index, packed hinge word, type, profile index (as read), ratio.
  // DXF: the same with the hinge code alone, the integers in 16-bit
  // groups; the work law stays as it was. All answer 0; a failed filer
  // call is reported and filing goes on.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  Adesk::Int32 m_index = 0;
  Adesk::Int32 m_profileIndex = 0;
  Adesk::Int32 m_ityp = 1;
  Adesk::Int32 m_itp2 = 0;
  Adesk::Int32 m_springWorkLaw = 0;
  double m_ratio = 0.0;
};
