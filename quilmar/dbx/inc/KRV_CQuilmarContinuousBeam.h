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
#include "krvrxuti_dbx.h"

#include "db/dbcurve.h"
#include "rx/rxboiler.h"

#include <boost/shared_ptr.hpp>

#include <cstddef>
#include <deque>
#include <set>

namespace krv {
class System;
namespace geom {
class KRV_SegmentedCurve;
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

  // The read-only view of the segments.
  const SegmentAccess& segments() const;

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

  static KRV_CQuilmarContinuousBeamPE* ms_pProtocolExtension;
  static bool s_showButtonsAtGripPoints;

private:
  // The runtime class of the element type; null for any other value.
  static AcRxClass* getRxClass(Adesk::UInt32 type);
  // A new line element of the element type, null for an unknown type.
  static Segment createElem(Adesk::UInt32 type);

  Acad::ErrorStatus readSegments(AcDbDwgFiler* filer, Adesk::UInt32 elementType);
  Acad::ErrorStatus readSegmentator(AcDbDwgFiler* filer);
  void placeSegmentsOnVertices();
  Adesk::UInt32 filedElementType() const;
  void restoreFixedVertices(const Vertices& oldVertices);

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
