// The laying-line view: its runtime class, construction and destruction,
// equality and the per-viewport block-angle record.
#include "KRV_CRcSLView.h"

#include "KRV_CPM.h"
#include "KRV_CRcParam.h"
#include "KRV_CSoCList.h"
#include "KRV_CStyleSub.h"
#include "krvb_filing.h"
#include "krvb_globals.h"
#include "rc_vwsldbx.h"
#include "viewobjtdbx.h"

#include "KRV_VUVTransactionManager.h"
#include "krvnumeric.h"

#include "db/dbhostapp.h"
#include "filer/dwgfiler.h"
#include "filer/dxffiler.h"
#include "rx/rxregsvc.h"

#include <cmath>

namespace {

// Registers the laying-line view as a class derived from AcDbPolyline, builds it from the given
// values and the working drawing's parameters, and takes it out of that drawing's manager on
// destruction. KRV_CSLSoBData files one angle per viewport as a single double in DWG and DXF. Its
// check accepts 0 to this constant plus a small tolerance, and DWG reading wraps the angle to fit.
constexpr double kTwoPi = 6.283185307179586;

// The host's pseudo-constructor: the defaults of the constructor.
AcRxObject* createSLView() { return krv::reinf::makeForFiling<KRV_CRcSLView>(); }

}  // namespace

ACRX_DEFINE_MEMBERS(KRV_CRcSLView)

KRV_CDocData<std::set<KRV_CRcSLView*>> KRV_CRcSLView::ms_Collected4Redraw{std::set<KRV_CRcSLView*>()};
KRV_CDocData<std::set<KRV_CRcSLView*>> KRV_CRcSLView::ms_ConvertS2ToS1{std::set<KRV_CRcSLView*>()};
KRV_CDocData<std::set<KRV_CRcSLView*>> KRV_CRcSLView::ms_CalcDistTo1stBar{std::set<KRV_CRcSLView*>()};

void KRV_CRcSLView::rxInit() { KRV_CRcSLView::rxInit(nullptr); }

void KRV_CRcSLView::rxInit(AppNameChangeFuncPtr appNameChange)
{
  // A claim that is refused leaves gpDesc alone, so a repeated call does not register the class
  // twice.
  if (!plat::rxClaimRegistration(gpDesc, L"KRV_CRcSLView")) return;
  // The parent is given by name, so AcDbPolyline must be known to the runtime by now. The host
  // calls createSLView to make an empty view before it reads the fields.
  gpDesc = newAcRxClass(L"KRV_CRcSLView", L"AcDbPolyline", 31, 81, 0, &createSLView, L"KRV_B_VODIVE_SETLIST_VIEW",
                        L"DIZAZAVU_ZAR", appNameChange);
}

KRV_CRcSLView::KRV_CRcSLView(ViewType type, const AcGePoint3d& ptInsert, double angle, KRV_CBarMark* barMark,
                             KRV_CNBEnums::KindOfBlock kind, double diameter, int multiplier,
                             const CString& material, const CString& label, const CString& text,
                             KRV_CRcEnums::LayingType layingType, int drawTextBlock, int drawAsExtract,
                             KRV_CRcEnums::DrawAsExtractType extractType)
    : KRV_CLayingBase(barMark, kind, type, ptInsert, angle, 0.0),
      m_Material(material),
      m_Label(label),
      m_Diameter(diameter),
      m_Multiplier(multiplier),
      m_Text(text),
      m_LayingType(layingType),
      m_DrawTextBlock(drawTextBlock),
      m_DrawAsExtract(drawAsExtract),
      m_DrawAsExtractType(extractType)
{
  // The working drawing's parameters give the length switch and the stage.
  if (const KRV_CRcParam* param = KRV_CRcParam::instance(nullptr)) {
    // Without parameters both members keep their default values; without a stage list only m_SoCId
    // does.
    m_bDrawLenOfBM = param->getDrawLenOfBM();
    if (const KRV_CSoCList* stages = param->getSoCList()) m_SoCId = stages->getCurrentSoCId();
  }
}

KRV_CRcSLView::~KRV_CRcSLView()
{
  // An exception leaving a destructor would end the program, so failures during removal are
  // swallowed.
  try {
    AcDbDatabase* working = acdbHostApplicationServices()->workingDatabase();
    // Only a view of the working drawing without a parent is looked up. One never added to a
    // drawing has a null database and is skipped.
    if (working && database() == working && m_ParentId.isNull()) {
      if (KRV_CPM<KRV_CRcSLView>* manager = KRV_CPM<KRV_CRcSLView>::existing(working))
        if (manager->contains(this)) manager->remove(this);
    }
  } catch (...) {
  }
}

// Compares the diameter alone, within GL_EPS: views with different labels or laying types are
// equal if their bars are equally thick. Do not use it to test for identity.
bool KRV_CRcSLView::operator==(const KRV_CRcSLView& other) const
{
  return krv::reinf::EQUAL(getDiameter(), other.getDiameter(), krv::reinf::GL_EPS);
}

Acad::ErrorStatus KRV_CRcSLView::subGetClassID(CLSID* pClsid) const
{
  // The status of the base call is dropped; the caller always gets eOk.
  AcDbEntity::subGetClassID(pClsid);
  return Acad::eOk;
}

// ---- per-viewport block angle

void KRV_CSLSoBData::check() const
{
  if (!DebugCheckActive || KRV_VUVTransactionManager::getUndoRedoActive()) return;
  // Written as a negated range so that NaN, for which both comparisons are false, raises as well.
  if (!(m_Angle4Block >= 0.0 && m_Angle4Block <= kTwoPi + krv::reinf::GL_EPS))
    krv::base::raiseAssert("m_Angle4Block >= 0. && m_Angle4Block <= M_2PI+GL_EPS", krv::reinf::kSrcSLView,
                           __LINE__);
}

// The record is the same in every version, so the version is not used. An angle of -1.0 comes in
// as about 5.283, and 0 stays 0.
Acad::ErrorStatus KRV_CSLSoBData::dwgInFields(AcDbDwgFiler* filer, long /*version*/)
{
  double angle = 0.0;
  KRV_SL_CHECK(filer->readDouble(&angle));
  // Into [0, 2pi); a whole negative turn wraps to 2pi, which a second
  // wrap makes 0, so that a read of what was written changes nothing.
  m_Angle4Block = krv_wmod(krv_wmod(angle));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSLSoBData::dwgOutFields(AcDbDwgFiler* filer) const
{
  // The member goes out as it is; bringing it into range is left to the reading side.
  KRV_SL_CHECK(filer->writeDouble(m_Angle4Block));
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSLSoBData::dxfInFields(AcDbDxfFiler* filer, long /*version*/)
{
  krv::reinf::DxfGroups in(filer, krv::reinf::kSrcSLView);
  const resbuf& rb = in.next(AcDb::kDxfReal, __LINE__);
  // A group whose value is not a real leaves the present angle untouched.
  if (plat::resbufValueKind(rb.restype) == plat::ResbufValueKind::Real) m_Angle4Block = rb.resval.rreal;
  return filer->filerStatus();
}

Acad::ErrorStatus KRV_CSLSoBData::dxfOutFields(AcDbDxfFiler* filer) const
{
  KRV_SL_CHECK(filer->writeDouble(AcDb::kDxfReal, m_Angle4Block));
  return filer->filerStatus();
}
