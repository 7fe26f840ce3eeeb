#pragma once
// KRV_CLoadRepresentation: the load-type side of a finite-element load. The
// load class derives from it and from a host entity; it holds the load-type
// code and turns code and value into the load arrow, the mnemonic of the
// load type and unit texts. It draws nothing itself.
//
// Load-type code: its remainder modulo 100 (negative for a negative code)
// selects the text, string 200 + remainder of the module's string table,
// and the axis of the arrow.
#include "KRV_CWzqLoadBase.h"
#include "marvexon_export.h"

#include "adesk.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <string>

class AcDbEntity;
class AcGiWorldDraw;

class MARVEXON_EXPORT KRV_CLoadRepresentation : public KRV_CWzqLoadBase {
public:
  KRV_CLoadRepresentation();
  ~KRV_CLoadRepresentation() override;

  // Takes over the load-type code of another representation; nothing while
  // an undo or redo runs.
  void copyPropertiesFrom(const KRV_CWzqLoadBase& other) override;
  // A copy of the entity's layer name, freed by the caller with acutDelBuffer.
  virtual ACHAR* layer() const = 0;
  // The mnemonic of the code's text; "Unknown" when the table has none.
  virtual std::wstring getLoadTypeText() const;

  AcDbObjectId getTextStyle() const;

protected:
  // Kept for its interface: draws nothing.
  virtual void drawLoadTypeText(AcGiWorldDraw* draw, double value, const AcGePoint3d& point) const;
  // Sets `v` to the arrow of the already scaled value `x` along the code's
  // axis; leaves it alone for a code without one.
  virtual void calcArrowDirVec(AcGeVector3d& v, double x) const;
  // The local system of the element that carries the load, in drawing
  // coordinates.
  virtual void getLocalElementCS(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z) const = 0;

  // The arrow of `value`, scaled for display; zero without an arrow axis.
  AcGeVector3d calcDirVec(double value) const;
  AcGeVector3d calcDirVecForLineLoad(double value) const;
  // From database axes to drawing axes, in place.
  void getDbKSVecs(AcGeVector3d& a, AcGeVector3d& b, AcGeVector3d& c) const;
  // The gravity direction of the system in the sense of x, unit length.
  void getOrientationOfGravity(AcGeVector3d& v, double x) const;
  static std::wstring getUnitString(int unitClass, int kind, int mode);
  double get_vis_text_size() const;
  void krvg_arrowHead(const AcGePoint3d& tip, const AcGeVector3d& a, const AcGeVector3d& b, const AcGeVector3d& c,
                      AcGiWorldDraw* draw, double size) const;

  const AcDbEntity* entity() const;

  Adesk::Int32 m_iLoadType = 0;
};
