#pragma once
// The supports of structural points and edges: KRV_CColumnSup, a column
// above or below the slab, and KRV_CElasticSupport, an elastic support in
// one direction. Plain values inside their owner, filed inside the owner's
// records at its places; the owner files the column's two flags.
#include "tasvine_export.h"

#include "adesk.h"
#include "acadstrc.h"

#include <string>

class AcDbDwgFiler;
class AcDbDxfFiler;

class TASVINE_EXPORT KRV_CColumnSup {
public:
  explicit KRV_CColumnSup(bool rectangular = true);
  KRV_CColumnSup(const KRV_CColumnSup&) = default;
  KRV_CColumnSup& operator=(const KRV_CColumnSup&) = default;

  // Width Y only while the rectangular flag is set.
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // Groups a (width X), a+1 (width Y when rectangular), a+2 (length), a+3
  // (fixity) and b (material number, 16 bits); an unexpected group is eDwgObjectImproperlyRead.
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int firstRealGroup, int integerGroup);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer, int firstRealGroup, int integerGroup) const;
  // Prints the widths, length, fixity and material on the command line.
  virtual void InfoList(int wide, const std::wstring& label) const;

  double m_widthX = 0.0;
  double m_widthY = 0.0;
  double m_length = 0.0;
  double m_fixity = 0.0;
  Adesk::Int32 m_material = 1;
  bool m_rectangular;
  Adesk::Int32 m_present = 0;
};

class TASVINE_EXPORT KRV_CElasticSupport {
public:
  enum ESUPPDIR : Adesk::Int32 { kLocalX = 0, kLocalY = 1, kLocalZ = 2, kConstraint = 3 };

  explicit KRV_CElasticSupport(ESUPPDIR direction = kLocalX);
  KRV_CElasticSupport(const KRV_CElasticSupport&) = default;
  KRV_CElasticSupport& operator=(const KRV_CElasticSupport&) = default;

  // ownerVersion decides which fields the record holds.
  virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int ownerVersion);
  virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  // DXF carries no elastic support: nothing is read or written.
  virtual Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int, int);
  virtual Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer, int, int) const;
  // Prints nothing.
  virtual void InfoList(int) const;

  ESUPPDIR m_direction;
  double m_values[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  Adesk::Int32 m_int1 = 0;
  double m_value10 = 0.0;
  Adesk::Int32 m_int2 = 0;
  Adesk::Int32 m_int3 = 0;
  Adesk::Int32 m_int4 = 1;
};
