#pragma once
// The records of a variable-length table: a column (one varying leg of the
// bending shape with its length for every bar group), the formwork
// references a column keeps, and a row (the numbers of bars of one bar
// group). Row i of the table is the bar group whose varying legs have the
// i-th length of every column. Columns are embedded in the table's record
// and read with the table's record version.
#include "tekoralb_export.h"

#include "KRV_CRcEnums.h"

#include "acarray.h"
#include "adesk.h"
#include "db/dbid.h"

#include <cfloat>

class AcDbDwgFiler;
class AcDbObject;
class AcDbDxfFiler;
class KRV_COStream;

// Formwork objects a column refers to, with a distance for the first two.
struct TEKORALB_EXPORT KRV_CStVarFW {
  KRV_CStVarFW() { clear(); }

  // Everything zero.
  void clear();
  // All three references set.
  int hasValidValues() const;

  void dwgOutFields(AcDbDwgFiler* filer) const;
  // The version is not looked at.
  void dwgInFields(AcDbDwgFiler* filer, long version);
  void dxfOutFields(AcDbDxfFiler* filer) const;
  void dxfInFields(AcDbDxfFiler* filer, long version);
  // The references read into a member of holder name drawing objects: one
  // naming no live entity is null once the drawing is read.
  void takeLinks(AcDbObject* holder);

  double m_Dist[2];
  AcDbObjectId m_RefId[3];
  Adesk::Int32 m_Flag;
};

// One column of a table: one varying leg.
class TEKORALB_EXPORT KRV_CStVarLeg {
public:
  enum GROUPMETHOD : int { kByNumber = 0, kByDist = 1 };

  explicit KRV_CStVarLeg(Adesk::Int16 legsVar = -1, double lenStart = -FLT_MAX, double lenEnd = -FLT_MAX);

  // ---- lengths (the caller keeps row indexes in range)
  const AcArray<double>& getLeg() const { return m_LegLength; }
  AcArray<double>& getLegNc() { return m_LegLength; }
  void setLeg(const AcArray<double>& lengths) { m_LegLength = lengths; }
  double getLegLength(int row) const { return m_LegLength[row]; }
  void setLeg(int row, double length) { m_LegLength[row] = length; }
  // The number of lengths; new ones are 0.0, surplus ones go.
  void setLegLength(int count);
  // The largest and the smallest length; at least one is needed.
  double getMaxLeg() const;
  double getMinLeg() const;
  // |L[0] - L[1]|; at least two lengths are needed.
  double getDelta() const;
  // The lengths step evenly at `precision` decimals (a step of 0 other
  // than the first is ignored); fewer than three lengths always do.
  int isShortTableAllowed(unsigned long precision) const;

  // ---- plain members
  Adesk::Int16 getLegsVar() const { return m_LegsVar; }
  void setLegsVar(Adesk::Int16 legsVar) { m_LegsVar = legsVar; }
  double getLenStart() const { return m_LenStart; }
  void setLenStart(double v) { m_LenStart = v; }
  double getLenEnd() const { return m_LenEnd; }
  void setLenEnd(double v) { m_LenEnd = v; }
  Adesk::Int16 getGroupedBy() const { return m_GroupedBy; }
  void setGroupedBy(Adesk::Int16 v) { m_GroupedBy = v; }
  double getGroupedDist() const { return m_GroupedDist; }
  void setGroupedDist(double v) { m_GroupedDist = v; }
  Adesk::Int32 getGroupBegin() const { return m_GroupBegin; }
  void setGroupBegin(Adesk::Int32 v) { m_GroupBegin = v; }
  Adesk::Int32 getGroupMin() const { return m_GroupMin; }
  void setGroupMin(Adesk::Int32 v) { m_GroupMin = v; }
  Adesk::Int32 getDisplay() const { return m_DisplayColumn; }
  void setDisplayColumn(Adesk::Int32 v) { m_DisplayColumn = v; }
  Adesk::Int32 getDisplayLength() const { return m_DisplayLength; }
  void setDisplayLength(Adesk::Int32 v) { m_DisplayLength = v; }
  Adesk::Int32 getDisplayRadiusAngle() const { return m_DisplayRadiusAngle; }
  void setDisplayRadiusAngle(Adesk::Int32 v) { m_DisplayRadiusAngle = v; }
  GROUPMETHOD getGroupMethod() const { return m_GroupMethod; }
  void setGroupMethod(GROUPMETHOD v) { m_GroupMethod = v; }
  KRV_CRcEnums::TYPE_OF_INPUT getTypeOfInput() const { return m_TypeOfInput; }
  void setTypeOfInput(KRV_CRcEnums::TYPE_OF_INPUT v) { m_TypeOfInput = v; }
  const KRV_CStVarFW& getStVarFW() const { return m_StVarFW; }
  void setStVarFW(const KRV_CStVarFW& fw) { m_StVarFW = fw; }
  // The formwork references read into a column of holder, taken as links.
  void takeFormworkLinks(AcDbObject* holder) { m_StVarFW.takeLinks(holder); }

  // Asserts the invariants while DebugCheckActive is set and no undo or
  // redo runs; a column check started from within one does nothing.
  void check() const;

  // ---- filing; `version` is the table's record version
  void dwgOutFields(AcDbDwgFiler* filer) const;
  void dwgInFields(AcDbDwgFiler* filer, long version);
  void dxfOutFields(AcDbDxfFiler* filer) const;
  void dxfInFields(AcDbDxfFiler* filer, long version);

private:
  Adesk::Int16 m_LegsVar;
  AcArray<double> m_LegLength{0, 8};
  double m_LenStart;
  double m_LenEnd;
  Adesk::Int16 m_GroupedBy = 1;
  double m_GroupedDist = 0.05;
  Adesk::Int32 m_GroupBegin = 1;
  Adesk::Int32 m_GroupMin = 1;
  Adesk::Int32 m_DisplayColumn = 1;
  Adesk::Int32 m_DisplayLength = 1;
  Adesk::Int32 m_DisplayRadiusAngle = 0;
  GROUPMETHOD m_GroupMethod = kByNumber;
  KRV_CRcEnums::TYPE_OF_INPUT m_TypeOfInput = KRV_CRcEnums::kLength4Line;
  KRV_CStVarFW m_StVarFW;
};

// One row of a table: a group of equal bars.
struct TEKORALB_EXPORT KRV_CStVarNum {
  Adesk::Int16 getNumber() const { return m_Number; }
  Adesk::Int16 getNumAdds() const { return m_NumAdds; }
  void setNumAdds(Adesk::Int16 v) { m_NumAdds = v; }

  void check() const;

  void dwgOutFields(AcDbDwgFiler* filer) const;
  void dwgInFields(AcDbDwgFiler* filer);
  void dxfOutFields(AcDbDxfFiler* filer) const;
  void dxfInFields(AcDbDxfFiler* filer);

  Adesk::Int16 m_Number = 1;
  Adesk::Int16 m_NumAdds = 0;
};

// Diagnostic dumps: the lengths of a column, each followed by a blank; a
// row as a new line with its number of bars.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CStVarLeg& leg);
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CStVarNum& row);
