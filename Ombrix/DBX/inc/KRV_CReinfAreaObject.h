#pragma once
// The reinforcement-area object: an outline in the drawing that asks for or
// carries additional steel in one layer. For each of the two directions of
// the carpet system (xsi and eta) it holds a required steel area, a bar
// diameter with a spacing or a bar diameter with a bar count, the anchorage
// and exclusive flags and the point and direction at which its arrow and
// its parameters are shown.
#include "KRV_CAreaObject.h"
#include "KRV_CMDIDataManager.h"
#include "KRV_CRoreraRiduObjectCache.h"
#include "ombrix_export.h"

#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <cstddef>
#include <utility>
#include <vector>

class AcDbExtents;
class AcDbMText;
class AcGeCompositeCurve2d;
class AcGePlane;
class AcGiCommonDraw;

class OMBRIX_EXPORT KRV_CReinfAreaObject : public KRV_CAreaObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CReinfAreaObject);

  // Which values of a direction count; filed as a 32-bit integer.
  enum ReinfTypes : Adesk::Int32 { kReqAs = 0, kDiamDist = 1, kDiamCount = 2 };

  // The reinforcement of one direction. None of its setters changes the
  // active flag.
  struct OMBRIX_EXPORT Direction {
    Direction() = default;
    Direction(const Direction&) = default;
    Direction& operator=(const Direction&) = default;
    ~Direction() { m_active = false; }

    bool active() const { return m_active; }
    void active(bool on) { m_active = on; }
    bool exclusive() const { return m_exclusive; }
    void exclusive(bool on) { m_exclusive = on; }
    bool includesAnchorage() const { return m_includesAnchorage; }
    void includesAnchorage(bool on) { m_includesAnchorage = on; }
    ReinfTypes type() const { return m_type; }

    void getReqAs(double& reqAs) const { reqAs = m_reqAs; }
    void getReqAsRaw(double& reqAs) const { reqAs = m_reqAs; }
    void getDiamDist(double& diameter, double& distance) const
    {
      diameter = m_diameter;
      distance = m_distance;
    }
    void getDiamDistRaw(double& diameter, double& distance) const { getDiamDist(diameter, distance); }
    void getDiamCount(double& diameter, int& count) const
    {
      diameter = m_diameter;
      count = m_count;
    }
    void getDiamCountRaw(double& diameter, int& count) const { getDiamCount(diameter, count); }
    void setReqAs(double reqAs);
    void setDiamDist(double diameter, double distance);
    void setDiamCount(double diameter, int count);
    void setAllParameters(double reqAs, double diameter, double distance, int count, ReinfTypes type);
    void parameterDisplay(AcGePoint3d& point, AcGeVector3d& direction) const
    {
      point = m_displayPoint;
      direction = m_displayDirection;
    }
    void setParameterDisplay(const AcGePoint3d& point, const AcGeVector3d& direction)
    {
      m_displayPoint = point;
      m_displayDirection = direction;
    }
    // Moves the display point; the display direction stays.
    void transformBy(const AcGeMatrix3d& xform) { m_displayPoint.transformBy(xform); }
    // The text shown (with format codes) and the same text in plain
    // characters, which measures the mask behind it.
    std::pair<CString, CString> formatParameters() const;

    // Inside the object's record, read with the object's version.
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, int version);
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;
    Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, int version);

    bool m_active = false;
    ReinfTypes m_type = kReqAs;
    double m_reqAs = 0.0;
    double m_diameter = 8.0;
    double m_distance = 0.15;
    Adesk::Int32 m_count = 1;
    bool m_includesAnchorage = false;
    bool m_exclusive = false;
    AcGePoint3d m_displayPoint;
    AcGeVector3d m_displayDirection;
  };

  static const Adesk::Int32 ms_dUzurOvede;
  static KRV_CDocData<KRV_CRoreraRiduObjectCache> m_objCache;

  // The most lines of an exclusive area's hatch: at the finest spacing a
  // drawing has (about 0.21 m) they cover an area 3.5 km across; only an
  // outline point far out reaches it, and the lines are then drawn farther
  // apart.
  static constexpr std::size_t kMaxHatchLines = std::size_t{1} << 14;

  // Read from a drawing: display points and directions zero.
  KRV_CReinfAreaObject();
  // A new area: both display points in the middle of the outline's extents,
  // the xsi arrow along X, the eta arrow along Y.
  explicit KRV_CReinfAreaObject(const AcDbPolyline& outline);
  ~KRV_CReinfAreaObject() override;

  // The objects of the named list of db (the working drawing when null).
  static std::vector<AcDbObjectId> getAreas(const CString& listName, AcDbDatabase* db = nullptr);
  // The same; true when the list was collected anew since `sequence`, which
  // receives the cache's current number.
  static bool getChangeStatus(const CString& listName, std::vector<AcDbObjectId>& ids, unsigned long& sequence,
                              AcDbDatabase* db = nullptr);

  // The flag selects the direction: true xsi, false eta.
  bool upperLayer() const { return m_upperLayer; }
  bool isActive(bool xsi) const { return dir(xsi).m_active; }
  ReinfTypes getType(bool xsi) const { return dir(xsi).m_type; }
  void getReqAs(bool xsi, double& reqAs) const { reqAs = dir(xsi).m_reqAs; }
  // The diameter comes first.
  void getDistDiam(bool xsi, double& diameter, double& distance) const { dir(xsi).getDiamDist(diameter, distance); }
  void getDiamCount(bool xsi, double& diameter, int& count) const { dir(xsi).getDiamCount(diameter, count); }
  bool containsAnchorage(bool xsi) const { return dir(xsi).m_includesAnchorage; }
  bool isExclusive(bool xsi) const { return dir(xsi).m_exclusive; }
  const AcDbPolyline& getAreaPoly() const { return polyline(); }
  const Direction& direction(bool xsi) const { return dir(xsi); }

  // Both directions become required steel areas and active.
  void setReqAs(bool upper, double reqAsXsi, double reqAsEta);
  // The selected direction only; it becomes active.
  void setDistDiam(bool upper, bool xsi, double diameter, double distance);
  void setDiamCount(bool upper, bool xsi, double diameter, int count);
  // Without write access asserted.
  void setActive(bool xsi, bool active);
  void setFlags(bool xsi, bool active, bool anchorage, bool exclusive);
  // The arrow crosses the bars: bar x normal of the outline.
  void setBarDirection(bool xsi, const AcGeVector3d& bar);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus setOwnerId(AcDbObjectId owner) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  void saveAs(AcGiWorldDraw* wd, AcDb::SaveType type) override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  using KRV_CAreaObject::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  using KRV_CAreaObject::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  void setPropertiesToSubobjects() override;

  // Plane and matrix into its coordinates, the outline as a closed curve of
  // that plane, and the symbol size of the drawing.
  void prepareDrawParameters(AcGePlane& plane, AcGeMatrix3d& toPlane, AcGeCompositeCurve2d& curve,
                             double& size) const;

protected:
  KRV_CAreaObject* makeNewObj(const AcDbPolyline& outline) const override;
  void borderChanged() override {}

private:
  const Direction& dir(bool xsi) const { return xsi ? m_xsiDirection : m_etaDirection; }
  Direction& dir(bool xsi) { return xsi ? m_xsiDirection : m_etaDirection; }

  bool showMe(AcDbObjectId viewportId) const;
  static void limitToInside(AcGePoint3d& point, const AcDbExtents& extents);

  void commonDraw(AcGiCommonDraw* draw);
  void commonDrawValues(AcGiCommonDraw* draw, double scale);
  void commonDrawValuesForDir(AcGiCommonDraw* draw, const Direction& direction, const AcGePlane& plane,
                              const AcGeMatrix3d& toPlane, const AcGeCompositeCurve2d& curve, double size,
                              double scale);
  void commonDrawArrows(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& vector,
                        const AcGePlane& plane, const AcGeMatrix3d& toPlane, const AcGeCompositeCurve2d& curve,
                        double size);
  void calculateArrow(const AcGePoint3d& point, const AcGeVector3d& vector, const AcGePlane& plane,
                      const AcGeMatrix3d& toPlane, const AcGeCompositeCurve2d& curve, double size,
                      std::vector<std::vector<AcGePoint3d>>& polylines) const;
  void commonDrawHatchExclusive(AcGiCommonDraw* draw);
  void commonDrawText(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& vector, double scale,
                      const CString& shown, const CString& measured);
  // Sets the text up to show the values at the point; false when it cannot
  // be placed there (a point, direction or size no text takes): the text
  // then keeps what it held and is not to be drawn.
  bool formatText(AcDbMText* text, const AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& vector,
                  const AcDbObjectId& layer, double scale, const CString& shown, const CString& measured,
                  AcGePoint3d box[5]) const;
  void explodeOneDir(AcDbVoidPtrArray& entities, const AcGePoint3d& point, const AcGeVector3d& vector,
                     const AcGePlane& plane, const AcGeMatrix3d& toPlane, const AcGeCompositeCurve2d& curve,
                     double size, double scale, const CString& text) const;
  AcGePlane planeFromBoundary() const;
  void curveFromBoundary(AcGeCompositeCurve2d& curve) const;

  bool m_upperLayer = false;
  Direction m_xsiDirection;
  Direction m_etaDirection;
  // Whether the widened hatch spacing was told (not filed).
  bool m_hatchWidenedTold = false;
};
