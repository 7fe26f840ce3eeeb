#pragma once
// The common base of the bar additions: small annotations at one corner of
// a bar view (bending symbols, coupler boxes, nuts and threads). The
// entity's own polyline is the leader from the bar to the addition's text.
// The base keeps the link to the view, the corner, the text and its place,
// files them for the derived records, draws text and leader, and hands
// editing to the companion application's interface KRV_CAddition2ARX.
//
// The base is no runtime class of its own: each derived class registers
// directly below "AcDbPolyline". Whether an object is an addition is a
// type test of the class hierarchy, or isACouplingElement by class name.
#include "tekoralb_export.h"

#include "KRV_CMDIDataManager.h"
#include "KRV_CNBEnums.h"
#include "acadstrc.h"
#include "db/dbpline.h"
#include "ge/gepnt3d.h"
#include "ge/gevec3d.h"
#include "win/cstring.h"

#include <set>

class AcGiCommonDraw;
class KRV_CAddition2ARX;
class KRV_CRcBMView;
class KRV_COStream;
class KRV_CViewObject;

class TEKORALB_EXPORT KRV_CAdditions : public AcDbPolyline {
public:
  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;
  // The first record version with the leader switch.
  static constexpr Adesk::Int32 kVersionShowLine = 103;

  using AdditionSet = std::set<KRV_CAdditions*>;

  // The polyline starts empty; derived constructors add its vertices.
  explicit KRV_CAdditions(const AcDbObjectId& viewId = AcDbObjectId::kNull, Adesk::Int16 vertex = 0,
                          const AcGePoint3d& insertionPoint = AcGePoint3d::kOrigin, double angle = 0.0,
                          const CString& text = CString(), const CString& material = CString(), int showLine = 1);
  ~KRV_CAdditions() override;
  KRV_CAdditions(const KRV_CAdditions&) = delete;
  KRV_CAdditions& operator=(const KRV_CAdditions&) = delete;

  // ---- host overrides
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  void subViewportDraw(AcGiViewportDraw* viewportDraw) override;
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus audit(AcDbAuditInfo* info) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;
  Acad::ErrorStatus decomposeForSave(AcDb::AcDbDwgVersion ver, AcDbObject*& replaceObj, AcDbObjectId& replaceId,
                                     Adesk::Boolean& exchangeXData) override;
  Acad::ErrorStatus subDeepClone(AcDbObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                 Adesk::Boolean isPrimary = true) const override;
  Acad::ErrorStatus subWblockClone(AcRxObject* owner, AcDbObject*& clone, AcDbIdMapping& idMap,
                                   Adesk::Boolean isPrimary = true) const override;
  Adesk::Boolean isPlanar() const override;
  void saveAs(AcGiWorldDraw* mode, AcDb::SaveType st) override;
  Acad::ErrorStatus subGetOsnapPoints(AcDb::OsnapMode osnapMode, Adesk::GsMarker gsSelectionMark,
                                      const AcGePoint3d& pickPoint, const AcGePoint3d& lastPoint,
                                      const AcGeMatrix3d& viewXform, AcGePoint3dArray& snapPoints,
                                      AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subTransformBy(const AcGeMatrix3d& xform) override;
  Acad::ErrorStatus subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize, const int gripSize,
                                     const AcGeVector3d& curViewDir, const int bitflags) const override;
  Acad::ErrorStatus subGetGripPoints(AcGePoint3dArray& gripPoints, AcDbIntArray& osnapModes,
                                     AcDbIntArray& geomIds) const override;
  Acad::ErrorStatus subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                        const int bitflags) override;
  Acad::ErrorStatus subGetStretchPoints(AcGePoint3dArray& stretchPoints) const override;
  Acad::ErrorStatus subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset) override;
  Acad::ErrorStatus subGetGeomExtents(AcDbExtents& extents) const override;
  AcDbEntity* subSubentPtr(const AcDbFullSubentPath& id) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, const AcGePlane& projPlane,
                                     AcGePoint3dArray& points, Adesk::GsMarker thisGsMarker,
                                     Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus subIntersectWith(const AcDbEntity* other, AcDb::Intersect intType, AcGePoint3dArray& points,
                                     Adesk::GsMarker thisGsMarker, Adesk::GsMarker otherGsMarker) const override;
  Acad::ErrorStatus getDistAtParam(double param, double& dist) const override;
  Acad::ErrorStatus getClosestPointTo(const AcGePoint3d& givenPoint, AcGePoint3d& pointOnCurve,
                                      Adesk::Boolean extend = Adesk::kFalse) const override;

  // ---- drawing, replaced or completed by the derived classes
  virtual void commonDraw(AcGiCommonDraw* draw);
  // The two drawing factors for a view of the given scale (null: the
  // addition's own view): f1 for the symbol, f2 the distance by which the
  // leader starts before the corner.
  virtual void getFactors(double& f1, double& f2, double viewScale, const KRV_CViewObject* view) const = 0;
  // Adjusts the factors when the view draws bar outlines.
  virtual void getFactorsOutl(double& f1, double& f2) const = 0;
  // May change the bar direction and its perpendicular at the addition,
  // given the two drawing factors.
  virtual void getVectors(double f1, double f2, AcGeVector3d& dir, AcGeVector3d& perp) const = 0;
  // The line properties of the addition on the view (null: its own view).
  virtual void setAdditionLine(AcGiCommonDraw* draw, const KRV_CViewObject* view) const = 0;
  // The addition's symbol at the point; the base draws none and answers 1.
  virtual int cDrawSymbol(AcGiCommonDraw* draw, const AcGePoint3d& point, const AcGeVector3d& dir,
                          const AcGeVector3d& perp, double f1);

  // The symbol, text and leader on one view.
  void commonDrawPerView(AcGiCommonDraw* draw, const KRV_CViewObject* view);
  // The text and the leader (null view: the addition's own); answers 0.
  int cDrawTextAndLine(AcGiCommonDraw* draw, const AcGePoint3d& point, double f2, const AcGeVector3d& dir,
                       const KRV_CViewObject* view);

  // ---- access
  const AcDbObjectId& getViewObjId() const { return m_ViewObjId; }
  void setViewObjId(const AcDbObjectId& id);
  Adesk::Int16 getVertex() const { return m_Vertex; }
  // Follows the view when it inserts or removes corners before this one.
  void moveVertexPos(int delta);
  const AcGePoint3d& getPtInsert() const { return m_PtInsert; }
  double getAngle() const { return m_Angle; }
  const CString& getText() const { return m_Text; }
  const CString& getMaterial() const { return m_Material; }
  int getShowLine() const { return m_ShowLine; }
  // The X factor for 0, the Y factor for any other value.
  double getScaleXY(int which) const { return which == 0 ? m_ScaleX : m_ScaleY; }
  double getViewportTBCorrection() const { return m_ViewportTBCorrection; }
  int getWorldDrawActive() const { return m_WorldDrawActive; }
  const AcGeVector3d& getTextDirection() const { return m_TextDirection; }
  int getTransYourselfFlag() const { return m_TransformYourself; }
  void setTransYourselfFlag();
  void deleteTransYourselfFlag();
  int krviMachEnabled() const { return 1; }
  // True for coupler boxes, threads and nuts, by runtime class name.
  bool isACouplingElement() const;
  // The view the addition belongs to, opened for read (erased views too);
  // null for a null id, a view that cannot be opened, a proxy or another
  // kind of object.
  const KRV_CViewObject* getViewObj() const;
  // The nominal diameter (millimetres) of the bars of the addition's view:
  // that of the view's barmark; 0 without one.
  double getDiameter() const;

  // ---- module-wide values
  static KRV_CAddition2ARX* getProtExt();
  static void setProtExt(KRV_CAddition2ARX* ext);
  // The coupler boxes, nuts and threads read from files, per drawing (null:
  // the working drawing). Filled by the readers, never worked off.
  static void addOldAddition(KRV_CAdditions* addition);
  static int getNrOfOldAdditions(AcDbDatabase* db);
  static AdditionSet& getOldAdditions(AcDbDatabase* db);

  // Asserts the invariants while DebugCheckActive is set and no undo or
  // redo runs; a check started from within an addition's check does nothing.
  void check() const;

protected:
  // The base part of every addition's record, first in each derived filer.
  // The readers answer eMakeMeProxy for a record newer than this module and
  // hand the record's version to the caller; the DXF reader answers
  // eBadDxfSequence when the filer is not at `subclassName`.
  Acad::ErrorStatus dwgInFieldsAdd(AcDbDwgFiler* filer, long& version);
  Acad::ErrorStatus dwgOutFieldsAdd(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dxfInFieldsAdd(AcDbDxfFiler* filer, const wchar_t* subclassName, long& version);
  Acad::ErrorStatus dxfOutFieldsAdd(AcDbDxfFiler* filer, const wchar_t* subclassName) const;

  // Where the symbol stands on a view with a plane bar, given the view's
  // bar polyline in its drawn form and, for a view that draws bar outlines
  // (mode 1), the outline polygon (else the bar polyline once more): the
  // point, the unit bar direction there and its perpendicular, reversed and
  // moved to the outline's end edge as the outline asks, scaled by the
  // scale pair and turned by getVectors. A corner beyond the bar's last
  // vertex stands at the last one for this drawing; the stored corner is
  // kept. False for a bar without vertices.
  bool placeSymbol(const AcDbPolyline& bar, const AcDbPolyline& outline, int mode, double& f1, double& f2,
                   AcGePoint3d& point, AcGeVector3d& dir, AcGeVector3d& perp) const;
  // The steps of placeSymbol once point and bar direction are known: the
  // direction reversed for an outline, normalised, its perpendicular in the
  // plane of planeNormal, the factors scaled, the vectors turned, the point
  // moved to the outline's end edge and the direction reversed at the last
  // corner.
  void orientSymbol(const AcGeVector3d& planeNormal, const AcDbPolyline& outline, int mode, double& f1, double& f2,
                    AcGePoint3d& point, AcGeVector3d& dir, AcGeVector3d& perp) const;
  // Lets the bending-shape view draw its real bar (outline mode) into the
  // addition's graphics, as a capped view does; poly is handed to the view
  // as its first polyline for corner 0, else as its second, and comes back
  // unchanged.
  void getOutlinePolyCapped(AcGiCommonDraw* draw, KRV_CRcBMView* view, AcDbPolyline& poly,
                            KRV_CNBEnums::ExtractDisplay mode) const;
  // Keeps the leader's first vertex f2 before the point, against the bar
  // direction, while the addition is in a drawing and no undo, redo,
  // "3DORBIT" or "LAYOUT_CONTROL" runs.
  void anchorLeader(const AcGePoint3d& point, double f2, const AcGeVector3d& dir);

  // The size correction of the view (null: the addition's own view); 1
  // without a view.
  double sizeCorrectionOf(const KRV_CViewObject* view) const;
  // Erases the addition through the transaction manager, also while whoever
  // draws it holds it open for read.
  void eraseYourself();

  // Set while the world drawing (and the bending symbol's viewport
  // drawing) runs.
  void setWorldDrawActive(int active) { m_WorldDrawActive = active; }
  void setViewportTBCorrection(double correction) { m_ViewportTBCorrection = correction; }
  void setTextDirection(const AcGeVector3d& direction) { m_TextDirection = direction; }

  friend TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& out, const KRV_CAdditions& addition);

  AcDbObjectId m_ViewObjId;
  Adesk::Int16 m_Vertex = 0;
  AcGePoint3d m_PtInsert;
  double m_Angle = 0.0;
  CString m_Text;
  CString m_Material;
  int m_ShowLine = 1;
  int m_TransformYourself = 1;
  // Filed together as one 16-byte chunk, X first.
  double m_ScaleX = 1.0;
  double m_ScaleY = 1.0;

private:
  static KRV_CAddition2ARX* ms_pProtExt;
  static KRV_CDocData<AdditionSet> ms_oldAdditions;

  double m_ViewportTBCorrection = 1.0;
  int m_WorldDrawActive = 0;
  AcGeVector3d m_TextDirection;
};

// The corner, insertion point, angle, text and material, one per line.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& out, const KRV_CAdditions& addition);
