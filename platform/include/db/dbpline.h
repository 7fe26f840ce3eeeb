#pragma once
#include "db/dbcurve.h"
#include "ge/gepnt2d.h"

#include <cstddef>
#include <memory>
#include <vector>

class AcGeCircArc2d;
class AcGeCircArc3d;
class AcGeLineSeg2d;
class AcGeLineSeg3d;

// The lightweight polyline: 2D vertices in the plane system of its normal
// (arbitrary-axis rule) at an elevation, each with the bulge of the
// segment that starts there (the tangent of a quarter of its included
// angle, positive counter-clockwise about the normal), start and end
// widths and an identifier. A closed polyline has a segment from the last
// vertex back to the first.
//
// The parameter of vertex i is i; inside a segment it runs evenly along
// the segment (along the angle of an arc segment). Points and derivatives
// of a closed polyline are also answered round the seam (a parameter up to
// one turn before the start or after the end). An empty polyline has no
// parameters or points: those queries answer eDegenerateGeometry.
class AcDbPolyline : public AcDbCurve {
public:
  ACRX_DECLARE_MEMBERS(AcDbPolyline);

  enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };

  AcDbPolyline();
  explicit AcDbPolyline(unsigned int numVerts);
  ~AcDbPolyline() override;

  // Vertices. Indices run from 0 to numVerts() - 1; others answer
  // eInvalidIndex. A negative width given to addVertexAt is the constant
  // width of the polyline (0 when its widths vary).
  unsigned int numVerts() const
  {
    assertReadEnabled();
    return static_cast<unsigned int>(mVertices.size());
  }
  virtual Acad::ErrorStatus addVertexAt(unsigned int index, const AcGePoint2d& pt, double bulge = 0.0,
                                        double startWidth = -1.0, double endWidth = -1.0,
                                        Adesk::Int32 vertexIdentifier = 0);
  virtual Acad::ErrorStatus removeVertexAt(unsigned int index);
  // With reuse the first numVerts vertices stay, otherwise none does.
  Acad::ErrorStatus reset(Adesk::Boolean reuse, unsigned int numVerts);

  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint2d& pt) const
  {
    assertReadEnabled();
    if (!validIndex(index))
      return Acad::eInvalidIndex;
    pt = mVertices[index].point;
    return Acad::eOk;
  }
  // The vertex in world coordinates.
  Acad::ErrorStatus getPointAt(unsigned int index, AcGePoint3d& pt) const;
  virtual Acad::ErrorStatus setPointAt(unsigned int index, const AcGePoint2d& pt);
  Acad::ErrorStatus getBulgeAt(unsigned int index, double& bulge) const
  {
    assertReadEnabled();
    if (!validIndex(index))
      return Acad::eInvalidIndex;
    bulge = mVertices[index].bulge;
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus setBulgeAt(unsigned int index, double bulge);
  Acad::ErrorStatus getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const;
  virtual Acad::ErrorStatus setWidthsAt(unsigned int index, double startWidth, double endWidth);
  Acad::ErrorStatus getVertexIdentifierAt(unsigned int index, Adesk::Int32& id) const;
  virtual Acad::ErrorStatus setVertexIdentifierAt(unsigned int index, Adesk::Int32 suggestedValue);

  // Segments. Segment i runs from vertex i to vertex i + 1 (to vertex 0
  // from the last vertex of a closed polyline). segType: kEmpty without
  // vertices or for an index out of range, kPoint for a single vertex and
  // for the last vertex of an open polyline, kCoincident for a segment
  // between equal points, otherwise kLine or kArc.
  SegType segType(unsigned int index) const;
  // eInvalidIndex for an index without a segment; the other kind's form
  // answers eNotApplicable (a coincident segment is a line of no length).
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg2d& ln) const;
  Acad::ErrorStatus getLineSegAt(unsigned int index, AcGeLineSeg3d& ln) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc2d& arc) const;
  Acad::ErrorStatus getArcSegAt(unsigned int index, AcGeCircArc3d& arc) const;
  // Whether the point (plane coordinates) lies on segment index; param
  // receives its parameter.
  virtual Adesk::Boolean onSegAt(unsigned int index, const AcGePoint2d& pt2d, double& param) const;

  // The polyline as a whole.
  virtual void setClosed(Adesk::Boolean closed);
  void setPlinegen(Adesk::Boolean plinegen);
  Adesk::Boolean hasPlinegen() const;
  virtual void setElevation(double elevation);
  double elevation() const;
  virtual Acad::ErrorStatus setThickness(double thickness);
  double thickness() const;
  // Sets every width; getConstantWidth answers eNotApplicable when the
  // widths vary.
  virtual Acad::ErrorStatus setConstantWidth(double width);
  Acad::ErrorStatus getConstantWidth(double& width) const;
  virtual Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  AcGeVector3d normal() const
  {
    assertReadEnabled();
    return mNormal;
  }
  Adesk::Boolean isOnlyLines() const;
  Adesk::Boolean hasBulges() const;
  Adesk::Boolean hasVertexIdentifiers() const;
  Adesk::Boolean hasWidth() const;

  // Curve protocol.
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
  // A polyline in the plane; where arcs turn elliptical (a plane not
  // parallel to the polyline's) the polyline's exact spline projected, the
  // vertices still at their parameters.
  Acad::ErrorStatus getProjectedCurve(const AcGePlane& plane, const AcGeVector3d& projectionDirection,
                                      AcDbCurve*& projectedCurve) const override;
  // One polyline at the distance: positive distances go to the right of
  // the direction of travel seen from the side the normal points to
  // (outwards for a counter-clockwise outline). Corners where the offset
  // pieces part are joined by extending them to their meeting point, or by
  // an arc about the vertex where they never meet. A piece the offset
  // swallows is left out and its neighbours meet instead; where they do not
  // (or an open polyline would lose an end) the answer is
  // eGeneralModelingFailure, and eDegenerateGeometry where an arc shrinks
  // to nothing.
  Acad::ErrorStatus getOffsetCurves(double offsetDist, AcDbVoidPtrArray& offsetCurves) const override;
  using AcDbCurve::getSplitCurves;
  Acad::ErrorStatus getSplitCurves(const AcGeDoubleArray& params, AcDbVoidPtrArray& curveSegments) const override;
  Acad::ErrorStatus extend(double newParam) override;
  Acad::ErrorStatus extend(Adesk::Boolean extendStart, const AcGePoint3d& toPoint) override;
  // The area enclosed, an open polyline taken as closed.
  Acad::ErrorStatus getArea(double& area) const override;
  Acad::ErrorStatus reverseCurve() override;

  // Entity protocol.
  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  void getEcs(AcGeMatrix3d& retVal) const override;
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  // The segments with their widths: a wide segment as its band (straight:
  // ends square to the segment; arcs: edges at the radius plus and minus
  // half the width, which changes evenly along the angle), the thickness
  // along the normal.
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  // Edges: segment i is the edge of index and selection marker i + 1.
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                AcDbObjectId* entAndInsertStack) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                AcGsMarkerArray& gsMarkers) const override;
  // A new line or arc of the edge's segment, with the polyline's properties.
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  // Lines and arcs, one per segment of some length.
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  using AcDbEntity::subGetOsnapPoints;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  // Grips: the vertices.
  using AcDbEntity::subGetGripPoints;
  using AcDbEntity::subMoveGripPointsAt;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;
  // A negative vertex count read from a DXF record: set to the vertices
  // read, or the polyline erased when there are none.
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;

  struct Vertex {
    AcGePoint2d point;
    double bulge = 0.0;
    double startWidth = 0.0;
    double endWidth = 0.0;
    Adesk::Int32 id = 0;
  };

private:
  // The vertices as kept: points and bulges, and widths and identifiers
  // only once one of them is not 0 (most polylines have none).
  struct Node {
    AcGePoint2d point;
    double bulge = 0.0;
  };
  struct Extra {
    double startWidth = 0.0;
    double endWidth = 0.0;
    Adesk::Int32 id = 0;
  };
  class VertexStore {
  public:
    std::size_t size() const { return mNodes.size(); }
    bool empty() const { return mNodes.empty(); }
    void reserve(std::size_t n) { mNodes.reserve(n); }
    void clear();
    void resize(std::size_t n);
    Node& operator[](std::size_t i) { return mNodes[i]; }
    const Node& operator[](std::size_t i) const { return mNodes[i]; }
    const Node& front() const { return mNodes.front(); }
    const Node& back() const { return mNodes.back(); }
    std::vector<Node>::const_iterator begin() const { return mNodes.begin(); }
    std::vector<Node>::const_iterator end() const { return mNodes.end(); }
    // The widths and identifier of vertex i.
    const Extra& extra(std::size_t i) const;
    // Those to change, kept for every vertex from now on.
    Extra& extraToChange(std::size_t i);
    bool hasExtras() const { return mExtras != nullptr; }
    Vertex at(std::size_t i) const;
    void insert(std::size_t i, const Vertex& v);
    void erase(std::size_t i);
    void assign(const std::vector<Vertex>& vertices);
    std::vector<Vertex> whole() const;

  private:
    std::vector<Node> mNodes;
    std::unique_ptr<std::vector<Extra>> mExtras;  // one for each node, or none
  };

  unsigned int numSegs() const;
  bool validIndex(unsigned int index) const { return index < mVertices.size(); }
  AcGePoint3d toWorld(const AcGePoint2d& p) const;
  AcGeVector3d toWorld(const AcGeVector2d& v) const;
  AcGePoint2d toPlane(const AcGePoint3d& p) const;
  // Vertices (plane coordinates) along the parameter interval [from, to];
  // to may pass the end of a closed polyline and go on from the start.
  std::vector<Vertex> piece(double from, double to) const;
  AcDbPolyline* newLike(const std::vector<Vertex>& vertices, bool closed) const;

  VertexStore mVertices;
  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mElevation = 0.0;
  bool mClosed = false;
  bool mPlinegen = false;
  Adesk::Int32 mBadCount = 0;  // a negative vertex count read, until an audit mends it
};
