#pragma once
// The cross-fall band: the cross falls of the left and the right side of a
// carriageway along the stations of an alignment, drawn over a zero line
// with a table of stations and values and a legend.
#include "KRV_CVGrad.h"

class KRV_CVQnb;

class TEKORALV_EXPORT KRV_CVQnbPoint {
public:
  KRV_CVQnbPoint(double crossFall, double station) : m_crossFall(crossFall), m_station(station) {}
  virtual ~KRV_CVQnbPoint() = default;

  double getCrossFall() { return m_crossFall; }
  void setCrossFall(double value) { m_crossFall = value; }
  double getStation() { return m_station; }
  void setStation(double station) { m_station = station; }

private:
  double m_crossFall;
  double m_station;
};

// The companion application's interface of the band.
class TEKORALV_EXPORT KRV_CVQnb2ARX {
public:
  virtual ~KRV_CVQnb2ARX() = default;
  virtual void list(const KRV_CVQnb* band) = 0;
  virtual void onErase(KRV_CVQnb* band, Adesk::Boolean erasing) = 0;
};

class TEKORALV_EXPORT KRV_CVQnb : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CVQnb);

  using PointMap = std::map<int, KRV_CVQnbPoint*>;

  KRV_CVQnb();
  ~KRV_CVQnb() override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  void saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  void subList() const override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;

  void commonDraw(AcGiCommonDraw* draw);
  int worldDrawQnbPl(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right, ABSZISSE_VALUE& extremes);
  void worldDrawAxes(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right, ABSZISSE_VALUE& extremes);
  void explodeQNBPls(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right,
                     ABSZISSE_VALUE& extremes) const;
  void explodeAxes(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& left, KRV_ORDINATE_MAP& right,
                   ABSZISSE_VALUE& extremes) const;

  double getStartStation() const;
  double getEndStation() const;
  double getTextSize() const;
  // The text size the records file: the size in paper millimetres a save
  // gives the style as it draws the band in model space, which is the text
  // size mm whichever viewport drew the band last.
  double filedTextSize() const { return m_textSizeMM; }

  static KRV_CVQnb2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_CVQnb2ARX* ext) { ms_pProtExt = ext; }

  CString getQnbName() const;
  void setQnbName(const CString& name);
  double getSuperelevation();
  void setSuperelevation(double value);
  AcDbObjectId getAssAxisId();
  void setAssAxisId(AcDbObjectId id);
  AcGePoint3d getStartPoint();
  void setStartPoint(AcGePoint3d point);
  double nmRelation() const { return m_nm; }
  void setNmRelation(double nm);
  PointMap& getPointMapLeft();
  PointMap& getPointMapRight();
  const AcGiTextStyle& getTextStyle() const { return m_textStyle; }
  double getTextSizeMM() const { return m_textSizeMM; }
  void setTextSizeMM(double size);
  void setBoolDIN(int din);
  int krviMachEnabled() { return 1; }

private:
  void deletePoints();
  double divisor() const { return m_nm > 0.0 ? m_nm : 1.0; }
  // The text size mm was read or set: the style's size no longer stands for it.
  void forgetDrawnTextSize();
  // The drawing points of one side with their ordinates; updates the extremes.
  std::vector<AcGePoint3d> sidePoints(const PointMap& side, bool left, KRV_ORDINATE_MAP& ordinates,
                                      ABSZISSE_VALUE& extremes) const;

  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  CString m_name;
  double m_superelevation = 1.0;
  AcDbSoftPointerId m_axisId;
  AcGePoint3d m_start;
  double m_nm = 1.0;
  PointMap m_left;
  PointMap m_right;
  AcGiTextStyle m_textStyle;
  double m_textSizeMM = 3.5;
  bool m_styleFromDraw = false;  // the style was sized by a viewport draw
  Adesk::Int32 m_din = 0;

  static KRV_CVQnb2ARX* ms_pProtExt;
};
