#pragma once
// A set of bars of an older drawing. It is registered only so that such
// drawings load: reading it hands its laid length and maximum distance of
// bars to its set-of-bars view, gives the view the single-bar views of its
// single bars and erases the object. None of its values is ever written.
#include "tekoralb_export.h"

#include "KRV_CRcBase.h"

#include "rx/rxboiler.h"

class KRV_CRcSoBView;

class TEKORALB_EXPORT KRV_CSetOfBars : public KRV_CRcBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_CSetOfBars);

  // Minus the largest float: not set.
  static constexpr double kUnsetFloat = -3.4028234663852886e38;

  KRV_CSetOfBars();
  ~KRV_CSetOfBars() override;

  // Read, convert, erase.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  // Write nothing of the object; a DWG file that keeps erased objects gets
  // the record of one that lists nothing, which reads back as such.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // The first view of the list becomes the set-of-bars view of the laying
  // with that length and distance and the single-bar views of the single
  // bars as children (null ones while the view shows no bars); the object
  // is erased.
  void connect2Format15_2(double length, double maxDistOfBars);
  double getLegacyValue() const { return m_LegacyValue; }

  // The view shows no bars: no bar at the start, middle or end and not all.
  static bool showsNoBars(const KRV_CRcSoBView& view);

private:
  double m_LegacyValue = kUnsetFloat;
};
