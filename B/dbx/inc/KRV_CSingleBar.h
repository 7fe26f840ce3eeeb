#pragma once
// A single bar of an older drawing. It is registered only so that such
// drawings load: reading it hands its number of bars per bundle to its
// single-bar view, puts the view below the set-of-bars view of its set of
// bars and erases the object. None of its values is ever written.
#include "tekoralb_export.h"

#include "KRV_CRcBase.h"

#include "rx/rxboiler.h"

class TEKORALB_EXPORT KRV_CSingleBar : public KRV_CRcBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_CSingleBar);

  KRV_CSingleBar();
  ~KRV_CSingleBar() override;

  // Read, convert, erase.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  // Write nothing of the object; a DWG file that keeps erased objects gets
  // the record of one that lists nothing, which reads back as such.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The first view of the list becomes the single-bar view of the laying
  // with that bundle; the object is erased.
  void connect2Format15_2(short nr4BarBundles);

private:
  char m_ReserveByte = 0;
};
