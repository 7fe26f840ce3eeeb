#pragma once
// What the area object and the linear object share: a curve entity that
// wraps a lightweight polyline it owns, answers the curve and most entity
// operations through it, keeps its properties in step, carries a visibility
// filter of names and files both inside its record. Each of the two classes
// files the shared record under its own subclass name and end marker.
#include "KRV_CRoreraRiduObjectCache.h"
#include "roreraridu_export.h"

#include "db/dbcurve.h"
#include "db/dbpline.h"
#include "win/cstring.h"

#include <set>
#include <vector>

class AcRxClass;

class RORERARIDU_EXPORT KRV_CPolyCurve : public AcDbCurve {
public:
  // How a derived class files the shared record.
  struct Record {
    const wchar_t* subclass;
    Adesk::Int32 endMarker;
    const char* source;
    // A name count equal to the end marker marks the earlier layout that
    // ends right after the outline.
    bool earlierLayout;
  };

  ~KRV_CPolyCurve() override;

  // Copies the geometry into the wrapped polyline, gives it this object's
  // properties and tells derived classes (borderChanged).
  void setPolyline(const AcDbPolyline& polyline);
  const AcDbPolyline& polyline() const { return m_polyline; }
  virtual void setPropertiesToSubobjects();
  // Excluding: visible for every name not listed; otherwise only for listed ones.
  virtual bool isVisibleFor(CString name) const;
  void setVisibilityFilter(const std::set<CString>& names, bool excludeNames);
  const std::set<CString>& listNames() const { return m_listNames; }
  bool excludeNames() const { return m_excludeNames; }

  // The setters apply to the object and, with the sub-entity flag and
  // success, to the wrapped polyline as well.
  Acad::ErrorStatus setColor(const AcCmColor& color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setColorIndex(Adesk::UInt16 color, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(AcDbObjectId id, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetype(const ACHAR* name, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLinetypeScale(double scale, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLineWeight(AcDb::LineWeight weight, Adesk::Boolean doSubents = true) override;
  Acad::ErrorStatus setLayer(const ACHAR* name, Adesk::Boolean doSubents = true);
  Acad::ErrorStatus setLayer(AcDbObjectId id, Adesk::Boolean doSubents = true);

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  void subList() const override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker marker, const AcGePoint3d& pick,
                                      const AcGePoint3d& last, const AcGeMatrix3d& view, AcGePoint3dArray& points,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entities) const override;
  using AcDbEntity::subGetGripPoints;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& modes, AcDbIntArray& ids) const override;
  using AcDbEntity::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisMarker, Adesk::GsMarker otherMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect type, const AcGePlane& plane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisMarker,
                                     Adesk::GsMarker otherMarker) const override;

  Adesk::Boolean isClosed() const override;
  Adesk::Boolean isPeriodic() const override;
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
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getFirstDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(const AcGePoint3d& point, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& given, const AcGeVector3d& direction, AcGePoint3d& onCurve,
                                      Adesk::Boolean extend = false) const override;
  // A projection or split piece becomes an object of this object's own kind.
  Acad::ErrorStatus getOrthoProjectedCurve(const AcGePlane& plane, AcDbCurve*& projected) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& direction,
                                      AcDbCurve*& projected) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& pieces) const override;
  Acad::ErrorStatus getSplitCurves(const AcGePoint3dArray& points, AcDbVoidPtrArray& pieces) const override;

protected:
  KRV_CPolyCurve() = default;
  explicit KRV_CPolyCurve(const AcDbPolyline& polyline);
  // Drawing objects of the host are not copied by value.
  KRV_CPolyCurve(const KRV_CPolyCurve&) = delete;
  KRV_CPolyCurve& operator=(const KRV_CPolyCurve&) = delete;

  // A new object of the same kind from a piece of geometry; the caller owns it.
  virtual KRV_CPolyCurve* makeNewCurve(const AcDbPolyline& polyline) const = 0;
  // Called after every successful change of the outline.
  virtual void borderChanged() {}

  Acad::ErrorStatus dwgInRecord(AcDbDwgFiler* filer, const Record& record);
  Acad::ErrorStatus dwgOutRecord(AcDbDwgFiler* filer, const Record& record) const;
  Acad::ErrorStatus dxfInRecord(AcDbDxfFiler* filer, const Record& record);
  Acad::ErrorStatus dxfOutRecord(AcDbDxfFiler* filer, const Record& record) const;

  // The object-list lookup through a class's cache.
  static std::vector<AcDbObjectId> getObjects(AcRxClass* cls, const CString& listName,
                                              KRV_CRoreraRiduObjectCache& cache, unsigned long& number,
                                              AcDbDatabase* db);

  AcDbPolyline m_polyline;
  std::set<CString> m_listNames;
  bool m_excludeNames = true;

private:
  Acad::ErrorStatus takePieces(AcDbVoidPtrArray& curves, AcDbVoidPtrArray& pieces, bool straightenLast) const;
  Acad::ErrorStatus takeProjection(Acad::ErrorStatus es, AcDbCurve* curve, AcDbCurve*& projected) const;
};
