#pragma once
// The area object: a curve entity around an outline polyline, with a
// visibility filter; the base of slab outlines and holes.
#include "KRV_CPolyCurve.h"

#include "rx/rxboiler.h"

class RORERARIDU_EXPORT KRV_CAreaObject : public KRV_CPolyCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_CAreaObject);

  static constexpr Adesk::Int32 mc_VERSION = 3;
  static const Adesk::Int32 ms_dUzurOvede;

  KRV_CAreaObject() = default;
  explicit KRV_CAreaObject(const AcDbPolyline& polyline);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

protected:
  virtual KRV_CAreaObject* makeNewObj(const AcDbPolyline& polyline) const;
  KRV_CPolyCurve* makeNewCurve(const AcDbPolyline& polyline) const override { return makeNewObj(polyline); }
};
