#pragma once
#include "db/dbentity.h"
#include "ge/gearrays.h"

#include <memory>
#include <string>
#include <vector>

class AcGeCurve2d;

// A hatch: closed boundary loops in the plane of its normal at its
// elevation, filled solid or with pattern lines. Loop points are 2D in the
// hatch's object coordinate system (arbitrary-axis rule).
//
// A loop is either a polyline (vertices with bulges, closing back to the
// first vertex) or a chain of edges (line segments, circular and elliptical
// arcs and splines, the hatch owning them). Loops appended by object id take
// their geometry from the boundary objects (lines, arcs, circles and
// lightweight polylines in the hatch's plane exactly, other curves along
// their splines in straight steps within a ten-millionth of their size) and
// keep the ids.
//
// evaluateHatch computes the pattern lines clipped to the loops (the
// hatch style decides which loops count: normal all, outer the outermost
// two levels, ignore only the outermost); a solid fill needs no lines.
class AcDbHatch : public AcDbEntity {
public:
  ACRX_DECLARE_MEMBERS(AcDbHatch);

  enum HatchObjectType { kHatchObject = 0, kGradientObject = 1 };
  enum HatchLoopType {
    kDefault = 0,
    kExternal = 1,
    kPolyline = 2,
    kDerived = 4,
    kTextbox = 8,
    kOutermost = 0x10,
    kNotClosed = 0x20,
    kSelfIntersecting = 0x40,
    kTextIsland = 0x80,
    kDuplicate = 0x100,
  };
  enum HatchEdgeType { kLine = 1, kCirArc = 2, kEllArc = 3, kSpline = 4 };
  enum HatchPatternType { kUserDefined = 0, kPreDefined = 1, kCustomDefined = 2 };
  enum HatchStyle { kNormal = 0, kOuter = 1, kIgnore = 2 };

  AcDbHatch();
  ~AcDbHatch() override;

  AcGeVector3d normal() const;
  Acad::ErrorStatus setNormal(const AcGeVector3d& normal);
  double elevation() const;
  Acad::ErrorStatus setElevation(double elevation);
  bool associative() const;
  Acad::ErrorStatus setAssociative(bool isAssociative);
  HatchObjectType hatchObjectType() const { return kHatchObject; }

  // Pattern. Predefined patterns of the platform: "SOLID" (a solid fill)
  // and "ANSI31" (lines at 45 degrees, 0.125 apart at scale 1); other
  // predefined names answer eInvalidInput. A user-defined pattern is lines
  // at the pattern angle, patternSpace apart (crossed when doubled).
  HatchPatternType patternType() const;
  const ACHAR* patternName() const;
  Acad::ErrorStatus setPattern(HatchPatternType patType, const ACHAR* patName);
  double patternAngle() const;
  Acad::ErrorStatus setPatternAngle(double angle);
  double patternScale() const;
  Acad::ErrorStatus setPatternScale(double scale);  // > 0
  double patternSpace() const;
  Acad::ErrorStatus setPatternSpace(double space);  // > 0
  bool patternDouble() const;
  Acad::ErrorStatus setPatternDouble(bool isDouble);
  bool isSolidFill() const;
  HatchStyle hatchStyle() const;
  Acad::ErrorStatus setHatchStyle(HatchStyle hstyle);

  // The pattern's line families: angle, base point, offset between lines
  // (in hatch coordinates, scale and angle applied) and dash lengths.
  int numPatternDefinitions() const;
  Acad::ErrorStatus getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                           double& offsetY, AcGeDoubleArray& dashes) const;

  // Loops.
  int numLoops() const;
  Adesk::Int32 loopTypeAt(int loopIndex) const;  // kPolyline set for polyline loops
  // Ids of curve entities (lines, arcs, circles, polylines, splines,
  // ellipses) forming one closed loop.
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcDbObjectIdArray& dbObjIds);
  // A polyline loop; bulges one per vertex (or none: all straight).
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                               const AcGeDoubleArray& bulges);
  // An edge loop of AcGeLineSeg2d (kLine), AcGeCircArc2d (kCirArc),
  // AcGeEllipArc2d (kEllArc) and AcGeNurbCurve2d (kSpline) edges, taken
  // over by the hatch on success. Elliptical and spline edges are followed
  // in straight steps within a ten-millionth of their size when the hatch
  // is evaluated, measured or drawn.
  Acad::ErrorStatus appendLoop(Adesk::Int32 loopType, const AcGeVoidPointerArray& edgePtrs,
                               const AcGeIntArray& edgeTypes);
  Acad::ErrorStatus insertLoopAt(int loopIndex, Adesk::Int32 loopType, const AcGePoint2dArray& vertices,
                                 const AcGeDoubleArray& bulges);
  // The polyline form of a loop (edge loops of lines and arcs converted;
  // eInvalidInput for loops with elliptical or spline edges).
  Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGePoint2dArray& vertices,
                              AcGeDoubleArray& bulges) const;
  // The edge form of a loop: pointers to edges the hatch keeps (valid until
  // the loop changes); polyline loops answer their pieces as edges.
  Acad::ErrorStatus getLoopAt(int loopIndex, Adesk::Int32& loopType, AcGeVoidPointerArray& edgePtrs,
                              AcGeIntArray& edgeTypes) const;
  Acad::ErrorStatus removeLoopAt(int loopIndex);
  Acad::ErrorStatus getAssocObjIdsAt(int loopIndex, AcDbObjectIdArray& dbObjIds) const;
  Acad::ErrorStatus getAssocObjIds(AcDbObjectIdArray& dbObjIds) const;

  // Pattern lines.
  Acad::ErrorStatus evaluateHatch(bool bUnderestimateNumLines = false);
  int numHatchLines() const;
  Acad::ErrorStatus getHatchLineDataAt(int lineIndex, AcGePoint2d& startPoint, AcGePoint2d& endPoint) const;
  Acad::ErrorStatus getHatchLinesData(AcGePoint2dArray& startPoints, AcGePoint2dArray& endPoints) const;

  // The enclosed area by the hatch style's even-odd rule.
  Acad::ErrorStatus getArea(double& area) const;

  Adesk::Boolean isPlanar() const override;
  Acad::ErrorStatus getPlane(AcGePlane& plane, AcDb::Planarity& planarity) const override;
  void getEcs(AcGeMatrix3d& retVal) const override;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;

  // As persistent reactor of its boundary objects (attached by whoever
  // makes the hatch associative), an associative hatch makes the loops of a
  // changed object again; a loop that no longer closes, or an erased
  // boundary object, ends the associativity.
  void modified(const AcDbObject* dbObj) override;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;

  // DXF: subclass "AcDbHatch" with 10 (elevation point), 210, 2, 70, 71,
  // 91 and the loops (92; polyline: 72, 73, 93, 10 [42]; edges: 93, per edge
  // 72 and line 10 11 or arc 10 40 50 51 73 or spline 94 73 74 95 96
  // 40... 10 [42]... 97 11... [12 13]; then 97 and 330), 75, 76, then
  // for patterns 52, 41, 77, 78 and per line 53 43 44 45 46 79 49..., 98.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  // A hatch whose spline edges carry no fit data is written as version 1;
  // version 2 adds each spline edge's fit points and end tangents.
  static constexpr Adesk::Int16 kCurrentVersion = 2;

  struct Loop;
  struct PatternLine {
    double angle = 0.0;
    double baseX = 0.0, baseY = 0.0;
    double offsetX = 0.0, offsetY = 0.0;
    std::vector<double> dashes;
  };

private:
  void rebuildPatternLines();
  void clearHatchLines();

  AcGeVector3d mNormal = AcGeVector3d::kZAxis;
  double mElevation = 0.0;
  bool mAssociative = false;
  HatchPatternType mPatternType = kPreDefined;
  std::wstring mPatternName = L"SOLID";
  double mPatternAngle = 0.0;
  double mPatternScale = 1.0;
  double mPatternSpace = 1.0;
  bool mPatternDouble = false;
  HatchStyle mStyle = kNormal;
  std::vector<PatternLine> mPattern;
  std::vector<std::unique_ptr<Loop>> mLoops;
  std::vector<std::pair<AcGePoint2d, AcGePoint2d>> mLines;
};
