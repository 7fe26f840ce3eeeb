#pragma once
// krv::KRV_TendonGeometry: the route of one prestressing tendon, a
// segmented curve with an ordered list of tendon positions along it (high,
// low and free points), the tendon number and the stressing-technique
// record of the companion module. Numbering, erasing, grips and transforms
// work only while the companion module's extension is registered.
//
// Record: version (Int32 1), the segmented-curve entity's record, the
// number, the position count and records, the technique (UInt32 length and
// bytes), the options, the reserved byte (binary chunk), the end marker.
#include "KRV_TendonPositionKinds.h"
#include "SegmentedCurveEntity.h"
#include "base.h"
#include "krv_blob.h"
#include "marvexon_export.h"

#include "db/dbid.h"

#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

namespace krv {

class KRV_TendonGeometry;

// The companion module's extension; the entity relies only on the status
// of setNumber.
class MARVEXON_EXPORT KRV_TendonGeometryArx {
public:
  virtual ~KRV_TendonGeometryArx();
  virtual Acad::ErrorStatus setNumber(KRV_TendonGeometry& entity, Adesk::Int32 number) = 0;
  virtual void onPostClone(KRV_TendonGeometry& entity) = 0;
  virtual void onErase(KRV_TendonGeometry& entity) = 0;
  virtual void onUnerase(KRV_TendonGeometry& entity) = 0;

protected:
  // How an extension stores a number it has accepted in setNumber.
  static void storeNumber(KRV_TendonGeometry& entity, Adesk::Int32 number);
};

class MARVEXON_EXPORT KRV_TendonGeometry : public SegmentedCurveEntity,
                                           public elem::ElementBase,
                                           public TendonPositionKinds {
public:
  ACRX_DECLARE_MEMBERS(KRV_TendonGeometry);

  static constexpr Adesk::Int32 kVersion = 1;
  static constexpr Adesk::Int32 kMagic = 0x73A6F7A1;
  static constexpr Adesk::Int32 kPositionVersion = 4;
  static constexpr Adesk::Int32 kPositionMagic = 0x64A8736F;
  // Every comparison of distances along the tendon uses this tolerance.
  static constexpr double kDistanceEps = 0.0001;

  enum PointFlags { PF_AUTO = 1, PF_HIDDEN = 2 };
  enum Options { OPT_AUTO_DETECT_POSITIONS = 1 };

  // A position along the geometry. Type and alignment are kept as filed,
  // also when a record carries a code this class does not know.
  struct PointOnGeometry {
    double m_param = 0.0;  // distance from the start, in drawing units
    Adesk::Int32 m_type = PT_HIGH_POINT;
    Adesk::Int32 m_alignment = PA_2;
    double m_value = 0.0;
    Adesk::Int32 m_flags = PF_AUTO;
    AcDbSoftPointerId m_sourceId;
  };
  using Positions = std::deque<PointOnGeometry>;

  class MARVEXON_EXPORT FlagFilterBase {
  public:
    virtual ~FlagFilterBase();
    virtual bool test(Adesk::Int32 flags) const = 0;
  };
  // Passes when any bit of the mask is set.
  struct PartialMatch {
    static bool test(Adesk::Int32 flags, Adesk::Int32 mask) { return (flags & mask) > 0; }
  };
  template <class MatchPolicy>
  class FlagFilter : public FlagFilterBase {
  public:
    explicit FlagFilter(Adesk::Int32 mask) : m_mask(mask) {}
    bool test(Adesk::Int32 flags) const override { return MatchPolicy::test(flags, m_mask); }

  private:
    Adesk::Int32 m_mask;
  };

  KRV_TendonGeometry();
  ~KRV_TendonGeometry() override;

  // Positions, addressed by their distance along the geometry.
  void addPositionAt(const PointOnGeometry& pt);
  void removePositionAt(double s);
  // Every position between start and end of the type (PT_LAST: any) whose
  // flags pass the filter.
  void removePositions(PointType type, const FlagFilterBase& filter);
  void removeAllPositions();
  void createDefaultPositions();
  void clearSourceIdForStartAndEndPoints();
  std::pair<bool, PointOnGeometry> getPositionAt(double s) const;
  std::uint64_t getPositions(Positions& out, PointType type, const FlagFilterBase& filter) const;
  std::vector<double> getPositionParams(PointType type, const FlagFilterBase& filter) const;
  const Positions& positions() const { return m_positions; }

  // Field positions: by segments (1 the start, n + 1 the end of n segments)
  // and by high points (k the k-th high point).
  double getGeometricalFieldPositionAt(double s) const;
  double getPositionForGeometricalFieldPosition(double x) const;
  double getFieldPositionAt(double s) const;
  double getPositionForFieldPosition(double fs) const;

  Adesk::Int32 getNumber() const;
  Acad::ErrorStatus setNumber(Adesk::Int32 number);
  // The record with the tendon number in its bytes 8 to 11 (little-endian);
  // a record too short to hold them comes back as stored.
  krv::Blob getStressingTechnique() const;
  void setStressingTechnique(const krv::Blob& technique);
  bool autoDetectPositions() const;
  void setAutoDetectPositions(bool on);

  double getLength() const;
  AcGePoint3d startPoint() const;
  AcGePoint3d endPoint() const;

  void invert() override;
  bool fromSegments(const std::deque<krv::segmentizer::CurveSegment>& pieces) override;

  static KRV_TendonGeometryArx* getProtExt() { return ms_protocolExtension; }
  static void setProtExt(KRV_TendonGeometryArx* extension) { ms_protocolExtension = extension; }

  // Host entity.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& points, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  using SegmentedCurveEntity::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;

  // The position record: version, distance, type, alignment, value, flags
  // (from version 3), source (from version 4), end marker.
  static Acad::ErrorStatus dwgOutPosition(AcDbDwgFiler& filer, const PointOnGeometry& pt);
  static Acad::ErrorStatus dwgInPosition(AcDbDwgFiler& filer, PointOnGeometry& pt);

  // Element base.
  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

protected:
  Acad::ErrorStatus onPostDeepClone(const SegmentedCurveEntity& source) override;
  Acad::ErrorStatus onPostWblockClone(const SegmentedCurveEntity& source) override;
  void onPostClone() override;

private:
  void setPositionAt(const PointOnGeometry& pt);
  Positions::iterator getPositionIteratorAt(double s);
  Positions::const_iterator getConstPositionIteratorAt(double s) const;
  Acad::ErrorStatus afterClone(const SegmentedCurveEntity& source);
  void addToMoved() const;
  // The symbol of one position; nothing for a hidden one.
  void wdDraw(AcGiWorldDraw& wd, const PointOnGeometry& pt, const AcGeVector3d& n, double u) const;
  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus writeFields(AcDbDwgFiler* filer) const;

  Adesk::Int32 m_number = 0;
  krv::Blob m_stressingTechnique;
  Adesk::Int32 m_options = OPT_AUTO_DETECT_POSITIONS;
  Positions m_positions;
  unsigned char m_reserved = 0;

  static KRV_TendonGeometryArx* ms_protocolExtension;
  friend class KRV_TendonGeometryArx;
};

}  // namespace krv
