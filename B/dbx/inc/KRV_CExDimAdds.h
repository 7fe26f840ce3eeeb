#pragma once
// The dimensions of an extract: an offset vector and a visible switch for
// each dimensioned leg, and a list of ids held by hard pointers. Filed
// inside the record of the object that holds it, which hands its own record
// version to the readers.
#include "tekoralb_export.h"

#include "KRV_CNBEnums.h"
#include "krvrxuti_dbx.h"

#include "acadstrc.h"
#include "acarray.h"
#include "adesk.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"
#include "win/cstringarray.h"

#include <vector>

class AcDbDwgFiler;
class AcDbPolyline;
class AcGiCommonDraw;
class AcGiTextStyle;
class AcDbDxfFiler;
class AcGeMatrix3d;
class KRV_CExGeoAdds;
class KRV_CRcBMView;

// The dimension of one leg.
struct TEKORALB_EXPORT KRV_CDimValues {
  AcGeVector3d m_DimOffset{0.0, 0.0, 0.0};  // in the local coordinates of the bar shape
  Adesk::Boolean m_DimVisible = 1;
};

class TEKORALB_EXPORT KRV_CExDimAdds {
public:
  KRV_CExDimAdds() = default;
  // Copies every value but the reserved byte.
  KRV_CExDimAdds(const KRV_CExDimAdds& other);
  KRV_CExDimAdds& operator=(const KRV_CExDimAdds& other);
  ~KRV_CExDimAdds() = default;

  // Gives the class run-time type information for the cross-casts.
  virtual void dummy();

  const std::vector<KRV_CDimValues>& getVecDimValues() const { return m_VecDimValues; }
  std::vector<KRV_CDimValues>& getVecDimValuesNc() { return m_VecDimValues; }
  void setVecDimValues(const std::vector<KRV_CDimValues>& values) { m_VecDimValues = values; }
  int getNumberDim() const { return static_cast<int>(m_VecDimValues.size()); }

  // The geometry part of the same extract; null unless this is the
  // dimension part of a KRV_CExtractAdds.
  const KRV_CExGeoAdds* getExGeoAdds() const;
  KRV_CExGeoAdds* getExGeoAddsNc();

  // The developed length (metres) of the bar the view draws: its legs
  // added, arcs counted along the arc. The three values are handed to the
  // leg measurement (bending roll, real and nominal diameter); legStep
  // rounds each leg, sumStep the sum. Neither reads this object's data.
  double calcSumLength(const KRV_CRcBMView* view, KRV_CNBEnums::ShapeForm code, double a, double b, double c,
                       const double* legStep, const double* sumStep) const;
  // The same for shape "33".
  double calcSumLength33(const KRV_CRcBMView* view, double a, double b, double c, const double* legStep,
                         const double* sumStep) const;

  // Transforms every offset as a vector.
  void transformBy(const AcGeMatrix3d& m);

  // ---- dimension texts of a bar view
  // Draws the text of every visible dimension: its length written along
  // its leg, centred on a point beside it. viewPoly is the bar view as
  // drawn (its normal is the text plane's), placePoly the polyline the
  // dimension points are taken on; scale in drawing units per metre; step
  // (metres, may be null) rounds the lengths; texts (may be null) gives
  // fixed texts per dimension; view is the bar view itself, or null. 1.
  int drawLinearDim(AcGiCommonDraw* draw, KRV_CNBEnums::ShapeForm code, const AcDbPolyline& viewPoly,
                    const AcDbPolyline& placePoly, const AcGiTextStyle& style, double& scale, double& angle,
                    int mirror, const std::vector<AcGePoint3d>& points3d, KRV_CNBEnums::ExtractDisplay display,
                    double realDiameter, double diameter, double hookRollDiameter, double scaleFactor,
                    KRV_CNBEnums::Units& unit, const double* step, const CStringArray* texts,
                    const AcDbPolyline* view) const;
  // Dimension `dim`: 1 with the text's insertion point, its centre, its
  // direction and its text (the fixed text passed in, else the formatted
  // length); 0 when the dimension shows nothing. flipNormal: the plane is
  // seen from its back.
  int calcInsertPoint(int dim, int isLast, const KRV_CNBEnums::ShapeForm& code, const double& scale,
                      const double& angle, AcGePoint3d& insertPoint, AcGePoint3d& textPoint, AcGeVector3d& direction,
                      const AcDbPolyline& viewPoly, const AcDbPolyline& placePoly, const AcGiTextStyle& style,
                      CString& text, int mirror, double realDiameter, double diameter, double hookRollDiameter,
                      AcGiCommonDraw* draw, const std::vector<AcGePoint3d>& points3d,
                      KRV_CNBEnums::ExtractDisplay display, double scaleFactor, KRV_CNBEnums::Units& unit,
                      const double* step, const AcDbPolyline* view, int flipNormal) const;
  // Draws the radial dimension entities of m_DimIds; ids whose entity no
  // longer opens are dropped from the list for good.
  void drawRadialDim(AcGiCommonDraw* draw) const;

  // version: that of the enclosing record. The writers write at most 32767
  // values and 32767 ids, the most the record's counts hold.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, const long& version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, const long& version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

  std::vector<KRV_CDimValues> m_VecDimValues;  // one per dimensioned leg, in leg order
  // Pruned by drawRadialDim, a const call.
  mutable AcArray<AcDbObjectId> m_DimIds;
  unsigned char m_ReservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_Reserved{&m_ReservedByte};
};
