#pragma once
// A reinforcement mesh given bar by bar: the y-bars (list 0, running in y,
// spaced along x) and the x-bars (list 1), with a name, extents and a used
// flag. It is held and filed by its owner: the list-mesh store keeps drawing
// meshes by name, a mesh field keeps its edited mesh.
#include "tekoralb_export.h"

#include "KRV_CPtsDiam.h"
#include "krvrxuti_dbx.h"

#include "dbextents.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <cstddef>
#include <list>
#include <map>
#include <vector>

class AcGeMatrix3d;
class AcGiCommonDraw;
class AcGiTextStyle;
class KRV_CAcMeshField;
class KRV_CMeshPlaced;

// Order of the text points of diameter dimensions: x, then y, then z, each
// compared with the module's tolerance.
struct TEKORALB_EXPORT KRV_CDimPts {
  bool operator()(const AcGePoint3d& a, const AcGePoint3d& b) const;
};

class TEKORALB_EXPORT KRV_CDrawingMesh {
public:
  static constexpr Adesk::Int32 kEndMarker = 34445663;

  explicit KRV_CDrawingMesh(const KRV_CAcMeshField* meshField = nullptr);
  // Copies name, bars, extents, used flag and mesh field; not the reserved byte.
  KRV_CDrawingMesh(const KRV_CDrawingMesh& other);
  KRV_CDrawingMesh& operator=(const KRV_CDrawingMesh& other);
  virtual ~KRV_CDrawingMesh();

  const CString& getName() const { return m_name; }
  void setName(const CString& name) { m_name = name; }
  bool getUsedFlag() const { return m_usedFlag; }
  void setUsedFlag(bool used) { m_usedFlag = used; }
  void setExtents(const AcDbExtents& extents) const { m_extents = extents; }
  const AcDbExtents& extents() const { return m_extents; }
  void setMeshField(KRV_CAcMeshField* meshField) { m_pMeshField = meshField; }
  const KRV_CAcMeshField* meshField() const { return m_pMeshField; }

  // list 0: the y-bars, list 1: the x-bars.
  const std::vector<KRV_CPtsDiam>& bars(int list) const { return m_bars[list]; }
  // Appends a bar to the end of a list (used when the bars are built from a layout).
  void appendBar(int list, const KRV_CPtsDiam& bar) { m_bars[list].push_back(bar); }

  // Appends the bar to the list whose first bar it is parallel to (list 0
  // tried first; an empty list takes any direction). On a list mesh that
  // is enough; on other meshes the bar must cross more than one bar of the
  // other list. 1 when appended, 0 when the bar went into no list. Needs
  // the mesh field.
  int addBar(const KRV_CPtsDiam& bar);
  // Removes the first bar equal to bar, searching list 0 first.
  void deleteBar(const KRV_CPtsDiam& bar);
  // Whether bar crosses more than one bar of list 0 or 1.
  int isLongEnough(const KRV_CPtsDiam& bar, int list) const;
  int getNrOfAllBars() const;
  // The x extent of the first x-bar and the y extent of the first y-bar;
  // the mesh field's width and length while a list is empty. Needs the
  // mesh field.
  void getMaxBarLengths(double& xLength, double& yLength) const;
  // The mesh field's scale correction; 1.0 without a mesh field.
  double getNmCorrect() const;
  void invertXBarSequence();
  void invertYBarSequence();

  // ---- drawing into the mesh field's plane
  // Draws the bars (not while dragging) and, for list meshes and drawing
  // meshes of a field that dimensions them, the diameter and spacing
  // dimensions, whose stored places in the mesh field it keeps in step.
  // draw may be null: nothing is drawn, but bars are collected into
  // collect (in drawing coordinates) and the four edge distances (mm) are
  // given in overhangs (first edge of lists 0 and 1, last edge of lists 0
  // and 1). With overhangs no bar is drawn. placed: the placed mesh whose
  // insertion point the bars take; the first of the field by default.
  // Always 1.
  int commonDraw(AcGiCommonDraw* draw, std::list<KRV_CPtsDiam>* collect, double* overhangs, int force,
                 const KRV_CMeshPlaced* placed) const;
  // From drawing-mesh coordinates into the drawing (reverse 0): scaled by
  // the correction, turned by the field's angle and moved to the insertion
  // point (the field's when null); reverse non-zero: back.
  void getTransformMat(AcGeMatrix3d& m, int reverse, const AcGePoint3d* insertion) const;
  // The bars of list dir, each under its own selection marker (marker
  // counts on), transformed by m; double bars twice when drawDouble.
  void cDrawSingleBars(AcGiCommonDraw* draw, int dir, int& marker, std::list<KRV_CPtsDiam>* collect,
                       const AcGeMatrix3d& m, int drawDouble) const;
  // The second line of a double bar (in drawing coordinates), one bar
  // diameter to the left of it.
  void cDrawSingleBarsDbl(AcGiCommonDraw* draw, const KRV_CPtsDiam& bar) const;
  // One diameter dimension per run of equal bars of list dir; dimIndex
  // counts on.
  void cDrawDimDiam(AcGiCommonDraw* draw, int dir, std::size_t& dimIndex, const AcGeVector3d& xAxis) const;
  void cDrawDimDiamPart(AcGiCommonDraw* draw, int dir, std::vector<const KRV_CPtsDiam*>& group,
                        std::size_t dimIndex, const AcGeVector3d& xAxis,
                        std::map<AcGePoint3d, double, KRV_CDimPts>& texts) const;
  // The spacing dimensions of list dir: first edge, each run of equal
  // spacings, last edge; dimIndex counts on.
  void cDrawDimDist(AcGiCommonDraw* draw, int dir, std::size_t& dimIndex, const AcGeVector3d& xAxis,
                    double* overhangs) const;
  void cDrawDimDistPart(AcGiCommonDraw* draw, int dir, std::vector<const KRV_CPtsDiam*>& group,
                        std::size_t dimIndex, double& spacing, const AcGeVector3d& xAxis, int turn) const;
  // The edges before the first and after the last bar of list dir as
  // pseudo-bars, the first group (edge and first bar) and its spacing.
  void getDimDistFirstLast(int dir, KRV_CPtsDiam& first, KRV_CPtsDiam& last,
                           std::vector<const KRV_CPtsDiam*>& group, double& spacing) const;
  // The two ends of a dimension line dist beyond an edge of the field's
  // first placed mesh; out: unit vector away from the mesh, along: towards
  // the group's first element along the edge.
  void getDimBLPts(const std::vector<const KRV_CPtsDiam*>& group, int dir, AcGePoint3d* pts, double dist,
                   int diameterKind, AcGeVector3d& out, AcGeVector3d& along) const;
  // Tick (and, unless ticksOnly, stroke) points at both ends: 8 points.
  void getDimBLMarkerPts(AcGeVector3d out, double size, AcGePoint3d* pts, AcGePoint3d* marks, int ticksOnly) const;
  void getDimTextPt(const AcGePoint3d* pts, AcGeVector3d& along, int dir, AcGeVector3d out, AcGePoint3d& textPt,
                    AcGeVector3d offset, const AcGiTextStyle& style) const;
  // The spacing text centred above the line and its raised decimal digit.
  // dir is not used.
  void getDistTextPt(const AcGePoint3d* pts, AcGeVector3d& along, int dir, AcGePoint3d& textPt,
                     AcGePoint3d& decimalPt, AcGeVector3d offset, const AcGiTextStyle& style, const CString& text,
                     const CString& decimal, int turn) const;
  // A text that would read upside down is reversed, its point moved so
  // that it keeps its box.
  void correctTextAngle(AcGePoint3d& pt, AcGeVector3d& textDir, AcGiCommonDraw* draw, const CString& text,
                        const AcGeVector3d& xAxis, const AcGiTextStyle& style) const;

  // The version of the containing record is not used.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer, long version);
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer, long version);
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const;

private:
  CString m_name;
  std::vector<KRV_CPtsDiam> m_bars[2];
  mutable AcDbExtents m_extents;
  bool m_usedFlag = false;
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reserved{&m_reservedByte};
  const KRV_CAcMeshField* m_pMeshField = nullptr;
};

// Equal length (within 0.0011920928955078125), diameter and double-bar flag.
TEKORALB_EXPORT int equalBar(const KRV_CPtsDiam& a, const KRV_CPtsDiam& b);
// With dist below the tolerance: stores the distance of a's start from b's
// line and answers true; otherwise whether that distance equals dist.
TEKORALB_EXPORT int equalDist(const KRV_CPtsDiam& a, const KRV_CPtsDiam& b, double& dist);
// The first bar, then every bar that stands apart from the line of its predecessor.
TEKORALB_EXPORT void copyNonZero(const std::vector<KRV_CPtsDiam>& list, std::vector<const KRV_CPtsDiam*>& out);
