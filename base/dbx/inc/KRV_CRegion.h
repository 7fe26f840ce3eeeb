#pragma once
// Regions of a drawing: closed lightweight polylines that carry a label in
// their upper right corner. A region can be a rectangle in its own plane,
// whose edges the stretch operation moves one by one. Interactive edits
// (erase, explode, move, grips) go to the region bridge a companion
// application installs; without it a region refuses or ignores them.
#include "krvibase_export.h"

#include "KRV_CProtExt.h"

#include "acarray.h"
#include "db/dbpline.h"
#include "filer/resbuf.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

class AcDbExtents;
class AcGiGeometry;

class KRVIBASE_EXPORT KRV_CRegion : public AcDbPolyline {
public:
  ACRX_DECLARE_MEMBERS(KRV_CRegion);

  static constexpr Adesk::UInt16 kCurrentVersion = 2;

  KRV_CRegion();
  ~KRV_CRegion() override;

  // Appends the points as vertices and closes the polyline; with ucs the
  // region is then transformed by the current UCS. Not a rectangle. 1.
  int setPoly(const AcArray<AcGePoint2d>& points, int ucs);
  // The axis-parallel rectangle of two corners, for a region without
  // vertices. 1.
  int setRect(const AcGePoint2d& first, const AcGePoint2d& second, int ucs);
  // The rectangle from a corner p1, the direction p1 - p2 and the opposite
  // corner p3 (plane coordinates); 0 when a construction line does not meet.
  int set3pDir(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, int ucs);

  int isRectangle() const { return m_rectangle; }
  void setRectFlag(int flag) { m_rectangle = flag; }
  CString getText() const { return m_text; }
  void setText(const CString& text) { m_text = text; }
  double getTextHeight() const { return m_textHeight; }
  // Puts the label back to its default place for that height.
  void setTextHeight(double height);
  double getTextWidth() const { return m_textWidth; }
  void setTextWidth(double width) { m_textWidth = width; }
  AcGePoint3d getTextPt() const { return m_textPt; }
  void setTextPt(AcGePoint3d point) { m_textPt = point; }

  // The label is tied to the maximum corner of the extents by the offset.
  void calcTextPt();
  AcGePoint3d calcTextPt2() const;
  void setPtOffset();
  // Keeps the text point where it was before the extents changed.
  void setPtOffset(AcDbExtents& before);
  // The default label place: the label's box ends in the upper right corner.
  int getTextInsertPoint3d(AcGePoint3d& point) const;
  void boundingBox(AcGePoint3d& minPoint, AcGePoint3d& maxPoint) const;
  // The edge midpoints of a rectangle (world coordinates); empty otherwise.
  int getEdgePoints3d(AcArray<AcGePoint3d>& points) const;
  int getMovePoint3d(AcGePoint3d& point) const;
  // 1 inside (the boundary included), 0 outside, -1 outside a database.
  short isPointInside(AcGePoint3d& point) const;

  static KRV_CRegion2ARX* getProtExt();
  static void setProtExt(KRV_CRegion2ARX* bridge);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  // After a change the multiplier and secondary-scale look-ups read the
  // region again.
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType) override;
  void subList() const override;
  using AcDbPolyline::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using AcDbPolyline::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  using AcDbPolyline::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  using AcDbPolyline::subIntersectWith;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  // The polyline's own transformation, past the region bridge.
  virtual Acad::ErrorStatus transformby(const AcGeMatrix3d& xform);

protected:
  // The label drawn on a geometry with the "Standard" style.
  void drawLabel(AcGiGeometry& geometry);
  // Takes the properties, plane and vertices of the polyline and closes.
  void copyPolyline(const AcDbPolyline* source);
  // After a DWG record was read: appends the region's id to the list of the
  // working database unless it is there, the region is of another
  // database or outside one, or its value is 0.
  void enterInto(AcArray<AcDbObjectId>& list, bool hasValue) const;

private:
  void createRectangle(const AcGePoint2d& p0, const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                       int ucs);
  // A vertex of bulge 0, the constant width and identifier 0.
  void addVertex(unsigned int index, const AcGePoint2d& point);
  void transformByUcs();
  Acad::ErrorStatus readDwg(AcDbDwgFiler* filer);
  Acad::ErrorStatus readDxf(AcDbDxfFiler* filer);
  Acad::ErrorStatus stretchRectangle(const AcDbIntArray& indices, const AcGeVector3d& offset);
  void stretchEdge(int edge, const AcGeVector3d& offset);
  void drawProxy(AcGiWorldDraw* worldDraw);

  int m_rectangle;
  CString m_text;
  AcGePoint3d m_textPt;
  double m_textWidth;
  double m_textHeight;
  double m_textOffset[3];

  static KRV_CRegion2ARX* ms_pProtExt;
};

namespace krv {
namespace base {
// Source name of the region checks.
constexpr const char* kSrcSsc = "base/dbx/src/krv_ssc";

// Reads the next DXF group, which must have that code; otherwise pushes it
// back, sets filer error 50 with the expected code and answers false.
bool readDxfGroup(AcDbDxfFiler* filer, int code, resbuf& group);
}  // namespace base
}  // namespace krv
