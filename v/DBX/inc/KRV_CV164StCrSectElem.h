#pragma once
// One named point of a standard cross section: its point number, the two
// reference points that place it horizontally and vertically with their
// values and value types, two tracks, its 2D position and its level mark.
// Owned by a row of its standard cross section and filed inside its record.
#include "STCSPointNumber.h"

#include "ge/gepnt2d.h"

struct ELEM;

class TEKORALV_EXPORT KRV_CV164StCrSectElem {
public:
  KRV_CV164StCrSectElem() = default;
  // Element `number` of polyline 0 from a geometry element record.
  KRV_CV164StCrSectElem(int number, const ELEM& elem);
  // Element `number` of polyline `polyline` at (x, y).
  KRV_CV164StCrSectElem(int polyline, int number, double x, double y);
  virtual ~KRV_CV164StCrSectElem() = default;

  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // `version`: the record version of the enclosing standard cross section.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);

  const STCSPointNumber& getPointNumberObject() const { return m_pointNumber; }
  void setPointNumber(STCSPointNumber number) { m_pointNumber = number; }
  const STCSPointNumber& getRefRightPtNrObj() const { return m_refRight; }
  void setReferenceRightPointNumber(STCSPointNumber number) { m_refRight = number; }
  KRVV_STCS_POINT_TYP getReferenceRightPointTyp() const { return m_refRightTyp; }
  void setReferenceRightPointTyp(KRVV_STCS_POINT_TYP typ) { m_refRightTyp = typ; }
  const STCSPointNumber& getRefHeightPtNrObj() const { return m_refHeight; }
  void setReferenceHeightPointNumber(STCSPointNumber number) { m_refHeight = number; }
  KRVV_STCS_POINT_TYP getReferenceHeightPointTyp() const { return m_refHeightTyp; }
  void setReferenceHeightPointTyp(KRVV_STCS_POINT_TYP typ) { m_refHeightTyp = typ; }
  double getReferenceRightValue() const { return m_refRightValue; }
  void setReferenceRightValue(double value) { m_refRightValue = value; }
  const STCSPointValueTyp& getReferenceRightValueTyp() const { return m_refRightValueTyp; }
  void setReferenceRightValueTyp(STCSPointValueTyp typ) { m_refRightValueTyp = typ; }
  double getReferenceHeightValue() const { return m_refHeightValue; }
  void setReferenceHeightValue(double value) { m_refHeightValue = value; }
  const STCSPointValueTyp& getReferenceHeightValueTyp() const { return m_refHeightValueTyp; }
  void setReferenceHeightValueTyp(STCSPointValueTyp typ) { m_refHeightValueTyp = typ; }
  int getBoolSpurHor() const { return m_spurHor; }
  void setBoolSpurHor(int flag) { m_spurHor = flag; }
  CString getSpurNameHor() const { return m_spurNameHor; }
  void setSpurNameHor(const CString& name) { m_spurNameHor = name; }
  int getBoolSpurVert() { return m_spurVert; }
  void setBoolSpurVert(int flag) { m_spurVert = flag; }
  CString getSpurNameVert() const { return m_spurNameVert; }
  void setSpurNameVert(const CString& name) { m_spurNameVert = name; }
  AcGePoint2d getPoint() { return m_point; }
  const CString& getNotName() const { return m_levelMark; }
  void setNotName(const CString& name) { m_levelMark = name; }
  void saveLevelMark(const CString& name) { m_levelMark = name; }

  // The type's text; empty for a value outside 0 to 2.
  CString getReferenceRightPointTypAsCString() const;
  CString getReferenceHeightPointTypAsCString() const;
  // A text that is none of the three leaves the type as it is.
  void setReferenceRightPointTypFromCString(const CString& text);
  void setReferenceHeightPointTypFromCString(CString text);
  void check() const {}

private:
  STCSPointNumber m_pointNumber;
  STCSPointNumber m_refRight;
  KRVV_STCS_POINT_TYP m_refRightTyp = kKRVV_singlePoint;
  STCSPointNumber m_refHeight;
  KRVV_STCS_POINT_TYP m_refHeightTyp = kKRVV_singlePoint;
  double m_refRightValue = 0.0;
  STCSPointValueTyp m_refRightValueTyp;
  double m_refHeightValue = 0.0;
  STCSPointValueTyp m_refHeightValueTyp;
  Adesk::Int32 m_spurHor = 0;
  CString m_spurNameHor;
  Adesk::Int32 m_spurVert = 0;
  CString m_spurNameVert;
  AcGePoint2d m_point;
  CString m_levelMark;
};
