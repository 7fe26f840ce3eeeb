#pragma once
// krv::be::KRV_BECurve: the structural line, a structural segmented curve
// carrying the element state of the structural elements. A line is free (its
// segments are its own) or follows a reference element: an axis between two
// stations or a structural area's contour between two positions.
#include "KRV_ParameterOnCurve.h"
#include "beBase.h"
#include "beSegmentedCurve.h"
#include "krvidorvane_export.h"
#include "krvrxuti_dbx.h"

#include "db/dbid.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"

#include <boost/shared_ptr.hpp>

#include "win/guid.h"

class AcDbAuditInfo;
class KRV_VUVTransactionManager;

namespace krv {
class BEPlugin_MovingLoad;
class ElementInfoContext;

namespace geom {
class KRV_GeomAxis;
}

namespace be {

class KRV_BEArea;
class KRV_BECurve;

// Implemented and registered by the companion application. Its presence
// also decides whether a line may be erased, transformed, cloned, split,
// modified and edited by grips.
class KRVIDORVANE_EXPORT BECurvePE {
public:
  virtual ~BECurvePE();
  virtual Acad::ErrorStatus audit(KRV_BECurve* entity, AcDbAuditInfo* auditInfo) = 0;
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
  virtual void onMoved(KRV_BECurve* entity) = 0;
  virtual void appendElementInfo(const KRV_BECurve* entity, krv::ElementInfoContext& context) = 0;
};

class KRVIDORVANE_EXPORT KRV_BECurve : public KRV_BESegmentedCurve, public BEBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_BECurve);

  enum ReferenceMode : Adesk::UInt32 { REF_FREE = 0, REF_AXIS = 1, REF_AREA = 2 };

  // Where the geometry of a reference line comes from.
  struct ReferenceData {
    // Bit 0: startPoint and endPoint are valid.
    Adesk::UInt32 flags = 0;
    krv::ParameterOnCurve::Mode paramMode = krv::ParameterOnCurve::M_ABSOLUTE;
    // The axis (REF_AXIS) or structural area (REF_AREA).
    AcDbObjectId axisId;
    double param1 = 0.0;
    double param2 = 0.0;
    // The line's ends when it was last cut from an area contour.
    AcGePoint3d startPoint;
    AcGePoint3d endPoint;
  };

  static constexpr Adesk::Int32 kVersion = 4;
  static constexpr Adesk::Int32 kMagic = 0x1fe8a321;
  static constexpr Adesk::GsMarker s_coordinateSystemGsMarker = 1200;
  static constexpr Adesk::GsMarker s_startPointGsMarker = 1201;
  static constexpr Adesk::GsMarker s_endPointGsMarker = 1202;

  KRV_BECurve();
  // The curve becomes the line's only segment.
  explicit KRV_BECurve(boost::shared_ptr<AcDbCurve> curve);
  ~KRV_BECurve() override;

  // Set by the companion application, never deleted here.
  static BECurvePE* getProtExt() { return ms_protExt; }
  static void setProtExt(BECurvePE* pe) { ms_protExt = pe; }

  // The element state's access to the drawing object.
  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;

  // Reference data; the setters change nothing while undo or redo runs.
  ReferenceMode getReferenceMode() const;
  void setReferenceMode(ReferenceMode mode);
  krv::ParameterOnCurve::Mode getReferenceParameterMode() const;
  void setReferenceParameterMode(krv::ParameterOnCurve::Mode mode);
  AcDbObjectId getRefElement() const;
  void setRefElement(const AcDbObjectId& id);
  double getRefParameter1() const;
  double getRefParameter2() const;
  void setRefParameter1(double p);
  void setRefParameter2(double p);
  void setRefParameters(double p1, double p2);
  const ReferenceData& getReferenceData() const;
  AcGeVector3d normal() const;
  // The loads and the links of the line are told before the normal is
  // stored as given (not normalised).
  void setNormal(const AcGeVector3d& n);

  // Rebuilds the segments from the reference axis or area; nothing without
  // a valid reference element.
  void updateGeometry();

  // The structural segmented curve's record, then the line's own fields.
  // Records newer than kVersion are refused with eMakeMeProxy before any
  // notice; older ones read with the defaults of the fields they lack.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;

  // Takes over another element's project-database link, layer, colour,
  // plugins with their data and group number (not its geometry).
  Acad::ErrorStatus copyFrom(const AcRxObject* other) override;
  // Null when the line may not be cloned.
  AcRxObject* clone() const override;
  // Only through the companion application's extension.
  void appendElementInfo(krv::ElementInfoContext& ctx) const override;

  // The clone decisions, answered to the host and to the segmented curve.
  bool canBeCloned(AcDbIdMapping* mapping) const override;
  bool canBeModified() const override;
  bool canBeSplit() const override;
  void markAsCloned(AcDbDatabase* db) override;

protected:
  // Drawn only with a structural system whose switch 0 is on: the segments,
  // the plugins, the arrows of an area line towards the contour's centre
  // and, with general data, end markers and the local coordinate system.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* wd) override;
  void subViewportDraw(AcGiViewportDraw* vd) override;

  // Editing; without the companion application's extension, no grips,
  // stretch points, transform or erase.
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& appData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  // The end markers of a line with general data are vertex sub-entities.
  Acad::ErrorStatus subGetSubentPathsAtGsMarker(AcDb::SubentType type, Adesk::GsMarker gsMark,
                                                const AcGePoint3d& pickPoint, const AcGeMatrix3d& viewXform,
                                                int& numPaths, AcDbFullSubentPath*& subentPaths, int numInserts,
                                                AcDbObjectId* entAndInsertStack) const override;
  Acad::ErrorStatus subGetGsMarkersAtSubentPath(const AcDbFullSubentPath& subPath,
                                                AcGsMarkerArray& gsMarkers) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& path) const override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subHandOverTo(AcDbObject* newObject) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;

  // The line is queued as moved after its segments changed.
  void onGeometryChanged() override;
  // The companion application and the links follow a moved line.
  void onMoved() override;

  // The local system at 49 % of the length: x the tangent, y normal x x, z
  // the normal; false without a structural system or on a degenerate line.
  bool getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, double& size) const;
  // Whether the local system is shown: for every line, or a highlighted one.
  bool isDisplayCS() const;

  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;
  void onPostClone() override;

private:
  // Its runs' warnings go to the line's element log.
  friend class krv::BEPlugin_MovingLoad;

  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  // The two grips of an area line that move its ends along the contour.
  void onGetGripPoints(krv::GripManager::ScopedCreator& creator) const override;
  static void moveReferenceGrip(bool start, AcDbEntity* entity, const AcDbObjectId& id, void* appData,
                                const AcGeVector3d& offset);

  // The reference element open for read, or null (reported); the caller
  // keeps a transaction scope open while it uses it.
  const krv::geom::KRV_GeomAxis* acquireAxis(KRV_VUVTransactionManager& tm) const;
  const KRV_BEArea* acquireArea(KRV_VUVTransactionManager& tm) const;
  void updateGeometryFromAxis();
  void updateGeometryFromArea();
  // Appends copies of the piece's segments; false when there is none.
  bool appendPiece(Acad::ErrorStatus es, krv::geom::KRV_SegmentedCurve* piece, bool replace);
  // The contour position of a point, as the reference parameters hold it.
  Acad::ErrorStatus areaPositionAt(const KRV_BEArea& area, const AcGePoint3d& point, double& value) const;

  bool hasGeneral() const;
  // An elastic or constraint link joining two lines.
  bool hasLineToLineLink() const;
  void registerMoved();
  // Every attached link source redraws its links.
  void notifyLinkSources();

  AcGeVector3d m_normal{0.0, 0.0, -1.0};
  ReferenceMode m_refMode = REF_FREE;
  ReferenceData m_refData;
  // Filed in every record; the line never reads or changes it.
  unsigned char m_reservedByte = 0;
  KRV_CBinaryChunk<unsigned char> m_reservedChunk{&m_reservedByte};

  static BECurvePE* ms_protExt;
};

}  // namespace be
}  // namespace krv
