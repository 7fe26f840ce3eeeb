#pragma once
// The gradient band: the vertical profile of an alignment axis as a chain
// of profile points with their vertical curves, drawn at its start point
// over a band of station and height texts, with two sets of additional
// stations and the band's name.
#include "tekoralv_export.h"

#include "db/dbentity.h"
#include "ge/gepnt2d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "gi/gitextstyle.h"
#include "win/cstring.h"

#include <map>
#include <vector>

class AcGiCommonDraw;
class KRV_CVGrad;

// One station label of an alignment band.
struct TEKORALV_EXPORT ORDINATE_VALUE {
  CString stationText;
  AcGePoint3d point;
  double height = 0.0;
};
using KRV_ORDINATE_MAP = std::map<int, ORDINATE_VALUE>;

// The extremes of a drawn band: drawing y and the profile's values.
struct TEKORALV_EXPORT ABSZISSE_VALUE {
  double maxY = 0.0;
  double minY = 0.0;
  double maxValue = 0.0;
  double minValue = 0.0;
};

class TEKORALV_EXPORT KRV_CVGradPoint {
public:
  // The radius is kept as its absolute value, or undefined.
  KRV_CVGradPoint(double height, double station, double rootRadius);
  virtual ~KRV_CVGradPoint() = default;

  double getHeight() const { return m_height; }
  void setHeight(double height) { m_height = height; }
  double getStation() const { return m_station; }
  void setStation(double station) { m_station = station; }
  double getRootRadius() const { return m_radius; }
  void setRootRadius(double radius);
  double getInclinePrev() const { return m_inclinePrev; }
  void setInclinePrev(double incline) { m_inclinePrev = incline; }
  double getInclineFollow() const { return m_inclineFollow; }
  void setInclineFollow(double incline) { m_inclineFollow = incline; }
  const AcGeVector3d& getOffset() const { return m_offset; }
  void setOffset(AcGeVector3d offset) { m_offset = offset; }
  // 1 for a crest: the incline before is greater than the one after.
  int isItADome() const;

  // Vertical-curve quantities (metres): tangent length and signed rise.
  double getTangent() const;
  double getStich() const;
  // The radius signed: negative at a crest.
  double signedRadius() const;
  void getRoundingOffPoints(double superelevation, double nm, AcGePoint3d vertex, KRV_ORDINATE_MAP& ordinates,
                            AcGePoint3d& start, AcGePoint3d& end, AcGePoint2d& startStationHeight) const;
  void getDomeOrSagPoint(double superelevation, double nm, AcGePoint3d start, AcGePoint3d end, double station,
                         double height, KRV_ORDINATE_MAP& ordinates, AcGePoint3d& point,
                         AcGePoint2d& startStationHeight) const;
  void inclineText(AcGiCommonDraw* draw, AcGePoint3d vertex, KRV_CVGrad* band) const;
  void textBlock(AcGiCommonDraw* draw, AcGePoint3d vertex, KRV_CVGrad* band) const;
  void inclineTextExplode(AcDbVoidPtrArray& entities, AcGePoint3d vertex, const KRV_CVGrad* band) const;
  void textBlockExplode(AcDbVoidPtrArray& entities, AcGePoint3d vertex, const KRV_CVGrad* band) const;

private:
  double m_height;
  double m_station;
  double m_radius;
  double m_inclinePrev;
  double m_inclineFollow;
  AcGeVector3d m_offset;
};

// The companion application's interface of the band.
class TEKORALV_EXPORT KRV_CVGrad2ARX {
public:
  virtual ~KRV_CVGrad2ARX() = default;
  virtual Acad::ErrorStatus getGripPoints(KRV_CVGrad* band, AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                          AcDbIntArray& geomIds) = 0;
  virtual Acad::ErrorStatus moveGripPointsAt(KRV_CVGrad* band, const AcDbIntArray& indices,
                                             const AcGeVector3d& offset) = 0;
  virtual void list(const KRV_CVGrad* band) = 0;
  virtual void onDeepClone() = 0;
  virtual void onErase(KRV_CVGrad* band, Adesk::Boolean erasing) = 0;
  virtual void onDraw(KRV_CVGrad* band) = 0;
};

class TEKORALV_EXPORT KRV_CVGrad : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(KRV_CVGrad);

  using PointMap = std::map<int, KRV_CVGradPoint*>;

  KRV_CVGrad();
  ~KRV_CVGrad() override;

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

  // Drawing (the whole band, the profile, the band below it) and explode.
  void commonDraw(AcGiCommonDraw* draw);
  int worldDrawGradPl(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& ordinates, ABSZISSE_VALUE& extremes);
  void worldDrawAxes(AcGiCommonDraw* draw, KRV_ORDINATE_MAP& ordinates, ABSZISSE_VALUE& extremes);
  void explodeGradPl(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& ordinates, ABSZISSE_VALUE& extremes) const;
  void explodeAxes(AcDbVoidPtrArray& entities, KRV_ORDINATE_MAP& ordinates, ABSZISSE_VALUE& extremes) const;

  double getStartStation() const;
  double getStartHeight() const;
  double getEndStation() const;
  // The text style's current size in paper millimetres.
  double getTextSize() const;
  // The text size the records file: the size in paper millimetres a save
  // gives the style as it draws the band in model space, which is the text
  // size mm whichever viewport drew the band last.
  double filedTextSize() const { return m_textSizeMM; }

  static KRV_CVGrad2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_CVGrad2ARX* ext) { ms_pProtExt = ext; }

  AcGeVector3d getGradNormal() const { return m_normal; }
  CString getGradName() const;
  void setGradName(const CString& name);
  double getSuperelevation() const;
  void setSuperelevation(double value);
  int getShowRadius() const;
  void setShowRadius(int show);
  AcDbObjectId getAssAxisId() const;
  AcGePoint3d getStartPoint();
  void setStartPoint(AcGePoint3d point);
  double getNmRelation() const { return m_nm; }
  void setNmRelation(double nm);
  PointMap& getPointMap();
  const AcGiTextStyle& getTextStyle() const { return m_textStyle; }
  double getTextSizeMM() const { return m_textSizeMM; }
  void setTextSizeMM(double size);
  int getBClone() const { return m_clone; }
  void setBClone(int clone);
  void setBdrawAxisStations(bool draw);
  void setBdrawUserStations(bool draw);
  int krviMachEnabled() { return 1; }

  // The additional stations (filled by the companion application).
  KRV_ORDINATE_MAP& axisStations() { return m_axisStations; }
  KRV_ORDINATE_MAP& userStations() { return m_userStations; }
  bool drawAxisStations() const { return m_drawAxisStations; }
  bool drawUserStations() const { return m_drawUserStations; }
  void setAssAxisId(AcDbObjectId id);

  // Derives the inclines of all points from their neighbours.
  void deriveInclines();

private:
  void deletePoints();
  // The nm relation as a divisor: 0 or less counts as 1.
  double divisor() const { return m_nm > 0.0 ? m_nm : 1.0; }
  // The text size mm was read or set: the style's size no longer stands for it.
  void forgetDrawnTextSize();
  void drawAdditionalStations(AcGiCommonDraw* draw, const KRV_ORDINATE_MAP& stations, double datum, double heightRow,
                              std::vector<double>& positions, const AcGeVector3d& direction,
                              const KRV_ORDINATE_MAP& ordinates) const;

  AcGeVector3d m_normal = AcGeVector3d::kZAxis;
  CString m_name;
  double m_superelevation = 1.0;
  Adesk::Int32 m_showRadius = 1;
  AcDbSoftPointerId m_axisId;
  AcGePoint3d m_start;
  double m_nm = 1.0;
  PointMap m_points;
  AcGiTextStyle m_textStyle;
  double m_textSizeMM = 3.5;
  bool m_styleFromDraw = false;  // the style was sized by a viewport draw
  Adesk::Int32 m_clone = 0;
  KRV_ORDINATE_MAP m_axisStations;
  bool m_drawAxisStations = true;
  KRV_ORDINATE_MAP m_userStations;
  bool m_drawUserStations = true;
  unsigned char m_reserved = 0;

  static KRV_CVGrad2ARX* ms_pProtExt;
};
