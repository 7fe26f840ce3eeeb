#pragma once
// The common base of the laying views of a barmark: the laying-line view,
// the set-of-bars view and the single-bar view. The views form a tree
// below the barmark; each keeps the id of its parent and the ordered ids
// of its children and files them after the view-object block of its record.
#include "tekoralb_export.h"

#include "KRV_CDblStr.h"
#include "KRV_CNBEnums.h"
#include "KRV_CRcEnums.h"
#include "KRV_CViewObject.h"

#include <cstddef>
#include <set>
#include <vector>

class AcGiWorldDraw;
class KRV_CRcSLView;
class KRV_CSpiralData;

// An object a laying view found by its id in one draw (by the draw's
// serial): answered again in that draw for that id.
template <class T>
struct KRV_CDrawFound {
  unsigned long draw = 0;
  AcDbObjectId id;
  T* object = nullptr;
};

class TEKORALB_EXPORT KRV_CLayingBase : public KRV_CViewObject {
public:
  ACRX_DECLARE_MEMBERS(KRV_CLayingBase);
  // A view is a laying view by its class: asked of the view, not cast.
  static KRV_CLayingBase* cast(const KRV_CViewObject* view)
  {
    return view ? const_cast<KRV_CLayingBase*>(view->asLayingView()) : nullptr;
  }
  static KRV_CLayingBase* cast(std::nullptr_t) { return nullptr; }
  const KRV_CLayingBase* asLayingView() const override { return this; }

  ~KRV_CLayingBase() override;
  KRV_CLayingBase(const KRV_CLayingBase&) = delete;
  KRV_CLayingBase& operator=(const KRV_CLayingBase&) = delete;

  // ---- host overrides; each leaves the work to the companion application.
  // Without it erasing is refused (eCannotBeErasedByCaller) and exploding
  // fails (eCannotExplodeEntity); the object stays as it is.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  void subList() const override;
  Acad::ErrorStatus subExplode(AcDbVoidPtrArray& entitySet) const override;
  int infoEditMultiEnabled(const AcArray<AcDbObjectId>& ids) const override;
  int krviExplodeEnabled() const override;
  // The index of this view in its parent laying view's child list; -1 when
  // the parent is no laying view or does not list the view.
  int getChildIndex() const override;
  // What the whole laying shares: the barmark's, else the laying-line
  // view's (its own label, additional text and diameter).
  double getDiameter() const override;
  const CString& getLabel() const override;
  CString getAddLabelText() const override;

  // ---- walks over the children
  // Children in order up to the first null slot; laying children walk on.
  virtual void barsInExtents(std::vector<KRV_CViewObject*>& bars, const AcDbExtents& ext) const;
  // Every listed child (null slots skipped, erased children included);
  // laying children walk on.
  virtual void getAllBV1SB(std::set<const KRV_CViewObject*>& views) const;
  // The extents of the label text block alone; the base leaves ext as it is.
  virtual Acad::ErrorStatus getGeomExtentsOnlyTextBlock(AcDbExtents& ext, double angle, AcGePoint3d& basePt,
                                                        int flag) const;
  // The laying type of the laying-line view; kUndefined without one.
  virtual KRV_CRcEnums::LayingType getLayingType() const;
  // The barmark's steel grade, else the laying-line view's own.
  virtual const CString& getMaterial() const;
  // The barmark's real diameter, else that of the laying-line view's
  // nominal diameter.
  virtual double getRealDiameter() const;
  // The bars the view stands for: its children summed (an empty or
  // unopenable slot counts one bar), with the laying multiplier and, for a
  // set-of-bars view, the multiplier area and the stage of construction on
  // request. The text and the last argument are not used here.
  virtual double getRealNumberOfBars(int withAreaAndStage, int withLayingMultiplier, const CString& text,
                                     int flag) const;
  // The laying-line view the view belongs to: itself, its parent or its
  // grandparent.
  virtual const KRV_CRcSLView* getRcSLView() const = 0;
  virtual KRV_CRcSLView* getRcSLViewNc() = 0;
  // The barmark's spiral data, or null.
  virtual const KRV_CSpiralData* getSpiralData() const = 0;
  // For the companion application: a view that has lost its bars.
  virtual Adesk::Boolean isToDelete() const;
  // Passes the arrow update on to the children while the parameters ask
  // for it.
  virtual void upDateArrowToBM() const;

  // The barmark's shape form (10 without one) and its code ("-" without).
  KRV_CNBEnums::ShapeForm getShape() const;
  CString getShapeAsStr() const;
  // Arrows, slashes, a harp or a linear cut.
  Adesk::Boolean isLinearLaying() const;
  // The spiral data for modification: the owning barmark opened for write.
  KRV_CSpiralData* getSpiralDataNc();
  // The multiplier of the multiplier area at the laying's first set of bars
  // (at the view itself without a laying-line view).
  int getMulti() const;
  double getRealMulti(int, int) const { return getMulti(); }

  // ---- drawing helpers of the views
  // The leader from pts[0] towards the bar at pts[1], started at the label
  // frame, shortened to maxLength; pts is changed.
  void cDrawArrows(AcGiCommonDraw* draw, AcGePoint3d pts[2], const AcDbPolyline& frame, int keepStart,
                   double maxLength) const;
  // The line from a laying-line or set-of-bars view to its label block and
  // the end stroke at the block; stroke is changed.
  void cDrawLine2TextBlock(AcGiCommonDraw* draw, const AcGePoint3d pts[2], AcGeVector3d& stroke,
                           int noLine) const;

  // Asserts the view-object part and the tree part while DebugCheckActive
  // is set and no undo or redo runs; a check started within it returns.
  void check() const;

  // ---- the tree
  void setParentIdDBX(const AcDbObjectId& id) { m_ParentId = id; }
  const AcDbObjectId& getParentId() const { return m_ParentId; }
  // The parent opened for read when it is a laying view; null otherwise.
  const KRV_CLayingBase* getParent() const;
  // The child of that slot opened for read when it is a laying view.
  const KRV_CLayingBase* getChildNr(int index) const;
  const AcArray<AcDbObjectId>& getChildIdList() const { return m_ChildIdList; }
  int getNrOfChildren() const { return m_ChildIdList.length(); }
  AcArray<AcDbObjectId>& getChildIdListNc() { return m_ChildIdList; }
  // Marks the parents up to the barmark for a redraw.
  void redrawParent();
  // The proxy graphics of the view and of its laying subtree, into one draw,
  // while the drawing keeps proxy graphics.
  void saveAsAllLaying(AcGiWorldDraw* draw, AcDb::SaveType saveType);

  // ---- transient flags
  void setNoChildRedraw(int flag) const { m_NoChildRedraw = flag; }
  int getNoChildRedraw() const { return m_NoChildRedraw; }
  void setTransChildFlag() { m_TransformChildren = 1; }
  void deleteTransChildFlag() { m_TransformChildren = 0; }
  int getTransChildFlag() const { return m_TransformChildren; }
  // Forgets every child id.
  void removeAllChildren() { m_ChildIdList.setLogicalLength(0); }
  // The links of the view that close a cycle: a child that is the view
  // itself or one of its parents, a parent that is the view itself. Each is
  // one error and one line of the audit; with fixing on, such children
  // leave the list and such a parent is dropped. Answers the number of such
  // links.
  int auditLinkCycles(AcDbAuditInfo* info);

  // ---- what the companion application keeps per drawing (the working one)
  static std::set<KRV_CViewObject*>& getStaticEraseList();
  static std::set<KRV_CDblStr>& getStaticMissingDBR();
  static void addToEraseList(KRV_CViewObject* view);
  static int containEraseList(KRV_CViewObject* view);
  static std::set<KRV_CViewObject*>& getEraseList();
  static void clearEraseList();
  static void addMissingDBR(KRV_CDblStr& pair);
  static std::set<KRV_CDblStr>& getMissingDBR();

  // The block version from which records carry the tree.
  static constexpr long kVersionTree = 200;

  // Has the parent and the children checked once the drawing is read: those
  // its record holds, and those an older record's conversion gives it while
  // the drawing is read.
  void takeTreeLinks();

protected:
  KRV_CLayingBase(KRV_CBarMark* barMark = nullptr, KRV_CNBEnums::KindOfBlock kind = KRV_CNBEnums::KindOfBlock(0),
                  ViewType type = kUndefined, const AcGePoint3d& ptInsert = AcGePoint3d::kOrigin,
                  double angle = 0.0, double anglePoly = 0.0);

  // The view-object block followed by the tree. The readers answer the
  // view-object block's refusal at once and read no tree from records
  // older than kVersionTree; version holds the block's version.
  Acad::ErrorStatus dwgOutFieldsRc(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFieldsRc(AcDbDwgFiler* filer, long& version);
  Acad::ErrorStatus dxfOutFieldsRc(AcDbDxfFiler* filer, const wchar_t* marker) const;
  Acad::ErrorStatus dxfInFieldsRc(AcDbDxfFiler* filer, const wchar_t* marker, long& version);
  // How many child ids the record holds: the whole list, unless a view
  // files fewer.
  virtual int nrOfChildIdsFiled() const { return m_ChildIdList.length(); }

  AcDbObjectId m_ParentId;
  AcArray<AcDbObjectId> m_ChildIdList{0, 8};
  char m_ReserveByte = 0;
  mutable Adesk::Int32 m_NoChildRedraw = 1;
  Adesk::Int32 m_TransformChildren = 0;

private:
  static KRV_CDocData<std::set<KRV_CViewObject*>> ms_EraseList;
  static KRV_CDocData<std::set<KRV_CDblStr>> ms_MissingDBR;
};

// A line feed, the caption of the insertion point and the point.
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CLayingBase& view);
