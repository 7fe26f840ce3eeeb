// The laying-line view's editing overrides, which it leaves to the
// companion application, its listing and its links to the barmark, the
// style and the formwork curve.
#include "KRV_CRcSLView.h"

#include "KRV_CBarMark.h"
#include "KRV_CBarMark2ARX.h"
#include "KRV_CRcBMView.h"
#include "KRV_CRcStyle.h"
#include "companion_forward.h"
#include "krvb_listlayer.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_linkedas.h"
#include "krvb_rcutils.h"
#include "krvb_resources.h"
#include "rc_vwsldbx.h"
#include "rc_vwsobdbx.h"

#include "KRV_CGripAppData.h"
#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krvostream.h"

#include "db/dbcurve.h"
#include "db/dbhostapp.h"
#include "rx/acutmem.h"
#include "win/resources.h"

using krv::base::reportCriticalError;

namespace {

// The object of id opened through a manager on the view's drawing (erased
// objects and objects on locked layers too) as a T; null for a null id,
// an object that cannot be opened, a proxy or another class.
template <class T>
T* openLinked(const AcDbObject* view, const AcDbObjectId& id, AcDb::OpenMode mode, bool openErased = true)
{
  // A null id is settled before a transaction manager is set up, so callers may pass an unset link
  // without testing it first.
  if (id.isNull()) return nullptr;
  // The opening is wrapped in a lambda so that DrawnLinks can be handed it as a step to run,
  // instead of an object that has already been opened.
  const auto open = [&]() -> AcDbObject* {
    KRV_VUVTransactionManager trans(view->database());
    AcDbObject* obj = nullptr;
    if (trans.getObject(obj, id, mode, openErased, true) != Acad::eOk || !obj || obj->isAProxy()) return nullptr;
    return obj;
  };
  // Read access goes through DrawnLinks, which gets the id and the erased setting. Write access
  // always opens the object itself, so a caller that wants to change it never gets one that was
  // only looked up for reading. The class test comes last and applies to both ways.
  AcDbObject* obj = mode == AcDb::kForRead ? krv::reinf::DrawnLinks::object(id, openErased, open) : open();
  return krv::reinf::linkedAs<T>(obj);
}

}  // namespace

// ---- left to the companion application

Acad::ErrorStatus KRV_CRcSLView::audit(AcDbAuditInfo* info)
{
  // The flag is static, so it is shared by all views but belongs to this method alone; the other
  // overrides each have their own. The status beside it is the one given to the guard for a body
  // that fails.
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&] {
    // The link cycles are audited first and also without the companion application; only the rest
    // of the audit depends on it.
    auditLinkCycles(info);
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->audit(this, info) : Acad::eOk;
  });
}

// Erasing and unerasing both come through here. Without the companion application both are
// refused, so any code that erases a view must expect eCannotBeErasedByCaller.
Acad::ErrorStatus KRV_CRcSLView::subErase(Adesk::Boolean erasing)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eCannotBeErasedByCaller, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subErase(static_cast<KRV_CLayingBase*>(this), erasing) : Acad::eCannotBeErasedByCaller;
  });
}

// Without the companion application the entity set stays as it was and the call fails, which
// agrees with krviExplodeEnabled() returning false in that case.
Acad::ErrorStatus KRV_CRcSLView::subExplode(AcDbVoidPtrArray& entitySet) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eCannotExplodeEntity, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subExplode(static_cast<const KRV_CLayingBase*>(this), entitySet)
               : Acad::eCannotExplodeEntity;
  });
}

// Without the companion application the view adds no grips and still reports success.
Acad::ErrorStatus KRV_CRcSLView::subGetGripPoints(AcDbGripDataPtrArray& grips, const double curViewUnitSize,
                                                  const int gripSize, const AcGeVector3d& curViewDir,
                                                  const int bitflags) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subGetGripPoints(this, grips, curViewUnitSize, gripSize, curViewDir, bitflags) : Acad::eOk;
  });
}

// The older form of the grip query adds nothing and reports success, so grips come only from the
// form above that takes AcDbGripDataPtrArray.
Acad::ErrorStatus KRV_CRcSLView::subGetGripPoints(AcGePoint3dArray&, AcDbIntArray&, AcDbIntArray&) const
{
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CRcSLView::subGetStretchPoints(AcGePoint3dArray& stretchPoints) const
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subGetStretchPoints(this, stretchPoints) : Acad::eOk;
  });
}

// The shared helper does the work here in place of a local guard, but it is still given this
// method's own flag.
Acad::ErrorStatus KRV_CRcSLView::subMoveGripPointsAt(const AcDbVoidPtrArray& gripAppData, const AcGeVector3d& offset,
                                                     const int bitflags)
{
  static bool s_reported = false;
  return krv::reinf::companion::subMoveGripPointsAt(this, gripAppData, offset, bitflags, s_reported);
}

Acad::ErrorStatus KRV_CRcSLView::subMoveStretchPointsAt(const AcDbIntArray& indices, const AcGeVector3d& offset)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subMoveStretchPointsAt(this, indices, offset) : Acad::eOk;
  });
}

// No geometry is changed in this method. The companion application does the whole transformation,
// and without it the call returns eOk with the view left where it was.
Acad::ErrorStatus KRV_CRcSLView::subTransformBy(const AcGeMatrix3d& xform)
{
  static bool s_reported = false;
  return krv::base::guardCritical(s_reported, Acad::eNotApplicable, [&] {
    KRV_CViewObject2ARX* ext = getProtExt();
    return ext ? ext->subTransformBy(this, xform) : Acad::eOk;
  });
}

void KRV_CRcSLView::infoEdit()
{
  if (KRV_CViewObject2ARX* ext = getProtExt()) ext->infoEdit(this);
}

// The answer has to match subExplode(): both say no when there is no companion application.
int KRV_CRcSLView::krviExplodeEnabled() const
{
  KRV_CViewObject2ARX* ext = getProtExt();
  return ext ? ext->krviExplodeEnabled(this) : Adesk::kFalse;
}

void KRV_CRcSLView::subList() const
{
  static bool s_reported = false;
  try {
    // The module's own resources are made current for this block, so that the string ids below are
    // looked up in them. The handle must therefore live until the last line of the listing is
    // written.
    const plat::ScopedResourceHandle ownResources(krv::reinf::moduleInstance());
    using namespace krv::reinf;
    krvBeep << L"" << endl;
    krvBeep << krv_loadResString(kIdsSteelbarLaying, L"Stabstahlverlegung") << endl;
    // The line appears only when the barmark is missing. The position printed next then comes from
    // the view's own label, because getLabel() falls back to it.
    if (!getBarMark()) krvBeep << krv_loadResString(kIdsNoExtractAssigned, L"Kein Auszug zugeordnet") << endl;
    krvBeep << krv_loadResString(kIdsPosition, L"Position") << L" : " << getLabel() << endl;
    // The number of part lengths is the number of children, so a view with three child ids lists
    // 3.
    krvBeep << krv_loadResString(kIdsLayType, L"Verlegeart") << L" : " << layingTypeAsStr(m_LayingType) << L", "
            << m_ChildIdList.length() << L" " << krv_loadResString(kIdsPartLengths, L"Teill\u00e4ngen") << endl;
    // The style's name is obtained from the companion application; without it the whole line is
    // left out.
    if (KRV_CViewObject2ARX* ext = getProtExt())
      krvBeep << krv_loadResString(kIdsSteelbarStyle, L"Stabstahlstil") << L" : "
              << ext->getRcStyleName(getRcStyle()) << endl;
    krvBeep << krv_loadResString(kIdsInsertionPoint, L"Einf\u00fcgepunkt") << L" : " << m_ptInsert << endl;
    krv::reinf::listLayerLine(*this);
  } catch (...) {
    reportCriticalError(s_reported);
  }
}

// ---- links

const KRV_CBarMark* KRV_CRcSLView::getBarMark() const
{
  // Most getters below ask for the barmark, and drawing asks for it repeatedly. foundInDraw()
  // therefore gets m_DrawnBarMark as the place to remember it, together with the id it belongs to.
  // A parent of another class gives null, the same as no parent.
  if (m_ParentId.isNull()) return nullptr;
  return krv::reinf::foundInDraw(m_DrawnBarMark, m_ParentId, [&] {
    return openLinked<const KRV_CBarMark>(this, m_ParentId, AcDb::kForRead);
  });
}

// Opens for write and goes past m_DrawnBarMark, so the remembered read pointer is neither used nor
// replaced here.
KRV_CBarMark* KRV_CRcSLView::getBarMarkNc() { return openLinked<KRV_CBarMark>(this, m_ParentId, AcDb::kForWrite); }

// This reads the same m_ParentId as getBarMark(). The class of the parent decides which of the
// getters gives an object, so a null here does not mean that the view has no parent.
const KRV_CRcBMView* KRV_CRcSLView::getParentView() const
{
  return openLinked<const KRV_CRcBMView>(this, m_ParentId, AcDb::kForRead);
}

KRV_CRcBMView* KRV_CRcSLView::getParentViewNc()
{
  return openLinked<KRV_CRcBMView>(this, m_ParentId, AcDb::kForWrite);
}

// Not erased objects only; a linked object that is no curve gives null.
const AcDbCurve* KRV_CRcSLView::getFrameWork() const
{
  // The false leaves erased curves out, unlike the barmark and parent getters, which accept erased
  // objects.
  return openLinked<const AcDbCurve>(this, m_FrameWorkId, AcDb::kForRead, false);
}

AcDbCurve* KRV_CRcSLView::getFrameWorkNc()
{
  return openLinked<AcDbCurve>(this, m_FrameWorkId, AcDb::kForWrite, false);
}

const KRV_CRcStyle* KRV_CRcSLView::getRcStyle() const
{
  // An unset style is replaced by the default on first use and the id is kept, even though the
  // method is const. Later calls, and a record written afterwards, then name that style. Without
  // the companion application the id stays null and the next test returns null.
  if (m_RcStyleId.isNull())
    if (KRV_CViewObject2ARX* ext = getProtExt()) m_RcStyleId = ext->getDefaultRcStyle();
  if (!m_RcStyleId.isValid()) return nullptr;
  return krv::reinf::foundInDraw(m_DrawnStyle, m_RcStyleId, [&] {
    return openLinked<const KRV_CRcStyle>(this, m_RcStyleId, AcDb::kForRead);
  });
}

KRV_CRcStyle* KRV_CRcSLView::getRcStyleNc()
{
  // The default is filled in as in getRcStyle(), so both getters lead to the same style. An id
  // that is still null gives null in openLinked().
  if (m_RcStyleId.isNull())
    if (KRV_CViewObject2ARX* ext = getProtExt()) m_RcStyleId = ext->getDefaultRcStyle();
  return openLinked<KRV_CRcStyle>(this, m_RcStyleId, AcDb::kForWrite);
}

const AcDbObjectId& KRV_CRcSLView::getRcStyleId() const { return m_RcStyleId; }

void KRV_CRcSLView::setRcStyle(const CString& name)
{
  // The companion application gets the name before the lookup, so that whatever it prepares for
  // the style is in place when get_RcStyleObj() searches the working drawing.
  if (KRV_CBarMark2ARX* ext = KRV_CBarMark::getProtExt()) ext->prepareRcStyle(name);
  const KRV_CRcStyle* style = get_RcStyleObj(name, acdbHostApplicationServices()->workingDatabase());
  // A name that is not found clears the link; getRcStyle() then puts the default style in its
  // place.
  setRcStyleId(style ? style->objectId() : AcDbObjectId::kNull);
}

void KRV_CRcSLView::setRcStyleId(const AcDbObjectId& id)
{
  // Undo recording and redrawing are needed only for a real change in the working drawing. A view
  // that is not in a drawing, or is in another one, just takes the id.
  if (id != m_RcStyleId && database() && database() == acdbHostApplicationServices()->workingDatabase()) {
    // This must come before the assignment at the end, so that the undo record holds the old
    // style.
    assertWriteEnabled();
    recordGraphicsModified(true);
    addCollected4Redraw(this);
  }
  m_RcStyleId = id;
}

const KRV_CSpiralData* KRV_CRcSLView::getSpiralData() const
{
  // Views without a barmark all get the same static spiral data, so the result must not be taken
  // as belonging to this view.
  if (const KRV_CBarMark* barMark = getBarMark()) return barMark->getSpiralData();
  return KRV_CBarMark::getStaticSpiralData();
}

// ---- what the barmark gives when there is one

double KRV_CRcSLView::getDiameter() const
{
  // The barmark's diameter wins over m_Diameter, which counts only when there is no barmark.
  // Setting m_Diameter, as initNonGeoSL() does, therefore has no effect on this result while a
  // barmark is linked.
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getDiameter() : m_Diameter;
}

const CString& KRV_CRcSLView::getLabel() const
{
  // An empty label has a visible effect: commonDraw() stops before the lines and the label block,
  // and drawSetList() returns false.
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getLabel() : m_Label;
}

CString KRV_CRcSLView::getAddLabelText() const
{
  const KRV_CBarMark* barMark = getBarMark();
  return barMark ? barMark->getAddLabelText() : m_AddLabelText;
}

namespace {

// The barmark's first bending-shape view is an extract view.
bool firstViewIsExtract(const KRV_CBarMark* barMark)
{
  // A missing barmark or a missing first view gives false, so callers may pass null.
  const KRV_CRcBMView* first = barMark ? barMark->getViewNr(0) : nullptr;
  return first && first->getViewType() == KRV_CViewObject::kVE_BM;
}

}  // namespace

int KRV_CRcSLView::getSoCId() const
{
  const KRV_CBarMark* barMark = getBarMark();
  // The barmark can be used without a further test, because firstViewIsExtract() is true only for
  // one that is not null.
  return firstViewIsExtract(barMark) ? barMark->getSoCId() : m_SoCId;
}

int KRV_CRcSLView::isItVELaying() const { return firstViewIsExtract(getBarMark()) ? Adesk::kTrue : Adesk::kFalse; }

int KRV_CRcSLView::getTurnStVarDir() const
{
  const KRV_CBarMark* barMark = getBarMark();
  // The stored direction counts only while the barmark has its StVar; otherwise 0 is returned and
  // the field keeps its value.
  return barMark && barMark->getStVar() ? m_SLValues.m_TurnStVarDir : 0;
}

// Gives the view's place in the barmark's list of view ids. -1 stands for two cases: no barmark,
// which is allowed, and a barmark that does not list this view, which also raises an assert.
int KRV_CRcSLView::getChildIndex() const
{
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return -1;
  int index = -1;
  if (!barMark->getViewIds().find(objectId(), index)) {
    krv::base::raiseAssert("viewIds.find ( objectId(), index )", krv::reinf::kSrcSLView, __LINE__);
    return -1;
  }
  return index;
}

// Copies the barmark's values into the view's own fields. The getters use those when the barmark
// is gone, and the DWG and DXF records are written from them, not from the getters.
void KRV_CRcSLView::syncSettingsWithBarmark()
{
  if (m_ParentId.isNull() || !m_ParentId.isValid()) return;
  const KRV_CBarMark* barMark = getBarMark();
  if (!barMark) return;
  m_Label = barMark->getLabel();
  m_Material = barMark->getMaterial();
  m_Diameter = barMark->getDiameter();
}

// ---- plain settings

KRV_CViewObject::BendingSymbol KRV_CRcSLView::getBendingSymbol(int nr) const
{
  // A wrong place raises an assert here and gives kNoSymbol, while the setter below ignores it
  // without a word.
  if (nr != 0 && nr != 1) {
    krv::base::raiseAssert("this && (nr == 0 || nr == 1)", krv::reinf::kSrcSLView, __LINE__);
    return kNoSymbol;
  }
  return m_BendingSymbol[nr];
}

// Any other place than 0 and 1 is left alone.
void KRV_CRcSLView::setBendingSymbol(BendingSymbol symbol, int nr)
{
  assertWriteEnabled();
  if (nr == 0 || nr == 1) m_BendingSymbol[nr] = symbol;
}

long KRV_CRcSLView::getCreateVersion() const { return m_CreateVersion; }

// Marks the view with the current version. Views read from records without this field get the
// record's version instead, in afterOwnFields().
void KRV_CRcSLView::setCreateVersion()
{
  assertWriteEnabled();
  m_CreateVersion = kCurrentVersion;
}

void KRV_CRcSLView::setSoCId(int id, int) { m_SoCId = id; }

AcGePoint3d KRV_CRcSLView::getPt4TextBlock() { return m_ptInsert; }

void KRV_CRcSLView::setTurnStVarDir(int turn)
{
  assertWriteEnabled();
  m_SLValues.m_TurnStVarDir = turn;
}

void KRV_CRcSLView::toggleTurnStVarDir()
{
  assertWriteEnabled();
  // Any value other than 0 becomes 0, and 0 becomes 1, so the result is a plain flag whatever was
  // stored before.
  m_SLValues.m_TurnStVarDir = !m_SLValues.m_TurnStVarDir;
}

void KRV_CRcSLView::initNonGeoSL(const double* diameter, const int* multiplier, const CString* material,
                                 const CString* text, KRV_CRcEnums::LayingType* layingType, int* drawTextBlock,
                                 int* drawAsExtract, AcGeVector3d* exInFwViewDir, int* asSingleBarLay,
                                 int* harpLong, int* doubleShear, short* lenFromVertex,
                                 KRV_CRcEnums::DrawAsExtractType* extractType)
{
  // Each argument is optional: a null pointer leaves its field as it is. The pointers are only
  // read and not kept. Values are stored without a range test, so one out of range shows up only
  // when check() runs.
  assertWriteEnabled();
  if (diameter) m_Diameter = *diameter;
  if (multiplier) m_Multiplier = *multiplier;
  if (material) m_Material = *material;
  if (text) m_Text = *text;
  if (layingType) m_LayingType = *layingType;
  if (drawTextBlock) m_DrawTextBlock = *drawTextBlock;
  if (drawAsExtract) m_DrawAsExtract = *drawAsExtract;
  if (exInFwViewDir) m_ExInFwViewDir = *exInFwViewDir;
  if (asSingleBarLay) m_AsSingleBarLay = *asSingleBarLay;
  if (harpLong) m_HarpLong = *harpLong;
  if (doubleShear) m_bDoubleShear = *doubleShear;
  if (lenFromVertex) m_LenFromVertex = *lenFromVertex;
  if (extractType) m_DrawAsExtractType = *extractType;
}
