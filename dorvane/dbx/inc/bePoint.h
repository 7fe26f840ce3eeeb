#pragma once
// krv::be::KRV_BEPoint: the structural point, an entity with a position and
// a local coordinate system that carries the element state of the
// structural elements; free or bound to a station of a reference axis.
#include "KRV_CEntity.h"
#include "beBase.h"
#include "krvidorvane_export.h"

#include "db/dbentity.h"
#include "ge/gemat3d.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "rx/rxboiler.h"
#include "win/guid.h"

#include <boost/optional.hpp>

#include <string>

class AcDbAuditInfo;
class KRV_VUVTransactionManager;

namespace krv {
namespace geom {
class KRV_GeomAxis;
}
}  // namespace krv

namespace krv {
namespace be {

class KRV_BEPoint;

// Implemented and registered by the companion application. Its presence
// also decides whether a point may be erased, cloned, transformed and edited
// by grips.
class KRVIDORVANE_EXPORT BEPointPE {
public:
  virtual ~BEPointPE();
  virtual Acad::ErrorStatus getClassID(GUID* guid) = 0;
  virtual Acad::ErrorStatus audit(KRV_BEPoint* point, AcDbAuditInfo* auditInfo) = 0;
};

class KRVIDORVANE_EXPORT KRV_BEPoint : public KRV_CEntity<AcDbEntity>, public BEBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_BEPoint);

  // The record: version first, end marker last.
  static constexpr Adesk::Int32 kVersion = 2;
  static constexpr Adesk::Int32 kMagic = 0x73a6f7a1;

  enum ReferenceMode : Adesk::UInt32 {
    REF_FREE = 0,  // the position is free
    REF_AXIS = 1   // the position is the reference axis's point at the station
  };

  KRV_BEPoint();
  explicit KRV_BEPoint(const AcGePoint3d& position);
  ~KRV_BEPoint() override;

  AcGePoint3d getPosition() const;
  // Origin always (0, 0, 0); the axes are its columns.
  const AcGeMatrix3d& getXform() const;
  AcGeVector3d getLocalX() const;
  AcGeVector3d getLocalY() const;
  AcGeVector3d getLocalZ() const;
  AcGeVector3d getNormal() const { return getLocalZ(); }
  ReferenceMode getReferenceMode() const;
  AcDbObjectId getRefElement() const;
  double getRefStation() const;

  // Every setter but the coordinate-system ones takes its value through the
  // guarded assignment; moving the position queues the point as moved.
  void setPosition(const AcGePoint3d& p);
  void setReferenceMode(ReferenceMode mode);
  void setRefAxis(const AcDbObjectId& axis);
  // Stores the station as given and places the point at the axis point of
  // the station clamped to the axis's range; without an axis it stays.
  void setRefStation(double station);
  // Origin ignored; the axes are the matrix's columns, normalised.
  void setCoordSystem(const AcGeMatrix3d& m);
  void setXform(const AcGeMatrix3d& m) { setCoordSystem(m); }
  void setCoordSystem(const AcGeVector3d& x, const AcGeVector3d& y, const AcGeVector3d& z);
  // Turns the local system so that z is n, keeping y when it can.
  void setNormal(const AcGeVector3d& n);

  // Set by the companion application, never deleted here.
  static BEPointPE* getProtExt() { return ms_protExt; }
  static void setProtExt(BEPointPE* pe) { ms_protExt = pe; }

  // The element state's access to the drawing object.
  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;

  // Title, number and name of the general data, then in full form the
  // plugins' texts, the support conditions and the column head.
  void appendElementInfo(krv::ElementInfoContext& ctx) const override;

  // Null when the element refuses to be cloned.
  AcRxObject* clone() const override;

  Acad::ErrorStatus audit(AcDbAuditInfo* auditInfo) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;

protected:
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;

  // Marks the point modified, so that it is saved and regenerated.
  void onMoved() override;

  // Drawn only with a structural system: the plugins and the local system
  // in the world draw, the point symbol, the plugins and the axis labels
  // in the viewport.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* mode) override;
  void subViewportDraw(AcGiViewportDraw* mode) override;
  // A free point with general data or a free load has a position grip;
  // the plugins add theirs.
  using KRV_CEntity<AcDbEntity>::subGetGripPoints;
  using KRV_CEntity<AcDbEntity>::subMoveGripPointsAt;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  void subGripStatus(const AcDb::GripStat status) override;
  using KRV_CEntity<AcDbEntity>::subGetOsnapPoints;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& points) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode mode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& m) override;
  Acad::ErrorStatus subHighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subUnhighlight(const AcDbFullSubentPath& path, const Adesk::Boolean highlightAll) const override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;

  // The origin always; with a structural system the local axes and the
  // axis length of its display settings, and true.
  bool getCSParameter(AcGePoint3d& origin, AcGeVector3d& x, AcGeVector3d& y, AcGeVector3d& z, double& size) const;
  // Whether the local system is shown: for every point, or for a
  // highlighted one.
  bool isDisplayCS() const;

private:
  // The reference axis open for read, or null; the caller keeps a
  // transaction scope open while it uses it.
  const krv::geom::KRV_GeomAxis* acquireAxis(KRV_VUVTransactionManager& tm) const;
  // Whether the point carries general element data.
  bool hasGeneral() const;
  // Queues the point for the post-processing of moved elements.
  void registerMoved();
  // The first vertex of a load plugin follows the position.
  void bringLoadVertexAlong();
  boost::optional<Acad::ErrorStatus> hostCloneRefused(AcDbObject*& clone, AcDbIdMapping& idMap) const;
  Acad::ErrorStatus readFields(AcDbDwgFiler* filer);
  Acad::ErrorStatus writeFields(AcDbDwgFiler* filer) const;
  // A version 1 record knew a half-space pile only by its positive length.
  void switchOnLegacyHalfSpacePile();

  AcGePoint3d m_position;
  AcGeMatrix3d m_xform;
  ReferenceMode m_refMode = REF_FREE;
  AcDbObjectId m_refAxis;
  double m_refStation = 0.0;
  // Filed in every record; nothing reads or changes it.
  unsigned char m_reserved = 0;

  static BEPointPE* ms_protExt;
};

// The support conditions of a fixity mask ("PX, PY, PXX", ...): the texts of
// the set bits of 0x1fff in a fixed order, or `none` when none is set.
KRVIDORVANE_EXPORT std::wstring SPT_IBC_toString(unsigned flags);
KRVIDORVANE_EXPORT std::wstring SPT_IBC_toString(unsigned flags, const std::wstring& none);
// Line supports use the same texts.
KRVIDORVANE_EXPORT std::wstring SLN_IBC_toString(unsigned flags);
// ", " before the text unless the target is empty.
KRVIDORVANE_EXPORT void appendWithComma(std::wstring& target, const std::wstring& text);

}  // namespace be
}  // namespace krv
