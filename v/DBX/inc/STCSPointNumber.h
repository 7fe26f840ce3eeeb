#pragma once
// The point references of standard cross-section elements: the point number
// (a polyline point, a stress point, the axis or the gradient, with its
// external name), the kind of a reference point, and how a reference value
// is read. Plain values, filed inside their owner's DWG record.
#include "tekoralv_export.h"

#include "acadstrc.h"
#include "adesk.h"
#include "win/cstring.h"

class AcDbDwgFiler;

enum KRVV_STCS_POINT_TYP : int { kKRVV_singlePoint = 0, kKRVV_startPoint = 1, kKRVV_endPoint = 2 };

enum KRVV_STCS_POINT_RELATION : int {
  kKRVV_undefRelation = -1,
  kKRVV_relativ = 0,
  kKRVV_absolut = 1,
  kKRVV_global = 2,
};

class TEKORALV_EXPORT STCSPointNumber {
public:
  STCSPointNumber() = default;
  STCSPointNumber(const STCSPointNumber&) = default;
  STCSPointNumber& operator=(const STCSPointNumber&) = default;
  // From a complete name in the drawing form; the name is also the external name.
  STCSPointNumber(const CString& completeName, int axis, int gradient);
  STCSPointNumber(int polyline, const CString& elemName, int axis, int gradient);
  virtual ~STCSPointNumber() = default;

  Adesk::Int32 getNumberOfPL() const { return m_polyline; }
  CString getElemNameAsCString() const { return m_elemName; }
  CString getExternalElemNameAsCString() const { return m_externalName; }
  void setExternalElemName(CString name) { m_externalName = name; }
  int getBoolAxis() const { return m_axis; }
  void setBoolAxis(int axis) { m_axis = axis; }
  int getBoolGrad() const { return m_gradient; }
  void setBoolGrad(int gradient) { m_gradient = gradient; }
  int getBoolStressPoint() const { return m_stressPoint; }
  void setBoolStressPoint(int stressPoint) { m_stressPoint = stressPoint; }

  // "Achse", "Gradiente", the stress point's name, or "<polyline>/<element>".
  CString getCompleteElemNameAsCString() const;
  // As above with "<polyline><element>" for a polyline point.
  CString getCompleteElemNameAsCStringForZTB() const;
  // An external name with an "@" in it, else the form above.
  CString getExternalElemNameAsCStringForZTB() const;
  void setCompleteElemNameFromCString(CString name);
  void setCompleteInternalAsExternalName() { m_externalName = getCompleteElemNameAsCString(); }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;

private:
  Adesk::Int32 m_polyline = 0;
  CString m_elemName;
  CString m_externalName;
  Adesk::Int32 m_axis = 0;
  Adesk::Int32 m_gradient = 0;
  Adesk::Int32 m_stressPoint = 0;
};

class TEKORALV_EXPORT STCSPointTyp {
public:
  STCSPointTyp(KRVV_STCS_POINT_TYP typ = kKRVV_singlePoint) : m_typ(typ) {}
  STCSPointTyp(const STCSPointTyp&) = default;
  virtual ~STCSPointTyp() = default;

private:
  KRVV_STCS_POINT_TYP m_typ;
};

class TEKORALV_EXPORT STCSPointValueTyp {
public:
  STCSPointValueTyp(KRVV_STCS_POINT_RELATION relation = kKRVV_undefRelation, int qnb = 0)
      : m_relation(relation), m_qnb(qnb)
  {
  }
  STCSPointValueTyp(const STCSPointValueTyp&) = default;
  STCSPointValueTyp& operator=(const STCSPointValueTyp&) = default;
  virtual ~STCSPointValueTyp() = default;

  KRVV_STCS_POINT_RELATION getTyp() const { return m_relation; }
  int getBoolQNB() const { return m_qnb; }
  void setBoolQNB(int qnb) { m_qnb = qnb; }
  // The relation's text; empty for a value outside the table.
  CString getTypAsCString() const;
  // A text outside the table leaves the relation as it is.
  void setTypFromCString(const CString& text);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;

private:
  KRVV_STCS_POINT_RELATION m_relation;
  Adesk::Int32 m_qnb;
};
