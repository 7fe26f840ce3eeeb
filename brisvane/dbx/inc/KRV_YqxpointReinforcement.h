/*
 * Combines two bases: the host point supplies position and database identity, and the element base
 * reaches that same object through the acdb_ functions, which forward to it. Data enters through a
 * constructor, the setters or dwgInFields and is kept in the record, index and stage fields. The
 * host then calls the draw and grip overrides on that state.
 */
#pragma once
// KRV_YqxpointReinforcement: reinforcement at one point of a cross section.
// A host point carrying the cross-section program's record (a 60-byte
// structure whose bytes 12 to 15 name it), the sub-element index and the
// construction stages. It draws a filled disc at its position, per viewport
// its title, and offers one grip while the companion's interface is set.
#include "KRV_YqxProtExt.h"
#include "brisvane_export.h"

#include "KRV_CEntity.h"
#include "base.h"
#include "krv_blob.h"

#include "db/dbsimple.h"
#include "win/cstring.h"

class KRV_BRISVANE_EXPORT KRV_YqxpointReinforcement : public KRV_CEntity<AcDbPoint>, public krv::elem::ElementBase {
public:
  ACRX_DECLARE_MEMBERS(KRV_YqxpointReinforcement);

  KRV_YqxpointReinforcement();
  KRV_YqxpointReinforcement(krv::Blob& record, const AcGePoint3d& position, const int& birth, const int& death,
                            Adesk::Int32 subElemIndex);
  // The index comes before the stages here but after them in the constructor with a record. All
  // three are integers, so swapped arguments compile without an error.
  KRV_YqxpointReinforcement(const AcGePoint3d& position, Adesk::Int32 subElemIndex, const int& birth,
                            const int& death);
  ~KRV_YqxpointReinforcement() override;

  void getPointReinforcementTitle(CString& title) const;

  krv::Blob getBlob() const;
  void setBlob(krv::Blob& record);
  Adesk::Int32 getSubElemIndex() const { return m_subElemIndex; }
  void setSubElemIndex(long index);
  long getConstructionStageBirth() const;
  void setConstructionStageBirth(const int& stage);
  long getConstructionStageDeath() const;
  void setConstructionStageDeath(const int& stage);

  static KRV_YqxpointReinforcement_2ARX* getProtExt() { return s_protExt; }
  static void setProtExt(KRV_YqxpointReinforcement_2ARX* protExt) { s_protExt = protExt; }

  // By the host's convention, the return value decides whether subViewportDraw is called as well:
  // false asks for the per-viewport pass, true ends drawing here.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* draw) override;
  void subViewportDraw(AcGiViewportDraw* draw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override;
  // Must write the fields in exactly the order and with the types that dwgInFields reads, because
  // a filer is a plain sequence without field names.
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override;
  Acad::ErrorStatus subGetClassID(CLSID* clsid) const override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  // The host passes back the application data of the grips that subGetGripPoints supplied, so the
  // two functions must agree on what it holds.
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  void subGripStatus(const AcDb::GripStat status) override;

  // The first true has the host record the object's state for undo, the second marks it as
  // modified. Call it before changing a field, or the undo state would already contain the change.
  void acdb_assertWriteEnabled() override { assertWriteEnabled(true, true); }
  void acdb_assertReadEnabled() const override { assertReadEnabled(); }
  AcRxClass* acdb_isA() const override { return isA(); }
  int acdb_isNewObject() const override { return isNewObject() ? 1 : 0; }
  AcDbObjectId acdb_id() const override { return objectId(); }

protected:
  void onPostClone() override;

private:
  krv::Blob m_record;
  Adesk::Int32 m_subElemIndex = 0;
  Adesk::Int32 m_stageBirth = 0;
  Adesk::Int32 m_stageDeath = 0;

  static KRV_YqxpointReinforcement_2ARX* s_protExt;
};
