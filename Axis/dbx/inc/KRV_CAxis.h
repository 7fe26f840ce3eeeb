#pragma once
// The axis: a straight or arc-shaped construction axis with its label shown
// in a symbol circle at its start, its end or both. A free axis stands in
// the drawing; a member axis belongs to an axis grid and takes most of its
// display properties from it.
#include "krviaxis_export.h"

#include "KRV_CMDIDataManager.h"

#include "db/dbcurve.h"
#include "db/dbid.h"
#include "ge/gearc3d.h"
#include "ge/gelnsg3d.h"
#include "ge/gemat3d.h"
#include "ge/gepnt2d.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

class AcDbMText;
class AcGiCommonDraw;
class AcGiViewportDraw;
class KRV_CAxisRaster;
class KRV_CAxisRightClick;

class KRVIAXIS_EXPORT KRV_CAxis : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(KRV_CAxis);

  // A type as filed: any value but kArc is a straight axis, and the value a
  // record holds is kept and written back as read.
  enum AxisType : int { kStraight = 0, kArc = 1 };

  // The current record version of both filers.
  static constexpr Adesk::UInt16 kCurrentVersion = 102;
  static constexpr Adesk::UInt32 kEndMarker = 0x123ABC12;

  explicit KRV_CAxis(const AcGePoint3d& start = AcGePoint3d(0, 0, 0), const AcGePoint3d& end = AcGePoint3d(1, 0, 0));
  KRV_CAxis(const AcGePoint3d& centre, double radius, double startAng, double endAng, const AcGeVector3d& normal);
  ~KRV_CAxis() override;
  KRV_CAxis(const KRV_CAxis&) = delete;
  KRV_CAxis& operator=(const KRV_CAxis&) = delete;

  // ---- accessors (the grid rules: see the members below) -----------------
  AxisType axisType() const { return m_axisType; }
  double dTHmm() const { return m_dTHmm; }
  const CString& posNumber() const;
  double radius() const;
  double startAng() const;
  double endAng() const;
  AcGePoint3d centerPoint() const;
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;
  // The grid's for a member axis.
  AcGeVector3d normal() const;
  AcDbObjectId linetypeId() const;
  // The outermost grid's for a member axis.
  int angleZero() const;
  int bCircleSize() const;
  Adesk::UInt16 symbolType() const;
  const AcDbObjectId& textStyleId() const;
  ACHAR* linetype() const;
  int bExplTurnText() const;
  // A member of the along family takes the grid's captions, a cross axis
  // the grid's cross captions.
  int captionStart() const;
  int captionEnd() const;
  Adesk::UInt16 textColorIndex() const;
  int isAlong() const;
  // The stored normal, whatever the grid says.
  const AcGeVector3d& storedNormal() const { return m_normal; }

  KRV_CAxisRaster* getAxisRaster() const { return m_pAxisRaster; }
  void setAxisRaster(KRV_CAxisRaster* raster) { m_pAxisRaster = raster; }

  // The grid's setter first for a member axis (its status is answered).
  Acad::ErrorStatus setAngleZero(int value);
  Acad::ErrorStatus setbCircleSize(int value);
  Acad::ErrorStatus setSymbolType(Adesk::UInt16 value);
  Acad::ErrorStatus setDTHmm(double value);
  Acad::ErrorStatus setTextStyleId(const AcDbObjectId& id);
  // A z of -1 is stored as +1.
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  Acad::ErrorStatus setCaptionStart(int value);
  Acad::ErrorStatus setCaptionEnd(int value);
  Acad::ErrorStatus setTextColorIndex(Adesk::UInt16 value);
  Acad::ErrorStatus setbExplTurnText(int value);
  Acad::ErrorStatus setLinetype(const ACHAR* name, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId id, Adesk::Boolean doSubents = true) override;
  // Own fields only.
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& point);
  Acad::ErrorStatus setEndPoint(const AcGePoint3d& point);
  Acad::ErrorStatus setCenterPoint(const AcGePoint3d& point);
  Acad::ErrorStatus setRadius(double radius);
  Acad::ErrorStatus setStartAng(double angle);
  Acad::ErrorStatus setEndAng(double angle);
  Acad::ErrorStatus setPosNumber(const CString& label);

  // Gives the target this axis's display settings (offset and split curves).
  Acad::ErrorStatus copyProps(KRV_CAxis& target) const;

  // ---- per-drawing values of the working drawing --------------------------
  static const CString& lastLabel(int i);
  static CString& lastLabelNc(int i);
  static void setLastLabel(int i, const CString& label);

  // The companion application's editing interface, null unless installed.
  static KRV_CAxisRightClick* ms_protExt;

  // ---- filing ---------------------------------------------------------------
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // A text style link that names no text style of the drawing (a record of
  // another class, or none) is an error; the fix links the drawing's
  // current text style.
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;

  // ---- drawing --------------------------------------------------------------
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  void saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType) override;
  // Drawing units per millimetre on paper for the draw context.
  double getmmScale(AcGiCommonDraw* draw, int unused = 0) const;
  // The symbol radius for the mm scale s, measured with the text style.
  double getCircleRadius(double s) const;
  AcGePoint3d symbCenterPt(const AcGeLineSeg3d& segment, double r, int atStart) const;
  AcGePoint3d symbCenterPt(const AcGeCircArc3d& arc, double r, int atStart) const;
  void getTextVectors(AcGeVector3d& dir, AcGeVector3d& across) const;
  void getTextVectors(AcGeCircArc3d& arc, AcGeVector3d& tangentStart, AcGeVector3d& radialStart,
                      AcGeVector3d& tangentEnd, AcGeVector3d& radialEnd) const;
  void getTextAngleZeroVectors(const AcGiViewportDraw* draw, AcGeVector3d& x, AcGeVector3d& y,
                               int& viewportKnown) const;
  void krv_turnText(AcGePoint3d& unusedPoint, AcGePoint3d& b, AcGeVector3d& normal, AcGeVector3d& dir,
                    AcGeVector3d& along, AcGeVector3d& across, const AcGePoint2d& unused2d, const int& unusedInt,
                    const AcGiCommonDraw* draw);
  void calcArcPoints(AcGePoint3d& start, AcGePoint3d& end, AcGePoint3d& mid) const;

  // ---- clipping at viewport borders -----------------------------------------
  void cutAxisLineWithViewPort(const AcGiViewportDraw* draw, const AcGePoint2d& ll, const AcGePoint2d& ur,
                               const AcGeMatrix3d& w2e, const AcGeLineSeg3d border[4], double r,
                               AcGeLineSeg3d& segment) const;
  void cutAxisArcWithViewPort(const AcGiViewportDraw* draw, const AcGePoint2d& ll, const AcGePoint2d& ur,
                              const AcGeMatrix3d& w2e, const AcGeLineSeg3d border[4], double r,
                              AcGeCircArc3d& arc) const;
  int krv_interceptPoints(AcGePoint2d p, AcGePoint3d a, AcGePoint3d& b, AcGePoint3d c, AcGePoint3d d,
                          AcGePoint3d& result, AcGeMatrix3d m, AcGePoint3dArray& points) const;
  double krv_lengthAxis(AcGePoint3d p1, AcGePoint3d p2, const int& flag1, const int& flag2) const;
  void krv_newStartPoint(AcGePoint3dArray points, AcGePoint3d& point, int& flag) const;

  // ---- the curve --------------------------------------------------------------
  Adesk::Boolean isClosed() const override;
  Adesk::Boolean isPeriodic() const override;
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getStartParam(double& param) const override;
  Acad::ErrorStatus getEndParam(double& param) const override;
  Acad::ErrorStatus getStartPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getEndPoint(AcGePoint3d& point) const override;
  Acad::ErrorStatus getPointAtParam(double param, AcGePoint3d& point) const override;
  Acad::ErrorStatus getParamAtPoint(const AcGePoint3d& point, double& param) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getParamAtDist(double dist, double& param) const override;
  Acad::ErrorStatus getDistAtPoint(const AcGePoint3d& point, double& dist) const override;
  Acad::ErrorStatus getPointAtDist(double dist, AcGePoint3d& point) const override;
  using AcDbCurve::getFirstDeriv;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  void getEcs(AcGeMatrix3d& ecs) const override;
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;

  // ---- editing and listing ----------------------------------------------------
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  using AcDbEntity::getStretchPoints;
  // The grip points (none for a grid).
  virtual Acad::ErrorStatus getStretchPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                             AcDbIntArray& geomIds) const;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // Moves one grip point; shared by the grip and stretch movers.
  Acad::ErrorStatus movePointAt(int index, const AcDbIntArray& indices, const AcGeVector3d& offset);
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  void subList() const override;

  // The drawing itself; the grid draws its member axes instead.
  virtual void commonDraw(AcGiCommonDraw* draw);

protected:
  // True for an object of the grid class or one derived from it.
  bool isRaster() const;
  // The outermost grid that owns this axis, or the axis itself.
  const KRV_CAxis* outermost() const;
  // The database whose setup sizes the axis: its grid's or its own.
  AcDbDatabase* setupDatabase() const;
  // The axis segment (straight) from the entity's points.
  AcGeLineSeg3d segment() const;
  // The axis arc with the normal given.
  AcGeCircArc3d arcWith(const AcGeVector3d& normal) const;

  static KRV_CDocData<CString> ms_LastLabel[2];

  AxisType m_axisType = kStraight;
  AcGePoint3d m_startPoint;
  AcGePoint3d m_endPoint;
  double m_radius = 0.0;
  double m_startAng = 0.0;
  double m_endAng = 0.0;
  AcGePoint3d m_centerPoint;
  CString m_posNumber;
  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  double m_dTHmm = 5.0;
  AcDbObjectId m_textStyleId;
  Adesk::UInt16 m_textColorIndex = 256;
  Adesk::UInt16 m_symbolType = 1;
  int m_angleZero = 0;
  int m_bCircleSize = 0;
  int m_captionStart = 1;
  int m_captionEnd = 0;
  KRV_CAxisRaster* m_pAxisRaster = nullptr;
  unsigned char m_reserved = 0;
  int m_bExplTurnText = 0;
  AcDbObjectId m_continuousLinetype;
  AcDbMText* m_pStartText = nullptr;

private:
  void lookUpDefaults();
  // Rebuilds the arc through s, m and e; the checks compare the rebuilt
  // arc's start and end with s and e.
  Acad::ErrorStatus reshapeArc(const AcGePoint3d& s, const AcGePoint3d& m, const AcGePoint3d& e, bool needStart,
                               bool needEnd);
  // The offset with its part along the axis normal taken out.
  AcGeVector3d inPlane(const AcGeVector3d& offset) const;
  // The drawing steps of commonDraw (axisdraw.cpp).
  void drawAxis(AcGiCommonDraw* draw);
  Acad::ErrorStatus dxfInAxisFields(AcDbDxfFiler* filer);
  void takeTextStyle();
  Acad::ErrorStatus dxfOutAxisFields(AcDbDxfFiler* filer) const;
};

// The working drawing's viewport switches: symbols of a constant size on
// screen, and axes cut at the viewport borders.
KRVIAXIS_EXPORT bool krv_getAxisVpAdjust();
KRVIAXIS_EXPORT void krv_setAxisVpAdjust(bool value);
KRVIAXIS_EXPORT bool krv_getAxisVpClip();
KRVIAXIS_EXPORT void krv_setAxisVpClip(bool value);
