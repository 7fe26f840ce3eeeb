#pragma once
// The extension interfaces the reinforcement module's companion application
// registers. The module never implements them; every caller tests for null
// and takes its own fallback when nothing is registered. The entity classes
// hand them out through their getProtExt(); the registered pointers live
// here. The order of declaration is the layout the companion application is
// built against. The barmark's bridge has its own header.
#include "KRV_CBarMark2ARX.h"
#include "tekoralb_export.h"

#include "acadstrc.h"
#include "acarray.h"
#include "db/dbarrays.h"
#include "db/dbdefs.h"
#include "db/dbgrip.h"
#include "ge/gearrays.h"
#include "db/dbid.h"
#include "filer/filerdefs.h"
#include "ge/gepnt3d.h"
#include "win/cstring.h"

#include <vector>

class AcDbAuditInfo;
class AcDbDatabase;
class AcDbEntity;
class AcDbDwgFiler;
class AcDbObject;
class AcGiCommonDraw;
class KRV_CAcMeshField;
class KRV_CAllLima;
class KRV_CImage;
struct KRV_CElemDiam;
class KRV_CListenMatte_DCL;
class KRV_CMesh;
class KRV_CMeshParam;
class KRV_CMeshPlaced;
class KRV_CMeshStyle;
class KRV_CRcParam;
class KRV_CRcStyle;
class KRV_CStliTab;
class KRV_CViewObject;
class KRV_CRcBMView;
class KRV_CLayingBase;
class KRV_CRcSLView;
class KRV_CRcSoBView;
class KRV_CRcSBView;
class AcGePlane;
class AcGeMatrix3d;
class AcGeVector3d;

// The plane of a set-of-bars view's own polyline.
TEKORALB_EXPORT Acad::ErrorStatus krvSoBViewPolylinePlane(const KRV_CRcSoBView* view, AcGePlane& plane,
                                                          AcDb::Planarity& planarity);

class KRV_CViewObject2ARX {
public:
  virtual ~KRV_CViewObject2ARX() = default;
  // Called before the current drawing's parameters change or are read into.
  virtual void assertRcParamWriteEnabled() = 0;
  // After the parameters' application texts are read, and before they are written.
  virtual int onRcParamTextsRead() = 0;
  virtual int onRcParamTextsWrite() = 0;
  // Operations added after the first layout have neutral bodies, so that an
  // extension built against that layout keeps working: what the views do
  // without any application.
  // The replacement of a view while saving to an older format.
  virtual Acad::ErrorStatus decomposeForSave(const KRV_CViewObject* /*view*/, AcDb::AcDbDwgVersion /*version*/,
                                             AcDbObject*& /*replaceObj*/, AcDbObjectId& /*replaceId*/,
                                             Adesk::Boolean& /*exchangeXData*/)
  {
    return Acad::eOk;
  }
  // Offset curves of a view.
  virtual Acad::ErrorStatus getOffsetCurves(const KRV_CViewObject* /*view*/, double /*offsetDist*/,
                                            AcDbVoidPtrArray& /*offsetCurves*/)
  {
    return Acad::eOk;
  }
  // Files what the application keeps of a view for a purge filer.
  virtual void dwgOutFieldsPurge(const KRV_CViewObject* /*view*/, AcDbDwgFiler* /*filer*/) {}
  // Proxy graphics are not written while this answers 1 or 5.
  virtual int getSaveMode() { return 0; }
  // Puts the default bar steel grade into grade; the integer is always 1.
  virtual void getDefaultSteelGrade(CString& grade, int kind) { (void)grade, (void)kind; }
  // The bending-roll diameter (metres) of a bar of this nominal diameter
  // (millimetres) and steel grade, at its bends (hook 0) or its hooks
  // (hook 1). An application that does not answer leaves it not computed
  // (-FLT_MAX).
  virtual double getBendingRollDiameter(double barDiameter, const CString* material, int hook, int reserved)
  {
    (void)barDiameter, (void)material, (void)hook, (void)reserved;
    return -3.4028234663852886e38;
  }

  // ---- bending-shape views; each body is what a view does without the
  // application.
  virtual void infoEdit(KRV_CRcBMView* /*view*/) {}
  virtual Adesk::Boolean krviExplodeEnabled(const KRV_CRcBMView* /*view*/) { return Adesk::kFalse; }
  virtual Adesk::Boolean infoEditMultiEnabled(const KRV_CRcBMView* /*view*/, const AcDbObjectIdArray& /*ids*/)
  {
    return Adesk::kFalse;
  }
  virtual Acad::ErrorStatus audit(KRV_CRcBMView* /*view*/, AcDbAuditInfo* /*info*/) { return Acad::eOk; }
  virtual Acad::ErrorStatus subExplode(const KRV_CRcBMView* /*view*/, AcDbVoidPtrArray& /*entitySet*/)
  {
    return Acad::eCannotExplodeEntity;
  }
  virtual Acad::ErrorStatus subGetGripPoints(const KRV_CRcBMView* /*view*/, AcDbGripDataPtrArray& /*grips*/,
                                             double /*curViewUnitSize*/, int /*gripSize*/,
                                             const AcGeVector3d& /*curViewDir*/, int /*bitflags*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subGetStretchPoints(const KRV_CRcBMView* /*view*/, AcGePoint3dArray& /*points*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subMoveGripPointsAt(KRV_CRcBMView* /*view*/, const AcDbIntArray& /*indices*/,
                                                const AcGeVector3d& /*offset*/, int /*bitflags*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subMoveStretchPointsAt(KRV_CRcBMView* /*view*/, const AcDbIntArray& /*indices*/,
                                                   const AcGeVector3d& /*offset*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subErase(KRV_CRcBMView* /*view*/, Adesk::Boolean /*erasing*/)
  {
    return Acad::eCannotBeErasedByCaller;
  }
  virtual Acad::ErrorStatus subTransformBy(KRV_CRcBMView* /*view*/, const AcGeMatrix3d& /*xform*/)
  {
    return Acad::eOk;
  }
  // The styles a view without one takes; null ids leave it without.
  virtual AcDbObjectId getDefaultRcStyle() { return AcDbObjectId::kNull; }
  virtual AcDbObjectId getDefaultMeshStyleId() { return AcDbObjectId::kNull; }
  virtual const KRV_CRcStyle* getInitialRcStyleObj(const KRV_CRcBMView* /*view*/) { return nullptr; }
  virtual const KRV_CMeshStyle* getInitialMeshStyleObj(const KRV_CRcBMView* /*view*/) { return nullptr; }
  // Makes sure the drawing's reinforcement styles exist.
  virtual void prepareRcStyles() {}
  // A view's style changed.
  virtual void rcStyleChanged(KRV_CRcBMView* /*view*/, int /*reserved*/) {}
  // The application's command state ("KRVCMDACTIVE" while one of its
  // commands changes views).
  virtual CString getCommandState() { return CString(); }

  // true: views, additions, barmarks and mesh fields draw nothing now.
  virtual bool suppressDraw() { return false; }
  // The same question asked for one entity, under its earlier name.
  bool isDrawingSuppressed(const AcDbEntity* /*entity*/) { return suppressDraw(); }
  // The name under which listings show a reinforcement style.
  virtual CString getRcStyleName(const KRV_CRcStyle* style)
  {
    (void)style;
    return CString();
  }
  // The name under which listings show a mesh style.
  virtual CString getMeshStyleName(const KRV_CMeshStyle* style)
  {
    (void)style;
    return CString();
  }

  // ---- laying views; each body is what a view does without the application.
  virtual Acad::ErrorStatus subErase(KRV_CLayingBase* /*view*/, Adesk::Boolean /*erasing*/)
  {
    return Acad::eCannotBeErasedByCaller;
  }
  virtual Acad::ErrorStatus subExplode(const KRV_CLayingBase* /*view*/, AcDbVoidPtrArray& /*entitySet*/)
  {
    return Acad::eCannotExplodeEntity;
  }
  virtual Adesk::Boolean krviExplodeEnabled(const KRV_CLayingBase* /*view*/) { return Adesk::kFalse; }
  virtual Adesk::Boolean infoEditMultiEnabled(const KRV_CLayingBase* /*view*/, const AcDbObjectIdArray& /*ids*/)
  {
    return Adesk::kFalse;
  }
  // Draws a laying view's leaders to its bars while the host drags.
  virtual void cDrawArrows(const KRV_CLayingBase* /*view*/, AcGiCommonDraw* /*draw*/, AcGePoint3d* /*pts*/) {}
  // Told that a laying-line view's distance to its first bar is not set.
  virtual void distTo1stBarUnset(KRV_CRcSLView* /*view*/, int /*flag*/) {}
  // 1: a cut's label block is left out of a write-block.
  virtual int suppressLabelOnWBlock(const KRV_CRcSoBView* /*view*/) { return 0; }

  // ---- laying-line views; each body is what a view does without the
  // application.
  virtual void infoEdit(KRV_CRcSLView* /*view*/) {}
  virtual Adesk::Boolean krviExplodeEnabled(const KRV_CRcSLView* /*view*/) { return Adesk::kFalse; }
  virtual Acad::ErrorStatus audit(KRV_CRcSLView* /*view*/, AcDbAuditInfo* /*info*/) { return Acad::eOk; }
  virtual Acad::ErrorStatus subGetGripPoints(const KRV_CRcSLView* /*view*/, AcDbGripDataPtrArray& /*grips*/,
                                             double /*curViewUnitSize*/, int /*gripSize*/,
                                             const AcGeVector3d& /*curViewDir*/, int /*bitflags*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subGetStretchPoints(const KRV_CRcSLView* /*view*/, AcGePoint3dArray& /*points*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subMoveGripPointsAt(KRV_CRcSLView* /*view*/, const AcDbIntArray& /*indices*/,
                                                const AcGeVector3d& /*offset*/, int /*bitflags*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subMoveStretchPointsAt(KRV_CRcSLView* /*view*/, const AcDbIntArray& /*indices*/,
                                                   const AcGeVector3d& /*offset*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subTransformBy(KRV_CRcSLView* /*view*/, const AcGeMatrix3d& /*xform*/)
  {
    return Acad::eOk;
  }

  // ---- set-of-bars views; each body is what a view does without the
  // application (the plane is then the polyline's own).
  virtual void infoEdit(KRV_CRcSoBView* /*view*/) {}
  // Computes the view's lap length and stores it with setLapLength.
  virtual void calcLapLength(KRV_CRcSoBView* /*view*/) {}
  // Makes the first child of a spiral view that has none and hands back
  // its id (null: none made).
  virtual void createFirstSpiralChild(KRV_CRcSoBView* /*view*/, AcDbObjectId& /*child*/) {}
  virtual Acad::ErrorStatus audit(KRV_CRcSoBView* /*view*/, AcDbAuditInfo* /*info*/) { return Acad::eOk; }
  virtual Acad::ErrorStatus getPlane(const KRV_CRcSoBView* view, AcGePlane& plane, AcDb::Planarity& planarity)
  {
    return krvSoBViewPolylinePlane(view, plane, planarity);
  }
  virtual Acad::ErrorStatus subGetGripPoints(const KRV_CRcSoBView* /*view*/, AcDbGripDataPtrArray& /*grips*/,
                                             double /*curViewUnitSize*/, int /*gripSize*/,
                                             const AcGeVector3d& /*curViewDir*/, int /*bitflags*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subGetStretchPoints(const KRV_CRcSoBView* /*view*/, AcGePoint3dArray& /*points*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subMoveGripPointsAt(KRV_CRcSoBView* /*view*/, const AcDbIntArray& /*indices*/,
                                                const AcGeVector3d& /*offset*/, int /*bitflags*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subMoveStretchPointsAt(KRV_CRcSoBView* /*view*/, const AcDbIntArray& /*indices*/,
                                                   const AcGeVector3d& /*offset*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subTransformBy(KRV_CRcSoBView* /*view*/, const AcGeMatrix3d& /*xform*/)
  {
    return Acad::eOk;
  }
  // Non-zero: while the host drags, the leaders of that view's cuts are
  // not drawn.
  virtual int suppressArrow4S1(const KRV_CRcSoBView* /*view*/) { return 0; }

  // ---- single-bar views; each body is what a view does without the
  // application. Grips and stretch points come from one query, told apart
  // by stretch (1 for stretch points).
  virtual void infoEdit(KRV_CRcSBView* /*view*/) {}
  virtual Acad::ErrorStatus audit(KRV_CRcSBView* /*view*/, AcDbAuditInfo* /*info*/) { return Acad::eOk; }
  virtual Acad::ErrorStatus subTransformBy(KRV_CRcSBView* /*view*/, const AcGeMatrix3d& /*xform*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus getGripStretchPoints(const KRV_CRcSBView* /*view*/, AcDbGripDataPtrArray& /*grips*/,
                                                 double /*curViewUnitSize*/, int /*gripSize*/,
                                                 const AcGeVector3d& /*curViewDir*/, int /*bitflags*/,
                                                 int /*stretch*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus moveGripStretchPointsAt(KRV_CRcSBView* /*view*/, const AcDbIntArray& /*indices*/,
                                                    const AcGeVector3d& /*offset*/, int /*stretch*/)
  {
    return Acad::eOk;
  }
};

// The slots are counted from 0 in the order of declaration; the
// destructor comes after the last operation, so that it moves none of
// them. Unnamed slots are reserved operations with neutral bodies.
class KRV_CMeshField2ARX {
public:
  // ---- slots 0 to 12: the list-mesh store, the list-mesh dialog, the
  // steel-list catalogue, texts and placed meshes.
  virtual void createProjectData(KRV_CAllLima* store) = 0;
  virtual void reserved1() {}
  virtual void releaseProjectData(void** projectData) = 0;
  virtual int diameterToPopup(KRV_CListenMatte_DCL* record, double diameter) = 0;
  virtual void reportUnlistedDiameter(double diameter, double weight) = 0;
  virtual double popupToDiameter(KRV_CListenMatte_DCL* record, int popupIndex) = 0;
  // Fills the table's mesh types, diameters and spacers and sets its fill
  // state above 0; reports malformed data through the table's errorOut.
  virtual void fillStliTab(KRV_CStliTab* table) = 0;
  // 1 vetoes wipe-out backgrounds of texts.
  virtual int getWipeOutMode() = 0;

  // Operations with a body are neutral: what the module does without the
  // application.
  // The label distance of a field whose viewport remembers none; the
  // result is the field's; without an answer nothing is computed (0).
  virtual int getDistLabel(const KRV_CAcMeshField* /*field*/, const std::vector<AcGePoint3d>& /*pts*/,
                           double& /*dist*/, const AcGiCommonDraw* /*draw*/)
  {
    return 0;
  }
  // Whether two placed meshes are alike (1); ask: the user may be asked.
  virtual int likeMeshPlaced(const KRV_CMeshPlaced* /*mesh*/, const KRV_CMeshPlaced* /*other*/, bool /*ask*/)
  {
    return 0;
  }
  // Whether a notice of the greatest mesh label may be given now; while it
  // may not, the notice is deferred.
  virtual bool isNoticeAllowed() { return true; }
  virtual void deferNotice() {}
  // Runs a command text of the companion application.
  virtual void sendCommand(const wchar_t* /*command*/) {}

  // ---- slots 13 to 38: reserved.
  virtual void reserved13() {}
  virtual void reserved14() {}
  virtual void reserved15() {}
  virtual void reserved16() {}
  virtual void reserved17() {}
  virtual void reserved18() {}
  virtual void reserved19() {}
  virtual void reserved20() {}
  virtual void reserved21() {}
  virtual void reserved22() {}
  virtual void reserved23() {}
  virtual void reserved24() {}
  virtual void reserved25() {}
  virtual void reserved26() {}
  virtual void reserved27() {}
  virtual void reserved28() {}
  virtual void reserved29() {}
  virtual void reserved30() {}
  virtual void reserved31() {}
  virtual void reserved32() {}
  virtual void reserved33() {}
  virtual void reserved34() {}
  virtual void reserved35() {}
  virtual void reserved36() {}
  virtual void reserved37() {}
  virtual void reserved38() {}

  // ---- slots 39 to 58: mesh fields, list-mesh pictures, mesh styles and
  // mesh parameters.
  // The status of a mesh field's audit; without an answer the field is valid.
  virtual Acad::ErrorStatus audit(KRV_CAcMeshField* /*field*/, AcDbAuditInfo* /*info*/) { return Acad::eOk; }
  // Saving a mesh field to an older format; without an answer it is saved
  // as it is and the out-arguments stay untouched.
  virtual Acad::ErrorStatus decomposeForSave(KRV_CAcMeshField* /*field*/, AcDb::AcDbDwgVersion /*version*/,
                                             AcDbObject*& /*replaceObj*/, AcDbObjectId& /*replaceId*/,
                                             Adesk::Boolean& /*exchangeXData*/)
  {
    return Acad::eOk;
  }
  // A bar of a list mesh painted into the image (slot 41), and the end of
  // the image.
  virtual void drawImageElem(KRV_CImage* /*image*/, short /*colour*/, const KRV_CElemDiam* /*element*/) {}
  virtual void endImage(KRV_CImage* /*image*/) {}
  // Editing of a mesh field; each body is what a field does without the
  // application, except that erasing is refused in every view.
  virtual Acad::ErrorStatus subErase(KRV_CAcMeshField* /*field*/, Adesk::Boolean /*erasing*/)
  {
    return Acad::eCannotBeErasedByCaller;
  }
  virtual Acad::ErrorStatus subExplode(const KRV_CAcMeshField* /*field*/, AcDbVoidPtrArray& /*entitySet*/)
  {
    return Acad::eCannotExplodeEntity;
  }
  virtual Acad::ErrorStatus subGetOsnapPoints(const KRV_CAcMeshField* /*field*/, AcDb::OsnapMode /*osnapMode*/,
                                              Adesk::Int32 /*gsSelectionMark*/, const AcGePoint3d& /*pickPoint*/,
                                              const AcGePoint3d& /*lastPoint*/, const AcGeMatrix3d& /*viewXform*/,
                                              AcGePoint3dArray& /*snapPoints*/, AcDbIntArray& /*geomIds*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subTransformBy(KRV_CAcMeshField* /*field*/, const AcGeMatrix3d& /*xform*/)
  {
    return Acad::eOk;
  }
  virtual Acad::ErrorStatus subGetGripPoints(const KRV_CAcMeshField* /*field*/, AcDbGripDataPtrArray& /*grips*/,
                                             double /*curViewUnitSize*/, int /*gripSize*/,
                                             const AcGeVector3d& /*curViewDir*/, int /*bitflags*/)
  {
    return Acad::eOk;
  }
  // indices: the grip index of each item of gripAppData, in order.
  virtual Acad::ErrorStatus subMoveGripPointsAt(KRV_CAcMeshField* /*field*/, const AcDbIntArray& /*indices*/,
                                                const AcGeVector3d& /*offset*/, int /*bitflags*/,
                                                const AcDbVoidPtrArray& /*gripAppData*/)
  {
    return Acad::eOk;
  }
  // Called before the working drawing's mesh parameters change.
  virtual void assertMeshParamWriteEnabled() {}
  // At the end of the picture a mesh field draws while it is dragged.
  virtual void onDragging(KRV_CAcMeshField* /*field*/, AcGiCommonDraw* /*draw*/) {}
  // The layer to draw a mesh style's objects on; empty: the style's own.
  virtual CString getMeshStyleLayer(const KRV_CMeshStyle* style) { (void)style; return CString(); }
  // A rectangular field whose size changed is drawn in full.
  virtual void onSizeChanged(KRV_CAcMeshField* /*field*/) {}
  // A stored steel-list table name was mapped onto a design code while a
  // drawing was read from its file.
  virtual void notifyTab2IniConversion() {}
  // Put a default grade into grade (slot 54).
  virtual void getDefaultMeshGrade(CString& grade, int kind) { (void)grade, (void)kind; }
  virtual void getDefaultConcreteGrade(CString& grade, int kind) { (void)grade, (void)kind; }
  // Gives a new mesh style the defaults of its type.
  virtual void initMeshStyle(KRV_CMeshStyle* style, int styleType) { (void)style, (void)styleType; }
  // Fills a new mesh-type record (slot 57), given the constructor's
  // arguments as received (each may be null).
  virtual void initMesh(KRV_CMesh* mesh, const CString* type, const CString* material, const double* maxLength,
                        const double* maxWidth) = 0;
  // Fills fresh mesh parameters; db null once the drawing's are made.
  virtual void initMeshParam(KRV_CMeshParam* param, AcDbDatabase* db) { (void)param, (void)db; }

  virtual ~KRV_CMeshField2ARX() = default;
};

namespace krv {
namespace reinf {
// The registered extensions, null while none is registered.
struct TEKORALB_EXPORT CompanionExtensions {
  static KRV_CBarMark2ARX* barMark;
  static KRV_CViewObject2ARX* viewObject;
  static KRV_CMeshField2ARX* meshField;
};
}  // namespace reinf
}  // namespace krv
