#pragma once
// KRV_CQuilmarContinuousBeam: one structural member along a reference
// geometry, cut into a chain of line elements (its segments) by its
// segmentator. The beam owns the segments, the vertices between them, the
// reference curve and the positions where a cut must fall; the segments are
// filed inside the beam's DWG record and never enter the database.
#include "quilmar_export.h"

#include "KRV_CQuilmarEntity.h"
#include "KRV_CQuilmarLinear.h"
#include "KRV_NodeHolders.h"
#include "KRV_ParameterOnCurve.h"
#include "GripManager.h"
#include "krvrxuti_dbx.h"

#include "db/dbcurve.h"
#include "rx/rxboiler.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <deque>
#include <set>
#include <utility>

namespace krv {
class System;
namespace geom {
class KRV_SegmentedCurve;
class KRV_GeomCurve;
}
}  // namespace krv

class KRV_CQuilmarContinuousBeam;

// Set from outside; the beam only calls it.
class QUILMAR_EXPORT KRV_CQuilmarContinuousBeamPE {
public:
  virtual ~KRV_CQuilmarContinuousBeamPE();
  virtual Acad::ErrorStatus deepClone(const KRV_CQuilmarContinuousBeam* beam, AcDbObject* owner, AcDbObject*& clone,
                                      AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
  virtual Acad::ErrorStatus onMoved(KRV_CQuilmarContinuousBeam* beam) = 0;
  virtual Acad::ErrorStatus fixOnMovedNode(KRV_CQuilmarContinuousBeam* beam, const AcDbObjectId& nodeId,
                                           const AcGePoint3d& point) = 0;
  virtual Acad::ErrorStatus wblockClone(const KRV_CQuilmarContinuousBeam* beam, AcRxObject* owner,
                                        AcDbObject*& clone, AcDbIdMapping& idMap, Adesk::Boolean isPrimary) = 0;
};

class QUILMAR_EXPORT KRV_CQuilmarContinuousBeam : public KRV_CQuilmarEntity<AcDbCurve> {
public:
  ACRX_DECLARE_MEMBERS(KRV_CQuilmarContinuousBeam);

  static constexpr long kVersion = 8;
  static constexpr long kMagic = 0xafef7726;

  enum ElementType : Adesk::UInt32 { ET_BEAM = 1, ET_TRUSS = 2, ET_CABLE = 3 };
  enum SegmentatorType : Adesk::UInt32 { ST_NONE = 0, ST_EQUAL_DISTRIBUTION = 1 };

  using Vertex = KRV_CQuilmarVertex;
  using Segment = boost::shared_ptr<KRV_CQuilmarLinear>;
  using Segments = std::deque<Segment>;
  using Vertices = std::deque<Vertex>;
  using FixedSubdivisions = std::set<krv::ParameterOnCurve>;

  // Read-only view of the segments.
  class SegmentAccess {
  public:
    explicit SegmentAccess(const Segments& segments) : m_segments(segments) {}
    Segments::const_iterator begin() const { return m_segments.begin(); }
    Segments::const_iterator end() const { return m_segments.end(); }
    std::size_t size() const { return m_segments.size(); }

  private:
    const Segments& m_segments;
  };

  // The rule that cuts the reference curve into segments.
  class QUILMAR_EXPORT ISegmentator {
  public:
    ISegmentator() = default;
    ISegmentator(const ISegmentator&) = delete;
    ISegmentator& operator=(const ISegmentator&) = delete;
    virtual ~ISegmentator();
    virtual boost::shared_ptr<ISegmentator> makeClone() const = 0;
    virtual Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const;
    virtual Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer);
    // Empties both outputs first; segment k runs from vertex k to k + 1.
    virtual bool create(const krv::geom::KRV_SegmentedCurve& curve, const FixedSubdivisions& fixedSubdivs,
                        const krv::System& system, ElementType type, Segments& segments,
                        Vertices& vertices) = 0;
    virtual SegmentatorType type() const = 0;
  };

  // Divides the curve into equal parts and adds a vertex at every fixed
  // subdivision position.
  class QUILMAR_EXPORT EqualDistributionSegmentator : public ISegmentator {
  public:
    explicit EqualDistributionSegmentator(std::size_t numSegments) : m_numSegments(numSegments) {}
    static boost::shared_ptr<EqualDistributionSegmentator> create(std::size_t numSegments);
    // Null when the record cannot be read; the status is left in `status`.
    static boost::shared_ptr<EqualDistributionSegmentator> create(AcDbDwgFiler* filer,
                                                                  Acad::ErrorStatus* status = nullptr);

    void setSegments(std::size_t numSegments) { m_numSegments = numSegments; }
    std::size_t numSegments() const { return m_numSegments; }

    boost::shared_ptr<ISegmentator> makeClone() const override;
    Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
    Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
    bool create(const krv::geom::KRV_SegmentedCurve& curve, const FixedSubdivisions& fixedSubdivs,
                const krv::System& system, ElementType type, Segments& segments, Vertices& vertices) override;
    SegmentatorType type() const override { return ST_EQUAL_DISTRIBUTION; }

  private:
    EqualDistributionSegmentator() = default;
    std::size_t m_numSegments = 0;
  };

  KRV_CQuilmarContinuousBeam();
  ~KRV_CQuilmarContinuousBeam() override;
  KRV_CQuilmarContinuousBeam(const KRV_CQuilmarContinuousBeam&) = delete;
  KRV_CQuilmarContinuousBeam& operator=(const KRV_CQuilmarContinuousBeam&) = delete;

  static KRV_CQuilmarContinuousBeamPE* getProtExt();
  static void setProtExt(KRV_CQuilmarContinuousBeamPE* protExt);

  ElementType getElementType() const;
  // Changes nothing while undo or redo runs; the segments keep their class
  // until the next rebuild.
  void setElementType(ElementType type);

  ISegmentator* getSegmentator() const;
  SegmentatorType getSegmentatorType() const;
  // Nothing without an editable structural system or while undo or redo
  // runs; a segmentator rebuilds the segments.
  void setSegmentator(boost::shared_ptr<ISegmentator> segmentator);

  // Rebuilds segments and vertices from the reference geometry, keeping the
  // positions of fixed vertices.
  void updateGeometryFromSegmentator();

  // Host entity.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo*) override { return Acad::eOk; }

  // Element base.
  void infoEdit() override {}
  void updateLoadGeometry() override {}
  Acad::ErrorStatus fixOnMovedNode(const AcDbObjectId& nodeId, const AcGePoint3d& point) override;

  // Fixed subdivision parameters: positions where the segmentation puts a
  // vertex. The point forms always rebuild; false without reference
  // geometry or when the point's distance on it cannot be computed.
  void insertFixedSubdivisionParameter(const krv::ParameterOnCurve& parameter, bool update);
  bool insertFixedSubdivisionParameter(const AcGePoint3d& point, bool update);
  bool removeFixedSubdivisionParameter(const krv::ParameterOnCurve& parameter, bool update);
  bool removeFixedSubdivisionParameter(const AcGePoint3d& point, bool update);
  void setFixedSubdivisionParameters(const FixedSubdivisions& parameters);
  void clearFixedSubdivisionParameters();
  const FixedSubdivisions& getFixedSubdivisionParameters() const;

  // The reference geometry: a new chain of the curves, kept only when every
  // curve attaches at an end of the chain built so far.
  bool setReferenceGeometry(const std::deque<boost::shared_ptr<krv::geom::KRV_GeomCurve>>& curves);
  void clearReferenceGeometry();
  bool hasReferenceGeometry() const;
  const krv::geom::KRV_SegmentedCurve* getReferenceGeometry() const;

  // Splits the segments at the positions and attaches each node there; a
  // position that already has a vertex, lies outside or names no node
  // changes nothing.
  using SplitRequest = std::set<std::pair<krv::ParameterOnCurve, AcDbObjectId>>;
  void splitAt(const SplitRequest& request);
  bool isSegmentConnectionPoint(const AcGePoint3d& point) const;
  // A new chain of lines, one per segment (or per segment the segmentator
  // would make now); null without an editable structural system or segments.
  boost::shared_ptr<krv::geom::KRV_SegmentedCurve> createRawSegmentedCurve() const;
  AcGePoint3d startPoint() const;
  // The read-only view of the segments.
  const SegmentAccess& segments() const;
  const Vertices& vertices() const;

  // Element base events.
  void appendElementInfo(krv::ElementInfoContext& context) const override;
  void onReplaceReferencesToNode(const AcDbObjectId& oldNodeId, const AcDbObjectId& newNodeId) override;
  Acad::ErrorStatus onMoved() override;
  bool onErase() override;
  bool onUnerase() override;
  Acad::ErrorStatus copyPropertiesFrom(const KRV_CQuilmarBase& other, int flags) override;

  // Host entity: drawing, listing, grips, editing.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  void subList() const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker = 0,
                                     Adesk::GsMarker otherGsMarker = 0) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  void subGripStatus(const AcDb::GripStat status) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus setLayer(const ACHAR* layerName, Adesk::Boolean doSubents = true,
                             bool allowHiddenLayer = false) override;
  Acad::ErrorStatus setLayer(AcDbObjectId layerId, Adesk::Boolean doSubents = true,
                             bool allowHiddenLayer = false) override;

  // Host curve: the parameter is the distance along the segments.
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
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = Adesk::kFalse) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, const AcGeVector3d& direction,
                                      AcGePoint3d& pointOnCurve, Adesk::Boolean extend = Adesk::kFalse) const override;

  // A grip of the reference geometry moves the beam's own reference curve.
  static void moveForwarder(const krv::GripManager::MoveFn& moveHandler, AcDbEntity* entity,
                            const AcDbObjectId& gripId, void* appData, const AcGeVector3d& offset);
  static void onDrawReferenceGeometryGripPointIcon(krv::VectorIconDraw& iconDraw,
                                                   AcDbGripOperations::DrawType drawType);

  static KRV_CQuilmarContinuousBeamPE* ms_pProtocolExtension;
  static bool s_showButtonsAtGripPoints;

private:
  // The runtime class of the element type; null for any other value.
  static AcRxClass* getRxClass(Adesk::UInt32 type);
  // A new line element of the element type, null for an unknown type.
  static Segment createElem(Adesk::UInt32 type);
  // The element type whose class the segment has; the beam's own type for
  // a segment of no such class.
  Adesk::UInt32 segmentType(const KRV_CQuilmarLinear& segment) const;

  Acad::ErrorStatus readSegments(AcDbDwgFiler* filer, Adesk::UInt32 elementType);
  Acad::ErrorStatus readSegmentator(AcDbDwgFiler* filer);
  void placeSegmentsOnVertices();
  Adesk::UInt32 filedElementType() const;
  Segment segmentOfType(const Segment& segment, Adesk::UInt32 type) const;
  void restoreFixedVertices(const Vertices& oldVertices);

  void doInsertFixedSubdivisionParameter(const krv::ParameterOnCurve& parameter, bool update);
  FixedSubdivisions::const_iterator getFixedSubdivisionIt(const krv::ParameterOnCurve& parameter) const;
  FixedSubdivisions::const_iterator getFixedSubdivisionIt(const AcGePoint3d& point) const;
  bool hasVertexAt(const AcGePoint3d& point) const;
  double getLengthOfBeams() const;
  // After grips of the reference geometry moved: rebuilds with a
  // segmentator; eInvalidInput without segments.
  Acad::ErrorStatus onMovedGripPointsOfReferenceCurve();
  // The copy itself, inside the working database's transaction.
  Acad::ErrorStatus copyBeamFrom(const KRV_CQuilmarBase& other, int flags);

  // The grip callbacks and grip buttons.
  friend struct KRV_CQuilmarContinuousBeamGrips;

  Vertices m_nodes;
  Segments m_beams;
  SegmentAccess m_segmentAccess{m_beams};
  boost::shared_ptr<krv::geom::KRV_SegmentedCurve> m_refGeometry;
  boost::shared_ptr<ISegmentator> m_segmentator;
  FixedSubdivisions m_fixedSubdivisions;
  ElementType m_elementType = ET_BEAM;
  char m_reservedByte = 0;
  KRV_CBinaryChunk<char> m_reservedChunk{&m_reservedByte};
};
