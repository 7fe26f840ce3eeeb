#pragma once
// The connecting elements among the bar additions: a coupler box, a nut
// and a thread at one corner of a bar view, each with a label and a
// material text. Their material takes the place of the barmark's in the
// material text of the view. They differ only in their symbol, its sizes,
// the style's line kind and the type word of the listing.
#include "KRV_CAdditions.h"

#include "rx/rxboiler.h"

#define KRV_CONNECTING_ELEMENT_MEMBERS(CLASS_NAME)                                                           \
public:                                                                                                       \
  ACRX_DECLARE_MEMBERS(CLASS_NAME);                                                                           \
  explicit CLASS_NAME(const AcDbObjectId& viewId = AcDbObjectId::kNull, Adesk::Int16 vertex = 0,              \
                      const AcGePoint3d& point = AcGePoint3d::kOrigin, double angle = 0.0,                    \
                      const CString& label = CString(), const CString& material = CString());                 \
  ~CLASS_NAME() override;                                                                                     \
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;                                                      \
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;                                                \
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;                                         \
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;                                                \
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;                                         \
  void subList() const override;                                                                              \
  void getFactors(double& f1, double& f2, double viewScale, const KRV_CViewObject* view) const override;      \
  void getFactorsOutl(double& f1, double& f2) const override;                                                 \
  void getVectors(double f1, double f2, AcGeVector3d& dir, AcGeVector3d& perp) const override;                \
  void setAdditionLine(AcGiCommonDraw* draw, const KRV_CViewObject* view) const override;                     \
  int cDrawSymbol(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& dir,                     \
                  const AcGeVector3d& perp, double f1) override;                                              \
  /* The base's check, while checks are on and no undo or redo runs. */                                       \
  void check() const;                                                                                         \
                                                                                                              \
private:                                                                                                      \
  char m_Reserved = 0

// A filled rectangle ahead of the corner.
class TEKORALB_EXPORT KRV_CRcCoupling : public KRV_CAdditions {
  KRV_CONNECTING_ELEMENT_MEMBERS(KRV_CRcCoupling);
};

// A rectangle outline ahead of the corner.
class TEKORALB_EXPORT KRV_CRcNut : public KRV_CAdditions {
  KRV_CONNECTING_ELEMENT_MEMBERS(KRV_CRcNut);
};

// A cross centred on the corner.
class TEKORALB_EXPORT KRV_CRcThread : public KRV_CAdditions {
  KRV_CONNECTING_ELEMENT_MEMBERS(KRV_CRcThread);
};

#undef KRV_CONNECTING_ELEMENT_MEMBERS
