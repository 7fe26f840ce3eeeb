#pragma once
// The timber hatch: a hatch that shows cut timber as concentric arcs (annual
// rings) centred beyond a corner of its outer loop and clipped to its loops,
// in place of its pattern. On file it is exactly the hatch's record.
#include "tekoral_export.h"

#include "db/dbhatch.h"
#include "ge/gearc2d.h"
#include "ge/gearrays.h"
#include "rx/rxboiler.h"

class TEKORAL_EXPORT KRV_CWoodHatch : public AcDbHatch {
public:
  ACRX_DECLARE_MEMBERS(KRV_CWoodHatch);

  KRV_CWoodHatch();
  KRV_CWoodHatch(const KRV_CWoodHatch& other);
  KRV_CWoodHatch& operator=(const KRV_CWoodHatch& other);
  ~KRV_CWoodHatch() override;

  // The factor carried for the companion application (not filed).
  Acad::ErrorStatus m_Faktor(double& value) const;
  Acad::ErrorStatus setm_Faktor(double value);

  // The most rings a hatch draws or explodes into: far above what a
  // drawing shows, only a runaway scale or vertex reaches it.
  static constexpr int kMaxRings = 100000;
  // The most meetings of a ring with a piece of a loop a hatch works out,
  // and so the most arcs it draws or explodes into: a drawing's hatches,
  // even at fine scales, stay far below it; one vertex far out stretches a
  // piece over every ring and reaches it.
  static constexpr int kMaxMeetings = 1 << 20;

  // The rings: drawn with a world draw, else appended to the array as arcs.
  Acad::ErrorStatus ExplodeOrWorldDraw(AcDbVoidPtrArray& entitySet, AcGiWorldDraw* worldDraw) const;
  // The intersections of the circle with that loop.
  Acad::ErrorStatus getIntPkt(int loopIndex, AcGeCircArc2d circle, AcGePoint2dArray& points) const;

  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus setOwnerId(AcDbObjectId ownerId) override;
  Acad::ErrorStatus subOpen(AcDb::OpenMode mode) override;
  Acad::ErrorStatus subCancel() override;
  Acad::ErrorStatus subClose() override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus subHandOverTo(AcDbObject* newObject) override;
  Acad::ErrorStatus subSwapIdWith(AcDbObjectId otherId, Adesk::Boolean swapXdata, Adesk::Boolean swapExtDict) override;
  resbuf* xData(const ACHAR* regappName = nullptr) const override;
  Acad::ErrorStatus setXData(const resbuf* xdata) override;
  void addPersistentReactor(AcDbObjectId objId) override;
  Acad::ErrorStatus removePersistentReactor(AcDbObjectId objId) override;
  void recvPropagateModify(const AcDbObject* subObj) override;
  void xmitPropagateModify() const override;
  void cancelled(const AcDbObject* dbObj) override;
  void copied(const AcDbObject* dbObj, const AcDbObject* newObj) override;
  void erased(const AcDbObject* dbObj, Adesk::Boolean erasing = true) override;
  void goodbye(const AcDbObject* dbObj) override;
  void openedForModify(const AcDbObject* dbObj) override;
  void modified(const AcDbObject* dbObj) override;
  void subObjModified(const AcDbObject* dbObj, const AcDbObject* subObj) override;
  void modifyUndone(const AcDbObject* dbObj) override;
  void modifiedXData(const AcDbObject* dbObj) override;
  void unappended(const AcDbObject* dbObj) override;
  void reappended(const AcDbObject* dbObj) override;
  void objectClosed(const AcDbObjectId objId) override;
  void modifiedGraphics(const AcDbEntity* dbEnt) override;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion version, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;

private:
  void copyHatch(const KRV_CWoodHatch& other);

  double mFaktor = 0.0;
  mutable bool mRingsCapReported = false;
};
