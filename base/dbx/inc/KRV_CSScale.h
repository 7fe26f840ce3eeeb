#pragma once
// Which multiplier or secondary scale applies at a point: lookup records
// made from a region, a viewport or a marked block reference, the walks
// over the per-drawing region lists, and the tests of points against
// paper-space viewports.
#include "krvibase_export.h"

#include "acarray.h"
#include "acadstrc.h"
#include "db/dbid.h"
#include "ge/gepnt3d.h"

#include <vector>

class AcDbEntity;
class AcDbViewport;
class KRV_CMultiplArea;
class KRV_CSecondaryScale;

class KRVIBASE_EXPORT KRV_CSScale {
public:
  KRV_CSScale();
  explicit KRV_CSScale(KRV_CMultiplArea* area);
  explicit KRV_CSScale(KRV_CSecondaryScale* region);
  // Opens the object and fills the record by its kind; an object of another
  // kind, or one that cannot be opened, leaves the record empty.
  explicit KRV_CSScale(AcDbObjectId id);

  // 1 when the point lies in the record's area, 0 when not, -1 when the
  // region or a viewport's clip cannot tell. With an entity, the entity
  // must lie in the record's block; without, the record must lie in the
  // active layout.
  int isPointInside(AcGePoint3d point, const AcDbEntity* entity) const;
  // The first two tests of isPointInside, with the block the point lies in
  // given: false when isPointInside answers 0 without opening the object.
  bool mayHold(const AcGePoint3d& point, const AcDbObjectId& block) const;
  // Reads the object's value and box again.
  Acad::ErrorStatus modified();

  double nmst() const { return m_nmst; }
  void setnmst(double value) { m_nmst = value; }
  int getMultiplier() const { return m_multiplier; }
  int isSSC() const { return m_isSSC; }
  AcDbObjectId objectId() const { return m_objectId; }
  AcDbObjectId blockId() const { return m_blockId; }
  // The box mayHold tests points against.
  const AcGePoint3d& boxMin() const { return m_boxMin; }
  const AcGePoint3d& boxMax() const { return m_boxMax; }

private:
  void fromRegion(const AcDbEntity* entity);

  AcDbObjectId m_objectId;
  AcDbObjectId m_blockId;
  AcGePoint3d m_boxMin;
  AcGePoint3d m_boxMax;
  double m_nmst;
  int m_multiplier;
  int m_isSSC;
};

// Objects whose scale changed, for companion applications to read and clear.
class KRVIBASE_EXPORT KRV_CSScRescaleList {
public:
  static void addToRescaleList(const AcDbObjectId& id);
  static const AcArray<AcDbObjectId>& getRescaleList();
  static void deleteRescaleList();

  static AcArray<AcDbObjectId> ms_SsToRescale;
};

// The multiplier at a point of the current UCS: that of the last multiplier
// area of the working drawing that holds it, 1 without one.
KRVIBASE_EXPORT int PvmuChkEnt(const double point[3], const AcDbEntity* entity);
KRVIBASE_EXPORT int PvmuChk(const double point[3]);
// The ratio of the secondary scale at a point of the current UCS to the
// drawing scale (the first region that holds it decides); 1.0 when none
// applies. The integer is not used.
KRVIBASE_EXPORT double krv_nm_checkEnt(const double point[3], int, const AcDbEntity* entity);
// 1 inside the viewport (its clip entity when it has one), 0 outside, -1
// when the clip cannot tell.
KRVIBASE_EXPORT int krv_isPointInsideViewPort(const AcGePoint3d& point, const AcDbViewport* viewport);
// A coarse test whether the box of the points meets the viewport.
KRVIBASE_EXPORT bool krv_arePointsInsideViewPort(std::vector<AcGePoint3d> points, const AcDbViewport* viewport);
