/*
 * Keeps one reinforcement area as a set of cached values plus the links they come from, and
 * answers geometric questions from that cache. The sync functions copy outline, basic values,
 * holes and reinforcement areas from the linked slab object or area entity into mutable members,
 * which is how const queries can refresh them. The bar line functions then intersect a line with
 * the outline and the inner polygons and hand the hits on as parameter lists, which the cut
 * functions shorten. Partitioning and extending build new outlines from the same control points. A
 * reference taken from a getter can therefore see its contents change after a later query.
 */
#pragma once
// The carpet's reinforcement area: its outline with bulges and staggers,
// holes, reinforcement areas with required steel areas, the basic values per
// layer and direction, the starting edge and the links to the area
// entity (`KRV_COMBRIX_AreaSpec`) and the slab's area object. Held by the
// carpet definition and by the area entity, and filed inside their records.
// The cached parts (outline, basic values, holes, reinforcement areas) follow
// the linked drawing objects lazily, so several const queries refresh them.
#include "KRV_CSubEntity.h"

#include "ge/geline2d.h"
#include "win/cstring.h"

#include <list>
#include <memory>
#include <utility>
#include <vector>

// Names are enough here because these types appear as pointers, references or inside a unique_ptr
// return type. Code that calls convertSegToCurve needs the full AcGeCurve2d, since the returned
// pointer destroys its object there.
class AcDbPolyline;
class AcGeCircArc2d;
class AcGeCompositeCurve2d;
class AcGeCurve2d;
class AcGeCurveCurveInt2d;
class AcGeEntity2d;
class AcGeLine2d;
class AcGeMatrix2d;
class KRV_COMBRIX_FEA_Output;
class KRV_CReinfAreaObject;

class OMBRIX_EXPORT KRV_COMBRIX_Area : public KRV_CSubEntity {
public:
  // One vertex of an outline. With both values left at 0.0 the vertex starts a straight,
  // unstaggered piece, as a bulge of 0 does in AcDbPolyline.
  struct OMBRIX_EXPORT ControlPoint {
    AcGePoint2d point;
    double bulge = 0.0;
    double stagger = 0.0;
    bool operator==(const ControlPoint& other) const;
    bool operator!=(const ControlPoint& other) const { return !(*this == other); }
  };
  using Polygon = std::vector<ControlPoint>;

  // One inner polygon with its steel, given as required areas, as diameter and spacing, or as
  // diameter and bar count. The kind decides how parameter1, parameter2 and barCount are to be
  // read, so ask addAreaUsesErfAs, addAreaIsTypeB or addAreaIsInbetween before using
  // getAddParameters.
  struct OMBRIX_EXPORT ReinforcementArea {
    Polygon polygon;
    double requiredAs[4] = {0.0, 0.0, 0.0, 0.0};
    unsigned long feTag = 0;
    int kind = 0;
    double parameter1 = 0.0;
    double parameter2 = 0.0;
    int barCount = 0;
    bool upperLayer = false;
    bool xsiDirection = false;
    bool anchorage = false;
    bool exclusive = false;
    // Deleting by value removes the first equal area, so a field that is added to the struct but
    // not compared here could let the wrong one of two similar areas be deleted.
    bool operator==(const ReinforcementArea& other) const;
  };
  using AreaList = std::list<ReinforcementArea>;

  // A rectangle reserved for one text of the display.
  struct OMBRIX_EXPORT TextArea {
    // The order is both x limits, then both y limits, not two corner points. Nothing sorts them,
    // and collidesWith relies on each minimum being no larger than its maximum.
    TextArea(double minX_, double maxX_, double minY_, double maxY_)
        : minX(minX_), maxX(maxX_), minY(minY_), maxY(maxY_)
    {
    }
    // Touching rectangles collide.
    bool collidesWith(const TextArea& other) const
    {
      // Two rectangles are apart when one begins strictly after the other ends on either axis.
      // With maxX 10 here and minX 10 there, 10 > 10 is false and they collide if their y ranges
      // meet too; with minX 10.5 they are apart.
      return !(other.minX > maxX || minX > other.maxX || other.minY > maxY || minY > other.maxY);
    }
    double minX, maxX, minY, maxY;
  };

  // A part of the partitioning walk still open.
  struct UnfinishedArea {
    // An index stays usable when the vector of parts grows and moves its elements, which a pointer
    // would not. Removing an earlier part shifts the later indices, so entries still open must be
    // adjusted with it.
    int partIndex = 0;
    double entryParameter = 0.0;
  };

  // A null areaSpec leaves the area without a linked entity. KRV_COMBRIX_AreaSpec constructs its
  // own m_area that way, as the held area is itself the source for others.
  KRV_COMBRIX_Area(const CString& concreteMaterial, AcDbObjectId areaSpec);
  // Memberwise copying duplicates the polygons and lists but copies the links as ids, so both
  // areas then refer to the same drawing objects. Partitioning depends on this, because it returns
  // its parts by value.
  KRV_COMBRIX_Area(const KRV_COMBRIX_Area&) = default;
  KRV_COMBRIX_Area& operator=(const KRV_COMBRIX_Area&) = default;
  ~KRV_COMBRIX_Area() override = default;

  // ---- record (area.cpp)
  void dwgInFields(AcDbDwgFiler* filer, int version) override;
  // A drawing filer gives values back in the order they were written, so a change here needs the
  // same change in dwgInFields. Reading gets its version from the caller and writing gets none, so
  // a new layout also needs a new version in the holder's record. Undo files objects through the
  // same path, and a value left out is lost there as well.
  void dwgOutFields(AcDbDwgFiler* filer) const override;
  void dxfInFields(AcDbDxfFiler* filer, int version) override;
  void dxfOutFields(AcDbDxfFiler* filer) const override;
  // Has the links just read checked once the drawing is read, holder being
  // the object whose record holds the area; the linetypes only binary
  // records hold.
  void takeLinks(AcDbObject* holder, bool linetypes);
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  // The audit of the outline, where it is kept: one taken from a slab
  // object is the slab's to audit, one taken from an area entity that
  // entity's (a fixing audit mends it there and takes it again); the
  // area's own is audited here, holder (named so in the report) being the
  // object whose record holds the area.
  void auditOutline(AcDbAuditInfo* info, AcDbObject* holder, const CString& name);

  // ---- display (areadisplay.cpp, areagrips.cpp)
  bool worldDraw(AcGiViewportDraw* draw, bool dragging, double twistAngle,
                 const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) override;
  // The grips: every outline point, then every point of the reinforcement
  // areas of kind 0.
  void getGripPoints(AcArray<AcGePoint3d>& points, AcArray<int>& osnapModes, AcArray<int>& geomIds,
                     const AcGeMatrix3d& matrix, double scale, int& index) const override;
  // The host returns grips by position, so this must count the points in the same order as
  // getGripPoints. With four outline points followed by a kind 0 area of three points, positions 0
  // to 3 counted from the area's first grip move the outline and 4 to 6 move that area. Areas of
  // another kind must not be counted.
  void moveGripPointsAt(const AcArray<int>& indices, const AcGeVector3d& offset, const AcGeMatrix3d& matrix,
                        double scale, bool inDatabase, int& index) override;
  void getGeomExtents(AcDbExtents& extents, const AcGeMatrix3d& matrix,
                      const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double viewportScale) const override;

  // ---- plain accessors
  void setBoundary(const Polygon& outline) { m_boundary = outline; }
  // Hands out the cached outline without refreshing it. It is a reference, so copy the polygon
  // before calling anything that may synchronise; a refresh can replace the vector and invalidate
  // iterators into it.
  const Polygon& boundary() const { return m_boundary; }
  void setHoles(const std::list<Polygon>& holes) { m_holes = holes; }
  const std::list<Polygon>& holes() const { return m_holes; }
  void setReinforcementAreas(const AreaList& areas) { m_reinforcementAreas = areas; }
  const AreaList& reinforcementAreas() const { return m_reinforcementAreas; }
  AcDbObjectId areaSpecId() const { return m_linkedAreaSpec; }
  // Refreshed from the linked area entity first.
  CString concreteMaterial() const;
  // Sets the cached text alone. While an area entity is linked, the next concreteMaterial() can
  // replace it with that entity's material.
  void setConcreteMaterial(const CString& material) { m_concreteMaterial = material; }
  AcGeLine2d getStartingEdge() const { return m_startingEdge; }
  void setStartingEdge(const AcGeLine2d& edge) { m_startingEdge = edge; }
  bool feAreasPending() const { return m_feAreasPending; }
  bool isStaggered() const;
  void mirrorXDirections();
  std::uint32_t holeChangeStamp() const { return m_holeChangeStamp; }
  std::uint32_t reinfAreaChangeStamp() const { return m_reinfAreaChangeStamp; }
  // Stores both stamps together and touches neither list. The plain setters for holes and
  // reinforcement areas leave the stamps alone, so a caller that installs lists from elsewhere has
  // to set the stamps separately.
  void setChangeStamps(std::uint32_t holes, std::uint32_t areas)
  {
    m_holeChangeStamp = holes;
    m_reinfAreaChangeStamp = areas;
  }

  // ---- outline representation (areaboundary.cpp)
  void getBoundary(AcGeCompositeCurve2d& curve) const;
  std::vector<AcGePoint2d> getBoundaryPts() const;
  // Belongs index by index to getBoundaryPts. Both return copies, so fetch the two with no change
  // to the area in between, or points and bulges may no longer match.
  std::vector<double> getBoundaryBulges() const;
  std::vector<AcGePoint2d> getAreaPoints(int n) const;
  void boundaryAsPolyline(AcDbPolyline& polyline) const;
  void getExtents(AcGePoint2d& min, AcGePoint2d& max) const;
  void getInnerExtents(int n, AcGePoint2d& min, AcGePoint2d& max) const;
  // How far the outline reaches beyond the line on the side of the direction.
  double getExtents(const AcGeLinearEnt2d& line, const AcGeVector2d& direction) const;

  // ---- containment (areacontainment.cpp)
  bool areaContainsPoint(int n, const AcGePoint2d& point);
  bool baseAreaContainsPoint(const AcGePoint2d& point);
  bool isContained(int i, int j) const;

  // ---- partitioning (areapartition.cpp)
  std::vector<KRV_COMBRIX_Area> partitionAreaPoly(const AcGeCompositeCurve2d& partitionCurve,
                                                  const std::vector<double>& segmentValues, double staggerValue,
                                                  std::vector<std::vector<double>>& edgeValues,
                                                  std::vector<bool>& directionFlags) const;
  // Changes the outline of this area, which is why it is not const; partitionAreaPoly is const and
  // leaves the divided area's own outline to its caller.
  void appendVertexToBasicArea(const AcGePoint2d& point, double bulge, double stagger);

  // ---- link to the slab object (areasync.cpp)
  AcDbObjectId getBaseAreaObject() const { return m_baseAreaObject; }
  void setBaseAreaObject(const AcDbObjectId& id);
  AcDbObjectId getEffectiveBaseAreaObject() const;
  // The owner id is a non-const reference and may be different after the call, so pass a variable
  // whose new value is kept.
  void cloneBaseArea(AcDbObjectId source, AcDbObjectId& owner, bool resetCoverage);
  void cloneBaseArea(AcDbObjectId source, const AcDbPolyline& outline, AcDbObjectId& owner, bool resetCoverage);
  void useAndChangeBaseArea(AcDbObjectId slab, const AcDbPolyline& outline, bool resetCoverage);
  void setBaseAreaVisibility(bool first, bool second);

  // ---- reinforcement areas (areareinforcement.cpp)
  int addArea(const std::vector<AcGePoint2d>& points, double as0, double as1, double as2, double as3, bool basic,
              unsigned long feTag, bool fromFE);
  // Can be const although it adds an area, because m_reinforcementAreas is mutable. Holding a
  // const area is thus no promise that its list stays the same.
  int addArea(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea, double as0, double as1, double as2,
              double as3, bool basic) const;
  // The number of arguments selects the overload: seven mean four steel areas and a flag, six mean
  // layer, direction, diameter and spacing. Numbers convert silently to bool, so six arguments
  // ending in 2.5, 0.0, 8.0, 150.0 are read as upper layer, not xsi, diameter 8 and spacing 150.
  // The layer flag here is upperLayer, whereas getErfAs and the basic value functions take
  // lowerLayer, so negate it when passing it on.
  int addArea(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea, bool upperLayer, bool xsiDirection,
              double diameter, double spacing) const;
  int addAreaInbetween(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea, bool upperLayer,
                       bool xsiDirection, double diameter, int barCount) const;
  void addHole(const AcDbPolyline* polyline, const AcGeMatrix2d& toArea) const;
  bool addAreaUsesErfAs(int index) const;
  bool addAreaIsTypeB(int index) const;
  bool addAreaIsInbetween(int index) const;
  void getAddParameters(int index, double& diameter, double& spacing) const;
  // The type of the last variable chooses between this and the spacing form, since a non-const
  // reference does not convert. Neither form reports failure, so establish the area's type first.
  void getAddParameters(int index, double& diameter, int& barCount) const;
  double getErfAs(int index, bool lowerLayer, bool xsiDirection, unsigned long& feTag) const;
  double getMaxErfAsFromFE(bool lowerLayer, bool xsiDirection) const;
  std::vector<int> getDescriptorsForAdditionalAeras(bool lowerLayer, bool xsiDirection) const;
  // Writes through a const object, as does changeExclusive; the entry lives in the mutable list.
  // The index is a position in that list and shifts once an earlier area is deleted.
  void changeAnchorage(int index, bool anchorage) const;
  void changeExclusive(int index, bool exclusive) const;
  bool containsAnchorage(int index) const;
  bool isExclusive(int index) const;
  void setBasicErfAs(bool lowerLayer, bool xsiDirection, double as);
  void setBasicLayingParams(bool lowerLayer, bool xsiDirection, double diameter, double spacing);
  // With an argument this sets the choice, without one it reads it. m_ownFEArea is not mutable, so
  // a refresh during a const query cannot switch it.
  void useOwnFEArea(bool own);
  bool useOwnFEArea() const { return m_ownFEArea; }
  void copyFEAData();
  void deleteAreasCreatedByFE();
  // Takes a marker, not an index: by the numbering given at KRV_COMBRIX_AreaSpec, 30002 is the
  // area at index 2 and 29000 the first hole. Indices move up after a deletion, so when deleting
  // several markers start with the highest.
  bool deleteArea(int marker);
  bool deleteFEArea(int marker);
  void deleteHole(int marker);
  void getFEABoundary(std::vector<AcGePoint2d>& points, std::vector<double>& bulges) const;
  void exportFEAHoles(KRV_COMBRIX_FEA_Output& output) const;
  double getBasicErfAs(bool lowerLayer, bool xsiDirection) const;
  void getBasicLayingParams(bool lowerLayer, bool xsiDirection, double& diameter, double& spacing) const;
  double getMaxErfAs(bool lowerLayer, bool xsiDirection) const;

  // ---- bar lines (areabarlines.cpp)
  void getIntersectionPoints(const AcGeLine2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                             std::vector<double>& parameters, std::vector<double>& staggeringLengths,
                             bool withHoles) const;
  // Same query without the staggering lengths. Origin and direction are results, not inputs, and
  // the parameters have to be read together with them.
  void getIntersectionPoints(const AcGeLine2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                             std::vector<double>& parameters, bool withHoles) const;
  void getInnerIntersectionPoints(int n, const AcGeLine2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                                  std::vector<double>& parameters, std::vector<double>& staggeringLengths) const;
  void getInnerIntersectionPoints(int n, const AcGeLine2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                                  std::vector<double>& parameters) const;
  // Returns nothing and is not const, because the result belongs in m_startingEdge; the variant
  // for an inner area is const and returns its line instead.
  void calculateStartingEdge(const AcGeVector2d& direction, double barDistance);
  AcGeLine2d calculateInnerStartingEdge(int n, const AcGeVector2d& direction, double step) const;

  // ---- extending the outline (areaextend.cpp)
  void extend(const std::vector<double>& edgeFactors, double firstLength, double secondLength,
              const AcGeVector2d& direction, bool swapLengths, const AcGeCompositeCurve2d& limit,
              const std::vector<AcGePoint2d>& limitVertices, const std::vector<double>& limitBulges);
  bool extend(const AcGeLine2d& edgeLine, double distance, const AcGeVector2d& direction,
              bool& directionPointedOutward);

  // Compatibility of the old basic setter: index 0 upper xsi, 1 upper eta,
  // 2 lower xsi, 3 lower eta.
  void setBasicValues(int index, double requiredAs, double diameter, double spacing);

private:
  // Opens the private helpers to a struct of this name, so that they can be exercised directly
  // without becoming public.
  friend struct AreaTestAccess;

  // Maps a layer and direction to a slot from 0 to 3: lower eta gives 2 + 1 = 3, upper xsi gives 0
  // + 0 = 0. This is the order setBasicValues takes as its index, so changing one without the
  // other would mix up layers.
  static int layerIndex(bool lowerLayer, bool xsiDirection) { return (lowerLayer ? 2 : 0) + (xsiDirection ? 0 : 1); }
  // The areas are in a std::list, which has no random access, so reaching number n means walking
  // there. For a pass over all areas, iterate over the list instead.
  const ReinforcementArea& areaAt(int n) const;
  ReinforcementArea& areaAt(int n);

  // outline representation
  std::vector<ControlPoint> convertPointVector(const std::vector<AcGePoint2d>& points) const;
  std::vector<ControlPoint> convertPolyline(const AcDbPolyline* polyline, const AcGeMatrix2d& transform) const;
  std::unique_ptr<AcGeCurve2d> convertSegToCurve(std::size_t segment, const AcGePoint2d& from,
                                                 const AcGePoint2d& to, double& partBulge) const;
  double calcBulge(const AcGeCircArc2d& arc, const AcGePoint2d& from, const AcGePoint2d& to) const;
  void curveFromBoundary(const std::vector<ControlPoint>& polygon, bool closed, AcGeCompositeCurve2d& curve) const;
  void getExtentsInternal(const std::vector<ControlPoint>& polygon, AcGePoint2d& min, AcGePoint2d& max) const;

  // containment
  bool isInsideBoundary(AcGePoint2d point, AcGeVector2d direction, const AcGeCompositeCurve2d& boundary) const;
  // a and c are passed as non-const references and may be altered, while b and d stay as they are.
  // Pass copies of a and c if the original vertices are still needed.
  bool intersect(ControlPoint& a, const ControlPoint& b, ControlPoint& c, const ControlPoint& d) const;
  void removeIsolatedAreas(std::vector<ControlPoint>& points) const;
  AcGePoint2d constrainPoint(const AcGePoint2d& point, const AcGeVector2d& move, const AcGeCompositeCurve2d& boundary,
                             const std::vector<AcGePoint2d>& vertices, const std::vector<double>& bulges,
                             const AcGeVector2d& shiftDirection, bool& constrained) const;

  // partitioning
  void doRawPartitioning(const AcGeCompositeCurve2d& partitionCurve, const std::vector<double>& crossings,
                         const std::vector<double>& segmentValues, double staggerValue,
                         std::vector<KRV_COMBRIX_Area>& parts, std::vector<UnfinishedArea>& stack,
                         std::vector<std::vector<double>>& edgeValues, std::vector<bool>& directionFlags) const;
  // Handles one outline segment. Parts, open entries, edge values and direction flags are the
  // caller's and run on from segment to segment, so they must not be reset between calls.
  void rawPartitioningPart(const std::vector<double>& crossings, const std::vector<double>& segmentValues,
                           double staggerValue, std::vector<KRV_COMBRIX_Area>& parts,
                           std::vector<UnfinishedArea>& stack, std::vector<std::vector<double>>& edgeValues,
                           std::vector<bool>& directionFlags, std::size_t segmentIndex, const AcGePoint2d& start,
                           const AcGeCurve2d& segment, const AcGeCurveCurveInt2d& intersection,
                           const AcGeCompositeCurve2d& partitionCurve) const;
  void rawPartitioningAppend(KRV_COMBRIX_Area& part, std::size_t segmentIndex, const AcGeCurveCurveInt2d& intersection,
                             const AcGeCurve2d& partitionCurve, double bulge) const;
  // Receives the edge values and direction flags along with the parts, so that joining or dropping
  // a part can be carried through to the lists that describe it.
  void consolidatePartitions(std::vector<KRV_COMBRIX_Area>& parts, std::vector<UnfinishedArea>& stack,
                             std::vector<std::vector<double>>& edgeValues, std::vector<bool>& directionFlags) const;
  bool addCurvePart(std::vector<ControlPoint>& points, double staggerValue, const AcGeCompositeCurve2d& curve,
                    double from, double to, const std::vector<double>& segmentValues,
                    std::vector<double>& edgeValues) const;

  // synchronisation
  void syncBasicReinforcement() const;
  // Whether the slab object, or the area entity, gave the outline.
  bool syncWithSlabObject() const;
  void syncToEdges(const AcGeMatrix3d& toWorld) const;
  bool syncBasicReinforcementOld() const;
  // Like the other sync functions this is const and can write mutable members alone. A further
  // value that should follow a linked object has to be declared mutable too.
  void syncHoles() const;
  void syncHolesOld() const;
  void syncAdditionalReinforcement() const;
  void syncAdditionalReinforcementOld() const;
  // The flag names the upper layer while layerIndex expects the lower one. For upper xsi the
  // matching call is layerIndex(false, true), which gives slot 0.
  void syncAddReinfLayer(const KRV_CReinfAreaObject* object, bool upperLayer, bool xsiDirection,
                         const AcGeMatrix2d& toArea) const;
  void syncBasicIfLinked() const;
  // The area stores no such flag itself; on the area entity it is m_usesOldAreas.
  bool carpetUsesOldAreas() const;

  // reinforcement areas
  void deleteArea(const ReinforcementArea& area);
  // Lets the area entity reach the deletion by value above, which is not offered publicly.
  friend class KRV_COMBRIX_AreaSpec;

  // bar lines
  void getIntersectionPointsIgnoringHoles(const AcGeLine2d& line, AcGePoint2d& origin, AcGeVector2d& direction,
                                          std::vector<double>& parameters) const;
  // Here origin and direction are fixed inputs, unlike in the public queries. Using one pair for
  // outline, holes and inner areas keeps their parameters on a common scale, which the cuts need
  // in order to compare them.
  void getIntersectionPointsOfArea(const std::vector<ControlPoint>& polygon, const AcGeLine2d& line,
                                   const AcGePoint2d& origin, const AcGeVector2d& direction,
                                   std::vector<double>& parameters, std::vector<double>& staggeringLengths) const;
  void getIntersectionPointsOfArea(const std::vector<ControlPoint>& polygon, const AcGeLine2d& line,
                                   const AcGePoint2d& origin, const AcGeVector2d& direction,
                                   std::vector<double>& parameters) const;
  void getIntersectionPointsOfArea(const std::vector<ControlPoint>& polygon, const AcGeCompositeCurve2d& curve,
                                   std::vector<AcGePoint2d>& points) const;
  // A line through a vertex meets both segments that join there. The neighbouring vertices tell a
  // real crossing from a mere touch, where both lie on the same side of the line. Mind the sense:
  // true means the hit is left out.
  bool dontCountIntersectPt(const AcGePoint2d& before, const AcGePoint2d& vertex, const AcGePoint2d& after,
                            const AcGeLinearEnt2d& line) const;
  // The edge through the outermost point of the polygon against the direction.
  AcGeLine2d outermostEdge(const std::vector<ControlPoint>& polygon, const AcGeVector2d& direction, double& lo,
                           double& hi) const;

  // cuts
  std::vector<double> cutBarsAtHole(const std::vector<double>& hole, const std::vector<double>& parameters,
                                    const std::vector<double>& staggeringIn, std::vector<double>& staggeringOut) const;
  // Returns a new parameter list and writes the staggering that goes with it to staggeringOut. The
  // two belong together, so replace both in the caller and never mix the new parameters with the
  // old staggering.
  std::vector<double> cutBarsAtArea(const std::vector<double>& outline, const std::vector<double>& outlineStaggering,
                                    const std::vector<double>& inner, std::vector<double>& staggeringOut) const;

  // extending
  std::vector<ControlPoint> extendBoundary(const AcGePoint2d& start, const AcGePoint2d& movedStart,
                                           const AcGePoint2d& movedEnd, const AcGePoint2d& end, double bulge,
                                           double stagger, const AcGeCompositeCurve2d& limit) const;
  // The points, the limit state and the last point are references, so the progress of the walk
  // lies with the caller and can carry over from one edge to the next.
  void extendBoundary(const AcGePoint2d& from, const AcGePoint2d& to, double bulge, double stagger,
                      const AcGeCompositeCurve2d& limit, std::vector<ControlPoint>& points, bool& onLimit,
                      AcGePoint2d& lastPoint) const;
  void extractParametersFromEntity(AcGeEntity2d* entity, double startParameter, AcGePoint2d& startPoint,
                                   double endParameter, AcGePoint2d& endPoint, double& bulge) const;

  // display
  bool worldDrawBoundary(AcGiViewportDraw* draw, double angle, const KRV_COMBRIX_PaperSpaceDefinition::Def& record,
                         double scale, std::vector<TextArea>& rectangles) const;
  bool worldDrawArea(const ReinforcementArea& area, AcGiViewportDraw* draw, double angle,
                     const KRV_COMBRIX_PaperSpaceDefinition::Def& record, double scale, int index, int marker,
                     std::vector<TextArea>& rectangles);
  bool worldDrawHoles(AcGiViewportDraw* draw, double angle, double scale);
  bool drawArea(AcGiViewportDraw* draw, const std::vector<ControlPoint>& points, int index, double angle,
                double scale, bool hatch, int marker, bool holeColour = false) const;
  // The rectangles come by reference so that space taken by earlier texts is known to later ones.
  // Passing a new list for each text would lose that and allow overlaps.
  bool drawErfAs(AcGiViewportDraw* draw, const std::vector<ControlPoint>& points, double value, double angle,
                 double scale, std::vector<TextArea>& rectangles) const;

  // Not mutable, so a refresh of the outline in a const query cannot move it; a caller that needs
  // an edge for the new outline must calculate or set it again.
  AcGeLine2d m_startingEdge;
  AcDbObjectId m_boundaryLinetypeId;
  AcDbObjectId m_areaLinetypeId;
  AcDbObjectId m_holeLinetypeId;
  mutable CString m_concreteMaterial;
  // Starts true, so a new area counts as pending until something clears it, which a const refresh
  // may do.
  mutable bool m_feAreasPending = true;
  mutable Polygon m_boundary;
  mutable double m_basicRequiredAs[4] = {0.0, 0.0, 0.0, 0.0};
  // The empty braces value-initialise the pairs, so each slot begins as (0.0, 0.0).
  mutable std::pair<double, double> m_basicLayingParams[4] = {};
  bool m_ownFEArea = false;
  mutable AreaList m_reinforcementAreas;
  mutable std::list<Polygon> m_holes;
  AcDbObjectId m_linkedAreaSpec;
  // Mutable, unlike m_linkedAreaSpec: a const query may change the slab link but not the link to
  // the area entity.
  mutable AcDbObjectId m_baseAreaObject;
  mutable std::uint32_t m_holeChangeStamp = 0;
  mutable std::uint32_t m_reinfAreaChangeStamp = 0;
};
