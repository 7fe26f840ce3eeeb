#pragma once
// A set list of an older drawing: the laying line of a list of sets of
// bars. It is registered only so that such drawings load: reading it hands
// its diameter, multiplier, material, text, laying type and label switch to
// its laying-line view, links the view with its barmark and the views of
// its sets of bars, and erases the object. None of its values is ever written.
#include "tekoralb_export.h"

#include "KRV_CRcBase.h"
#include "KRV_CRcEnums.h"

#include "rx/rxboiler.h"
#include "win/cstring.h"

class TEKORALB_EXPORT KRV_CSetList : public KRV_CRcBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_CSetList);

  // Records older than these lack the field.
  static constexpr Adesk::Int32 kVersionDrawTextBlock = 105;
  static constexpr Adesk::Int32 kVersionIgnoredId = 112;

  KRV_CSetList();
  ~KRV_CSetList() override;

  // Read and convert; the object is erased.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  // Write nothing of the object; a DWG file that keeps erased objects gets
  // the record of one that lists nothing, which reads back as such.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The first view of the list becomes the laying-line view of the laying
  // with these values (old laying types renumbered), the child of the
  // barmark the object named and the parent of the views of its sets of
  // bars; the object is erased.
  void connect2Format15_2(double diameter, int multiplier, CString& material, CString& label, CString& text,
                          KRV_CRcEnums::LayingType layingType, int drawTextBlock);
  // The barmark the object belonged to (null for none).
  const AcDbObjectId& getBarMarkId() const { return m_OldParentId; }

private:
  char m_ReservedByte = 0;
};
