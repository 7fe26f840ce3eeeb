#pragma once
// The drawing-entity base of the module's bar objects: barmarks and the bar
// objects of older drawings. It keeps the ids of the child objects (laying
// views or further bar objects) and of the bending-shape views, the kind of
// block the object lies in, two switches about the children and a reserved
// byte, and files them at the head of every record of its subclasses.
//
// The class has no runtime class of its own (isA() is the entity's); every
// subclass registers itself and files itself, starting with the base record
// (dwgInFieldsRc ... dxfOutFieldsRc).
#include "tekoralb_export.h"

#include "KRV_CDblStr.h"
#include "KRV_CNBEnums.h"

#include "acarray.h"
#include "db/dbentity.h"
#include "db/dbid.h"
#include "win/cstring.h"

#include <set>
#include <vector>

class AcDbExtents;
class AcGePoint3d;
class KRV_CBarMark;
class KRV_COStream;
class KRV_CRcBMView;
class KRV_CViewObject;

class TEKORALB_EXPORT KRV_CRcBase : public AcDbEntity {
public:
  // The record version the writers write and the newest the readers take.
  static constexpr Adesk::Int32 kCurrentVersion = 1200;
  // Records older than this carry the old parent id and the old text.
  static constexpr Adesk::Int32 kVersionOldParent = 200;
  static constexpr Adesk::Int32 kEndMarker = 48664173;

  // With kNoBlock the kind is computed from the owner at once (and stays
  // kNoBlock while the object has none).
  explicit KRV_CRcBase(KRV_CBarMark* pBarMark = nullptr, KRV_CNBEnums::KindOfBlock kind = KRV_CNBEnums::kNoBlock);
  ~KRV_CRcBase() override;

  // A bar object of an older drawing erases itself the first time it is
  // drawn; nothing is drawn.
  Adesk::Boolean subWorldDraw(AcGiWorldDraw* worldDraw) override;
  // Un-erasing is refused during "OOPS"; erasing a barmark erases its views.
  Acad::ErrorStatus subErase(Adesk::Boolean erasing) override;
  Acad::ErrorStatus dwgInFields(AcDbDwgFiler* filer) override = 0;
  Acad::ErrorStatus dwgOutFields(AcDbDwgFiler* filer) const override = 0;
  Acad::ErrorStatus dxfInFields(AcDbDxfFiler* filer) override = 0;
  Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* filer) const override = 0;
  void subList() const override;

  // Adds the bars of the laying children that lie in the extents.
  virtual void barsInExtents(std::vector<KRV_CViewObject*>& out, const AcDbExtents& ext) const;
  // Adds the views of the laying-line children.
  virtual void getAllBV1SB(std::set<const KRV_CViewObject*>& out) const;
  // Barmark data, answered by the barmark; an object that is no barmark
  // answers 0 and empty texts.
  virtual double getDiameter() const;
  virtual const CString& getLabel() const;
  virtual const CString& getMaterial() const;
  virtual double getRealDiameter() const;
  // The number of bars of the laying children of stage `stage` (any stage
  // when negative); a and b go to the laying views unchanged. With socView
  // the stage-of-construction view adds its number.
  virtual double getRealNumberOfBars(int a, int b, int stage, int socView) const;
  virtual CString getShapeAsStr() const;
  // View i, opened for read or write; null for an index that names no
  // view, a null id, a view gone for good, a proxy or an object of
  // another class.
  virtual const KRV_CRcBMView* getViewNr(int i) const;
  virtual KRV_CRcBMView* getViewNrNc(int i);
  // True without views, or without children while not erased.
  virtual int isToDelete() const;

  // The angle and the insertion point of view i; 0 and the origin for an
  // index that names no view.
  double getAngle(int i) const;
  const AcGePoint3d& getPtInsert(int i) const;

  int getNrOfChildren() const { return m_ChildIdList.length(); }
  int getNrOfViews() const { return m_ViewIdList.length(); }
  const AcArray<AcDbObjectId>& getChildIds() const { return m_ChildIdList; }
  AcArray<AcDbObjectId>& getChildIdsNc() { return m_ChildIdList; }
  const AcArray<AcDbObjectId>& getViewIds() const { return m_ViewIdList; }
  AcArray<AcDbObjectId>& getViewIdsNc() { return m_ViewIdList; }
  KRV_CNBEnums::KindOfBlock kindOfBlock() const { return m_KindOfBlock; }
  void setKindOfBlock(KRV_CNBEnums::KindOfBlock kind) { m_KindOfBlock = kind; }
  void setNoChildRedraw(int flag) const { m_NoChildRedraw = flag; }
  int getTransChildFlag() const { return m_TransformChildren; }
  void setTransChildFlag() { m_TransformChildren = 1; }
  void deleteTransChildFlag() { m_TransformChildren = 0; }

  // kStdBlock when the owning block is neither "*Model_Space" nor
  // "*Paper_Space" (any case), else kNoBlock; unchanged without an owner.
  KRV_CNBEnums::KindOfBlock calcKindOfBlock();
  // Asserts the invariants of the lists and switches and checks the
  // children, while DebugCheckActive is set and no undo or redo runs. A
  // check started from within a check does nothing.
  void check() const;
  // Erase the views / the bar-object children and empty the lists (the
  // object is open for write); the number of entries the list had.
  int eraseViews();
  int eraseChildren();

  // The erase list and the missing bending-roll diameters of the working
  // drawing.
  static std::set<KRV_CRcBase*>* getEraseList();
  static void addToEraseList(KRV_CRcBase* object);
  static int containEraseList(KRV_CRcBase* object);
  static void clearEraseList();
  static std::set<KRV_CDblStr>& getMissingDBR();
  static void addMissingDBR(KRV_CDblStr& entry);

  // The base record. The readers hand the record version back, also when
  // they refuse the record (eMakeMeProxy); a subclass stops reading then.
  Acad::ErrorStatus dwgOutFieldsRc(AcDbDwgFiler* filer) const;
  // The base record of an object that lists nothing: no children, no
  // views (the record an erased object of older drawings leaves in a file).
  Acad::ErrorStatus dwgOutFieldsEmptyRc(AcDbDwgFiler* filer) const;
  Acad::ErrorStatus dwgInFieldsRc(AcDbDwgFiler* filer, Adesk::Int32& version);
  Acad::ErrorStatus dxfOutFieldsRc(AcDbDxfFiler* filer, const wchar_t* name) const;
  Acad::ErrorStatus dxfInFieldsRc(AcDbDxfFiler* filer, const wchar_t* name, Adesk::Int32& version);

protected:
  // Has the children and views read checked once the drawing is read.
  void takeListLinks();
  static std::set<KRV_CRcBase*>& getStaticEraseList();
  static std::set<KRV_CDblStr>& getStaticMissingDBR();
  // A barmark keeps the version of the record being read.
  void keepRecordVersion(Adesk::Int32 version) const;

  AcArray<AcDbObjectId> m_ChildIdList;
  AcArray<AcDbObjectId> m_ViewIdList;
  char m_Reserved = 0;
  KRV_CBarMark* m_pBarMark;
  mutable Adesk::Int32 m_NoChildRedraw = 1;
  Adesk::Int32 m_TransformChildren = 0;
  KRV_CNBEnums::KindOfBlock m_KindOfBlock;
  // The object this one belonged to, from records older than version 200.
  AcDbObjectId m_OldParentId;
};

// A line feed, the caption "Insertion point", a colon and the insertion
// point of view 0 (nothing while there is no view 0).
TEKORALB_EXPORT KRV_COStream& operator<<(KRV_COStream& stream, const KRV_CRcBase& object);
