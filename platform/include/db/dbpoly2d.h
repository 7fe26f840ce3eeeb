#pragma once
#include "db/dbcurve.h"
#include "db/dbobjiter.h"
#include "db/dbvertex.h"

#include <memory>
#include <vector>

class AcDbPolyline;

namespace plat::db {
class OwnedEntities;
// The list of entities an entity owns; null for an object that keeps none.
OwnedEntities* ownedListOf(AcDbObject* owner);
}

// A vertex of a 2D polyline: its position in the polyline's plane system
// (the z coordinate is not used: the polyline's elevation is), the bulge
// and widths of the segment that starts there, a curve-fit tangent and an
// identifier.
class AcDb2dVertex : public AcDbVertex {
public:
  ACRX_DECLARE_MEMBERS(AcDb2dVertex);

  AcDb2dVertex();
  AcDb2dVertex(const AcGePoint3d& position, double bulge = 0.0, double startWidth = 0.0, double endWidth = 0.0,
               double tangent = 0.0, Adesk::Int32 vertexIdentifier = 0);
  ~AcDb2dVertex() override;

  AcDb::Vertex2dType vertexType() const;
  AcGePoint3d position() const;
  Acad::ErrorStatus setPosition(const AcGePoint3d& position);
  double startWidth() const;
  Acad::ErrorStatus setStartWidth(double width);
  double endWidth() const;
  Acad::ErrorStatus setEndWidth(double width);
  double bulge() const;
  Acad::ErrorStatus setBulge(double bulge);
  Adesk::Boolean isTangentUsed() const;
  Acad::ErrorStatus useTangent();
  Acad::ErrorStatus ignoreTangent();
  double tangent() const;
  Acad::ErrorStatus setTangent(double tangent);
  Adesk::Int32 vertexIdentifier() const;
  Acad::ErrorStatus setVertexIdentifier(Adesk::Int32 id);

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  AcGePoint3d mPosition;
  double mBulge = 0.0;
  double mStartWidth = 0.0;
  double mEndWidth = 0.0;
  double mTangent = 0.0;
  bool mTangentUsed = false;
  Adesk::Int32 mId = 0;
};

// The older 2D polyline: vertices of its own (held while the polyline is
// outside a database, objects of its database reached through
// vertexIterator once it is in one), in the plane of its normal at its
// elevation. Its geometry is that of the lightweight polyline through the
// vertices; fit and spline types are kept as set, the curve runs through
// the vertices as given.
class AcDb2dPolyline : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDb2dPolyline);

  AcDb2dPolyline();
  // Vertices at the points (plane coordinates), each with the default
  // widths and the bulge and identifier of the same index when given.
  AcDb2dPolyline(AcDb::Poly2dType type, const AcGePoint3dArray& vertices, double elevation = 0.0,
                 Adesk::Boolean closed = Adesk::kFalse, double defStartWidth = 0.0, double defEndWidth = 0.0,
                 const AcGeDoubleArray* bulges = nullptr, const AcArray<Adesk::Int32>* vertexIdentifiers = nullptr);
  ~AcDb2dPolyline() override;

  AcDb::Poly2dType polyType() const;
  Acad::ErrorStatus setPolyType(AcDb::Poly2dType type);
  Acad::ErrorStatus makeClosed();
  Acad::ErrorStatus makeOpen();
  Acad::ErrorStatus setClosed(Adesk::Boolean closed);
  double defaultStartWidth() const;
  Acad::ErrorStatus setDefaultStartWidth(double width);
  double defaultEndWidth() const;
  Acad::ErrorStatus setDefaultEndWidth(double width);
  double thickness() const;
  Acad::ErrorStatus setThickness(double thickness);
  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  Adesk::Boolean isLinetypeGenerationOn() const;
  Acad::ErrorStatus setLinetypeGenerationOn();
  Acad::ErrorStatus setLinetypeGenerationOff();

  // Takes the vertex (not in a database, or in the polyline's database
  // without an owner).
  Acad::ErrorStatus appendVertex(AcDb2dVertex* vertex);
  Acad::ErrorStatus appendVertex(AcDbObjectId& vertexId, AcDb2dVertex* vertex);
  // A new iterator the caller deletes.
  AcDbObjectIterator* vertexIterator() const;
  // The vertex's position in world coordinates.
  AcGePoint3d vertexPosition(const AcDb2dVertex& vertex) const;

  Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  // Curve protocol: that of the lightweight polyline through the vertices;
  // the pieces of offsets and splits are 2D polylines, and so are
  // projections but those of arcs onto a tilted plane (splines).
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
  using AcDbCurve::getFirstDeriv;
  using AcDbCurve::getSecondDeriv;
  Acad::ErrorStatus getFirstDeriv(double param, AcGeVector3d& deriv) const override;
  Acad::ErrorStatus getSecondDeriv(double param, AcGeVector3d& deriv) const override;
  using AcDbCurve::getClosestPointTo;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = false) const override;
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                      AcDbCurve*& projectedCurve) const override;
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus reverseCurve() override;

  // Entity protocol.
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  void getEcs(AcGeMatrix3d& retVal) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  using AcDbEntity::subGetGripPoints;
  using AcDbEntity::subMoveGripPointsAt;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

private:
  friend class AcDb2dVertex;
  // A vertex read from DXF that names this polyline as its owner joins
  // the list of vertices.
  void takeReadVertex(AcDbObjectId vertexId);
  // The lightweight polyline of the same shape (live vertices only).
  std::unique_ptr<AcDbPolyline> flat() const;
  // Takes vertex data back from a lightweight polyline of as many vertices.
  Acad::ErrorStatus takeVertices(const AcDbPolyline& shape);
  AcDb2dPolyline* fromFlat(const AcDbPolyline& shape) const;

  AcDb::Poly2dType mType = AcDb::k2dSimplePoly;
  bool mClosed = false;
  bool mPlinegen = false;
  double mDefaultStartWidth = 0.0;
  double mDefaultEndWidth = 0.0;
  double mThickness = 0.0;
  double mElevation = 0.0;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  friend plat::db::OwnedEntities* plat::db::ownedListOf(AcDbObject*);
  std::unique_ptr<plat::db::OwnedEntities> mVertices;
};
