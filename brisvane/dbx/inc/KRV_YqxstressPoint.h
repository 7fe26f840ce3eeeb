/*
 * Extends the host's point entity so that a position in the drawing carries calculation data. The
 * position stays with the AcDbPoint base, while the record, index, stages, flags and the id of a
 * referenced object are fields here. Callers work through the accessors, and the host works
 * through the protected overrides, which cover drawing, erasing, copying and moving. The companion
 * is reached through one static pointer shared by all points.
 */
#pragma once
// KRV_YqxstressPoint: a point of a cross section at which the cross-section
// program evaluates stresses: a host point carrying the program's record,
// index, stages and two flags (generated points are fixed, hidden ones
// show nothing per viewport). KRV_YqxctCheck is a plain record for the
// companion.
#include "KRV_CEntity.h"
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "base.h"
#include "krv_blob.h"

#include "db/dbsimple.h"
#include "rx/rxboiler.h"
#include "win/cstring.h"

#include <cstdint>

class KRV_BRISVANE_EXPORT KRV_YqxstressPoint : public KRV_CEntity<AcDbPoint>, public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxstressPoint);

  KRV_YqxstressPoint();
  KRV_YqxstressPoint(krv::Blob& blob, const AcGePoint3d& position, AcDbObjectId referenceId, int stageBirth,
                     int stageDeath, long subElemIndex, bool generated, bool hidden);
  KRV_YqxstressPoint(const AcGePoint3d& position, AcDbObjectId referenceId, long subElemIndex);
  ~KRV_YqxstressPoint() override;

  // The number at bytes 4 to 7 of the record is not zero.
  bool IsItStresspoint() const;
  // A new record of 100 bytes: 100 at bytes 0 to 7, x and y of the
  // position as floats at bytes 16 and 20.
  void addBlob();
  void getStresssPointTitle(CString& title) const;

  bool getIsItGenerated() const;
  void setIsItGenerated(bool generated);
  bool isHidden() const { return m_hidden; }
  AcDbObjectId referenceId() const { return m_referenceId; }
  krv::Blob getBlob() const;
  void setBlob(krv::Blob& blob);
  int getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(int index);
  long getConstructionStageBirth() const;
  long getConstructionStageDeath() const;
  void setConstructionStageBirth(const int& stage);
  void setConstructionStageDeath(const int& stage);
  void check() const {}

  static KRV_YqxstressPoint_2ARX* getProtExt() { return ms_pProtExt; }
  static void setProtExt(KRV_YqxstressPoint_2ARX* protExt) { ms_pProtExt = protExt; }

  // A DWG filer stores values by position and without names, so the order and types read here have
  // to match what dwgOutFields writes.
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override;

  void acdb_assertWriteEnabled() override;
  void acdb_assertReadEnabled() const override;
  AcRxClass* acdb_isA() const override;
  int acdb_isNewObject() const override;
  AcDbObjectId acdb_id() const override;
  void onPostClone() override;

protected:
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary) const override;
  // The host can move a point through this function or through subMoveGripPointsAt, so a rule
  // about which points may move has to hold in both.
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  using AcDbPoint::subGetGripPoints;
  // AcDbPoint has an older overload of the same name. Declaring this one alone would hide it,
  // which is why the using line stands before it; the same holds for subMoveGripPointsAt.
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  using AcDbPoint::subMoveGripPointsAt;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  void subGripStatus(const AcDb::GripStat status) override;

private:
  // After addBlob the record holds x and y as floats beside the double coordinates of the point
  // base, so the two copies agree only to float precision.
  krv::Blob m_yqxBlob;
  Adesk::Int32 m_subElemIndex = 0;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;
  bool m_generated = false;
  bool m_hidden = false;
  // Needs no initialiser, because an AcDbObjectId starts as the null id.
  AcDbObjectId m_referenceId;

  static KRV_YqxstressPoint_2ARX* ms_pProtExt;
};

class KRV_BRISVANE_EXPORT KRV_YqxctCheck {
public:
  KRV_YqxctCheck() = default;
  ~KRV_YqxctCheck() = default;
  // Restores the state of a newly made record. A field added to the class needs a line here as
  // well as its initialiser, or a reused record keeps the old value.
  void reset()
  {
    text = CString();
    first = 0;
    second = 0;
  }

  CString text;
  std::int64_t first = 0;
  std::int64_t second = 0;
};
