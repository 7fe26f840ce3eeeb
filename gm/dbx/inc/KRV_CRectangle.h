/*
 * Declares a polyline entity with rectangle operations and the abstract interface through which
 * another application can supply and move its grips. The entity adds no data member, so its state
 * is what the polyline base holds, and whether it counts as a rectangle is worked out from the
 * current vertex count rather than stored. Grips are handed out by one override and come back to
 * another with the user's offset. Shared state is static: one bridge pointer, and a set of
 * rectangle pointers kept through KRV_CDocData.
 */
#pragma once
// The parametric rectangle: a closed lightweight polyline of four vertices
// that its own setters and edits keep rectangular. It files exactly the
// polyline's record. An object that gained vertices through generic polyline
// editing is handled as a plain polyline and collected when drawn.
#include "tekoral_export.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbpline.h"
#include "ge/gepnt2d.h"
#include "rx/rxboiler.h"

#include <set>

class KRV_CRectangle;

// The bridge a companion application installs to take over the grips.
class TEKORAL_EXPORT KRV_CRectangle2ARX {
public:
  virtual ~KRV_CRectangle2ARX() = default;
  // The rectangle is const here: a bridge reports grips by appending to the array and leaves the
  // geometry to moveGripPointsAt.
  virtual Acad::ErrorStatus getGripPoints(const KRV_CRectangle* rect, AcDbGripDataPtrArray& grips,
                                          double curViewUnitSize, int gripSize, const AcGeVector3d& curViewDir,
                                          int bitflags) = 0;
  // Receives both indices and per-grip application data, so a bridge can recognise a moved grip by
  // position or by what it attached to it.
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CRectangle* rect, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset, int bitflags,
                                             const AcDbVoidPtrArray& gripAppData) = 0;
};

class TEKORAL_EXPORT KRV_CRectangle : public AcDbPolyline {
public:
  // Declares the runtime class functions such as desc, cast and rxInit. The module's class table
  // calls rxInit at load and deletes the class at unload, so the host knows the type only between
  // the two.
  ACRX_DECLARE_MEMBERS(KRV_CRectangle);

  KRV_CRectangle();
  KRV_CRectangle(const AcGePoint2d& p0, const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3,
                 int ucs);
  KRV_CRectangle(const KRV_CRectangle& other);
  KRV_CRectangle& operator=(const KRV_CRectangle& other);
  ~KRV_CRectangle() override;

  // Setters: 1 done, 0 nothing changed (the lines did not meet). With ucs
  // non-zero the points are in the working drawing's current UCS.
  int set2p(const AcGePoint2d& a, const AcGePoint2d& b, int ucs);
  int set3p(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, int ucs);
  int set3pDir(const AcGePoint2d& p1, const AcGePoint2d& p2, const AcGePoint2d& p3, int ucs, int startCorner);
  int setBase(const AcGePoint2d& mid, const AcGePoint2d& end, const AcGePoint2d& widthPoint, int ucs);
  int setBaseDir(const AcGePoint2d& mid, const AcGePoint2d& dirPoint, const AcGePoint2d& corner, int ucs);
  int setCenter(const AcGePoint2d& centre, const AcGePoint2d& endMid, const AcGePoint2d& widthPoint, int ucs);
  int setCenterDir(const AcGePoint2d& centre, const AcGePoint2d& dirPoint, const AcGePoint2d& corner, int ucs);
  int setAngle(double degrees);
  int setLength(double length);
  int setWidth(double width);
  // Takes a 3D point and has no ucs argument, unlike the 2D point setters above.
  int setMiddlePoint(const AcGePoint3d& point);

  double getAngle() const;
  int getCenterPoint2d(AcGePoint2d& centre) const;
  int getCenterPoint3d(AcGePoint3d& centre) const;
  int getEdgePoints3d(AcGePoint3dArray& points) const;

  static KRV_CRectangle2ARX* getProtExt();
  static void setProtExt(KRV_CRectangle2ARX* bridge);

  // The working drawing's rectangles met while drawing with more than four vertices.
  static void addCollected4Explode(const KRV_CRectangle* rect);
  static void clearCollected4Explode();
  static const std::set<const KRV_CRectangle*>& getCollected4Explode();
  // The set holds bare addresses: it neither owns the rectangles nor keeps them alive, so an entry
  // may be dereferenced only while its object exists. A rectangle redrawn many times still has one
  // entry.
  static KRV_CDocData<std::set<const KRV_CRectangle*>> ms_Collected4Explode;

  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;

  // Reading has to take items in the order dwgOutFields writes them, because a DWG record carries
  // no field names. An extra item on one side alone would shift everything read after it.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  using AcDbPolyline::subGetGripPoints;
  using AcDbPolyline::subMoveGripPointsAt;
  // An override hides the base overloads of the same name; the using-declarations above keep the
  // index-based grip forms callable on this class.
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  // The indices count into the array filled by subGetStretchPoints, so a change to the order of
  // the points there must be matched here.
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  using AcDbPolyline::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  // By the host's drawing protocol, a true result means the drawing is complete, and a false one
  // asks for subViewportDraw in each viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;

private:
  int create(const AcGePoint2d& q0, const AcGePoint2d& q1, const AcGePoint2d& q2, const AcGePoint2d& q3, int ucs);
  // The first four vertices in own coordinates (origin where a read fails).
  void corners(AcGePoint2d v[4]) const;
  void worldCorners(AcGePoint3d w[4]) const;
  AcGePoint2d toOwn(const AcGePoint3d& world) const;
  // Takes the base type, so the source can be any lightweight polyline, not just another
  // rectangle.
  void copyPolyline(const AcDbPolyline& other);
  // Only an upper limit is tested: 4 vertices give true and 5 give false, but 0 to 3 also give
  // true. Code behind this test must not assume four readable vertices; with two, corners() leaves
  // the origin in v[2] and v[3].
  bool rectangleMode() const { return numVerts() <= 4; }
  void moveEdge(int edge, const AcGeVector3d& offset, int selector);

  static KRV_CRectangle2ARX* ms_pProtExt;
};
