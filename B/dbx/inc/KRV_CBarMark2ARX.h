#pragma once
// The barmark's bridge to the companion editing application. Only that
// application implements it; the module tests for null everywhere and takes
// its own fallback when nothing is registered (KRV_CBarMark::setProtExt).
// The order of declaration is the layout the companion application is built
// against.
#include "acadstrc.h"
#include "adesk.h"
#include "win/cstring.h"

class AcDbAuditInfo;
class AcDbDatabase;
class KRV_CBarMark;
class KRV_CMeshPlaced;
class KRV_CRcParam;
class KRV_CRcStyle;

class KRV_CBarMark2ARX {
public:
  virtual ~KRV_CBarMark2ARX() = default;
  // The layer to draw a style's objects on.
  virtual CString getRcStyleLayer(const KRV_CRcStyle* style) = 0;
  // The status a barmark's audit reports.
  virtual Acad::ErrorStatus audit(KRV_CBarMark* barMark, AcDbAuditInfo* info) = 0;
  // The status a barmark's erase (erasing true) or un-erase reports.
  virtual Acad::ErrorStatus subErase(KRV_CBarMark* barMark, Adesk::Boolean erasing) = 0;
  // An undo gave the barmark another label.
  virtual void labelChangedByUndo(KRV_CBarMark* barMark, int a, int b) = 0;
  // 1 when the barmark is alike the placed mesh / the other barmark.
  virtual int likeMeshPlaced(const KRV_CBarMark* barMark, const KRV_CMeshPlaced* mesh, bool flag) = 0;
  virtual int likeBarMark(const KRV_CBarMark* barMark, const KRV_CBarMark* other, bool flag) = 0;
  // Gives a new style the defaults of its type.
  virtual void initRcStyle(KRV_CRcStyle* style, int styleType) = 0;
  // Gives a drawing's parameters their values and calls KRV_CRcParam::init.
  virtual void initRcParam(KRV_CRcParam* param, AcDbDatabase* db) = 0;
  // Called before every lookup of a style by name.
  virtual int beforeRcStyleAccess() = 0;

  // Added after the first layout, with the body of a bridge that does not
  // answer: makes sure the named style exists before a laying view takes it.
  virtual void prepareRcStyle(const CString& name) { (void)name; }
  // Adds the application's lines on the barmark to a view's listing.
  virtual void listBarMark(const KRV_CBarMark* barMark, int a, int b) { (void)barMark, (void)a, (void)b; }
  // An original bending-shape view of the barmark is being drawn.
  virtual void barMarkDrawn(const KRV_CBarMark* barMark) { (void)barMark; }
};
