// The view-object base: construction, the kind of block, the companion
// application's extension and the answers every view gives unless it
// answers itself.
#include "KRV_CViewObject.h"

#include "KRV_CLayingBase.h"
#include "KRV_CRcSLView.h"
#include "krvb_companion.h"
#include "krvb_drawnlinks.h"
#include "krvb_layoutblock.h"
#include "krvb_lookups.h"
#include "viewobjtdbx.h"
#include "viewobjtdbx_label.h"

#include "KRV_VUVTransactionManager.h"
#include "krv_basecheck.h"
#include "krv_dbhelpers.h"
#include "krvpolyline.h"

#include "ge/gepoly3d.h"
#include "rx/rxclass.h"

#include <cwchar>

using krv::reinf::DrawnLinks;
using krv::reinf::kSrcViewObject;

// The views register themselves directly below the host's polyline, so that
// the runtime class tree does not know this base: casting follows the C++
// classes instead.
AcRxClass* KRV_CViewObject::gpDesc = nullptr;
AcRxClass* KRV_CViewObject::desc()
{
  if (!gpDesc) gpDesc = plat::rxFindClass(L"KRV_CViewObject");
  return gpDesc;
}
AcRxClass* KRV_CViewObject::isA() const { return KRV_CViewObject::desc(); }
KRV_CViewObject* KRV_CViewObject::cast(const AcRxObject* inPtr)
{
  return dynamic_cast<KRV_CViewObject*>(const_cast<AcRxObject*>(inPtr));
}
void KRV_CViewObject::rxInit() { KRV_CViewObject::rxInit(nullptr); }
void KRV_CViewObject::rxInit(AppNameChangeFuncPtr appNameChange)
{
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CViewObject")) return;
  gpDesc = newAcRxClass(L"KRV_CViewObject", L"AcDbPolyline", 0, 0, 0, nullptr, nullptr, nullptr, appNameChange);
}

namespace {
bool s_viewForFiling = false;
}

krv::reinf::ViewForFiling::ViewForFiling() { s_viewForFiling = true; }
krv::reinf::ViewForFiling::~ViewForFiling() { s_viewForFiling = false; }

bool krv::reinf::ViewForFiling::take()
{
  const bool pending = s_viewForFiling;
  s_viewForFiling = false;
  return pending;
}

bool krv::reinf::isKindOfNamed(const AcRxObject* object, const wchar_t* className)
{
  if (!object) return false;
  // The answer is the object's class's: isKindOf goes by it.
  const AcRxClass* cls = object->isA();
  return DrawnLinks::kindOfNamed(cls, className, [cls, className]() {
    // Classes are registered under their names: without a class of that
    // name in the line of `cls` there is nothing to look up.
    // Names of the line that differ in their first letter (the host's
    // classes below a module's) are passed over without a full compare.
    const AcRxClass* line = cls;
    while (line) {
      const wchar_t* name = line->name();
      if (name[0] == className[0] && std::wcscmp(name, className) == 0) break;
      line = line->myParent();
    }
    if (!line) return false;
    // The registry's own look-up: one search of the class dictionary.
    const AcRxClass* named =
        DrawnLinks::namedClass(className, [className]() -> const AcRxClass* { return plat::rxFindClass(className); });
    return named && cls->isDerivedFrom(named);
  });
}

KRV_CViewObject::KRV_CViewObject()
    : KRV_CViewObject(nullptr, kUndefined, AcGePoint3d::kOrigin, 0.0, 0.0, KRV_CNBEnums::kNoBlock)
{
}

KRV_CViewObject::KRV_CViewObject(KRV_CRcBase* pRc, ViewType type, const AcGePoint3d& ptInsert, double angle,
                                 double anglePoly, KRV_CNBEnums::KindOfBlock kind)
    : m_ptInsert(ptInsert),
      m_Angle(angle),
      m_AnglePoly(anglePoly),
      m_ViewType(type),
      m_KindOfBlock(kind),
      m_pRcBase(pRc)
{
  if (krv::reinf::ViewForFiling::take()) {
    // What krvAddVertexAt makes of the origin on a new polyline; the
    // correction keeps its default until the record gives it.
    for (unsigned int i = 0; i < 2; ++i)
      krv::base::statusCheck(addVertexAt(i, AcGePoint2d(0.0, 0.0), 0.0, -1.0, -1.0, 0), kSrcViewObject, __LINE__);
  } else {
    KRV_VUVTransactionManager trans(database());
    krv::base::statusCheck(krvAddVertexAt(*this, 0, m_ptInsert, 0.0, -1.0, -1.0), kSrcViewObject, __LINE__);
    krv::base::statusCheck(krvAddVertexAt(*this, 1, m_ptInsert, 0.0, -1.0, -1.0), kSrcViewObject, __LINE__);
    m_nmCorrection = krv_getNM(m_ptInsert, 1.0, this);
  }
  if (kind == KRV_CNBEnums::kNoBlock) calcKindOfBlock();
}

KRV_CViewObject::~KRV_CViewObject() = default;

KRV_CNBEnums::KindOfBlock KRV_CViewObject::calcKindOfBlock()
{
  const wchar_t* name = krv_BlockTable(this);
  if (!name) return m_KindOfBlock;
  m_KindOfBlock = krv::reinf::isLayoutBlockName(name) ? KRV_CNBEnums::kNoBlock : KRV_CNBEnums::kStdBlock;
  return m_KindOfBlock;
}

bool KRV_CViewObject::filesEndMarker() const
{
  return krv::reinf::isBendingShapeView(this) || krv::reinf::isSingleBarView(this);
}

void KRV_CViewObject::setProtExt(KRV_CViewObject2ARX* ext) { krv::reinf::CompanionExtensions::viewObject = ext; }

KRV_CViewObject2ARX* KRV_CViewObject::getProtExt() { return krv::reinf::CompanionExtensions::viewObject; }

void KRV_CViewObject::dwgOutFieldsPurge(AcDbDwgFiler* filer) const
{
  if (KRV_CViewObject2ARX* ext = getProtExt()) ext->dwgOutFieldsPurge(this, filer);
}

// What views answer unless they answer themselves.

void KRV_CViewObject::infoEdit() {}

int KRV_CViewObject::infoEditMultiEnabled(const AcArray<AcDbObjectId>& /*ids*/) const { return 0; }

int KRV_CViewObject::krviExplodeEnabled() const { return 0; }

double KRV_CViewObject::getAngle4TextBlock() const { return m_Angle; }

double KRV_CViewObject::getAngle4Object() const { return m_Angle; }

// Bending-shape views keep their own pair of symbols; layings keep theirs
// in their laying-line view and answer through it. No other view has
// symbols.
KRV_CViewObject::BendingSymbol KRV_CViewObject::getBendingSymbol(int nr) const
{
  if (nr != 0 && nr != 1) krv::base::raiseAssert("this && (nr == 0 || nr == 1)", kSrcViewObject, __LINE__);
  const KRV_CLayingBase* laying = asLayingView();
  if (!krv::reinf::isBendingShapeView(this) && !laying)
    krv::base::raiseAssert("KRV_CRcBMView::cast(this) || dynamic_cast<const KRV_CLayingBase*>(this)",
                           kSrcViewObject, __LINE__);
  const KRV_CViewObject* line = laying ? laying->getRcSLView() : nullptr;
  return line && line != this ? line->getBendingSymbol(nr) : kNoSymbol;
}

void KRV_CViewObject::setBendingSymbol(BendingSymbol symbol, int nr)
{
  auto* laying = dynamic_cast<KRV_CLayingBase*>(this);
  if (!krv::reinf::isBendingShapeView(this) && !laying)
    krv::base::raiseAssert("KRV_CRcBMView::cast(this) || dynamic_cast<KRV_CLayingBase*>(this)", kSrcViewObject,
                           __LINE__);
  KRV_CViewObject* line = laying ? laying->getRcSLViewNc() : nullptr;
  if (line && line != this) line->setBendingSymbol(symbol, nr);
}

long KRV_CViewObject::getCreateVersion() const { return kCurrentVersion; }

int KRV_CViewObject::getExInFwReestablish() const { return 1; }

const AcGePolyline3d& KRV_CViewObject::get3DBarData() const
{
  static const AcGePolyline3d s_none;
  return s_none;
}

double KRV_CViewObject::getScaleFactor() const { return 1.0; }

const KRV_CMeshStyle* KRV_CViewObject::getMeshStyle() const { return nullptr; }

KRV_CMeshStyle* KRV_CViewObject::getMeshStyleNc() { return nullptr; }

int KRV_CViewObject::getMirrorFlag() const { return 0; }

AcGePoint3d KRV_CViewObject::getPtInsertSpiral(int /*i*/) const { return AcGePoint3d::kOrigin; }

int KRV_CViewObject::isA3DBar() const { return 0; }

KRV_CNBEnums::ExtractDisplay KRV_CViewObject::isToDrawOutline(const AcGiCommonDraw* /*draw*/, int /*flag*/) const
{
  return KRV_CNBEnums::kSchematic;
}

void KRV_CViewObject::setCreateVersion() {}

// The text kinds of the label parts of laying views. A set-of-bars view
// whose laying-line view draws its set list takes its own kinds for number
// and spacing.
namespace {
KRV_CRcEnums::TextName textKind(int kind) { return static_cast<KRV_CRcEnums::TextName>(kind); }
}  // namespace

KRV_CRcEnums::TextName KRV_CViewObject::getRcEnumLabel() const { return textKind(19); }
KRV_CRcEnums::TextName KRV_CViewObject::getRcEnumComment() const { return textKind(14); }
KRV_CRcEnums::TextName KRV_CViewObject::getRcEnumDist() const
{
  return textKind(krv::reinf::setOfBarsInSetList(this) ? 27 : 22);
}
KRV_CRcEnums::TextName KRV_CViewObject::getRcEnumNrDiam() const
{
  return textKind(krv::reinf::setOfBarsInSetList(this) ? 26 : 21);
}
KRV_CRcEnums::TextName KRV_CViewObject::getRcEnumMult() const { return textKind(23); }
KRV_CRcEnums::TextName KRV_CViewObject::getRcEnumText() const { return textKind(20); }

// Fixed answers of the curve.

Adesk::Boolean KRV_CViewObject::isPlanar() const { return Adesk::kTrue; }

Acad::ErrorStatus KRV_CViewObject::getStartParam(double& param) const
{
  param = 0.0;
  return Acad::eOk;
}

Acad::ErrorStatus KRV_CViewObject::getSpline(AcDbSpline*& /*spline*/) const { return Acad::eNotApplicable; }

Acad::ErrorStatus KRV_CViewObject::extend(double /*newParam*/) { return Acad::eOk; }

Acad::ErrorStatus KRV_CViewObject::extend(Adesk::Boolean /*extendStart*/, const AcGePoint3d& /*toPoint*/)
{
  return Acad::eOk;
}
