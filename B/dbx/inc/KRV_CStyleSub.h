#pragma once
// The line, text and arrangement entries of the reinforcement and mesh
// styles: plain values filed inside their owner's record with the owner's
// version. They write no version of their own.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "db/dbdefs.h"
#include "filer/filerdefs.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <cmath>

class AcDbDwgFiler;
class AcDbDxfFiler;
class AcDbLinetypeTable;
class AcDbTextStyleTable;

namespace krv {
namespace reinf {
// The unset marker of sizes and lengths: the negative of the largest float.
constexpr double kUnsetValue = -3.4028234663852886e38;
constexpr double GL_EPS = 2.220446049250313e-10;
// Equal within GL_EPS, absolutely or relative to the first value.
TEKORALB_EXPORT bool EQUAL(double value, double other, double eps = GL_EPS);
inline bool isUnset(double value) { return EQUAL(value, kUnsetValue); }
// Ten thousand times the single-precision epsilon.
constexpr double GL_EPS_F = 0.0011920928955078125;
// A real read back from DXF: the unset marker when it is EQUAL to it within
// GL_EPS_F, else the value itself.
inline double snapUnset(double value) { return EQUAL(value, kUnsetValue, GL_EPS_F) ? kUnsetValue : value; }
}  // namespace reinf
}  // namespace krv

class TEKORALB_EXPORT KRV_CStyleLine {
public:
  KRV_CStyleLine();

  // Reads an entry filed by an owner of record version `version`. With a
  // table, a name the table does not hold is replaced by `replacementName`
  // and reported once for a run of equal names (`lastMissingName` and
  // `repeatCount` carry the run from call to call).
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version, AcDbLinetypeTable* table,
                                const CString& replacementName, CString& lastMissingName, int& repeatCount);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Takes the name as the record holds it: DXF names are not looked up.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // The default linetype name, loaded once and kept while the module is loaded.
  static const CString& defaultLinetype();

  CString m_Linetype;
  Adesk::Int16 m_Color;
  double m_Length;
  AcDb::LineWeight m_LineWeight;
};

class TEKORALB_EXPORT KRV_CStyleText {
public:
  KRV_CStyleText();

  // As KRV_CStyleLine::dwgInFields; the table, when given, is closed by the
  // call once the name is resolved.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version, AcDbTextStyleTable* table,
                                const CString& replacementName, CString& lastMissingName, int& repeatCount);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Takes the name as the record holds it, as KRV_CStyleLine::dxfInFields.
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  // m_Scale as the per cent by which a mesh's lap texts place themselves.
  // A value whose hundredth is beyond 10,000 either way, the unset marker
  // among them, or no number at all, is no share of anything: it counts as
  // kLapPercent.
  static constexpr double kLapPercent = 10.0;
  bool hasLapPercent() const { return std::fabs(m_Scale / 100.0) <= 10000.0; }
  double lapPercent() const { return hasLapPercent() ? m_Scale : kLapPercent; }

  CString m_TextStyle;
  Adesk::Int16 m_Color;
  double m_Scale;
  double m_Height;
  AcDb::LineWeight m_LineWeight;
};

class TEKORALB_EXPORT KRV_CCustomArrangement {
public:
  static constexpr int kVectorCount = 5;
  // The group an arrangement's DXF groups begin with: its flag's, so that
  // a list of arrangements is read entry by entry as far as they follow.
  static constexpr AcDb::DxfCode kDxfFlagGroup = AcDb::kDxfInt16;

  KRV_CCustomArrangement();

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  Adesk::Int32 m_bCustomArranged;
  AcGeVector3d m_Vectors[kVectorCount];
};
