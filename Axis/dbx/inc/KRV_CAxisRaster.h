#pragma once
// The axis grid: two families of axes (along, index 0, and cross, index 1)
// in a cartesian or radial arrangement, with the spacing records, summary
// lengths, lap lengths and cross-family settings the editing application
// keeps in it. Its own axis part is the grid's reference line, not drawn.
#include "KRV_CAxis.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

// A run of nr spacings of dist each (drawing units; radians for the along
// family of a radial grid).
struct KRV_CDistNr {
  Adesk::Int32 nr = 0;
  double dist = 0.0;
};

class KRVIAXIS_EXPORT KRV_CAxisRaster : public KRV_CAxis {
public:
  ACRX_DECLARE_MEMBERS(KRV_CAxisRaster);

  // Both are stored as the record holds them: a grid type other than 0 is
  // radial, whatever its value, and a corner number outside the four is kept
  // for the editing application.
  enum RasterType : Adesk::Int32 { kCartesian = 0, kRadial = 1 };
  enum InsertCorner : Adesk::Int32 { kCorner0 = 0, kCorner1 = 1, kCorner2 = 2, kCorner3 = 3 };

  explicit KRV_CAxisRaster(const AcGePoint3d& start = AcGePoint3d(0, 0, 0),
                           const AcGePoint3d& end = AcGePoint3d(1, 0, 0));
  ~KRV_CAxisRaster() override;

  const std::vector<KRV_CAxis*>& vecAxis(int i) const { return m_axes[i]; }
  std::vector<KRV_CAxis*>& vecAxisNc(int i);
  // Whether the axis is one of the along family (vecAxis(0)), found in an
  // index of that family rather than by a search: each member asks while
  // the grid is drawn and saved.
  bool holdsAlong(const KRV_CAxis* axis) const;
  const std::vector<KRV_CDistNr>& axisArray(int i) const { return m_records[i]; }
  std::vector<KRV_CDistNr>& axisArrayNc(int i);
  const KRV_CDistNr& distNr(int i, size_t k) const { return m_records[i][k]; }
  RasterType rasterType() const { return m_rasterType; }
  InsertCorner insertCorner() const { return m_insertCorner; }
  int create(int i) const { return m_create[i]; }
  int captionCross(int i) const { return m_captionCross[i]; }
  double lapLength(int i, int k) const { return m_lapLength[i][k]; }
  double summaryLen(int i) const { return m_summaryLen[i]; }
  double dTHmmCross() const { return m_dTHmmCross; }
  Adesk::UInt16 textColorIndexCross() const { return m_textColorIndexCross; }
  Adesk::UInt16 axisColorIndexCross() const { return m_axisColorIndexCross; }
  const CString& posNumberCross() const { return m_posNumberCross; }

  void setCaptionCross(int i, int value);
  void setDTHmmCross(double value);
  void setLapLength(int i, int k, double value);
  void setTextColorIndexCross(Adesk::UInt16 value);
  void setRasterType(RasterType value);
  void setInsertCorner(InsertCorner value);
  void setCreate(int i, int value);
  void setSummaryLen(int i, double value);
  void setPosNumberCross(const CString& value);
  void setAxisColorIndexAlong(Adesk::UInt16 colour);
  void setAxisColorIndexCross(Adesk::UInt16 colour);

  // The angle of the reference line about the normal, in [0, 2pi).
  double angle() const;
  // Turns the grid about its start point to angle a.
  Acad::ErrorStatus setAngle(double a);
  // Moves the grid so that it starts at p.
  Acad::ErrorStatus setStartPoint(const AcGePoint3d& p);
  double calcSummaryLength(int i) const;
  double getSummaryAngle(int flag) const;
  void check() const {}

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  void commonDraw(AcGiCommonDraw* draw) override;
  void saveAs(AcGiWorldDraw* worldDraw, AcDb::SaveType saveType) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  void subList() const override;
  Acad::ErrorStatus subGetClassID(CLSID* classId) const override;
  using KRV_CAxis::getClosestPointTo;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  // Deletes the axes of family i.
  void clearFamily(int i);
  Acad::ErrorStatus dwgInRaster(AcDbDwgFiler* filer);
  Acad::ErrorStatus dwgOutRaster(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInRaster(AcDbDxfFiler* filer);
  Acad::ErrorStatus dxfOutRaster(AcDbDxfFiler* filer) const;

  std::vector<KRV_CAxis*> m_axes[2];
  // The along family's members, as they were when the index was made with
  // that many; made again when the count differs or after vecAxisNc.
  mutable std::unordered_set<const KRV_CAxis*> m_alongIndex;
  mutable std::size_t m_alongIndexed = kNotIndexed;
  static constexpr std::size_t kNotIndexed = static_cast<std::size_t>(-1);
  RasterType m_rasterType = kCartesian;
  InsertCorner m_insertCorner = kCorner2;
  double m_dTHmmCross = 5.0;
  Adesk::UInt16 m_textColorIndexCross = 256;
  Adesk::UInt16 m_axisColorIndexCross = 256;
  int m_captionCross[2] = {1, 0};
  int m_create[2] = {1, 1};
  CString m_posNumberCross = L"1";
  double m_lapLength[2][2] = {{1.0, 1.0}, {1.0, 1.0}};
  double m_summaryLen[2] = {0.0, 0.0};
  std::vector<KRV_CDistNr> m_records[2];
};
