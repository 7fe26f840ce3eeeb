#pragma once
// The bar diameters a drawing has used, each with its real (outer) diameter
// and the bar-number text shown for it, so that a drawing opened without
// the companion application shows the same texts. Filed inside the
// reinforcement parameters.
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "win/cstring.h"

#include <map>
#include <set>

class AcDbDwgFiler;
class AcDbDxfFiler;

class TEKORALB_EXPORT KRV_CSTLIinDWG {
public:
  struct DiameterEntry {
    double realDiameter = -1.7976931348623157e308;
    CString barNumber;
  };

  KRV_CSTLIinDWG() = default;

  // Stores the real diameter and the name under the nominal diameter; a real
  // diameter of (about) zero or an empty name is completed from the table or
  // the built-in series, and the chosen text is handed back in name. A
  // diameter that is not a number is refused and nothing changes.
  void addDiameter(double diameter, double realDiameter, CString& name);
  // The stored text; a missing diameter is stored first, with itself as
  // real diameter and the text "so nicht!!".
  const CString& getBarNumber(double diameter);
  // The stored real diameter; a missing diameter is stored first from the
  // built-in series. Not a number: answered unchanged, nothing stored.
  double getRealDiameter(double diameter);
  // Adds every nominal diameter to the set.
  void getAllDiameters(std::set<double>& diameters) const;

  const std::map<double, DiameterEntry>& entries() const { return diameters; }

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  void store(double diameter, double realDiameter, const CString& name);

  std::map<double, DiameterEntry> diameters;
};
